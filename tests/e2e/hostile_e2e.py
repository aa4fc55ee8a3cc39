"""Hostile input and broken output for both built programs."""
import os
import random
import re
import subprocess
import sys
import time
import unittest

import program
from program import lines

CROSSBENCH = sys.argv.pop(1)
GIMBALT = sys.argv.pop(1)

CROSSBENCH_OUT = re.compile(
    rb"\A(X[1-4], Y[1-4]: )*"
    rb"(Lines (intersect|don't intersect)\nTesting 500000 Times!\n"
    rb"Total Test Per Second:(-?\d+\.\d{6}|over 500000000 \(the test took "
    rb"(0\.\d{3}|0\.\d{6}) ms: about \d+ per second\)|"
    rb"over 500000000 \(the test took under 1 ms; the finer clock saw no time pass\))\n)?\Z")
CROSSBENCH_ERR = re.compile(rb"\A(crossbench: [\x20-\x7e]*\n)*\Z")
NUMBER = rb"-?\d+\.\d{6}"
GIMBALT_OUT = re.compile(
    rb"\Aenter pitch, yaw, roll=0 0 0 to exit\.\n(enter xrot,yrot,zrot, pitch,yaw,roll :)*"
    rb"( xrot = " + NUMBER + rb", yrot = " + NUMBER + rb", zrot = " + NUMBER + rb"\n"
    rb"(enter pitch, yaw, roll \(0, 0, 0 to exit\.\)\n)+)*\Z")
GIMBALT_ERR = re.compile(
    rb"\A(gimbalt: [\x20-\x7e]*\n)*"
    rb"(Floating point error: (Overflow|Domain)\.\nAbnormal program termination\n)?\Z")


def run(exe, data, timeout=60):
    """Runs exe on data; returns its status and what it wrote, with LF line ends."""
    r = program.run(exe, data=data, timeout=timeout)
    return subprocess.CompletedProcess(r.args, r.returncode, lines(r.stdout), lines(r.stderr))


def peak_kib(exe, data):
    """The program's peak resident memory in KiB, read by /usr/bin/time."""
    r = program.run(exe, data=data, stdout=subprocess.DEVNULL, timeout=120,
                    before=["/usr/bin/time", "-f", "%M"])
    return int(r.stderr.strip().splitlines()[-1])


