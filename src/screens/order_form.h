// The order form, sent to the printer line by line after a prompt that Esc
// cancels, and the screen that tells of a printer that is not ready.
#pragma once

#include "console/console.h"

namespace twentyone {

// Returns after Esc at the prompt, after the whole form, or after a printer
// fault has been reported; the main menu follows in every case.
void printOrderForm(Console& console);

// "Your Printer is not ready." and a wait for any key.
void reportPrinterFault(Console& console);

}  // namespace twentyone
