"""crossbench's command line, built: options, a file operand, input that cannot be read and
output that cannot be written, with real descriptors, directories and a full disk."""
import collections
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import unittest

import program
from program import WINDOWS, command, lines, run, run_on_open_pipe

EXE = os.path.abspath(sys.argv.pop(1))
VERSION = sys.argv.pop(1).encode()

USAGE = b"usage: crossbench [-hq] [--version] [file]\n"
RATE = (rb"Total Test Per Second:(\d+\.\d{6}|over 500000000 \(the test took "
        rb"(0\.\d{3}|0\.\d{6}) ms: about \d+ per second\)|"
        rb"over 500000000 \(the test took under 1 ms; the finer clock saw no time pass\))\n")
PROMPTS = b"X1, Y1: X2, Y2: X3, Y3: X4, Y4: "
INTERSECT = rb"Lines intersect\nTesting 500000 Times!\n" + RATE


TRY = b"Try 'crossbench --help' for more information.\n"
GOOD = b"0 0 1 0 0 0 0 1\n"


def usage(line):
    """The message of a usage error: its line, then the Try line."""
    return b"crossbench: " + line + b"\n" + TRY


class CommandLines(unittest.TestCase):
    def test_precedence_prefixes_quoting_and_statuses(self):
        # args, input, status, what standard output holds (the help, the version, a run with or
        # without prompts, or nothing), standard error. Help, version and usage errors read no
        # input: the input stays open and empty, so a program that read it would wait.
        HELP, SHOW_VERSION, RUN, QUIET, NONE = "help", "version", "run", "quiet", "none"
        cases = [
            ([], GOOD, 0, RUN, b""),
            (["-q"], GOOD, 0, QUIET, b""),
            (["--quiet"], GOOD, 0, QUIET, b""),
            (["--qui"], GOOD, 0, QUIET, b""),
            (["--q", "-"], GOOD, 0, QUIET, b""),
            (["-", "-q"], GOOD, 0, QUIET, b""),
            (["--", "-"], GOOD, 0, RUN, b""),
            (["--help"], None, 0, HELP, b""),
            (["--hel"], None, 0, HELP, b""),
            (["--h"], None, 0, HELP, b""),
            (["-h"], None, 0, HELP, b""),
            (["-qh", "points.txt"], None, 0, HELP, b""),
            (["--version"], None, 0, SHOW_VERSION, b""),
            (["--vers"], None, 0, SHOW_VERSION, b""),
            # The first help, version, usage error or second operand decides.
            (["--help", "--bogus"], None, 0, HELP, b""),
            (["--bogus", "--help"], None, 2, NONE, usage(b"unknown option '--bogus'")),
            (["--version", "--help"], None, 0, SHOW_VERSION, b""),
            (["--help", "--version"], None, 0, HELP, b""),
            (["-hx"], None, 0, HELP, b""),
            (["a", "b", "--bogus"], None, 2, NONE, usage(b"extra operand 'b'")),
            (["a", "b", "--help"], None, 2, NONE, usage(b"extra operand 'b'")),
            (["a", "--help", "b"], None, 0, HELP, b""),
            (["a", "--bogus", "b"], None, 2, NONE, usage(b"unknown option '--bogus'")),
            # The usage errors, the words quoted.
            (["-x"], None, 2, NONE, usage(b"unknown option '-x'")),
            (["-qx"], None, 2, NONE, usage(b"unknown option letter 'x' in '-qx'")),
            (["-q-"], None, 2, NONE, usage(b"unknown option letter '-' in '-q-'")),
            (["--help=3"], None, 2, NONE, usage(b"option '--help' takes no argument")),
            (["--qu=yes"], None, 2, NONE, usage(b"option '--quiet' takes no argument")),
            (["--quieter"], None, 2, NONE, usage(b"unknown option '--quieter'")),
            (["--x\x1b[31m"], None, 2, NONE, usage(b"unknown option '--x'$'\\033''[31m'")),
            (["-q\n"], None, 2, NONE, usage(b"unknown option letter ''$'\\012' in '-q'$'\\012'")),
            (["a", "it's"], None, 2, NONE, usage(b"extra operand 'it'\\''s'")),
            # Statuses of runs: refused input goes on, and ends with 1.
            (["-q"], b"0 0\nzero\n1 0 0 0 0 1\n", 1, QUIET,
             b'crossbench: line 2: X2, Y2: expected a number, found "zero"\n'),
            ([], b"0 0 1.5 2\n1 0 0 0 0 1\n", 1, RUN,
             b'crossbench: line 1: X2, Y2: expected a number, found ".5"\n'),
            (["-q"], b"0 0 1", 1, NONE, b"crossbench: end of input before X2, Y2\n"),
            (["missing.txt"], GOOD, 1, NONE,
             b"crossbench: missing.txt: No such file or directory\n"),
            ([""], GOOD, 1, NONE, b"crossbench: '': No such file or directory\n"),
            (["no\nsuch"], GOOD, 1, NONE, b"crossbench: 'no'$'\\012''such': " +
             (b"Invalid argument\n" if WINDOWS else b"No such file or directory\n")),
        ]
        for args, data, status, out, err in cases:
            with self.subTest(args=args, data=data):
                if data is None:
                    r = run_on_open_pipe(EXE, *args)
                else:
                    r = run(EXE, *args, data=data, timeout=30)
                    r.stdout, r.stderr = lines(r.stdout), lines(r.stderr)
                self.assertEqual(r.returncode, status)
                self.assertEqual(r.stderr, err)
                if out == HELP:
                    # The usage line, then the help text, every line within 80 columns.
                    self.assertTrue(r.stdout.startswith(USAGE), r.stdout)
                    self.assertIn(b"--quiet", r.stdout)
                    for line in r.stdout.splitlines():
                        self.assertLessEqual(len(line), 80, line)
                elif out == SHOW_VERSION:
                    self.assertEqual(r.stdout, b"crossbench " + VERSION + b"\n")
                elif out == RUN:
                    self.assertRegex(r.stdout, rb"\AX1, Y1: (X[1-4], Y[1-4]: )*" + INTERSECT +
                                     rb"\Z")
                elif out == QUIET:
                    self.assertRegex(r.stdout, rb"\A" + INTERSECT + rb"\Z")
                else:
                    self.assertEqual(r.stdout, b"")

    @unittest.skipIf(WINDOWS or shutil.which("bash") is None, "bash, and Unix arguments")
    def test_quoted_operand_reads_back_as_typed(self):
        # bash, which reads $'...' quotes, turns each quoted word back into the argument.
        words = [b"b", b"", b"a b", b"it's", b"'", b"''", b"it'", b"no\nsuch", b"\x1b[31m",
                 b"tab\there", b"caf\xc3\xa9", b"\x7f\x01'x\n", b"$HOME `x` \\n \"q\""]
        for word in words:
            with self.subTest(word=word):
                r = run_on_open_pipe(EXE, "a", word)
                self.assertEqual(r.returncode, 2)
                first = r.stderr.split(b"\n")[0]
                self.assertTrue(first.startswith(b"crossbench: extra operand "), first)
                self.assertTrue(all(0x20 <= c < 0x7f for c in first), first)
                quoted = first[len(b"crossbench: extra operand "):]
                back = subprocess.run(["bash", "-c", b"printf %s " + quoted], capture_output=True,
                                      timeout=30)
                self.assertEqual(back.stdout, word, quoted)

    @unittest.skipIf(WINDOWS or program.EMULATOR, "the stack limit of a native Unix build")
    def test_help_and_version_run_in_a_small_stack(self):
        for args in (["--help"], ["--version"], ["--bogus"]):
            with self.subTest(args=args):
                r = subprocess.run(["sh", "-c", 'ulimit -s 64 && exec "$0" "$@"', EXE, *args],
                                   stdin=subprocess.DEVNULL, capture_output=True, timeout=30)
                self.assertEqual(r.returncode, 2 if args == ["--bogus"] else 0, r.stderr)
                self.assertNotEqual(r.stdout + r.stderr, b"")


