#include "platform/keys/key_table.h"

#include <array>
#include <cstdint>

namespace twentyone::platform {

namespace {

// The PC's codes of a key, by the modifier held (the enhanced keyboard's
// codes; Shift leaves the grey cursor keys as they are).
struct ScanCodes {
    std::uint8_t plain, shift, ctrl, alt;
};

// A cursor or editing key. The terminfo names: its own, Shift's, and the
// stem of the modified ones (kUP5 is Ctrl-Up). Its common forms: those
// without a modifier, and the modified form CSI 1 ; m final, or
// CSI number ; m ~ where the final is "~"; and where rxvt numbers it,
// CSI number $ (Shift), ^ (Ctrl) and @ (Ctrl-Shift).
struct CursorKey {
    const char* name;
    const char* shiftName;
    const char* modifiedStem;
    std::array<const char*, 4> plainForms;
    int csiNumber;
    char csiFinal;
    int rxvtNumber;  // 0: none
    ScanCodes codes;
};

// clang-format off
constexpr std::array<CursorKey, 11> cursorKeys = {{
    {"kcuu1", "kri",  "kUP",  {"\033[A", "\033OA"},                       1, 'A', 0, {72, 72, 141, 152}},
    {"kcud1", "kind", "kDN",  {"\033[B", "\033OB"},                       1, 'B', 0, {80, 80, 145, 160}},
    {"kcuf1", "kRIT", "kRIT", {"\033[C", "\033OC"},                       1, 'C', 0, {77, 77, 116, 157}},
    {"kcub1", "kLFT", "kLFT", {"\033[D", "\033OD"},                       1, 'D', 0, {75, 75, 115, 155}},
    {"khome", "kHOM", "kHOM", {"\033[H", "\033OH", "\033[1~", "\033[7~"}, 1, 'H', 7, {71, 71, 119, 151}},
    {"kend",  "kEND", "kEND", {"\033[F", "\033OF", "\033[4~", "\033[8~"}, 1, 'F', 8, {79, 79, 117, 159}},
    {"kpp",   "kPRV", "kPRV", {"\033[5~"},                                5, '~', 5, {73, 73, 132, 153}},
    {"knp",   "kNXT", "kNXT", {"\033[6~"},                                6, '~', 6, {81, 81, 118, 161}},
    {"kich1", "kIC",  "kIC",  {"\033[2~"},                                2, '~', 2, {82, 82, 146, 162}},
    {"kdch1", "kDC",  "kDC",  {"\033[3~"},                                3, '~', 3, {83, 83, 147, 163}},
    // The keypad's 5 without Num Lock; it has no code with Alt (it types
    // codes by number there).
    {"kb2",   nullptr, nullptr, {"\033[E", "\033OE", "\033[G"},           1, 'E', 0, {76, 76, 143, 76}},
}};

// F1-F12. Terminfo names F1 with Shift kf13, with Ctrl kf25, with Ctrl and
// Shift kf37, with Alt kf49, with Alt and Shift kf61.
struct FunctionKey {
    std::array<const char*, 3> plainForms;
    int csiNumber;  // CSI number ; m ~, or CSI 1 ; m final for F1-F4
    char csiFinal;
    int rxvtNumber;  // CSI number $, ^ or @ with Shift, Ctrl, Ctrl-Shift
    ScanCodes codes;
};

constexpr std::array<FunctionKey, 12> functionKeys = {{
    {{"\033OP", "\033[11~", "\033[[A"}, 1, 'P', 11, {59, 84, 94, 104}},
    {{"\033OQ", "\033[12~", "\033[[B"}, 1, 'Q', 12, {60, 85, 95, 105}},
    {{"\033OR", "\033[13~", "\033[[C"}, 1, 'R', 13, {61, 86, 96, 106}},
    {{"\033OS", "\033[14~", "\033[[D"}, 1, 'S', 14, {62, 87, 97, 107}},
    {{"\033[15~", "\033[[E"},           15, '~', 15, {63, 88, 98, 108}},
    {{"\033[17~"},                      17, '~', 17, {64, 89, 99, 109}},
    {{"\033[18~"},                      18, '~', 18, {65, 90, 100, 110}},
    {{"\033[19~"},                      19, '~', 19, {66, 91, 101, 111}},
    {{"\033[20~"},                      20, '~', 20, {67, 92, 102, 112}},
    {{"\033[21~"},                      21, '~', 21, {68, 93, 103, 113}},
    {{"\033[23~"},                      23, '~', 23, {133, 135, 137, 139}},
    {{"\033[24~"},                      24, '~', 24, {134, 136, 138, 140}},
}};

// The keypad in its application mode, which the program turns on: the
// digits and signs as the PC gives them with Num Lock on, its Enter as
// Enter. Its + sends "k" in most terminals and "l" (the comma of the
// keypad it imitates) in some.
struct KeypadKey {
    char final;
    char key;
};

constexpr KeypadKey keypadKeys[] = {
    {'p', '0'}, {'q', '1'}, {'r', '2'}, {'s', '3'}, {'t', '4'}, {'u', '5'}, {'v', '6'}, {'w', '7'},
    {'x', '8'}, {'y', '9'}, {'n', '.'}, {'o', '/'}, {'j', '*'}, {'m', '-'}, {'k', '+'}, {'l', '+'},
    {'M', '\r'},
};

// Alt with a key of the PC's keyboard (US layout), typed as Esc and the
// key: its scan code, with Shift as without. O, P, X, [, ], ^ and _ after
// Esc also begin sequences: they are these keys when no sequence follows.
struct AltKey {
    char key;
    std::uint8_t scanCode;
};

constexpr AltKey altKeys[] = {
    {'q', 16}, {'w', 17}, {'e', 18}, {'r', 19}, {'t', 20}, {'y', 21}, {'u', 22}, {'i', 23}, {'o', 24},
    {'p', 25}, {'[', 26}, {']', 27}, {'a', 30}, {'s', 31}, {'d', 32}, {'f', 33}, {'g', 34}, {'h', 35},
    {'j', 36}, {'k', 37}, {'l', 38}, {'z', 44}, {'x', 45}, {'c', 46}, {'v', 47}, {'b', 48}, {'n', 49},
    {'m', 50},
    {'Q', 16}, {'W', 17}, {'E', 18}, {'R', 19}, {'T', 20}, {'Y', 21}, {'U', 22}, {'I', 23}, {'O', 24},
    {'P', 25}, {'{', 26}, {'}', 27}, {'A', 30}, {'S', 31}, {'D', 32}, {'F', 33}, {'G', 34}, {'H', 35},
    {'J', 36}, {'K', 37}, {'L', 38}, {'Z', 44}, {'X', 45}, {'C', 46}, {'V', 47}, {'B', 48}, {'N', 49},
    {'M', 50},
    {'1', 120}, {'2', 121}, {'3', 122}, {'4', 123}, {'5', 124}, {'6', 125}, {'7', 126}, {'8', 127},
    {'9', 128}, {'0', 129}, {'-', 130}, {'=', 131},
    {'!', 120}, {'@', 121}, {'#', 122}, {'$', 123}, {'%', 124}, {'^', 125}, {'&', 126}, {'*', 127},
    {'(', 128}, {')', 129}, {'_', 130}, {'+', 131},
    {';', 39}, {':', 39}, {'\'', 40}, {'"', 40}, {'`', 41}, {'~', 41}, {'\\', 43}, {'|', 43},
    {',', 51}, {'<', 51}, {'.', 52}, {'>', 52}, {'/', 53}, {'?', 53},
};

// Alt with Esc, Enter, Backspace (DEL or BS) and Tab. With Ctrl and a
// letter the terminal sends the letter's control code after the Esc; on
// the PC Alt wins over Ctrl, so it is Alt with the letter (BS, Tab and CR
// are the keys above).
constexpr AltKey altControlKeys[] = {
    {'\033', 1}, {'\r', 28}, {'\x7f', 14}, {'\b', 14}, {'\t', 165},
};
// clang-format on

Text extended(std::uint8_t scanCode) { return Text{'\0', static_cast<char>(scanCode)}; }

// The code for xterm's modifier parameter m: 1 + Shift 1 + Alt 2 + Ctrl 4.
// Alt wins over Ctrl and Ctrl over Shift, as on the PC.
std::uint8_t modifiedCode(const ScanCodes& codes, int modifier) {
    const int held = modifier - 1;
    if ((held & 2) != 0) return codes.alt;
    if ((held & 4) != 0) return codes.ctrl;
    if ((held & 1) != 0) return codes.shift;
    return codes.plain;
}

std::string modifiedForm(int csiNumber, char csiFinal, int modifier) {
    return "\033[" + std::to_string(csiNumber) + ";" + std::to_string(modifier) + csiFinal;
}

class TableBuilder {
public:
    explicit TableBuilder(const TerminfoLookup& terminfo) : terminfo_(terminfo) {}

