#pragma once
// The line-drawing symbols of the schematic, one slot each. A slot is 54
// pixels wide with its top wire 10 and its bottom wire 80 pixels below the
// origin, so the wires of neighbouring slots join into two rails. Every
// routine takes the slot origin in whole-screen pixels (whole-screen
// clipping in force) and draws in colour 15.

namespace velmora {

inline constexpr int slotWidth = 54;

void drawShuntImpedanceSymbol(double x, double y);
void drawSeriesImpedanceSymbol(double x, double y);
void drawShuntInductorSymbol(double x, double y);
void drawSeriesInductorSymbol(double x, double y);
void drawShuntCapacitorSymbol(double x, double y);
void drawSeriesCapacitorSymbol(double x, double y);
void drawLineSectionSymbol(double x, double y);
void drawSeriesOpenStubSymbol(double x, double y);
void drawSeriesShortedStubSymbol(double x, double y);
void drawShuntOpenStubSymbol(double x, double y);
void drawShuntShortedStubSymbol(double x, double y);
void drawEmptySlotSymbol(double x, double y);

// The symbol of a line element by its connection digit ("0".."4"); any other
// character is taken as "0", a line section.
void drawLineSymbol(char connection, double x, double y);

} // namespace velmora
