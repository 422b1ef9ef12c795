#!/usr/bin/env python3
"""Runs compare.py on the validation cases and checks the engine's targets.

Usage: check_validation.py ENGINE CASEDIR

The cases are /work/shared/engine/cases when that folder exists, otherwise
CASEDIR (copies kept with the tests). Targets: the steady cases' largest
error at most 1 % for flows, velocities and depths and 2 % for
concentrations; the medians of grid3 and grid11_warm at most 2 %; no layout
error; flow and quality continuity errors below 0.5 % on the steady cases and
below 2 % on every case. Exit 0 when all are met, 1 otherwise, 77 (skipped)
when no cases are found.
"""
import os
import re
import subprocess
import sys
import tempfile

STEADY = {"single", "chain15", "profile22", "grid6_long", "edge_dry", "edge_full"}
NOISY = {"grid3", "grid11_warm"}


def main():
    engine, local = sys.argv[1], sys.argv[2]
    shared = "/work/shared/engine/cases"
    root = shared if os.path.isdir(shared) else local
    if not os.path.isdir(root):
        print("no validation cases, skipped")
        return 77
    cases = sorted(os.path.join(root, c) for c in os.listdir(root)
                   if os.path.isfile(os.path.join(root, c, c + ".inp")))
    if not cases:
        return 77
    here = os.path.dirname(os.path.abspath(__file__))
    keep = tempfile.mkdtemp(prefix="swmm5_validation_")
    out = subprocess.run([sys.executable, os.path.join(here, "compare.py"), "--keep", keep, engine] + cases,
                         capture_output=True, text=True).stdout
    print(out)
    failures = []
    case = None
    for line in out.splitlines():
        m = re.match(r"^(\S+)\s+engine wall", line)
        if m:
            case = m.group(1)
            if "exit 0" not in line:
                failures.append("%s: engine failed" % case)
            continue
        if "LAYOUT ERROR" in line or "NO REPORT" in line:
            failures.append("%s: %s" % (case, line.strip()))
        for part in re.findall(r"(node|link) (flow|velocity|depth|conc) max (\S+)% med (\S+)%", line):
            kind, qty, mx, med = part
            mx, med = float(mx), float(med)
            if case in STEADY:
                limit = 2.0 if qty == "conc" else 1.0
                if mx > limit:
                    failures.append("%s: %s %s largest error %.3g%% > %g%%" % (case, kind, qty, mx, limit))
            elif case in NOISY and med > 2.0:
                failures.append("%s: %s %s median error %.3g%% > 2%%" % (case, kind, qty, med))
    # continuity errors from the kept reports
    for c in cases:
        name = os.path.basename(c)
        rpt = os.path.join(keep, name, name + ".rpt")
        if not os.path.exists(rpt):
            continue
        limit = 0.5 if name in STEADY else 2.0
        with open(rpt) as f:
            for l in f:
                if "Continuity Error (%)" in l:
                    for v in l.split()[4:]:
                        if abs(float(v)) >= limit:
                            failures.append("%s: continuity error %s%% (limit %g%%)" % (name, v, limit))
    subprocess.run(["rm", "-rf", keep])
    for f in failures:
        print("TARGET MISSED: " + f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
