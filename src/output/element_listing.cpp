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
#include <cstddef>
#include <string>
#include <string_view>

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

// The header over the four number fields; code 224 is alpha. An L or C
// with a finite quality factor shows it in the field of the loss, which
// neither kind reads, under a "Q" in the place of the alpha.
constexpr std::string_view screenHeader = "elem   val        \xE0          v        Zt/X";
constexpr size_t lossLabelAt = screenHeader.find('\xE0');
constexpr int lossColumn = 16;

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

void printHeader(const ListedElement& e) {
    std::string header(screenHeader);
    if (showsQuality(e)) header[lossLabelAt] = 'Q';
    locateText(headerRow, lineColumn);
    printText(header);
}

void printSelectedElement(const ListedElement& e) {
    locateText(lineRow, lineColumn);
    const char letter[] = {' ', e.kind};
    printText(std::string_view(letter, sizeof letter));
    printFieldAt(5, e.value);
    if (showsParam(e.kind, readsImpedanceParam)) printFieldAt(38, e.impedanceParam);
    if (showsParam(e.kind, readsAttenuation)) printFieldAt(lossColumn, e.attenuationDbPerM);
    if (showsParam(e.kind, readsVelocityFactor)) printFieldAt(27, e.velocityFactor);
    if (showsQuality(e)) printFieldAt(lossColumn, e.quality);
}

} // namespace

void showElementListing() {
    Image& strip = g.output.listingAreaImage;
    captureImage(stripLeft, stripTop, stripRight, stripBottom, strip);
    drawBox(stripLeft, stripTop, stripRight, stripBottom, frameColour);
    const ListedElement e = listedElement(selectedRow());
    printHeader(e);
    printSelectedElement(e);
    readKey();
    putImage(stripLeft, stripTop, strip, PutMode::replace);
}

} // namespace velmora
