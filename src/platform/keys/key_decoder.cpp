#include "platform/keys/key_decoder.h"

#include <algorithm>

#include "console/cp437.h"

namespace twentyone::platform {

namespace {

constexpr unsigned char escape = 0x1B;
constexpr unsigned char bell = 0x07;
constexpr unsigned char cancel = 0x18;
constexpr unsigned char substitute = 0x1A;
constexpr char32_t c1Csi = 0x9B;

// An ASCII byte as a key: the backspace key of most terminals (DEL) as the
// PC's backspace. Enter sends CR (13); LF (10) is Ctrl-J, code 10 as on
// the PC.
Text asciiKey(unsigned char byte) {
    if (byte == 0x7F) return "\b";
    return Text(1, static_cast<char>(byte));
}

// A character beyond ASCII is a key when the PC character set has it; a
// glyph of the control codes (♥ is code 3) is no key.
Text glyphKey(char32_t glyph) {
    if (glyph < 0x80) return glyph == 0 ? "" : asciiKey(static_cast<unsigned char>(glyph));
    const int code = cp437Code(glyph);
    if (code < 0x80) return "";
    return Text(1, static_cast<char>(code));
}

// The number of bytes of a UTF-8 character that begins with this byte; 0
// for a byte that begins none.
std::size_t utf8LengthFrom(unsigned char lead) {
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

// The character of a whole UTF-8 sequence; 0 for an overlong form, a
// surrogate or a value beyond Unicode.
char32_t utf8Glyph(std::string_view bytes) {
    constexpr char32_t leadMasks[] = {0, 0, 0x1F, 0x0F, 0x07};
    constexpr char32_t shortest[] = {0, 0, 0x80, 0x800, 0x10000};
    char32_t glyph = static_cast<unsigned char>(bytes[0]) & leadMasks[bytes.size()];
    for (std::size_t i = 1; i < bytes.size(); ++i)
        glyph = (glyph << 6) | (static_cast<unsigned char>(bytes[i]) & 0x3F);
    if (glyph < shortest[bytes.size()] || glyph > 0x10FFFF || (glyph >= 0xD800 && glyph <= 0xDFFF)) return 0;
    return glyph;
}

bool isParameterOrIntermediate(unsigned char byte) { return byte >= 0x20 && byte <= 0x3F; }
bool isFinal(unsigned char byte) { return byte >= 0x40 && byte <= 0x7E; }

}  // namespace

KeyDecoder::KeyDecoder(std::vector<KeySequence> sequences, Encoding encoding,
                       const std::array<char32_t, 128>& singleByteGlyphs)
    : sequences_(std::move(sequences)), encoding_(encoding), singleByteGlyphs_(singleByteGlyphs) {
    // The first of two entries for the same bytes wins: the table lists the
    // terminal's own sequences before the common ones.
    std::stable_sort(sequences_.begin(), sequences_.end(),
                     [](const KeySequence& a, const KeySequence& b) { return a.bytes < b.bytes; });
    sequences_.erase(
        std::unique(sequences_.begin(), sequences_.end(),
                    [](const KeySequence& a, const KeySequence& b) { return a.bytes == b.bytes; }),
        sequences_.end());
}

std::vector<Text> KeyDecoder::feed(std::string_view bytes, double nowSeconds) {
    std::vector<Text> keys = expire(nowSeconds);
    for (const char byte : bytes) decodeByte(static_cast<unsigned char>(byte), keys);
    if (state_ == State::ground) {
        deadline_ = forever;
    } else {
        deadline_ = nowSeconds + (state_ == State::escape ? escapeDelaySeconds : sequenceTimeoutSeconds);
    }
    return keys;
}

std::vector<Text> KeyDecoder::expire(double nowSeconds) {
    std::vector<Text> keys;
    if (state_ == State::ground || nowSeconds < deadline_) return keys;
    if (const KeySequence* known = tableMayKnow_ ? knownKey(collected_) : nullptr) {
        if (!known->key.empty()) keys.push_back(known->key);
        endSequence();
    } else if (framedEnd_ != 0) {
        retakeAfterFraming(keys);
    } else {
        if (state_ == State::escape && length_ == 1) keys.push_back(Text(1, static_cast<char>(escape)));
        endSequence();
    }
    // What the retaken bytes left pending waits afresh.
    deadline_ = state_ == State::ground ? forever : nowSeconds + sequenceTimeoutSeconds;
    return keys;
}

void KeyDecoder::decodeByte(unsigned char byte, std::vector<Text>& keys) {
    if (state_ == State::ground) {
        groundByte(byte, keys);
    } else if (state_ == State::utf8) {
        utf8Byte(byte, keys);
    } else {
        sequenceByte(byte, keys);
    }
}

void KeyDecoder::groundByte(unsigned char byte, std::vector<Text>& keys) {
    if (byte == escape) {
        begin(State::escape, byte);
    } else if (byte < 0x80) {
        keys.push_back(asciiKey(byte));
    } else if (encoding_ == Encoding::singleByte) {
        if (Text key = glyphKey(singleByteGlyphs_[byte - 0x80]); !key.empty()) keys.push_back(std::move(key));
    } else if (utf8LengthFrom(byte) != 0) {
        beginCharacter(byte);
    }
    // A byte that begins no UTF-8 character is dropped.
}

// A byte of a UTF-8 character. After an Esc the character is Alt with a key
// the PC does not have: dropped with the Esc, unless it is C1's CSI.
void KeyDecoder::utf8Byte(unsigned char byte, std::vector<Text>& keys) {
    const bool afterEsc = length_ != 0;
    if ((byte & 0xC0) != 0x80) {
        // A broken character is dropped; the byte begins afresh.
        endSequence();
        decodeByte(byte, keys);
        return;
    }
    character_ += static_cast<char>(byte);
    if (character_.size() < utf8Length_) return;
    const char32_t glyph = utf8Glyph(character_);
    if (glyph == c1Csi) {
        continueAsCsi();
        return;
    }
    if (Text key = glyphKey(glyph); !key.empty() && !afterEsc) keys.push_back(std::move(key));
    endSequence();
}

// A byte of an escape sequence. The table is asked first, so that a key the
// terminal sends in a form of its own (the console's F1 is ESC [ [ A, while
// the framing ends a CSI at the second "[") is still known; what the table
// does not know ends where its framing says and is dropped.
void KeyDecoder::sequenceByte(unsigned char byte, std::vector<Text>& keys) {
    if (state_ == State::escape && encoding_ == Encoding::utf8 && utf8LengthFrom(byte) != 0) {
        beginCharacter(byte);
        return;
    }
    const State before = state_;
    const bool tableMayHaveKnown = tableMayKnow_;
    const std::size_t collectedBefore = collected_.size();
    ++length_;
    const Framing framing = framedEnd_ != 0 ? Framing::goesOn : frameByte(byte);
    if (tableMayKnow_) {
        collected_ += static_cast<char>(byte);
        const Match match = lookUp(collected_);
        // Esc and a byte that begins a sequence (ESC P, ESC ESC) is a key
        // only where the sequence stops there.
        const bool onlyIfNothingFollows = before == State::escape && framing == Framing::goesOn;
        if (match.exact != nullptr && !onlyIfNothingFollows &&
            (!match.longer || framing != Framing::goesOn)) {
            if (!match.exact->key.empty()) keys.push_back(match.exact->key);
            endSequence();
            return;
        }
        if ((match.longer || (onlyIfNothingFollows && match.exact != nullptr)) &&
            framing != Framing::broken) {
            if (framing == Framing::complete) framedEnd_ = collected_.size();
            return;
        }
        tableMayKnow_ = false;
        if (framedEnd_ != 0) {
            retakeAfterFraming(keys);
            return;
        }
    }
    switch (framing) {
        case Framing::goesOn:
            return;
        case Framing::complete:
            endSequence();
            return;
        case Framing::broken:
            brokenBefore(before,
                         tableMayHaveKnown ? knownKey(std::string_view(collected_).substr(0, collectedBefore))
                                           : nullptr,
                         byte, keys);
            return;
    }
}

// The sequence ended before this byte. Where what came before it is a key
// of the table (Alt-Esc, Alt-[), it is that key and the byte starts afresh.
// Else an Esc and a byte that makes no key with it are dropped both; an Esc
// inside a string ends the string and may begin a sequence of its own.
void KeyDecoder::brokenBefore(State state, const KeySequence* known, unsigned char byte,
                              std::vector<Text>& keys) {
    endSequence();
    if (known != nullptr) {
        if (!known->key.empty()) keys.push_back(known->key);
    } else if (state == State::escape) {
        return;
    } else if (state == State::stringEscape) {
        decodeByte(escape, keys);
    }
    decodeByte(byte, keys);
}

// The framing ended the sequence while the table read on and then knew
// nothing: the sequence is dropped up to its framed end, the rest is read
// afresh.
void KeyDecoder::retakeAfterFraming(std::vector<Text>& keys) {
    const std::string rest = collected_.substr(framedEnd_);
    endSequence();
    for (const char byte : rest) decodeByte(static_cast<unsigned char>(byte), keys);
}

// The framing of escape sequences: a CSI (ESC [) and an SS3 (ESC O) end at
// their final byte; a DCS (ESC P), OSC (ESC ]), SOS (ESC X), PM (ESC ^) and
// APC (ESC _) at ST (ESC \) or BEL; an X10 mouse report is ESC [ M and
// three bytes. An Esc before a sequence (Alt with its key) frames as the
// sequence. A byte that has no place in the sequence breaks it.
KeyDecoder::Framing KeyDecoder::frameByte(unsigned char byte) {
    switch (state_) {
        case State::escape:
            if (byte == escape && length_ == 2) return Framing::goesOn;
            if (byte == '[')
                state_ = State::csi;
            else if (byte == 'O')
                state_ = State::ss3;
            else if (byte == 'P' || byte == ']' || byte == 'X' || byte == '^' || byte == '_')
                state_ = State::string;
            else
                return Framing::broken;
            return Framing::goesOn;
        case State::csi:
            if (isParameterOrIntermediate(byte)) return Framing::goesOn;
            if (!isFinal(byte)) return Framing::broken;
            if (byte == 'M' && length_ == 3) {
                state_ = State::mouse;
                mouseBytesLeft_ = 3;
                return Framing::goesOn;
            }
            return Framing::complete;
        case State::ss3:
            if (isParameterOrIntermediate(byte)) return Framing::goesOn;
            return isFinal(byte) ? Framing::complete : Framing::broken;
        case State::string:
            if (byte == bell || byte == cancel || byte == substitute) return Framing::complete;
            if (byte == escape) state_ = State::stringEscape;
            return Framing::goesOn;
        case State::stringEscape:
            return byte == '\\' ? Framing::complete : Framing::broken;
        case State::mouse:
            return --mouseBytesLeft_ == 0 ? Framing::complete : Framing::goesOn;
        case State::ground:
        case State::utf8:
            break;
    }
    return Framing::broken;
}

// The table's sequence of exactly these bytes; C1's CSI alone is none.
const KeySequence* KeyDecoder::knownKey(std::string_view bytes) const {
    if (fromC1_ && bytes == "\033[") return nullptr;
    return lookUp(bytes).exact;
}

KeyDecoder::Match KeyDecoder::lookUp(std::string_view bytes) const {
    Match match;
    auto at =
        std::lower_bound(sequences_.begin(), sequences_.end(), bytes,
                         [](const KeySequence& entry, std::string_view key) { return entry.bytes < key; });
    if (at != sequences_.end() && at->bytes == bytes) match.exact = &*at++;
    match.longer = at != sequences_.end() && at->bytes.starts_with(bytes);
    return match;
}

void KeyDecoder::begin(State state, unsigned char byte) {
    state_ = state;
    collected_.assign(1, static_cast<char>(byte));
    length_ = 1;
    tableMayKnow_ = state == State::escape && lookUp(collected_).longer;
    framedEnd_ = 0;
}

// A UTF-8 character begins, alone or after the Esc of a sequence.
void KeyDecoder::beginCharacter(unsigned char lead) {
    state_ = State::utf8;
    character_.assign(1, static_cast<char>(lead));
    utf8Length_ = utf8LengthFrom(lead);
}

// C1's CSI was read: the sequence goes on as one begun by ESC [, so that
// the table knows its keys.
void KeyDecoder::continueAsCsi() {
    fromC1_ = length_ == 0;
    collected_ += "\033[";
    length_ += 2;
    state_ = State::csi;
    tableMayKnow_ = lookUp(collected_).longer;
    framedEnd_ = 0;
    character_.clear();
}

void KeyDecoder::endSequence() {
    state_ = State::ground;
    collected_.clear();
    length_ = 0;
    tableMayKnow_ = false;
    framedEnd_ = 0;
    mouseBytesLeft_ = 0;
    fromC1_ = false;
    character_.clear();
    utf8Length_ = 0;
}

}  // namespace twentyone::platform
