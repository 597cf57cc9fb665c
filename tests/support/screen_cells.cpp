/*
 * Reads the screen back for assertions, as decoded characters or as raw colour values. A chart
 * area is a flat vector of 348 rows of 470 pixels, and the colour count and the comparison rely on
 * that layout.
 */
#include "support/screen_cells.h"

#include "platform/headless/screen_dumps.h"
#include "platform/screen.h"

#include <cstddef>

namespace velmora::test {

std::string cells(int row, int column, int width) {
    std::string text;
    for (int c = column; c < column + width; ++c) {
        const int code = readCellCharacter(row, c);
        text += code < 0 ? '?' : static_cast<char>(code);
    }
    return text;
}

int chartPixel(int x, int y) {
    // Chart (0, 0) is screen pixel (1, 1).
    return screenPixel(x + 1, y + 1);
}

std::vector<uint8_t> chartArea() {
    std::vector<uint8_t> area;
    for (int y = 1; y <= 348; ++y)
        for (int x = 1; x <= 470; ++x) area.push_back(screenPixel(x, y));
    return area;
}

int pixelsOfColour(int colour) {
    int n = 0;
    for (const uint8_t p : chartArea()) n += p == colour ? 1 : 0;
    return n;
}

std::string chartDifferences(const std::vector<uint8_t>& got, const std::vector<uint8_t>& want) {
    if (got.size() != want.size()) return "areas of different sizes";
    std::string text;
    int count = 0;
    for (size_t i = 0; i < got.size(); ++i) {
        if (got[i] == want[i]) continue;
        // Differences past the eighth are counted but not listed; index 471 prints as (1,1), since
        // 471 % 470 and 471 / 470 are both 1.
        if (++count <= 8)
            text += " (" + std::to_string(i % 470) + "," + std::to_string(i / 470) + ") " +
                    std::to_string(got[i]) + "/" + std::to_string(want[i]);
    }
    return std::to_string(count) + " pixels differ" + text;
}

} // namespace velmora::test
