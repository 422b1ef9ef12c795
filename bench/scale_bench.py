#!/usr/bin/env python3
"""Processor time per step at scale: the profile cases and the mazes.

    bench/scale_bench.py [--steps N] [--mid-steps K] [--big-steps M] [--engine PATH] [--lip-cure]
                         [--settle S] [CASE...]

CASE is primer12 (profchan), primer17 (profnet), primer21 (pipenet) or
mazeS (pipenet on an S x S maze of `casegen maze`); by default the three
profile cases and the mazes of 11, 21, 31, 51 and 101 junctions a side. Each
case runs its driver for N steps (default 50; the mazes of 21 to 50 a side K
steps, default 20, and of 51 and more M, default 3) in a folder of its own, from its first hot start file, with no
saving step, once with the steady solve off and once on
(`ustaljenoResevanje = 1` in nastavitve.txt; "n/a" where the driver does not
know the key yet). --engine runs another swmm5 (default: the build's).

Per step it prints the processor time (user + system) of the engine, of the
driver itself and of the rest (the shell, cp and the timing wrapper), the
engine's time per conduit and routing step in microseconds, its iterations
per routing step (from its last report), and the ratio of the engine's and
of the whole step's time to those measured before this work (the
table of issue 24: engine per call and whole step). BUILD_DIR (default
build) names the build folder; the engine's switches in the environment
(SWMM5_NO_STEADY_END=1) reach it through the driver; --lip-cure sets
`zapriSuheRobove = 1` in every case (the drivers clear SWMM5_SHUT_DRY_LIPS
unless the case's settings ask for the cure). --settle S first routes
each case S steps from its first hot start (not timed, the steady solve
off, the lip cure as asked), and both measurements start from where that
left the project and its hot start: casegen's first hot start of a maze
is still filling (the large mazes store most of their inflow in their
first steps), while a run spends most of its steps near its steady state.
The engine is timed to the microsecond by a small wrapper (wait4) built
with cc on the spot.
"""
import argparse
import datetime
import os
import re
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
# case: (engine per call, whole step) in ms, the first table of issue 24
BEFORE = {
    "primer12": (5.4, 15.4),
    "primer17": (17.4, 26.9),
    "primer21": (48.7, 63.1),
    "maze21": (477.0, 488.0),
    "maze31": (1034.0, 1055.0),
    "maze51": (3923.0, 3971.0),
}
DRIVER = {"primer12": "profchan", "primer17": "profnet", "primer21": "pipenet"}
WRAPPER = """#!/bin/sh
./timed ./swmm5.engine "$@"
rc=$?
grep -h -e 'Average Iterations per Step' -e 'Average Time Step' "$2" >>engine.iterations 2>/dev/null
exit $rc
"""
STUB = "#!/bin/sh\nexit 0\n"
# The engine's processor time to the microsecond (GNU time prints hundredths
# of a second, too coarse for an engine run of a few milliseconds).
TIMER = r"""
#include <stdio.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
int main(int argc, char** argv) {
    if (argc < 2) return 2;
    pid_t p = fork();
    if (p < 0) return 2;
    if (p == 0) { execv(argv[1], argv + 1); _exit(127); }
    int st = 0;
    struct rusage u;
    if (wait4(p, &st, 0, &u) < 0) return 2;
    FILE* f = fopen("engine.times", "a");
    if (!f) return 2;
    fprintf(f, "%ld.%06ld %ld.%06ld\n", (long)u.ru_utime.tv_sec, (long)u.ru_utime.tv_usec,
            (long)u.ru_stime.tv_sec, (long)u.ru_stime.tv_usec);
    if (fclose(f) != 0) return 2;
    return WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
}
"""


def fail(msg):
    print("scale_bench: " + msg)
    sys.exit(1)


def run(cmd, cwd=None):
    r = subprocess.run(cmd, cwd=cwd, capture_output=True, text=True)
    if r.returncode != 0:
        fail(" ".join(cmd) + " failed:\n" + (r.stdout + r.stderr)[-2000:])
    return r.stdout


def duration(inp):
    """The run's length in seconds from the project's [OPTIONS]."""
    opt = {}
    section = ""
    with open(inp, errors="replace") as f:
        for line in f:
            t = line.split(";")[0].split()
            if not t:
                continue
            if t[0].startswith("["):
                section = t[0].upper()
            elif section == "[OPTIONS]" and len(t) >= 2:
                opt[t[0].upper()] = t[1]

    def at(d, t):
        dd = datetime.datetime.strptime(opt.get(d, "01/01/2000"), "%m/%d/%Y")
        h, m, s = ([int(x) for x in opt.get(t, "00:00:00").split(":")] + [0, 0])[:3]
        return dd + datetime.timedelta(hours=h, minutes=m, seconds=s)

    return (at("END_DATE", "END_TIME") - at("START_DATE", "START_TIME")).total_seconds()


