#!/usr/bin/env python3
"""Compares the two profchan runs that bench/carried_vs_cold.sh leaves.

    bench/carried_vs_cold.py OUT_DIR [STEP]

Widths: every conduit's section area (trapezoids over the Shape curve's
points, 1 cm apart, width = Y x full depth) at the start and at the end of
each run; with STEP, before the engine run of that step (the kept project
file), else after the last step (the run folder's project file). Then the
total growth of both runs, the per-conduit differences of the growth, the
overlap of the fastest-growing tenth of the conduits and of the profile
points.

Report tables: the last report period of every kept step (every 50th), per
quantity the largest and the median relative difference |a - b| / max(|a|,
|b|) over the objects (0 when both print 0), and the largest absolute one.
"""
import math
import os
import re
import statistics
import sys


def curves(path):
    """{conduit: (full depth, [width in m per profile point])} of a project file."""
    sec = None
    geom = {}
    pts = {}
    with open(path) as f:
        for line in f:
            s = line.strip()
            if not s or s.startswith(';'):
                continue
            if s.startswith('['):
                sec = s.upper()
                continue
            t = s.split()
            if sec == '[XSECTIONS]' and len(t) >= 4 and t[1].upper() == 'CUSTOM':
                geom[t[3]] = (t[0], float(t[2]))
            elif sec == '[CURVES]':
                if len(t) == 4:
                    name, y = t[0], float(t[3])
                else:
                    name, y = t[0], float(t[2])
                pts.setdefault(name, []).append(y)
    out = {}
    for cname, (link, full) in geom.items():
        out[link] = (full, [full * y for y in pts[cname]])
    return out


def area(full, widths):
    dh = full / (len(widths) - 1)
    return sum(0.5 * (widths[k] + widths[k + 1]) * dh for k in range(len(widths) - 1))


def reldiff(a, b):
    m = max(abs(a), abs(b))
    return 0.0 if m == 0 else abs(a - b) / m


def last_rows(path):
    """{('node'|'link', name): [values of the last period]} and the column names."""
    tables = {}
    kind = None
    name = None
    heads = {}
    with open(path) as f:
        lines = f.read().split('\n')
    i = 0
    while i < len(lines):
        m = re.match(r'\s*<<< (Node|Link) (\S+) >>>', lines[i])
        if m:
            kind, name = m.group(1).lower(), m.group(2)
            heads[kind] = lines[i + 2].split()
            rows = []
            j = i + 5
            while j < len(lines) and lines[j].strip():
                rows.append(lines[j].split())
                j += 1
            tables[(kind, name)] = [float(x) for x in rows[-1][2:]]
            i = j
        i += 1
    return tables, heads


QUANT = [('node', 'Depth', 'node depth (m)'), ('node', 'sol', 'node salt'),
         ('link', 'Flow', 'link flow (L/s)'), ('link', 'Velocity', 'velocity (m/s)'),
         ('link', 'Depth', 'link depth (m)'), ('link', 'sol', 'link salt')]


def compare_reports(a, b):
    ta, ha = last_rows(a)
    tb, hb = last_rows(b)
    res = {}
    for kind, col, label in QUANT:
        k = ha[kind].index(col)
        rel, ab = [], []
        for key in ta:
            if key[0] != kind:
                continue
            x, y = ta[key][k], tb[key][k]
            rel.append(reldiff(x, y))
            ab.append(abs(x - y))
        res[label] = (max(rel), statistics.median(rel), max(ab))
    return res


