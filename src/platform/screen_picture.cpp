// The screen as a 4:3 picture in true colours.
//
//   enlargement ..... sharpEnlargement
//   resampling ...... the taps of one axis: which enlarged pixels a picture
//                     pixel blends, and how much of each
//   picture ......... makeScreenPicture

#include "platform/screen_picture.h"

#include "platform/screen.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace velmora {

// ---------------------------------------------------------------- enlargement

int sharpEnlargement(int shownSize, int screenSize) {
    if (screenSize <= 0) return 1;
    return std::clamp((shownSize + screenSize - 1) / screenSize, 1, maxEnlargement);
}

// ---------------------------------------------------------------- resampling

namespace {

// Along one axis a picture pixel blends two neighbouring pixels of the
// enlarged screen, given here as the screen pixels they enlarge.
struct Tap {
    int first = 0;
    int second = 0;
    int weight = 0; // of the second, in 256ths as a graphics card filters
};

constexpr int weightOne = 256;

// Linear smoothing as a graphics card does it: the centre of picture pixel i
// is mapped into the enlarged screen, and the two enlarged pixels whose
// centres lie either side of it are blended by distance; past the outermost
// centres the edge pixel holds.
std::vector<Tap> axisTaps(int shownSize, int screenSize) {
    const int k = sharpEnlargement(shownSize, screenSize);
    const int enlarged = k * screenSize;
    const double scale = static_cast<double>(enlarged) / shownSize;
    std::vector<Tap> taps(static_cast<size_t>(shownSize));
    for (int i = 0; i < shownSize; ++i) {
        const double u = std::clamp((i + 0.5) * scale - 0.5, 0.0, enlarged - 1.0);
        const int e0 = static_cast<int>(u);
        const int e1 = std::min(e0 + 1, enlarged - 1);
        const auto weight = static_cast<int>(std::lround((u - e0) * weightOne));
        taps[static_cast<size_t>(i)] = Tap{e0 / k, e1 / k, weight};
    }
    return taps;
}

// Red, green and blue of the 16 colours in a row, three bytes each.
using PaletteBytes = std::array<uint8_t, 16 * 3>;

PaletteBytes paletteBytes() {
    PaletteBytes bytes{};
    for (int i = 0; i < 16; ++i) {
        uint8_t* c = bytes.data() + 3 * i;
        paletteRgb(i, c[0], c[1], c[2]);
    }
    return bytes;
}

// One picture row from the two screen rows its taps name. Most pixels lie
// inside a patch of one colour and take it as it is; a picture is made at a
// key press, in a debug build too, and should not keep the user waiting.
void pictureRow(const PaletteBytes& palette, const std::vector<Tap>& across, const Tap& down,
                uint8_t* out) {
    const uint8_t* colours = palette.data();
    const uint8_t* upperRow = &screenPixel(0, down.first);
    const uint8_t* lowerRow = &screenPixel(0, down.second);
    const int wy = down.weight;
    const Tap* tx = across.data();
    const Tap* end = tx + across.size();
    for (; tx != end; ++tx, out += 3) {
        const unsigned i00 = upperRow[tx->first] & 15u;
        const unsigned i01 = upperRow[tx->second] & 15u;
        const unsigned i10 = lowerRow[tx->first] & 15u;
        const unsigned i11 = lowerRow[tx->second] & 15u;
        const uint8_t* c00 = colours + 3 * i00;
        if (i00 == i01 && i00 == i10 && i00 == i11) {
            out[0] = c00[0];
            out[1] = c00[1];
            out[2] = c00[2];
            continue;
        }
        const uint8_t* c01 = colours + 3 * i01;
        const uint8_t* c10 = colours + 3 * i10;
        const uint8_t* c11 = colours + 3 * i11;
        const int wx = tx->weight;
        for (int ch = 0; ch < 3; ++ch) {
            const int upper = c00[ch] * (weightOne - wx) + c01[ch] * wx;
            const int lower = c10[ch] * (weightOne - wx) + c11[ch] * wx;
            const int v = upper * (weightOne - wy) + lower * wy;
            out[ch] =
                static_cast<uint8_t>((v + weightOne * weightOne / 2) / (weightOne * weightOne));
        }
    }
}

} // namespace

// ---------------------------------------------------------------- picture

void makeScreenPicture(int width, int height, RgbPicture& picture) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    const PaletteBytes palette = paletteBytes();
    const std::vector<Tap> across = axisTaps(width, screenWidth);
    const std::vector<Tap> down = axisTaps(height, screenHeight);
    picture.width = width;
    picture.height = height;
    const size_t rowBytes = static_cast<size_t>(width) * 3;
    picture.rgb.resize(rowBytes * static_cast<size_t>(height));
    for (size_t y = 0; y < down.size(); ++y)
        pictureRow(palette, across, down[y], picture.rgb.data() + y * rowBytes);
}

} // namespace velmora
