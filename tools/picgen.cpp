// picgen: writes the chart picture file kvx.pic.
//
//   picgen <output path>
//
// The file holds the three chart diagrams as pixel lists, one overlay each:
//   diagram 1 (overlay 0) the impedance chart: unit circle, real axis,
//                         constant-resistance circles, constant-reactance arcs
//   diagram 2 (overlay 1) the admittance chart: the same grid turned through
//                         180 degrees (gamma -> -gamma)
//   diagram 3 (overlay 2) constant-SWR circles and the Q = 1 arcs
//
// Every curve is a circle arc or a straight segment in the reflection-
// coefficient plane. Its pixels are found exactly: the chart mapping is affine,
// so in chart coordinates the curve is an ellipse arc or a segment, and the
// pixel a point rounds to (half to even, as the drawing layer rounds) can only
// change where the curve crosses a line x = k + 1/2 or y = k + 1/2. We solve for
// all those crossings, and take the pixel of each crossing and of the midpoint
// between two neighbouring ones: that is every pixel any point of the curve
// rounds to, so the curve is connected and sits exactly where the program's
// own mapping puts it.
//
// Overlay words, read in order by the program: v >= 1000 selects screen row
// v - 999, v < 1000 toggles screen column v of the current row. The program
// reads a fixed number of words per overlay (10258, 10239, 6053); a diagram
// lists each pixel once, in row order, and fills the rest of its words with
// its last row code, which toggles nothing. A diagram that does not fit is an
// error, and the build stops.
//
// File: 0xFD, segment (2 bytes), offset (2 bytes), the data length L = 64206,
// then 3 x 10701 little-endian 16-bit words.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

struct Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// --- chart geometry ----------------------------------------------------------

// Unit circle in chart coordinates; chart point (x, y) is screen pixel (x+1, y+1).
constexpr double chartCentreX = 234;
constexpr double chartCentreY = 173;
constexpr double chartRadiusX = 232;
constexpr double chartRadiusY = 172;
constexpr int screenOffset = 1;
constexpr int screenWidth = 640;
constexpr int screenHeight = 350;

constexpr double pi = 3.14159265358979323846;

struct Gamma {
    double re = 0;
    double im = 0;
};

double chartX(double re) {
    return chartRadiusX * re + chartCentreX;
}
double chartY(double im) {
    return -im * chartRadiusY + chartCentreY;
}

// --- curves ------------------------------------------------------------------

// An arc of the circle |gamma - centre| = radius for angles t0..t1 (radians,
// counter-clockwise in the gamma plane), or the segment from a to b.
struct Curve {
    bool isSegment = false;
    Gamma centre;
    double radius = 0;
    double t0 = 0;
    double t1 = 0;
    Gamma a;
    Gamma b;
};

Curve fullCircle(Gamma centre, double radius) {
    return {false, centre, radius, -pi, pi, {}, {}};
}

Curve segment(Gamma a, Gamma b) {
    return {true, {}, 0, 0, 0, a, b};
}

// The part of a circle inside the unit circle: |c + r e^{it}|^2 <= 1 is
// cos(t - arg c) <= (1 - |c|^2 - r^2) / (2 r |c|).
Curve arcInsideUnitCircle(Gamma centre, double radius) {
    const double c = std::hypot(centre.re, centre.im);
    const double q = (1 - c * c - radius * radius) / (2 * radius * c);
    if (q <= -1) throw Failure("an arc lies wholly outside the chart");
    if (q >= 1) return fullCircle(centre, radius);
    const double phi = std::atan2(centre.im, centre.re);
    const double alpha = std::acos(q);
    return {false, centre, radius, phi + alpha, phi + 2 * pi - alpha, {}, {}};
}

// Gamma -> -gamma: the same curve turned through 180 degrees.
Curve turned(const Curve& c) {
    Curve t = c;
    t.centre = {-c.centre.re, -c.centre.im};
    t.t0 = c.t0 + pi;
    t.t1 = c.t1 + pi;
    t.a = {-c.a.re, -c.a.im};
    t.b = {-c.b.re, -c.b.im};
    return t;
}

// --- pixels of a curve ---------------------------------------------------------