def conduits(inp):
    n, on = 0, False
    with open(inp, errors="replace") as f:
        for line in f:
            s = line.strip()
            if s.startswith("["):
                on = s.upper() == "[CONDUITS]"
            elif on and s and not s.startswith(";"):
                n += 1
    return n


def buildTimer(work):
    src = os.path.join(work, "timed.c")
    with open(src, "w") as f:
        f.write(TIMER)
    exe = os.path.join(work, "timed")
    run(["cc", "-O2", "-o", exe, src])
    return exe


def prepare(case, folder, steps, binDir, engine, settings_=()):
    """The case's folder: its files, settings, first hot start file, stubs."""
    if case.startswith("maze"):
        size = case[4:]
        run([os.path.join(binDir, "casegen"), "maze", folder, "--rows", size, "--cols", size, "--case", "21",
             "--steps", str(steps), "--save-every", str(steps + 1)])
        driver, primer = "pipenet", "primer21"
        run([os.path.join(binDir, "casegen"), "hotstart21", folder, "--engine", engine])
    else:
        driver, primer = DRIVER[case], case
        shutil.copytree(os.path.join(ROOT, "cases", case), folder)
        if case == "primer21":
            run([os.path.join(binDir, "casegen"), "matrix21", folder])
        run([os.path.join(binDir, "casegen"), "hotstart" + case[6:], folder, "--engine", engine])
    settings = os.path.join(folder, "nastavitve.txt")
    kept = []
    if os.path.exists(settings):
        with open(settings) as f:
            kept = [ln for ln in f
                    if not re.match(r"\s*(stKorakov|naKolikoKorakovSeShrani|ustaljenoResevanje|zapriSuheRobove)\s*=", ln)]
    with open(settings, "w") as f:
        f.writelines(kept)
        f.write("stKorakov = %d\nnaKolikoKorakovSeShrani = %d\n" % (steps, steps + 1))
        f.writelines(ln + "\n" for ln in settings_)
    shutil.copy(os.path.join(binDir, driver), folder)
    shutil.copy(engine, os.path.join(folder, "swmm5.engine"))
    shutil.copy(os.path.join(os.path.dirname(folder), "timed"), os.path.join(folder, "timed"))
    with open(os.path.join(folder, "swmm5"), "w") as f:
        f.write(WRAPPER)
    os.makedirs(os.path.join(folder, "bin"), exist_ok=True)
    for stub in ("bin/avidemux", "bin/gnuplot", "netreel", "meshreel", "curvedump"):
        with open(os.path.join(folder, stub), "w") as f:
            f.write(STUB)
    for exe in ("swmm5", "bin/avidemux", "bin/gnuplot", "netreel", "meshreel", "curvedump"):
        os.chmod(os.path.join(folder, exe), 0o755)
    return driver, primer


def steadyKnown(binDir, driver, folder):
    r = subprocess.run([os.path.join(binDir, "casegen"), "settings", driver, folder], capture_output=True, text=True)
    return r.returncode == 0


def timeDriver(driver, folder):
    """Runs the driver; returns its own and its children's processor time (s)."""
    env = dict(os.environ, PATH=os.path.join(folder, "bin") + ":" + os.environ.get("PATH", ""))
    with open(os.path.join(folder, driver + ".log"), "w") as log:
        p = subprocess.Popen(["./" + driver], cwd=folder, stdout=log, stderr=subprocess.STDOUT, env=env)
        # wait for its end without reaping it, so that its own times can be read
        os.waitid(os.P_PID, p.pid, os.WEXITED | os.WNOWAIT)
        with open("/proc/%d/stat" % p.pid) as f:
            fields = f.read().rsplit(")", 1)[1].split()
        p.wait()
    tick = os.sysconf("SC_CLK_TCK")
    own = (int(fields[11]) + int(fields[12])) / tick
    children = (int(fields[13]) + int(fields[14])) / tick
    return p.returncode, own, children


def settle(case, steps, binDir, engine, lipCure, work):
    """A folder whose project and hot start are those after `steps` routed steps."""
    folder = os.path.join(work, "%s-settled" % case)
    driver, _ = prepare(case, folder, steps, binDir, engine, ["zapriSuheRobove = 1"] if lipCure else [])
    rc, _, _ = timeDriver(driver, folder)
    if rc != 0:
        with open(os.path.join(folder, driver + ".log")) as f:
            fail("%s: settling ended with status %d:\n%s" % (case, rc, f.read()[-800:]))
    return folder


