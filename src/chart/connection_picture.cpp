// The connection picture: the five line symbols of the schematic side by
// side in the schematic's framed band, each over its connection digit.

#include "chart/connection_picture.h"

#include "output/schematic.h"
#include "output/schematic_symbols.h"
#include "platform/text.h"

namespace velmora {

namespace {

constexpr int connectionCount = 5;
constexpr double firstSymbolX = 20;
constexpr double symbolSpacing = 92;
constexpr double symbolY = 129;
// The text row of the digits below the symbols, and its first column.
constexpr int digitRow = 16;
constexpr int digitColumn = 7;

} // namespace

void showConnectionPicture() {
    openSchematicBand();
    for (int k = 0; k < connectionCount; ++k)
        drawLineSymbol(static_cast<char>('0' + k), firstSymbolX + symbolSpacing * k, symbolY);
    locateText(digitRow, digitColumn);
    printText("0          1           2           3          4");
}

void hideConnectionPicture() {
    closeSchematicBand();
}

} // namespace velmora