// Screen pixel as (row, column), so that a set of them is in row order.
using Pixel = std::pair<int, int>;
using PixelSet = std::set<Pixel>;

Pixel pixelAt(double x, double y) {
    return {static_cast<int>(std::nearbyint(y)) + screenOffset,
            static_cast<int>(std::nearbyint(x)) + screenOffset};
}

// The half-integer lines k + 1/2 between lo and hi.
std::vector<double> roundingEdges(double lo, double hi) {
    std::vector<double> edges;
    for (double e = std::floor(lo - 0.5) + 0.5; e <= hi + 0.5; e += 1) edges.push_back(e);
    return edges;
}

// Add u + 2 pi n to ts for every n that puts it inside t0..t1.
void addAngle(double u, double t0, double t1, std::vector<double>& ts) {
    for (int n = -3; n <= 3; ++n) {
        const double t = u + 2 * pi * n;
        if (t >= t0 && t <= t1) ts.push_back(t);
    }
}

// Parameters of a curve where its pixel may change, in order, with the ends.
std::vector<double> arcBreaks(const Curve& c) {
    const double xc = chartX(c.centre.re), yc = chartY(c.centre.im);
    const double rx = chartRadiusX * c.radius, ry = chartRadiusY * c.radius;
    std::vector<double> ts{c.t0, c.t1};
    for (const double e : roundingEdges(xc - rx, xc + rx)) {
        const double u = (e - xc) / rx; // cos t
        if (std::fabs(u) > 1) continue;
        addAngle(std::acos(u), c.t0, c.t1, ts);
        addAngle(-std::acos(u), c.t0, c.t1, ts);
    }
    for (const double e : roundingEdges(yc - ry, yc + ry)) {
        const double u = (yc - e) / ry; // sin t
        if (std::fabs(u) > 1) continue;
        addAngle(std::asin(u), c.t0, c.t1, ts);
        addAngle(pi - std::asin(u), c.t0, c.t1, ts);
    }
    std::sort(ts.begin(), ts.end());
    return ts;
}

std::vector<double> segmentBreaks(const Curve& c) {
    std::vector<double> ts{0, 1};
    const double ax = chartX(c.a.re), ay = chartY(c.a.im);
    const double dx = chartX(c.b.re) - ax, dy = chartY(c.b.im) - ay;
    auto cross = [&ts](double start, double delta) {
        if (delta == 0) return;
        for (const double e :
             roundingEdges(std::min(start, start + delta), std::max(start, start + delta))) {
            const double s = (e - start) / delta;
            if (s >= 0 && s <= 1) ts.push_back(s);
        }
    };
    cross(ax, dx);
    cross(ay, dy);
    std::sort(ts.begin(), ts.end());
    return ts;
}

Gamma pointOf(const Curve& c, double t) {
    if (c.isSegment) return {c.a.re + t * (c.b.re - c.a.re), c.a.im + t * (c.b.im - c.a.im)};
    return {c.centre.re + c.radius * std::cos(t), c.centre.im + c.radius * std::sin(t)};
}

// Every pixel that a point of the curve rounds to.
void addCurvePixels(const Curve& c, PixelSet& pixels) {
    const std::vector<double> ts = c.isSegment ? segmentBreaks(c) : arcBreaks(c);
    auto add = [&](double t) {
        const Gamma p = pointOf(c, t);
        pixels.insert(pixelAt(chartX(p.re), chartY(p.im)));
    };
    for (size_t i = 0; i < ts.size(); ++i) {
        add(ts[i]);
        if (i + 1 < ts.size()) add((ts[i] + ts[i + 1]) / 2);
    }
}

// --- the diagrams --------------------------------------------------------------

constexpr std::array<double, 5> resistances{0.2, 0.5, 1, 2, 5};
constexpr std::array<double, 5> reactances{0.2, 0.5, 1, 2, 5};
constexpr std::array<double, 5> swrValues{1.5, 2, 3, 5, 10};