    // Only sequences that begin with Esc are keys of this table: letters
    // and control characters stay themselves.
    void add(std::string bytes, Text key) {
        if (bytes.size() >= 2 && bytes[0] == '\033') sequences_.push_back({std::move(bytes), std::move(key)});
    }
    // The key with Alt, as terminals that send Alt as an Esc before the
    // key's own sequence (rxvt) send it.
    void addAfterEsc(const std::string& bytes, Text key) {
        if (!bytes.empty()) add("\033" + bytes, std::move(key));
    }
    void addTerminfo(const std::string& name, const Text& key) { add(terminfo_(name.c_str()), key); }
    void addTerminfoAfterEsc(const std::string& name, const Text& key) {
        addAfterEsc(terminfo_(name.c_str()), key);
    }
    // The table made, handed over once all its keys are in.
    std::vector<KeySequence> finished() { return std::move(sequences_); }

private:
    const TerminfoLookup& terminfo_;
    std::vector<KeySequence> sequences_;
};

// First of all: in the application mode every terminal sends these for the
// keypad, whatever its description calls them (vt100's names its 4 F5).
void addKeypadKeys(TableBuilder& table) {
    for (const KeypadKey& key : keypadKeys) table.add(std::string{'\033', 'O', key.final}, Text(1, key.key));
}

void addTerminfoKeys(TableBuilder& table) {
    for (const CursorKey& key : cursorKeys) {
        table.addTerminfo(key.name, extended(key.codes.plain));
        table.addTerminfoAfterEsc(key.name, extended(key.codes.alt));
        if (key.shiftName != nullptr) table.addTerminfo(key.shiftName, extended(key.codes.shift));
        if (key.modifiedStem == nullptr) continue;
        table.addTerminfo(key.modifiedStem, extended(key.codes.shift));
        for (int modifier = 3; modifier <= 8; ++modifier) {
            table.addTerminfo(key.modifiedStem + std::to_string(modifier),
                              extended(modifiedCode(key.codes, modifier)));
        }
    }
    // Shift, Ctrl, Ctrl-Shift, Alt, Alt-Shift: kf13 onwards in groups of 12.
    constexpr int groupModifiers[] = {1, 2, 5, 6, 3, 4};
    for (int group = 0; group < 6; ++group) {
        for (int n = 1; n <= 12; ++n) {
            const ScanCodes& codes = functionKeys[static_cast<std::size_t>(n - 1)].codes;
            table.addTerminfo("kf" + std::to_string(n + 12 * group),
                              extended(modifiedCode(codes, groupModifiers[group])));
        }
    }
    for (int n = 1; n <= 12; ++n) {
        table.addTerminfoAfterEsc("kf" + std::to_string(n),
                                  extended(functionKeys[static_cast<std::size_t>(n - 1)].codes.alt));
    }
    table.addTerminfo("kcbt", extended(15));
    table.addTerminfo("kent", "\r");
}

// A key's common forms: plain, with an Esc before for Alt, with xterm's
// modifier parameter, and with rxvt's modifier finals.
template <std::size_t formCount>
void addCommonForms(TableBuilder& table, const std::array<const char*, formCount>& plainForms, int csiNumber,
                    char csiFinal, int rxvtNumber, const ScanCodes& codes) {
    for (const char* form : plainForms) {
        if (form == nullptr) continue;
        table.add(form, extended(codes.plain));
        table.addAfterEsc(form, extended(codes.alt));
    }
    for (int modifier = 2; modifier <= 8; ++modifier)
        table.add(modifiedForm(csiNumber, csiFinal, modifier), extended(modifiedCode(codes, modifier)));
    if (rxvtNumber == 0) return;
    const std::string rxvt = "\033[" + std::to_string(rxvtNumber);
    table.add(rxvt + "$", extended(codes.shift));
    table.add(rxvt + "^", extended(codes.ctrl));
    table.add(rxvt + "@", extended(codes.ctrl));  // Ctrl wins over Shift
}

void addCommonForms(TableBuilder& table) {
    for (const CursorKey& key : cursorKeys)
        addCommonForms(table, key.plainForms, key.csiNumber, key.csiFinal, key.rxvtNumber, key.codes);
    for (const FunctionKey& key : functionKeys)
        addCommonForms(table, key.plainForms, key.csiNumber, key.csiFinal, key.rxvtNumber, key.codes);
    table.add("\033[Z", extended(15));  // Shift-Tab
}

void addAltKeys(TableBuilder& table) {
    for (const AltKey& key : altControlKeys) table.add(std::string{'\033', key.key}, extended(key.scanCode));
    for (const AltKey& key : altKeys) {
        table.add(std::string{'\033', key.key}, extended(key.scanCode));
        if (key.key >= 'a' && key.key <= 'z')
            table.add(std::string{'\033', static_cast<char>(key.key - 'a' + 1)}, extended(key.scanCode));
    }
    table.add("\033 ", " ");  // the PC's Alt-Space is the space
}

}  // namespace

std::vector<KeySequence> keySequences(const TerminfoLookup& terminfo) {
    TableBuilder table(terminfo);
    addKeypadKeys(table);
    addTerminfoKeys(table);
    addCommonForms(table);
    addAltKeys(table);
    return table.finished();
}

}  // namespace twentyone::platform
