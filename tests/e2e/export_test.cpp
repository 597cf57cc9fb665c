// Export (ctrl-E) through the real main loop: the question in both
// languages, the refusal without elements, both files written under the
// typed number with the message in the title, and a file that cannot be
// replaced left as it was.

#include "support/file_lines.h"
#include "support/program_run.h"
#include "support/scratch_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace velmora {
namespace {

using test::cellsOf;
using test::linesOf;
using test::runHeadless;
using test::ScratchFolder;

// The space leaves the help page, then 50 answers Z0 and 100 answers f0 in MHz; the header and the
// frequency range checked below follow from these two.
const std::string toChart = " 50{Enter}100{Enter}";
// A start point and two elements.
const std::string design = toChart + "{F9}{F8}L0.05{Enter}S{F8}C22{Enter}P";

// Makes no folder of its own: the caller's ScratchFolder must already exist and outlive the run,
// so that the files written can still be read afterwards.
test::RunResult run(const std::string& script) {
    return runHeadless(script, {"--idle-polls", "20"});
}

// The whole trace line must match, so a title with a different number, folder or reason does not
// count.
bool traced(const test::RunResult& r, const std::string& line) {
    return std::find(r.trace.begin(), r.trace.end(), line) != r.trace.end();
}

// Tests compare this count with that of a run without the export keys, so beeps from elsewhere in
// the session cancel out.
long beeps(const test::RunResult& r) {
    return std::count(r.trace.begin(), r.trace.end(), std::string("beep"));
}

TEST(ExportEndToEnd, AsksSpiceOrTouchstoneInEitherLanguage) {
    for (const auto& [language, question] :
         {std::pair{"e", "S)pice T)ouchstone"}, std::pair{"i", "S)pice o T)ouchstone"}}) {
        ScratchFolder folder;
        folder.write("kvx.cfg", std::string("299.792,20,,") + language + ",32,32\r\n");
        const auto r = run(design + "{Ctrl-E}");
        // The Italian question fills all 20 cells, the English one only 18, so the cells are cut
        // to the question's length before comparing.
        EXPECT_EQ(cellsOf(r.screen.at(21), 60, 20).substr(0, std::string(question).size()),
                  question);
    }
}

TEST(ExportEndToEnd, WithoutElementsABeepAndNoQuestion) {
    ScratchFolder folder;
    folder.write("kvx.cfg", test::englishConfiguration);
    const auto before = run(toChart + "{F9}");
    const auto r = run(toChart + "{F9}{Ctrl-E}");
    EXPECT_EQ(beeps(r), beeps(before) + 1);
    EXPECT_EQ(r.screen, before.screen);
    EXPECT_FALSE(std::filesystem::exists("1.s2p"));
}

TEST(ExportEndToEnd, WritesTheNumberedFileAndSaysSo) {
    ScratchFolder folder;
    std::filesystem::create_directory("nets");
    // The third field is put before the file name as it stands, hence its closing slash: number 7
    // becomes nets/7.s2p.
    folder.write("kvx.cfg", "299.792,20,nets/,e,32,32\r\n");
    const auto before = run(design);
    // One answer is a capital and the other a small letter, so both cases are covered, as is a
    // second export in the same session.
    const auto r = run(design + "{Ctrl-E}T7{Enter}{Ctrl-E}s8{Enter}");
    EXPECT_EQ(beeps(r), beeps(before));
    EXPECT_TRUE(traced(r, "title VELMORA - nets/7.s2p written"));
    EXPECT_TRUE(traced(r, "title VELMORA - nets/8.cir written"));
    const auto s2p = linesOf(folder.read("nets/7.s2p"));
    // Three lines before the data plus 101 frequencies; stopping here keeps the indexing and the
    // subtraction below within range.
    ASSERT_GE(s2p.size(), 104u);
    EXPECT_EQ(s2p[2], "# MHZ S RI R 50");
    EXPECT_EQ(s2p.size() - 3, 101u); // f0 ± 10 %, 101 frequencies
    // The space ends the number, so 90.2 would not pass for 90.
    EXPECT_EQ(s2p[3].substr(0, 3), "90 ");
    EXPECT_EQ(s2p.back().substr(0, 4), "110 ");
    const std::string cir = folder.read("nets/8.cir");
    EXPECT_NE(cir.find(".subckt velmora_net src load\r\n"), std::string::npos);
    EXPECT_NE(cir.find(".ac lin 101 "), std::string::npos);
}

TEST(ExportEndToEnd, AFileThatCannotBeReplacedStaysAndTheTitleSaysWhy) {
    ScratchFolder folder;
    folder.write("kvx.cfg", test::englishConfiguration);
    // A directory holding a file cannot be replaced by a plain file, whatever the user's
    // permissions.
    std::filesystem::create_directory("9.s2p");
    folder.write("9.s2p/keep", "old");
    const auto r = run(design + "{Ctrl-E}T9{Enter}");
    EXPECT_TRUE(traced(r, "title VELMORA - 9.s2p not written: the file cannot be written"));
    EXPECT_EQ(folder.read("9.s2p/keep"), "old");
}

} // namespace
} // namespace velmora