class SharedStandardError(unittest.TestCase):
    def test_messages_of_concurrent_runs_stay_whole(self):
        # Three runs that refuse 20000 lines each write to one pipe; each of the 60003 lines
        # read from it must be one whole message. With prompts, the messages alternate with
        # output to another place; without, they gather.
        refused = b"x1234567 abcdefghijklmnopqrstuvwxyz\n" * 20000 + b"0 0 1 0 0 0 0 1\n"
        message = re.compile(rb"crossbench: line (\d+): X1, Y1: expected a number, "
                             rb'found "x1234567"\Z')
        for args in ([], ["-q"]):
            with self.subTest(args=args):
                read_end, write_end = os.pipe()
                procs = [subprocess.Popen(command(EXE, *args), stdin=subprocess.PIPE,
                                          stdout=subprocess.DEVNULL, stderr=write_end)
                         for _ in range(3)]
                os.close(write_end)
                feeders = [threading.Thread(target=feed, args=(p, refused)) for p in procs]
                for t in feeders:
                    t.start()
                with os.fdopen(read_end, "rb") as shared:
                    got = lines(shared.read()).split(b"\n")
                for t in feeders:
                    t.join()
                self.assertEqual([p.wait(timeout=60) for p in procs], [1, 1, 1])
                self.assertEqual(got[-1], b"")
                got = got[:-1]
                self.assertEqual(len(got), 60000)
                seen = collections.Counter()
                for line in got:
                    m = message.match(line)
                    self.assertIsNotNone(m, line[:200])
                    seen[int(m.group(1))] += 1
                self.assertEqual(seen, collections.Counter({n: 3 for n in range(1, 20001)}))


def feed(proc, data):
    """Writes data to the process's standard input and closes it."""
    proc.stdin.write(data)
    proc.stdin.close()


