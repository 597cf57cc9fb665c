#!/usr/bin/env python3
"""What the window tests ask of the X server beyond typed keys, through
libX11 by ctypes (no toolkit needed):

  close WINDOW
      send the window the close request a window manager sends when its
      close button is pressed (WM_PROTOCOLS / WM_DELETE_WINDOW)
  colour WINDOW X0 Y0 X1 Y1 R G B
      count the pixels within 48 of the colour (R, G, B) in the part of the
      window between the fractions X0..X1 of its width and Y0..Y1 of its
      height
  digest WINDOW X0 Y0 X1 Y1
      a digest of the pixels of that part, to tell whether it changed
  cursor
      a digest of the mouse pointer's image where it is now (XFixes), to
      tell one pointer shape from another
  autorepeat-off
      turn the X server's own key repeat off, so that a held key repeats
      only as the program repeats it
  hold WINDOW X0 Y0 X1 Y1 N SECONDS KEY...
      hold the keys (X key names, e.g. Shift_L a) down until the pixels of
      that part of the window have changed N times, then let them go; exit
      status 1 if that takes more than SECONDS
  titles WINDOW
      the window's title now and at every change, told by the X server
      itself (no change is missed, however slowly this runs), one line
      each: the time it was learnt (seconds since 1970), a blank, the
      title; until the window goes or this is ended

WINDOW is a window id as xdotool prints it. Exit status 1 with a message for
a window that cannot be read.
"""

import ctypes
import ctypes.util
import hashlib
import sys
import time

x11 = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")

Display = ctypes.c_void_p
Window = ctypes.c_ulong
Atom = ctypes.c_ulong

CLIENT_MESSAGE = 33
Z_PIXMAP = 2
ALL_PLANES = ctypes.c_ulong(~0 & 0xFFFFFFFFFFFFFFFF)


class ClientMessageData(ctypes.Union):
    _fields_ = [("b", ctypes.c_char * 20), ("s", ctypes.c_short * 10), ("l", ctypes.c_long * 5)]


class ClientMessageEvent(ctypes.Structure):
    _fields_ = [
        ("type", ctypes.c_int),
        ("serial", ctypes.c_ulong),
        ("send_event", ctypes.c_int),
        ("display", Display),
        ("window", Window),
        ("message_type", Atom),
        ("format", ctypes.c_int),
        ("data", ClientMessageData),
    ]


class Event(ctypes.Union):
    # XEvent is a union padded to 24 longs; XSendEvent copies all of it.
    _fields_ = [("client", ClientMessageEvent), ("pad", ctypes.c_long * 24)]


class WindowAttributes(ctypes.Structure):
    # Only the leading fields are read; the rest of XWindowAttributes is room.
    _fields_ = [
        ("x", ctypes.c_int),
        ("y", ctypes.c_int),
        ("width", ctypes.c_int),
        ("height", ctypes.c_int),
        ("rest", ctypes.c_char * 256),
    ]


class Image(ctypes.Structure):
    _fields_ = [
        ("width", ctypes.c_int),
        ("height", ctypes.c_int),
        ("xoffset", ctypes.c_int),
        ("format", ctypes.c_int),
        ("data", ctypes.POINTER(ctypes.c_ubyte)),
        ("byte_order", ctypes.c_int),
        ("bitmap_unit", ctypes.c_int),
        ("bitmap_bit_order", ctypes.c_int),
        ("bitmap_pad", ctypes.c_int),
        ("depth", ctypes.c_int),
        ("bytes_per_line", ctypes.c_int),
        ("bits_per_pixel", ctypes.c_int),
        ("red_mask", ctypes.c_ulong),
        ("green_mask", ctypes.c_ulong),
        ("blue_mask", ctypes.c_ulong),
    ]


x11.XOpenDisplay.restype = Display
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XInternAtom.restype = Atom
x11.XInternAtom.argtypes = [Display, ctypes.c_char_p, ctypes.c_int]
x11.XSendEvent.argtypes = [Display, Window, ctypes.c_int, ctypes.c_long, ctypes.POINTER(Event)]
x11.XFlush.argtypes = [Display]
x11.XSync.argtypes = [Display, ctypes.c_int]
x11.XCloseDisplay.argtypes = [Display]
x11.XGetWindowAttributes.argtypes = [Display, Window, ctypes.POINTER(WindowAttributes)]
x11.XGetImage.restype = ctypes.POINTER(Image)
x11.XGetImage.argtypes = [Display, Window, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                          ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]


def fail(message):
    print("x11_client: " + message, file=sys.stderr)
    sys.exit(1)


def open_display():
    display = x11.XOpenDisplay(None)
    if not display:
        fail("cannot open the display")
    return display


