// The window host.
//
//   state ........... WindowHost::State, the clock
//   presentation .... the screen as RGB, scaled to 4:3 and letterboxed, at
//                     most about 60 times a second and only after a change,
//                     the changed rows alone uploaded
//   title, pictures . the title bar (the program's title, F12's message)
//                     and F12's picture of the screen
//   events .......... the event pump; keys go to the key translation, which
//                     hands them over at polls and key checks; the idle wait
//   sound ........... the beep
//   host ............ open, poll, check, wait and the rest of the Host interface

#include "platform/sdl/window_host.h"

#include "platform/headless/picture_files.h"
#include "platform/screen.h"
#include "platform/screen_picture.h"
#include "platform/sdl/key_translation.h"
#include "platform/sdl/pointer_events.h"
#include "platform/sdl/renderer_choice.h"
#include "platform/sdl/sdl_library.h"
#include "platform/window_title.h"
#include "program/program.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include <unistd.h>

namespace velmora {

namespace {

// The picture of a 640x350 display of its kind fills a 4:3 tube: shown 640
// wide it is 480 tall, so each row is stretched by 480/350.
constexpr int pictureWidth = 640;
constexpr int pictureHeight = 480;
constexpr int preferredWindowWidth = 960;
constexpr int preferredWindowHeight = 720;
constexpr double minFrameMs = 1000.0 / 60.0;
// Asking the window system for events costs microseconds; a program that
// polls between small drawing steps asks at most this often.
constexpr double minPumpMs = 1.0;
// Polls that find nothing wait for the window system's next event in turns:
// every eighth in a row waits up to 18 ms, the others return at once, so
// that an idle program wakes some 55 times a second and a poll takes 2.25 ms
// on the average. The program counts its blink phases in polls: the entry
// field's 150 polls a phase come to about a third of a second (0.34 s).
constexpr int pollsPerWait = 8;
constexpr int pollWaitMs = 18;

// The title bar shows the title the program set (platform/window_title.h),
// or for a few seconds F12's message.
constexpr double titleMessageMs = 4000; // how long F12's message stands

constexpr int beepRate = 48000;
constexpr int beepHz = 800;
constexpr double beepSeconds = 0.17;
constexpr int16_t beepAmplitude = 5000;
constexpr int beepFadeSamples = 96; // 2 ms, so the tone starts and stops without a click

} // namespace

// ---------------------------------------------------------------- state

struct WindowHost::State {
    ScriptFeeder feeder;

    bool sdlStarted = false;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* screenTexture = nullptr; // 640x350 in RGB
    SDL_Texture* sharpTexture = nullptr;  // the screen enlarged by whole pixels
    int sharpWidth = 0;
    int sharpHeight = 0;
    int maxTextureWidth = 0; // 0: no limit known
    int maxTextureHeight = 0;
    std::vector<uint32_t> rgb = std::vector<uint32_t>(screenWidth * screenHeight);
    // The screen as the screen texture holds it, in presentedPalette; only
    // the rows that differ from it are uploaded. False: upload every row.
    std::vector<uint8_t> shownPixels = std::vector<uint8_t>(screenWidth * screenHeight);
    bool screenTextureCurrent = false;
    bool sharpTextureCurrent = false; // the sharp texture shows the screen texture

    uint32_t presentedChange = 0;
    std::array<uint8_t, 16> presentedPalette{};
    bool repaintNeeded = true;
    double lastPresentMs = -1e9;
    double lastPumpMs = -1e9;
    bool quietCheck = false; // the next key check neither pumps events nor presents
    uint32_t changeAtLastPoll = 0;
    int emptyPollsSinceWait = 0;

    std::string titleMessage;        // the title with F12's message, shown until...
    double titleMessageEndMs = -1e9; // ...this moment
    std::string shownTitle;          // the title in the title bar

    KeyTranslator keys; // key and text events to key texts, F-key presses and repeats
    // Mouse events to pointer events among the keys, and the crosshair.
    PointerEvents pointer;

