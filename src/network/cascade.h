#pragma once
// Evaluation of the cascade from evalFirst to evalLast with the drawing and
// erasing of the arcs.

namespace velmora {

void evaluateCascade();

} // namespace velmora
