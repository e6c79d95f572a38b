// The two pages of information reached from the main menu, and their
// question whether to print an order form.
#pragma once

#include "console/console.h"

namespace twentyone {

// Shows both pages; on Y prints the order form. Returns to the main menu,
// which draws itself anew.
void showInformation(Console& console);

}  // namespace twentyone
