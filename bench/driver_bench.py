#!/usr/bin/env python3
"""The drivers' own processor time per step, two builds taking turns.

    bench/driver_bench.py [--steps N] [--maze-steps M] [--rounds R] [--old BINDIR] [CASE...]

CASE is primer12 (profchan), primer17 (profnet), primer21 (pipenet) or mazeS
(pipenet on an S x S maze of `casegen maze`); by default the three shipped
cases and maze51. Each case's folder is made once (as bench/scale_bench.py
makes it, from its first hot start file) and our engine run once on it; every
run of the driver then replays that report, results and hot start file through a
stand-in swmm5 (a shell script with two cp), so that the driver's own work is
all that differs between the builds. The driver runs N steps (default 300;
the mazes M, default 30) from a fresh copy of the folder, the build of
BUILD_DIR (default build) and the build in --old (a folder holding profchan,
profnet and pipenet; without it the new build alone) taking turns R times
(default 3). It prints per build the driver's own processor time (user +
system, from /proc, without its children) per step in ms: the least and the
median of the rounds, and the ratio of the new build's least to the old's.
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import scale_bench  # noqa: E402

REPLAY = """#!/bin/sh
cp replay.rpt "$2" || exit 1
cp replay.out "$3" || exit 1
%s
exit 0
"""


def hotstarts(inp):
    """The SAVE HOTSTART files of the project's [FILES]."""
    names, section = [], ""
    with open(inp, errors="replace") as f:
        for line in f:
            t = line.split()
            if not t:
                continue
            if t[0].startswith("["):
                section = t[0].upper()
            elif section == "[FILES]" and len(t) >= 3 and t[0].upper() == "SAVE" and t[1].upper() == "HOTSTART":
                names.append(t[2].strip('"'))
    return names


def prepareReplay(case, folder, steps, binDir, engine):
    driver, primer = scale_bench.prepare(case, folder, steps, binDir, engine)
    inp, rpt, out = primer + ".inp", primer + ".rpt", primer + ".out"
    scale_bench.run([os.path.join(folder, "swmm5.engine"), inp, rpt, out], cwd=folder)
    shutil.copy(os.path.join(folder, rpt), os.path.join(folder, "replay.rpt"))
    shutil.copy(os.path.join(folder, out), os.path.join(folder, "replay.out"))
    lines = []
    for i, h in enumerate(hotstarts(os.path.join(folder, inp))):
        shutil.copy(os.path.join(folder, h), os.path.join(folder, "replay%d.hsf" % i))
        lines.append("cp replay%d.hsf '%s' || exit 1" % (i, h))
    with open(os.path.join(folder, "swmm5"), "w") as f:
        f.write(REPLAY % "\n".join(lines))
    os.chmod(os.path.join(folder, "swmm5"), 0o755)
    for name in (rpt, out, "engine.times", "engine.iterations"):
        if os.path.exists(os.path.join(folder, name)):
            os.remove(os.path.join(folder, name))
    return driver


def runOnce(template, work, driver, exe, steps, tag):
    folder = os.path.join(work, tag)
    shutil.rmtree(folder, ignore_errors=True)
    shutil.copytree(template, folder, symlinks=True)
    shutil.copy(exe, os.path.join(folder, driver))
    rc, own, _ = scale_bench.timeDriver(driver, folder)
    if rc != 0:
        with open(os.path.join(folder, driver + ".log")) as f:
            tail = f.read()[-800:]
        scale_bench.fail("%s (%s) ended with status %d:\n%s" % (tag, exe, rc, tail))
    shutil.rmtree(folder, ignore_errors=True)
    return 1000.0 * own / steps


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--steps", type=int, default=300)
    ap.add_argument("--maze-steps", type=int, default=30)
    ap.add_argument("--rounds", type=int, default=3)
    ap.add_argument("--old")
    ap.add_argument("cases", nargs="*")
    a = ap.parse_args()
    cases = a.cases or ["primer12", "primer17", "primer21", "maze51"]
    binDir = os.path.join(scale_bench.ROOT, os.environ.get("BUILD_DIR", "build"), "bin")
    engine = os.path.join(binDir, "swmm5")
    builds = [("new", binDir)] + ([("old", os.path.abspath(a.old))] if a.old else [])
    work = tempfile.mkdtemp(prefix="driver_bench.")
    print("driver's own processor time per step in ms (least / median of %d rounds)" % a.rounds)
    print("%-9s %-9s %6s %s" % ("case", "driver", "steps", "   ".join("%-17s" % b for b, _ in builds)) +
          ("  new/old" if a.old else ""))
    try:
        for c in cases:
            steps = a.maze_steps if c.startswith("maze") else a.steps
            template = os.path.join(work, c)
            driver = prepareReplay(c, template, steps, binDir, engine)
            times = {b: [] for b, _ in builds}
            for r in range(a.rounds):
                order = builds if r % 2 == 0 else list(reversed(builds))
                for b, d in order:
                    times[b].append(runOnce(template, work, driver, os.path.join(d, driver), steps, c + "-" + b))
            cells = ["%7.3f / %7.3f" % (min(times[b]), statistics.median(times[b])) for b, _ in builds]
            ratio = "  %7.3f" % (min(times["new"]) / min(times["old"])) if a.old else ""
            print("%-9s %-9s %6d %s%s" % (c, driver, steps, "   ".join(cells), ratio))
            sys.stdout.flush()
            shutil.rmtree(template, ignore_errors=True)
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