    bool audioTried = false;
    SDL_AudioDeviceID audio = 0;
    std::vector<int16_t> beepSamples;

    // The host's clock, in milliseconds; it needs no SDL.
    static double nowMs() {
        const auto now = std::chrono::steady_clock::now().time_since_epoch();
        return std::chrono::duration<double, std::milli>(now).count();
    }

    // presentation
    struct RowBand {
        int first = 0; // the first screen row of the band
        int end = 0;   // and the row after its last
        bool empty() const { return end <= first; }
    };
    SDL_Rect pictureRect() const;
    void fitSharpTexture(int width, int height);
    RowBand uploadChangedRows();
    void drawFrame(RowBand changed);
    bool screenChanged() const;
    bool presentDue(double now) const;
    void presentIfDue();
    void destroyTextures();
    bool createScreenTexture();
    bool createRenderer();

    // title and pictures
    void refreshTitle();
    void savePicture();

    // events
    void handleEvent(const SDL_Event& event);
    void pumpEvents();
    void pumpEventsIfDue();
    void takeInput();
    void idle();

    // sound
    bool openAudio();
};

// ---------------------------------------------------------------- presentation

// The largest 4:3 rectangle in the window's drawable area, centred.
SDL_Rect WindowHost::State::pictureRect() const {
    int outW = 0;
    int outH = 0;
    sdl().GetRendererOutputSize(renderer, &outW, &outH);
    SDL_Rect r{0, 0, outW, outH};
    if (outW * pictureHeight > outH * pictureWidth) {
        r.w = outH * pictureWidth / pictureHeight;
        r.x = (outW - r.w) / 2;
    } else {
        r.h = outW * pictureHeight / pictureWidth;
        r.y = (outH - r.h) / 2;
    }
    return r;
}

// Scaling the screen straight to the window with smoothing blurs every line,
// and without it the rows come out one and two pixels tall in turn. So the
// screen is first enlarged by whole pixels to at least the size shown, and
// that is smoothed down: only the edges of the screen's pixels are blended.
// F12's pictures are made the same way (in screen_picture.cpp), so that they
// look as the window does.
void WindowHost::State::fitSharpTexture(int width, int height) {
    int kx = sharpEnlargement(width, screenWidth);
    int ky = sharpEnlargement(height, screenHeight);
    if (maxTextureWidth > 0) kx = std::max(1, std::min(kx, maxTextureWidth / screenWidth));
    if (maxTextureHeight > 0) ky = std::max(1, std::min(ky, maxTextureHeight / screenHeight));
    if (kx == 1 && ky == 1) {
        // Shown no larger than the screen itself: smoothing alone is best.
        if (sharpTexture) sdl().DestroyTexture(sharpTexture);
        sharpTexture = nullptr;
        sharpWidth = sharpHeight = 0;
        return;
    }
    if (sharpTexture && sharpWidth == kx * screenWidth && sharpHeight == ky * screenHeight) return;
    if (sharpTexture) sdl().DestroyTexture(sharpTexture);
    sharpWidth = kx * screenWidth;
    sharpHeight = ky * screenHeight;
    sharpTexture = sdl().CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET,
                                       sharpWidth, sharpHeight);
    if (sharpTexture) sdl().SetTextureScaleMode(sharpTexture, SDL_ScaleModeLinear);
    sharpTextureCurrent = false;
}

namespace {

bool sameRow(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int row) {
    const auto from = static_cast<std::ptrdiff_t>(row) * screenWidth;
    return std::equal(a.begin() + from, a.begin() + from + screenWidth, b.begin() + from);
}

} // namespace

