#!/usr/bin/env python3
"""Time from starting a program to its first window being listed by the window manager.

Usage: first_window.py ROUNDS NAME=COMMAND [NAME=COMMAND...]

Needs a running X display with a window manager that keeps _NET_CLIENT_LIST (openbox). The
programs are started in turn, round after round, each alone on the display: the clock starts
just before the process is started and stops when the root window's client list, watched with
`xprop -spy` as a desktop's task bar watches it, first names a window that was not there before.
The program is then killed and its windows are gone before the next one starts. Prints one line
per program: NAME, then the times of all rounds in microseconds.
"""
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


def main():
    rounds = int(sys.argv[1])
    programs = [arg.split("=", 1) for arg in sys.argv[2:]]
    clients = ClientList()
    times = {name: [] for name, _ in programs}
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
            os.killpg(process.pid, signal.SIGKILL)
            process.wait()
            # The window manager drops the window from its list before the next program starts.
            while clients.current - before and clients.next_change(5.0) is not None:
                pass
            times[name].append(-1 if listed is None else (listed - start) // 1000)
    clients.close()
    for name, _ in programs:
        print(name, *times[name])


if __name__ == "__main__":
    main()
