// Pictures are drawn as 1-bit masks at the printer's own dot pitch, sampled
// without smoothing, so that every dot keeps its edges at any resolution and
// the PDF carries the dots themselves. Characters are placed one by one at
// the printer's character pitch, so that the columns of the listing stay
// where the printer put them whatever the font's own width.
//
//   paintPage ... the layers, then the texts
//   layerMask ... a layer's rows as a cairo A1 surface
//   paintRun .... one line of text

#include "printview/page_painter.h"

#include <algorithm>
#include <bit>
#include <cstdint>

namespace velmora::printview {

namespace {

// The rows of the layer that hold a dot: [first, last].
bool usedRows(const DotLayer& layer, int& first, int& last) {
    first = -1;
    last = -1;
    for (int r = 0; r < static_cast<int>(layer.rows.size()); ++r) {
        if (layer.rows[static_cast<size_t>(r)].empty()) continue;
        if (first < 0) first = r;
        last = r;
    }
    return first >= 0;
}

// cairo's A1 pixels are packed in 32-bit words, the first pixel in the
// word's low bit on a little-endian machine and its high bit otherwise;
// either way pixel x is in byte x / 8.
uint8_t a1Bit(int x) {
    const int shift = x % 8;
    return static_cast<uint8_t>(std::endian::native == std::endian::little ? 1 << shift
                                                                           : 0x80 >> shift);
}

void orRow(unsigned char* target, const std::vector<uint8_t>& bits, int widthDots) {
    for (int x = 0; x < widthDots; ++x)
        if (bits[static_cast<size_t>(x / 8)] & (0x80 >> (x % 8)))
            target[x / 8] = static_cast<unsigned char>(target[x / 8] | a1Bit(x));
}

cairo_surface_t* layerMask(const DotLayer& layer, int first, int height) {
    cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A1, layer.widthDots, height);
    if (cairo_surface_status(mask) != CAIRO_STATUS_SUCCESS) return mask;
    cairo_surface_flush(mask);
    unsigned char* data = cairo_image_surface_get_data(mask);
    const int stride = cairo_image_surface_get_stride(mask);
    std::fill(data, data + static_cast<ptrdiff_t>(stride) * height, 0);
    const int stored = static_cast<int>(layer.rows.size());
    for (int r = first; r < std::min(first + height, stored); ++r) {
        const std::vector<uint8_t>& bits = layer.rows[static_cast<size_t>(r)];
        if (bits.empty()) continue;
        // A dot covers dotRows rows of the grid from its own.
        const int bottom = std::min(r + layer.dotRows, first + height);
        for (int k = r; k < bottom; ++k)
            orRow(data + static_cast<ptrdiff_t>(stride) * (k - first), bits, layer.widthDots);
    }
    cairo_surface_mark_dirty(mask);
    return mask;
}

void paintLayer(cairo_t* cr, const DotLayer& layer) {
    int first = 0, last = 0;
    if (layer.widthDots <= 0 || !usedRows(layer, first, last)) return;
    const int height = std::min(last + layer.dotRows, layer.heightRows) - first;
    cairo_surface_t* mask = layerMask(layer, first, height);
    cairo_save(cr);
    cairo_translate(cr, layer.leftInch, layer.topInch + double(first) / layer.rowsPerInch);
    cairo_scale(cr, 1.0 / layer.dotsPerInchX, 1.0 / layer.rowsPerInch);
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(mask);
    cairo_pattern_set_filter(pattern, CAIRO_FILTER_NEAREST);
    cairo_mask(cr, pattern);
    cairo_pattern_destroy(pattern);
    cairo_restore(cr);
    cairo_surface_destroy(mask);
}

void paintRun(cairo_t* cr, const TextRun& run) {
    cairo_set_font_size(cr, run.fontSizeInch);
    cairo_text_extents_t zero{};
    cairo_text_extents(cr, "0", &zero);
    const double widthScale = zero.x_advance > 0 ? run.glyphAdvanceInch / zero.x_advance : 1;
    for (size_t i = 0; i < run.characters.size(); ++i) {
        const char one[2] = {run.characters[i], 0};
        if (one[0] == ' ') continue;
        cairo_save(cr);
        cairo_translate(cr, run.leftInch + double(i) * run.pitchInch, run.baselineInch);
        cairo_scale(cr, widthScale, run.heightScale);
        cairo_move_to(cr, 0, 0);
        cairo_show_text(cr, one);
        cairo_restore(cr);
    }
}

void selectPrinterFont(cairo_t* cr) {
    cairo_select_font_face(cr, printerFontFace, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    // Outlines at their true size and place: hinting would snap them to
    // the pixels of one resolution.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
}

} // namespace

void paintPage(cairo_t* cr, const Page& page) {
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, page.paper.widthInch, page.paper.heightInch);
    cairo_clip(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    for (const DotLayer& layer : page.layers) paintLayer(cr, layer);
    selectPrinterFont(cr);
    for (const TextRun& run : page.texts) paintRun(cr, run);
    cairo_restore(cr);
}

} // namespace velmora::printview