// The rows from the first to the last that differ from what the screen
// texture holds (all of them after a change of palette or a new texture) go
// through the palette in force into the texture; the band is empty when the
// screen was written without a change.
WindowHost::State::RowBand WindowHost::State::uploadChangedRows() {
    const ScreenState& screen = g.platform.screen;
    RowBand band{0, screenHeight};
    if (screenTextureCurrent && screen.palette == presentedPalette) {
        while (band.first < band.end && sameRow(screen.pixels, shownPixels, band.first))
            ++band.first;
        while (band.end > band.first && sameRow(screen.pixels, shownPixels, band.end - 1))
            --band.end;
    }
    if (band.empty()) return band;
    std::array<uint32_t, 16> colours{};
    for (int i = 0; i < 16; ++i) {
        uint8_t r = 0;
        uint8_t gr = 0;
        uint8_t b = 0;
        paletteRgb(i, r, gr, b);
        colours[static_cast<size_t>(i)] = uint32_t{r} << 16 | uint32_t{gr} << 8 | uint32_t{b};
    }
    const auto from = static_cast<size_t>(band.first) * screenWidth;
    const auto to = static_cast<size_t>(band.end) * screenWidth;
    for (size_t i = from; i < to; ++i) rgb[i] = colours[screen.pixels[i] & 15u];
    std::copy(screen.pixels.begin() + static_cast<std::ptrdiff_t>(from),
              screen.pixels.begin() + static_cast<std::ptrdiff_t>(to),
              shownPixels.begin() + static_cast<std::ptrdiff_t>(from));
    const SDL_Rect rows{0, band.first, screenWidth, band.end - band.first};
    screenTextureCurrent =
        sdl().UpdateTexture(screenTexture, &rows, rgb.data() + from, screenWidth * 4) == 0;
    presentedPalette = screen.palette;
    return band;
}

// The sharp texture is brought up to date in the changed band alone (its
// whole pixels make the band's edges exact); the window is drawn whole.
void WindowHost::State::drawFrame(RowBand changed) {
    const SDL_Rect picture = pictureRect();
    fitSharpTexture(picture.w, picture.h);
    bool sharp = false;
    if (sharpTexture) {
        if (!sharpTextureCurrent) changed = RowBand{0, screenHeight};
        const int ky = sharpHeight / screenHeight;
        const SDL_Rect from{0, changed.first, screenWidth, changed.end - changed.first};
        const SDL_Rect to{0, changed.first * ky, sharpWidth, (changed.end - changed.first) * ky};
        sdl().SetTextureScaleMode(screenTexture, SDL_ScaleModeNearest);
        sharp = sdl().SetRenderTarget(renderer, sharpTexture) == 0 &&
                (changed.empty() || sdl().RenderCopy(renderer, screenTexture, &from, &to) == 0);
        sdl().SetRenderTarget(renderer, nullptr);
        sharpTextureCurrent = sharp;
    }
    sdl().SetRenderDrawColor(renderer, 0, 0, 0, 255);
    sdl().RenderClear(renderer);
    if (sharp) {
        sdl().RenderCopy(renderer, sharpTexture, nullptr, &picture);
    } else {
        sdl().SetTextureScaleMode(screenTexture, SDL_ScaleModeLinear);
        sdl().RenderCopy(renderer, screenTexture, nullptr, &picture);
    }
    sdl().RenderPresent(renderer);
}

bool WindowHost::State::screenChanged() const {
    const ScreenState& screen = g.platform.screen;
    return repaintNeeded || screen.changeCount != presentedChange ||
           screen.palette != presentedPalette;
}

bool WindowHost::State::presentDue(double now) const {
    return screenChanged() && now - lastPresentMs >= minFrameMs;
}

// A change too soon after the last frame is shown at a later poll or wait;
// writes that changed no pixel show no frame.
void WindowHost::State::presentIfDue() {
    if (!renderer || !screenTexture) return;
    const double now = nowMs();
    if (!presentDue(now)) return;
    const RowBand changed = uploadChangedRows();
    presentedChange = g.platform.screen.changeCount;
    if (changed.empty() && !repaintNeeded) return;
    drawFrame(changed);
    repaintNeeded = false;
    lastPresentMs = now;
}

void WindowHost::State::destroyTextures() {
    if (sharpTexture) sdl().DestroyTexture(sharpTexture);
    if (screenTexture) sdl().DestroyTexture(screenTexture);
    sharpTexture = screenTexture = nullptr;
    sharpWidth = sharpHeight = 0;
    screenTextureCurrent = sharpTextureCurrent = false;
}

