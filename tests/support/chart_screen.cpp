#include "support/chart_screen.h"

#include "platform/headless/screen_dumps.h"
#include "platform/screen.h"
#include "program/program.h"
#include "shell/language.h"
#include "shell/screen_layout.h"
#include "shell/start_up.h"

namespace velmora::test {

void englishChartScreen(double z0Ohm, double f0MHz) {
    g.shell.language = "E";
    loadLanguageTexts();
    drawScreenFrame();
    showKeyLegend();
    makeSmallImages();
    g.network.z0Ohm = z0Ohm;
    g.network.f0MHz = f0MHz;
    g.network.pointsPerArc = g.shell.cfgPointsPerArc = 20;
}

std::string cells(int row, int column, int width) {
    std::string text;
    for (int c = column; c < column + width; ++c) {
        const int code = readCellCharacter(row, c);
        text += code < 0 ? '?' : static_cast<char>(code);
    }
    return text;
}

int chartPixel(int x, int y) {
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

} // namespace velmora::test
