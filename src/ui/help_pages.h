#pragma once
// The help page (F4 and start-up), the page of the other keys (F4 again)
// and the calculator's help page.

#include <string_view>

namespace velmora {

void showHelpPage();
void showHelp();
void showCalculatorHelp();

// The page of the other keys shows the lines of the UI state's otherKeyLines
// on every other row from row 5 down while ten of them fit that way, on
// every row from row 5 to row 23 when there are more, each with its "->" at
// column 18 as on the first page and inside the chart area (up to column
// 58), so that putting the chart back removes all of it.
inline constexpr int otherKeysSpacedLines = 10;
inline constexpr int otherKeysPageCapacity = 19;
inline constexpr int otherKeysFirstRow = 5;
inline constexpr int otherKeysArrowColumn = 18;
inline constexpr int otherKeysLastColumn = 58;

// The column a line of that page starts at.
constexpr int otherKeyLineColumn(std::string_view line) {
    return otherKeysArrowColumn - static_cast<int>(line.find("->"));
}

// Whether a line fits that page: its "->" where the column can put it, its
// end inside the chart area.
constexpr bool fitsOtherKeysPage(std::string_view line) {
    const size_t arrow = line.find("->");
    return arrow != std::string_view::npos && arrow + 2 <= otherKeysArrowColumn &&
           otherKeyLineColumn(line) + static_cast<int>(line.size()) - 1 <= otherKeysLastColumn;
}

} // namespace velmora
