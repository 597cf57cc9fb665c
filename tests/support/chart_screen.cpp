#include "support/chart_screen.h"

#include "network/arc_points.h"
#include "platform/headless/screen_dumps.h"
#include "platform/screen.h"
#include "program/program.h"
#include "shell/start_up.h"
#include "ui/language.h"
#include "ui/screen_layout.h"

namespace velmora::test {

void englishChartScreen(double z0Ohm, double f0MHz) {
    g.ui.language = "E";
    loadLanguageTexts();
    drawScreenFrame();
    showKeyLegend();
    g.network.selectedElement = 9;
    makeSmallImages();
    g.network.z0Ohm = z0Ohm;
    g.network.f0MHz = f0MHz;
    g.network.pointsPerArc = g.chart.cfgPointsPerArc = 20;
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

std::string chartDifferences(const std::vector<uint8_t>& got, const std::vector<uint8_t>& want) {
    if (got.size() != want.size()) return "areas of different sizes";
    std::string text;
    int count = 0;
    for (size_t i = 0; i < got.size(); ++i) {
        if (got[i] == want[i]) continue;
        if (++count <= 8)
            text += " (" + std::to_string(i % 470) + "," + std::to_string(i / 470) + ") " +
                    std::to_string(got[i]) + "/" + std::to_string(want[i]);
    }
    return std::to_string(count) + " pixels differ" + text;
}

void eraseTheDesign() {
    setChartViewport();
    if (g.network.nodeTable[1][node::drawn] == 1) toggleEndMark();
    for (int k = 1; k <= 8; ++k)
        if (g.network.nodeTable[static_cast<size_t>(k)][node::drawn] == 1) eraseArc(k);
    if (g.network.nodeTable[0][node::drawn] == 1)
        putImage(g.network.arcPixels[0][0] - 1, g.network.arcPixels[0][1] - 1,
                 g.network.startMarkImage, PutMode::exclusiveOr);
    putImage(g.chart.cursorX, g.chart.cursorY, g.network.arcPointImage, PutMode::exclusiveOr);
}

} // namespace velmora::test