// Constant r: centre r/(1+r), radius 1/(1+r). Constant x: centre (1, 1/x),
// radius 1/|x|, only the part inside the chart.
std::vector<Curve> impedanceChart() {
    std::vector<Curve> curves{fullCircle({0, 0}, 1), segment({-1, 0}, {1, 0})};
    for (const double r : resistances) curves.push_back(fullCircle({r / (1 + r), 0}, 1 / (1 + r)));
    for (const double x : reactances) {
        curves.push_back(arcInsideUnitCircle({1, 1 / x}, 1 / x));
        curves.push_back(arcInsideUnitCircle({1, -1 / x}, 1 / x));
    }
    return curves;
}

std::vector<Curve> admittanceChart() {
    const std::vector<Curve> impedance = impedanceChart();
    std::vector<Curve> curves;
    curves.reserve(impedance.size());
    for (const Curve& c : impedance) curves.push_back(turned(c));
    return curves;
}

// SWR s: |gamma| = (s-1)/(s+1). Q = 1 (|x| = r): circles of centre (0, -+1)
// and radius sqrt 2, the upper arc from the lower centre and vice versa.
std::vector<Curve> swrAndQChart() {
    std::vector<Curve> curves;
    curves.reserve(std::size(swrValues) + 2);
    for (const double s : swrValues) curves.push_back(fullCircle({0, 0}, (s - 1) / (s + 1)));
    curves.push_back(arcInsideUnitCircle({0, -1}, std::sqrt(2.0)));
    curves.push_back(arcInsideUnitCircle({0, 1}, std::sqrt(2.0)));
    return curves;
}

// --- overlay words -------------------------------------------------------------

constexpr int overlayWords = 10701;
constexpr std::array<int, 3> usedWords{10258, 10239, 6053};
constexpr int rowCodeBase = 999;

std::vector<int16_t> overlayOf(const std::vector<Curve>& curves, int used, const char* name) {
    PixelSet pixels;
    for (const Curve& c : curves) addCurvePixels(c, pixels);
    if (pixels.empty()) throw Failure(std::string(name) + " has no pixels");
    std::vector<int16_t> words;
    int row = -1;
    for (const auto& [y, x] : pixels) {
        if (y < 1 || y >= screenHeight || x < 0 || x >= screenWidth)
            throw Failure(std::string(name) + ": a pixel lies off the screen");
        if (y != row) {
            row = y;
            words.push_back(static_cast<int16_t>(row + rowCodeBase));
        }
        words.push_back(static_cast<int16_t>(x));
    }
    const auto needed = static_cast<int>(words.size());
    std::cout << "picgen: " << name << ": " << pixels.size() << " pixels, " << needed << " of "
              << used << " words\n";
    if (needed > used)
        throw Failure(std::string(name) + " needs " + std::to_string(needed) +
                      " words, the program reads only " + std::to_string(used));
    // The last row code again and again: it selects the row already current.
    words.resize(static_cast<size_t>(used), static_cast<int16_t>(row + rowCodeBase));
    words.resize(overlayWords, 0);
    return words;
}

// --- the file --------------------------------------------------------------------

void putWord(std::vector<uint8_t>& bytes, int v) {
    const auto u = static_cast<uint16_t>(v);
    bytes.push_back(static_cast<uint8_t>(u & 0xFF));
    bytes.push_back(static_cast<uint8_t>(u >> 8));
}

std::vector<uint8_t> pictureFile(const std::array<std::vector<int16_t>, 3>& overlays) {
    std::vector<uint8_t> bytes{0xFD};
    putWord(bytes, 0); // segment, not used
    putWord(bytes, 0); // offset, not used
    putWord(bytes, 3 * overlayWords * 2);
    for (const auto& words : overlays)
        for (const int16_t w : words) putWord(bytes, w);
    return bytes;
}

void writeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) throw Failure("cannot write " + path);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: picgen <output path>\n";
        return 2;
    }
    try {
        const std::array<std::vector<int16_t>, 3> overlays{
            overlayOf(impedanceChart(), usedWords[0], "diagram 1"),
            overlayOf(admittanceChart(), usedWords[1], "diagram 2"),
            overlayOf(swrAndQChart(), usedWords[2], "diagram 3")};
        writeFile(argv[1], pictureFile(overlays));
    } catch (const Failure& f) {
        std::cerr << "picgen: " << f.what() << '\n';
        std::remove(argv[1]);
        return 1;
    }
    return 0;
}
