// The help over the chart as a user meets it: F4 shows the key page, F4
// again the page of the other keys and back, any other key the chart as it
// was; and the help pages, the README's key table and the manual page naming
// the keys of the key map.

#include "program/program.h"
#include "shell/key_map.h"
#include "support/program_run.h"
#include "support/scripted.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace velmora {
namespace {

using test::runHeadless;
using test::ScratchFolder;

using KeySet = std::set<std::string>;

// Every key of the key map: the README's key table and the manual page
// describe each of them.
KeySet mapKeys() {
    KeySet keys;
    for (const KeyBinding& key : keyMap()) keys.insert(std::string(key.name));
    return keys;
}

// The keys the first help page does not name: the second page lists them.
KeySet otherKeys() {
    KeySet keys;
    for (const KeyBinding& key : keyMap())
        if (key.firstPageRow == 0) keys.insert(std::string(key.name));
    return keys;
}

// The first page names three rows in words rather than by their keys.
struct WordedRow {
    const char* words;
    KeySet keys;
};
const WordedRow firstPageWordedRows[] = {
    {"arrow keys", {"arrow keys"}},
    {"Key/shift-Key",
     {"A", "Z", "S", "X", "D", "C", "F", "V", "G", "B", "H", "N", "J", "M", "K", ",",
      "a", "z", "s", "x", "d", "c", "f", "v", "g", "b", "h", "n", "j", "m", "k", ";"}},
    {"keys + -", {"+", "-"}},
};

struct Language {
    const char* name;
    const char* configuration;
};
const Language languages[] = {
    {"English", test::englishConfiguration},
    {"Italian", "299.792,20,,i,32,32\r\n"},
};

// The chart with its diagram switched off, so that only the pages' texts
// are left on it to read.
const std::string toBareChart = " 50{Enter}100{Enter}{F1}{Idle 2}";

struct Shown {
    std::vector<std::string> screen;
    std::vector<uint8_t> pixels;
    std::vector<std::string> trace;
};

Shown run(const Language& language, const std::string& keys) {
    ScratchFolder folder;
    folder.write("kvx.cfg", language.configuration);
    const auto result = runHeadless(keys, {"--idle-polls", "5"});
    return {result.screen, g.platform.screen.pixels, result.trace};
}

// Columns 2..58 of the rows the pages use: the chart area inside its frame.
std::vector<std::string> chartTextRows(const std::vector<std::string>& screen) {
    std::vector<std::string> rows;
    for (size_t row = 1; row < 24 && row < screen.size(); ++row)
        rows.push_back(test::cellsOf(screen[row], 2, 57));
    return rows;
}

std::string trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The keys a field of a help line names: "<ctrl-Z/Y>" is ctrl-Z and ctrl-Y,
// "<F1><F2>" F1 and F2, a field without brackets names one key.
KeySet keysOfHelpField(const std::string& field) {
    KeySet keys;
    if (field.find('<') == std::string::npos) {
        keys.insert(field);
        return keys;
    }
    for (size_t open = field.find('<'); open != std::string::npos;
         open = field.find('<', open + 1)) {
        const size_t close = field.find('>', open + 1);
        if (close == std::string::npos) break;
        std::string name = field.substr(open + 1, close - open - 1);
        const size_t slash = name.find('/');
        // "/" itself is no key of the program; "<ctrl-S/R>" is two keys.
        if (slash != std::string::npos && slash > 0 && name.rfind("ctrl-", 0) == 0) {
            keys.insert(name.substr(0, slash));
            keys.insert("ctrl-" + name.substr(slash + 1));
        } else {
            keys.insert(name);
        }
    }
    return keys;
}

// The keys of the lines "KEY  ->  what it does" of a page.
KeySet keysOfPage(const std::vector<std::string>& rows) {
    KeySet keys;
    for (const std::string& row : rows) {
        const size_t arrow = row.find("->");
        if (arrow == std::string::npos) continue;
        keys.merge(keysOfHelpField(trimmed(row.substr(0, arrow))));
    }
    return keys;
}

// Every key the first page names: its bracketed keys anywhere on a line,
// and the rows it names in words.
KeySet keysOfFirstPage(const std::vector<std::string>& rows) {
    KeySet keys;
    for (const std::string& row : rows) {
        if (row.find('<') != std::string::npos) keys.merge(keysOfHelpField(row));
        for (const WordedRow& worded : firstPageWordedRows)
            if (row.find(worded.words) != std::string::npos)
                keys.insert(worded.keys.begin(), worded.keys.end());
    }
    return keys;
}

// The keys of a key cell of the documents: "ctrl-Z / ctrl-Y", "F1 F2 F3",
// "A/Z S/X … K/,", "T, T", "+ / -", "arrow keys".
KeySet keysOfDocumentCell(const std::string& cell) {
    if (cell == "arrow keys") return {cell};
    KeySet keys;
    std::istringstream words(cell);
    for (std::string word; words >> word;) {
        if (word == "/" || word == "," || word == "…" || word == "...") continue;
        if (word.size() > 1 && word.back() == ',' && word.find('/') == std::string::npos)
            word.pop_back();
        const size_t slash = word.find('/');
        if (word.size() > 1 && slash != std::string::npos) {
            keys.insert(word.substr(0, slash));
            keys.insert(word.substr(slash + 1));
        } else {
            keys.insert(word);
        }
    }
    return keys;
}

std::string sourceFile(const std::string& name) {
    return std::string(VELMORA_TEST_SOURCE_DIR) + "/../" + name;
}

// The first column of every row of the table under "## Keys".
KeySet readmeKeys() {
    KeySet keys;
    bool inSection = false;
    for (const std::string& line : test::readLines(sourceFile("README.md"))) {
        if (line.rfind("## ", 0) == 0) inSection = line == "## Keys";
        if (!inSection || line.rfind("| ", 0) != 0) continue;
        const std::string cell = line.substr(2, line.find(" |", 1) - 2);
        if (cell != "Key") keys.merge(keysOfDocumentCell(cell));
    }
    return keys;
}

void replaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// A tag line of the manual page as it reads: font changes, quotes of the
// alternating macros and escaped minus signs undone.
std::string plainTag(std::string tag) {
    for (const char* macro : {".BR ", ".BI ", ".B "})
        if (tag.rfind(macro, 0) == 0) tag.erase(0, std::string(macro).size());
    for (const char* font : {"\\fB", "\\fR", "\\fI"}) replaceAll(tag, font, "");
    replaceAll(tag, "\\-", "-");
    replaceAll(tag, "\"", "");
    return tag;
}

// The tag of every .TP entry of the KEYS section.
KeySet manualKeys() {
    const std::vector<std::string> lines = test::readLines(sourceFile("data/velmora.1"));
    KeySet keys;
    bool inSection = false;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].rfind(".SH ", 0) == 0) inSection = lines[i] == ".SH KEYS";
        if (!inSection || lines[i] != ".TP" || i + 1 >= lines.size()) continue;
        std::string tag = lines[++i];
        // A tag continued on the next line.
        while (!tag.empty() && tag.back() == '\\' && i + 1 < lines.size()) {
            tag.pop_back();
            tag += lines[++i];
        }
        keys.merge(keysOfDocumentCell(plainTag(tag)));
    }
    return keys;
}

