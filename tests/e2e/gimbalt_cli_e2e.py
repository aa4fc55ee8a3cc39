"""gimbalt, built, as a command: its options, a file operand, read and write errors, quiet
output, messages that name the line, and a single Ctrl-D at a terminal."""
import os
import re
import signal
import subprocess
import sys
import tempfile
import threading
import unittest

from program import EMULATOR, WINDOWS, command, lines
from terminal import Terminal

EXE = os.path.abspath(sys.argv.pop(1))
VERSION = sys.argv.pop(1).encode()
HEADING = b"enter pitch, yaw, roll=0 0 0 to exit.\n"
FIRST = b"enter xrot,yrot,zrot, pitch,yaw,roll :"
NEXT = b"enter pitch, yaw, roll (0, 0, 0 to exit.)\n"
USAGE = b"usage: gimbalt [-hq] [--version] [file]\n"
SCRIPT = b"10 20 30 0 0 5\n0 0 5\n\nx 1\n0 0 0\n"
RESULTS = (b" xrot = 10.000000, yrot = 20.000000, zrot = 35.000000\n"
           b" xrot = 10.000000, yrot = 20.000000, zrot = 40.000000\n")
END = b"\x04"  # Ctrl-D


def start(*args, data=None, stdin=None, stdout=subprocess.PIPE, cwd=None, timeout=30,
          closed=()):
    """Runs the program with `args` on `data`, or on `stdin` (a file or descriptor), with the
    descriptors `closed` closed; returns status, standard output and standard error, the last two
    with LF line ends."""
    def close():
        for fd in closed:
            os.close(fd)
    r = subprocess.run(command(EXE, *args), input=data, stdin=stdin, stdout=stdout,
                       stderr=subprocess.PIPE, cwd=cwd, timeout=timeout,
                       preexec_fn=close if closed else None)
    return r.returncode, lines(r.stdout or b""), lines(r.stderr)


def without_input(*args):
    """Runs the program with `args` and standard input a pipe that is never written nor closed:
    a program that read it would wait until the timeout."""
    read_end, write_end = os.pipe()
    try:
        return start(*args, stdin=read_end, timeout=10)
    finally:
        os.close(read_end)
        os.close(write_end)


TRY = b"Try 'gimbalt --help' for more information.\n"
GOOD = b"10 20 30 0 0 5\n0 0 0\n"
REFUSED = b"10 20 30 0 0 5\nx\n0 0 0\n"


