// The texts of both languages and the language screen.

#include "platform/headless/picture_files.h"
#include "platform/headless/screen_dumps.h"
#include "platform/host.h"
#include "program/program.h"
#include "support/scripted.h"
#include "ui/language.h"

#include <gtest/gtest.h>

#include <string>

namespace velmora {
namespace {

// Pairs a pointer to a member of LanguageTexts with its expected sizes, so that one table row can
// check the same text in both languages' objects.
struct TextLength {
    std::string LanguageTexts::*text;
    const char* name;
    size_t english;
    size_t italian;
};

// Expands to the first two initialisers of a TextLength, the member pointer and the member's name
// as a string, so the name in a failure message cannot drift from the member tested.
#define TEXT(name) &LanguageTexts::name, #name

// The blanks are part of the texts, so each one's length is fixed.
const TextLength textLengths[] = {
    {TEXT(textPleaseWait), 49, 49},
    {TEXT(textPressKeyToContinue), 43, 43},
    {TEXT(textElementHeader), 21, 21},
    {TEXT(textKeyHint), 20, 20},
    {TEXT(textSwrLabel), 5, 5},
    {TEXT(textValuePrompt), 20, 20},
    {TEXT(textReactancePrompt), 17, 17},
    {TEXT(textLineImpedancePrompt), 20, 19},
    {TEXT(textVelocityFactorPrompt), 19, 19},
    {TEXT(textAttenuationPrompt), 19, 19},
    {TEXT(textStartFormPrompt), 19, 19},
    {TEXT(textReflectionTitle), 18, 18},
    {TEXT(textSweepStartPrompt), 17, 17},
    {TEXT(textSweepStopPrompt), 17, 17},
    {TEXT(textSweepStepPrompt), 17, 17},
    {TEXT(textPrinterChoice), 18, 18},
    {TEXT(textSizeChoice), 18, 18},
    {TEXT(textPressKeyToExit), 24, 28},
    {TEXT(textError), 54, 55},
    {TEXT(textTolZ), 19, 19},
    {TEXT(textTolC), 19, 19},
    {TEXT(textTolL), 19, 19},
    {TEXT(textTolLineLength), 19, 19},
    {TEXT(textTolLineImpedance), 19, 19},
    {TEXT(textPressEscToQuit), 19, 19},
    {TEXT(textBufferFull), 19, 19},
    {TEXT(textLoadTitle), 19, 19},
    {TEXT(textSaveTitle), 20, 19},
    {TEXT(textPointsPerArcTitle), 19, 19},
    {TEXT(textFileNotFound), 19, 19},
    {TEXT(textFileNotSaved), 19, 19},
    {TEXT(textConfirm), 20, 19},
    {TEXT(textQualityTitle), 19, 20},
};

#undef TEXT

// Loads one language into a fresh program and returns the texts by value, so the result outlives
// that program and a second call for the other language leaves it unchanged.
LanguageTexts textsOf(const char* language) {
    test::ScriptedProgram program;
    g.ui.language = language;
    loadLanguageTexts();
    return g.ui.texts;
}

// Sizes are counted in bytes. A code page 437 letter is one byte, so the Italian speed factor
// prompt with its accented last letter has 19; in UTF-8 that letter would take two and make it 20.
TEST(LanguageTexts, EveryTextHasItsLength) {
    const LanguageTexts english = textsOf("E");
    const LanguageTexts italian = textsOf("I");
    for (const TextLength& t : textLengths) {
        EXPECT_EQ((english.*t.text).size(), t.english) << t.name << " (English)";
        EXPECT_EQ((italian.*t.text).size(), t.italian) << t.name << " (Italian)";
    }
}

// Pins the wording itself, which the length test cannot see: the two start form prompts are both
// 19 bytes long and differ in a single letter.
TEST(LanguageTexts, SomeTextsExactly) {
    const LanguageTexts english = textsOf("E");
    const LanguageTexts italian = textsOf("I");
    EXPECT_EQ(english.textVelocityFactorPrompt, "    Speed factor   ");
    EXPECT_EQ(italian.textVelocityFactorPrompt, "Fattore di velocit\x85"); // à in code page 437
    EXPECT_EQ(english.textStartFormPrompt, "A)mm. I)mp. C).o.r.");
    EXPECT_EQ(italian.textStartFormPrompt, "A)mm. I)mp. C).d.r.");
    EXPECT_EQ(english.textError, "        *******        E R R O R       *******        ");
    EXPECT_EQ(italian.textError, "        *******       E R R O R E       *******        ");
    EXPECT_EQ(italian.textPressKeyToExit, "premere un tasto per uscire ");
    EXPECT_EQ(english.textKeyHint, italian.textKeyHint);
    EXPECT_EQ(italian.textConfirm, "<Y> per confermare ");
}

// F12's message is the host's own: in the title bar it speaks the program's
// language, in the trace always English.
TEST(LanguageTexts, PictureMessageOfTheTitleInTheProgramsLanguage) {
    // The three values are whether the picture was saved, its file name and the reason for a
    // failure, which stays empty on success.
    const SavedPicture saved{true, "velmora-3.png", ""};
    const SavedPicture refused{false, "velmora-1.png", "Permission denied"};
    struct Case {
        const char* language;
        const char* saved;
        const char* refused;
    };
    const Case cases[] = {
        {"E", "saved velmora-3.png", "cannot save velmora-1.png: Permission denied"},
        {"I", "salvata velmora-3.png", "impossibile salvare velmora-1.png: Permission denied"},
    };
    for (const Case& c : cases) {
        test::ScriptedProgram program;
        g.ui.language = c.language;
        loadLanguageTexts();
        EXPECT_EQ(savedPictureTitleMessage(saved), c.saved);
        EXPECT_EQ(savedPictureTitleMessage(refused), c.refused);
        // Checked under each language in turn: with "I" the title says "salvata velmora-3.png"
        // while this message still says "saved velmora-3.png".
        EXPECT_EQ(savedPictureMessage(saved), "saved velmora-3.png") << c.language;
    }
}

// One run of the language choice: the configured value and the typed keys go in, the resulting
// language and whether the keyboard was needed come out.
struct Choice {
    const char* configured;
    const char* script;
    const char* language;
    bool asked; // the language screen polled the keyboard
};

// A configured e or i in either case settles the language without a key, and the result is the
// capital letter. With "e" configured and "i" typed, the key is not read and the language is E;
// with "x" configured, the typed "e" decides.
TEST(LanguageScreen, ChoiceFromConfigurationOrKeys) {
    const Choice cases[] = {
        {"", "x7i", "I", true},          // other keys are ignored
        {"", "{Up}{Enter}E", "E", true}, // extended keys too
        {"", "I", "I", true},
        {"", "e", "E", true},
        {"x", "e", "E", true}, // an unknown configured language asks
        {"e", "i", "E", false},
        {"i", "e", "I", false},
        {"E", "i", "E", false},
    };
    for (const Choice& c : cases) {
        const std::string what = std::string(c.configured) + " / " + c.script;
        test::ScriptedProgram program(c.script);
        g.ui.language = c.configured;
        chooseLanguage();
        EXPECT_EQ(g.ui.language, c.language) << what;
        // The poll count tells a configured choice from a typed one even where both would give the
        // same language.
        EXPECT_EQ(program.host().pollCount() > 0, c.asked) << what;
        // The SWR label shows that the texts were loaded too, not just the letter stored.
        // c.language is a plain char pointer, so the std::string makes this compare characters
        // instead of addresses.
        EXPECT_EQ(g.ui.texts.textSwrLabel, c.language == std::string("I") ? "ROS= " : "SWR= ")
            << what;
        // The screen is cleared afterwards.
        EXPECT_EQ(readScreenRow(15), std::string(80, ' ')) << what;
    }
}

// Looks at the screen while the choice is still open: "a" is no valid answer, so the host runs out
// of its five empty polls and ends the run by throwing ProgramEnd, which leaves the screen as it
// was drawn.
TEST(LanguageScreen, ShowsTitleAndChoiceWhileWaiting) {
    test::ScriptedProgram program("a", 5);
    EXPECT_THROW(chooseLanguage(), ProgramEnd);
    EXPECT_EQ(readScreenRow(1), std::string(20, ' ') + "VELMORA" + std::string(53, ' '));
    // A row read back is 80 characters wide, so the blanks count as well: 13 before the text, 42
    // of text and 25 after it.
    EXPECT_EQ(readScreenRow(15), std::string(13, ' ') +
                                     "Language/Linguaggio   I=Italiano E=English" +
                                     std::string(25, ' '));
}

} // namespace
} // namespace velmora
