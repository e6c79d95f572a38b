#include "screens/information_screen.h"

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

std::string boxRow(std::string text) {
    text.resize(71, ' ');
    return text;
}

std::string joined(std::string_view a, std::string_view b = {}, std::string_view c = {}) {
    return std::string(a) + std::string(b) + std::string(c);
}

struct InformationScreenTest : ::testing::Test {
    const Screen& screen() { return t.console.screen(); }
    Attribute at(int row, int column) { return screen().cell(row, column).attribute; }

    // Runs the screen until the keys run out at a key wait.
    void runUntilTheKeysEnd() { EXPECT_THROW(showInformation(t.console), ScriptEnded); }

    // Every cell of the row in the attribute: the box from column 4 to 74,
    // the screen's blue beside it.
    void expectBoxRow(int row, Attribute box) {
        SCOPED_TRACE(::testing::Message() << "row " << row);
        for (int column = 1; column <= 80; ++column) {
            const bool inBox = column >= 4 && column <= 74;
            EXPECT_EQ(at(row, column), inBox ? box : Attribute::of(3, 1)) << "column " << column;
        }
    }

    void expectAllTonesRejected(std::size_t keys) {
        ASSERT_EQ(t.speaker.tones.size(), keys);
        for (const auto& tone : t.speaker.tones) EXPECT_EQ(tone.frequencyHz, 200);
    }

    TestConsole t;
};

TEST_F(InformationScreenTest, FirstPageRowByRow) {
    runUntilTheKeysEnd();
    const std::vector<std::string> rows = {
        boxRow(""),
        boxRow("  This software is an unregistered version of ~The Twentyone"),
        boxRow("  coachkit~.  Please feel free to copy and distribute this version to"),
        "  any BBS or user group. It has been developed to teach you how to     ",
        "  play BlackJack with the odds in your favor.                          ",
        boxRow(""),
        boxRow("  By following this version's advice and making correct Hit and Stand"),
        "  choices, you will be playing with the odds at only 2% against you.   ",
        "  By making correct splitting and Doubling choices you will be         ",
        boxRow("  playing with the odds at less than one half of one percent against"),
        boxRow("  you, which is almost an even game between you and the house."),
        boxRow(""),
        "  By learning how to ~count~ cards, you will have a large advantage    ",
        "  over the house.  BlackJack is the only casino game that has been     ",
        "  proven to be beatable.                                               ",
        boxRow(""),
        "  When you order the registered copy of ~The Twentyonecoachkit~        ",
        "  (which will teach you when to Split and Double Down), you will also  ",
        boxRow(joined("  receive a Free copy of the Book ~", product::bookTitleStart)),
        boxRow(
            joined("  ", product::bookTitleEnd, "~. This book covers everything that you need to know in")),
        "  order to play BlackJack with the odds in your favor.  Including how  ",
        "  to count cards (even when playing with a multiple deck).             ",
        boxRow(""),
    };
    for (int row = 2; row <= 24; ++row) {
        EXPECT_EQ(cellsText(screen(), row, 4, 71), rows[static_cast<std::size_t>(row - 2)]) << "row " << row;
        expectBoxRow(row, Attribute::of(1, 7));
    }

    const std::string title = " Information About ~The Twentyonecoachkit~ ";
    EXPECT_EQ(rowText(screen(), 1), std::string(16, ' ') + title + std::string(21, ' '));
    EXPECT_EQ(at(1, 16), Attribute::of(3, 1));
    EXPECT_EQ(at(1, 17), Attribute::of(3, 4));
    EXPECT_EQ(at(1, 59), Attribute::of(3, 4));
    EXPECT_EQ(at(1, 60), Attribute::of(3, 1));

    const std::string prompt = " Press any key to Continue ";
    EXPECT_EQ(rowText(screen(), 25), std::string(24, ' ') + prompt + std::string(29, ' '));
    EXPECT_EQ(at(25, 24), Attribute::of(3, 1));
    EXPECT_EQ(at(25, 25), Attribute::of(3, 4));
    EXPECT_EQ(at(25, 51), Attribute::of(3, 4));
    EXPECT_EQ(at(25, 52), Attribute::of(3, 1));
    EXPECT_TRUE(t.speaker.tones.empty());
}