class FileOperand(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.addCleanup(self.dir.cleanup)
        with open(os.path.join(self.dir.name, "points.txt"), "wb") as f:
            f.write(b"0 0\r\n1 x\r\n1 0 0 0 0 1\r\n")

    def test_file_is_read_in_place_of_standard_input(self):
        r = run(EXE, "points.txt", data=b"0 0 1 1 0 1 1 2\n", cwd=self.dir.name, timeout=30)
        self.assertEqual(r.returncode, 1)
        self.assertRegex(lines(r.stdout),
                         rb"\AX1, Y1: X2, Y2: X2, Y2: X3, Y3: X4, Y4: " + INTERSECT + rb"\Z")
        self.assertEqual(lines(r.stderr),
                         b'crossbench: points.txt:2: X2, Y2: expected a number, found "x"\n')

    def test_dash_is_standard_input(self):
        r = run(EXE, "-q", "-", data=b"0 0 1 0\n0 0 0 1\n", cwd=self.dir.name, timeout=30)
        self.assertEqual(r.returncode, 0)
        self.assertRegex(lines(r.stdout), rb"\A" + INTERSECT + rb"\Z")
        r = run(EXE, "-", data=b"0 0\n1 y\n", timeout=30)
        self.assertEqual(lines(r.stderr),
                         b'crossbench: line 2: X2, Y2: expected a number, found "y"\n'
                         b"crossbench: end of input before X2, Y2\n")

    def test_file_that_cannot_be_opened(self):
        r = run(EXE, "missing.txt", data=b"0 0 1 0 0 0 0 1\n", cwd=self.dir.name, timeout=30)
        self.assertEqual((r.returncode, r.stdout), (1, b""))
        self.assertEqual(lines(r.stderr), b"crossbench: missing.txt: No such file or directory\n")

    @unittest.skipIf(WINDOWS, "Windows opens no directory as a file")
    def test_directory_as_operand(self):
        r = run(EXE, ".", data=b"", cwd=self.dir.name, timeout=30)
        self.assertEqual((r.returncode, r.stdout), (1, b"X1, Y1: "))
        self.assertEqual(r.stderr, b"crossbench: .: Is a directory\n")


@unittest.skipIf(WINDOWS, "a Unix descriptor that is closed, or a directory, as standard input")
class InputThatCannotBeRead(unittest.TestCase):
    def test_closed_standard_input(self):
        r = run(EXE, closed=(0,), timeout=30)
        self.assertEqual((r.returncode, r.stdout), (1, b"X1, Y1: "))
        self.assertEqual(r.stderr, b"crossbench: error reading standard input: "
                                   b"Bad file descriptor\n")

    def test_directory_as_standard_input(self):
        with tempfile.TemporaryDirectory() as folder:
            fd = os.open(folder, os.O_RDONLY)
            try:
                r = run(EXE, "-q", stdin=fd, timeout=30)
            finally:
                os.close(fd)
        self.assertEqual((r.returncode, r.stdout), (1, b""))
        self.assertEqual(r.stderr, b"crossbench: error reading standard input: Is a directory\n")


class OutputThatCannotBeWritten(unittest.TestCase):
    FULL = b"crossbench: error writing standard output: No space left on device\n"

    def test_full_disk(self):
        cases = [((), b"0 0 1 0 0 0 0 1\n"), (("-q",), b"0 0 1 0 0 0 0 1\n"),
                 (("--help",), b""), (("--version",), b"")]
        for args, data in cases:
            with self.subTest(args=args, data=data):
                with open("/dev/full", "wb") as full:
                    r = run(EXE, *args, data=data, stdout=full, timeout=30)
                self.assertEqual(r.returncode, 2)
                self.assertEqual(lines(r.stderr), self.FULL)

    def test_reader_gone(self):
        # A pipe whose reader has gone: "Broken pipe" on Windows too, where the C library says
        # "Invalid argument"; elsewhere the signal may end the program before it can say so.
        read_end, write_end = os.pipe()
        os.close(read_end)
        r = run(EXE, data=GOOD, stdout=write_end, timeout=60)
        os.close(write_end)
        if r.returncode != -signal.SIGPIPE:
            self.assertEqual(r.returncode, 2)
            self.assertEqual(lines(r.stderr),
                             b"crossbench: error writing standard output: Broken pipe\n")

    @unittest.skipIf(WINDOWS, "a Unix descriptor that is closed as standard output")
    def test_closed_standard_output(self):
        r = run(EXE, data=b"0 0 1 0 0 0 0 1\n", closed=(1,), timeout=30)
        self.assertEqual(r.returncode, 2)
        self.assertEqual(r.stderr, b"crossbench: error writing standard output: "
                                   b"Bad file descriptor\n")


class ManualPage(unittest.TestCase):
    PAGE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "doc",
                        "crossbench.1")

    @unittest.skipIf(shutil.which("man") is None, "no man to format the page")
    def test_every_line_fits_a_narrow_terminal(self):
        # Example lines are not filled: each must fit 60 columns by itself.
        for width in (60, 80):
            with self.subTest(width=width):
                r = subprocess.run(["man", "-l", self.PAGE], capture_output=True, timeout=60,
                                   env={**os.environ, "MANWIDTH": str(width)})
                self.assertEqual(r.returncode, 0, r.stderr)
                text = r.stdout.decode()
                self.assertIn("EXAMPLES", text)
                for line in text.splitlines():
                    self.assertLessEqual(len(line), width, line)


if __name__ == "__main__":
    unittest.main()
