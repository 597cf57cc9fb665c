/*
 * Copies the global network values, so a later change needs a fresh call.
 */
#include "network/element_setting.h"

#include "network/program_constants.h"
#include "program/program.h"

namespace velmora {

ElementSetting currentElementSetting() {
    return {g.network.z0Ohm, g.network.f0MHz, pi, g.network.lightSpeed};
}

} // namespace velmora
