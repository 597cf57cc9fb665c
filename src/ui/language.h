#pragma once
// The language: the choice at start-up and the texts of each language.

namespace velmora {

// The language screen when the configuration chose none, then the texts of
// the chosen language.
void chooseLanguage();
// Assign the texts of g.shell.language ("I" or "E").
void loadLanguageTexts();

} // namespace velmora
