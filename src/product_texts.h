// The texts that name the product's maker and publisher: the title screen's
// maker line and the publisher's address on the information pages and the
// order form. They are kept here, together, so that changing them touches
// one place; each keeps the width of the row it stands in.
#pragma once

#include <string_view>

namespace twentyone::product {

// Filled in with the screens that use them.

}  // namespace twentyone::product
