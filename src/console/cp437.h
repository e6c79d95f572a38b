// Code page 437: the PC character set in which every text of the program is
// kept, and the one table that says which Unicode glyph each code shows.
//
// Literals are written with their glyphs, "╔══╗"_cp, and turned into code
// page 437 bytes at compile time, so a glyph that the PC cannot show does not
// compile.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace twentyone {

// The glyph of every code. Codes 1-31 and 127 show their PC pictures; code 0
// shows as a blank.
// clang-format off
inline constexpr std::array<char32_t, 256> cp437Unicode = {
    U' ',      U'\u263A', U'\u263B', U'\u2665', U'\u2666', U'\u2663', U'\u2660', U'\u2022',
    U'\u25D8', U'\u25CB', U'\u25D9', U'\u2642', U'\u2640', U'\u266A', U'\u266B', U'\u263C',
    U'\u25BA', U'\u25C4', U'\u2195', U'\u203C', U'\u00B6', U'\u00A7', U'\u25AC', U'\u21A8',
    U'\u2191', U'\u2193', U'\u2192', U'\u2190', U'\u221F', U'\u2194', U'\u25B2', U'\u25BC',
    U' ',      U'!',      U'"',      U'#',      U'$',      U'%',      U'&',      U'\'',
    U'(',      U')',      U'*',      U'+',      U',',      U'-',      U'.',      U'/',
    U'0',      U'1',      U'2',      U'3',      U'4',      U'5',      U'6',      U'7',
    U'8',      U'9',      U':',      U';',      U'<',      U'=',      U'>',      U'?',
    U'@',      U'A',      U'B',      U'C',      U'D',      U'E',      U'F',      U'G',
    U'H',      U'I',      U'J',      U'K',      U'L',      U'M',      U'N',      U'O',
    U'P',      U'Q',      U'R',      U'S',      U'T',      U'U',      U'V',      U'W',
    U'X',      U'Y',      U'Z',      U'[',      U'\\',     U']',      U'^',      U'_',
    U'`',      U'a',      U'b',      U'c',      U'd',      U'e',      U'f',      U'g',
    U'h',      U'i',      U'j',      U'k',      U'l',      U'm',      U'n',      U'o',
    U'p',      U'q',      U'r',      U's',      U't',      U'u',      U'v',      U'w',
    U'x',      U'y',      U'z',      U'{',      U'|',      U'}',      U'~',      U'\u2302',
    U'\u00C7', U'\u00FC', U'\u00E9', U'\u00E2', U'\u00E4', U'\u00E0', U'\u00E5', U'\u00E7',
    U'\u00EA', U'\u00EB', U'\u00E8', U'\u00EF', U'\u00EE', U'\u00EC', U'\u00C4', U'\u00C5',
    U'\u00C9', U'\u00E6', U'\u00C6', U'\u00F4', U'\u00F6', U'\u00F2', U'\u00FB', U'\u00F9',
    U'\u00FF', U'\u00D6', U'\u00DC', U'\u00A2', U'\u00A3', U'\u00A5', U'\u20A7', U'\u0192',
    U'\u00E1', U'\u00ED', U'\u00F3', U'\u00FA', U'\u00F1', U'\u00D1', U'\u00AA', U'\u00BA',
    U'\u00BF', U'\u2310', U'\u00AC', U'\u00BD', U'\u00BC', U'\u00A1', U'\u00AB', U'\u00BB',
    U'\u2591', U'\u2592', U'\u2593', U'\u2502', U'\u2524', U'\u2561', U'\u2562', U'\u2556',
    U'\u2555', U'\u2563', U'\u2551', U'\u2557', U'\u255D', U'\u255C', U'\u255B', U'\u2510',
    U'\u2514', U'\u2534', U'\u252C', U'\u251C', U'\u2500', U'\u253C', U'\u255E', U'\u255F',
    U'\u255A', U'\u2554', U'\u2569', U'\u2566', U'\u2560', U'\u2550', U'\u256C', U'\u2567',
    U'\u2568', U'\u2564', U'\u2565', U'\u2559', U'\u2558', U'\u2552', U'\u2553', U'\u256B',
    U'\u256A', U'\u2518', U'\u250C', U'\u2588', U'\u2584', U'\u258C', U'\u2590', U'\u2580',
    U'\u03B1', U'\u00DF', U'\u0393', U'\u03C0', U'\u03A3', U'\u03C3', U'\u00B5', U'\u03C4',
    U'\u03A6', U'\u0398', U'\u03A9', U'\u03B4', U'\u221E', U'\u03C6', U'\u03B5', U'\u2229',
    U'\u2261', U'\u00B1', U'\u2265', U'\u2264', U'\u2320', U'\u2321', U'\u00F7', U'\u2248',
    U'\u00B0', U'\u2219', U'\u00B7', U'\u221A', U'\u207F', U'\u00B2', U'\u25A0', U'\u00A0',
};
// clang-format on

