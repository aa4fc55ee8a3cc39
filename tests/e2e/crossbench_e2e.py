"""crossbench, built, through a pipe and on a pseudo-terminal."""
import os
import re
import subprocess
import sys
import tempfile
import unittest

from program import WINDOWS, command, lines, run
from terminal import END, Terminal

EXE = sys.argv.pop(1)
RATE = (rb"Total Test Per Second:(\d+\.\d{6}|over 500000000 \(the test took "
        rb"(0\.\d{3}|0\.\d{6}) ms: about \d+ per second\)|"
        rb"over 500000000 \(the test took under 1 ms; the finer clock saw no time pass\))\n")


class ThroughAPipe(unittest.TestCase):
    def test_whole_run(self):
        r = run(EXE, data=b"0 0\n1 0\n0 0\n0 1\n", timeout=30)
        self.assertEqual(r.returncode, 0)
        self.assertEqual(r.stderr, b"")
        self.assertRegex(lines(r.stdout),
                         rb"\AX1, Y1: X2, Y2: X3, Y3: X4, Y4: Lines intersect\n"
                         rb"Testing 500000 Times!\n" + RATE + rb"\Z")

    def test_time_under_a_millisecond_is_a_real_one(self):
        # The duration is whole microseconds of nanosecond readings, so the rate, worked out
        # from the nanoseconds, lies between 500000 evaluations in the duration shown and in
        # 1 us more. Nothing does 500000 evaluations in under 10 us (5e10 a second).
        fine = re.compile(rb"over 500000000 \(the test took (\d+\.\d+) ms: about (\d+) per")
        seen = 0
        for _ in range(5):
            r = run(EXE, data=b"3 -7 123456 99 -5 8 40000 -65536\n", timeout=30)
            m = fine.search(lines(r.stdout))
            if m is None:
                continue
            seen += 1
            ms, rate = float(m.group(1)), int(m.group(2))
            self.assertGreaterEqual(ms, 0.010, r.stdout)
            self.assertLessEqual(rate, round(500000 / (ms / 1000)), r.stdout)
            self.assertGreaterEqual(rate, round(500000 / ((ms + 0.001) / 1000)), r.stdout)
        if seen == 0:
            self.skipTest("every run took a millisecond or more")

    def test_output_and_messages_into_one_pipe_keep_their_order(self):
        # As with 2>&1: the prompts already due stand before the message.
        r = subprocess.run(command(EXE), input=b"0 0 1 0 x\n0 0\n0 1\n", stdout=subprocess.PIPE,
                           stderr=subprocess.STDOUT, timeout=30)
        self.assertEqual(r.returncode, 1)
        self.assertRegex(lines(r.stdout),
                         rb'\AX1, Y1: X2, Y2: X3, Y3: crossbench: line 1: X3, Y3: expected a '
                         rb'number, found "x"\nX3, Y3: X4, Y4: Lines intersect\n'
                         rb"Testing 500000 Times!\n" + RATE + rb"\Z")

    def test_end_of_input(self):
        r = run(EXE, data=b"0 0 1", timeout=30)
        self.assertEqual(r.returncode, 1)
        self.assertEqual(r.stdout, b"X1, Y1: X2, Y2: ")
        self.assertEqual(lines(r.stderr), b"crossbench: end of input before X2, Y2\n")


