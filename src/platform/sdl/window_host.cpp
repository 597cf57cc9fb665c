// The window host.
//
//   state ........... WindowHost::State, the clock
//   presentation .... the screen as RGB, scaled to 4:3 and letterboxed, at
//                     most about 60 times a second and only after a change
//   title, pictures . the title bar (the last run's summary, F12's message)
//                     and F12's picture of the screen
//   events .......... the event pump; keys go to the key translation
//   sound ........... the beep
//   host ............ open, poll, check, wait and the rest of the Host interface

#include "platform/sdl/window_host.h"

#include "platform/headless/picture_files.h"
#include "platform/screen.h"
#include "platform/screen_picture.h"
#include "platform/sdl/key_translation.h"
#include "program/program.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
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

// The title bar: the program's name, then what there is to say after a dash.
// The title stays plain ASCII: SDL hands it to X in the locale's encoding as
// well, and in the C locale anything beyond ASCII comes out garbled in one
// of the window's two names and is not set at all in the other.
constexpr std::string_view programTitle = "VELMORA";
constexpr std::string_view titleDash = " - ";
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

    uint32_t presentedChange = 0;
    std::array<uint8_t, 16> presentedPalette{};
    bool repaintNeeded = true;
    double lastPresentMs = -1e9;
    double lastPumpMs = -1e9;
    uint32_t changeAtLastPoll = 0;

    std::string titleMessage;        // F12's message, shown in the title until...
    double titleMessageEndMs = -1e9; // ...this moment
    std::string shownTitleDetail;    // what the title shows after the name; empty: the name alone

    KeyTranslator keys; // key and text events to key texts, F-key presses and repeats

    bool audioTried = false;
    SDL_AudioDeviceID audio = 0;
    std::vector<int16_t> beepSamples;

    double ticksPerMs = 1;
    double nowMs() const { return static_cast<double>(SDL_GetPerformanceCounter()) / ticksPerMs; }

    // presentation
    SDL_Rect pictureRect() const;
    void fitSharpTexture(int width, int height);
    void convertScreen();
    void drawFrame();
    bool presentDue(double now) const;
    void presentIfDue();
    void destroyTextures();
    bool createScreenTexture();

    // title and pictures
    void refreshTitle();
    void savePicture();

    // events
    void handleEvent(const SDL_Event& event);
    void pumpEvents();
    void pumpEventsIfDue();
    void takeInput();

    // sound
    bool openAudio();
};

// ---------------------------------------------------------------- presentation

// The largest 4:3 rectangle in the window's drawable area, centred.
SDL_Rect WindowHost::State::pictureRect() const {
    int outW = 0;
    int outH = 0;
    SDL_GetRendererOutputSize(renderer, &outW, &outH);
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
        if (sharpTexture) SDL_DestroyTexture(sharpTexture);
        sharpTexture = nullptr;
        sharpWidth = sharpHeight = 0;
        return;
    }
    if (sharpTexture && sharpWidth == kx * screenWidth && sharpHeight == ky * screenHeight) return;
    if (sharpTexture) SDL_DestroyTexture(sharpTexture);
    sharpWidth = kx * screenWidth;
    sharpHeight = ky * screenHeight;
    sharpTexture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET,
                                     sharpWidth, sharpHeight);
    if (sharpTexture) SDL_SetTextureScaleMode(sharpTexture, SDL_ScaleModeLinear);
}

// The colour indices through the palette in force.
void WindowHost::State::convertScreen() {
    std::array<uint32_t, 16> colours{};
    for (int i = 0; i < 16; ++i) {
        uint8_t r = 0;
        uint8_t gr = 0;
        uint8_t b = 0;
        paletteRgb(i, r, gr, b);
        colours[static_cast<size_t>(i)] = uint32_t{r} << 16 | uint32_t{gr} << 8 | uint32_t{b};
    }
    const std::vector<uint8_t>& pixels = g.platform.screen.pixels;
    for (size_t i = 0; i < rgb.size(); ++i) rgb[i] = colours[pixels[i] & 15u];
    SDL_UpdateTexture(screenTexture, nullptr, rgb.data(), screenWidth * 4);
}

