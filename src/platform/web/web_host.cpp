// The page host.
//
//   page calls ...... what the host asks of the page's script (page_library.js)
//   state ........... WebHost::State, the clock
//   presentation .... frames asked for when the screen changed, painted by
//                     the page at its next animation frame
//   title, pictures . the page title and F12's picture
//   events .......... the canvas's keys and focus
//   pacing .......... when the program gives the browser its turn
//   host ............ open, poll, check, wait and the rest of the Host interface
//   page entries .... what the page's script calls: paint, buttons, the
//                     pointer, the screen

#include "platform/web/web_host.h"

#include "platform/pointer.h"
#include "platform/screen.h"
#include "platform/web/page_keys.h"
#include "program/program.h"

#include <emscripten.h>
#include <emscripten/html5.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// ---------------------------------------------------------------- page calls

// Defined in page_library.js. The two that suspend the program (yield and
// idle) are the page build's Asyncify imports.
extern "C" {
void velmora_page_open(void* host);
void velmora_page_close();
// Gives the browser its turn (events, a frame) and resumes at once after.
void velmora_page_yield();
// Gives the browser its turn for up to ms milliseconds; a key, a click or a
// button of the page resumes the program sooner. forKey: the program waits
// for a key with nothing left to do (not in a wait of its own).
void velmora_page_idle(double ms, int forKey);
// Something arrived for the program: an idle ends.
void velmora_page_wake();
void velmora_page_request_frame();
void velmora_page_set_title(const char* title);
// Saves the picture of the screen; the title tells it with the word given.
void velmora_page_save_picture(const char* savedWord);
void velmora_page_beep();
// The key script typed at start-up has been delivered to its last key, and
// then, once the program has done all it had to, the program waits for a
// key: the page's benchmarks measure from the one to the other.
void velmora_page_script_used_up();
void velmora_page_script_done();
}

namespace velmora {

namespace {

// The canvas the page shows the screen in and takes the keys from.
constexpr const char* canvasTarget = "#velmora-screen";

// The browser gets its turn at least this often while the program runs, so
// that a run is shown as it goes and its ESC is heard.
constexpr double frameMs = 1000.0 / 60.0;
// Polls that find nothing give the browser its turn in turns, as the window
// host waits for its events: every eighth in a row for up to 18 ms, the
// others return at once. An idle program wakes some 55 times a second, and
// the entry field's blink, which counts polls, keeps its pace.
constexpr int pollsPerWait = 8;
constexpr double pollWaitMs = 18;

} // namespace

// ---------------------------------------------------------------- state

struct WebHost::State {
    ScriptFeeder feeder;
    bool scriptGiven = false; // a key script was typed at start-up
    bool scriptUsedUpTold = false;
    bool scriptDoneTold = false;
    PageKeyboard keys;

    // The screen as RGBA for the page's canvas, filled at its paint.
    std::vector<uint8_t> rgba = std::vector<uint8_t>(screenWidth * screenHeight * 4);
    uint32_t presentedChange = 0;
    std::array<uint8_t, 16> presentedPalette{};
    bool presentedOnce = false;
    bool frameRequested = false;

    double lastTurnMs = 0; // when the browser last had its turn
    // A run's key checks read the clock only every clockStride-th check,
    // which keeps between one and four milliseconds apart: reading it costs
    // as much as a Monte Carlo trial's evaluation.
    int clockStride = 1;
    int checksUntilClock = 1;
    double lastClockMs = 0;
    uint32_t changeAtLastPoll = 0;
    int emptyPollsSinceWait = 0;
    bool checkAsked = false; // checkShowsScreen was asked for the coming check...
    bool checkShows = false; // ...and answered this

    uint32_t shownTitleChange = 0;
    bool titleShown = false;

    static double nowMs() { return emscripten_get_now(); }

    // presentation
    bool screenChanged() const;
    void requestFrameIfChanged();
    const uint8_t* paint();

    // title and pictures
    void refreshTitle();
    void savePicture();