KeySet without(const KeySet& keys, const KeySet& taken) {
    KeySet left;
    std::set_difference(keys.begin(), keys.end(), taken.begin(), taken.end(),
                        std::inserter(left, left.end()));
    return left;
}

TEST(HelpPages, SecondPageListsTheOtherKeysInBothLanguages) {
    for (const Language& language : languages) {
        const Shown chart = run(language, toBareChart);
        const Shown second = run(language, toBareChart + "{F4}{F4}");
        const auto rows = chartTextRows(second.screen);
        EXPECT_EQ(keysOfPage(rows), otherKeys()) << language.name;
        EXPECT_EQ(trimmed(rows[0]), "VELMORA") << language.name;
        // Its version is the program's.
        EXPECT_EQ(trimmed(rows[1]), std::string("ver. ") + VELMORA_VERSION) << language.name;
        ASSERT_EQ(second.screen.size(), 25u);
        const std::string exit = language.name == std::string("English")
                                     ? "     press a key to exit"
                                     : "premere un tasto per uscire ";
        EXPECT_EQ(test::cellsOf(second.screen[23], 15, static_cast<int>(exit.size())), exit)
            << language.name;
        // Nothing of it beyond the chart area: the panel is as the chart left it.
        for (size_t row = 0; row < 25; ++row)
            EXPECT_EQ(test::cellsOf(second.screen[row], 59, 22),
                      test::cellsOf(chart.screen[row], 59, 22))
                << language.name << ", row " << row + 1;
    }
}

TEST(HelpPages, F4TurnsBetweenThePagesAndAnyOtherKeyPutsTheChartBack) {
    const Language& english = languages[0];
    const std::string toChart = " 50{Enter}100{Enter}{Right*9}{Up*4}{Idle 2}";
    const Shown chart = run(english, toChart);
    const Shown first = run(english, toChart + "{F4}");
    const Shown second = run(english, toChart + "{F4}{F4}");
    EXPECT_NE(second.screen, first.screen);
    // F4 on the second page turns back to the first, exactly as it came up.
    EXPECT_EQ(run(english, toChart + "{F4}{F4}{F4}").pixels, first.pixels);
    // Any other key, on either page, puts the chart back as it was; the F4
    // that turned a page is not served again afterwards.
    for (const char* keys : {"{F4}x", "{F4}{F4}x", "{F4}{F4}{F4}{Esc}", "{F4}{F4}{Right}"})
        EXPECT_EQ(run(english, toChart + keys + "{Idle 3}").pixels, chart.pixels) << keys;
}

TEST(HelpPages, TheFirstPageNamesEachOfItsKeysOnTheRowOfTheMap) {
    const auto rows = chartTextRows(run(languages[0], toBareChart + "{F4}").screen);
    const KeySet firstPage = keysOfFirstPage(rows);
    for (const KeyBinding& key : keyMap()) {
        if (key.firstPageRow == 0) continue;
        const auto row = static_cast<size_t>(key.firstPageRow - 2);
        ASSERT_LT(row, rows.size()) << key.name;
        EXPECT_TRUE(keysOfFirstPage({rows[row]}).count(std::string(key.name)))
            << key.name << " is not on row " << key.firstPageRow << ": " << rows[row];
    }
    EXPECT_EQ(without(firstPage, mapKeys()), KeySet{}) << "keys of the first page the map lacks";
    EXPECT_EQ(without(firstPage, otherKeys()), firstPage) << "keys on both help pages";
}

TEST(HelpPages, TheReadmeAndTheManualNameEveryKeyOfTheMap) {
    const KeySet readme = readmeKeys();
    const KeySet manual = manualKeys();
    EXPECT_EQ(without(mapKeys(), readme), KeySet{}) << "keys with no row in the README's key table";
    EXPECT_EQ(without(mapKeys(), manual), KeySet{}) << "keys with no entry in the manual page";
    EXPECT_EQ(without(readme, mapKeys()), KeySet{}) << "keys of the README the map lacks";
    EXPECT_EQ(without(manual, mapKeys()), KeySet{}) << "keys of the manual page the map lacks";
}

} // namespace
} // namespace velmora
