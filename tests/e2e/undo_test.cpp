// Undo, redo and delete as a user meets them: every state the history goes
// back or forward to is drawn as building that state directly draws it.

#include "platform/screen.h"
#include "program/program.h"
#include "support/chart_screen.h"
#include "support/program_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace velmora {
namespace {

using test::runHeadless;
using test::ScratchFolder;

const std::string toChart = " 50{Enter}100{Enter}";
const std::string textbookLoad = "II100{Enter}X0{Enter}";

// The pixels a state is drawn with: the chart, the reference rows and the
// element list (the readout panel shows the cursor after an undo).
std::vector<uint8_t> networkPixels() {
    std::vector<uint8_t> pixels;
    for (int y = 0; y < screenHeight; ++y) {
        for (int x = 0; x < screenWidth; ++x) {
            const bool chart = x <= 470;
            const bool panel = x >= 472 && x < 624 && (y < 28 || (y >= 168 && y < 280));
            if (chart || panel) pixels.push_back(screenPixel(x, y));
        }
    }
    return pixels;
}

struct Outcome {
    std::vector<uint8_t> pixels;
    ElementTable elements;
    double elementCount = 0;
    double f0MHz = 0;
    long beeps = 0;
};

// A measured load that moves with frequency.
const char* const measurement = "# MHz S RI R 50\n90 0.1 0.2\n100 0.3 -0.1\n110 -0.2 -0.4\n";

Outcome run(const std::string& keys) {
    ScratchFolder folder;
    folder.write("kvx.cfg", test::englishConfiguration);
    folder.write("3.s1p", measurement);
    const auto result = runHeadless(keys, {"--idle-polls", "20"});
    Outcome o{networkPixels(), g.network.elementTable, g.network.elementCount, g.network.f0MHz,
              std::count(result.trace.begin(), result.trace.end(), "beep")};
    return o;
}

// Where two outcomes' pixels differ, for a failure message.
std::string differences(const Outcome& got, const Outcome& want) {
    size_t count = 0;
    size_t first = 0;
    for (size_t i = got.pixels.size(); i-- > 0;) {
        if (got.pixels[i] == want.pixels[i]) continue;
        ++count;
        first = i;
    }
    return std::to_string(count) + " pixels differ, the first at index " + std::to_string(first);
}

std::string repeated(const std::string& key, size_t n) {
    std::string keys;
    for (size_t i = 0; i < n; ++i) keys += key;
    return keys;
}

// Edits that are each one undo step, drawn by a fixed generator.
struct Edits {
    std::mt19937 chance{20261225};
    std::string kinds; // of the elements in the cascade
    std::vector<std::string> steps;

