#pragma once
// The platform layer's own data: the screen in colour indices, the text
// position, the keyboard queue and function-key trap, the pointer's events,
// the window title, the chance source and the printer sink. Part of the
// program's one global data area.

#include <array>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace velmora {

class Host;

inline constexpr int screenWidth = 640;
inline constexpr int screenHeight = 350;
inline constexpr int textRows = 25;
inline constexpr int textColumns = 80;
inline constexpr int cellWidth = 8;
inline constexpr int cellHeight = 14;

struct ScreenState {
    std::vector<uint8_t> pixels =
        std::vector<uint8_t>(screenWidth * screenHeight, 0); // colour 0..15
    // 6-bit rgbRGB value of each colour number: the standard 16 colours at
    // first; a change stays for the rest of the run.
    std::array<uint8_t, 16> palette{0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};
    int16_t viewX1 = 0; // clipping rectangle in screen pixels, inclusive
    int16_t viewY1 = 0;
    int16_t viewX2 = screenWidth - 1;
    int16_t viewY2 = screenHeight - 1;
    uint32_t changeCount = 0; // advanced by every write; hosts present on change
};

struct TextState {
    int16_t row = 1; // text position, 1-based
    int16_t column = 1;
    uint8_t colour = 7; // foreground; the background is always colour 0
};

inline constexpr int keyQueueCapacity = 64;
inline constexpr int functionKeyCount = 10;

using FunctionKeyHandler = void (*)();

struct KeyboardState {
    std::array<std::string, keyQueueCapacity> queue; // key texts typed ahead, a ring
    int16_t queueHead = 0;                           // next key to hand out
    int16_t queueLength = 0;
    std::array<int16_t, functionKeyCount> pending{}; // 1: F(k+1) pressed, not yet served
    std::array<int16_t, functionKeyCount> enabled{}; // 1: F(k+1) is served
    std::array<FunctionKeyHandler, functionKeyCount> handlers{};
    int16_t serving = 0; // 1 while a function-key handler runs
    // Keys handed out so far: the pointer events' place among the keys.
    uint32_t keysTaken = 0;
    // 1 while the running sweep or Monte Carlo run whose key checks these
    // are cannot end by itself: only ESC ends it.
    int16_t runEndless = 0;
};

inline constexpr int pointerQueueCapacity = 64;

enum class PointerKind : int16_t { press, motion, release, wheelUp, wheelDown }; // left button

struct PointerEvent {
    PointerKind kind = PointerKind::press;
    int16_t x = 0;           // screen pixel, 0..639
    int16_t y = 0;           // 0..349
    int16_t shift = 0;       // 1: with Shift held
    uint32_t keysBefore = 0; // no key is before it once this many keys have been taken
};

struct PointerState {
    std::array<PointerEvent, pointerQueueCapacity> queue{}; // in the order of arrival, a ring
    int16_t queueHead = 0;
    int16_t queueLength = 0;
    int16_t listening = 0;   // 1 while the main loop polls
    int16_t crosshairX1 = 0; // where the window shows a crosshair (the chart)...
    int16_t crosshairY1 = 0;
    int16_t crosshairX2 = -1; // ...none while x2 < x1
    int16_t crosshairY2 = -1;
};

// The window title as the program last set it: "VELMORA" alone, or the name,
// " - " and what there is to say. The hosts show it, the window in its title
// bar and the headless host as "title" lines of its trace.
inline constexpr char programName[] = "VELMORA";

struct TitleState {
    std::string text = programName;
    uint32_t changeCount = 0; // advanced by every change of the text
    // The words of F12's message, which is the host's own, in the program's
    // language (set with the language texts).
    std::string pictureSaved = "saved";
    std::string pictureNotSaved = "cannot save";
};

struct ChanceState {
    uint64_t state = 0x853c49e6748fea9bULL; // fixed seed: the same sequence at every start
};

// The open end of a print job (printer.cpp opens it): the stream the three
// channels write to, the descriptor of the file or of the pipe under it, and
// the command that reads the pipe. The stream's cookie is the sink itself,
// so a sink stays where it was made and the state holds it by pointer.
// Closing the stream closes the descriptor and waits for the command; a sink
// that goes closes its stream, so that the end of a job, a fresh state and
// the program's end all leave no descriptor and no command behind.
struct PrinterSink {
    std::FILE* stream = nullptr;
    int32_t fd = -1;          // the descriptor under the stream
    int32_t childPid = -1;    // the command of a "|command" sink, until it is waited for
    int16_t failed = 0;       // 1 once a write failed: the stream takes no byte more
    double stallSeconds = 30; // the job's stall limit, the state's when it was opened
    PrinterSink() = default;
    PrinterSink(const PrinterSink&) = delete;
    PrinterSink& operator=(const PrinterSink&) = delete;
    PrinterSink(PrinterSink&&) = delete;
    PrinterSink& operator=(PrinterSink&&) = delete;
    ~PrinterSink() {
        if (stream != nullptr) std::fclose(stream);
    }
};

struct PrinterState {
    std::string target = "lpt1.prn";   // a file (appended) or "|command"
    std::unique_ptr<PrinterSink> sink; // open once something has been printed
    int16_t sinkFailed = 0;   // 1 once opening or a write failed: the job prints nothing more
    int16_t deviceOpen = 0;   // the byte-stream channel is open
    double stallSeconds = 30; // a sink that takes no byte for this long has failed
};

struct PlatformState {
    ScreenState screen;
    TextState text;
    KeyboardState keyboard;
    PointerState pointer;
    TitleState title;
    ChanceState chance;
    PrinterState printer;
    Host* host = nullptr; // the host this run is on; set by main before start-up
};

} // namespace velmora