def close(window):
    display = open_display()
    event = Event()
    event.client.type = CLIENT_MESSAGE
    event.client.window = window
    event.client.message_type = x11.XInternAtom(display, b"WM_PROTOCOLS", 0)
    event.client.format = 32
    event.client.data.l[0] = x11.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
    event.client.data.l[1] = 0  # CurrentTime
    if not x11.XSendEvent(display, window, 0, 0, ctypes.byref(event)):
        fail("the close request could not be sent")
    x11.XSync(display, 0)
    x11.XCloseDisplay(display)


# The image of a part of the window (fractions of its size); the caller
# destroys it.
def region_image(display, window, fx0, fy0, fx1, fy1):
    attributes = WindowAttributes()
    if not x11.XGetWindowAttributes(display, window, ctypes.byref(attributes)):
        fail("cannot read the window's size")
    x0, x1 = int(attributes.width * fx0), int(attributes.width * fx1)
    y0, y1 = int(attributes.height * fy0), int(attributes.height * fy1)
    if x1 <= x0 or y1 <= y0:
        fail("empty region")
    image = x11.XGetImage(display, window, x0, y0, x1 - x0, y1 - y0, ALL_PLANES.value, Z_PIXMAP)
    if not image:
        fail("cannot read the window's pixels")
    return image


# The pixels of a part of the window as (r, g, b) rows.
def region(window, fx0, fy0, fx1, fy1):
    display = open_display()
    image = region_image(display, window, fx0, fy0, fx1, fy1)
    im = image.contents
    if im.bits_per_pixel != 32:
        fail("a %d-bit visual; the tests run on a 24-bit display" % im.bits_per_pixel)
    shift = lambda mask: (mask & -mask).bit_length() - 1
    rs, gs, bs = shift(im.red_mask), shift(im.green_mask), shift(im.blue_mask)
    raw = ctypes.string_at(im.data, im.bytes_per_line * im.height)
    rows = []
    for y in range(im.height):
        line = raw[y * im.bytes_per_line:y * im.bytes_per_line + 4 * im.width]
        row = []
        for x in range(im.width):
            v = int.from_bytes(line[4 * x:4 * x + 4], "little" if im.byte_order == 0 else "big")
            row.append(((v >> rs) & 255, (v >> gs) & 255, (v >> bs) & 255))
        rows.append(row)
    x11.XDestroyImage(image)
    x11.XCloseDisplay(display)
    return rows


# A digest of the raw pixels of a part of the window.
def raw_digest(display, window, fx0, fy0, fx1, fy1):
    image = region_image(display, window, fx0, fy0, fx1, fy1)
    im = image.contents
    digest = hashlib.sha1(ctypes.string_at(im.data, im.bytes_per_line * im.height)).hexdigest()
    x11.XDestroyImage(image)
    return digest


