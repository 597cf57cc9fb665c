// icongen: draws the application icon as a 256x256 PNG with transparency.
//
//   icongen <output path>
//
// The design is the one of data/velmora.svg, in the program's own colours on
// black: a Smith chart (unit circle, real axis, the constant-resistance
// circles r = 0.5, 1, 2 and the constant-reactance arcs x = +-0.5, +-1, +-2)
// and the path of the textbook match: a 100 ohm load on the 50 ohm chart
// (z = 2), moved by a shunt capacitor along the conductance circle g = 0.5 to
// z = 1 - j, then by a series inductor along the resistance circle r = 1 to
// the centre.
//
// The drawing is a list of layers, each a colour and a test of whether it
// covers a point. Every pixel is tested at 4 x 4 points; at each point the
// last layer that covers it gives the colour, a point no layer covers is
// transparent, and the pixel is the mean of its points, so every edge is
// smoothed. Coordinates are those of the SVG file: pixels, y downwards.

#include <png.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <iostream>
#include <numbers>
#include <vector>

namespace {

using Complex = std::complex<double>;

constexpr int iconSize = 256;
constexpr int samplesPerSide = 4;

// The chart: the unit circle of the reflection-coefficient plane.
constexpr double centreX = 128;
constexpr double centreY = 128;
constexpr double chartRadius = 104;

constexpr double gridWidth = 4;
constexpr double rimWidth = 5;
constexpr double pathWidth = 9;
constexpr double markRadius = 9;

struct Rgb {
    uint8_t red, green, blue;
};

// Entries of the 16 standard colours.
constexpr Rgb black{0x00, 0x00, 0x00};
constexpr Rgb blue{0x00, 0x00, 0xAA};
constexpr Rgb darkGrey{0x55, 0x55, 0x55};
constexpr Rgb lightBlue{0x55, 0x55, 0xFF};
constexpr Rgb lightRed{0xFF, 0x55, 0x55};
constexpr Rgb yellow{0xFF, 0xFF, 0x55};
constexpr Rgb white{0xFF, 0xFF, 0xFF};

struct Point {
    double x, y;
};

using Cover = std::function<bool(Point)>;

struct Layer {
    Rgb colour;
    Cover covers;
};

// --- the chart's geometry ------------------------------------------------------

Point pointOf(Complex gamma) {
    return {centreX + chartRadius * gamma.real(), centreY - chartRadius * gamma.imag()};
}

Complex gammaOf(Complex z) {
    return (z - 1.0) / (z + 1.0);
}

struct Circle {
    Point centre;
    double radius;
};

Circle chartCircle(Complex centre, double radius) {
    return {pointOf(centre), chartRadius * radius};
}

Circle resistanceCircle(double r) {
    return chartCircle(r / (1 + r), 1 / (1 + r));
}
Circle reactanceCircle(double x) {
    return chartCircle(Complex(1, 1 / x), 1 / std::abs(x));
}
Circle conductanceCircle(double g) {
    return chartCircle(-g / (1 + g), 1 / (1 + g));
}

double distance(Point a, Point b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

double angleOf(Point p, Point centre) {
    return std::atan2(p.y - centre.y, p.x - centre.x);
}

// --- shapes ----------------------------------------------------------------------

Cover disc(Point centre, double radius) {
    return [=](Point p) { return distance(p, centre) <= radius; };
}

Cover ring(Circle c, double width) {
    return [=](Point p) { return std::abs(distance(p, c.centre) - c.radius) <= width / 2; };
}

// The part of a ring from one of its points to another, going the way of
// growing screen angles (clockwise on the screen), with round ends.
Cover arc(Circle c, Point from, Point to, double width) {
    const double start = angleOf(from, c.centre);
    double sweep = angleOf(to, c.centre) - start;
    if (sweep < 0) sweep += 2 * std::numbers::pi;
    const Cover onRing = ring(c, width);
    const Cover fromEnd = disc(from, width / 2);
    const Cover toEnd = disc(to, width / 2);
    return [=](Point p) {
        double a = angleOf(p, c.centre) - start;
        if (a < 0) a += 2 * std::numbers::pi;
        return (a <= sweep && onRing(p)) || fromEnd(p) || toEnd(p);
    };
}

Cover horizontalLine(double x0, double x1, double y, double width) {
    return [=](Point p) { return p.x >= x0 && p.x <= x1 && std::abs(p.y - y) <= width / 2; };
}

Cover roundedSquare(double from, double to, double cornerRadius) {
    return [=](Point p) {
        const double inner0 = from + cornerRadius;
        const double inner1 = to - cornerRadius;
        const double dx = std::max({inner0 - p.x, 0.0, p.x - inner1});
        const double dy = std::max({inner0 - p.y, 0.0, p.y - inner1});
        return p.x >= from && p.x <= to && p.y >= from && p.y <= to &&
               std::hypot(dx, dy) <= cornerRadius;
    };
}

// The grid is drawn only inside the unit circle.
Cover insideChart(const Cover& shape) {
    const Cover chart = disc({centreX, centreY}, chartRadius);
    return [=](Point p) { return chart(p) && shape(p); };
}

// --- the icon --------------------------------------------------------------------

std::vector<Layer> iconLayers() {
    std::vector<Layer> layers;
    layers.push_back({darkGrey, roundedSquare(8, 248, 32)});
    layers.push_back({black, roundedSquare(11, 245, 29)});

    for (const double r : {0.5, 1.0, 2.0})
        layers.push_back({blue, insideChart(ring(resistanceCircle(r), gridWidth))});
    for (const double x : {0.5, 1.0, 2.0, -0.5, -1.0, -2.0})
        layers.push_back({blue, insideChart(ring(reactanceCircle(x), gridWidth))});
    layers.push_back({lightBlue, horizontalLine(centreX - chartRadius, centreX + chartRadius,
                                                centreY, rimWidth)});
    layers.push_back({lightBlue, ring({{centreX, centreY}, chartRadius}, rimWidth)});

    const Point load = pointOf(gammaOf(2));
    const Point afterShuntC = pointOf(gammaOf(Complex(1, -1)));
    const Point matched = pointOf(gammaOf(1));
    layers.push_back({yellow, arc(conductanceCircle(0.5), load, afterShuntC, pathWidth)});
    layers.push_back({yellow, arc(resistanceCircle(1), afterShuntC, matched, pathWidth)});
    layers.push_back({lightRed, disc(load, markRadius)});
    layers.push_back({white, disc(matched, markRadius)});
    return layers;
}

// RGBA rows, top row first.
std::vector<uint8_t> render(const std::vector<Layer>& layers) {
    std::vector<uint8_t> pixels;
    pixels.reserve(size_t{iconSize} * iconSize * 4);
    constexpr int samples = samplesPerSide * samplesPerSide;
    for (int py = 0; py < iconSize; ++py) {
        for (int px = 0; px < iconSize; ++px) {
            int redSum = 0, greenSum = 0, blueSum = 0, covered = 0;
            for (int sy = 0; sy < samplesPerSide; ++sy) {
                for (int sx = 0; sx < samplesPerSide; ++sx) {
                    const Point p{px + (sx + 0.5) / samplesPerSide,
                                  py + (sy + 0.5) / samplesPerSide};
                    const Layer* top = nullptr;
                    for (const Layer& layer : layers)
                        if (layer.covers(p)) top = &layer;
                    if (top == nullptr) continue;
                    redSum += top->colour.red;
                    greenSum += top->colour.green;
                    blueSum += top->colour.blue;
                    ++covered;
                }
            }
            // The colour is the mean of the points covered, the opacity the
            // share of the points covered.
            const auto mean = [covered](int sum) {
                return static_cast<uint8_t>(covered == 0 ? 0 : (sum + covered / 2) / covered);
            };
            pixels.push_back(mean(redSum));
            pixels.push_back(mean(greenSum));
            pixels.push_back(mean(blueSum));
            pixels.push_back(static_cast<uint8_t>((covered * 255 + samples / 2) / samples));
        }
    }
    return pixels;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: icongen <output path>\n";
        return 2;
    }
    const std::vector<uint8_t> pixels = render(iconLayers());
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = iconSize;
    image.height = iconSize;
    image.format = PNG_FORMAT_RGBA;
    if (png_image_write_to_file(&image, argv[1], 0, pixels.data(), 0, nullptr) == 0) {
        std::cerr << "icongen: " << argv[1] << ": " << image.message << '\n';
        png_image_free(&image);
        std::remove(argv[1]);
        return 1;
    }
    return 0;
}
