// The element listing on the line printer: a header, one line per element
// with its connection and parameters, and f0 and Z0 last. The hardcopy
// prints it before the picture of the screen.

#include "output/element_listing.h"

#include "output/element_listing_values.h"
#include "platform/number_text.h"
#include "platform/printer.h"
#include "program/program.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

namespace velmora {

namespace {

constexpr const char* printerHeader = "elem    conn.     val         Zt/x        a          v";
// A network with a finite quality factor: a fifth column, the Q of its L and
// C at columns 60 to 69 under the "Q" at column 65.
constexpr const char* qualityHeader = "          Q";
constexpr int qualityFieldColumn = 60;

// The elements listed: 1..elementCount, never more than the table can hold.
int listedElementCount() {
    return elementRowsInUse(g.network.elementCount);
}

// A number field and the blank after it.
constexpr int fieldWidth = 11;
void printField(double v) {
    printerPrintText(pictureText(listingFormat, v).view());
    printerPrintText(" ");
}

// A code that is no printable character goes to the printer as a blank, as
// the panel shows it: a control byte would be a command to the printer. A
// load refuses such codes; only one left in a row from before a file that
// ended early can still be in use.
char printedCode(char code) {
    return code >= ' ' && code <= '~' ? code : ' ';
}

bool listsQuality() {
    const int count = listedElementCount();
    for (int k = 1; k <= count; ++k)
        if (showsQuality(listedElement(k))) return true;
    return false;
}

void printElementLine(int k) {
    const ListedElement e = listedElement(k);
    const char letters[] = {' ', printedCode(e.kind),       ' ', ' ', ' ', ' ', ' ', ' ',
                            ' ', printedCode(e.connection), ' ', ' ', ' ', ' ', ' '};
    printerPrintText(std::string_view(letters, sizeof letters));
    int column = static_cast<int>(sizeof letters) + 1;
    const auto field = [&column](double v) {
        printField(v);
        column += fieldWidth;
    };
    field(e.value);
    if (showsParam(e.kind, readsImpedanceParam)) field(e.impedanceParam);
    if (showsParam(e.kind, readsAttenuation)) field(e.attenuationDbPerM);
    if (showsParam(e.kind, readsVelocityFactor)) field(e.velocityFactor);
    if (!showsQuality(e)) return;
    printerPrintText(
        std::string(static_cast<size_t>(std::max(qualityFieldColumn - column, 0)), ' '));
    printField(e.quality);
}

// A number as its number text and the blank printing adds after it.
void printNumberText(double v) {
    printerPrintText(numberText(v).view());
    printerPrintText(" ");
}

} // namespace

void printElementListing() {
    printerLineEnd();
    printerPrintText(printerHeader);
    if (listsQuality()) printerPrintText(qualityHeader);
    printerLineEnd();
    const int count = listedElementCount();
    for (int k = 1; k <= count; ++k) {
        printerLineEnd();
        printElementLine(k);
    }
    printerLineEnd();
    printerLineEnd();
    printerPrintText(" fo=");
    printNumberText(g.network.f0MHz);
    printerPrintText(" MHz    Zo=");
    printNumberText(g.network.z0Ohm);
    printerPrintText(" ohm");
    printerLineEnd();
}

} // namespace velmora
