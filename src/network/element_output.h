#pragma once
// One element at its full size, as the evaluation leaves its node with one
// point per arc, computed without the tables and without drawing.

#include "network/element_kinds.h"

namespace velmora {

// The input of an element: the node before it, moved off the open and the
// short circuit points, where the impedance or the admittance is infinite.
Complex offOpenAndShort(Complex before);

// The output of an element of the kind (none for a code that names no
// kind) and connection: the kind's own where it has one (a line), which
// replaces any lumped arc its connection also selects; else the lumped
// output of S or P; for any other code the input passed through. Chosen
// once, it serves every evaluation of the element.
ElementOutput elementOutputOf(const ElementKindRow* kind, char connection);

} // namespace velmora
