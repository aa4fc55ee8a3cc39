"""gimbalt, built, through a pipe and on a pseudo-terminal."""
import sys
import unittest

from program import WINDOWS, command, lines, run
from terminal import Terminal

EXE = sys.argv.pop(1)
HEADING = b"enter pitch, yaw, roll=0 0 0 to exit.\n"
FIRST = b"enter xrot,yrot,zrot, pitch,yaw,roll :"
NEXT = b"enter pitch, yaw, roll (0, 0, 0 to exit.)\n"


class ThroughAPipe(unittest.TestCase):
    def test_nine_steps(self):
        r = run(EXE, data=b"10 20 30 0 0 5\n0 0 5\n0 0 0\n", timeout=30)
        self.assertEqual(r.returncode, 0)
        self.assertEqual(r.stderr, b"")
        self.assertEqual(lines(r.stdout), HEADING + FIRST +
                         b" xrot = 10.000000, yrot = 20.000000, zrot = 35.000000\n" + NEXT +
                         b" xrot = 10.000000, yrot = 20.000000, zrot = 40.000000\n" + NEXT)

    def test_long_script_of_increments(self):
        script = b"10 20 30 1 2 3\n" + b"1 2 3\n" * 20000 + b"0 0 0\n"
        r = run(EXE, data=script, timeout=60)
        self.assertEqual(r.returncode, 0)
        out = lines(r.stdout)
        self.assertEqual(out.count(b" xrot = "), 20001)
        self.assertEqual(out.count(NEXT), 20001)

    def test_overflow(self):
        r = run(EXE, data=b"0 0 1e308 0 0 1e308\n", timeout=30)
        self.assertEqual(r.returncode, 3)
        self.assertEqual(lines(r.stdout), HEADING + FIRST)
        self.assertEqual(lines(r.stderr),
                         b"Floating point error: Overflow.\nAbnormal program termination\n")


@unittest.skipIf(WINDOWS, "a Unix pseudo-terminal is no Windows console")
class OnATerminal(unittest.TestCase):
    def test_each_prompt_is_shown_before_the_answer(self):
        t = Terminal(command(EXE))
        t.wait_for(HEADING.replace(b"\n", b"\r\n") + FIRST)
        self.assertTrue(t.quiet_for(0.05))
        t.type(b"10 20 30 0 0 5\n")
        t.wait_for(b" xrot = 10.000000, yrot = 20.000000, zrot = 35.000000\r\n" +
                   NEXT.replace(b"\n", b"\r\n"))
        self.assertTrue(t.quiet_for(0.05))
        t.type(b"0 0 5\n")
        t.wait_for(b"zrot = 40.000000\r\n" + NEXT.replace(b"\n", b"\r\n"))
        t.type(b"0, 0, 0\n")
        self.assertEqual(t.finish(), (0, b""))

    def test_bad_input_is_asked_for_again(self):
        t = Terminal(command(EXE))
        t.wait_for(FIRST)
        t.type(b"10 20 thirty 0 0 5\n")
        t.wait_for(FIRST)
        t.type(b"10 20 30 0 0 5 0 0 0\n")
        t.wait_for(b"zrot = 35.000000")
        status, err = t.finish()
        self.assertEqual(status, 1)
        self.assertEqual(err, b'gimbalt: line 1: expected a number, found "thirty"\n')


if __name__ == "__main__":
    unittest.main()
