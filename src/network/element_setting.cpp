/*
 * Copies four values out of g, so later changes there leave a setting already taken as it was.
 */
#include "network/element_setting.h"

#include "program/program.h"

namespace velmora {

ElementSetting currentElementSetting() {
    return {g.network.z0Ohm, g.network.f0MHz, g.shell.pi, g.shell.lightSpeed};
}

} // namespace velmora