    // pacing
    void giveTurn();
    void idle(double ms, bool forKey);
    bool turnDue() const { return nowMs() - lastTurnMs >= frameMs; }
    bool checkTurnDue();
    void takeInput();
    bool waitingForKeys() const { return feeder.finished() && !keys.holdingTyped(); }
};

// ---------------------------------------------------------------- presentation

bool WebHost::State::screenChanged() const {
    const ScreenState& screen = g.platform.screen;
    return !presentedOnce || screen.changeCount != presentedChange ||
           screen.palette != presentedPalette;
}

// One frame asked for at a time; the page paints it at its next animation
// frame, which comes while the program has given the browser its turn.
void WebHost::State::requestFrameIfChanged() {
    if (frameRequested || !screenChanged()) return;
    frameRequested = true;
    velmora_page_request_frame();
}

// The colour numbers through the palette in force.
const uint8_t* WebHost::State::paint() {
    std::array<uint32_t, 16> colours{};
    for (int i = 0; i < 16; ++i) {
        uint8_t r = 0;
        uint8_t gr = 0;
        uint8_t b = 0;
        paletteRgb(i, r, gr, b);
        // Bytes red, green, blue, opaque in memory order.
        colours[static_cast<size_t>(i)] =
            uint32_t{r} | uint32_t{gr} << 8 | uint32_t{b} << 16 | 0xFF000000u;
    }
    const std::vector<uint8_t>& pixels = g.platform.screen.pixels;
    for (size_t i = 0; i < pixels.size(); ++i) {
        const uint32_t c = colours[pixels[i] & 15u];
        uint8_t* out = rgba.data() + 4 * i;
        out[0] = static_cast<uint8_t>(c);
        out[1] = static_cast<uint8_t>(c >> 8);
        out[2] = static_cast<uint8_t>(c >> 16);
        out[3] = 0xFF;
    }
    presentedChange = g.platform.screen.changeCount;
    presentedPalette = g.platform.screen.palette;
    presentedOnce = true;
    frameRequested = false;
    return rgba.data();
}

// ---------------------------------------------------------------- title and pictures

void WebHost::State::refreshTitle() {
    const TitleState& title = g.platform.title;
    if (titleShown && title.changeCount == shownTitleChange) return;
    titleShown = true;
    shownTitleChange = title.changeCount;
    velmora_page_set_title(title.text.c_str());
}

// The picture is of the screen in memory, which the page paints first.
void WebHost::State::savePicture() {
    velmora_page_save_picture(g.platform.title.pictureSaved.c_str());
}

// ---------------------------------------------------------------- events

namespace {

WebHost::State& hostOf(void* userData) {
    return *static_cast<WebHost::State*>(userData);
}

EM_BOOL onKeyDown(int, const EmscriptenKeyboardEvent* e, void* userData) {
    WebHost::State& s = hostOf(userData);
    PageKeyEvent key;
    key.key = e->key;
    key.code = e->code;
    key.ctrl = e->ctrlKey != 0;
    key.alt = e->altKey != 0;
    key.meta = e->metaKey != 0;
    key.repeat = e->repeat != 0;
    const PageKeyUse use = s.keys.keyDown(key, WebHost::State::nowMs());
    if (use == PageKeyUse::picture) s.savePicture();
    if (use == PageKeyUse::browser) return EM_FALSE;
    velmora_page_wake();
    return EM_TRUE; // the browser's own action is stopped where it allows it
}

EM_BOOL onKeyUp(int, const EmscriptenKeyboardEvent* e, void* userData) {
    hostOf(userData).keys.keyUp(e->code);
    return EM_FALSE;
}

EM_BOOL onBlur(int, const EmscriptenFocusEvent*, void* userData) {
    hostOf(userData).keys.forgetHeldKey();
    return EM_FALSE;
}

void listen(WebHost::State* s) {
    emscripten_set_keydown_callback(canvasTarget, s, EM_FALSE, s ? onKeyDown : nullptr);
    emscripten_set_keyup_callback(canvasTarget, s, EM_FALSE, s ? onKeyUp : nullptr);
    emscripten_set_blur_callback(canvasTarget, s, EM_FALSE, s ? onBlur : nullptr);
}

} // namespace

// ---------------------------------------------------------------- pacing

void WebHost::State::giveTurn() {
    velmora_page_yield();
    lastTurnMs = nowMs();
}

void WebHost::State::idle(double ms, bool forKey) {
    velmora_page_idle(ms, forKey ? 1 : 0);
    lastTurnMs = nowMs();
}

bool WebHost::State::checkTurnDue() {
    if (--checksUntilClock > 0) return false;
    const double now = nowMs();
    const double sinceLastRead = now - lastClockMs;
    lastClockMs = now;
    if (sinceLastRead < 1 && clockStride < 64) clockStride *= 2;
    if (sinceLastRead > 4 && clockStride > 1) clockStride /= 2;
    checksUntilClock = clockStride;
    return now - lastTurnMs >= frameMs;
}

// What a poll or a key check does first: the script's next event comes
// before what the user has typed since.
void WebHost::State::takeInput() {
    if (feeder.deliverOne() == HostKey::f12) savePicture();
    if (scriptGiven && !scriptUsedUpTold && feeder.finished()) {
        scriptUsedUpTold = true;
        velmora_page_script_used_up();
    }
    if (keys.nextRepeatMs()) keys.produceRepeats(nowMs());
    keys.handOver();
    requestFrameIfChanged();
    refreshTitle();
}

// ---------------------------------------------------------------- host

WebHost::WebHost(ScriptFeeder feeder) : state_(std::make_unique<State>()) {
    state_->scriptGiven = !feeder.finished();
    state_->feeder = std::move(feeder);
    // The page's C library starts with a mask that takes every permission
    // off a new file, so that a network saved (with the permissions the mask
    // leaves) could not be read back; the usual one of a system instead.
    ::umask(022);
}

WebHost::~WebHost() {
    listen(nullptr);
    velmora_page_close();
}

void WebHost::open() {
    State& s = *state_;
    listen(&s);
    velmora_page_open(&s);
    s.changeAtLastPoll = g.platform.screen.changeCount;
    s.requestFrameIfChanged();
    s.refreshTitle();
    s.lastTurnMs = State::nowMs();
}

// A program that polls between drawing steps still gives the browser its
// turn once a frame.
void WebHost::poll() {
    State& s = *state_;
    s.takeInput();
    if (s.turnDue()) s.giveTurn();
}

// A poll that found nothing, with nothing drawn since the last, waits in
// turns for what the user does next: a program waiting for a key takes next
// to no processor time, while one that draws between its polls runs at full
// speed.
void WebHost::pollAnswered(bool foundKey) {
    State& s = *state_;
    const uint32_t change = g.platform.screen.changeCount;
    const bool idle = !foundKey && change == s.changeAtLastPoll && s.waitingForKeys();
    s.changeAtLastPoll = change;
    if (!idle) {
        s.emptyPollsSinceWait = 0;
        return;
    }
    if (s.scriptGiven && !s.scriptDoneTold) {
        s.scriptDoneTold = true;
        velmora_page_script_done();
    }
    if (++s.emptyPollsSinceWait < pollsPerWait) return;
    s.emptyPollsSinceWait = 0;
    double ms = pollWaitMs;
    if (const auto repeat = s.keys.nextRepeatMs())
        ms = std::clamp(*repeat - State::nowMs(), 0.0, pollWaitMs);
    s.idle(ms, true);
}

// A running sweep or Monte Carlo run looks for ESC between its steps: the
// same delivery as a poll, and the browser's turn once a frame (at the
// checks that show the screen), so the run goes at full speed and is shown
// as it goes.
void WebHost::check() {
    State& s = *state_;
    s.takeInput();
    const bool show = s.checkAsked ? s.checkShows : s.checkTurnDue();
    s.checkAsked = false;
    if (show) s.giveTurn();
}

// Asked once or more before a check, the same answer until that check.
bool WebHost::checkShowsScreen() {
    State& s = *state_;
    if (s.checkAsked) return s.checkShows;
    s.checkAsked = true;
    s.checkShows = s.checkTurnDue() || s.feeder.nextHostKey() == HostKey::f12;
    return s.checkShows;
}

// Real time, in which keys typed meanwhile wait for the next poll.
void WebHost::wait(double seconds) {
    if (!(seconds > 0)) return;
    State& s = *state_;
    const double end = State::nowMs() + seconds * 1000.0;
    for (;;) {
        s.keys.produceRepeats(State::nowMs());
        s.requestFrameIfChanged();
        s.refreshTitle();
        const double left = end - State::nowMs();
        if (left <= 0) return;
        double ms = left;
        if (const auto repeat = s.keys.nextRepeatMs())
            ms = std::clamp(*repeat - State::nowMs(), 0.0, left);
        s.idle(ms, false);
    }
}

// Not waited for; the page does not pile up beeps that come faster than
// they sound.
void WebHost::beep() {
    velmora_page_beep();
}

void WebHost::setKeyboardRepeat(int16_t rateCode) {
    state_->keys.setRepeatCode(rateCode, State::nowMs());
}

} // namespace velmora

