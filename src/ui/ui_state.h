#pragma once
// The screen services' data: the language texts, the lines of the help page
// of the other keys, the saved screen areas and the entry field.

#include "platform/image.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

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
    // The window title's texts: plain ASCII, "{}" where a field goes
    std::string textTitleEndPoint;          // R, X, SWR, f0
    std::string textTitleEndPointUndefined; // f0
    std::string textTitleLoss;              // the loss in dB, after the SWR
    std::string textSweepSummary;           // start, stop, steps run
    std::string textSweepBest;              // best SWR, its frequency
    std::string textSweepLoss;              // worst and mean loss in dB
    std::string textMonteCarloSummary;      // trials run
    std::string textMonteCarloYield;        // yield at SWR <= 2 in %
    std::string textMonteCarloWorst;        // worst SWR
    std::string textRunEscape;
    std::string textRunBufferFull;
    std::string textPictureSaved;    // F12's message: ... velmora-1.png
    std::string textPictureNotSaved; // ... velmora-1.png: the reason
    // The plot of the last run (ctrl-G): code page 437, "{}" where a field goes
    std::string textPlotSweepTitle; // start, stop, step, frequencies
    std::string textPlotTrialTitle; // tolerances Z, C, L, length, impedance, N, trials run
    std::string textPlotDone;       // how the run ended
    std::string textPlotEscape;
    std::string textPlotBufferFull;
    std::string textPlotLossAxis;    // the sweep plot's second scale
    std::string textPlotLossFigures; // worst and mean loss in dB
    std::string textPlotSwrAxis;     // the SWR axis
    std::string textPlotCountAxis;   // the trial count axis
    std::string textPlotBand;        // low, high edge, frequencies
    std::string textPlotNoBand;
    std::string textPlotAboveTop;     // the top SWR
    std::string textPlotTrialFigures; // worst, best SWR, trials
    std::string textPlotKeys;
    // The band optimiser (ctrl-O): code page 437, "{}" where a field goes
    std::string textOptimiseLowPrompt;
    std::string textOptimiseHighPrompt;
    std::string textOptimiseRunning;
    std::string textOptimiseWorst; // the worst SWR in the band
    std::string textOptimiseLimit; // the Bode-Fano limit as an SWR
    std::string textOptimiseNoLimit;
    std::string textOptimiseKeys;
    std::string textOptimiseE24; // the worst SWR with E24 values
    // The worst transducer loss in dB, where a finite Q makes it the aim
    std::string textOptimiseLoss;
    std::string textOptimiseE24Loss;
    std::string textOptimiseEnd;
    std::string textOptimiseUnavailable;
    // The band view (ctrl-B)
    std::string textBandLoadModel;       // how a fixed load behaves over the band
    std::string textTitleBand;           // worst SWR, lower and upper edge
    std::string textMonteCarloBandYield; // yields at SWR 1.5, 2 and 3 in %, worst band SWR
    std::string textPlotBandKeys;        // the plot's keys with the band histogram's
    std::string textPlotBandFigures;     // band edges, worst and best band SWR, trials
    // Automatic matching (ctrl-L): code page 437, "{}" where a field goes
    std::string textMatchKindPrompt;
    std::string textMatchStubPrompt;
    std::string textMatchCount; // the number of solutions, twice
    std::string textMatchKeys;
    std::string textMatchNone;
    // The quality factor (ctrl-Q): code page 437
    std::string textQualityTitle;
    std::string textExportChoice;          // S)pice or T)ouchstone
    std::string textExportTitle;           // over the file number
    std::string textExportWritten;         // the file's name
    std::string textTitleExportWritten;    // the file's name, in the title
    std::string textTitleExportNotWritten; // the file's name and why, in the title
};

inline constexpr int entryBufferSlots = 31;

// A line of the help page of the other keys in both languages: the key,
// "->" and what it does.
struct KeyHelpLine {
    std::string_view english;
    std::string_view italian;
};

struct UiState {
    // Language texts
    std::string language; // "I" or "E" once chosen (kvx.cfg or the language screen)
    LanguageTexts texts;

    // The help page of the other keys: its lines in order, from the key map
    std::vector<KeyHelpLine> otherKeyLines;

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
};

} // namespace velmora
