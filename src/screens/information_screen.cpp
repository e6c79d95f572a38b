// The information pages: fixed text in a light grey box 71 columns wide at
// column 4. Every box row is written whole, blanks included, so the blanks
// paint the box too; the product name stands between tildes.
#include "screens/information_screen.h"

#include <array>
#include <string>
#include <string_view>

#include "console/colours.h"
#include "console/cp437.h"
#include "console/key_reading.h"
#include "console/product.h"
#include "screens/order_form.h"
#include "screens/product_texts.h"

namespace twentyone {

namespace {

constexpr int boxColumn = 4;
constexpr std::size_t boxWidth = 71;
constexpr std::size_t addressIndent = 20;

// The question stands on the middle of its five rows, and a blinking block
// one blank after its question mark.
constexpr int questionTopRow = 16;
constexpr int questionRow = questionTopRow + 2;
constexpr std::string_view question = "        Would you like to print an Order Form (y/N)?";
constexpr int questionBlockColumn = boxColumn + static_cast<int>(question.size()) + 1;

// The configuration texts must leave their rows' layout whole.
static_assert(std::string_view("  receive a Free copy of the Book ~").size() +
                  product::bookTitleStart.size() <=
              boxWidth);
static_assert(2 + product::bookTitleEnd.size() +
                  std::string_view("~. This book covers everything that you need to know in").size() <=
              boxWidth);
static_assert(std::string_view("  book ~~, send $29.00 to the").size() + product::bookTitle.size() <=
              boxWidth);
static_assert(product::bookTitle.size() ==
                  product::bookTitleStart.size() + 1 + product::bookTitleEnd.size() &&
              product::bookTitle.starts_with(product::bookTitleStart) &&
              product::bookTitle[product::bookTitleStart.size()] == ' ' &&
              product::bookTitle.ends_with(product::bookTitleEnd));
static_assert(addressIndent + product::publisherName.size() <= boxWidth &&
              addressIndent + product::publisherPostalBox.size() <= boxWidth &&
              addressIndent + product::publisherCityLine.size() <= boxWidth &&
              addressIndent + product::publisherTelephone.size() <= boxWidth);

// The pieces joined, with blanks up to the width of the box.
Text boxRow(std::initializer_list<std::string_view> pieces) {
    Text row;
    for (const std::string_view piece : pieces) row += piece;
    row.resize(boxWidth, ' ');
    return row;
}

// The first page breaks the name after "Twentyone".
constexpr std::string_view nameStart = std::string_view(productName).substr(0, 9);
constexpr std::string_view nameEnd = std::string_view(productName).substr(nameStart.size());

constexpr std::string_view addressMargin = "                    ";
static_assert(addressMargin.size() == addressIndent);

// Rows 2 to 24 of the first page.
std::array<Text, 23> aboutPageRows() {
    return {
        boxRow({}),
        boxRow({"  This software is an unregistered version of ~The ", nameStart}),
        boxRow({"  ", nameEnd, "~.  Please feel free to copy and distribute this version to"}),
        boxRow({"  any BBS or user group. It has been developed to teach you how to"}),
        boxRow({"  play BlackJack with the odds in your favor."}),
        boxRow({}),
        boxRow({"  By following this version's advice and making correct Hit and Stand"}),
        boxRow({"  choices, you will be playing with the odds at only 2% against you."}),
        boxRow({"  By making correct splitting and Doubling choices you will be"}),
        boxRow({"  playing with the odds at less than one half of one percent against"}),
        boxRow({"  you, which is almost an even game between you and the house."}),
        boxRow({}),
        boxRow({"  By learning how to ~count~ cards, you will have a large advantage"}),
        boxRow({"  over the house.  BlackJack is the only casino game that has been"}),
        boxRow({"  proven to be beatable."}),
        boxRow({}),
        boxRow({"  When you order the registered copy of ~The ", productName, "~"}),
        boxRow({"  (which will teach you when to Split and Double Down), you will also"}),
        boxRow({"  receive a Free copy of the Book ~", product::bookTitleStart}),
        boxRow({"  ", product::bookTitleEnd, "~. This book covers everything that you need to know in"}),
        boxRow({"  order to play BlackJack with the odds in your favor.  Including how"}),
        boxRow({"  to count cards (even when playing with a multiple deck)."}),
        boxRow({}),
    };
}

// Rows 4 to 15 of the second page.
std::array<Text, 12> orderPageRows() {
    return {
        boxRow({}),
        boxRow({"  To order the registered copy of ~The ", productName, "~ and the"}),
        boxRow({"  book ~", product::bookTitle, "~, send $29.00 to the"}),
        boxRow({"  following:"}),
        boxRow({}),
        boxRow({addressMargin, product::publisherName}),
        boxRow({addressMargin, product::publisherPostalBox}),
        boxRow({addressMargin, product::publisherCityLine}),
        boxRow({addressMargin, product::publisherTelephone}),
        boxRow({}),
        boxRow({"  All orders are shipped within 3 working days."}),
        boxRow({}),
    };
}

// The box rows from firstRow down. Rows past lastLineEndRow go without a line
// end, so that writing the bottom of the screen does not scroll it.
template <std::size_t count>
void drawBoxRows(Console& console, int firstRow, const std::array<Text, count>& rows, int lastLineEndRow) {
    int row = firstRow;
    for (const Text& text : rows) {
        console.locate(row, boxColumn);
        if (row <= lastLineEndRow) {
            console.printLine(text);
        } else {
            console.printText(text);
        }
        ++row;
    }
}

void showAboutPage(Console& console) {
    console.setColour(colour::cyan, colour::blue);
    console.clearScreen();
    console.setColour(colour::blue, colour::lightGray);
    // Row 1 stays blue; the title is written over it below.
    console.locate(1, boxColumn);
    console.printLine("");
    drawBoxRows(console, 2, aboutPageRows(), 22);

    console.setColour(colour::cyan, colour::red);
    console.locate(25, 25);
    console.printText(" Press any key to Continue ");
    console.locate(1, 17);
    console.printText(joinTexts(" Information About ~The ", productName, "~ "));
}

void showOrderPage(Console& console) {
    console.setColour(colour::cyan, colour::blue);
    console.clearScreen();
    console.setColour(colour::cyan, colour::red);
    console.locate(3, 32);
    console.printText(" How to Order ");

    console.setColour(colour::blue, colour::lightGray);
    drawBoxRows(console, 4, orderPageRows(), 15);

    console.setColour(colour::yellow, colour::red);
    const std::array<Text, 5> questionRows = {
        boxRow({}), boxRow({}), boxRow({question}), boxRow({}), boxRow({}),
    };
    drawBoxRows(console, questionTopRow, questionRows, 20);

    console.setForeground(colour::blinking(colour::yellow));
    console.locate(questionRow, questionBlockColumn);
    console.printText("▓"_cp);
}

}  // namespace

void showInformation(Console& console) {
    showAboutPage(console);
    waitKey(console, "");

    showOrderPage(console);
    for (;;) {
        const KeyPress press = waitKey(console, "");
        if (press.key == "Y") {
            printOrderForm(console);
            return;
        }
        if (press.key == "N" || press.key == "\r") return;
    }
}

}  // namespace twentyone
