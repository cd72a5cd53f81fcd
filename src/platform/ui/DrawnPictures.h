#pragma once
// Small pictures drawn in code for trees, lists and toolbars, so the program
// ships no image files: 16 x 16 pixels, on a transparent ground.
#include <QIcon>
#include <QImage>

namespace ui {

enum class Picture {
    Letter,      // an envelope
    People,      // two persons
    Person,      // one person
    Capsule,     // a two-coloured capsule
    Buildings,   // two houses
    Building,    // one house
    Coin,        // a gold coin
    CoinCrossed, // a gold coin struck through
    Bin,         // an empty waste bin
    Printer,     // a printer with a sheet
    Spreadsheet, // a green sheet with cells
    Document,    // a sheet with lines of text
};

QIcon drawnPicture(Picture picture);
// The same picture drawn size x size pixels (the program's icons for the
// desktop: Capsule).
QImage drawnPictureImage(Picture picture, int size);

} // namespace ui
