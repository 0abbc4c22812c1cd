#!/usr/bin/env python3
"""Time from starting a program to its first window being listed by the window manager.

Usage: first_window.py ROUNDS NAME=COMMAND [NAME=COMMAND...] [--painted NAME:X,Y]

Needs a running X display with a window manager that keeps _NET_CLIENT_LIST (openbox). The
programs are started in turn, round after round, each alone on the display: the clock starts
just before the process is started and stops when the root window's client list, watched with
`xprop -spy` as a desktop's task bar watches it, first names a window that was not there before.
The program is then killed and its windows are gone before the next one starts. Prints one line
per program: NAME, then the times of all rounds in microseconds.

With --painted NAME:X,Y the program NAME is also timed to its first painted picture: from the
same start to the first moment the pixel at (X, Y) of the listed window is no longer black (an X
window shows black where nothing was drawn yet), read with XGetImage every half millisecond.
That adds a line "NAME-painted" with those times.
"""
import ctypes
import ctypes.util
import os
import re
import select
import shlex
import signal
import subprocess
import sys
import time

LIMIT_S = 15.0


def client_ids(line):
    return set(re.findall(r"0x[0-9a-f]+", line.split("#", 1)[1] if "#" in line else ""))


class ClientList:
    def __init__(self):
        self.spy = subprocess.Popen(["xprop", "-root", "-spy", "_NET_CLIENT_LIST"], stdout=subprocess.PIPE,
                                    stderr=subprocess.DEVNULL, bufsize=0)
        self.buffer = b""
        self.current = set()
        self.next_change(5.0)

    # Waits for the next change of the list; returns the time it was read, or None on timeout.
    def next_change(self, timeout):
        deadline = time.monotonic() + timeout
        while b"\n" not in self.buffer:
            left = deadline - time.monotonic()
            if left <= 0 or not select.select([self.spy.stdout], [], [], left)[0]:
                return None
            chunk = os.read(self.spy.stdout.fileno(), 65536)
            if not chunk:
                return None
            self.buffer += chunk
        seen = time.monotonic_ns()
        line, self.buffer = self.buffer.split(b"\n", 1)
        self.current = client_ids(line.decode(errors="replace"))
        return seen

    def close(self):
        self.spy.kill()
        self.spy.wait()


class XImage(ctypes.Structure):
    """The start of Xlib's XImage, up to its destroy function (XDestroyImage is a macro)."""
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.POINTER(ctypes.c_uint32)), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int),
                ("red_mask", ctypes.c_ulong), ("green_mask", ctypes.c_ulong), ("blue_mask", ctypes.c_ulong),
                ("obdata", ctypes.c_void_p), ("create_image", ctypes.c_void_p),
                ("destroy_image", ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p))]


class PixelReader:
    """Reads single pixels of a window through Xlib (24-bit display, 32 bits a pixel, as Xvfb's)."""

    def __init__(self):
        self.x11 = ctypes.CDLL(ctypes.util.find_library("X11"))
        self.x11.XOpenDisplay.restype = ctypes.c_void_p
        self.x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x11.XGetImage.restype = ctypes.POINTER(XImage)
        self.x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                                       ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        self.x11.XSetErrorHandler.argtypes = [ctypes.c_void_p]
        # A window that is not viewable yet gives BadMatch: that is "not painted", not an exit.
        self.handler = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)(lambda display, event: 0)
        self.x11.XSetErrorHandler(ctypes.cast(self.handler, ctypes.c_void_p))
        self.display = self.x11.XOpenDisplay(None)
        if not self.display:
            sys.exit("first_window.py: cannot open the display")

    # The pixel at (x, y) of the window, or None while the window cannot be read.
    def pixel(self, window, x, y):
        all_planes, z_pixmap = 0xFFFFFFFF, 2
        image = self.x11.XGetImage(self.display, window, x, y, 1, 1, all_planes, z_pixmap)
        if not image:
            return None
        value = image.contents.data[0] & 0xFFFFFF
        image.contents.destroy_image(ctypes.cast(image, ctypes.c_void_p))
        return value


def wait_painted(reader, window, x, y, deadline):
    while time.monotonic() < deadline:
        value = reader.pixel(window, x, y)
        if value:
            return time.monotonic_ns()
        time.sleep(0.0005)
    return None


def main():
    rounds = int(sys.argv[1])
    arguments = sys.argv[2:]
    painted = {}
    while "--painted" in arguments:
        at = arguments.index("--painted")
        name, point = arguments[at + 1].split(":", 1)
        painted[name] = tuple(int(v) for v in point.split(","))
        del arguments[at:at + 2]
    programs = [arg.split("=", 1) for arg in arguments]
    reader = PixelReader() if painted else None
    clients = ClientList()
    times = {name: [] for name, _ in programs}
    times.update({name + "-painted": [] for name in painted})
    for _ in range(rounds):
        for name, command in programs:
            before = set(clients.current)
            start = time.monotonic_ns()
            process = subprocess.Popen(shlex.split(command), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                       start_new_session=True)
            listed = None
            deadline = time.monotonic() + LIMIT_S
            while listed is None and time.monotonic() < deadline:
                seen = clients.next_change(deadline - time.monotonic())
                if seen is not None and clients.current - before:
                    listed = seen
            if name in painted:
                shown = None
                if listed is not None:
                    window = int(sorted(clients.current - before)[0], 16)
                    shown = wait_painted(reader, window, *painted[name], deadline)
                times[name + "-painted"].append(-1 if shown is None else (shown - start) // 1000)
            os.killpg(process.pid, signal.SIGKILL)
            process.wait()
            # The window manager drops the window from its list before the next program starts.
            while clients.current - before and clients.next_change(5.0) is not None:
                pass
            times[name].append(-1 if listed is None else (listed - start) // 1000)
    clients.close()
    for name in times:
        print(name, *times[name])


if __name__ == "__main__":
    main()
