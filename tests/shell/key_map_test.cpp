// The key map as the main loop, the trap and the pointer's wheel ask it:
// which binding a key text has, the handlers, and the regulation key of
// each element.

#include "platform/keyboard.h"
#include "shell/key_map.h"

#include <gtest/gtest.h>

#include <string>

namespace velmora {
namespace {

TEST(KeyMap, TheMainLoopFindsABindingByItsKeyText) {
    struct Case {
        std::string keyText;
        const char* name; // nullptr: no binding
        KeySource source;
    };
    const Case cases[] = {
        {extendedKey(scanUp), "arrow keys", KeySource::cursor},
        {extendedKey(scanLeft), "arrow keys", KeySource::cursor},
        {extendedKey(scanDelete), "Del", KeySource::extended},
        {"\x14", "ctrl-T", KeySource::typed},
        {"t", "t", KeySource::typed},
        {"T", "T", KeySource::typed},
        {";", ";", KeySource::typed},
        {"", nullptr, KeySource::typed},
        {"\x01", nullptr, KeySource::typed},           // ctrl-A has no command
        {"H", "H", KeySource::typed},                  // the letter, not the scan code of Up
        {extendedKey('q'), nullptr, KeySource::typed}, // a scan code is no character
    };
    for (const Case& c : cases) {
        const KeyBinding* binding = mainLoopKey(c.keyText);
        if (c.name == nullptr) {
            EXPECT_EQ(binding, nullptr) << c.keyText;
            continue;
        }
        ASSERT_NE(binding, nullptr) << c.name;
        EXPECT_EQ(binding->name, c.name);
        EXPECT_EQ(binding->source, c.source) << c.name;
        EXPECT_NE(binding->handler, nullptr) << c.name;
    }
}

// The keys of the main loop and the trap run their handler; the pointer and
// F12 are served elsewhere and have none.
TEST(KeyMap, TheKeysTheProgramServesHaveHandlers) {
    for (const KeyBinding& key : keyMap()) {
        const bool servedElsewhere =
            key.source == KeySource::pointer || key.source == KeySource::host;
        EXPECT_EQ(key.handler == nullptr, servedElsewhere) << key.name;
    }
    for (int n = 1; n <= functionKeyCount; ++n) EXPECT_NE(functionKeyHandler(n), nullptr) << n;
    EXPECT_EQ(functionKeyHandler(0), nullptr);
    EXPECT_EQ(functionKeyHandler(functionKeyCount + 1), nullptr);
}

TEST(KeyMap, RegulationKeysOfEveryElement) {
    const std::string raise = "ASDFGHJK", lower = "ZXCVBNM,";
    const std::string raiseParam = "asdfghjk", lowerParam = "zxcvbnm;";
    for (int k = 1; k <= 8; ++k) {
        const auto i = static_cast<size_t>(k - 1);
        EXPECT_EQ(regulationKey(k, true, false), raise[i]) << k;
        EXPECT_EQ(regulationKey(k, false, false), lower[i]) << k;
        EXPECT_EQ(regulationKey(k, true, true), raiseParam[i]) << k;
        EXPECT_EQ(regulationKey(k, false, true), lowerParam[i]) << k;
    }
}

} // namespace
} // namespace velmora