bool WindowHost::State::createScreenTexture() {
    screenTexture = sdl().CreateTexture(renderer, SDL_PIXELFORMAT_RGB888,
                                        SDL_TEXTUREACCESS_STREAMING, screenWidth, screenHeight);
    screenTextureCurrent = false;
    return screenTexture != nullptr;
}

// The renderer chosen beforehand (renderer_choice.h): SDL's first choice, or
// its software renderer where OpenGL would be drawn by the processor. The
// software renderer's frames go straight into X's image of the window (SDL
// would otherwise draw them once more through OpenGL).
bool WindowHost::State::createRenderer() {
    if (chooseRenderer(window) == RendererChoice::software) {
        sdl().SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        renderer =
            sdl().CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    } else {
        renderer = sdl().CreateRenderer(window, -1, SDL_RENDERER_TARGETTEXTURE);
    }
    if (!renderer) renderer = sdl().CreateRenderer(window, -1, 0);
    return renderer != nullptr;
}

// ---------------------------------------------------------------- title and pictures

// F12's message for a few seconds after the key, else the title the program
// set (the end point, a finished run's summary, the name alone). The title is
// set again only when what it says changes.
void WindowHost::State::refreshTitle() {
    if (!window) return;
    const std::string& title = nowMs() < titleMessageEndMs ? titleMessage : g.platform.title.text;
    if (title == shownTitle) return;
    shownTitle = title;
    sdl().SetWindowTitle(window, title.c_str());
}

// The picture is of the screen in memory, which the window shows at its next
// frame at the latest; a failure is told in the title like a success.
void WindowHost::State::savePicture() {
    titleMessage = titleWith(savedPictureTitleMessage(saveScreenPicture()));
    titleMessageEndMs = nowMs() + titleMessageMs;
    refreshTitle();
}

// ---------------------------------------------------------------- events

void WindowHost::State::handleEvent(const SDL_Event& event) {
    pointer.handleEvent(event, pictureRect(), keys); // the mouse, and Shift for its wheel
    switch (event.type) {
    case SDL_QUIT:
        throw ProgramEnd{ProgramEnd::Reason::windowClosed};
    case SDL_KEYDOWN:
        if (keys.keyDown(event.key, nowMs()) == HostKey::f12) savePicture();
        break;
    case SDL_KEYUP:
        keys.keyUp(event.key);
        break;
    case SDL_TEXTINPUT:
        keys.textInput(event.text);
        break;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) keys.forgetHeldKey();
        repaintNeeded = true; // exposed, resized, shown, restored: draw it again
        break;
    case SDL_RENDER_TARGETS_RESET:
        sharpTextureCurrent = false;
        repaintNeeded = true;
        break;
    case SDL_RENDER_DEVICE_RESET:
        destroyTextures();
        createScreenTexture();
        repaintNeeded = true;
        break;
    default:
        break;
    }
}

void WindowHost::State::pumpEvents() {
    lastPumpMs = nowMs();
    SDL_Event event;
    while (sdl().PollEvent(&event)) handleEvent(event);
    refreshTitle();
}

void WindowHost::State::pumpEventsIfDue() {
    if (nowMs() - lastPumpMs >= minPumpMs) pumpEvents();
}

// What a poll or a key check does: the script's events come first, one a
// poll, and what the user types is handed over from the poll after the
// script's last (the key translation keeps it in order until then); the
// window system is asked at most once a millisecond and a frame shown at
// most about 60 times a second.
void WindowHost::State::takeInput() {
    const bool scriptDone = feeder.finished();
    if (feeder.deliverOne() == HostKey::f12) savePicture();
    pumpEventsIfDue();
    keys.produceRepeats(nowMs());
    if (scriptDone) keys.handOver();
    presentIfDue();
}