void WindowHost::State::drawFrame() {
    const SDL_Rect picture = pictureRect();
    fitSharpTexture(picture.w, picture.h);
    bool sharp = false;
    if (sharpTexture) {
        SDL_SetTextureScaleMode(screenTexture, SDL_ScaleModeNearest);
        sharp = SDL_SetRenderTarget(renderer, sharpTexture) == 0 &&
                SDL_RenderCopy(renderer, screenTexture, nullptr, nullptr) == 0;
        SDL_SetRenderTarget(renderer, nullptr);
    }
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    if (sharp) {
        SDL_RenderCopy(renderer, sharpTexture, nullptr, &picture);
    } else {
        SDL_SetTextureScaleMode(screenTexture, SDL_ScaleModeLinear);
        SDL_RenderCopy(renderer, screenTexture, nullptr, &picture);
    }
    SDL_RenderPresent(renderer);
}

bool WindowHost::State::presentDue(double now) const {
    const ScreenState& screen = g.platform.screen;
    const bool changed = repaintNeeded || screen.changeCount != presentedChange ||
                         screen.palette != presentedPalette;
    return changed && now - lastPresentMs >= minFrameMs;
}

// A change too soon after the last frame is shown at a later poll or wait.
void WindowHost::State::presentIfDue() {
    if (!renderer || !screenTexture) return;
    const double now = nowMs();
    if (!presentDue(now)) return;
    convertScreen();
    drawFrame();
    presentedChange = g.platform.screen.changeCount;
    presentedPalette = g.platform.screen.palette;
    repaintNeeded = false;
    lastPresentMs = now;
}

void WindowHost::State::destroyTextures() {
    if (sharpTexture) SDL_DestroyTexture(sharpTexture);
    if (screenTexture) SDL_DestroyTexture(screenTexture);
    sharpTexture = screenTexture = nullptr;
    sharpWidth = sharpHeight = 0;
}

bool WindowHost::State::createScreenTexture() {
    screenTexture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                      screenWidth, screenHeight);
    return screenTexture != nullptr;
}

// ---------------------------------------------------------------- title and pictures

// F12's message for a few seconds after the key, else the last run's summary,
// else the name alone. The title is set again only when what it says changes.
void WindowHost::State::refreshTitle() {
    if (!window) return;
    const std::string_view detail = nowMs() < titleMessageEndMs
                                        ? std::string_view(titleMessage)
                                        : std::string_view(g.analysis.lastRunSummary);
    if (detail == shownTitleDetail) return;
    shownTitleDetail = detail;
    std::string title(programTitle);
    if (!detail.empty()) title.append(titleDash).append(detail);
    SDL_SetWindowTitle(window, title.c_str());
}

// The picture is of the screen in memory, which the window shows at its next
// frame at the latest; a failure is told in the title like a success.
void WindowHost::State::savePicture() {
    titleMessage = savedPictureMessage(saveScreenPicture());
    titleMessageEndMs = nowMs() + titleMessageMs;
    refreshTitle();
}

// ---------------------------------------------------------------- events

void WindowHost::State::handleEvent(const SDL_Event& event) {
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
    while (SDL_PollEvent(&event)) handleEvent(event);
    refreshTitle();
}

void WindowHost::State::pumpEventsIfDue() {
    if (nowMs() - lastPumpMs >= minPumpMs) pumpEvents();
}

// What a poll or a key check does: the script's next event comes before what
// the user has typed since; the window system is asked at most once a
// millisecond and a frame shown at most about 60 times a second.
void WindowHost::State::takeInput() {
    if (feeder.deliverOne() == HostKey::f12) savePicture();
    pumpEventsIfDue();
    keys.produceRepeats(nowMs());
    presentIfDue();
}

// ---------------------------------------------------------------- sound

