// The hardcopy dialog: the printer and, for the laser printer, the size of
// the picture, each one key typed in the prompt area. The keys are taken as
// typed: only upper-case E, H and G choose anything.

#include "output/hardcopy.h"

#include "platform/keyboard.h"
#include "platform/printer.h"
#include "platform/text.h"
#include "platform/timing.h"
#include "program/program.h"
#include "ui/screen_layout.h"
#include "ui/text_layout.h"

#include <string>
#include <string_view>

namespace velmora {

namespace {

// Ask one question in the prompt area; the key is echoed after the arrow
// and left on view for a second. An extended key counts by its code 0, so
// that no arrow key passes for a letter.
std::string askOneKey(std::string_view question) {
    clearPromptArea();
    locateText(promptFirstRow, promptColumn);
    printText(question);
    locateText(promptSecondRow, promptColumn);
    printText("     ->");
    std::string key = readKey().substr(0, 1);
    printText(key);
    waitSeconds(1);
    return key;
}

} // namespace

void printScreen() {
    g.ui.promptAreaSaved = 1;
    savePromptArea();
    g.output.bigPicture = 0;
    const std::string printerKey = askOneKey(g.ui.texts.textPrinterChoice);
    if (printerKey == "H") {
        if (askOneKey(g.ui.texts.textSizeChoice) == "G") g.output.bigPicture = 1;
        restorePromptArea();
        printScreenLaser(g.output.bigPicture);
    }
    restorePromptArea();
    if (printerKey == "E") printScreenEpson();
    // One hardcopy is one print job: a spooler gets it now, not at the end
    // of the run.
    closePrinter();
}

} // namespace velmora