@unittest.skipIf(WINDOWS, "a Unix pseudo-terminal is no Windows console")
class OnATerminal(unittest.TestCase):
    def test_each_prompt_is_shown_before_the_answer(self):
        t = Terminal(command(EXE))
        for prompt, answer in [(b"X1, Y1: ", b"0 0\n"), (b"X2, Y2: ", b"1 1\n"),
                               (b"X3, Y3: ", b"0 1\n"), (b"X4, Y4: ", b"1 2\n")]:
            t.wait_for(prompt)
            self.assertTrue(t.quiet_for(0.05), "the program wrote before the answer")
            t.type(answer)
        t.wait_for(b"Lines don't intersect\r\nTesting 500000 Times!\r\n")
        rest = t.wait_for(b"\r\n")
        self.assertRegex(rest, RATE.replace(rb"\n", rb"\r\n"))
        self.assertEqual(t.finish(), (0, b""))

    def test_typed_ahead_prompts_follow_on_one_line(self):
        t = Terminal(command(EXE))
        t.wait_for(b"X1, Y1: ")
        t.type(b"0 0 1 0 0 0 0 1\n")
        shown = t.wait_for(b"Lines intersect\r\n")
        self.assertEqual(shown, b"0 0 1 0 0 0 0 1\r\nX2, Y2: X3, Y3: X4, Y4: Lines intersect\r\n")
        t.wait_for(b"Total Test Per Second:")
        self.assertEqual(t.finish()[0], 0)

    def test_bad_point_is_asked_for_again(self):
        t = Terminal(command(EXE))
        t.wait_for(b"X1, Y1: ")
        t.type(b"zero zero\n")
        t.wait_for(b"X1, Y1: ")
        t.type(b"0 0 1 0 0 0 0 1\n")
        t.wait_for(b"Total Test Per Second:")
        status, err = t.finish()
        self.assertEqual(status, 1)
        self.assertEqual(err, b'crossbench: line 1: X1, Y1: expected a number, found "zero"\n')

    def test_one_ctrl_d_ends_the_input_wherever_it_comes(self):
        # Each step waits for a text on the screen, then types. The last types one Ctrl-D on an
        # empty line, or after text that a first Ctrl-D handed over. Where the screen's line is
        # still open then, the program ends it before its message.
        x1, x2, x4 = b"X1, Y1: ", b"X2, Y2: ", b"X4, Y4: "
        cases = [
            ("at the first prompt", [(x1, END)], b"\r\n", b"X1, Y1"),
            ("at a later prompt", [(x1, b"0 0\n"), (x2, END)], b"\r\n", b"X2, Y2"),
            ("after the first number of a point",
             [(x1, b"0 0\n"), (x2, b"1\n"), (b"1\r\n", END)], b"", b"X2, Y2"),
            ("after a number", [(x1, b"0 0\n"), (x2, b"1" + END + END)], b"1\r\n", b"X2, Y2"),
            ("after a sign", [(x1, b"0 0 1 0 0 0\n"), (x4, b"-" + END + END)], b"-\r\n",
             b"X4, Y4"),
            ("after a bad line", [(x1, b"0 0\n"), (x2, b"x\n"), (x2, END)], b"\r\n", b"X2, Y2"),
        ]
        for what, steps, rest, point in cases:
            with self.subTest(what):
                t = Terminal(command(EXE))
                for shown, typed in steps:
                    t.wait_for(shown)
                    t.type(typed)
                status, err = t.finish(timeout=5)
                self.assertEqual(status, 1)
                self.assertEqual(err.splitlines()[-1], b"crossbench: end of input before " + point)
                self.assertEqual(t.shown, rest)

    def test_open_prompt_line_is_ended_for_input_from_a_file(self):
        with tempfile.TemporaryFile() as points:
            points.write(b"0 0\n1")
            points.seek(0)
            t = Terminal(command(EXE), stdin=points)
            self.assertEqual(t.finish(), (1, b"crossbench: end of input before X2, Y2\n"))
            self.assertEqual(t.shown, b"X1, Y1: X2, Y2: \r\n")

    def test_quiet_shows_no_prompts(self):
        t = Terminal(command(EXE, "-q"))
        self.assertTrue(t.quiet_for(0.3), "something was shown before the input")
        t.type(b"0 0 1 0 0 0 0 1\n")
        shown = t.wait_for(b"Total Test Per Second:")
        self.assertEqual(shown, b"0 0 1 0 0 0 0 1\r\nLines intersect\r\nTesting 500000 Times!\r\n"
                                b"Total Test Per Second:")
        self.assertEqual(t.finish()[0], 0)


class SharedTerminal(Terminal):
    """Standard input and standard error on one pseudo-terminal, and standard output too unless
    `piped`: then it goes to a pipe, as in `crossbench | cat`, and `piped_output` reads it."""

    def __init__(self, argv, piped=False, stdin=None):
        self.master, slave = os.openpty()
        self.proc = subprocess.Popen(argv, stdin=slave if stdin is None else stdin,
                                     stdout=subprocess.PIPE if piped else slave, stderr=slave,
                                     close_fds=True)
        os.close(slave)
        self.proc.stderr = _Unread()  # the messages are on the terminal
        self.shown = b""

    def finish(self, timeout=10.0):
        """Waits for the program to end; returns its status. What it showed stays in `shown`."""
        return super().finish(timeout)[0]

    def piped_output(self):
        out = self.proc.stdout.read()
        self.proc.stdout.close()
        return out


