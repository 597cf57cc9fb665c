#pragma once
// One element at its full size, as the evaluation leaves its node with one
// point per arc, computed without the tables and without drawing.

#include "network/element_kinds.h"

namespace velmora {

// The input of an element: the node before it, moved off the open and the
// short circuit points, where the impedance or the admittance is infinite.
Complex offOpenAndShort(Complex before);

// The node after an element of the kind (none for a code that names no
// kind) from the node before it: the kind's own transform where it has one
// (a line), which replaces any lumped arc its connection also selects; else
// the lumped transform of S or P; any other code passes the input through.
Complex elementOutput(const ElementKindRow* kind, const ElementParts& e, Complex before,
                      const ElementSetting& at);

} // namespace velmora
