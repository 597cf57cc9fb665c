#pragma once
// The language: the choice at start-up and the texts of each language.

#include <initializer_list>
#include <string>
#include <string_view>

namespace velmora {

// The language screen when the configuration chose none, then the texts of
// the chosen language.
void chooseLanguage();
// Assign the texts of g.ui.language ("I" or "E").
void loadLanguageTexts();
// A text with each "{}" replaced by the next field, in order; a "{}" past the
// last field is left out.
std::string filledText(std::string_view text, std::initializer_list<std::string_view> fields);

} // namespace velmora