// After a poll that found nothing: at every pollsPerWait-th in a row the
// window system's next event is waited for, up to pollWaitMs and no longer
// than until the host's next repeat or a frame held back is due; not at all
// while typed keys wait for the next poll to hand them over.
void WindowHost::State::idle() {
    if ((feeder.finished() && keys.holdingTyped()) || ++emptyPollsSinceWait < pollsPerWait) return;
    emptyPollsSinceWait = 0;
    const double now = nowMs();
    double timeoutMs = pollWaitMs;
    if (const std::optional<double> repeatMs = keys.nextRepeatMs())
        timeoutMs = std::min(timeoutMs, *repeatMs - now);
    if (screenChanged()) timeoutMs = std::min(timeoutMs, lastPresentMs + minFrameMs - now);
    if (timeoutMs < 1) return;
    SDL_Event event;
    if (sdl().WaitEventTimeout(&event, static_cast<int>(timeoutMs))) handleEvent(event);
}

// ---------------------------------------------------------------- sound

namespace {

bool pathExists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// A playback device of a sound card: /dev/snd/pcmC<card>D<device>p.
bool soundCardPlayback() {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/snd", ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("pcmC", 0) == 0 && name.back() == 'p') return true;
    }
    return false;
}

// A sound server whose socket is at its usual place, or one named in the
// environment.
bool soundServer() {
    if (!environment("PULSE_SERVER").empty() || !environment("PIPEWIRE_REMOTE").empty())
        return true;
    std::string runtime = environment("XDG_RUNTIME_DIR");
    if (runtime.empty()) runtime = "/run/user/" + std::to_string(geteuid());
    std::string pipewire = environment("PIPEWIRE_RUNTIME_DIR");
    if (pipewire.empty()) pipewire = runtime;
    return pathExists(runtime + "/pulse/native") || pathExists(pipewire + "/pipewire-0") ||
           pathExists("/run/pulse/native") || pathExists("/var/run/pulse/native");
}

// An ALSA configuration of the user's or the system's, which may send sound
// somewhere other than a card of this machine.
bool soundConfigured() {
    const std::string home = environment("HOME");
    return pathExists("/etc/asound.conf") ||
           (!home.empty() &&
            (pathExists(home + "/.asoundrc") || pathExists(home + "/.config/alsa/asoundrc")));
}

// Asked to find a sound device on a machine that has none, SDL goes through
// its drivers, and the sound library of the last one prints its failures on
// the terminal and leaves a thread behind that holds up the quit. So sound is
// asked for only where some output may be had: a driver chosen by name, a
// sound server, a playback device of a sound card (or the old /dev/dsp), or a
// sound configuration that may lead elsewhere. Elsewhere the beep is silent.
bool soundOutputPresent() {
    return !environment("SDL_AUDIODRIVER").empty() || soundServer() || soundCardPlayback() ||
           pathExists("/dev/dsp") || soundConfigured();
}

} // namespace

