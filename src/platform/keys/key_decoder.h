// Turns the bytes that the terminal sends into the PC forms the game reads:
// one character for an ordinary key, code 0 and the scan code for an
// extended one. It knows the key sequences of a table and the framing of
// every escape sequence besides, so that a sequence it does not know (a
// mouse report, a status reply, a paste marker) is dropped whole instead of
// reaching the game as Esc and letters.
//
// An Esc before a key is Alt with that key: the PC's form where the PC has
// one (Alt-H is code 0 and 35, Alt-Space is the space, Alt-Esc is code 0
// and 1, Esc before an arrow's sequence is Alt with the arrow), else
// nothing; never the Esc key and then the key. The CSI of the C1 controls
// in UTF-8 (U+009B) begins a CSI as ESC [ does.
//
// The decoder is fed bytes with the time they arrived and returns the keys
// they complete. A sequence that has begun and not ended waits for its next
// byte until deadline(); expire() then settles it: an Esc alone is the Esc
// key, one that is a key of the table so far is that key (Esc and [ is
// Alt-[), any other is dropped. A sequence is read to its end however long
// it is, and dropped whole.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "console/devices.h"
#include "console/text.h"

namespace twentyone::platform {

// Bytes that a key sends and its PC form ("" for a sequence that is known
// and stands for no key).
struct KeySequence {
    std::string bytes;
    Text key;
};

enum class Encoding { utf8, singleByte };

// How long an Esc waits for the byte that would make it the start of a
// sequence or an Alt key.
inline constexpr double escapeDelaySeconds = 0.025;
// How long a sequence that has begun waits for its next byte.
inline constexpr double sequenceTimeoutSeconds = 0.1;

class KeyDecoder {
public:
    KeyDecoder() = default;
    // singleByteGlyphs: for a single-byte encoding, the character of each
    // byte 0x80-0xFF (0 where it has none).
    KeyDecoder(std::vector<KeySequence> sequences, Encoding encoding,
               const std::array<char32_t, 128>& singleByteGlyphs = {});

    // The keys that the bytes, arrived at nowSeconds, complete; a pending
    // sequence whose time was up is settled first.
    std::vector<Text> feed(std::string_view bytes, double nowSeconds);
    // The keys of a pending sequence whose time is up at nowSeconds.
    std::vector<Text> expire(double nowSeconds);
    // When the pending sequence's time is up; forever when none is pending.
    double deadline() const { return deadline_; }

private:
    enum class State { ground, utf8, escape, csi, ss3, string, stringEscape, mouse };
    // Where a sequence's framing stands after one more byte.
    enum class Framing { goesOn, complete, broken };
    struct Match {
        const KeySequence* exact = nullptr;
        bool longer = false;
    };

    void decodeByte(unsigned char byte, std::vector<Text>& keys);
    void groundByte(unsigned char byte, std::vector<Text>& keys);
    void utf8Byte(unsigned char byte, std::vector<Text>& keys);
    void sequenceByte(unsigned char byte, std::vector<Text>& keys);
    void brokenBefore(State state, const KeySequence* known, unsigned char byte, std::vector<Text>& keys);
    void retakeAfterFraming(std::vector<Text>& keys);
    Framing frameByte(unsigned char byte);
    Match lookUp(std::string_view bytes) const;
    const KeySequence* knownKey(std::string_view bytes) const;
    void begin(State state, unsigned char byte);
    void beginCharacter(unsigned char lead);
    void continueAsCsi();
    void endSequence();

    std::vector<KeySequence> sequences_;  // sorted by bytes
    Encoding encoding_ = Encoding::utf8;
    std::array<char32_t, 128> singleByteGlyphs_{};

    // The sequence being read.
    State state_ = State::ground;
    std::string collected_;      // its bytes, while the table may still know it
    std::size_t length_ = 0;     // its length in bytes (C1's CSI counts as ESC [)
    bool tableMayKnow_ = false;  // some sequence of the table begins with collected_
    std::size_t framedEnd_ = 0;  // where its framing ended while the table read on; 0: not yet
    int mouseBytesLeft_ = 0;     // of an X10 mouse report
    bool fromC1_ = false;        // begun by C1's CSI, which alone is no Alt-[
    // The UTF-8 character being read, alone or after an Esc.
    std::string character_;
    std::size_t utf8Length_ = 0;
    double deadline_ = forever;
};

}  // namespace twentyone::platform
