// The names of a replacement's new file: what the page's start-up takes for
// a save that never finished, and nothing else.

#include "output/network_file_store.h"
#include "support/scripted.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {
namespace {

TEST(ReplacementNames, TheNewFileOfAnUnfinishedReplacementNamesTheFileItReplaces) {
    test::ScratchFolder folder;
    folder.write("12.kvx", "old");
    FileReplacement replacement("12.kvx");
    ASSERT_TRUE(replacement.write("new"));
    // The replacement is still open here, so its new file lies in the folder beside the old one.
    // The listing must find exactly one other name, since temporaries[0] is read below.
    std::vector<std::string> temporaries;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
        const std::string name = entry.path().filename().string();
        if (name != "12.kvx") temporaries.push_back(name);
    }
    ASSERT_EQ(temporaries.size(), 1u);
    EXPECT_EQ(replacedFileOf(temporaries[0]), std::optional<std::string_view>("12.kvx"))
        << temporaries[0];
}

TEST(ReplacementNames, OtherNamesAreNone) {
    // Each name misses the form in one way: a suffix of three, five or seven characters, a hyphen
    // in it, an underscore for the dot, or nothing before the dot.
    for (const std::string_view name : {"12.kvx", "12.kvx.tmp", "12.kvx.Ab-dEf", "12.kvx_AbCdEf",
                                        ".AbCdEf", "12.kvx.AbCdEfG", "12.kvx.AbCdE"})
        EXPECT_EQ(replacedFileOf(name), std::nullopt) << name;
    // Digits count as well as letters, and only the last suffix is cut off, so the replaced name
    // keeps its own dot.
    EXPECT_EQ(replacedFileOf("last-sweep.s1p.x9Y8z7"),
              std::optional<std::string_view>("last-sweep.s1p"));
}

} // namespace
} // namespace velmora
