"""How the end-to-end tests start a built program, and what its output looks like there."""
import os
import subprocess

# The emulator that runs the programs of a cross build here, with its arguments: the build's
# CMAKE_CROSSCOMPILING_EMULATOR, a list separated by semicolons. Empty for a native build.
EMULATOR = [a for a in os.environ.get("PLANEGEO_EMULATOR", "").split(";") if a]

# The programs were built for Windows, where standard output and standard error are text
# streams: every line ends in CR LF there.
WINDOWS = os.environ.get("PLANEGEO_SYSTEM") == "Windows"


def command(exe, *args):
    """The command line that starts the built program `exe` with `args`."""
    return [*EMULATOR, exe, *args]


def lines(data):
    """What the program wrote, with Windows' CR LF line ends as LF; there no line may end in a
    bare LF."""
    if not WINDOWS:
        return data
    assert b"\n" not in data.replace(b"\r\n", b""), f"a bare LF in {data[:200]!r}"
    return data.replace(b"\r\n", b"\n")


def run(exe, *args, data=b"", stdin=None, stdout=subprocess.PIPE, timeout=60, before=(),
        closed=(), cwd=None):
    """Runs the built program `exe` with `args` on the input `data`, or on `stdin` (a file or
    descriptor) when given, after the command `before` (a measuring tool) if any, with the
    descriptors `closed` (such as 0 for standard input) closed, in the directory `cwd`; returns
    the CompletedProcess, with what the program wrote to standard error and, unless `stdout` (a
    file or descriptor) takes it, to standard output."""
    def close():
        for fd in closed:
            os.close(fd)
    return subprocess.run([*before, *command(exe, *args)],
                          input=data if stdin is None else None, stdin=stdin, stdout=stdout,
                          stderr=subprocess.PIPE, timeout=timeout,
                          preexec_fn=close if closed else None, cwd=cwd)


def run_on_open_pipe(exe, *args, timeout=30):
    """Runs the built program `exe` with `args` on a standard input that stays open and empty,
    so that a program that reads it waits until the timeout and is then ended; returns the
    CompletedProcess, with its output and messages in LF line ends."""
    proc = subprocess.Popen(command(exe, *args), stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                            stderr=subprocess.PIPE)
    try:
        status = proc.wait(timeout=timeout)
    finally:
        if proc.poll() is None:
            proc.kill()
            proc.wait()
        proc.stdin.close()
    out, err = proc.stdout.read(), proc.stderr.read()
    proc.stdout.close()
    proc.stderr.close()
    return subprocess.CompletedProcess(proc.args, status, lines(out), lines(err))
