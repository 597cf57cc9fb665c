// The file-number dialog and the names of numbered files.
//
// The entry field takes only digits, ".", "-", "E" and "e", so a typed
// number can never hold a folder separator: whatever is typed names a file
// in the data folder. A "." is refused in the name itself, since "2.5.kvx"
// or ".5e1.kvx" is not a numbered file of the kind "5.kvx" (the second a
// hidden one); "005" and "5" stay two different files, as typed.

#include "output/network_file_number.h"

#include "platform/regular_file.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "program/program.h"
#include "ui/entry_field.h"
#include "ui/screen_layout.h"
#include "ui/text_layout.h"

namespace velmora {

namespace {

constexpr int numberColumn = promptColumnAfter("N=");
constexpr int numberEndColumn = numberColumn + 6; // six characters

void askNumberOnce(std::string_view title) {
    clearPromptArea();
    locateText(promptFirstRow, promptColumn);
    printText(title);
    locateText(promptSecondRow, promptColumn);
    printText("                   ");
    locateText(promptSecondRow, promptColumn);
    printText("N=");
    readNumber(promptSecondRow, numberColumn, numberEndColumn);
}

// The name as typed, whether or not it can name a numbered file.
std::string typedFileName(const std::string& typed, std::string_view extension) {
    std::string name = g.output.dataPath + typed;
    name += extension;
    return name;
}

} // namespace

std::optional<std::string> askFileNumber(std::string_view title) {
    savePromptArea();
    for (;;) {
        askNumberOnce(title);
        const double number = g.ui.inputValue;
        if (number == 0) {
            restoreFileDialogArea();
            return std::nullopt;
        }
        if (number >= 1 && number <= highestFileNumber) return networkFileName(g.ui.inputText);
    }
}

std::string numberedFileName(const std::string& typed, std::string_view extension) {
    if (typed.find('.') != std::string::npos) return {};
    return typedFileName(typed, extension);
}

std::string networkFileName(const std::string& typed) {
    return numberedFileName(typed, ".kvx");
}

std::string numberedFileProblem(const std::string& typed, std::string_view extension) {
    const std::string name = typedFileName(typed, extension);
    if (typed.find('.') != std::string::npos) return name + ": a file number holds no \".\"";
    return name + ": " + unreadableFileReason(name);
}

void restoreFileDialogArea() {
    setViewportWhole();
    putImage(promptAreaLeft, promptAreaTop, g.ui.promptAreaImage, PutMode::replace);
    setChartViewport();
}

} // namespace velmora
