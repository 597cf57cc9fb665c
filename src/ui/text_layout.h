#pragma once
// Where the texts of the chart screen stand on the 80x25 text grid (rows and
// columns 1-based): the right-hand column from column 60 with its reference
// rows, readout panel, element panel, cursor row, prompt area, run hint row
// and status row. Every command that prints there takes its place from here.

#include <string_view>

namespace velmora {

// The right-hand column: every row from column 60 to the screen's edge.
inline constexpr int panelColumn = 60;
inline constexpr int panelLastColumn = 80;

// The reference rows: Z0 and f0, each typed after its label.
inline constexpr int z0Row = 1;
inline constexpr int z0Column = 65; // the question "Z0=" (a load prints from column 60)
inline constexpr int f0Row = 2;
inline constexpr int referenceAnswerColumn = 68; // after "Z0=" and after "f0(MHz)="

// The readout panel, rows 3 to 11: one value a row.
namespace readoutRow {
inline constexpr int resistance = 3;
inline constexpr int reactance = 4; // X, or the series Cs or Ls
inline constexpr int impedanceMagnitude = 5;
inline constexpr int conductance = 6;
inline constexpr int susceptance = 7;    // B, or the parallel Cp or Lp
inline constexpr int gammaMagnitude = 8; // |r|, or the real part of r
inline constexpr int gammaPhase = 9;     // phi, or the imaginary part of r
inline constexpr int qFactor = 10;
inline constexpr int swr = 11;
} // namespace readoutRow

// The element panel: its header, then element k (1..8) on its own row; the
// key legend and the selection mark "*" stand to the right of the lines.
inline constexpr int elementHeaderRow = 12;
constexpr int elementRow(int k) {
    return elementHeaderRow + k;
}
inline constexpr int legendColumn = 73;
inline constexpr int selectionColumn = 79;
// Below the elements: the cursor's legend, and its "*" while the readout
// follows the cursor (the row a ninth element would have).
inline constexpr int cursorRow = 21;
static_assert(cursorRow == elementRow(9));

// The prompt area: two rows from column 60 (the pixels of screen_layout.h).
// Clearing it and its texts cover 20 columns, up to column 79; a value may
// run on to the screen's edge.
inline constexpr int promptFirstRow = 22;  // the title or the question
inline constexpr int promptSecondRow = 23; // the answer, a count or a result
inline constexpr int promptColumn = panelColumn;
inline constexpr int promptWidth = 20;
// The column just after a label printed from the prompt area's first
// column: where its answer is typed or its number printed.
constexpr int promptColumnAfter(std::string_view label) {
    return promptColumn + static_cast<int>(label.size());
}

// Row 24 from column 60: the hint of a run ("press <ESC> to quit").
inline constexpr int runHintRow = 24;

// Row 25: the status cell, then the key hint.
inline constexpr int statusRow = 25;
inline constexpr int statusColumn = 60;
inline constexpr int keyHintColumn = 61;

} // namespace velmora
