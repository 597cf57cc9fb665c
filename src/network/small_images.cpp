/*
 * Makes each small image by drawing its shape on the chart, capturing those pixels and clearing
 * the viewport, so whatever the chart showed before is lost.
 */
#include "network/small_images.h"

#include "platform/screen.h"
#include "program/program.h"

namespace velmora {

void makePixelImage(Image& img, int colour) {
    drawPixel(10, 10, colour);
    captureImage(10, 10, 10, 10, img);
    clearViewport();
}

void makeBoxImage(Image& img, int colour) {
    drawBox(9, 9, 11, 11, colour);
    // Corners are inclusive: 9..11 is three pixels each way.
    captureImage(9, 9, 11, 11, img);
    clearViewport();
}

void makeNetworkImages() {
    makePixelImage(g.network.arcPointImage, 15);
    makeBoxImage(g.network.startMarkImage, 12);
    makePixelImage(g.network.endMarkImage, 14);
}

} // namespace velmora
