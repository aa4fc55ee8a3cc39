"""Runs a console program on a pseudo-terminal and reads what it shows."""
import os
import select
import subprocess
import time


# The character that ends the input at a terminal (Ctrl-D): on an empty line the program's read
# gets nothing, the end of input; after text typed on the line, it hands that text over without a
# line end.
END = b"\x04"


class Terminal:
    def __init__(self, argv, stdin=None, err_shown=False, out_piped=False):
        """Starts `argv` with standard output on a pseudo-terminal, and standard input too unless
        `stdin` (a file or descriptor) is given; standard error on the terminal too when
        `err_shown`, else a pipe; standard output a pipe instead when `out_piped`, which
        piped_output reads."""
        self.master, slave = os.openpty()
        self.proc = subprocess.Popen(argv, stdin=slave if stdin is None else stdin,
                                     stdout=subprocess.PIPE if out_piped else slave,
                                     stderr=slave if err_shown else subprocess.PIPE,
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
        """Waits for the program to end; returns its status and what it wrote to standard error
        (nothing when that is the terminal). What it showed that was not consumed stays in
        `shown`. Fails, ending the program, when it is still running after the timeout."""
        try:
            status = self.proc.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            self.proc.wait()
            if self.proc.stderr is not None:
                self.proc.stderr.close()
            os.close(self.master)
            raise AssertionError(f"still running after {timeout} s; screen has {self.shown!r}")
        err = b""
        if self.proc.stderr is not None:
            err = self.proc.stderr.read()
            self.proc.stderr.close()
        while self.quiet_for(0) is False:
            try:
                chunk = os.read(self.master, 4096)
            except OSError:  # the terminal has no program left on it
                break
            if not chunk:
                break
            self.shown += chunk
        os.close(self.master)
        return status, err

    def piped_output(self):
        """What the program wrote to a piped standard output, read to its end."""
        out = self.proc.stdout.read()
        self.proc.stdout.close()
        return out
