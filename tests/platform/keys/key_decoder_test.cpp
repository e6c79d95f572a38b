#include "platform/keys/key_decoder.h"

#include <curses.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <term.h>
#include <unistd.h>

#include <random>
#include <string>
#include <vector>

#include "platform/keys/key_table.h"

namespace twentyone::platform {
namespace {

using Keys = std::vector<Text>;

Text extended(int scanCode) { return Text{'\0', static_cast<char>(scanCode)}; }

// The table without a terminal description: the common forms alone.
KeyDecoder commonDecoder() {
    return KeyDecoder(keySequences([](const char*) { return std::string(); }), Encoding::utf8);
}

// What the bytes give at once, as they arrive: a key whose sequence has
// ended must not wait for the timeout.
Keys decodeAll(KeyDecoder& decoder, std::string_view bytes) { return decoder.feed(bytes, 10.0); }

Keys decodeAll(std::string_view bytes) {
    KeyDecoder decoder = commonDecoder();
    return decodeAll(decoder, bytes);
}

// Everything the bytes give, with time enough after them to settle what
// they leave pending.
Keys decodeSettled(std::string_view bytes) {
    KeyDecoder decoder = commonDecoder();
    Keys keys = decoder.feed(bytes, 10.0);
    const Keys rest = decoder.expire(11.0);
    keys.insert(keys.end(), rest.begin(), rest.end());
    return keys;
}

// The terminal's own description, read as the program reads it once curses
// has set the terminal up.
Keys decodeFor(const char* terminalType, std::string_view bytes) {
    const int devNull = open("/dev/null", O_WRONLY);
    int status = 0;
    if (setupterm(terminalType, devNull, &status) != OK) {
        close(devNull);
        ADD_FAILURE() << "no terminal description for " << terminalType;
        return {};
    }
    KeyDecoder decoder(keySequences([](const char* name) {
                           const char* value = tigetstr(name);
                           if (value == nullptr || value == reinterpret_cast<const char*>(-1))
                               return std::string();
                           return std::string(value);
                       }),
                       Encoding::utf8);
    del_curterm(cur_term);
    close(devNull);
    return decodeAll(decoder, bytes);
}

TEST(KeyDecoder, FunctionAndModifiedKeysAcrossTerminalsBecomePcForms) {
    struct Case {
        const char* terminalType;
        std::string_view bytes;
        Text key;
    };
    const Case cases[] = {
        {"xterm-256color", "\x1bOP", extended(59)},       // F1
        {"linux", "\x1b[[A", extended(59)},               // F1 of the console
        {"rxvt-unicode", "\x1b[11~", extended(59)},       // F1
        {"screen", "\x1bOP", extended(59)},               // F1
        {"vt220", "\x1bOP", extended(59)},                // F1
        {"linux", "\x1b[[E", extended(63)},               // F5
        {"xterm-256color", "\x1b[1;2P", extended(84)},    // Shift-F1
        {"xterm-256color", "\x1b[1;5P", extended(94)},    // Ctrl-F1
        {"xterm-256color", "\x1b[1;3P", extended(104)},   // Alt-F1
        {"xterm-256color", "\x1b[24;5~", extended(138)},  // Ctrl-F12
        {"xterm-256color", "\x1b[1;5A", extended(141)},   // Ctrl-Up
        {"xterm-256color", "\x1b[1;3B", extended(160)},   // Alt-Down
        {"xterm-256color", "\x1b[3;5~", extended(147)},   // Ctrl-Del
        {"xterm-256color", "\x1bOE", extended(76)},       // the keypad's 5 without Num Lock
        {"linux", "\x1b[G", extended(76)},                // the keypad's 5 without Num Lock
        {"tmux-256color", "\x1bOq", "1"},                 // the keypad in its application mode
        {"xterm-256color", "\x1bOk", "+"},
        {"xterm-256color", "\x1bOl", "+"},
        {"rxvt-unicode", "\x1bOu", "5"},                  // its description's kb2
        {"vt100", "\x1bOt", "4"},                         // its description's kf5
        {"rxvt-unicode", "\x1b\x1b[A", extended(152)},    // Alt-Up
        {"rxvt-unicode", "\x1b\x1b[11~", extended(104)},  // Alt-F1
        {"rxvt-unicode", "\x1b[11^", extended(94)},       // Ctrl-F1
        {"rxvt-unicode", "\x1b[23$", extended(135)},      // Shift-F11
        {"rxvt-unicode", "\x1bOa", extended(141)},        // Ctrl-Up
        {"rxvt-unicode", "\x1b[a", extended(72)},         // Shift-Up
        {"tmux-256color", "\x1b[1;5D", extended(115)},    // Ctrl-Left
        {"xterm-256color", "\x1b[Z", extended(15)},       // Shift-Tab
        {"xterm-256color", "\x1bOM", "\r"},               // the keypad's Enter
    };
    for (const auto& c : cases) {
        EXPECT_EQ(decodeFor(c.terminalType, c.bytes), Keys{c.key})
            << c.terminalType << " " << ::testing::PrintToString(std::string(c.bytes));
    }
}

// Today's keys, in the forms that terminals without a description of them
// send, and the characters.
TEST(KeyDecoder, CommonFormsAndCharactersBecomePcForms) {
    struct Case {
        std::string_view bytes;
        Keys keys;
    };
    const Case cases[] = {
        {"\x1bOP", {extended(59)}},
        {"\x1b[11~", {extended(59)}},
        {"\x1bOQ", {extended(60)}},
        {"\x1b[12~", {extended(60)}},
        {"\x1b[[C", {extended(61)}},
        {"\x1b[14~", {extended(62)}},
        {"\x1b[15~", {extended(63)}},
        {"\x1b[23~", {extended(133)}},
        {"\x1b[24~", {extended(134)}},
        {"\x1b[A\x1bOB\x1b[C\x1bOD", {extended(72), extended(80), extended(77), extended(75)}},
        {"\x1b[H\x1b[F\x1b[1~\x1b[4~", {extended(71), extended(79), extended(71), extended(79)}},
        {"\x1b[5~\x1b[6~\x1b[2~\x1b[3~", {extended(73), extended(81), extended(82), extended(83)}},
        {"\x1b[E", {extended(76)}},
        {"\x1b[1;5A\x1b[1;2A\x1b[5;3~", {extended(141), extended(72), extended(153)}},
        {"\x1b[1;6P\x1b[1;7P", {extended(94), extended(104)}},  // Ctrl-Shift-F1, Ctrl-Alt-F1
        {"\x1b[Z", {extended(15)}},
        // The keypad in its application mode.
        {"\x1bOp\x1bOq\x1bOr\x1bOs\x1bOt\x1bOu\x1bOv\x1bOw\x1bOx\x1bOy",
         {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}},
        {"\x1bOn\x1bOo\x1bOj\x1bOm\x1bOk\x1bOl\x1bOM", {".", "/", "*", "-", "+", "+", "\r"}},
        // rxvt's modified keys, Alt with a key's sequence.
        {"\x1b[11^\x1b[23^\x1b[23$\x1b[24@\x1b[3$\x1b[7^",
         {extended(94), extended(137), extended(135), extended(138), extended(83), extended(119)}},
        {"\x1b\x1b[A\x1b\x1bOD\x1b\x1b[5~\x1b\x1bOP\x1b\x1b[24~",
         {extended(152), extended(155), extended(153), extended(104), extended(140)}},
        // C1's CSI in UTF-8 is a CSI.
        {"\xc2\x9b"
         "A\xc2\x9b"
         "1;5C\xc2\x9b<0;10;10Mw",
         {extended(72), extended(116), "w"}},
        {"\x1b\xc2\x9b"
         "A",
         {extended(152)}},
        // Enter sends CR; LF is Ctrl-J, code 10, which no wait takes.
        {"\r\n", {"\r", "\n"}},
        {"\x7f\b", {"\b", "\b"}},
        {"hS;1 ", {"h", "S", ";", "1", " "}},
        {"\x03\x1a", {"\x03", "\x1a"}},
        {"\xc3\xa9", {"\x82"}},      // é
        {"\xe2\x96\x91", {"\xb0"}},  // ░
        {"\xe2\x82\xac", {}},        // € is not in the PC character set
        {"\xe2\x99\xa5", {}},        // ♥: a glyph of the control codes is no key
        {"\xe9"
         "a\xff"
         "b\xc0\x80",
         {"a", "b"}},  // broken UTF-8 costs only itself
        {"\x1bh\x1bH\x1b"
         "1\x1b!\x1b\r",
         {extended(35), extended(35), extended(120), extended(120), extended(28)}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(decodeAll(c.bytes), c.keys) << ::testing::PrintToString(std::string(c.bytes));
    }
}

// Sequences the program does not know go whole, however the bytes come:
// all at once, or one byte at a time a little apart.
TEST(KeyDecoder, UnknownSequencesAreDroppedWholeSplitAnywhere) {
    const std::string_view sequences[] = {
        "\x1b[<0;10;10M",                    // a mouse press, SGR form
        "\x1b[<0;10;10m",                    // its release
        "\x1b[M !!",                         // an X10 mouse report
        "\x1b[M\xff\xfe\xfd",                // one far out on a wide screen
        "\x1bP1$r0m\x1b\\",                  // a status reply
        "\x1bP>|xterm(1)\x07",               // a version reply, ended by BEL
        "\x1b]11;rgb:0000/0000/0000\x1b\\",  // a colour reply
        "\x1b]10;rgb:ffff/ffff/ffff\x07",
        "\x1b_Gi=1;OK\x1b\\",  // APC
        "\x1b^private\x1b\\",  // PM
        "\x1b[99~",            // an unknown CSI
        "\x1b[?62;22c",        // a device attributes reply
        "\x1b[12;40R",         // a cursor position report
        "\x1bOz",              // an unknown SS3
        "\x1b[200~",           // paste markers
        "\x1b[201~",
    };
    for (const std::string_view sequence : sequences) {
        const std::string bytes = "a" + std::string(sequence) + "w";
        SCOPED_TRACE(::testing::PrintToString(bytes));
        EXPECT_EQ(decodeAll(bytes), (Keys{"a", "w"}));
        for (std::size_t split = 1; split < bytes.size(); ++split) {
            KeyDecoder decoder = commonDecoder();
            Keys keys = decoder.feed(bytes.substr(0, split), 1.0);
            const Keys rest = decoder.feed(bytes.substr(split), 1.02);
            keys.insert(keys.end(), rest.begin(), rest.end());
            EXPECT_EQ(keys, (Keys{"a", "w"})) << "split at " << split;
        }
        KeyDecoder decoder = commonDecoder();
        Keys keys;
        double now = 1.0;
        for (const char byte : bytes) {
            const Keys more = decoder.feed(std::string_view(&byte, 1), now += 0.01);
            keys.insert(keys.end(), more.begin(), more.end());
        }
        EXPECT_EQ(keys, (Keys{"a", "w"})) << "a byte every 10 ms";
    }
}

TEST(KeyDecoder, PastedTextBetweenItsMarkersIsKeys) {
    EXPECT_EQ(decodeAll("\x1b[200~hs\r\x1b[201~w"), (Keys{"h", "s", "\r", "w"}));
}

// An Esc alone is the Esc key once its delay is past; a sequence that has
// begun is dropped after its timeout without a byte, and what comes later
// is keys again.
TEST(KeyDecoder, PendingSequencesEndAtTheirDeadlines) {
    KeyDecoder decoder = commonDecoder();
    EXPECT_EQ(decoder.deadline(), forever);
    EXPECT_EQ(decoder.feed("\x1b", 5.0), Keys{});
    EXPECT_DOUBLE_EQ(decoder.deadline(), 5.0 + escapeDelaySeconds);
    EXPECT_EQ(decoder.expire(5.0 + escapeDelaySeconds / 2), Keys{});
    EXPECT_EQ(decoder.expire(5.0 + escapeDelaySeconds), Keys{"\x1b"});
    EXPECT_EQ(decoder.deadline(), forever);

    // An Esc followed by a key after its delay: Esc, then the key.
    EXPECT_EQ(decoder.feed("\x1b", 6.0), Keys{});
    EXPECT_EQ(decoder.feed("h", 6.0 + 2 * escapeDelaySeconds), (Keys{"\x1b", "h"}));

    // What has begun and is a key of the table so far is that key at its
    // timeout (Esc and [ is Alt-[); the rest is dropped.
    struct Case {
        std::string_view begun;
        Keys keys;
    };
    const Case cases[] = {{"\x1b[", {extended(26)}},
                          {"\x1bO", {extended(24)}},
                          {"\x1b[1;5", {}},
                          {"\x1bP1$r", {}},
                          {"\x1b]11;rgb", {}},
                          {"\x1b[M!", {}},
                          {"\xe2\x96", {}},
                          {"\xc2\x9b", {}},  // C1's CSI alone is no Alt-[
                          {"\xc2\x9b"
                           "1;",
                           {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(std::string(c.begun)));
        EXPECT_EQ(decoder.feed(c.begun, 7.0), Keys{});
        EXPECT_DOUBLE_EQ(decoder.deadline(), 7.0 + sequenceTimeoutSeconds);
        EXPECT_EQ(decoder.expire(7.0 + sequenceTimeoutSeconds * 0.9), Keys{});
        Keys expected = c.keys;
        expected.push_back("w");
        EXPECT_EQ(decoder.feed("w", 7.0 + sequenceTimeoutSeconds), expected);
        EXPECT_EQ(decoder.deadline(), forever);
    }
}

// Alt with every key of the PC's keyboard, row by row as the keys lie (US
// layout, Shift or not), gives the PC's scan code of the key; with Ctrl and
// a letter too, since Alt wins over Ctrl. Those whose Esc and key begin a
// sequence are taken at the sequence's timeout, every other at once.
TEST(KeyDecoder, AltWithEachKeyOfTheKeyboardGivesItsScanCode) {
    struct Row {
        std::string_view keys;
        std::string_view shifted;
        int firstScanCode;
    };
    const Row rows[] = {
        {"1234567890-=", "!@#$%^&*()_+", 120},
        {"qwertyuiop[]", "QWERTYUIOP{}", 16},
        {"asdfghjkl;'`", "ASDFGHJKL:\"~", 30},
        {"\\zxcvbnm,./", "|ZXCVBNM<>?", 43},
    };
    const std::string_view sequenceStarts = "OPX[]^_";
    for (const Row& row : rows) {
        for (std::size_t i = 0; i < row.keys.size(); ++i) {
            for (const char key : {row.keys[i], row.shifted[i]}) {
                const Keys expected{extended(row.firstScanCode + static_cast<int>(i))};
                const std::string bytes{'\x1b', key};
                SCOPED_TRACE(::testing::PrintToString(bytes));
                KeyDecoder decoder = commonDecoder();
                const Keys atOnce = decoder.feed(bytes, 1.0);
                if (sequenceStarts.find(key) == std::string_view::npos) {
                    EXPECT_EQ(atOnce, expected);
                } else {
                    EXPECT_EQ(atOnce, Keys{});
                    EXPECT_EQ(decoder.expire(2.0), expected);
                }
                if (key >= 'a' && key <= 'z' && key != 'h' && key != 'i' && key != 'm') {
                    EXPECT_EQ(decodeAll(std::string{'\x1b', static_cast<char>(key - 'a' + 1)}), expected);
                }
            }
        }
    }
}

// An Esc before a key is never the Esc key: Alt with Space, Esc, Enter,
// Backspace and Tab are the PC's forms; with a key the PC has no Alt form
// of, Esc and the key are dropped whole.
TEST(KeyDecoder, EscBeforeAKeyIsAltWithItOrNothing) {
    struct Case {
        std::string_view bytes;
        Keys keys;
    };
    const Case cases[] = {
        {"\x1b ", {" "}},
        {"\x1b\x1b", {extended(1)}},
        {"\x1b\r\x1b\x7f\x1b\b\x1b\t", {extended(28), extended(14), extended(14), extended(165)}},
        {std::string_view("\x1b\x1c\x1b\x1f\x1b\0", 6), {}},  // Ctrl-Alt-\, Ctrl-Alt-_, Ctrl-Alt-Space
        {"\x1b\xc3\xa9", {}},                                 // Alt-é
        {"\x1b\xc3"
         "a",
         {"a"}},  // a broken character after the Esc costs only itself
        {"\x1b\xff"
         "a",
         {"a"}},
        // What is a key before a byte that breaks its sequence is that key.
        {"\x1b\x1bh", {extended(1), "h"}},
        {"\x1b\x1b\x1b[A", {extended(1), extended(72)}},
        {"\x1b[\r", {extended(26), "\r"}},
        {"\x1b[\x1bOP", {extended(26), extended(59)}},
        {"\x1b\x1b[99~w", {"w"}},  // Alt with a sequence the table does not know
    };
    for (const auto& c : cases) {
        EXPECT_EQ(decodeSettled(c.bytes), c.keys) << ::testing::PrintToString(std::string(c.bytes));
    }
}

// A string or a CSI is dropped to its end however long it is, also when
// it comes in the terminal's pieces of 4 KiB; the key after it is a key.
TEST(KeyDecoder, ALongSequenceIsDroppedToItsEnd) {
    struct Case {
        std::string_view start;
        char filler;
        std::string_view end;
    };
    const Case cases[] = {
        {"\x1bP", 'x', "\x1b\\"}, {"\x1b]", 'x', "\x07"}, {"\x1b[", '1', "m"}, {"\x1b_", 'x', "\x1b\\"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(std::string(c.start)));
        const std::string bytes =
            std::string(c.start) + std::string(5000, c.filler) + std::string(c.end) + "w";
        EXPECT_EQ(decodeAll(bytes), Keys{"w"});
        KeyDecoder decoder = commonDecoder();
        Keys keys;
        for (std::size_t at = 0; at < bytes.size(); at += 4096) {
            const Keys more = decoder.feed(std::string_view(bytes).substr(at, 4096), 1.0 + at / 1e6);
            keys.insert(keys.end(), more.begin(), more.end());
        }
        EXPECT_EQ(keys, Keys{"w"});
    }
}

TEST(KeyDecoder, ASingleByteCharacterSetGivesItsCharacters) {
    std::array<char32_t, 128> latin1{};
    for (std::size_t i = 0x20; i < 128; ++i) latin1[i] = static_cast<char32_t>(0x80 + i);
    KeyDecoder decoder(keySequences([](const char*) { return std::string(); }), Encoding::singleByte, latin1);
    EXPECT_EQ(decodeAll(decoder, "\xe9\x80h\x1bOP\x1b\xe9w"), (Keys{"\x82", "h", extended(59), "w"}));
}

// Arbitrary bytes, rich in Esc and sequence starts, in arbitrary pieces:
// every key is a PC form and nothing stays pending once time is up.
TEST(KeyDecoder, ArbitraryBytesGiveOnlyPcFormsAndSettle) {
    std::mt19937 random(12);
    const std::string alphabet =
        std::string("\x1b\x1b[]OP^_X\\\x07;<0123456789~$Mm\r\n\xc2\x9b\xc3\xa9\xe2\x80\xff") + "aw";
    KeyDecoder decoder = commonDecoder();
    double now = 0;
    for (int piece = 0; piece < 20000; ++piece) {
        std::string bytes(random() % 8, ' ');
        for (char& byte : bytes) byte = alphabet[random() % alphabet.size()];
        now += static_cast<double>(random() % 60) / 1000.0;
        for (const Text& key : decoder.feed(bytes, now)) {
            ASSERT_TRUE(key.size() == 1 || (key.size() == 2 && key[0] == '\0'))
                << ::testing::PrintToString(key);
        }
        ASSERT_TRUE(decoder.deadline() == forever || decoder.deadline() > now);
    }
    decoder.expire(now + 1);
    EXPECT_EQ(decoder.deadline(), forever);
}

}  // namespace
}  // namespace twentyone::platform
