// The order form as the printer must receive it, written out here apart from
// the program's own data, so the tests compare against an independent copy:
// 24 lines after a margin of three blanks, each ended by CR LF, then a form
// feed.
#pragma once

#include <array>
#include <string>

#include "screens/product_texts.h"

namespace twentyone::e2e {

inline std::string orderFormBytes() {
    const std::array<std::string, 24> lines = {
        "",
        "",
        "",
        "",
        std::string(product::publisherName),
        std::string(product::publisherPostalBox),
        std::string(product::publisherCityLine),
        "",
        "",
        "Gentlemen:",
        "",
        "Please send me version 3.2 (or later) of ~The Twentyonecoachkit~.",
        "I have enclosed a check or money order for $29 which also includes",
        "shipping cost.  All orders are shipped within 3 working days.",
        "",
        "",
        "Please send to:",
        "",
        "Name" + std::string(62, '_'),
        "",
        "Address:" + std::string(58, '_'),
        "",
        "City" + std::string(34, '_') + "  State" + std::string(6, '_') + "  ZIP" + std::string(10, '_'),
        "",
    };
    std::string bytes;
    for (const std::string& line : lines) bytes += "   " + line + "\r\n";
    return bytes + "\f";
}

}  // namespace twentyone::e2e
