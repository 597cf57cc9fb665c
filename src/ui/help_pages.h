#pragma once
// The help page (F4 and start-up) and the calculator's help page.

namespace velmora {

void showHelpPage();
void showHelp();
void showCalculatorHelp();

} // namespace velmora