bool WindowHost::State::openAudio() {
    if (audioTried) return audio != 0;
    audioTried = true;
    if (!soundOutputPresent() || sdl().InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    SDL_AudioSpec want{};
    want.freq = beepRate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 1024;
    audio = sdl().OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (audio == 0) return false;
    // A square wave, as a PC speaker sounds.
    const auto count = static_cast<size_t>(beepRate * beepSeconds);
    const size_t halfPeriod = beepRate / beepHz / 2;
    beepSamples.resize(count);
    for (size_t i = 0; i < count; ++i) {
        const size_t edge = std::min(i, count - 1 - i);
        const double fade = std::min(1.0, static_cast<double>(edge) / beepFadeSamples);
        const double level = (i / halfPeriod) % 2 == 0 ? 1.0 : -1.0;
        beepSamples[i] = static_cast<int16_t>(std::lround(level * fade * beepAmplitude));
    }
    sdl().PauseAudioDevice(audio, 0);
    return true;
}

// ---------------------------------------------------------------- host

WindowHost::WindowHost(ScriptFeeder feeder) : state_(std::make_unique<State>()) {
    state_->feeder = std::move(feeder);
}

WindowHost::~WindowHost() {
    State& s = *state_;
    if (s.audio) sdl().CloseAudioDevice(s.audio);
    s.destroyTextures();
    if (s.renderer) sdl().DestroyRenderer(s.renderer);
    if (s.window) sdl().DestroyWindow(s.window);
    s.pointer.close();
    if (s.sdlStarted) sdl().Quit();
}

namespace {

// About 960x720, smaller on a display that has not the room.
void initialWindowSize(int& width, int& height) {
    width = preferredWindowWidth;
    height = preferredWindowHeight;
    SDL_Rect usable{};
    if (sdl().GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return;
    const int roomW = usable.w * 9 / 10;
    const int roomH = usable.h * 9 / 10;
    if (width > roomW) {
        width = roomW;
        height = width * pictureHeight / pictureWidth;
    }
    if (height > roomH) {
        height = roomH;
        width = height * pictureWidth / pictureHeight;
    }
    width = std::max(width, pictureWidth / 2);
    height = std::max(height, pictureHeight / 2);
}

// With no display to be had SDL falls back on a driver that draws nowhere, and
// the user would be left without a window; asked for by name, it is meant.
bool realDisplay() {
    const char* driver = sdl().GetCurrentVideoDriver();
    if (!driver) return false;
    const std::string name = driver;
    const bool invisible = name == "offscreen" || name == "dummy";
    return !invisible || std::getenv("SDL_VIDEODRIVER") != nullptr;
}

// A Wayland compositor's socket: WAYLAND_SOCKET, or WAYLAND_DISPLAY (a path,
// or a name in XDG_RUNTIME_DIR; wayland-0 when unset).
bool waylandSocket() {
    if (!environment("WAYLAND_SOCKET").empty()) return true;
    std::string name = environment("WAYLAND_DISPLAY");
    if (name.empty()) name = "wayland-0";
    if (name.front() == '/') return pathExists(name);
    const std::string runtime = environment("XDG_RUNTIME_DIR");
    return !runtime.empty() && pathExists(runtime + "/" + name);
}

bool graphicsCard() {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec))
        if (entry.path().filename().string().rfind("card", 0) == 0) return true;
    return false;
}

// The video drivers that may show a window here, in SDL's order: X11 where
// DISPLAY names a display, Wayland where a compositor's socket is, the
// console's graphics (KMSDRM) where a card is. Left to go through all its
// drivers, SDL would start the Wayland library with no compositor to be had,
// and that library prints its own complaint (about XDG_RUNTIME_DIR) on the
// terminal before our message; so only these are tried, and none when the
// list is empty.
std::string displayDrivers() {
    std::string drivers;
    const auto add = [&drivers](const char* name) {
        if (!drivers.empty()) drivers += ',';
        drivers += name;
    };
    if (!environment("DISPLAY").empty()) add("x11");
    if (waylandSocket()) add("wayland");
    if (graphicsCard()) add("KMSDRM");
    return drivers;
}

std::string windowError(const std::string& why) {
    return "cannot open a window: " + why + "; --headless runs without one";
}

std::string noDisplayError() {
    const std::string display = environment("DISPLAY");
    return windowError(display.empty() ? "no display (is DISPLAY set?)"
                                       : "display " + display + " cannot be opened");
}

} // namespace

