#!/usr/bin/env python3
"""Times gimbalt against its scanf/printf baseline on a script of random increments.

Usage: compare_gimbalt.py [BIN_DIR] [--increments N] [--runs K] [--against PROGRAM]
                          [--cpu N | --cpu any]

With --against, the baseline is PROGRAM (another build of gimbalt) instead of the scanf/printf one.
Writes the script to a temporary file, runs the real program and the baseline on it in turn,
K times each, and prints the median wall time of each, their ratio, the median and the quartiles
of the ratios of the runs made one after the other (on a shared machine these move much less
than the times), the median system time, and each one's peak resident memory (from
/usr/bin/time -v) for the whole script and for a tenth of it.

Every run is on one CPU, the same for both programs: N, or by default the highest-numbered one
that this script may run on. On a machine whose CPUs differ in speed (a virtual machine's, whose
host shares them), two programs left to the scheduler each run where it puts them, and their
ratio tells as much of where they ran as of the programs. With --cpu any, or where the system
cannot pin a process, the runs go where the scheduler puts them.
"""
import argparse
import os
import random
import resource
import statistics
import subprocess
import tempfile
import time


def write_script(path, n, seed=20261223):
    gen = random.Random(seed)
    with open(path, "w") as f:
        f.write("10 20 30 1 2 3\n")
        for _ in range(n):
            f.write(f"{gen.uniform(-30, 30):.6f} {gen.uniform(-30, 30):.6f} "
                    f"{gen.uniform(-30, 30):.6f}\n")
        f.write("0 0 0\n")


def timed(exe, script):
    """Wall time and system time of one run, in seconds."""
    with open(script, "rb") as inp, open(os.devnull, "wb") as out:
        before = resource.getrusage(resource.RUSAGE_CHILDREN).ru_stime
        start = time.perf_counter()
        subprocess.run([exe], stdin=inp, stdout=out, check=True)
        wall = time.perf_counter() - start
        return wall, resource.getrusage(resource.RUSAGE_CHILDREN).ru_stime - before


def peak_kib(exe, script):
    with open(script, "rb") as inp, open(os.devnull, "wb") as out:
        r = subprocess.run(["/usr/bin/time", "-v", exe], stdin=inp, stdout=out,
                           stderr=subprocess.PIPE, check=True, text=True)
    for line in r.stderr.splitlines():
        if "Maximum resident set size" in line:
            return int(line.split(":")[1])
    raise RuntimeError("no peak memory in the output of /usr/bin/time -v")


def pin(cpu, ap):
    """Keeps this process and the programs it starts on one CPU; returns the CPU, or None."""
    if cpu == "any" or not hasattr(os, "sched_setaffinity"):
        return None
    allowed = os.sched_getaffinity(0)
    if cpu is None:
        chosen = max(allowed)
    elif cpu.isdigit() and int(cpu) in allowed:
        chosen = int(cpu)
    else:
        names = ", ".join(str(c) for c in sorted(allowed))
        ap.error(f"--cpu {cpu}: neither any nor one of the CPUs this script may run on: {names}")
    try:
        os.sched_setaffinity(0, {chosen})
    except OSError:
        return None
    return chosen


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser()
    ap.add_argument("bin_dir", nargs="?", default=os.path.join(here, "..", "build", "bin"))
    ap.add_argument("--increments", type=int, default=1000000)
    ap.add_argument("--runs", type=int, default=7)
    ap.add_argument("--against", help="another gimbalt to time in place of the scanf baseline")
    ap.add_argument("--cpu", help="the CPU to run on (a number), or any; by default the "
                    "highest-numbered one this script may run on")
    args = ap.parse_args()
    cpu = pin(args.cpu, ap)
    gimbalt = os.path.join(args.bin_dir, "gimbalt")
    baseline = args.against or os.path.join(args.bin_dir, "gimbalt_scanf")
    base_name = "other build" if args.against else "scanf/printf"

    with tempfile.TemporaryDirectory() as tmp:
        script = os.path.join(tmp, "increments.txt")
        tenth = os.path.join(tmp, "tenth.txt")
        write_script(script, args.increments)
        write_script(tenth, args.increments // 10)
        times = {gimbalt: [], baseline: []}
        system = {gimbalt: [], baseline: []}
        for _ in range(args.runs):
            for exe in (gimbalt, baseline):
                w, s = timed(exe, script)
                times[exe].append(w)
                system[exe].append(s)
        mg = statistics.median(times[gimbalt])
        mb = statistics.median(times[baseline])
        n = args.increments
        where = f"on CPU {cpu}" if cpu is not None else "on any CPU"
        print(f"increments: {n}, runs: {args.runs} each, alternating, {where}")
        for exe, name in ((gimbalt, "gimbalt"), (baseline, base_name)):
            m = statistics.median(times[exe])
            s = statistics.median(system[exe])
            print(f"{name:16} median {m:.3f} s  ({m / n * 1e9:.0f} ns a cycle, "
                  f"system {s / n * 1e9:.0f} ns a cycle)")
        print(f"ratio            {mb / mg:.2f} (baseline time / gimbalt time)")
        pairs = sorted(b / g for g, b in zip(times[gimbalt], times[baseline]))
        if len(pairs) >= 4:
            q = statistics.quantiles(pairs, n=4)
            print(f"paired ratios    median {statistics.median(pairs):.3f}, quartiles {q[0]:.3f} "
                  f"to {q[2]:.3f}, {pairs[0]:.3f} to {pairs[-1]:.3f} in all")
        for exe, name in ((gimbalt, "gimbalt"), (baseline, base_name)):
            print(f"peak memory      {name}: {peak_kib(exe, script)} KiB for the script, "
                  f"{peak_kib(exe, tenth)} KiB for a tenth of it")


if __name__ == "__main__":
    main()
