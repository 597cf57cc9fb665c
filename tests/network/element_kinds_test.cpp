// The table of element kinds: its look-up by letter and by kind code, the
// rows' own consistency, and the texts that name every kind.

#include "network/element_kinds.h"
#include "program/program.h"
#include "support/scripted.h"
#include "ui/language.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace velmora {
namespace {

TEST(ElementKinds, EveryRowIsFoundByItsLetterAndItsCodeOnly) {
    for (const ElementKindRow& kind : elementKinds()) {
        SCOPED_TRACE(kind.letter);
        EXPECT_EQ(elementKindOfLetter(kind.letter), &kind);
        const double code = static_cast<unsigned char>(kind.letter);
        EXPECT_EQ(elementKindOf(code), &kind);
        // A code beside the letter's names no kind, though its character would.
        EXPECT_EQ(elementKindOf(code + 0.5), nullptr);
    }
    const double none[] = {0,
                           -1,
                           'X',
                           'z',
                           'S',
                           256 + 'Z',
                           std::numeric_limits<double>::quiet_NaN(),
                           std::numeric_limits<double>::infinity()};
    for (const double code : none) EXPECT_EQ(elementKindOf(code), nullptr) << code;
    EXPECT_EQ(elementKindOfLetter('\0'), nullptr);
    EXPECT_EQ(elementKindOfLetter('l'), nullptr);
}

// A row that draws or asks what it cannot use: a kind without any transform
// of its own or lumped, an arc without its output, a question into a
// parameter it does not read, a second tolerance without a first.
TEST(ElementKinds, EveryRowIsComplete) {
    for (const ElementKindRow& kind : elementKinds()) {
        SCOPED_TRACE(kind.letter);
        EXPECT_NE(kind.lumped != nullptr, kind.ownArc != nullptr); // one or the other
        EXPECT_EQ(kind.ownArc == nullptr, kind.ownOutput == nullptr);
        EXPECT_FALSE(kind.connections.empty());
        EXPECT_FALSE(kind.unit.empty());
        if (kind.parameterPrompt != nullptr) {
            EXPECT_TRUE(kind.reads(readsImpedanceParam));
            EXPECT_EQ(kind.editor, EditorDialog::lumpedConnection);
        }
        if (kind.parameterTolerance != ToleranceClass::none) {
            EXPECT_TRUE(kind.reads(readsImpedanceParam));
            EXPECT_NE(kind.valueTolerance, ToleranceClass::none);
        }
    }
}

// The value prompt names every kind's unit in the table's order, so a new
// kind cannot be asked for a value in a unit the prompt does not show.
TEST(ElementKinds, TheValuePromptNamesEveryUnit) {
    std::string units;
    for (const ElementKindRow& kind : elementKinds())
        units += (units.empty() ? "(" : "-") + std::string(kind.unit);
    units += ")";
    for (const char* language : {"E", "I"}) {
        test::ScriptedProgram program;
        g.ui.language = language;
        loadLanguageTexts();
        const std::string& prompt = g.ui.texts.textValuePrompt;
        ASSERT_GE(prompt.size(), units.size()) << language;
        EXPECT_EQ(prompt.substr(prompt.size() - units.size()), units) << language;
    }
}

} // namespace
} // namespace velmora
