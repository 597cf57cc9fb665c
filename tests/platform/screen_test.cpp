// The screen: viewport and rounding, pixels, images, planes and palette.

#include "platform/screen.h"
#include "support/scripted.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

class Screen : public testing::Test {
  protected:
    void SetUp() override { setGraphicsMode(); }
    test::ScriptedProgram program;
};

TEST_F(Screen, ViewportOffsetsAndRoundsHalfToEven) {
    setViewport(1, 1, 470, 348);
    drawPixel(10.5, 11.5, 3); // 10.5 -> 10, 11.5 -> 12
    EXPECT_EQ(screenPixel(11, 13), 3);
    drawPixel(9.5, 0, 4); // 9.5 -> 10
    EXPECT_EQ(screenPixel(11, 1), 4);
    EXPECT_EQ(readPixel(10, 12), 3);
    EXPECT_EQ(readPixel(-1, 0), -1);
    EXPECT_EQ(readPixel(470, 0), -1); // one past the right edge of the viewport
    EXPECT_EQ(readPixel(1e300, 0), -1);
}

TEST_F(Screen, DrawingIsClippedToTheViewport) {
    setViewport(100, 100, 109, 109);
    drawLine(-50, 5, 50, 5, 9);
    clearViewport();
    drawLine(-50, 5, 50, 5, 9);
    int lit = 0;
    for (int x = 0; x < screenWidth; ++x) lit += screenPixel(x, 105) == 9;
    EXPECT_EQ(lit, 10);
    drawPixel(1e308, -1e308, 9); // far outside: nothing, no fault
    drawLine(0, 0, 1e308, 1e308, 9);
}

TEST_F(Screen, ExclusiveOrPutTwiceRestoresAndRefusedPutsDrawNothing) {
    setViewportWhole();
    drawBox(10, 10, 12, 12, 12);
    Image box;
    ASSERT_TRUE(captureImage(10, 10, 12, 12, box));
    EXPECT_EQ(box.width, 3);
    EXPECT_EQ(box.pixels[4], 0); // the centre of the outline
    const auto before = g.platform.screen.pixels;
    drawPixel(50, 50, 5);
    EXPECT_TRUE(putImage(49, 49, box, PutMode::exclusiveOr));
    EXPECT_EQ(screenPixel(50, 50), 5);
    EXPECT_EQ(screenPixel(49, 49), 12);
    EXPECT_TRUE(putImage(49, 49, box, PutMode::exclusiveOr));
    drawPixel(50, 50, 0);
    EXPECT_EQ(g.platform.screen.pixels, before);

    setViewport(1, 1, 470, 348);
    const auto inViewport = g.platform.screen.pixels;
    EXPECT_FALSE(putImage(468, 10, box, PutMode::replace)); // one column would stick out
    EXPECT_FALSE(putImage(-1, 10, box, PutMode::replace));
    EXPECT_EQ(g.platform.screen.pixels, inViewport);
    EXPECT_FALSE(captureImage(460, 0, 470, 5, box)); // past the right edge
}

TEST_F(Screen, PlaneBytesHoldOneBitOfEightPixels) {
    screenPixel(8, 2) = 0b0101;  // leftmost pixel of byte 2*80 + 1
    screenPixel(15, 2) = 0b0100; // rightmost
    EXPECT_EQ(readPlaneByte(0, 161), 0x80);
    EXPECT_EQ(readPlaneByte(2, 161), 0x81);
    EXPECT_EQ(readPlaneByte(1, 161), 0x00);
    writePlaneByte(1, 161, 0x01);
    EXPECT_EQ(screenPixel(15, 2), 0b0110);
    EXPECT_EQ(screenPixel(8, 2), 0b0101);
    EXPECT_EQ(readPlaneByte(0, -1), 0); // outside the screen: nothing
    writePlaneByte(0, 80 * 350, 0xFF);
}

TEST_F(Screen, PaletteDefaultsAndSixBitValues) {
    uint8_t r = 0, gr = 0, b = 0;
    paletteRgb(6, r, gr, b); // brown
    EXPECT_EQ((std::array<int, 3>{r, gr, b}), (std::array<int, 3>{170, 85, 0}));
    paletteRgb(14, r, gr, b);
    EXPECT_EQ((std::array<int, 3>{r, gr, b}), (std::array<int, 3>{255, 255, 85}));
    setPalette(8, 31); // red at two thirds, green and blue full
    paletteRgb(8, r, gr, b);
    EXPECT_EQ((std::array<int, 3>{r, gr, b}), (std::array<int, 3>{170, 255, 255}));
}

} // namespace
} // namespace velmora
