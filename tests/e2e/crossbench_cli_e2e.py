"""crossbench's command line, built: options, a file operand, input that cannot be read and
output that cannot be written, with real descriptors, directories and a full disk."""
import os
import sys
import tempfile
import unittest

from program import WINDOWS, lines, run, run_on_open_pipe

EXE = os.path.abspath(sys.argv.pop(1))
VERSION = sys.argv.pop(1).encode()

USAGE = b"usage: crossbench [-hq] [--version] [file]\n"
RATE = (rb"Total Test Per Second:(\d+\.\d{6}|over 500000000 \(the test took "
        rb"(0\.\d{3}|0\.\d{6}) ms: about \d+ per second\)|"
        rb"over 500000000 \(the test took under 1 ms; the finer clock saw no time pass\))\n")
PROMPTS = b"X1, Y1: X2, Y2: X3, Y3: X4, Y4: "
INTERSECT = rb"Lines intersect\nTesting 500000 Times!\n" + RATE


class Options(unittest.TestCase):
    def test_help_version_and_usage_errors_read_no_input(self):
        cases = [
            (["--help"], 0, USAGE, b""),
            (["-h"], 0, USAGE, b""),
            (["-qh", "points.txt"], 0, USAGE, b""),
            (["--version"], 0, b"crossbench " + VERSION + b"\n", b""),
            (["--bogus"], 2, b"", b"crossbench: unknown option '--bogus'\n" + USAGE),
            (["-qx"], 2, b"", b"crossbench: unknown option '-x'\n" + USAGE),
            (["--help", "--bogus"], 2, b"", b"crossbench: unknown option '--bogus'\n" + USAGE),
            (["a.txt", "b.txt"], 2, b"", b"crossbench: extra operand 'b.txt'\n" + USAGE),
        ]
        for args, status, out, err in cases:
            with self.subTest(args=args):
                r = run_on_open_pipe(EXE, *args)
                self.assertEqual(r.returncode, status)
                self.assertEqual(r.stderr, err)
                if out == USAGE:
                    # The usage line, then the help text, every line within 80 columns.
                    self.assertTrue(r.stdout.startswith(USAGE), r.stdout)
                    self.assertIn(b"--quiet", r.stdout)
                    for line in r.stdout.splitlines():
                        self.assertLessEqual(len(line), 80, line)
                else:
                    self.assertEqual(r.stdout, out)

    def test_quiet_output_is_the_verdict_and_rate_lines(self):
        for option in ("-q", "--quiet"):
            r = run(EXE, option, data=b"0 0\nzero\n1 0 0 0 0 1\n", timeout=30)
            self.assertEqual(r.returncode, 0)
            self.assertRegex(lines(r.stdout), rb"\A" + INTERSECT + rb"\Z")
            self.assertEqual(lines(r.stderr),
                             b'crossbench: line 2: X2, Y2: expected a number, found "zero"\n')
        r = run(EXE, "-q", data=b"0 0 1", timeout=30)
        self.assertEqual((r.returncode, r.stdout), (1, b""))
        self.assertEqual(lines(r.stderr), b"crossbench: end of input before X2, Y2\n")


class FileOperand(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.addCleanup(self.dir.cleanup)
        with open(os.path.join(self.dir.name, "points.txt"), "wb") as f:
            f.write(b"0 0\r\n1 x\r\n1 0 0 0 0 1\r\n")

    def test_file_is_read_in_place_of_standard_input(self):
        r = run(EXE, "points.txt", data=b"0 0 1 1 0 1 1 2\n", cwd=self.dir.name, timeout=30)
        self.assertEqual(r.returncode, 0)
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

    @unittest.skipIf(WINDOWS, "a Unix descriptor that is closed as standard output")
    def test_closed_standard_output(self):
        r = run(EXE, data=b"0 0 1 0 0 0 0 1\n", closed=(1,), timeout=30)
        self.assertEqual(r.returncode, 2)
        self.assertEqual(r.stderr, b"crossbench: error writing standard output: "
                                   b"Bad file descriptor\n")


if __name__ == "__main__":
    unittest.main()
