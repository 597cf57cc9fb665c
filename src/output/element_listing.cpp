// The element listing on the screen (U): the selected element's parameters
// in a framed strip at the bottom left of the chart, over the chart itself,
// until a key is pressed; then the strip is put back exactly.

#include "output/element_listing.h"

#include "output/element_listing_values.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "program/program.h"

#include <cmath>

namespace velmora {

namespace {

// The strip in chart coordinates: it frames text rows 22 and 23.
constexpr double stripLeft = 5;
constexpr double stripTop = 291;
constexpr double stripRight = 385;
constexpr double stripBottom = 322;
// Its texts: the header over the element's line, from column 2.
constexpr int headerRow = 22;
constexpr int lineRow = 23;
constexpr int lineColumn = 2;
constexpr int frameColour = 14;

// The header over the four number fields; code 224 is alpha.
constexpr const char* screenHeader = "elem   val        \xE0          v        Zt/X";

// Row of the selected element: 1..8, or 9 (an empty row) for the cursor.
int selectedRow() {
    const double selected = g.network.selectedElement;
    if (!(selected >= 0 && selected <= 10)) return 9;
    return static_cast<int>(std::floor(selected));
}

void printFieldAt(int column, double v) {
    locateText(lineRow, column);
    printUsing(listingFormat, v);
}

void printSelectedElement() {
    const ListedElement e = listedElement(selectedRow());
    locateText(lineRow, lineColumn);
    const char letter[] = {' ', e.kind};
    printText(std::string_view(letter, sizeof letter));
    printFieldAt(5, e.value);
    if (showsParam(e.kind, readsImpedanceParam)) printFieldAt(38, e.impedanceParam);
    if (showsParam(e.kind, readsAttenuation)) printFieldAt(16, e.attenuationDbPerM);
    if (showsParam(e.kind, readsVelocityFactor)) printFieldAt(27, e.velocityFactor);
}

} // namespace

void showElementListing() {
    Image& strip = g.output.listingAreaImage;
    captureImage(stripLeft, stripTop, stripRight, stripBottom, strip);
    drawBox(stripLeft, stripTop, stripRight, stripBottom, frameColour);
    locateText(headerRow, lineColumn);
    printText(screenHeader);
    printSelectedElement();
    readKey();
    putImage(stripLeft, stripTop, strip, PutMode::replace);
}

} // namespace velmora