class CommandLines(unittest.TestCase):
    def test_precedence_prefixes_quoting_and_statuses(self):
        # Left to right, the first help, version, usage error or second operand decides. None
        # (no input) stands for a standard input that is never written nor closed: a run that
        # read it would wait until the timeout.
        help_out, version_out = b"help", b"gimbalt " + VERSION + b"\n"
        usage = lambda line: b"gimbalt: " + line + b"\n" + TRY
        cases = (
            (("-h",), None, 0, help_out, b""),
            (("--help",), None, 0, help_out, b""),
            (("--hel",), None, 0, help_out, b""),
            (("-qh",), None, 0, help_out, b""),
            (("-hx",), None, 0, help_out, b""),
            (("--help", "--bogus"), None, 0, help_out, b""),
            (("a", "--help", "b"), None, 0, help_out, b""),
            (("--version",), None, 0, version_out, b""),
            (("--vers",), None, 0, version_out, b""),
            (("--version", "--help"), None, 0, version_out, b""),
            (("--bogus",), None, 2, b"", usage(b"unknown option '--bogus'")),
            (("--bogus", "--help"), None, 2, b"", usage(b"unknown option '--bogus'")),
            (("-x",), None, 2, b"", usage(b"unknown option '-x'")),
            (("-qx",), None, 2, b"", usage(b"unknown option letter 'x' in '-qx'")),
            (("-q-",), None, 2, b"", usage(b"unknown option letter '-' in '-q-'")),
            (("--help=3",), None, 2, b"", usage(b"option '--help' takes no argument")),
            (("--qui=",), None, 2, b"", usage(b"option '--quiet' takes no argument")),
            (("a", "b"), None, 2, b"", usage(b"extra operand 'b'")),
            (("a", "b", "--bogus"), None, 2, b"", usage(b"extra operand 'b'")),
            (("-q\n",), None, 2, b"",
             usage(b"unknown option letter ''$'\\012' in '-q'$'\\012'")),
            (("--x\x1b[31m",), None, 2, b"", usage(b"unknown option '--x'$'\\033''[31m'")),
            (("",), None, 1, b"", b"gimbalt: '': No such file or directory\n"),
            # Windows refuses a line feed in a file's name.
            (("no\nsuch",), None, 1, b"", b"gimbalt: 'no'$'\\012''such': " +
             (b"Invalid argument\n" if WINDOWS else b"No such file or directory\n")),
            (("it's",), None, 1, b"", b"gimbalt: 'it'\\''s': No such file or directory\n"),
            (("missing.txt",), None, 1, b"", b"gimbalt: missing.txt: No such file or directory\n"),
            (("-q",), GOOD, 0, RESULTS[:54], b""),
            (("-", "--qu"), GOOD, 0, RESULTS[:54], b""),
            (("-q",), REFUSED, 1, RESULTS[:54],
             b'gimbalt: line 2: expected a number, found "x"\n'),
            (("-q",), b"1 2 x\n", 1, b"", b'gimbalt: line 1: expected a number, found "x"\n'),
            (("-q",), b"1e999 2 3 4 5 6\n10 20 30 0 0 5\n0 0 0\n", 1, RESULTS[:54],
             b'gimbalt: line 1: number out of range: "1e999"\n'),
            (("-q",), b"0 0 1e308 0 0 1e308\nx\n", 3, b"",
             b"Floating point error: Overflow.\nAbnormal program termination\n"),
            (("-q",), b"x\n0 0 1e308 0 0 1e308\n", 3, b"",
             b'gimbalt: line 1: expected a number, found "x"\n'
             b"Floating point error: Overflow.\nAbnormal program termination\n"),
        )
        for args, data, status, out, err in cases:
            got = without_input(*args) if data is None else start(*args, data=data)
            self.assertEqual((got[0], got[2]), (status, err), args)
            if out == help_out:
                self.assertTrue(got[1].startswith(USAGE), got[1])
                for word in (b"-q, --quiet", b"--version", b"file", b"Exit status"):
                    self.assertIn(word, got[1])
            else:
                self.assertEqual(got[1], out, args)

    def test_help_to_a_full_disk(self):
        with open("/dev/full", "wb") as full:
            status, _, err = start("--help", data=b"", stdout=full)
        self.assertEqual(status, 2)
        self.assertEqual(err, b"gimbalt: error writing standard output: No space left on device\n")

    @unittest.skipIf(EMULATOR or WINDOWS, "the stack limit of a native Unix process")
    def test_help_and_version_within_a_small_stack(self):
        # 64 KiB of stack: enough for the help and the version, which use no input block, and
        # too little for a run, whose blocks take 128 KiB: the limit is in force.
        limited = ["sh", "-c", 'ulimit -s 64 && exec "$@"', "sh", EXE]
        for option, expected in (("-h", USAGE), ("--version", b"gimbalt " + VERSION)):
            r = subprocess.run(limited + [option], stdin=subprocess.DEVNULL,
                               capture_output=True, timeout=10, env={})
            self.assertEqual((r.returncode, r.stderr), (0, b""), option)
            self.assertTrue(r.stdout.startswith(expected), r.stdout)
        # A run overflows its stack: a signal, or the address sanitizer's report of it.
        r = subprocess.run(limited + ["-q"], input=GOOD, capture_output=True, timeout=10, env={})
        self.assertTrue(r.returncode < 0 or b"stack-overflow" in r.stderr, r)


class Quiet(unittest.TestCase):
    def test_only_the_result_lines(self):
        for option in ("-q", "--quiet"):
            status, out, err = start(option, data=SCRIPT)
            self.assertEqual(status, 1)
            self.assertEqual(out, RESULTS)
            self.assertEqual(err, b'gimbalt: line 4: expected a number, found "x"\n')

    def test_without_options_the_prompts_stay(self):
        status, out, err = start(data=SCRIPT)
        self.assertEqual(status, 1)
        first, second = RESULTS.splitlines(keepends=True)
        self.assertEqual(out, HEADING + FIRST + first + NEXT + second + NEXT + NEXT)
        self.assertEqual(err, b'gimbalt: line 4: expected a number, found "x"\n')


