// The quality factor dialog (ctrl-Q) in the prompt area.
//
//   askQualityFactor ..... the selected element's Q, or at the cursor the Q
//                          of every L and then of every C
//   askQuality ........... one answer: empty, 0 (ideal) or a positive Q; a
//                          negative one asked again with a beep
//   evaluateChangedFrom .. the network evaluated from the first element
//                          whose Q changed

#include "chart/quality_dialog.h"

#include "chart/reference_settings.h"
#include "network/cascade.h"
#include "network/element_kinds.h"
#include "network/kind_quality.h"
#include "platform/text.h"
#include "platform/timing.h"
#include "program/program.h"
#include "ui/entry_field.h"
#include "ui/screen_layout.h"
#include "ui/text_layout.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace velmora {

namespace {

constexpr std::string_view elementLabel = "Q=";

// The element F6 has selected, 0 while the cursor is selected.
int selectedElementNumber() {
    const double selected = g.network.selectedElement;
    if (g.network.elementReadout == 1 && selected >= 1 &&
        selected <= elementRowsInUse(g.network.elementCount))
        return static_cast<int>(selected);
    return 0;
}

double& qualityField(int k) {
    return g.network.elementTable[static_cast<size_t>(k)][field::spare3];
}

// The answer typed after `label`: none when it is empty, 0 for an ideal
// element (a "-0" as well), else a positive Q.
std::optional<double> askQuality(std::string_view label) {
    for (;;) {
        printPromptRow(promptFirstRow, g.ui.texts.textQualityTitle);
        readNumberAfterLabel(label);
        if (g.ui.inputText.empty()) return std::nullopt;
        const double q = g.ui.inputValue;
        if (q > 0) return q;
        if (q == 0) return 0.0;
        beep();
    }
}

// Element k gets quality factor q; whether that changed its row.
bool setQuality(int k, double q) {
    double& field = qualityField(k);
    if (field == q) return false;
    field = q;
    return true;
}

// The evaluation after a change from element `first` on; a regulation
// key's evaluation still due belongs to the network before the change.
void evaluateChangedFrom(int first) {
    if (g.network.evalPending == 1) {
        g.network.evalPending = 0;
        evaluateCascade();
    }
    evaluateCascadeFrom(first);
}

// Every element of the kind gets quality factor q; the first one that
// changed, 0 for none.
int setQualityOfKind(const ElementKindRow& kind, double q) {
    int first = 0;
    const int count = elementRowsInUse(g.network.elementCount);
    for (int k = 1; k <= count; ++k) {
        const double code = g.network.elementTable[static_cast<size_t>(k)][field::kindCode];
        if (elementKindOf(code) != &kind || !setQuality(k, q)) continue;
        if (first == 0) first = k;
    }
    return first;
}

// The element's Q; an empty answer makes it ideal, as 0 does.
bool askElementQuality(int k) {
    const std::optional<double> q = askQuality(elementLabel);
    if (!setQuality(k, q.value_or(0))) return false;
    evaluateChangedFrom(k);
    return true;
}

// "QL=" and then "QC=": the Q of every element of the kind and of the new
// ones; an empty answer leaves both as they were.
void askSessionQuality() {
    int first = 0;
    for (const ElementKindRow& kind : elementKinds()) {
        if (kind.sessionQuality == nullptr) continue;
        const std::string label = std::string("Q") + kind.letter + "=";
        const std::optional<double> q = askQuality(label);
        if (!q) continue;
        g.network.*kind.sessionQuality = *q;
        const int changed = setQualityOfKind(kind, *q);
        if (changed != 0 && (first == 0 || changed < first)) first = changed;
    }
    if (first != 0) evaluateChangedFrom(first);
}

} // namespace

void askQualityFactor() {
    const int k = selectedElementNumber();
    if (k != 0 &&
        !kindHasQuality(g.network.elementTable[static_cast<size_t>(k)][field::kindCode])) {
        beep();
        return;
    }
    savePromptArea();
    g.ui.promptAreaSaved = 1;
    clearPromptArea();
    if (k == 0) {
        askSessionQuality();
    } else if (askElementQuality(k)) {
        // The readout showed the element's output as it was.
        selectCursorWithReadout();
    }
    restorePromptArea();
}

} // namespace velmora
