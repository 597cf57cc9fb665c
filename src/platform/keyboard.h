#pragma once
// The keyboard: key texts ("" none, one character, or code 0 and a scan code
// for an extended key) and the trap of the function keys F1..F10, which never
// reach a poll: a press marks the key pending and the program serves pending
// keys at its service points.

#include "platform/platform_state.h"

#include <string>
#include <string_view>

namespace velmora {

// Poll without waiting.
std::string pollKey();
// Wait for a key: a loop of polls.
std::string readKey();
// Take a key if one is waiting, between two steps of a running sweep or Monte
// Carlo run: the program goes on drawing whatever it finds, so the host
// neither idles nor counts it as a poll that waited for a key.
std::string checkKey();
// Between two steps of a running search that takes ESC alone: the host asked
// as at checkKey; true when an ESC is waiting, which is taken. Every other
// key stays in the queue, in order, for the program after the search.
bool checkEscapeKey();
// Whether the next checkKey may show the screen: a run brings its running
// display up to date before such a check (see Host::checkShowsScreen).
bool checkShowsScreen();
// A running sweep or Monte Carlo run says whether it can no longer end by
// itself (only ESC ends it), and false again at its end; a host with no one
// to press ESC may then stop it.
void setRunEndless(bool endless);

// Host side: a typed key joins the queue (dropped when the queue is full).
void pushKey(std::string_view keyText);
bool keyQueueEmpty();
bool keyQueueFull(); // the next pushKey would be dropped
// Host side: F1..F10 pressed (n = 1..10).
void pressFunctionKey(int n);

void installFunctionKeyHandler(int n, FunctionKeyHandler handler);
void enableFunctionKey(int n);
// A service point: if a handler is not already running, run the handler of
// the lowest-numbered pending, enabled key (its pending mark cleared first, so
// a press during its own handler is served later). True when one ran.
bool serveFunctionKeys();
// A handler that answers a press of its own key while it runs (the help's F4
// turns its page) takes the press here: true when F(n) was pending, which is
// then no longer so.
bool takeFunctionKeyPress(int n);

// Typematic rate 0..31 while a key is held (delay 250 ms); only codes below 32
// are ever passed.
void setKeyboardRepeat(int16_t rateCode);

// Key texts of the extended keys the program uses.
inline constexpr char scanUp = 72;
inline constexpr char scanDown = 80;
inline constexpr char scanLeft = 75;
inline constexpr char scanRight = 77;
inline constexpr char scanDelete = 83;
std::string extendedKey(int scanCode);

} // namespace velmora