TEST_F(InformationScreenTest, SecondPageAndItsQuestionRowByRow) {
    t.terminal.type(esc);  // any key at all turns the page
    runUntilTheKeysEnd();
    const std::string indent(20, ' ');
    const std::vector<std::string> rows = {
        boxRow(""),
        boxRow("  To order the registered copy of ~The Twentyonecoachkit~ and the"),
        boxRow(joined("  book ~", product::bookTitle, "~, send $29.00 to the")),
        "  following:                                                           ",
        boxRow(""),
        boxRow(indent + std::string(product::publisherName)),
        boxRow(indent + std::string(product::publisherPostalBox)),
        boxRow(indent + std::string(product::publisherCityLine)),
        boxRow(indent + std::string(product::publisherTelephone)),
        boxRow(""),
        "  All orders are shipped within 3 working days.                        ",
        boxRow(""),
    };
    for (int row = 4; row <= 15; ++row) {
        EXPECT_EQ(cellsText(screen(), row, 4, 71), rows[static_cast<std::size_t>(row - 4)]) << "row " << row;
        expectBoxRow(row, Attribute::of(1, 7));
    }
    for (int row = 16; row <= 20; ++row) {
        std::string expected = boxRow("");
        if (row == 18) expected = "        Would you like to print an Order Form (y/N)? ▓                 ";
        EXPECT_EQ(cellsText(screen(), row, 4, 71), expected) << "row " << row;
        if (row != 18) expectBoxRow(row, Attribute::of(14, 4));
    }
    EXPECT_EQ(cellsText(screen(), 18, 55, 1), "?");
    EXPECT_EQ(at(18, 56), Attribute::of(14, 4));
    EXPECT_EQ(at(18, 57), Attribute::of(30, 4));  // the block blinks
    EXPECT_EQ(at(18, 58), Attribute::of(14, 4));

    EXPECT_EQ(rowText(screen(), 3), std::string(31, ' ') + " How to Order " + std::string(35, ' '));
    EXPECT_EQ(at(3, 31), Attribute::of(3, 1));
    EXPECT_EQ(at(3, 32), Attribute::of(3, 4));
    EXPECT_EQ(at(3, 45), Attribute::of(3, 4));
    EXPECT_EQ(at(3, 46), Attribute::of(3, 1));
    for (const int row : {1, 2, 21, 22, 23, 24, 25}) {
        EXPECT_EQ(rowText(screen(), row), std::string(80, ' ')) << "row " << row;
        EXPECT_EQ(at(row, 40), Attribute::of(3, 1)) << "row " << row;
    }
    expectAllTonesRejected(1);
}

TEST_F(InformationScreenTest, NoAndEnterLeaveWithoutPrinting) {
    for (const Text& answer : {Text("n"), Text("N"), Text("\r")}) {
        TestConsole fresh;
        fresh.terminal.type("x");
        fresh.terminal.type(answer);
        showInformation(fresh.console);
        EXPECT_EQ(fresh.printer.sends, 0) << ::testing::PrintToString(answer);
        EXPECT_EQ(fresh.speaker.tones.size(), 2U);
    }
}

TEST_F(InformationScreenTest, OtherKeysAtTheQuestionChangeNothing) {
    t.terminal.type("x");
    runUntilTheKeysEnd();
    std::vector<std::string> pageTwo;
    for (int row = 1; row <= 25; ++row) pageTwo.push_back(rowText(screen(), row));

    TestConsole other;
    other.terminal.type("x");
    for (const Text& key : {esc, Text("5"), f1, Text("q"), Text(" ")}) other.terminal.type(key);
    EXPECT_THROW(showInformation(other.console), ScriptEnded);
    for (int row = 1; row <= 25; ++row) {
        EXPECT_EQ(rowText(other.console.screen(), row), pageTwo[static_cast<std::size_t>(row - 1)]);
    }
    EXPECT_EQ(other.printer.sends, 0);
    ASSERT_EQ(other.speaker.tones.size(), 6U);
    for (const auto& tone : other.speaker.tones) EXPECT_EQ(tone.frequencyHz, 200);
}

TEST_F(InformationScreenTest, YesLeadsToThePrintingPromptAndEscLeavesWithNothingPrinted) {
    t.terminal.typeText("xy");
    runUntilTheKeysEnd();
    EXPECT_EQ(cellsText(screen(), 5, 22, 34), "Set Printer to the top of Page and");

    TestConsole other;
    other.terminal.typeText("xy");
    other.terminal.type(esc);
    showInformation(other.console);
    EXPECT_EQ(other.printer.sends, 0);
    EXPECT_EQ(other.printer.printed, "");
}

TEST_F(InformationScreenTest, YesAndAKeyPrintTheWholeFormThenLeave) {
    t.terminal.typeText("xY\r");
    showInformation(t.console);
    EXPECT_EQ(t.printer.sends, 25);
    EXPECT_TRUE(t.printer.printed.starts_with("   \r\n"));
    EXPECT_TRUE(t.printer.printed.ends_with("   \r\n\f"));
    expectAllTonesRejected(3);
}

TEST_F(InformationScreenTest, APrinterFaultIsReportedAndTheScreenIsLeft) {
    t.printer.failAtSend = 1;
    t.terminal.typeText("xY\rk");
    showInformation(t.console);
    EXPECT_EQ(t.printer.printed, "");
    EXPECT_EQ(cellsText(screen(), 5, 26, 26), "Your Printer is not ready.");
    expectAllTonesRejected(4);
}

}  // namespace
}  // namespace twentyone
