#include "screens/order_form.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "memory_devices.h"
#include "pc_keys.h"
#include "screens/product_texts.h"

namespace twentyone {
namespace {

using testing::cellsText;
using testing::rowText;
using testing::ScriptEnded;
using testing::TestConsole;

using namespace testing::keys;

// The form as the printer must receive it, line by line, without line ends.
std::vector<std::string> expectedFormLines() {
    const std::string m = "   ";
    return {
        m,
        m,
        m,
        m,
        m + std::string(product::publisherName),
        m + std::string(product::publisherPostalBox),
        m + std::string(product::publisherCityLine),
        m,
        m,
        "   Gentlemen:",
        m,
        "   Please send me version 3.2 (or later) of ~The Twentyonecoachkit~.",
        "   I have enclosed a check or money order for $29 which also includes",
        "   shipping cost.  All orders are shipped within 3 working days.",
        m,
        m,
        "   Please send to:",
        m,
        m + "Name" + std::string(62, '_'),
        m,
        m + "Address:" + std::string(58, '_'),
        m,
        m + "City" + std::string(34, '_') + "  State" + std::string(6, '_') + "  ZIP" + std::string(10, '_'),
        m,
    };
}

// The first lines of the form, each with its CR LF.
std::string formBytes(std::size_t lines) {
    std::string bytes;
    const auto form = expectedFormLines();
    for (std::size_t i = 0; i < lines; ++i) bytes += form[i] + "\r\n";
    return bytes;
}

struct OrderFormTest : ::testing::Test {
    const Screen& screen() { return t.console.screen(); }
    Attribute at(int row, int column) { return screen().cell(row, column).attribute; }

    void expectFaultScreen() {
        EXPECT_EQ(rowText(screen(), 5),
                  std::string(25, ' ') + "Your Printer is not ready." + std::string(29, ' '));
        EXPECT_EQ(at(5, 26), Attribute::of(15, 1));
        EXPECT_EQ(at(5, 51), Attribute::of(15, 1));
        EXPECT_EQ(rowText(screen(), 8),
                  std::string(25, ' ') + "Press any Key to Continue." + std::string(29, ' '));
        EXPECT_EQ(at(8, 26), Attribute::of(3, 1));
        for (const int row : {1, 4, 6, 7, 9, 25}) EXPECT_EQ(rowText(screen(), row), std::string(80, ' '));
        EXPECT_EQ(at(1, 1), Attribute::of(15, 1));
    }

    TestConsole t;
};

TEST_F(OrderFormTest, PromptLetsThePaperBeSetOrThePrintingCancelled) {
    EXPECT_THROW(printOrderForm(t.console), ScriptEnded);
    EXPECT_EQ(cellsText(screen(), 5, 21, 36), " Set Printer to the top of Page and ");
    EXPECT_EQ(cellsText(screen(), 6, 21, 34), " Press any key to start Printing. ");
    EXPECT_EQ(rowText(screen(), 7), std::string(80, ' '));
    EXPECT_EQ(cellsText(screen(), 8, 21, 23), " Press Esc. to Cancel. ");
    for (const int row : {1, 5, 6, 8, 25}) {
        EXPECT_EQ(at(row, 22), Attribute::of(15, 1)) << "row " << row;
        EXPECT_EQ(at(row, 80), Attribute::of(15, 1)) << "row " << row;
    }
    EXPECT_EQ(t.printer.sends, 0);
}

TEST_F(OrderFormTest, EscCancelsWithNothingPrinted) {
    t.terminal.type(esc);
    printOrderForm(t.console);
    EXPECT_EQ(t.printer.sends, 0);
    EXPECT_EQ(cellsText(screen(), 8, 22, 21), "Press Esc. to Cancel.");
    ASSERT_EQ(t.speaker.tones.size(), 1U);
    EXPECT_EQ(t.speaker.tones[0].frequencyHz, 200);
}

TEST_F(OrderFormTest, AnyOtherKeyPrintsExactlyTheFormAndOneFormFeed) {
    for (const Text& key : {Text("\r"), Text("a"), Text("7"), f1}) {
        SCOPED_TRACE(::testing::PrintToString(key));
        TestConsole other;
        other.terminal.type(key);
        printOrderForm(other.console);
        EXPECT_EQ(other.printer.printed, formBytes(24) + "\f");
        EXPECT_EQ(other.printer.sends, 25);  // line by line, then the form feed alone
        const Screen& shown = other.console.screen();
        EXPECT_EQ(cellsText(shown, 8, 22, 21), "Printing...          ");
        EXPECT_EQ(shown.cell(8, 22).attribute, Attribute::of(30, 1));
        EXPECT_EQ(shown.cell(8, 42).attribute, Attribute::of(30, 1));
        EXPECT_EQ(cellsText(shown, 5, 22, 34), "Set Printer to the top of Page and");
    }
}

TEST_F(OrderFormTest, APrinterFaultStopsThePrintingWhereItFailed) {
    struct Case {
        int failAtSend;
        std::size_t linesOnPaper;
    };
    // The first line, a line in the middle, and the form feed after the
    // whole form.
    for (const Case c : {Case{1, 0}, Case{10, 9}, Case{25, 24}}) {
        SCOPED_TRACE(::testing::Message() << "fails at send " << c.failAtSend);
        TestConsole other;
        other.printer.failAtSend = c.failAtSend;
        other.terminal.typeText("pk");
        printOrderForm(other.console);
        EXPECT_EQ(other.printer.printed, formBytes(c.linesOnPaper));
        EXPECT_EQ(other.printer.sends, c.failAtSend);  // nothing tried after the fault
        EXPECT_EQ(other.speaker.tones.size(), 2U);
        EXPECT_EQ(cellsText(other.console.screen(), 5, 26, 26), "Your Printer is not ready.");
    }
}

TEST_F(OrderFormTest, TheFaultScreenWaitsForAKey) {
    t.printer.failAtSend = 10;
    t.terminal.type("\r");
    EXPECT_THROW(printOrderForm(t.console), ScriptEnded);
    expectFaultScreen();
    EXPECT_EQ(t.printer.printed, formBytes(9));
}

}  // namespace
}  // namespace twentyone
