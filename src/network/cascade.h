#pragma once
// Evaluation of the cascade from evalFirst to evalLast with the drawing and
// erasing of the arcs.

namespace velmora {

void evaluateCascade();
// evalFirst := first, evalLast := elementCount, then evaluateCascade.
void evaluateCascadeFrom(double first);

} // namespace velmora
