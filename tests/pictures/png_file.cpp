#include "png_file.h"

#include <zlib.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <iterator>

namespace twentyone::platform {

namespace {

constexpr std::array<unsigned char, 8> signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr int bytesPerPixel = 3;
constexpr std::size_t rowBytes =
    1 + static_cast<std::size_t>(pictureWidth) * bytesPerPixel;  // filter byte first
constexpr std::size_t imageBytes = rowBytes * pictureHeight;

void appendBigEndian(std::string& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

std::uint32_t bigEndianAt(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

void appendChunk(std::string& out, const char (&type)[5], const std::string& data) {
    appendBigEndian(out, static_cast<std::uint32_t>(data.size()));
    const std::string typed = std::string(type, 4) + data;
    out += typed;
    const auto crc = crc32(0L, reinterpret_cast<const Bytef*>(typed.data()), static_cast<uInt>(typed.size()));
    appendBigEndian(out, static_cast<std::uint32_t>(crc));
}

// The rows as PNG filters them: a filter byte of 0 (none), then R, G, B.
std::string filteredRows(const RgbPicture& picture) {
    std::string raw;
    raw.reserve(static_cast<std::size_t>(picture.height) *
                (1 + static_cast<std::size_t>(picture.width) * bytesPerPixel));
    for (int y = 0; y < picture.height; ++y) {
        raw.push_back('\0');
        for (int x = 0; x < picture.width; ++x) {
            const std::uint32_t rgb = picture.pixels[static_cast<std::size_t>(y * picture.width + x)];
            raw.push_back(static_cast<char>((rgb >> 16) & 0xFF));
            raw.push_back(static_cast<char>((rgb >> 8) & 0xFF));
            raw.push_back(static_cast<char>(rgb & 0xFF));
        }
    }
    return raw;
}

}  // namespace

std::string pngBytes(const TextModePixels& picture) {
    return pngBytes(RgbPicture{pictureWidth, pictureHeight, picture.pixels});
}

std::string pngBytes(const RgbPicture& picture) {
    const std::string raw = filteredRows(picture);
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::string packed(packedSize, '\0');
    // Fails only when out of memory: the bound above is always room enough.
    if (compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize,
                  reinterpret_cast<const Bytef*>(raw.data()), static_cast<uLong>(raw.size()),
                  Z_BEST_COMPRESSION) != Z_OK) {
        return {};
    }
    packed.resize(packedSize);

    std::string header;
    appendBigEndian(header, static_cast<std::uint32_t>(picture.width));
    appendBigEndian(header, static_cast<std::uint32_t>(picture.height));
    header += std::string{'\x08', '\x02', '\0', '\0', '\0'};  // 8 bits, RGB, deflate, filter 0, no interlace

    std::string out(signature.begin(), signature.end());
    appendChunk(out, "IHDR", header);
    appendChunk(out, "IDAT", packed);
    appendChunk(out, "IEND", {});
    return out;
}

bool writePngFile(const std::string& path, const TextModePixels& picture, std::string& error) {
    return writePngFile(path, RgbPicture{pictureWidth, pictureHeight, picture.pixels}, error);
}

bool writePngFile(const std::string& path, const RgbPicture& picture, std::string& error) {
    const std::string bytes = pngBytes(picture);
    if (bytes.empty()) {
        error = "out of memory compressing the picture";
        return false;
    }
    const std::string partial = path + ".partial";
    {
        std::ofstream file(partial, std::ios::binary | std::ios::trunc);
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        file.close();
        if (!file) {
            std::remove(partial.c_str());
            error = "cannot write " + partial;
            return false;
        }
    }
    if (std::rename(partial.c_str(), path.c_str()) != 0) {
        std::remove(partial.c_str());
        error = "cannot rename " + partial + " to " + path;
        return false;
    }
    return true;
}

std::optional<TextModePixels> pngPixels(const std::string& bytes, std::string& error) {
    if (bytes.size() < signature.size() ||
        bytes.compare(0, signature.size(), std::string(signature.begin(), signature.end())) != 0) {
        error = "not a PNG file";
        return std::nullopt;
    }
    std::string header;
    std::string packed;
    bool ended = false;
    for (std::size_t at = signature.size(); !ended;) {
        if (bytes.size() - at < 12) {
            error = "the file ends inside a chunk";
            return std::nullopt;
        }
        const std::uint32_t length = bigEndianAt(bytes, at);
        if (length > bytes.size() - at - 12) {
            error = "a chunk runs past the end of the file";
            return std::nullopt;
        }
        const std::string type = bytes.substr(at + 4, 4);
        const std::string data = bytes.substr(at + 8, length);
        const auto crc = crc32(0L, reinterpret_cast<const Bytef*>(bytes.data() + at + 4), length + 4);
        if (bigEndianAt(bytes, at + 8 + length) != static_cast<std::uint32_t>(crc)) {
            error = "the " + type + " chunk's checksum is wrong";
            return std::nullopt;
        }
        if (type == "IHDR") header = data;
        if (type == "IDAT") packed += data;
        ended = type == "IEND";
        at += 12 + length;
    }
    if (header.size() != 13 || bigEndianAt(header, 0) != pictureWidth ||
        bigEndianAt(header, 4) != pictureHeight ||
        header.compare(8, 5, std::string{'\x08', '\x02', '\0', '\0', '\0'}) != 0) {
        error = "not a 720 x 400 RGB picture of 8 bits, without interlace";
        return std::nullopt;
    }
    std::string raw(imageBytes, '\0');
    uLongf rawSize = static_cast<uLongf>(raw.size());
    if (uncompress(reinterpret_cast<Bytef*>(raw.data()), &rawSize,
                   reinterpret_cast<const Bytef*>(packed.data()),
                   static_cast<uLong>(packed.size())) != Z_OK ||
        rawSize != raw.size()) {
        error = "the image data does not unpack to 720 x 400 pixels";
        return std::nullopt;
    }
    TextModePixels picture;
    for (int y = 0; y < pictureHeight; ++y) {
        const std::size_t rowStart = static_cast<std::size_t>(y) * rowBytes;
        if (raw[rowStart] != '\0') {
            error = "row " + std::to_string(y) + " uses a filter other than none";
            return std::nullopt;
        }
        for (int x = 0; x < pictureWidth; ++x) {
            const std::size_t p = rowStart + 1 + static_cast<std::size_t>(x) * bytesPerPixel;
            picture.pixels[static_cast<std::size_t>(y * pictureWidth + x)] =
                (static_cast<std::uint32_t>(static_cast<unsigned char>(raw[p])) << 16) |
                (static_cast<std::uint32_t>(static_cast<unsigned char>(raw[p + 1])) << 8) |
                static_cast<unsigned char>(raw[p + 2]);
        }
    }
    return picture;
}

std::optional<TextModePixels> readPngFile(const std::string& path, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "cannot open " + path;
        return std::nullopt;
    }
    const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    return pngPixels(bytes, error);
}

}  // namespace twentyone::platform
