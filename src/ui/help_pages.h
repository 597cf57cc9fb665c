#pragma once
// The help page (F4 and start-up), the page of the other keys (F4 again)
// and the calculator's help page.

namespace velmora {

void showHelpPage();
void showHelp();
void showCalculatorHelp();

} // namespace velmora
