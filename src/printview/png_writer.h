#pragma once
// The printed pages as one grey PNG at 300 pixels per inch: the sheets one
// below the other, with a grey strip between two sheets.

#include "printview/page_model.h"

#include <string>
#include <vector>

namespace velmora::printview {

// A taller picture is of no use: print to a PDF for longer streams.
inline constexpr size_t pngPageLimit = 20;
inline constexpr int pngSheetGap = 75; // pixels of grey between two sheets
inline constexpr uint8_t pngGapGrey = 128;

bool writePagesPng(const std::string& path, const std::vector<Page>& pages, std::string& error);

} // namespace velmora::printview
