#pragma once
// Screen routines shared by many commands: the frame, the chart viewport,
// the prompt area, the key legend and the chart-area snapshot.

#include <string_view>

namespace velmora {

// Screen pixels of the prompt area (text rows 22 and 23 from column 60).
inline constexpr int promptAreaLeft = 472;
inline constexpr int promptAreaTop = 294;
inline constexpr int promptAreaRight = 639;
inline constexpr int promptAreaBottom = 322;

// The chart viewport: screen pixels (1,1)-(470,348), origin at its corner.
inline constexpr int chartViewLeft = 1;
inline constexpr int chartViewTop = 1;
inline constexpr int chartViewRight = 470;
inline constexpr int chartViewBottom = 348;
void setChartViewport();
// Clear the screen, frame the chart and set the chart viewport.
void drawScreenFrame();
void clearPromptArea();
// A row of the prompt area from column 60: the text, cut or filled with
// blanks to the area's 20 columns.
void printPromptRow(int row, std::string_view text);
void savePromptArea();
void restorePromptArea();
void showKeyLegend();
void saveChartArea();
void restoreChartArea();

} // namespace velmora
