// The element editor (F8).
//
//   editElement ......... refusals, the dialog in the prompt area, storing
//                         the row and evaluating from it on
//   askElement .......... kind, value, reactance or line parameters, and the
//                         connection; false when the dialog ends unchanged
//   askLineParameters ... line impedance, velocity factor, loss and the
//                         connection digit over the connection picture
//
// The answers are kept as typed in the six answer texts of the chart state,
// which outlive the dialog: a question that is not asked this time leaves
// the text of its last answer, and that is what the row receives. The
// quality factor of an L or C is not asked: a new one gets the session's
// (ctrl-Q), one that replaces an element of its kind keeps that one's.

#include "chart/element_editor.h"

#include "chart/connection_picture.h"
#include "chart/reference_settings.h"
#include "network/cascade.h"
#include "network/element_kinds.h"
#include "network/kind_quality.h"
#include "platform/keyboard.h"
#include "platform/number_parser.h"
#include "platform/text.h"
#include "platform/timing.h"
#include "program/program.h"
#include "ui/entry_field.h"
#include "ui/screen_layout.h"
#include "ui/text_layout.h"

#include <array>
#include <string>
#include <string_view>

namespace velmora {

namespace {

// Answers are typed on the prompt area's second row after a blank, where the
// connection question starts too; its key is echoed after "Conn.(0 1 2 3 4)".
constexpr int answerRow = promptSecondRow;
constexpr int answerColumn = promptColumn + 3;
constexpr int questionColumn = answerColumn - 1;
constexpr int connectionKeyColumn = questionColumn + 16;

// The kind an answer names; none for any other answer.
const ElementKindRow* answeredKind(const std::string& answer) {
    return answer.size() == 1 ? elementKindOfLetter(answer[0]) : nullptr;
}

// Whether an answer is a connection the kind takes.
bool takesConnection(const ElementKindRow& kind, const std::string& answer) {
    return answer.size() == 1 && kind.takesConnection(answer[0]);
}

double codeOf(const std::string& answer) {
    return answer.empty() ? 0 : static_cast<unsigned char>(answer[0]);
}

// One key, read without echo; an extended key counts by its first code.
std::string readAnswerKey() {
    return readKey().substr(0, 1);
}

// The dialog echoes the key where the text position stands, then pauses.
void echoAnswerKey(const std::string& key) {
    printText(key);
    waitSeconds(1);
}

// A number typed at row 23 from column 63, its text into answer.
void askNumber(std::string& answer) {
    locateText(answerRow, answerColumn - 1);
    printText(" ");
    readNumber(answerRow, answerColumn);
    answer = g.ui.inputText;
}

bool elementSelected() {
    const double selected = g.network.selectedElement;
    return selected >= 1 && selected <= maxElements;
}

// An element can be appended while the table holds fewer than eight.
bool roomForAnother() {
    const double count = g.network.elementCount;
    return count >= 0 && count <= maxElements - 1;
}

bool askKind() {
    ChartState& c = g.chart;
    clearPromptArea();
    printText("Comp.type(Z-L-C-T)");
    c.kindText = readAnswerKey();
    echoAnswerKey(c.kindText);
    if (answeredKind(c.kindText) != nullptr) return true;
    beep();
    return false;
}

bool askValue() {
    clearPromptArea();
    printText(g.ui.texts.textValuePrompt);
    askNumber(g.chart.valueText);
    if (!g.chart.valueText.empty()) return true;
    clearPromptArea();
    locateText(answerRow, answerColumn - 1);
    printText("                   ");
    return false;
}

// A lumped kind: the parameter its row asks for (the reactance of a Z),
// then the connection until it is S or P.
void askLumpedConnection(const ElementKindRow& kind) {
    ChartState& c = g.chart;
    for (;;) {
        clearPromptArea();
        if (kind.parameterPrompt != nullptr) {
            printText(g.ui.texts.*kind.parameterPrompt);
            askNumber(c.reactanceText); // empty stores 0
            clearPromptArea();
        }
        printText("Conn. (Ser.-Para)");
        c.connectionText = readAnswerKey();
        echoAnswerKey(c.connectionText);
        if (takesConnection(kind, c.connectionText)) break;
        beep();
    }
    clearPromptArea();
}

bool askElement() {
    if (!askKind()) return false;
    if (!askValue()) return false;
    const ElementKindRow& kind = *answeredKind(g.chart.kindText);
    switch (kind.editor) {
    case EditorDialog::lineParameters:
        clearPromptArea();
        g.chart.connectionText = " ";
        askLineParameters();
        break;
    case EditorDialog::lumpedConnection:
        askLumpedConnection(kind);
        break;
    }
    return true;
}

// The selected element is replaced (true); with none selected one is
// appended.
bool chooseWorkElement() {
    NetworkState& n = g.network;
    if (elementSelected()) {
        n.workElement = n.selectedElement;
        return true;
    }
    n.elementCount = n.elementCount + 1;
    n.workElement = n.elementCount;
    return false;
}

// The quality factor of the element stored over `row`: an L or C that
// replaces one of its own kind keeps that one's Q, any other gets the
// session's for its kind; a kind without a quality factor takes none over
// from an L or C, and leaves what else the field holds.
double storedQuality(const std::array<double, 6>& row, double kindCode, bool replaced) {
    const double oldKind = row[field::kindCode];
    if (kindHasQuality(kindCode))
        return replaced && oldKind == kindCode ? row[field::spare3] : sessionQualityOf(kindCode);
    return kindHasQuality(oldKind) ? 0 : row[field::spare3];
}

void storeWorkElement(bool replaced) {
    const ChartState& c = g.chart;
    const auto k = static_cast<size_t>(g.network.workElement);
    auto& row = g.network.elementTable[k];
    row[field::spare3] = storedQuality(row, codeOf(c.kindText), replaced);
    row[field::kindCode] = codeOf(c.kindText);
    row[field::value] = parseNumber(c.valueText);
    row[field::connectionCode] = codeOf(c.connectionText);
    auto& params = g.network.elementParams[k];
    params[param::impedanceParam] = parseNumber(c.reactanceText);
    params[param::velocityFactor] = parseNumber(c.velocityText);
    params[param::attenuationDbPerM] = parseNumber(c.attenuationText);
}

// Both line questions that must not be left empty start the questions over.
bool askLineNumbers() {
    ChartState& c = g.chart;
    printText(g.ui.texts.textLineImpedancePrompt);
    askNumber(c.reactanceText);
    if (c.reactanceText.empty()) return false;
    clearPromptArea();
    printText(g.ui.texts.textVelocityFactorPrompt);
    askNumber(c.velocityText);
    if (c.velocityText.empty()) return false;
    clearPromptArea();
    printText(g.ui.texts.textAttenuationPrompt);
    askNumber(c.attenuationText); // empty stores 0
    return true;
}

void askLineConnection() {
    const ElementKindRow& line = *elementKindOfLetter(kindLine);
    ChartState& c = g.chart;
    for (;;) {
        locateText(answerRow, questionColumn);
        printText("Conn.(0 1 2 3 4)  ");
        c.connectionText = readAnswerKey();
        locateText(answerRow, connectionKeyColumn);
        echoAnswerKey(c.connectionText);
        if (takesConnection(line, c.connectionText)) return;
        beep(); // the picture stays for the next answer
    }
}

} // namespace

void editElement() {
    NetworkState& n = g.network;
    if (n.nodeTable[0][node::drawn] == 0) {
        beep();
        return;
    }
    if (!roomForAnother() && !elementSelected()) {
        beep();
        return;
    }
    savePromptArea();
    if (n.elementCount >= 1) g.ui.promptAreaSaved = 1;
    if (askElement()) {
        storeWorkElement(chooseWorkElement());
        printElementLine(static_cast<int>(n.workElement));
        selectCursor();
        evaluateCascadeFrom(n.workElement);
    }
    restorePromptArea();
}

void askLineParameters() {
    while (!askLineNumbers()) clearPromptArea();
    showConnectionPicture();
    askLineConnection();
    hideConnectionPicture();
}

} // namespace velmora