// A video driver named in SDL_VIDEODRIVER is taken as asked; otherwise the
// drivers are chosen here, and with none to be had SDL is not even loaded.
bool WindowHost::open(std::string& error) {
    State& s = *state_;
    const bool driverNamed = !environment("SDL_VIDEODRIVER").empty();
    const std::string drivers = driverNamed ? std::string{} : displayDrivers();
    if (!driverNamed && drivers.empty()) {
        error = noDisplayError();
        return false;
    }
    std::string libraryError;
    if (!loadSdlLibrary(libraryError)) {
        error = windowError(libraryError);
        return false;
    }
    if (!driverNamed) sdl().SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
    if (sdl().Init(SDL_INIT_VIDEO) != 0) {
        // SDL's own words when no driver of the list starts are no help.
        error = driverNamed ? std::string("cannot open a window: ") + sdl().GetError()
                            : noDisplayError();
        return false;
    }
    s.sdlStarted = true;
    if (!realDisplay()) {
        error = noDisplayError();
        return false;
    }
    int width = 0;
    int height = 0;
    initialWindowSize(width, height);
    s.window = sdl().CreateWindow("VELMORA", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                  height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!s.window) {
        error = std::string("cannot open a window: ") + sdl().GetError();
        return false;
    }
    sdl().SetWindowMinimumSize(s.window, pictureWidth / 4, pictureHeight / 4);
    if (!s.createRenderer() || !s.createScreenTexture()) {
        error = std::string("cannot draw in the window: ") + sdl().GetError();
        return false;
    }
    SDL_RendererInfo info{};
    if (sdl().GetRendererInfo(s.renderer, &info) == 0) {
        s.maxTextureWidth = info.max_texture_width;
        s.maxTextureHeight = info.max_texture_height;
    }
    // The mouse moves the cursor and turns values (pointer_events.h).
    for (Uint32 type : {SDL_MOUSEMOTION, SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP, SDL_MOUSEWHEEL})
        sdl().EventState(type, SDL_ENABLE);
    sdl().StartTextInput();
    s.changeAtLastPoll = g.platform.screen.changeCount;
    s.presentIfDue();
    return true;
}

void WindowHost::poll() {
    state_->takeInput();
}

// Polls that find nothing, with nothing drawn since the last, wait for the
// window system's next event (see idle): a program waiting for a key takes
// next to no processor time, while one that draws between its polls runs at
// full speed.
void WindowHost::pollAnswered(bool foundKey) {
    State& s = *state_;
    const uint32_t change = g.platform.screen.changeCount;
    if (foundKey) s.emptyPollsSinceWait = 0;
    if (!foundKey && change == s.changeAtLastPoll) s.idle();
    s.changeAtLastPoll = change;
}

// A running sweep or Monte Carlo run looks for ESC between its steps, which
// all draw: the same delivery as a poll, and never an idle moment, so the
// run goes at full speed, is shown as it goes at the frame rate, and a close
// request ends the program from here without waiting for the run.
void WindowHost::check() {
    State& s = *state_;
    if (std::exchange(s.quietCheck, false)) {
        s.feeder.deliverOne(); // the script keeps its pace of one event a check
        return;
    }
    s.takeInput();
}

// A check shows the screen where it pumps events (F12's picture, a close),
// presents a frame or takes the script's F12; the check is held to the answer.
bool WindowHost::checkShowsScreen() {
    State& s = *state_;
    const double now = s.nowMs();
    s.quietCheck = s.feeder.nextHostKey() != HostKey::f12 && now - s.lastPumpMs < minPumpMs &&
                   !s.presentDue(now);
    return !s.quietCheck;
}

// The window goes on being shown and what is typed meanwhile is kept, in
// order, for the polls after the wait.
void WindowHost::wait(double seconds) {
    if (!(seconds > 0)) return;
    State& s = *state_;
    const double end = s.nowMs() + seconds * 1000.0;
    for (;;) {
        s.pumpEvents();
        s.keys.produceRepeats(s.nowMs());
        s.presentIfDue();
        const double left = end - s.nowMs();
        if (left <= 0) return;
        SDL_Event event;
        if (sdl().WaitEventTimeout(&event, static_cast<int>(std::clamp(std::ceil(left), 1.0, 5.0))))
            s.handleEvent(event);
    }
}

// Not waited for; beeps that come faster than they sound are not piled up.
void WindowHost::beep() {
    State& s = *state_;
    if (!s.openAudio()) return;
    const auto bytes = static_cast<Uint32>(s.beepSamples.size() * sizeof(int16_t));
    if (sdl().GetQueuedAudioSize(s.audio) > bytes) return;
    sdl().QueueAudio(s.audio, s.beepSamples.data(), bytes);
}

void WindowHost::setKeyboardRepeat(int16_t rateCode) {
    state_->keys.setRepeatCode(rateCode, state_->nowMs());
}

} // namespace velmora