// The code whose glyph is the given character, or -1. ASCII control
// characters stand for themselves, so "\f"_cp is the form feed.
constexpr int cp437Code(char32_t glyph) {
    if (glyph < 0x20) return static_cast<int>(glyph);
    for (int code = 32; code < 256; ++code) {
        if (cp437Unicode[static_cast<std::size_t>(code)] == glyph) return code;
    }
    for (int code = 1; code < 32; ++code) {
        if (cp437Unicode[static_cast<std::size_t>(code)] == glyph) return code;
    }
    return -1;
}

// Appends the glyph of a code page 437 code as UTF-8.
inline void appendUtf8Glyph(std::string& out, unsigned char code) {
    const char32_t glyph = cp437Unicode[code];
    if (glyph < 0x80) {
        out += static_cast<char>(glyph);
    } else if (glyph < 0x800) {
        out += static_cast<char>(0xC0 | (glyph >> 6));
        out += static_cast<char>(0x80 | (glyph & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (glyph >> 12));
        out += static_cast<char>(0x80 | ((glyph >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (glyph & 0x3F));
    }
}

namespace cp437_detail {

// A UTF-8 string literal carried as a template argument.
template <std::size_t N>
struct Utf8Literal {
    char bytes[N]{};
    consteval Utf8Literal(const char (&text)[N]) {
        for (std::size_t i = 0; i < N; ++i) bytes[i] = text[i];
    }
    constexpr std::size_t byteCount() const { return N - 1; }
};

struct Decoded {
    char32_t glyph;
    std::size_t length;
};

consteval Decoded decodeUtf8(const char* bytes, std::size_t at) {
    const auto lead = static_cast<unsigned char>(bytes[at]);
    auto continuation = [&](std::size_t offset) {
        const auto byte = static_cast<unsigned char>(bytes[at + offset]);
        if ((byte & 0xC0) != 0x80) throw "malformed UTF-8 in a code page 437 literal";
        return static_cast<char32_t>(byte & 0x3F);
    };
    if (lead < 0x80) return {lead, 1};
    if ((lead & 0xE0) == 0xC0) return {(char32_t(lead & 0x1F) << 6) | continuation(1), 2};
    if ((lead & 0xF0) == 0xE0) {
        return {(char32_t(lead & 0x0F) << 12) | (continuation(1) << 6) | continuation(2), 3};
    }
    throw "a glyph outside code page 437";
}

template <Utf8Literal S>
consteval std::size_t glyphCount() {
    std::size_t count = 0;
    for (std::size_t at = 0; at < S.byteCount(); at += decodeUtf8(S.bytes, at).length) ++count;
    return count;
}

}  // namespace cp437_detail

namespace cp437_detail {

template <std::size_t N>
struct Cp437Bytes {
    std::array<char, N> bytes{};
};

template <Utf8Literal S>
consteval auto encode() {
    constexpr std::size_t count = glyphCount<S>();
    Cp437Bytes<count> result;
    std::size_t at = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const auto decoded = decodeUtf8(S.bytes, at);
        const int code = cp437Code(decoded.glyph);
        if (code < 0) throw "a glyph outside code page 437";
        result.bytes[i] = static_cast<char>(code);
        at += decoded.length;
    }
    return result;
}

// One static copy of each literal's bytes, so the views never dangle.
template <Utf8Literal S>
inline constexpr auto encoded = encode<S>();

}  // namespace cp437_detail

// A code page 437 text, converted at compile time from a literal's glyphs.
// It refers to one static copy of the bytes, so it never dangles, and reads
// as a string_view or a string.
class Cp437Text {
public:
    constexpr explicit Cp437Text(std::string_view bytes) : bytes_(bytes) {}
    constexpr std::string_view view() const { return bytes_; }
    constexpr operator std::string_view() const { return bytes_; }
    operator std::string() const { return std::string(bytes_); }
    constexpr char operator[](std::size_t i) const { return bytes_[i]; }
    constexpr std::size_t size() const { return bytes_.size(); }

private:
    std::string_view bytes_;
};

template <cp437_detail::Utf8Literal S>
consteval Cp437Text operator""_cp() {
    const auto& text = cp437_detail::encoded<S>;
    return Cp437Text({text.bytes.data(), text.bytes.size()});
}

}  // namespace twentyone
