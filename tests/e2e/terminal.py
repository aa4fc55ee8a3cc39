"""Runs a console program on a pseudo-terminal and reads what it shows."""
import os
import select
import subprocess
import time


class Terminal:
    def __init__(self, argv):
        self.master, slave = os.openpty()
        self.proc = subprocess.Popen(argv, stdin=slave, stdout=slave, stderr=subprocess.PIPE,
                                     close_fds=True)
        os.close(slave)
        self.shown = b""

    def wait_for(self, text, timeout=10.0):
        """Reads the screen until `text` appears after what was already consumed; returns the
        bytes up to and including it. Fails when it does not appear within the timeout."""
        deadline = time.monotonic() + timeout
        while text not in self.shown:
            left = deadline - time.monotonic()
            if left <= 0:
                raise AssertionError(f"{text!r} not shown; screen has {self.shown!r}")
            ready, _, _ = select.select([self.master], [], [], left)
            if ready:
                try:
                    chunk = os.read(self.master, 4096)
                except OSError:
                    chunk = b""
                if not chunk:
                    raise AssertionError(f"{text!r} not shown before the end; {self.shown!r}")
                self.shown += chunk
        at = self.shown.index(text) + len(text)
        head, self.shown = self.shown[:at], self.shown[at:]
        return head

    def quiet_for(self, seconds):
        """True when nothing more is shown for the given time."""
        ready, _, _ = select.select([self.master], [], [], seconds)
        return not ready

    def type(self, text):
        os.write(self.master, text)

    def finish(self, timeout=10.0):
        status = self.proc.wait(timeout=timeout)
        err = self.proc.stderr.read()
        os.close(self.master)
        return status, err