namespace {

bool pathExists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

std::string environment(const char* name) {
    const char* value = SDL_getenv(name);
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
    if (!soundOutputPresent() || SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    SDL_AudioSpec want{};
    want.freq = beepRate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 1024;
    audio = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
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
    SDL_PauseAudioDevice(audio, 0);
    return true;
}

// ---------------------------------------------------------------- host

WindowHost::WindowHost(ScriptFeeder feeder) : state_(std::make_unique<State>()) {
    state_->feeder = std::move(feeder);
    state_->ticksPerMs = static_cast<double>(SDL_GetPerformanceFrequency()) / 1000.0;
}

WindowHost::~WindowHost() {
    State& s = *state_;
    if (s.audio) SDL_CloseAudioDevice(s.audio);
    s.destroyTextures();
    if (s.renderer) SDL_DestroyRenderer(s.renderer);
    if (s.window) SDL_DestroyWindow(s.window);
    if (s.sdlStarted) SDL_Quit();
}

namespace {

// About 960x720, smaller on a display that has not the room.
void initialWindowSize(int& width, int& height) {
    width = preferredWindowWidth;
    height = preferredWindowHeight;
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return;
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
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver) return false;
    const std::string name = driver;
    const bool invisible = name == "offscreen" || name == "dummy";
    return !invisible || SDL_getenv("SDL_VIDEODRIVER") != nullptr;
}

} // namespace

bool WindowHost::open(std::string& error) {
    State& s = *state_;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    s.sdlStarted = true;
    if (!realDisplay()) {
        error = "cannot open a window: no display (is DISPLAY set?); --headless runs without one";
        return false;
    }
    int width = 0;
    int height = 0;
    initialWindowSize(width, height);
    s.window = SDL_CreateWindow("VELMORA", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!s.window) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    SDL_SetWindowMinimumSize(s.window, pictureWidth / 4, pictureHeight / 4);
    s.renderer = SDL_CreateRenderer(s.window, -1, SDL_RENDERER_TARGETTEXTURE);
    if (!s.renderer) s.renderer = SDL_CreateRenderer(s.window, -1, 0);
    if (!s.renderer || !s.createScreenTexture()) {
        error = std::string("cannot draw in the window: ") + SDL_GetError();
        return false;
    }
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(s.renderer, &info) == 0) {
        s.maxTextureWidth = info.max_texture_width;
        s.maxTextureHeight = info.max_texture_height;
    }
    // The mouse has no part in the program; its events would only be pumped.
    for (Uint32 type : {SDL_MOUSEMOTION, SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP, SDL_MOUSEWHEEL})
        SDL_EventState(type, SDL_IGNORE);
    SDL_StartTextInput();
    s.changeAtLastPoll = g.platform.screen.changeCount;
    s.presentIfDue();
    return true;
}

void WindowHost::poll() {
    state_->takeInput();
}

// A poll that found nothing, with nothing drawn since the last, idles a
// moment: a program waiting for a key takes next to no processor time, while
// one that draws between its polls runs at full speed.
void WindowHost::pollAnswered(bool foundKey) {
    State& s = *state_;
    const uint32_t change = g.platform.screen.changeCount;
    if (!foundKey && change == s.changeAtLastPoll) SDL_Delay(1);
    s.changeAtLastPoll = change;
}

// A running sweep or Monte Carlo run looks for ESC between its steps, which
// all draw: the same delivery as a poll, and never an idle moment, so the
// run goes at full speed, is shown as it goes at the frame rate, and a close
// request ends the program from here without waiting for the run.
void WindowHost::check() {
    state_->takeInput();
}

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
        if (SDL_WaitEventTimeout(&event, static_cast<int>(std::clamp(std::ceil(left), 1.0, 5.0))))
            s.handleEvent(event);
    }
}

// Not waited for; beeps that come faster than they sound are not piled up.
void WindowHost::beep() {
    State& s = *state_;
    if (!s.openAudio()) return;
    const auto bytes = static_cast<Uint32>(s.beepSamples.size() * sizeof(int16_t));
    if (SDL_GetQueuedAudioSize(s.audio) > bytes) return;
    SDL_QueueAudio(s.audio, s.beepSamples.data(), bytes);
}

void WindowHost::setKeyboardRepeat(int16_t rateCode) {
    state_->keys.setRepeatCode(rateCode, state_->nowMs());
}

} // namespace velmora