class FileOperand(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.addCleanup(self.dir.cleanup)
        with open(os.path.join(self.dir.name, "script.txt"), "wb") as f:
            f.write(SCRIPT)
        os.mkdir(os.path.join(self.dir.name, "folder"))

    def test_read_in_place_of_standard_input(self):
        read_end, write_end = os.pipe()
        try:
            status, out, err = start("-q", "script.txt", stdin=read_end, cwd=self.dir.name,
                                     timeout=10)
        finally:
            os.close(read_end)
            os.close(write_end)
        self.assertEqual(status, 1)
        self.assertEqual(out, RESULTS)
        self.assertEqual(err, b'gimbalt: script.txt:4: expected a number, found "x"\n')

    def test_dash_is_standard_input(self):
        self.assertEqual(start("-q", "-", data=SCRIPT),
                         (1, RESULTS, b'gimbalt: line 4: expected a number, found "x"\n'))

    def test_end_inside_a_read_names_the_file(self):
        with open(os.path.join(self.dir.name, "short.txt"), "wb") as f:
            f.write(b"10 20 30 0 0 5\n0 0")
        status, _, err = start("short.txt", data=b"", cwd=self.dir.name)
        self.assertEqual(status, 1)
        self.assertEqual(err, b"gimbalt: short.txt: end of input after 2 of 3 values\n")

    def test_file_that_cannot_be_opened(self):
        status, out, err = start("missing.txt", data=b"", cwd=self.dir.name)
        self.assertEqual((status, out), (1, b""))
        self.assertEqual(err, b"gimbalt: missing.txt: No such file or directory\n")

    @unittest.skipIf(WINDOWS, "Windows does not open a directory as a file")
    def test_directory(self):
        status, out, err = start("folder", data=b"", cwd=self.dir.name)
        self.assertEqual(status, 1)
        self.assertEqual(out, HEADING + FIRST)
        self.assertEqual(err, b"gimbalt: folder: Is a directory\n")


@unittest.skipIf(WINDOWS, "Unix descriptors: a directory or a closed descriptor")
class BrokenDescriptors(unittest.TestCase):
    def test_standard_input_a_directory(self):
        fd = os.open(tempfile.gettempdir(), os.O_RDONLY)
        try:
            status, out, err = start(stdin=fd)
        finally:
            os.close(fd)
        self.assertEqual(status, 1)
        self.assertEqual(out, HEADING + FIRST)
        self.assertEqual(err, b"gimbalt: error reading standard input: Is a directory\n")

    def test_standard_input_closed(self):
        status, out, err = start(stdin=subprocess.DEVNULL, closed=(0,))
        self.assertEqual(status, 1)
        self.assertEqual(out, HEADING + FIRST)
        self.assertEqual(err, b"gimbalt: error reading standard input: Bad file descriptor\n")

    def test_standard_output_closed(self):
        status, _, err = start(data=b"10 20 30 0 0 5\n0 0 0\n", stdout=subprocess.DEVNULL,
                               closed=(1,))
        self.assertEqual(status, 2)
        self.assertEqual(err, b"gimbalt: error writing standard output: Bad file descriptor\n")

    def test_quiet_read_error(self):
        fd = os.open(tempfile.gettempdir(), os.O_RDONLY)
        try:
            self.assertEqual(start("-q", stdin=fd),
                             (1, b"", b"gimbalt: error reading standard input: Is a directory\n"))
        finally:
            os.close(fd)


@unittest.skipIf(WINDOWS, "a Unix pseudo-terminal is no Windows console")
class OneCtrlD(unittest.TestCase):
    """A single Ctrl-D ends the input wherever it comes; where the screen's line is open then,
    the program ends it before it stops or reports."""

    def test_at_the_first_prompt(self):
        t = Terminal(command(EXE))
        t.wait_for(FIRST)
        t.type(END)
        self.assertEqual(t.wait_for(b"\r\n"), b"\r\n")
        self.assertEqual(t.finish(), (0, b""))

    def test_at_a_later_prompt(self):
        t = Terminal(command(EXE))
        t.wait_for(FIRST)
        t.type(b"10 20 30 0 0 5\n")
        t.wait_for(NEXT.replace(b"\n", b"\r\n"))
        t.type(END)
        self.assertEqual(t.finish(), (0, b""))
        self.assertEqual(t.shown, b"")

    def test_after_a_partial_number(self):
        # The first Ctrl-D hands over "10 2", whose last number may go on; one more ends it.
        t = Terminal(command(EXE))
        t.wait_for(FIRST)
        t.type(b"10 2" + END)
        t.wait_for(b"10 2")
        self.assertTrue(t.quiet_for(0.2))
        self.assertIsNone(t.proc.poll())
        t.type(END)
        self.assertEqual(t.wait_for(b"\r\n"), b"\r\n")
        self.assertEqual(t.finish(), (1, b"gimbalt: end of input after 2 of 6 values\n"))

    def test_in_the_middle_of_a_read(self):
        for typed, message in ((b"10 20\n", b"2 of 6"), (b"10 20 30 0 0 5\n0 0\n", b"2 of 3")):
            t = Terminal(command(EXE))
            t.wait_for(FIRST)
            t.type(typed)
            t.wait_for(typed.split(b"\n")[-2] + b"\r\n")
            t.type(END)
            status, err = t.finish()
            self.assertEqual((status, err), (1, b"gimbalt: end of input after " + message +
                                             b" values\n"))
            self.assertNotIn(b"\r\n\r\n", t.shown)

    def test_file_operand_ending_at_the_prompt(self):
        with tempfile.NamedTemporaryFile(suffix=".txt") as f:
            f.write(b"10 20 30")
            f.flush()
            t = Terminal(command(EXE, f.name))
            t.wait_for(FIRST)
            self.assertEqual(t.wait_for(b"\r\n"), b"\r\n")
            self.assertEqual(t.finish(), (1, b"gimbalt: " + f.name.encode() +
                                          b": end of input after 3 of 6 values\n"))

    def test_quiet_at_a_terminal(self):
        t = Terminal(command(EXE, "-q"))
        t.type(b"10 20 30 0 0 5\n")
        t.wait_for(b"zrot = 35.000000\r\n")
        t.type(END)
        self.assertEqual(t.finish(), (0, b""))
        self.assertEqual(t.shown, b"")


class WholeMessages(unittest.TestCase):
    MESSAGE = re.compile(rb'\Agimbalt: line [0-9]+: expected a number, found "x[0-9]+"\Z')

    def test_three_runs_sharing_standard_error(self):
        # Each run refuses 20,000 lines; their messages reach one pipe, each line whole.
        script = b"10 20 30 0 0 5\n" + b"".join(b"1 2 x%d\n" % i for i in range(20000)) + \
            b"0 0 0\n"
        read_end, write_end = os.pipe()
        runs = [subprocess.Popen(command(EXE, "-q"), stdin=subprocess.PIPE,
                                 stdout=subprocess.DEVNULL, stderr=write_end)
                for _ in range(3)]
        os.close(write_end)
        feeders = [threading.Thread(target=proc.communicate, args=(script,)) for proc in runs]
        for feeder in feeders:
            feeder.start()
        with os.fdopen(read_end, "rb") as shared:
            err = lines(shared.read())
        for feeder in feeders:
            feeder.join()
        messages = err.split(b"\n")
        self.assertEqual(messages.pop(), b"")
        bad = [m for m in messages if not self.MESSAGE.match(m)]
        self.assertEqual((len(bad), bad[:3]), (0, []))
        self.assertEqual(len(messages), 60000)
        self.assertEqual([proc.returncode for proc in runs], [1, 1, 1])

    def test_overflow_next_to_a_failed_write(self):
        # The first result line cannot be written when the overflow ends the run: both said.
        with open("/dev/full", "wb") as full:
            status, _, err = start("-q", data=b"0 0 1e308 0 0 5\n0 0 1e308\n", stdout=full)
        self.assertEqual(status, 3)
        self.assertEqual(err, b"gimbalt: error writing standard output: No space left on device\n"
                              b"Floating point error: Overflow.\nAbnormal program termination\n")

    def test_reader_that_goes_away(self):
        # On Windows the program is told, and says "Broken pipe"; elsewhere the signal ends it.
        script = b"10 20 30 1 2 3\n" + b"1 2 3\n" * 200000
        read_end, write_end = os.pipe()
        os.close(read_end)
        try:
            status, _, err = start("-q", data=script, stdout=write_end)
        finally:
            os.close(write_end)
        if WINDOWS:
            self.assertEqual((status, err),
                             (2, b"gimbalt: error writing standard output: Broken pipe\n"))
        else:
            self.assertEqual((status, err), (-signal.SIGPIPE, b""))


@unittest.skipIf(EMULATOR, "ten billion characters: too long under an emulator")
class NumberOfAnyLength(unittest.TestCase):
    def test_ten_billion_zeros_and_an_exponent_that_brings_them_back(self):
        # 0.000...0001e10000000001 with 10^10 zeros is exactly 1: the exponent, of 11 digits,
        # and the shift of the point by the digits must both be taken whole. Generated into a
        # pipe as it is read, never stored.
        zeros = 10 ** 10
        proc = subprocess.Popen(command(EXE, "-q"), stdin=subprocess.PIPE,
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE)

        def feed():
            chunk = b"0" * (1 << 20)
            proc.stdin.write(b"0 0 0.")
            for _ in range(zeros // len(chunk)):
                proc.stdin.write(chunk)
            proc.stdin.write(b"0" * (zeros % len(chunk)))
            proc.stdin.write(b"1e%d 0 0 5\n0 0 0\n" % (zeros + 1))
            proc.stdin.close()

        feeder = threading.Thread(target=feed)
        feeder.start()
        out, err = proc.stdout.read(), proc.stderr.read()
        feeder.join()
        self.assertEqual((proc.wait(), err), (0, b""))
        self.assertEqual(lines(out), b" xrot = 0.000000, yrot = 0.000000, zrot = 6.000000\n")


@unittest.skipIf(WINDOWS, "a Unix pseudo-terminal is no Windows console")
class MessagesOnTheScreen(unittest.TestCase):
    """Standard error on the terminal too: the order of prompts, echo and messages, and the line
    each message begins on."""

    def test_prompts_for_values_typed_ahead_come_first(self):
        t = Terminal(command(EXE), err_shown=True)
        t.wait_for(FIRST)
        t.type(b"10 20 30 0 0 5 0 0 x\n")
        self.assertEqual(t.wait_for(b"found \"x\"\r\n"),
                         b"10 20 30 0 0 5 0 0 x\r\n"
                         b" xrot = 10.000000, yrot = 20.000000, zrot = 35.000000\r\n" +
                         NEXT.replace(b"\n", b"\r\n") +
                         b"gimbalt: line 1: expected a number, found \"x\"\r\n")
        t.wait_for(NEXT.replace(b"\n", b"\r\n"))
        t.type(b"0 0 0\n")
        self.assertEqual(t.finish(), (1, b""))

    def test_a_message_after_text_without_its_line_end(self):
        # The first Ctrl-D hands the text over, the second ends the input: the bad word's line
        # ends there, and so does the read of six values. After the bad word the prompt comes
        # again, and the end of input then ends its line.
        for typed, message, after in ((b"10 x", b'line 1: expected a number, found "x"',
                                       FIRST + b"\r\n"),
                                      (b"1 2", b"end of input after 2 of 6 values", b"")):
            t = Terminal(command(EXE), err_shown=True)
            t.wait_for(FIRST)
            t.type(typed + END)
            t.wait_for(typed)
            t.type(END)
            self.assertEqual(t.wait_for(b"\r\n", timeout=10) + t.wait_for(b"\r\n"),
                             b"\r\ngimbalt: " + message + b"\r\n")
            self.assertEqual(t.finish(), (1, b""))
            self.assertEqual(t.shown, after)

    def test_only_standard_error_on_the_terminal(self):
        # Standard output piped: nothing is added to it, and the message itself ends the line
        # that the echo left open.
        t = Terminal(command(EXE), err_shown=True, out_piped=True)
        t.type(b"1 2 3" + END + END)
        self.assertEqual(t.wait_for(b"values\r\n"),
                         b"1 2 3\r\ngimbalt: end of input after 3 of 6 values\r\n")
        self.assertEqual(t.finish(), (1, b""))
        self.assertEqual(t.piped_output(), HEADING + FIRST)


if __name__ == "__main__":
    unittest.main()
