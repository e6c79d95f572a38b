// The texts that name the product's maker and publisher: the title screen's
// maker line and the publisher's address on the information pages and the
// order form. They are kept here, together, so that changing them touches
// one place; each keeps the width of the row it stands in.
#pragma once

#include <string_view>

namespace twentyone::product {

// The maker, on row 10 of the title panel between its two borders: exactly
// the 33 columns of the panel's inside.
inline constexpr std::string_view makerLine = "  Written by Quillfern Software  ";

// The book that comes with the registered copy. The first information page
// breaks its title after bookTitleStart; bookTitle is the two joined by a blank.
inline constexpr std::string_view bookTitleStart = "The Patient Player's Guide to";
inline constexpr std::string_view bookTitleEnd = "Twenty-One";
inline constexpr std::string_view bookTitle = "The Patient Player's Guide to Twenty-One";

// The publisher, on the second information page and on the order form.
inline constexpr std::string_view publisherName = "Bluefelt Press";
inline constexpr std::string_view publisherPostalBox = "P.O. Box 2100";
inline constexpr std::string_view publisherCityLine = "Cedar Hollow, ZZ 00000";
inline constexpr std::string_view publisherTelephone = "(555) 555-0142";

}  // namespace twentyone::product
