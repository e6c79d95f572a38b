#include "failing_scheduler.h"

#include <cups/ipp.h>
#include <fcntl.h>
#include <poll.h>
#include <strings.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>

#include "loopback_listener.h"

namespace twentyone::e2e {
namespace {

// The bytes of one connection, read as they are needed; every wait also
// watches the scheduler's stop pipe.
class Connection {
public:
    Connection(int fd, int stopFd) : fd_(fd), stopFd_(stopFd) {}

    std::optional<std::string> line() {
        std::size_t end;
        while ((end = buffer_.find("\r\n")) == std::string::npos) {
            if (!fill()) return std::nullopt;
        }
        std::string text = buffer_.substr(0, end);
        buffer_.erase(0, end + 2);
        return text;
    }
    // Up to `most` bytes, at least one unless the peer has gone.
    std::size_t take(unsigned char* to, std::size_t most) {
        if (buffer_.empty() && !fill()) return 0;
        const std::size_t count = std::min(most, buffer_.size());
        std::memcpy(to, buffer_.data(), count);
        buffer_.erase(0, count);
        return count;
    }
    void send(const std::string& bytes) { ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL); }

private:
    bool fill() {
        pollfd watched[] = {{fd_, POLLIN, 0}, {stopFd_, POLLIN, 0}};
        if (poll(watched, 2, -1) <= 0 || watched[1].revents != 0) return false;
        char bytes[4096];
        const ssize_t length = read(fd_, bytes, sizeof bytes);
        if (length <= 0) return false;
        buffer_.append(bytes, static_cast<std::size_t>(length));
        return true;
    }

    int fd_;
    int stopFd_;
    std::string buffer_;
};

// A request's body, by its length or in chunks, as the program sends it.
class Body {
public:
    Body(Connection& in, bool chunked, std::size_t length) : in_(in), chunked_(chunked), left_(length) {}

    std::size_t read(unsigned char* to, std::size_t most) {
        if (left_ == 0 && !nextChunk()) return 0;
        const std::size_t count = in_.take(to, std::min(most, left_));
        left_ -= count;
        if (count == 0) ended_ = true;
        if (chunked_ && left_ == 0 && count != 0) static_cast<void>(in_.line());  // the chunk's CR LF
        return count;
    }
    // Reads and drops up to `most` bytes; tells how many there were.
    std::size_t skip(std::size_t most) {
        std::size_t skipped = 0;
        unsigned char bytes[4096];
        while (skipped < most) {
            const std::size_t count = read(bytes, std::min(sizeof bytes, most - skipped));
            if (count == 0) break;
            skipped += count;
        }
        return skipped;
    }

private:
    bool nextChunk() {
        if (!chunked_ || ended_) return false;
        const std::optional<std::string> size = in_.line();
        left_ = size ? std::strtoul(size->c_str(), nullptr, 16) : 0;
        if (left_ != 0) return true;
        ended_ = true;
        while (const std::optional<std::string> trailer = in_.line()) {
            if (trailer->empty()) break;
        }
        return false;
    }

