// Sequential text files: items read from LF and CR LF files, junk that must
// not hurt, and the exact bytes written.

#include "platform/text_file.h"
#include "support/time_limit.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace velmora {
namespace {

// Runs TextFile against real files in the test's temp folder, in both directions. For reading,
// writeBytes lays down exact bytes and the items are then taken out one after another, so an item
// ended in the wrong place shows in the ones after it. For writing, lines go out through TextFile
// and are compared as raw bytes by bytesOf or read back as items. The helpers text and number
// expect an item to be there; reads that must fail call readTextItem and readNumberItem directly,
// with preset values that must survive.
class TextFileTest : public testing::Test {
  protected:
    // Named after the test as well, so that tests run in parallel never
    // share a file.
    static std::string path(const std::string& name) {
        // A parameterised test's name ends in a slash and its index, as in
        // "ReadsTextsNumbersAndCommas/0". Left in, the slash would make the name a path into a
        // folder that does not exist. There is a current test only while one runs, so this cannot
        // be called from static initialisation.
        std::string test = testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(test.begin(), test.end(), '/', '_');
        const std::string file = "velmora_text_file_" + test + "_" + name;
        return (std::filesystem::path(testing::TempDir()) / file).string();
    }
    // Binary mode keeps CR and LF exactly as given, and the file is closed before its path is
    // returned, so the call can stand inside openForReading.
    static std::string writeBytes(const std::string& name, const std::string& bytes) {
        const std::string p = path(name);
        std::FILE* f = std::fopen(p.c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
        return p;
    }
    static std::string bytesOf(const std::string& p) {
        std::vector<uint8_t> bytes;
        EXPECT_TRUE(loadWholeFile(p, bytes));
        return {bytes.begin(), bytes.end()};
    }
    // The preset differs from the empty text, which is a valid item, so a failed read is not
    // mistaken for an empty line.
    static std::string text(TextFile& f) {
        std::string t = "(unread)";
        EXPECT_TRUE(f.readTextItem(t));
        return t;
    }
    // Preset to -999 because 0 is a valid result: a line without a number reads as 0.
    static double number(TextFile& f) {
        double v = -999;
        EXPECT_TRUE(f.readNumberItem(v));
        return v;
    }
};

// The same items with either line end.
class LineEndTest : public TextFileTest, public testing::WithParamInterface<const char*> {};

TEST_P(LineEndTest, ReadsTextsNumbersAndCommas) {
    const std::string e = GetParam();
    TextFile f;
    // Leading blanks are skipped before abc, the " tail" after the closing quote is dropped up to
    // its comma, and in "1,2 3" a blank ends a number just as the comma does.
    ASSERT_TRUE(f.openForReading(
        writeBytes("items", "VELMORA01" + e + " 1.5 " + e + "-2E+023 " + e + e + "  abc, def" + e +
                                "\"a, b\" tail,next" + e + "1,2 3" + e + "-.25")));
    EXPECT_EQ(text(f), "VELMORA01");
    EXPECT_EQ(number(f), 1.5);
    EXPECT_EQ(number(f), -2e23);
    EXPECT_EQ(number(f), 0) << "a line without a number";
    EXPECT_EQ(text(f), "abc");
    EXPECT_EQ(text(f), "def");
    EXPECT_EQ(text(f), "a, b") << "a quoted text holds commas";
    EXPECT_EQ(text(f), "next");
    EXPECT_EQ(number(f), 1);
    EXPECT_EQ(number(f), 2);
    EXPECT_EQ(number(f), 3);
    EXPECT_EQ(number(f), -0.25) << "the last item needs no line end";
    double v = 7;
    std::string t = "kept";
    EXPECT_FALSE(f.readNumberItem(v));
    EXPECT_FALSE(f.readTextItem(t));
    EXPECT_EQ(v, 7);
    EXPECT_EQ(t, "kept");
}

INSTANTIATE_TEST_SUITE_P(LfAndCrLf, LineEndTest, testing::Values("\n", "\r\n"));

TEST_F(TextFileTest, EmptyLinesAreEmptyTextsAndTheEndIsNoItem) {
    TextFile f;
    ASSERT_TRUE(f.openForReading(writeBytes("empty_lines", "\r\n\r\nX\r\n   ")));
    EXPECT_EQ(text(f), "");
    EXPECT_EQ(text(f), "");
    EXPECT_EQ(text(f), "X");
    // An empty line is an item and reads as true with "", so only the return value tells it from
    // the end of the file.
    std::string t;
    EXPECT_FALSE(f.readTextItem(t)) << "only blanks before the end";
}

TEST_F(TextFileTest, JunkBytesAreReadAsCharacters) {
    // The explicit length keeps all five bytes; without it the string would end at the leading
    // zero and be empty.
    const std::string junk = std::string("\0ab\xff\x01", 5);
    TextFile f;
    ASSERT_TRUE(f.openForReading(writeBytes("junk", junk + "\n" + junk + "\n 42 \n")));
    EXPECT_EQ(text(f), junk);
    EXPECT_EQ(number(f), 0);
    EXPECT_EQ(number(f), 42) << "the items after the junk are still in step";
}

// An item is read from at most maxItemBytes bytes, blanks and separator
// included: within them it is read whole, beyond them it fails, and so does
// every later item, since where they begin is lost.
TEST_F(TextFileTest, ItemsEndWithinTheirBoundOrTheFileIsDamaged) {
    constexpr size_t bound = TextFile::maxItemBytes;
    const std::string longestPath = "/" + std::string(4094, 'p'); // PATH_MAX less its zero
    // Two bytes short of the bound, so x with CR LF fills it exactly, as does x with one more
    // character and a comma. One more character and CR LF makes bound + 1, which must fail. The
    // quoted path takes 2 + 1 + 4095 + 1 + 2 = 4101 bytes, so the bound cannot be lower than that.
    const std::string x(bound - 2, 'x');
    struct Case {
        const char* name;
        std::string item;
        bool read; // as a text and as a number
        std::string text;
    };
    const std::vector<Case> cases{
        {"the longest path, quoted", "  \"" + longestPath + "\"\r\n", true, longestPath},
        {"bound with its line end", x + "\r\n", true, x},
        {"bound with its comma", x + "x,", true, x + "x"},
        {"line end beyond the bound", x + "x\r\n", false, ""},
        {"blanks beyond the bound", std::string(bound, ' ') + "x\n", false, ""},
        {"a number's blanks beyond the bound", "1" + std::string(bound, ' ') + "\n", false, ""},
    };
    for (const Case& c : cases) {
        for (const bool asNumber : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (asNumber ? " as a number" : " as a text"));
            TextFile f;
            // The 7 behind the item shows where reading stopped: it comes next after an item read
            // whole, and stays out of reach after one that failed.
            ASSERT_TRUE(f.openForReading(writeBytes("bound", c.item + "7\n")));
            std::string t = "kept";
            double v = -1;
            // Only one of the two reads runs on each file, so in the number runs t must still be
            // "kept".
            EXPECT_EQ(asNumber ? f.readNumberItem(v) : f.readTextItem(t), c.read);
            EXPECT_EQ(t, c.read && !asNumber ? c.text : "kept");
            if (!c.read) {
                EXPECT_EQ(v, -1);
            }
            v = -1;
            EXPECT_EQ(f.readNumberItem(v), c.read) << "the item after it";
            EXPECT_EQ(v, c.read ? 7 : -1);
        }
    }
}

using test::TimeLimit;

TEST_F(TextFileTest, AHugeFileWithoutSeparatorGivesNoItem) {
    const TimeLimit limit;
    const std::string huge = writeBytes("huge", "");
    // 8 GiB; the shift is done in uintmax_t because 8 << 30 does not fit a 32-bit int.
    std::filesystem::resize_file(huge, uintmax_t{8} << 30); // a hole: zeros, no separator
    TextFile f;
    ASSERT_TRUE(f.openForReading(huge));
    std::string t = "kept";
    double v = -1;
    EXPECT_FALSE(f.readTextItem(t));
    EXPECT_FALSE(f.readNumberItem(v));
    EXPECT_EQ(t, "kept");
    EXPECT_EQ(v, -1);
    std::filesystem::remove(huge);
}

// A named pipe without a writer would make the open wait for one; a device
// or a folder is no file of the program's. None is opened, and none waits.
TEST_F(TextFileTest, OnlyARegularFileIsOpenedForReading) {
    const TimeLimit limit;
    const std::string fifo = path("fifo");
    const std::string endless = path("endless");
    const std::string folder = path("folder");
    // Leftovers of an earlier run go first: mkfifo fails and create_symlink throws when the name
    // is taken. Removing endless removes the link, not the device it leads to.
    std::filesystem::remove(fifo);
    std::filesystem::remove(endless);
    std::filesystem::remove_all(folder);
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // Reached through a link, so the kind of file must be judged by the link's target. The device
    // never comes to an end, so loading it whole would never finish.
    std::filesystem::create_symlink("/dev/zero", endless);
    std::filesystem::create_directory(folder);
    for (const std::string& p : {fifo, endless, folder, std::string("/dev/null")}) {
        SCOPED_TRACE(p);
        TextFile f;
        EXPECT_FALSE(f.openForReading(p));
        std::vector<uint8_t> bytes;
        EXPECT_FALSE(loadWholeFile(p, bytes));
    }
    // The counterpart: an ordinary file does open, so the refusals above are not simply a refusal
    // of everything.
    TextFile f;
    EXPECT_TRUE(f.openForReading(writeBytes("plain", "1,2")));
    std::filesystem::remove(fifo);
    std::filesystem::remove(endless);
    std::filesystem::remove_all(folder);
}

// Every text is written so that it reads back as itself: plain where that
// works, so the program's own texts stand as they always did.
TEST_F(TextFileTest, TextsAreWrittenSoThatTheyReadBack) {
    struct Case {
        const char* text;
        const char* written;
        const char* readBack; // the text itself, but for a leading quote
    };
    // Quotes are added for a comma anywhere or a blank or tab in front; blanks inside or at the
    // end stay plain.
    const Case cases[] = {
        {"A", "A", "A"},
        {"1 ", "1 ", "1 "},
        {"", "", ""},
        {"a b", "a b", "a b"},
        {"a,b", "\"a,b\"", "a,b"},
        {" ", "\" \"", " "},
        {" x", "\" x\"", " x"},
        {"\tx", "\"\tx\"", "\tx"},
        {",", "\",\"", ","},
        // A quote has no form that reads back whole: it goes plain.
        {"\"x", "\"x", "x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(textItem(c.text), c.written);
        const std::string p = writeBytes("item", "");
        {
            // The block ends the writer's life before the file is read, so the test relies on the
            // destructor to finish the file.
            TextFile f;
            ASSERT_TRUE(f.openForWriting(p));
            EXPECT_TRUE(f.writeTextLine(c.text));
            EXPECT_TRUE(f.writeTextLine("next"));
        }
        TextFile f;
        ASSERT_TRUE(f.openForReading(p));
        std::string first;
        std::string second;
        EXPECT_TRUE(f.readTextItem(first));
        EXPECT_TRUE(f.readTextItem(second));
        EXPECT_EQ(first, c.readBack);
        // Also shows that an opening quote without a closing one, as in "x, ends at its line and
        // does not swallow the next.
        EXPECT_EQ(second, "next");
    }
}

TEST_F(TextFileTest, WritesNumberTextBlankAndCrLf) {
    const std::string p = path("written");
    {
        TextFile f;
        ASSERT_TRUE(f.openForWriting(p));
        EXPECT_TRUE(f.writeTextLine("VELMORA01"));
        EXPECT_TRUE(f.writeNumberLine(1.5));
        EXPECT_TRUE(f.writeNumberLine(-1e22));
        EXPECT_TRUE(f.writeNumberLine(0.25));
        EXPECT_TRUE(f.writeTextLine(""));
        EXPECT_TRUE(f.writeNumberLine(84));
    }
    // A number has a blank in the place of a minus sign and another blank behind it. 0.25 loses
    // its leading zero, and -1e22 gets a signed exponent of three digits.
    EXPECT_EQ(bytesOf(p), "VELMORA01\r\n 1.5 \r\n-1E+022 \r\n .25 \r\n\r\n 84 \r\n");

    TextFile f;
    ASSERT_TRUE(f.openForReading(p));
    EXPECT_EQ(text(f), "VELMORA01");
    EXPECT_EQ(number(f), 1.5);
    EXPECT_EQ(number(f), -1e22);
    EXPECT_EQ(number(f), 0.25);
    EXPECT_EQ(text(f), "");
    EXPECT_EQ(number(f), 84);
}

TEST_F(TextFileTest, WritingReplacesTheFile) {
    // Longer than the new text, so any old bytes left behind would show.
    const std::string p = writeBytes("replaced", "old contents that are longer\r\n");
    TextFile f;
    ASSERT_TRUE(f.openForWriting(p));
    EXPECT_TRUE(f.writeTextLine("new"));
    // f is still alive here, so it must be closed before the bytes are compared; otherwise the
    // line could still be in a buffer.
    f.close();
    EXPECT_EQ(bytesOf(p), "new\r\n");
}

TEST_F(TextFileTest, FilesThatCannotBeOpenedDoNothing) {
    TextFile f;
    EXPECT_FALSE(f.openForReading(path("missing")));
    EXPECT_FALSE(f.openForWriting(path("no_such_folder/x.kvx")));
    // After the failed opens f has no file, and reads and writes report false.
    EXPECT_FALSE(f.writeNumberLine(1));
    EXPECT_FALSE(f.writeTextLine("x"));
    double v = 3;
    EXPECT_FALSE(f.readNumberItem(v));
    EXPECT_EQ(v, 3);
    // A folder opens on some systems but yields no item.
    if (f.openForReading(testing::TempDir())) {
        std::string t;
        EXPECT_FALSE(f.readTextItem(t));
    }
}

TEST_F(TextFileTest, LoadWholeFileGivesEveryByte) {
    std::string bytes;
    // 7 and 256 share no factor, so the bytes run through all 256 values, zero, CR and LF among
    // them, before they repeat.
    for (int i = 0; i < 70000; ++i) bytes += static_cast<char>(i * 7 % 256);
    // Filled beforehand, so a load that appended instead of replacing would show.
    std::vector<uint8_t> loaded{1, 2, 3};
    ASSERT_TRUE(loadWholeFile(writeBytes("whole", bytes), loaded));
    EXPECT_EQ(std::string(loaded.begin(), loaded.end()), bytes);

    EXPECT_FALSE(loadWholeFile(path("missing"), loaded));
    EXPECT_FALSE(loadWholeFile(testing::TempDir(), loaded));
}

} // namespace
} // namespace velmora
