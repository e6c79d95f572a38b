#include "screens/card_pictures.h"

#include <algorithm>

#include "console/colours.h"
#include "console/cp437.h"
#include "console/key_reading.h"

namespace twentyone {

namespace {

constexpr int pictureRows = 3;
constexpr int pictureWidth = 5;
constexpr int firstCardColumn = 11;
constexpr int cardSpacing = 7;
constexpr int lastPlace = 9;  // the tenth place, on the frame's right edge

constexpr Tone click{100, 0.3F};

constexpr int faceColour = colour::lightGray;
constexpr int backColour = colour::brown;

void paintFace(Console& console, const CardPicture& picture) {
    const int r = picture.row;
    const int c = picture.column;
    console.setColour(faceColour, faceColour);
    for (int row = r; row < r + pictureRows; ++row) {
        console.locate(row, c);
        console.printLine("█████"_cp);
    }
    console.setColour(static_cast<int>(picture.suitColour), faceColour);
    console.locate(r, c);
    console.printLine(picture.cardName);
    console.locate(r + 1, c + 2);
    console.printLine(picture.suitGlyph);
    console.locate(r + 2, c + pictureWidth - static_cast<int>(picture.cardName.size()));
    console.printLine(picture.cardName);
}

// The background stays: the back shows brown on whatever lies beneath.
void paintBack(Console& console, const CardPicture& picture) {
    console.setForeground(backColour);
    for (int row = picture.row; row < picture.row + pictureRows; ++row) {
        console.locate(row, picture.column);
        console.printLine("▓▓▓▓▓"_cp);
    }
}

void paint(Console& console, const CardPicture& picture) {
    if (picture.faceDown) {
        paintBack(console, picture);
    } else {
        paintFace(console, picture);
    }
}

// Keeps the picture in the record of the hand, in place of one drawn before
// at the same place.
void record(TablePictures& table, const CardPicture& picture) {
    const auto end = table.pictures.begin() + table.count;
    const auto samePlace = std::find_if(table.pictures.begin(), end, [&](const CardPicture& p) {
        return p.row == picture.row && p.column == picture.column;
    });
    if (samePlace != end) {
        *samePlace = picture;
    } else if (table.count < TablePictures::capacity) {
        table.pictures[static_cast<std::size_t>(table.count++)] = picture;
    }
}

}  // namespace

CardPicture faceUpPicture(const Card& card, int row, int column) {
    return CardPicture{row, column, false, card.cardName, card.suitGlyph, card.suitColour};
}

void dealCardPicture(Console& console, const CardPicture& picture, float pauseSeconds) {
    pause(console, pauseSeconds);
    console.tone(click);
    paint(console, picture);
}

void drawCardPicture(Console& console, TablePictures& table, const CardPicture& picture, float pauseSeconds) {
    dealCardPicture(console, picture, pauseSeconds);
    record(table, picture);
}

void drawHoleCard(Console& console, TablePictures& table, int row, int column, float pauseSeconds) {
    drawCardPicture(console, table, CardPicture{row, column, true, {}, {}, 0}, pauseSeconds);
}

int cardColumn(int cardCount) { return std::min(cardCount, lastPlace) * cardSpacing + firstCardColumn; }

void redrawPicturesFrom(Console& console, const TablePictures& table, int fromColumn) {
    for (int i = 0; i < table.count; ++i) {
        const CardPicture& picture = table.pictures[static_cast<std::size_t>(i)];
        if (picture.column + pictureWidth - 1 >= fromColumn) paint(console, picture);
    }
}

}  // namespace twentyone
