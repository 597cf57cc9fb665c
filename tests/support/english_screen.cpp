/*
 * Gives tests a known starting screen by writing the settings straight into the shared program
 * state, so values from an earlier call are overwritten.
 */
#include "support/english_screen.h"

#include "network/small_images.h"
#include "program/program.h"
#include "ui/language.h"
#include "ui/screen_layout.h"

namespace velmora::test {

void englishScreen(double z0Ohm, double f0MHz) {
    g.ui.language = "E";
    loadLanguageTexts();
    drawScreenFrame();
    showKeyLegend();
    g.network.selectedElement = 9;
    makeNetworkImages();
    g.network.z0Ohm = z0Ohm;
    g.network.f0MHz = f0MHz;
    g.network.pointsPerArc = 20;
}

} // namespace velmora::test
