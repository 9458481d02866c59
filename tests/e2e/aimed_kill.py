# SPDX-License-Identifier: MIT
"""Kills a process with SIGKILL at a chosen moment of a store rewrite.

aimed_kill.py FOLDER FILE PID AIM COUNT READY

Watches FOLDER with inotify and, at the COUNT-th rewrite of FILE, kills PID
at once: AIM "create" when the temporary file FILE.tmp appears, "rename"
when it is complete and closed, the moment before it is renamed over FILE.
Creates READY once watching. Prints "hit" after the kill; "miss" and exit
code 1 when no such moment came within 30 s.
"""
import ctypes
import os
import select
import signal
import struct
import sys

IN_CLOSE_WRITE = 0x08
IN_CREATE = 0x100

folder, name, pid, aim, count, ready = sys.argv[1:7]
pid, count = int(pid), int(count)
mask = IN_CREATE if aim == "create" else IN_CLOSE_WRITE
libc = ctypes.CDLL(None, use_errno=True)
fd = libc.inotify_init1(os.O_CLOEXEC)
if fd < 0 or libc.inotify_add_watch(fd, folder.encode(), mask) < 0:
    sys.exit("inotify: " + os.strerror(ctypes.get_errno()))
open(ready, "w").close()
wanted = (name + ".tmp").encode()
while count > 0:
    if not select.select([fd], [], [], 30)[0]:
        print("miss")
        sys.exit(1)
    data = os.read(fd, 65536)
    at = 0
    while at < len(data):
        _, event, _, length = struct.unpack_from("iIII", data, at)
        event_name = data[at + 16:at + 16 + length].rstrip(b"\0")
        at += 16 + length
        if event & mask and event_name == wanted:
            count -= 1
            if count == 0:
                os.kill(pid, signal.SIGKILL)
                break
print("hit")
