#!/usr/bin/env python3
"""gimbalt prints the same bytes on every platform: one script through every build given.

Usage: same_bytes.py REFERENCE [NAME=COMMAND ...]

Writes a script of 20,000 increments (ordinary ones, round numbers that take the vertical axis
to and past the poles, and tiny and huge ones), runs the REFERENCE program on it, then each
COMMAND (a program, or a program with its runner, as one shell word list), and compares their
standard output with the reference's after CR LF to LF. A COMMAND may start with environment
settings (VAR=value ...). Exits 1 at the first difference, naming the build and the line.
"""
import os
import random
import shlex
import subprocess
import sys
import tempfile

ROUND = ["90", "-90", "45", "-45", "180", "0", "30", "60", "135", "360"]
TINY = ["1e-170", "-1e-200", "1e-300", "4.9e-324", "1e-161", "8.9e-161"]
HUGE = ["1e10", "-1e12", "1e17", "1e20", "1e150", "1e160", "-1e200", "1e250", "1e300"]


def increment(gen):
    kind = gen.random()
    if kind < 0.80:
        return " ".join(f"{gen.uniform(-30, 30):.6f}" for _ in range(3))
    if kind < 0.92:
        # Round numbers, one or two axes at a time: the axis goes to a pole and beyond.
        values = [gen.choice(ROUND) if gen.random() < 0.6 else "0" for _ in range(3)]
        if values == ["0", "0", "0"]:
            values[gen.randrange(3)] = "90"
        return " ".join(values)
    if kind < 0.96:
        values = [gen.choice(TINY) if gen.random() < 0.7 else "0" for _ in range(3)]
        if values == ["0", "0", "0"]:
            values[0] = TINY[0]
        return " ".join(values)
    values = [gen.choice(HUGE) if gen.random() < 0.5 else f"{gen.uniform(-1, 1):.3f}"
              for _ in range(3)]
    return " ".join(values)


def write_script(path, n=20000, seed=20261224):
    gen = random.Random(seed)
    with open(path, "w") as f:
        f.write("80 30 0 10 0 0\n")
        for _ in range(n):
            f.write(increment(gen) + "\n")
        f.write("0 0 0\n")


def run(command, script):
    words = shlex.split(command)
    env = dict(os.environ)
    while words and "=" in words[0] and not words[0].startswith("/"):
        name, value = words.pop(0).split("=", 1)
        env[name] = value
    with open(script, "rb") as inp:
        r = subprocess.run(words, stdin=inp, stdout=subprocess.PIPE, env=env, timeout=1800)
    return r.returncode, r.stdout.replace(b"\r\n", b"\n")


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    with tempfile.TemporaryDirectory() as work:
        script = os.path.join(work, "script.txt")
        write_script(script)
        status, reference = run(sys.argv[1], script)
        lines = reference.count(b"\n")
        print(f"reference: {lines} lines, status {status}")
        if lines < 20000:
            sys.exit("the reference run ended early")
        failed = False
        for arg in sys.argv[2:]:
            name, command = arg.split("=", 1)
            got_status, got = run(command, script)
            if got == reference and got_status == status:
                print(f"{name}: the same {lines} lines, status {got_status}")
                continue
            failed = True
            a = reference.split(b"\n")
            b = got.split(b"\n")
            at = next((i for i in range(min(len(a), len(b))) if a[i] != b[i]), min(len(a), len(b)))
            diff = sum(1 for x, y in zip(a, b) if x != y) + abs(len(a) - len(b))
            print(f"{name}: {diff} lines differ, status {got_status}; first at line {at + 1}:")
            print(f"  reference: {a[at] if at < len(a) else b'(end)'}")
            print(f"  {name}: {b[at] if at < len(b) else b'(end)'}")
        sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