# Keys held down (XTest, pressed in the order given, let go in the other)
# until that part of the window has changed N times: the release follows
# the last change within one reading, however slowly this process started.
def hold(window, fx0, fy0, fx1, fy1, wanted, seconds, keys):
    xtst = ctypes.CDLL(ctypes.util.find_library("Xtst") or "libXtst.so.6")
    xtst.XTestFakeKeyEvent.argtypes = [Display, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
    display = open_display()
    codes = []
    for name in keys:
        keysym = x11.XStringToKeysym(name.encode())
        code = x11.XKeysymToKeycode(display, keysym) if keysym else 0
        if not code:
            fail("no key " + name)
        codes.append(code)
    end = time.monotonic() + seconds
    last = raw_digest(display, window, fx0, fy0, fx1, fy1)
    for code in codes:
        xtst.XTestFakeKeyEvent(display, code, 1, 0)
    x11.XFlush(display)
    seen = 0
    while seen < wanted and time.monotonic() < end:
        time.sleep(0.005)
        now = raw_digest(display, window, fx0, fy0, fx1, fy1)
        if now != last:
            seen, last = seen + 1, now
    for code in reversed(codes):
        xtst.XTestFakeKeyEvent(display, code, 0, 0)
    x11.XSync(display, 0)
    x11.XCloseDisplay(display)
    if seen < wanted:
        fail("%d changes of %d seen while the keys were held" % (seen, wanted))


class PropertyEvent(ctypes.Structure):
    _fields_ = [
        ("type", ctypes.c_int),
        ("serial", ctypes.c_ulong),
        ("send_event", ctypes.c_int),
        ("display", Display),
        ("window", Window),
        ("atom", Atom),
        ("time", ctypes.c_ulong),
        ("state", ctypes.c_int),
    ]


class AnyEvent(ctypes.Union):
    _fields_ = [("type", ctypes.c_int), ("property", PropertyEvent), ("pad", ctypes.c_long * 24)]


PROPERTY_NOTIFY = 28
PROPERTY_CHANGE_MASK = 1 << 22


def window_title(display, window, name_atom, utf8_atom):
    kind, size, count, left = Atom(), ctypes.c_int(), ctypes.c_ulong(), ctypes.c_ulong()
    data = ctypes.POINTER(ctypes.c_ubyte)()
    for atom, want in ((name_atom, utf8_atom), (x11.XInternAtom(display, b"WM_NAME", 0), 0)):
        if x11.XGetWindowProperty(display, window, atom, 0, 4096, 0, want or 0, ctypes.byref(kind),
                                  ctypes.byref(size), ctypes.byref(count), ctypes.byref(left),
                                  ctypes.byref(data)) == 0 and data:
            text = ctypes.string_at(data, count.value).decode("utf-8", "replace")
            x11.XFree(data)
            if count.value:
                return text
    return ""


def titles(window):
    display = open_display()
    name_atom = x11.XInternAtom(display, b"_NET_WM_NAME", 0)
    utf8_atom = x11.XInternAtom(display, b"UTF8_STRING", 0)
    wm_name = x11.XInternAtom(display, b"WM_NAME", 0)
    # Listening first, then the title now: a change between the two is told
    # by its event.
    x11.XSelectInput(display, window, PROPERTY_CHANGE_MASK)
    x11.XSync(display, 0)
    shown = None
    event = AnyEvent()
    while True:
        title = window_title(display, window, name_atom, utf8_atom)
        if title != shown:
            print("%.6f %s" % (time.time(), title), flush=True)
            shown = title
        while True:
            x11.XNextEvent(display, ctypes.byref(event))
            if event.type == PROPERTY_NOTIFY and event.property.atom in (name_atom, wm_name):
                break


class FixesCursorImage(ctypes.Structure):
    _fields_ = [
        ("x", ctypes.c_short),
        ("y", ctypes.c_short),
        ("width", ctypes.c_ushort),
        ("height", ctypes.c_ushort),
        ("xhot", ctypes.c_ushort),
        ("yhot", ctypes.c_ushort),
        ("cursor_serial", ctypes.c_ulong),
        ("pixels", ctypes.POINTER(ctypes.c_ulong)),
    ]


def cursor_digest():
    xfixes = ctypes.CDLL(ctypes.util.find_library("Xfixes") or "libXfixes.so.3")
    xfixes.XFixesGetCursorImage.restype = ctypes.POINTER(FixesCursorImage)
    xfixes.XFixesGetCursorImage.argtypes = [Display]
    display = open_display()
    image = xfixes.XFixesGetCursorImage(display)
    if not image:
        fail("cannot read the mouse pointer's image")
    im = image.contents
    shape = [im.width, im.height, im.xhot, im.yhot]
    shape += [im.pixels[i] & 0xFFFFFFFF for i in range(im.width * im.height)]
    x11.XCloseDisplay(display)
    return hashlib.sha1(repr(shape).encode()).hexdigest()


x11.XAutoRepeatOff.argtypes = [Display]
x11.XDestroyImage.argtypes = [ctypes.POINTER(Image)]
x11.XStringToKeysym.restype = ctypes.c_ulong
x11.XStringToKeysym.argtypes = [ctypes.c_char_p]
x11.XKeysymToKeycode.restype = ctypes.c_ubyte
x11.XKeysymToKeycode.argtypes = [Display, ctypes.c_ulong]
x11.XSelectInput.argtypes = [Display, Window, ctypes.c_long]
x11.XNextEvent.argtypes = [Display, ctypes.POINTER(AnyEvent)]
x11.XFree.argtypes = [ctypes.c_void_p]
x11.XGetWindowProperty.argtypes = [
    Display, Window, Atom, ctypes.c_long, ctypes.c_long, ctypes.c_int, Atom,
    ctypes.POINTER(Atom), ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_ulong),
    ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.POINTER(ctypes.c_ubyte))]


def autorepeat_off():
    display = open_display()
    x11.XAutoRepeatOff(display)
    x11.XSync(display, 0)
    x11.XCloseDisplay(display)


def main(args):
    if len(args) >= 2 and args[0] == "close":
        close(int(args[1], 0))
    elif len(args) == 9 and args[0] == "colour":
        want = [int(c) for c in args[6:9]]
        rows = region(int(args[1], 0), *map(float, args[2:6]))
        print(sum(1 for row in rows for p in row
                  if all(abs(p[i] - want[i]) <= 48 for i in range(3))))
    elif len(args) == 6 and args[0] == "digest":
        display = open_display()
        print(raw_digest(display, int(args[1], 0), *map(float, args[2:6])))
        x11.XCloseDisplay(display)
    elif args == ["cursor"]:
        print(cursor_digest())
    elif args == ["autorepeat-off"]:
        autorepeat_off()
    elif len(args) >= 9 and args[0] == "hold":
        hold(int(args[1], 0), *map(float, args[2:6]), int(args[6]), float(args[7]), args[8:])
    elif len(args) == 2 and args[0] == "titles":
        titles(int(args[1], 0))
    else:
        fail("usage: close WINDOW | colour WINDOW X0 Y0 X1 Y1 R G B | digest WINDOW X0 Y0 X1 Y1"
             " | cursor | autorepeat-off | hold WINDOW X0 Y0 X1 Y1 N SECONDS KEY... | titles WINDOW")


main(sys.argv[1:])
