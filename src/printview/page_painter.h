#pragma once
// Draws a printed page with cairo: the same drawing makes the PDF page and
// the PNG picture. The context's user space is in inches from the sheet's
// top-left corner; ink is drawn in black, paper is left alone.

#include "printview/page_model.h"

#include <cairo.h>

namespace velmora::printview {

// The face of the printed texts, found through fontconfig.
inline constexpr const char* printerFontFace = "monospace";

void paintPage(cairo_t* cr, const Page& page);

} // namespace velmora::printview