def main():
    if any(a in ('-h', '--help') for a in sys.argv[1:]) or len(sys.argv) < 2:
        print('usage: bench/carried_vs_cold.py OUT_DIR [STEP]')
        print(__doc__.split('\n', 3)[3].rstrip())
        sys.exit(0 if len(sys.argv) >= 2 else 2)
    out = sys.argv[1]
    step = int(sys.argv[2]) if len(sys.argv) > 2 else None
    runs = ['cold', 'carried']
    start = {r: curves(os.path.join(out, r, 'keep', 'inp0.inp')) for r in runs}
    if step is None:
        end = {r: curves(os.path.join(out, r, 'primer12.inp')) for r in runs}
        when = 'after the last step'
    else:
        end = {r: curves(os.path.join(out, r, 'keep', 'inp%d.inp' % step)) for r in runs}
        when = 'before step %d' % step
    links = sorted(start['cold'], key=int)
    assert start['cold'] == start['carried']
    grow = {r: {l: area(*end[r][l]) - area(*start[r][l]) for l in links} for r in runs}
    print('## Section-area growth, start to %s' % when)
    print()
    print('| conduit | area at start (cm²) | growth cold (cm²) | growth carried (cm²) | difference |')
    print('|---|---|---|---|---|')
    for l in links:
        a0 = area(*start['cold'][l]) * 1e4
        gc, gk = grow['cold'][l] * 1e4, grow['carried'][l] * 1e4
        print('| %s | %.2f | %.3f | %.3f | %+.3f %% |' % (l, a0, gc, gk, 100 * (gk - gc) / gc if gc else 0))
    tc = sum(grow['cold'].values()) * 1e4
    tk = sum(grow['carried'].values()) * 1e4
    d = [abs(grow['carried'][l] - grow['cold'][l]) / abs(grow['cold'][l]) for l in links if grow['cold'][l]]
    print()
    print('total growth: cold %.3f cm², carried %.3f cm² (%+.3f %%)' % (tc, tk, 100 * (tk - tc) / tc))
    print('per conduit |difference| / cold growth: median %.3f %%, largest %.3f %%'
          % (100 * statistics.median(d), 100 * max(d)))
    n = math.ceil(len(links) / 10)
    top = {r: set(sorted(links, key=lambda l: -grow[r][l])[:n]) for r in runs}
    print('fastest-growing tenth (%d conduits): cold %s, carried %s, %d the same'
          % (n, sorted(top['cold'], key=int), sorted(top['carried'], key=int), len(top['cold'] & top['carried'])))
    # per profile point: width growth
    pg = {r: {} for r in runs}
    for r in runs:
        for l in links:
            w0, w1 = start[r][l][1], end[r][l][1]
            for k in range(len(w0)):
                pg[r][(l, k)] = w1[k] - w0[k]
    keys = list(pg['cold'])
    n = math.ceil(len(keys) / 10)
    tp = {r: set(sorted(keys, key=lambda q: -pg[r][q])[:n]) for r in runs}
    mx = max(abs(pg['carried'][q] - pg['cold'][q]) for q in keys)
    big = max(pg['cold'].values())
    print('profile points: fastest-growing tenth (%d of %d) %d the same; largest width-growth '
          'difference %.4f mm (largest growth %.3f mm)' % (n, len(keys), len(tp['cold'] & tp['carried']), 1000 * mx, 1000 * big))
    print()

    # report tables of the kept steps
    steps = []
    for r in runs:
        s = set()
        for fn in os.listdir(os.path.join(out, r, 'keep')):
            m = re.match(r'rpt(\d+)\.rpt$', fn)
            if m:
                s.add(int(m.group(1)))
        steps.append(s)
    common = sorted(steps[0] & steps[1])
    if step is not None:
        common = [s for s in common if s < step]
    print('## Report tables, last period, %d kept steps (%d to %d)' % (len(common), common[0], common[-1]))
    print()
    allres = {}
    for s in common:
        allres[s] = compare_reports(os.path.join(out, 'cold', 'keep', 'rpt%d.rpt' % s),
                                    os.path.join(out, 'carried', 'keep', 'rpt%d.rpt' % s))
    labels = [q[2] for q in QUANT]
    print('| quantity | largest rel. (step) | median over steps of the per-step median rel. | largest abs. |')
    print('|---|---|---|---|')
    for lab in labels:
        worst = max(common, key=lambda s: allres[s][lab][0])
        med = statistics.median(allres[s][lab][1] for s in common)
        ab = max(allres[s][lab][2] for s in common)
        print('| %s | %.4f %% (%d) | %.4f %% | %.4g |' % (lab, 100 * allres[worst][lab][0], worst, 100 * med, ab))
    print()
    shown = [s for s in (0, 50, 100, 1000, 5000, 10000, 15000) if s in allres]
    print('per step: largest / median relative difference over the objects')
    print()
    print('| step | ' + ' | '.join(labels) + ' |')
    print('|---|' + '---|' * len(labels))
    for s in shown:
        print('| %d | ' % s + ' | '.join('%.3f / %.3f %%' % (100 * allres[s][l][0], 100 * allres[s][l][1]) for l in labels) + ' |')
    same = sum(1 for s in common if all(allres[s][l][0] == 0 for l in labels))
    print()
    print('steps whose last-period values print identically: %d of %d' % (same, len(common)))


if __name__ == '__main__':
    main()