// ---------------------------------------------------------------- page entries

extern "C" {

// The screen as RGBA, 640x350, for the page's canvas.
EMSCRIPTEN_KEEPALIVE const uint8_t* velmora_page_paint(void* host) {
    return velmora::hostOf(host).paint();
}

// A button of the page: F1..F10 or F12 (functionKey), or a key text of one
// character (keyCode, the ctrl letters' codes).
EMSCRIPTEN_KEEPALIVE void velmora_page_press(void* host, int functionKey, int keyCode) {
    if (functionKey == 12) {
        velmora::hostOf(host).savePicture();
        return;
    }
    velmora::PageKeyAction action;
    if (functionKey >= 1 && functionKey <= velmora::functionKeyCount)
        action.functionKey = functionKey;
    else if (keyCode > 0 && keyCode < 256)
        action.keyText.assign(1, static_cast<char>(keyCode));
    velmora::hostOf(host).keys.type(action);
    velmora_page_wake();
}

// The pointer on the canvas at screen pixel (x, y) (kind: a PointerKind).
EMSCRIPTEN_KEEPALIVE void velmora_page_pointer(void* host, int kind, int x, int y, int shift) {
    if (kind < 0 || kind > static_cast<int>(velmora::PointerKind::wheelDown)) return;
    velmora::hostOf(host).keys.pointerEvent(
        static_cast<velmora::PointerKind>(kind), std::clamp(x, 0, velmora::screenWidth - 1),
        std::clamp(y, 0, velmora::screenHeight - 1), shift != 0);
    velmora_page_wake();
}

// Whether the pointer is a crosshair at screen pixel (x, y).
EMSCRIPTEN_KEEPALIVE int velmora_page_crosshair_at(int x, int y) {
    return velmora::pointerCrosshairAt(x, y) ? 1 : 0;
}

// The screen's colour numbers, 640x350, a row after another; for tests.
EMSCRIPTEN_KEEPALIVE const uint8_t* velmora_page_screen() {
    return velmora::g.platform.screen.pixels.data();
}
}