    int elements() const { return static_cast<int>(kinds.size()); }
    int pick(int n) { return static_cast<int>(chance() % static_cast<unsigned>(n)); }
    std::string number(double lo, double hi) {
        return std::to_string(std::uniform_real_distribution<double>(lo, hi)(chance));
    }
    std::string element() {
        switch (pick(3)) {
        case 0:
            kinds += 'L';
            return "{F8}L" + number(0.01, 0.2) + "{Enter}" + "SP"[pick(2)];
        case 1:
            kinds += 'C';
            return "{F8}C" + number(2, 50) + "{Enter}" + "SP"[pick(2)];
        default:
            kinds += 'T';
            return "{F8}T" + number(0.1, 1) + "{Enter}" + number(30, 90) + "{Enter}" +
                   number(0.6, 1) + "{Enter}0{Enter}" + "01234"[pick(5)];
        }
    }
    // F6 k times selects element k; none leaves the cursor selected, and the
    // last element goes.
    std::string deletion() {
        const int k = pick(elements() + 1);
        kinds.erase(static_cast<size_t>(k == 0 ? elements() - 1 : k - 1), 1);
        std::string keys;
        for (int i = 0; i < k; ++i) keys += "{F6}";
        return keys + "{Del}";
    }
    // A line's impedance; the other kinds have none to change.
    std::string impedanceRegulation() {
        const auto line = kinds.find('T');
        if (line == std::string::npos) return "+";
        return std::string(1, "zxcvbnm;"[line]);
    }
    std::string next() {
        if (elements() < 8 && (elements() == 0 || pick(3) == 0)) return element();
        switch (pick(7)) {
        case 0:
            return deletion();
        case 1:
            return "{" + std::string(1, "ASDFGHJK"[pick(elements())]) + "*" +
                   std::to_string(1 + pick(6)) + "}";
        case 2:
            return impedanceRegulation();
        case 3:
            return "{F5}" + number(50, 200) + "{Enter}";
        case 4:
            return std::string(1, "+-"[pick(2)]);
        case 5:
            return "{Ctrl-P}" + std::to_string(1 + pick(40)) + "{Enter}";
        default:
            return "IC" + number(0, 0.9) + "{Enter}" + number(-180, 180) + "{Enter}";
        }
    }
};

void checkBackAndForth(Edits& edits) {
    std::string keys = toChart;
    std::vector<Outcome> direct{run(keys)};
    for (int i = 0; i < 15; ++i) {
        // The start point is the first step.
        edits.steps.push_back(i == 0 ? textbookLoad : edits.next());
        keys += edits.steps.back();
        direct.push_back(run(keys));
    }
    const size_t n = edits.steps.size();
    for (size_t back = 1; back <= n; ++back) {
        const Outcome undone = run(keys + repeated("{Ctrl-Z}", back));
        const Outcome& want = direct[n - back];
        ASSERT_TRUE(undone.pixels == want.pixels)
            << differences(undone, want) << ", " << back << " back from " << keys;
        ASSERT_EQ(undone.elementCount, want.elementCount);
        ASSERT_EQ(undone.f0MHz, want.f0MHz);
    }
    const std::string allUndone = keys + repeated("{Ctrl-Z}", n);
    for (size_t forward = 1; forward <= n; ++forward) {
        const Outcome redone = run(allUndone + repeated("{Ctrl-Y}", forward));
        ASSERT_TRUE(redone.pixels == direct[forward].pixels)
            << differences(redone, direct[forward]) << ", " << forward << " forward, " << keys;
    }
    // Past either end: a beep, and nothing moves.
    const Outcome pastStart = run(allUndone + "{Ctrl-Z}");
    EXPECT_EQ(pastStart.beeps, direct[0].beeps + 1);
    EXPECT_TRUE(pastStart.pixels == direct[0].pixels);
    const Outcome pastEnd = run(keys + "{Ctrl-Y}");
    EXPECT_EQ(pastEnd.beeps, direct[n].beeps + 1);
    EXPECT_TRUE(pastEnd.pixels == direct[n].pixels);
}

TEST(Undo, EveryStateBackAndForthIsTheStateBuiltDirectly) {
    Edits edits;
    for (int round = 0; round < 3; ++round) {
        edits.kinds.clear();
        edits.steps.clear();
        checkBackAndForth(edits);
        if (HasFatalFailure()) return;
    }
}

TEST(Undo, ALoadedNetworkIsOneStep) {
    const std::string saved = toChart + textbookLoad + "{F8}C15.92{Enter}P{Ctrl-S}1{Enter}";
    const std::string changed = saved + "{F8}L0.07958{Enter}S";
    const Outcome before = run(changed);
    const Outcome loaded = run(changed + "{Ctrl-R}1{Enter}");
    EXPECT_EQ(loaded.elementCount, 1);
    const Outcome undone = run(changed + "{Ctrl-R}1{Enter}{Ctrl-Z}");
    EXPECT_EQ(undone.elementCount, 2);
    EXPECT_TRUE(undone.pixels == before.pixels) << differences(undone, before);
    EXPECT_TRUE(run(changed + "{Ctrl-R}1{Enter}{Ctrl-Z}{Ctrl-Y}").pixels == loaded.pixels);
}

TEST(Undo, AMeasuredStartFollowingF0IsPartOfTheF0Step) {
    const std::string measured = toChart + "{Ctrl-T}3{Enter}{F8}L0.05{Enter}S";
    const Outcome atF0 = run(measured);
    const Outcome moved = run(measured + "{F5}105{Enter}");
    EXPECT_FALSE(moved.pixels == atF0.pixels);
    const Outcome back = run(measured + "{F5}105{Enter}{Ctrl-Z}");
    EXPECT_EQ(back.f0MHz, 100);
    EXPECT_TRUE(back.pixels == atF0.pixels) << differences(back, atF0);
    EXPECT_TRUE(run(measured + "{F5}105{Enter}{Ctrl-Z}{Ctrl-Y}").pixels == moved.pixels);
}

TEST(Undo, ANewChangeClearsRedoAndARestartClearsTheHistory) {
    const std::string built = toChart + textbookLoad + "{F8}C15.92{Enter}P";
    const Outcome base = run(built);
    EXPECT_EQ(run(built + "{Ctrl-Z}{F8}L0.1{Enter}S{Ctrl-Y}").beeps, base.beeps + 1);
    const Outcome restarted = run(built + "rY" + toChart);
    EXPECT_EQ(run(built + "rY" + toChart + "{Ctrl-Z}").beeps, restarted.beeps + 1);
}

TEST(Undo, KeepsAHundredSteps) {
    const std::string built = toChart + textbookLoad + "{F8}C15.92{Enter}P";
    const Outcome base = run(built);
    const Outcome back = run(built + repeated("A", 100) + repeated("{Ctrl-Z}", 100));
    EXPECT_EQ(back.elements[1][field::value], 15.92);
    EXPECT_TRUE(back.pixels == base.pixels) << differences(back, base);
}

// Undo, redo, delete and synthesis mixed into edits, the cursor moving
// between them: whatever the history did, taking the network off the chart
// by its own bookkeeping leaves the bare chart.
TEST(Undo, MixedSessionsEraseToTheBareChart) {
    run(toChart);
    test::eraseTheDesign();
    const auto bare = test::chartArea();
    Edits edits;
    static const char* const history[] = {
        "{Ctrl-Z}",           "{Ctrl-Z}{Ctrl-Z}",  "{Ctrl-Y}",        "{Del}",
        "{F6}{Del}",          "{Ctrl-L}L1{Enter}", "{Ctrl-L}L2{Esc}", "{Ctrl-L}SO2{Enter}",
        "{Ctrl-L}SC1{Enter}", "{Ctrl-L}Q2{Enter}", "{Right*7}{Up*3}", "{F9}",
    };
    // The keys of the first steps of a session, and whether they leave
    // the bare chart once the design is taken off.
    const auto erasesToBare = [&bare](const std::vector<std::string>& steps, size_t count) {
        std::string keys = toChart + textbookLoad;
        for (size_t i = 0; i < count; ++i) keys += steps[i];
        run(keys);
        test::eraseTheDesign();
        return test::chartArea() == bare;
    };
    for (int round = 0; round < 8; ++round) {
        edits.kinds.clear();
        std::vector<std::string> steps;
        for (int i = 0; i < 30; ++i) {
            // The generator's count of elements is only a guide once the
            // history has moved: an element goes before each new one, so
            // that F8 always has room and its answers reach its dialog.
            std::string step = edits.pick(3) == 0 ? history[edits.pick(12)] : edits.next();
            if (step.starts_with("{F8}")) step = "{Del}" + step;
            steps.push_back(step);
            if (edits.kinds.size() > 6) edits.kinds.resize(6);
        }
        if (erasesToBare(steps, steps.size())) continue;
        size_t failing = 1;
        while (erasesToBare(steps, failing)) ++failing;
        std::string keys;
        for (size_t i = 0; i < failing; ++i) keys += steps[i] + " ";
        FAIL() << "the design stays on the chart after: " << keys;
    }
}

TEST(Delete, TheFirstAMiddleAndTheLastElement) {
    const std::string start = toChart + textbookLoad;
    const std::string c1 = "{F8}C15.92{Enter}P";
    const std::string l2 = "{F8}L0.07958{Enter}S";
    const std::string c3 = "{F8}C30{Enter}S";
    const std::string all = start + c1 + l2 + c3;
    struct Case {
        const char* name;
        std::string deletion;
        std::string remaining;
    };
    const Case cases[] = {
        {"first", "{F6}{Del}", l2 + c3},
        {"middle", "{F6}{F6}{Del}", c1 + c3},
        {"last, the cursor selected", "{Del}", c1 + l2},
        {"last, selected", "{F6}{F6}{F6}{Del}", c1 + l2},
    };
    for (const Case& c : cases) {
        const Outcome deleted = run(all + c.deletion);
        const Outcome direct = run(start + c.remaining);
        EXPECT_EQ(deleted.elementCount, 2) << c.name;
        EXPECT_TRUE(deleted.pixels == direct.pixels) << differences(deleted, direct) << c.name;
        for (size_t k = 1; k <= 2; ++k)
            EXPECT_EQ(deleted.elements[k], direct.elements[k]) << c.name;
    }
    // Down to no element, then a beep.
    const Outcome none = run(start + c1 + "{Del}");
    EXPECT_EQ(none.elementCount, 0);
    EXPECT_TRUE(none.pixels == run(start).pixels);
    EXPECT_EQ(run(start + c1 + "{Del}{Del}").beeps, none.beeps + 1);
    // A deletion is one undo step.
    EXPECT_TRUE(run(all + "{F6}{F6}{Del}{Ctrl-Z}").pixels == run(all).pixels);
}

} // namespace
} // namespace velmora