    Connection& in_;
    bool chunked_;
    std::size_t left_;
    bool ended_ = false;
};

struct Request {
    bool chunked = false;
    std::size_t length = 0;
    bool expectsContinue = false;
};

bool headerIs(const std::string& line, const char* name) {
    return strncasecmp(line.c_str(), name, std::strlen(name)) == 0;
}

std::optional<Request> readHeader(Connection& in) {
    if (!in.line()) return std::nullopt;  // the request line: every request is a POST
    Request request;
    for (;;) {
        const std::optional<std::string> line = in.line();
        if (!line) return std::nullopt;
        if (line->empty()) return request;
        if (headerIs(*line, "Content-Length:"))
            request.length = std::strtoul(line->c_str() + 15, nullptr, 10);
        if (headerIs(*line, "Transfer-Encoding:") && strcasestr(line->c_str(), "chunked") != nullptr)
            request.chunked = true;
        if (headerIs(*line, "Expect:") && strcasestr(line->c_str(), "100-continue") != nullptr)
            request.expectsContinue = true;
    }
}

struct IppDeleter {
    void operator()(ipp_t* message) const { ippDelete(message); }
};
using IppMessage = std::unique_ptr<ipp_t, IppDeleter>;

ssize_t readBody(void* body, ipp_uchar_t* to, std::size_t most) {
    return static_cast<ssize_t>(static_cast<Body*>(body)->read(to, most));
}

ssize_t appendTo(void* text, ipp_uchar_t* bytes, std::size_t count) {
    static_cast<std::string*>(text)->append(reinterpret_cast<const char*>(bytes), count);
    return static_cast<ssize_t>(count);
}

IppMessage readIpp(Body& body) {
    IppMessage message(ippNew());
    ipp_state_t state;
    while ((state = ippReadIO(&body, readBody, 1, nullptr, message.get())) != IPP_STATE_DATA) {
        if (state == IPP_STATE_ERROR) return nullptr;
    }
    return message;
}

std::string httpAnswer(ipp_t* answer) {
    std::string ipp;
    while (ippWriteIO(&ipp, appendTo, 1, nullptr, answer) != IPP_STATE_DATA) {
    }
    return "HTTP/1.1 200 OK\r\nContent-Type: application/ipp\r\nContent-Length: " +
           std::to_string(ipp.size()) + "\r\n\r\n" + ipp;
}

// The answer of a scheduler that is well to every operation but the
// document's.
IppMessage answerTo(ipp_t* request) {
    IppMessage answer(ippNewResponse(request));
    switch (ippGetOperation(request)) {
        case IPP_OP_GET_PRINTER_ATTRIBUTES:
            // The library finds the queue by its name and its address before it makes a job.
            if (ipp_attribute_t* uri = ippFindAttribute(request, "printer-uri", IPP_TAG_URI)) {
                const std::string address = ippGetString(uri, 0, nullptr);
                ippAddString(answer.get(), IPP_TAG_PRINTER, IPP_TAG_URI, "printer-uri-supported", nullptr,
                             address.c_str());
                ippAddString(answer.get(), IPP_TAG_PRINTER, IPP_TAG_NAME, "printer-name", nullptr,
                             address.substr(address.rfind('/') + 1).c_str());
            }
            ippAddInteger(answer.get(), IPP_TAG_PRINTER, IPP_TAG_ENUM, "printer-state", IPP_PSTATE_IDLE);
            ippAddBoolean(answer.get(), IPP_TAG_PRINTER, "printer-is-accepting-jobs", 1);
            break;
        case IPP_OP_CREATE_JOB:
            ippAddInteger(answer.get(), IPP_TAG_JOB, IPP_TAG_INTEGER, "job-id", FailingScheduler::jobId);
            ippAddInteger(answer.get(), IPP_TAG_JOB, IPP_TAG_ENUM, "job-state", IPP_JSTATE_PENDING);
            break;
        case IPP_OP_CANCEL_JOB:
            break;
        default:
            ippSetStatusCode(answer.get(), IPP_STATUS_ERROR_OPERATION_NOT_SUPPORTED);
    }
    return answer;
}

std::string operationName(ipp_t* request) {
    std::string name = ippOpString(ippGetOperation(request));
    if (ippGetOperation(request) == IPP_OP_CANCEL_JOB) {
        ipp_attribute_t* job = ippFindAttribute(request, "job-id", IPP_TAG_INTEGER);
        name += " " + (job != nullptr ? std::to_string(ippGetInteger(job, 0)) : std::string("without a job"));
    }
    return name;
}

}  // namespace

FailingScheduler::FailingScheduler(Fault fault) : fault_(fault) {
    const LoopbackListener listener = listenOnLoopback();
    listener_ = listener.fd;
    port_ = listener.port;
    if (pipe2(stop_, O_CLOEXEC) != 0) return;
    acceptor_ = std::thread([this] { acceptConnections(); });
}

FailingScheduler::~FailingScheduler() {
    if (acceptor_.joinable()) {
        static_cast<void>(::write(stop_[1], "x", 1));
        acceptor_.join();
    }
    for (const int fd : {listener_, stop_[0], stop_[1]}) close(fd);
}

std::vector<std::string> FailingScheduler::operations() {
    const std::lock_guard lock(mutex_);
    return operations_;
}

void FailingScheduler::record(std::string operation) {
    const std::lock_guard lock(mutex_);
    operations_.push_back(std::move(operation));
}

void FailingScheduler::acceptConnections() {
    std::vector<std::thread> connections;
    for (;;) {
        pollfd watched[] = {{listener_, POLLIN, 0}, {stop_[0], POLLIN, 0}};
        if (poll(watched, 2, -1) <= 0 || watched[1].revents != 0) break;
        const int fd = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd >= 0) connections.emplace_back([this, fd] { serve(fd); });
    }
    for (std::thread& connection : connections) connection.join();
}

// One connection's requests, one after the other, as long as the program
// keeps it open.
void FailingScheduler::serve(int fd) {
    Connection in(fd, stop_[0]);
    while (const std::optional<Request> header = readHeader(in)) {
        if (header->expectsContinue) in.send("HTTP/1.1 100 Continue\r\n\r\n");
        Body body(in, header->chunked, header->length);
        const IppMessage request = readIpp(body);
        if (request == nullptr) break;
        record(operationName(request.get()));
        if (ippGetOperation(request.get()) != IPP_OP_SEND_DOCUMENT) {
            body.skip(atTheEnd);
            in.send(httpAnswer(answerTo(request.get()).get()));
            continue;
        }
        // The document is failed after the bytes chosen; the rest of it is
        // taken in, whenever it comes, so that the connection stays up.
        body.skip(fault_.afterBytes);
        if (fault_.httpError) {
            in.send("HTTP/1.1 413 Request Entity Too Large\r\nContent-Length: 0\r\n\r\n");
        } else {
            IppMessage answer(ippNewResponse(request.get()));
            ippSetStatusCode(answer.get(), IPP_STATUS_ERROR_INTERNAL);
            in.send(httpAnswer(answer.get()));
        }
        body.skip(atTheEnd);
    }
    close(fd);
}

}  // namespace twentyone::e2e
