// The order form: a prompt that lets the user set the paper or cancel, then
// the form line by line and a form feed. A printer that cannot take a line
// ends the printing there; what it took stays on the paper.
#include "screens/order_form.h"

#include <array>
#include <string_view>

#include "console/colours.h"
#include "console/key_reading.h"
#include "console/product.h"
#include "screens/product_texts.h"

namespace twentyone {

namespace {

constexpr std::string_view margin = "   ";
constexpr std::string_view escKey = "\x1b";

constexpr auto orderLine = joinTexts("Please send me version 3.2 (or later) of ~The ", productName, "~.");

// The form's 24 lines, each sent after the margin, so that the lines that
// look empty are the margin alone.
constexpr std::array<std::string_view, 24> orderFormLines = {
    "",
    "",
    "",
    "",
    product::publisherName,
    product::publisherPostalBox,
    product::publisherCityLine,
    "",
    "",
    "Gentlemen:",
    "",
    orderLine,
    "I have enclosed a check or money order for $29 which also includes",
    "shipping cost.  All orders are shipped within 3 working days.",
    "",
    "",
    "Please send to:",
    "",
    "Name______________________________________________________________",
    "",
    "Address:__________________________________________________________",
    "",
    "City__________________________________  State______  ZIP__________",
    "",
};

void showPrintingPrompt(Console& console) {
    console.setColour(colour::white, colour::blue);
    console.clearScreen();
    console.locate(5, 22);
    console.printLine("Set Printer to the top of Page and");
    console.locate(6, 22);
    console.printLine("Press any key to start Printing.");
    console.locate(8, 22);
    console.printLine("Press Esc. to Cancel.");
}

// Covers "Press Esc. to Cancel." exactly and blinks while the form prints.
void showPrinting(Console& console) {
    console.setColour(colour::blinking(colour::yellow), colour::blue);
    console.locate(8, 22);
    console.printLine("Printing...          ");
    // Printing holds the program until the printer has taken the form: bring
    // the picture up to date before it starts.
    console.refresh();
}

void sendOrderForm(Console& console) {
    for (const std::string_view line : orderFormLines) {
        Text marked(margin);
        marked += line;
        console.printerLine(marked);
    }
    console.printerText("\f");
}

}  // namespace

void printOrderForm(Console& console) {
    showPrintingPrompt(console);
    if (waitKey(console, "").key == escKey) return;

    showPrinting(console);
    try {
        sendOrderForm(console);
    } catch (const PrinterFault&) {
        reportPrinterFault(console);
    }
}

void reportPrinterFault(Console& console) {
    console.setColour(colour::white, colour::blue);
    console.clearScreen();
    console.locate(5, 26);
    console.printLine("Your Printer is not ready.");
    console.setColour(colour::cyan, colour::blue);
    console.locate(8, 26);
    console.printLine("Press any Key to Continue.");
    waitKey(console, "");
}

}  // namespace twentyone
