#pragma once
// The application shell's data: constants and configuration, the language
// and its texts, the saved screen areas, the entry field and the main loop's
// flags.

#include "platform/image.h"

#include <array>
#include <cstdint>
#include <string>

namespace velmora {

// The texts that differ between the two languages, code page 437 bytes.
struct LanguageTexts {
    std::string textPleaseWait;
    std::string textPressKeyToContinue;
    std::string textElementHeader;
    std::string textKeyHint;
    std::string textSwrLabel;
    std::string textValuePrompt;
    std::string textReactancePrompt;
    std::string textLineImpedancePrompt;
    std::string textVelocityFactorPrompt;
    std::string textAttenuationPrompt;
    std::string textStartFormPrompt;
    std::string textReflectionTitle;
    std::string textSweepStartPrompt;
    std::string textSweepStopPrompt;
    std::string textSweepStepPrompt;
    std::string textPrinterChoice;
    std::string textSizeChoice;
    std::string textPressKeyToExit;
    std::string textError;
    std::string textTolZ;
    std::string textTolC;
    std::string textTolL;
    std::string textTolLineLength;
    std::string textTolLineImpedance;
    std::string textPressEscToQuit;
    std::string textBufferFull;
    std::string textLoadTitle;
    std::string textSaveTitle;
    std::string textPointsPerArcTitle;
    std::string textFileNotFound;
    std::string textFileNotSaved;
    std::string textMeasuredLoadTitle;
    std::string textBadS1pFile;
    std::string textConfirm;
};

inline constexpr int entryBufferSlots = 31;

struct ShellState {
    // Constants
    double pi = 3.1415927;
    double twoPi = 2 * 3.1415927;
    double degPerRad = 57.29578;

    // Configuration (kvx.cfg)
    double lightSpeed = 299.792; // metre·MHz
    double cfgPointsPerArc = 20;
    std::string dataPath;            // put in front of every network file name
    std::string language;            // "I" or "E" once chosen
    int16_t kbdRateRun = 32;         // repeat-rate code at start-up; 32 leaves it alone
    int16_t kbdRateExit = 32;        // repeat-rate code at quit
    std::string signature;           // first line of every network file
    std::string installedDataFolder; // where kvx.pic was installed; empty if unknown

    // Language texts
    LanguageTexts texts;

    // Saved screen areas
    Image promptAreaImage;              // 168x29 pixels at (472,294)
    double promptAreaSaved = 0;         // 1: restorePromptArea puts the picture back
    std::array<Image, 3> chartSnapshot; // chart area in three bands

    // Entry field
    std::array<double, entryBufferSlots> entryBuffer{}; // character codes typed
    double entryColumn = 0;                             // column where the next character goes
    double blinkCounter = 0;                            // keyboard polls, 0..299
    std::string inputText;                              // last entry: the characters typed
    double inputValue = 0;                              // last entry: their value

    // Main loop
    int16_t cursorMoved = 0;   // 1: cursor moved, readout not yet refreshed
    int16_t quitConfirmed = 0; // 1: the loop ends
};

} // namespace velmora
