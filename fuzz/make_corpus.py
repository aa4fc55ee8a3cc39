#!/usr/bin/env python3
"""Writes the fuzzers' seed corpus from transcripts of the dialogue tests."""
import pathlib
import struct

HERE = pathlib.Path(__file__).resolve().parent

CROSSBENCH = [
    b"0 0\n1 0\n0 0\n0 1\n",
    b"0 0\n1 1\n0 1\n1 2\n",
    b"0, 0, 1, 0, 0, 0, 0, 1\n",
    b"+0 +0 +1 +0 -0 -0 -0 +1\n",
    b"0 0 4294967297 0 0 0 0 1\n",
    b"2147483648 0 -2147483648 0 0 0 0 1\n",
    b"0 0\nabc 1\n1 0 0 0 0 1\n",
    b"0 0\n1 ,, 0\n1 0 0 0 0 1\n",
    b"0 0\n\x01\x00\"\\\xff\n1 0 0 0 0 1\n",
    b"0 0 1 0 0 0 0 -",
    b"0\n0\n\n1\t0\r\n0 0\r\n0 1",
    b"0 0\n" + b"x" * 40 + b"\r\ny\n-\n1,0 0 ,0 0 99999999999999999999\n",
    b"\n\n 0,+0\n\n-1 -0\n\n1 1\n\n",
]
# Clock readings (first, second) in nanoseconds put before each transcript.
MS = 1000000
CLOCKS = [(0, 1000 * MS), (0, 32768 * MS), (5 * MS, 5 * MS), (0, 412345),
          ((2**31 - 500) * MS, (2**31 + 500) * MS), (1000 * MS, 0), (999800, 1000100),
          (-900000, -100000)]
# The settings byte after them: bit 0 quiet, bit 1 a terminal, bit 2 echoed, bit 3 a named file,
# bits 4 to 7 the most bytes a read hands over.
SETTINGS = [0x00, 0x01, 0x06, 0x08, 0x13, 0x2e, 0x70, 0xf1, 0x1a, 0x02, 0x35]

GIMBALT = [
    b"10 20 30 0 0 5\n0 0 5\n0 0 0\n",
    b"10, 20, 30, 0, 0, 5\n0, 0, 5\n0, 0, 0\n",
    b"81 0 0 0 -5 31.568758\n0 0 0\n",
    b"45 100 200 -20 15 7\n1 2 3\n0 0 0\n",
    b"0 0 1e308 0 0 1e308\n",
    b"0 0 0 1e300 0 0\n",
    b"10 20 30 inf 0 5\n10 20 30 0x10 0 5\nnan 1 2\n10 20 30 1e999 0 5\n",
    b"10 20 30 0 0 5\n0 0 q\n0 0 5 0 0 0\n",
    b"-0 20 30 0 0 5 -0 -0 -0",
    b"10 1e20 30 0 5 0\n0 0 1e-300\n0 0 0\n",
    b"1 2 3 4 5 6e",
    # Tiny increments, whose squares underflow, and huge ones, whose squares overflow.
    b"10 20 0 0 1e-170 0\n1e-200 1e-200 1e-200\n4.9e-324 0 0\n0 1e-310 1\n0 0 0\n",
    b"0 0 0 1e160 0 0\n0 1e200 0\n0 0.5 1e250\n1e308 1e308 1e308\n0 0 0\n",
    b"0 1e300 0 1 0 0\n1e17 0 0\n0 -1.7976931348623157e308 0\n1e10 1e10 1e10\n0 0 0\n",
    b"-80.0000347455024 -77.24889961905974 89.99958750278908 0 10 0\n0 -10 0\n0 0 0\n",
]
# Six doubles as raw bytes, for the fuzz target's check of the driver's cycle.
RAW = [
    (10.0, 20.0, 30.0, 1e-170, 0.0, 0.0),
    (0.0, 1e300, -1e300, 1e160, -1e200, 1e250),
    (80.0, 30.0, 0.0, 10.0, 0.0, 0.0),
    (0.0, 0.0, 1.7976931348623157e308, 0.0, 0.0, 1.7976931348623157e308),
]


def main():
    for name, seeds in (("crossbench", CROSSBENCH), ("gimbalt", GIMBALT)):
        folder = HERE / "corpus" / name
        folder.mkdir(parents=True, exist_ok=True)
        for old in folder.iterdir():
            old.unlink()
        for i, seed in enumerate(seeds):
            if name == "crossbench":
                first, second = CLOCKS[i % len(CLOCKS)]
                seed = struct.pack("<qqB", first, second, SETTINGS[i % len(SETTINGS)]) + seed
            (folder / f"seed-{i:02d}").write_bytes(seed)
        if name == "gimbalt":
            for i, values in enumerate(RAW, len(seeds)):
                (folder / f"seed-{i:02d}").write_bytes(struct.pack("<6d", *values))


if __name__ == "__main__":
    main()
