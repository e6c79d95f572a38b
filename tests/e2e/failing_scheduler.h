// A print scheduler of the test's own on a loopback port that speaks just
// enough IPP over HTTP for one text job: it says its queue takes jobs, makes
// the job, and then fails the job's document at a chosen point, while it
// stays up and answers, so that the program's cancel reaches it. It keeps
// the name of every operation it was asked for, in order.
#pragma once

#include <cstddef>
#include <limits>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace twentyone::e2e {

class FailingScheduler {
public:
    static constexpr int jobId = 42;
    static constexpr std::size_t atTheEnd = std::numeric_limits<std::size_t>::max();

    struct Fault {
        // The document's bytes read before the answer: 0 answers as soon as
        // the document begins, atTheEnd once the whole of it has come.
        std::size_t afterBytes;
        // An IPP error in an HTTP answer that is OK, or an HTTP error.
        bool httpError;
    };

    explicit FailingScheduler(Fault fault);
    ~FailingScheduler();
    FailingScheduler(const FailingScheduler&) = delete;
    FailingScheduler& operator=(const FailingScheduler&) = delete;

    std::string server() const { return "127.0.0.1:" + std::to_string(port_); }
    // "Get-Printer-Attributes", "Create-Job", "Send-Document", and a cancel
    // with the job it names: "Cancel-Job 42".
    std::vector<std::string> operations();

private:
    void acceptConnections();
    void serve(int fd);
    void record(std::string operation);

    Fault fault_;
    int listener_ = -1;
    int port_ = 0;
    int stop_[2] = {-1, -1};
    std::mutex mutex_;
    std::vector<std::string> operations_;
    std::thread acceptor_;
};

}  // namespace twentyone::e2e
