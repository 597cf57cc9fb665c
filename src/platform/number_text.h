#pragma once
// The text forms of numbers: the number text (how numbers are printed and
// written to files) and the picture formats of fixed-width fields.

#include <string_view>

namespace velmora {

// A short text built without allocation.
struct NumberText {
    char chars[64];
    int length = 0;
    std::string_view view() const { return {chars, static_cast<size_t>(length)}; }
};

// A blank or "-", then up to 16 significant digits: plain when that needs at
// most 16 digits before and after the point (no 0 before the point below 1,
// no trailing zeros or point), else d.ddd with "E", sign and three exponent
// digits. No trailing blank.
NumberText numberText(double v);
// The number text, or where its 16 digits would read back as another
// number, the same form with 17, so that every finite v reads back exactly.
NumberText exactNumberText(double v);

// v through a picture format: "#" digit positions, "." the point, a leading
// "+" for a sign always shown, "^^^^" for an exponent "E", sign and two digits
// with one digit before the point. Rounded to the last position; a value too
// wide for the field comes out whole after "%".
NumberText pictureText(std::string_view format, double v);

} // namespace velmora