class _Unread:
    """Standard error where it is the terminal: Terminal.finish reads nothing from it."""

    def read(self):
        return b""

    def close(self):
        pass


@unittest.skipIf(WINDOWS, "a Unix pseudo-terminal is no Windows console")
class MessagesOnATerminal(unittest.TestCase):
    """The order and the line ends of messages where standard error is the terminal too."""

    def test_prompts_already_due_come_before_the_message(self):
        # The answer to the first prompt holds two points and a bad third: the prompts of the
        # second and third are due when the third is refused, and stand before the message,
        # which starts a line of its own.
        t = SharedTerminal(command(EXE))
        t.wait_for(b"X1, Y1: ")
        t.type(b"0 0 1 0 x\n")
        shown = t.wait_for(b'found "x"\r\n')
        shown += t.wait_for(b"X3, Y3: ")
        self.assertEqual(shown, b"0 0 1 0 x\r\nX2, Y2: X3, Y3: \r\n"
                                b'crossbench: line 1: X3, Y3: expected a number, found "x"\r\n'
                                b"X3, Y3: ")
        self.assertTrue(t.quiet_for(0.1))
        t.type(b"0 0 0 1\n")
        shown = t.wait_for(b"Total Test Per Second:")
        self.assertEqual(shown, b"0 0 0 1\r\nX4, Y4: Lines intersect\r\nTesting 500000 Times!\r\n"
                                b"Total Test Per Second:")
        self.assertEqual(t.finish(), 1)

    def test_message_after_a_prompt_starts_a_line_of_its_own(self):
        # Input from a file: nothing is echoed, and the prompt's line is open.
        with tempfile.TemporaryFile() as points:
            points.write(b"x\n0 0 1 0 0 0 0 1\n")
            points.seek(0)
            t = SharedTerminal(command(EXE), stdin=points)
            shown = t.wait_for(b"Lines intersect\r\n")
            self.assertEqual(t.finish(), 1)
        self.assertEqual(shown, b'X1, Y1: \r\ncrossbench: line 1: X1, Y1: expected a number, '
                                b'found "x"\r\nX1, Y1: X2, Y2: X3, Y3: X4, Y4: Lines intersect\r\n')

    def test_end_of_input_message_starts_a_line_of_its_own(self):
        # Standard output on the terminal or piped; typed text handed over by a first Ctrl-D
        # leaves the line open.
        x1, x2 = b"X1, Y1: ", b"X2, Y2: "
        cases = [
            ("at a prompt", False, [(x1, b"0 0\n"), (x2, END)],
             b"X1, Y1: 0 0\r\nX2, Y2: \r\ncrossbench: end of input before X2, Y2\r\n", b""),
            ("after typed text", False, [(x1, b"0 0\n"), (x2, b"1 2 3" + END + END)],
             b"X1, Y1: 0 0\r\nX2, Y2: 1 2 3X3, Y3: \r\n"
             b"crossbench: end of input before X3, Y3\r\n", b""),
            ("piped, after typed text", True, [(None, b"1 2 3" + END + END)],
             b"1 2 3\r\ncrossbench: end of input before X2, Y2\r\n", b"X1, Y1: X2, Y2: "),
            ("piped, a bad word typed ahead", True, [(None, b"0 0 1 y\n"), (b"\r\n", END)],
             b"0 0 1 y\r\ncrossbench: line 1: X2, Y2: expected a number, found \"y\"\r\n"
             b"crossbench: end of input before X2, Y2\r\n", b"X1, Y1: X2, Y2: X2, Y2: "),
            ("piped, a bad word after text", True, [(None, b"0 0 z" + END), (b"z", END)],
             b"0 0 z\r\ncrossbench: line 1: X2, Y2: expected a number, found \"z\"\r\n"
             b"crossbench: end of input before X2, Y2\r\n", b"X1, Y1: X2, Y2: X2, Y2: "),
        ]
        for what, piped, steps, screen, out in cases:
            with self.subTest(what):
                t = SharedTerminal(command(EXE), piped=piped)
                shown = b""
                for wait, typed in steps:
                    if wait is not None:
                        shown += t.wait_for(wait)
                    t.type(typed)
                self.assertEqual(t.finish(timeout=5), 1)
                self.assertEqual(shown + t.shown, screen)
                if piped:
                    self.assertEqual(t.piped_output(), out)


if __name__ == "__main__":
    unittest.main()
