#!/usr/bin/env python3
"""Times engines on steps as the drivers run them.

    bench/step_bench.py [--runs N] ENGINE [ENGINE...] -- DIR [DIR...]

Each DIR holds one project file (*.inp) and the hot start file it names
(USE/SAVE HOTSTART), for instance a run folder of ./run after the run, whose
files are those of the last step, or the files of a chosen step copied out of
a run. Every engine runs every DIR N times (default 20) in a scratch copy,
the hot start file put back before each run, the engines taking turns so that
a change of the machine's load falls on all of them alike. Printed: per DIR
and engine the median and the least processor time (user + system, from the
kernel's own count, to the microsecond) and the median wall time, in ms; with
two or more engines also whether their reports (less the clock lines),
results and hot start files are the same bytes.
"""
import filecmp
import glob
import os
import re
import shutil
import statistics
import sys
import tempfile
import time


def main(argv):
    runs = 20
    args = argv[1:]
    if len(args) >= 2 and args[0] == "--runs":
        runs = int(args[1])
        args = args[2:]
    if "--" not in args:
        print(__doc__.strip().splitlines()[2].strip(), file=sys.stderr)
        return 2
    k = args.index("--")
    engines = [os.path.realpath(e) for e in args[:k]]
    dirs = args[k + 1:]
    if not engines or not dirs:
        print("step_bench: name at least one engine and one folder", file=sys.stderr)
        return 2
    print(f"{'folder':32s} {'engine':40s} {'cpu median':>10s} {'cpu min':>8s} {'wall median':>11s}")
    status = 0
    for d in dirs:
        inps = sorted(glob.glob(os.path.join(d, "*.inp")))
        if not inps:
            print(f"step_bench: no project file in {d}", file=sys.stderr)
            return 2
        inp = os.path.basename(inps[0])
        text = open(inps[0], encoding="latin-1").read()
        hot = re.findall(r"^\s*(?:USE|SAVE)\s+HOTSTART\s+(\S+)", text, re.M | re.I)
        seeds = {}
        for h in set(hot):
            p = os.path.join(d, h)
            if os.path.exists(p):
                seeds[h] = open(p, "rb").read()
        work = tempfile.mkdtemp(prefix="step_bench.")
        try:
            places = []
            for n, _ in enumerate(engines):
                w = os.path.join(work, str(n))
                os.mkdir(w)
                shutil.copy(inps[0], w)
                places.append(w)
            cpu = [[] for _ in engines]
            wall = [[] for _ in engines]
            for _ in range(runs):
                for n, e in enumerate(engines):
                    w = places[n]
                    for h, b in seeds.items():
                        with open(os.path.join(w, h), "wb") as f:
                            f.write(b)
                    t0 = time.perf_counter()
                    pid = os.fork()
                    if pid == 0:
                        try:
                            os.chdir(w)
                            fd = os.open(os.devnull, os.O_WRONLY)
                            os.dup2(fd, 1)
                            os.execv(e, [e, inp, "run.rpt", "run.out"])
                        finally:
                            os._exit(127)
                    _, st, ru = os.wait4(pid, 0)
                    wall[n].append((time.perf_counter() - t0) * 1000.0)
                    cpu[n].append((ru.ru_utime + ru.ru_stime) * 1000.0)
                    if st != 0:
                        print(f"step_bench: {e} failed on {d} (status {st})", file=sys.stderr)
                        status = 1
            for n, e in enumerate(engines):
                print(f"{os.path.basename(os.path.normpath(d)):32s} {e[-40:]:40s} {statistics.median(cpu[n]):10.1f} "
                      f"{min(cpu[n]):8.1f} {statistics.median(wall[n]):11.1f}")
            if len(engines) > 1:
                def report(w):
                    with open(os.path.join(w, "run.rpt"), encoding="latin-1") as f:
                        return [l for l in f if not re.match(r"\s*(Analysis (begun|ended) on|Total elapsed time)", l)]
                same = True
                for w in places[1:]:
                    same &= report(w) == report(places[0])
                    for f in ["run.out"] + list(seeds):
                        same &= filecmp.cmp(os.path.join(w, f), os.path.join(places[0], f), shallow=False)
                print(f"{'':32s} files of the last runs: {'the same bytes' if same else 'DIFFERENT'}")
        finally:
            shutil.rmtree(work)
    return status


if __name__ == "__main__":
    sys.exit(main(sys.argv))