class HostileInput(unittest.TestCase):
    def check_crossbench(self, data):
        r = run(CROSSBENCH, data)
        self.assertIn(r.returncode, (0, 1), data[:60])
        self.assertRegex(r.stdout, CROSSBENCH_OUT)
        self.assertRegex(r.stderr, CROSSBENCH_ERR)
        return r

    def check_gimbalt(self, data):
        r = run(GIMBALT, data)
        self.assertIn(r.returncode, (0, 1, 3), data[:60])
        self.assertRegex(r.stdout, GIMBALT_OUT)
        self.assertRegex(r.stderr, GIMBALT_ERR)
        return r

    def test_random_bytes(self):
        gen = random.Random(4)
        alphabet = b"0123456789+-.,eE \t\r\n\x00xyz\xff"
        for i in range(40):
            size = gen.choice([1, 16, 200, 5000])
            if i % 2:
                data = bytes(gen.randrange(256) for _ in range(size))
            else:
                data = bytes(gen.choice(alphabet) for _ in range(size))
            self.check_crossbench(data)
            self.check_gimbalt(data)

    def test_nul_bytes(self):
        r = self.check_crossbench(b"\x00\x00 1\n0 0 1 0 0 0 0 1\n")
        self.assertEqual(r.returncode, 1)
        self.assertEqual(r.stderr,
                         b'crossbench: line 1: X1, Y1: expected a number, found "\\x00\\x00"\n')
        r = self.check_gimbalt(b"1 2\x003 4 5 6\n10 20 30 0 0 5 0 0 0\n")
        self.assertEqual(r.returncode, 1)
        self.assertEqual(r.stderr, b'gimbalt: line 1: expected a number, found "\\x003"\n')
        self.assertIn(b"zrot = 35.000000", r.stdout)

    def test_crlf_line_ends(self):
        r = self.check_crossbench(b"0 0\r\n1 1\r\nx\r\n0 1\r\n1 2\r\n")
        self.assertEqual(r.returncode, 1)
        self.assertIn(b"Lines don't intersect\n", r.stdout)
        self.assertEqual(r.stderr, b'crossbench: line 3: X3, Y3: expected a number, found "x"\n')
        r = self.check_gimbalt(b"10 20 30 0 0 5\r\nbad\r\n0 0 5\r\n0 0 0\r\n")
        self.assertEqual(r.returncode, 1)
        self.assertIn(b"zrot = 40.000000", r.stdout)
        self.assertEqual(r.stderr, b'gimbalt: line 2: expected a number, found "bad"\n')

    def test_ctrl_z_is_a_byte_like_any_other(self):
        # Not the end of the input, as it would be to a text-mode read on Windows.
        r = self.check_crossbench(b"1 \x1a 0\n0 0 1 0 0 0 0 1\n")
        self.assertEqual(r.returncode, 1)
        self.assertEqual(r.stderr,
                         b'crossbench: line 1: X1, Y1: expected a number, found "\\x1a"\n')
        r = self.check_gimbalt(b"1 2 \x1a\n10 20 30 0 0 5\n0 0 0\n")
        self.assertEqual(r.returncode, 1)
        self.assertEqual(r.stderr, b'gimbalt: line 1: expected a number, found "\\x1a"\n')
        self.assertIn(b"zrot = 35.000000", r.stdout)

    def test_number_of_a_million_digits(self):
        digits = b"4294967296" + b"0" * 1000000  # a multiple of 2^32: reads as 0
        r = self.check_crossbench(b"0 0 " + digits + b" 0 0 0 0 1\n")
        self.assertEqual(r.returncode, 0)
        self.assertIn(b"Lines don't intersect", r.stdout)
        r = self.check_gimbalt(b"0 0 0." + b"0" * 1000000 + b"5e1000000 0 0 5\n0 0 0\n")
        self.assertEqual(r.returncode, 0)
        self.assertIn(b" xrot = 0.000000, yrot = 0.000000, zrot = 5.500000\n", r.stdout)
        r = self.check_gimbalt(b"0 0 1" + b"0" * 1000000 + b" 0 0 5\n")
        self.assertEqual(r.stderr,
                         b'gimbalt: line 1: number out of range: "10000000000000000000..."\n')

    def test_fifty_megabyte_line_of_digits(self):
        line = b"7" * (50 << 20)
        # crossbench: four numbers, then the end of input; gimbalt: out of range, then the end.
        for exe, expected in ((CROSSBENCH, 1), (GIMBALT, 1)):
            start = time.monotonic()
            r = run(exe, b"1 2 3 " + line, timeout=60)
            self.assertLess(time.monotonic() - start, 30)
            self.assertEqual(r.returncode, expected)
            small = peak_kib(exe, b"1 2 3 777")
            large = peak_kib(exe, b"1 2 3 " + line)
            self.assertLess(large - small, 2048, f"{exe}: {small} KiB, then {large} KiB")

    def test_input_that_ends_inside_a_number(self):
        for data, status in ((b"0 0 1 0 0 0 0 -", 1), (b"0 0 1 0 0 0 0 +", 1),
                             (b"0 0 1 0 0 0 0 1", 0)):
            self.assertEqual(self.check_crossbench(data).returncode, status, data)
        for data, status in ((b"1 2 3 4 5 6e", 1), (b"1 2 3 4 5 6e-", 1), (b"1 2 3 4 5 -", 1),
                             (b"1 2 3 4 5 .", 1), (b"10 20 30 0 0 5\n0 0 5.", 0)):
            self.assertEqual(self.check_gimbalt(data).returncode, status, data)


class BrokenOutput(unittest.TestCase):
    def test_full_disk(self):
        cases = ((CROSSBENCH, b"0 0 1 0 0 0 0 1\n",
                  b"crossbench: error writing standard output: No space left on device"),
                 (GIMBALT, b"10 20 30 0 0 5\n0 0 0\n",
                  b"gimbalt: error writing standard output: No space left on device"),
                 (GIMBALT, b"10 20 30 0 0 5\n" + b"1 2 3\n" * 100000,
                  b"gimbalt: error writing standard output: No space left on device"))
        for exe, data, message in cases:
            with open("/dev/full", "wb") as full:
                r = program.run(exe, data=data, stdout=full, timeout=30)
            self.assertEqual(r.returncode, 2, exe)
            self.assertEqual(lines(r.stderr), message + b"\n")

    def test_reader_goes_away(self):
        # A script of a million increments into a pipe whose reader has gone: the program ends
        # at once, by the broken pipe, instead of working through its input.
        script = b"10 20 30 1 2 3\n" + b"1 2 3\n" * 1000000
        read_end, write_end = os.pipe()
        os.close(read_end)
        start = time.monotonic()
        r = program.run(GIMBALT, data=script, stdout=write_end, timeout=30)
        os.close(write_end)
        self.assertNotEqual(r.returncode, 0)
        self.assertLess(time.monotonic() - start, 5)


if __name__ == "__main__":
    unittest.main()