def measure(case, steps, binDir, engine, steady, lipCure, work, settled=None):
    folder = os.path.join(work, "%s-%s" % (case, "on" if steady else "off"))
    extra = (["ustaljenoResevanje = 1"] if steady else []) + (["zapriSuheRobove = 1"] if lipCure else [])
    driver, primer = prepare(case, folder, steps, binDir, engine, extra)
    if settled:
        # the project as grown and the state as routed by the settling run
        for name in os.listdir(settled):
            if name == primer + ".inp" or name.startswith("hotstart"):
                shutil.copy(os.path.join(settled, name), os.path.join(folder, name))
    if extra:
        if not steadyKnown(binDir, driver, folder):
            return None
    rc, own, children = timeDriver(driver, folder)
    if rc != 0:
        with open(os.path.join(folder, driver + ".log")) as f:
            tail = f.read()[-800:]
        fail("%s (%s) ended with status %d:\n%s" % (case, driver, rc, tail))
    engineCpu = 0.0
    calls = 0
    with open(os.path.join(folder, "engine.times")) as f:
        for line in f:
            t = line.split()
            if len(t) == 2 and re.match(r"^[0-9.]+$", t[0]):
                engineCpu += float(t[0]) + float(t[1])
                calls += 1
    if calls == 0:
        fail("%s: no engine run was timed (engine.times in %s)" % (case, folder))
    iters, avgStep = [], []
    with open(os.path.join(folder, "engine.iterations")) as f:
        for line in f:
            v = float(line.split(":")[1].split()[0])
            (iters if "Iterations" in line else avgStep).append(v)
    inp = os.path.join(folder, primer + ".inp")
    k = conduits(inp)
    routingSteps = duration(inp) / avgStep[-1] if avgStep and avgStep[-1] > 0 else float("nan")
    return {
        "conduits": k,
        "calls": calls,
        "engine": 1000.0 * engineCpu / calls,
        "driver": 1000.0 * own / calls,
        "rest": 1000.0 * (children - engineCpu) / calls,
        "us": 1e6 * engineCpu / calls / routingSteps / k,
        "iter": sum(iters) / len(iters),
    }


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--steps", type=int, default=50)
    ap.add_argument("--mid-steps", type=int, default=20)
    ap.add_argument("--big-steps", type=int, default=3)
    ap.add_argument("--engine")
    ap.add_argument("--lip-cure", action="store_true")
    ap.add_argument("--settle", type=int, default=0)
    ap.add_argument("cases", nargs="*")
    a = ap.parse_args()
    cases = a.cases or ["primer12", "primer17", "primer21", "maze11", "maze21", "maze31", "maze51", "maze101"]
    for c in cases:
        if c not in DRIVER and not re.fullmatch(r"maze[1-9][0-9]*", c):
            fail("unknown case " + c)
    binDir = os.path.join(ROOT, os.environ.get("BUILD_DIR", "build"), "bin")
    engine = os.path.abspath(a.engine or os.path.join(binDir, "swmm5"))
    for exe in ("casegen", "profchan", "profnet", "pipenet"):
        if not os.path.exists(os.path.join(binDir, exe)):
            fail("no %s in %s: build first" % (exe, binDir))
    work = tempfile.mkdtemp(prefix="scale_bench.")
    buildTimer(work)
    print("engine %s%s%s; processor time per step in ms" %
          (engine, ", lip cure on" if a.lip_cure else "", ", from %d routed steps" % a.settle if a.settle else ""))
    head = "%-9s %8s %5s %-6s %9s %9s %7s %9s %10s %7s %8s %8s"
    print(head % ("case", "conduits", "steps", "steady", "engine", "driver", "rest", "step", "us/cond/st", "iter",
                  "x engine", "x step"))
    try:
        for c in cases:
            side = int(c[4:]) if c.startswith("maze") else 0
            steps = a.big_steps if side >= 51 else a.mid_steps if side >= 21 else a.steps
            settled = settle(c, a.settle, binDir, engine, a.lip_cure, work) if a.settle > 0 else None
            for steady in (False, True):
                m = measure(c, steps, binDir, engine, steady, a.lip_cure, work, settled)
                if m is None:
                    print("%-9s %8s %5d %-6s %9s" % (c, "", steps, "on", "n/a"))
                    continue
                whole = m["engine"] + m["driver"] + m["rest"]
                before = BEFORE.get(c)
                re1 = "%8.3f" % (m["engine"] / before[0]) if before else "%8s" % "-"
                re2 = "%8.3f" % (whole / before[1]) if before else "%8s" % "-"
                print("%-9s %8d %5d %-6s %9.2f %9.2f %7.2f %9.2f %10.3f %7.2f %s %s" %
                      (c, m["conduits"], m["calls"], "on" if steady else "off", m["engine"], m["driver"], m["rest"],
                       whole, m["us"], m["iter"], re1, re2))
                sys.stdout.flush()
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
