"""The display check of ./run and scripts/play: a display that names no server that answers is
found out within 2 s, before anything is installed or built; one that answers passes."""

import os
import socket
import subprocess
import sys
import tempfile
import threading
import time
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
REPOSITORY = os.path.abspath(os.path.join(HERE, "..", ".."))
PLAY = os.path.join(REPOSITORY, "scripts", "play")
RUN = os.path.join(REPOSITORY, "run")
LIMIT_S = 2.0


def unused_local_display():
    for n in range(400, 1000):
        if not os.path.exists(f"/tmp/.X11-unix/X{n}"):
            return f":{n}"
    raise unittest.SkipTest("no free local display number")


class Listener:
    """A TCP display 127.0.0.1:N: it answers the connection set-up with `reply`, or stays silent."""

    def __init__(self, reply):
        self.reply = reply
        self.sock = None
        for n in range(900, 1000):
            s = socket.socket()
            try:
                s.bind(("127.0.0.1", 6000 + n))
            except OSError:
                s.close()
                continue
            s.listen()
            self.sock, self.display = s, f"127.0.0.1:{n}"
            break
        if self.sock is None:
            raise unittest.SkipTest("no free port for a test display")
        threading.Thread(target=self.serve, daemon=True).start()

    def serve(self):
        while True:
            try:
                conn, _ = self.sock.accept()
            except OSError:
                return
            conn.recv(12)
            if self.reply is not None:
                conn.sendall(self.reply)
            time.sleep(LIMIT_S + 1)
            conn.close()

    def close(self):
        self.sock.close()


def run(command, display, path=None):
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
    if display is not None:
        env["DISPLAY"] = display
    if path is not None:
        env["PATH"] = path + os.pathsep + env.get("PATH", "")
    start = time.monotonic()
    done = subprocess.run(command, env=env, capture_output=True, text=True, timeout=60, cwd=REPOSITORY)
    return done, time.monotonic() - start


class PlayTest(unittest.TestCase):
    def test_displays_that_answer_nothing_are_refused_within_the_limit(self):
        # What the check costs with nothing to wait for (a name no display can have): the shells'
        # and the interpreter's start, which a loaded machine stretches; the waits come on top.
        done, baseline = run([PLAY, "--check-display"], "no display at all")
        self.assertEqual(done.returncode, 1, done.stderr)
        self.assertIn("no display server answers", done.stderr)
        silent = Listener(None)
        try:
            for display in (unused_local_display(), "127.0.0.1:1", silent.display):
                with self.subTest(display=display):
                    done, took = run([PLAY, "--check-display"], display)
                    self.assertEqual(done.returncode, 1, done.stderr)
                    self.assertIn("no display server answers", done.stderr)
                    self.assertLess(took - baseline, LIMIT_S)
        finally:
            silent.close()

    def test_a_server_that_answers_the_set_up_passes_even_when_it_refuses_the_client(self):
        _, baseline = run([PLAY, "--check-display"], "no display at all")
        for reply in (b"\x01" + bytes(7), b"\x00" + bytes(7)):
            server = Listener(reply)
            try:
                done, took = run([PLAY, "--check-display"], server.display)
                self.assertEqual(done.returncode, 0, done.stderr)
                self.assertLess(took - baseline, LIMIT_S)
            finally:
                server.close()

    def test_run_stops_before_installing_or_building(self):
        with tempfile.TemporaryDirectory() as stubs:
            marker = os.path.join(stubs, "called")
            for tool in ("cmake", "apt-get", "sudo"):
                with open(os.path.join(stubs, tool), "w") as f:
                    f.write(f"#!/bin/sh\necho {tool} >> '{marker}'\nexit 1\n")
                os.chmod(os.path.join(stubs, tool), 0o755)
            done, took = run([RUN], unused_local_display(), path=stubs)
            self.assertEqual(done.returncode, 1, done.stderr)
            self.assertIn("no display server answers", done.stderr)
            self.assertFalse(os.path.exists(marker), "./run went on to install or build")
            self.assertLess(took, LIMIT_S)


if __name__ == "__main__":
    unittest.main()
