// The element editor. Not built yet: the commands do nothing.

#include "chart/element_editor.h"

namespace velmora {

void editElement() {}
void printElementLine(int) {}
void printElementParamLine(int) {}

} // namespace velmora
