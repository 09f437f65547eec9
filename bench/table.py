#!/usr/bin/env python3
"""Runs the benchmark programs and prints the table of speed ratios.

Each row of the table compares one piece of work with its reference, both
measured in the same program and run: the ratio is the median wall time of
the work over the median wall time of the reference, taken from Google
Benchmark's JSON output over several repetitions. A row whose benchmark or
program does not exist (yet) is shown as "not measured".

    bench/table.py [--build build] [--repetitions 5] [--min-time 0.5] [--runs 1]
                   [--only images,complex]

To add a row, add an entry to ROWS: the text of the work, one or more
(program, benchmark, reference benchmark) triples (several are printed as
"a / b"), and the goal. Programs are paths below the build folder. A fourth
element names a counter of the two benchmarks (bytes, bytes_per_point) whose
ratio is shown instead of the ratio of their times. A row whose reference
comes from an optional peer (QCustomPlot) shows "not measured" where the
peer was not found at configuration.
"""

import argparse
import json
import os
import re
import subprocess
import sys

COMPLEX = "bench/complex/bench_complex"
GRAPH = "bench/graph/bench_graph"
IMAGES = "bench/images/bench_images"
NUMSTRCT = "bench/numstrct/bench_numstrct"
PLOTWIDGET = "bench/plotwidget/bench_plotwidget"
PLOT = "bench/graph/bench_plot"


def widget_row(text, work, reference, args, goal, counter=None):
    """A row of bench_plotwidget: ours through PlotWidget against
    QCustomPlot's widget, for each pair of argument strings."""
    return (text, [(PLOTWIDGET, "%s/%s" % (work, a), "%s/%s" % (reference, b))
                   + ((counter,) if counter else ()) for a, b in args], goal)


SIZES = ("100000", "1000000", "10000000")


def repaint_rows(antialiased):
    """The repaint rows of each shape at 10^5, 10^6 and 10^7 points."""
    shapes = ("linear y, smooth", "linear y, noisy (y uniform over the height)",
              "logarithmic y, smooth", "logarithmic y, noisy")
    rows = []
    for shape, name in enumerate(shapes):
        if shape == 0:
            text = ("`PlotWidget` repaint (replot and render into a QImage), 800 x 600, one series, "
                    "%s, vs QCustomPlot's (adaptive sampling, no antialiasing, phFastPolylines, "
                    "one-pixel pen): %s, at 10^5 / 10^6 / 10^7 points"
                    % ("antialiased (the widget's default)" if antialiased
                       else "one-pixel lines without antialiasing", name))
        else:
            text = "The same, %s" % name
        rows.append(widget_row(text, "BM_WidgetRepaint", "BM_QcpRepaint",
                               [("%d/%d/%s" % (shape, antialiased, n), "%d/0/%s" % (shape, n))
                                for n in SIZES], "<= 0.5"))
    return rows


def zoom_rows():
    """The zoom rows: 1 % and 0.01 % of x at 10^6 and 10^7 points."""
    zooms = [(zoom, n) for zoom in (0, 1) for n in ("1000000", "10000000")]
    rows = []
    for shape, name in enumerate(("smooth", "noisy")):
        for aa in (0, 1):
            text = ("`PlotWidget` with x zoomed, %s, %s, vs QCustomPlot: 1 %% of x at 10^6 / "
                    "10^7 points, 0.01 %% at 10^6 / 10^7" % (name, "antialiased" if aa
                                                             else "one-pixel lines"))
            rows.append(widget_row(text, "BM_WidgetZoom", "BM_QcpZoom",
                                   [("%d/%d/%d/%s" % (shape, zoom, aa, n),
                                     "%d/%d/0/%s" % (shape, zoom, n)) for zoom, n in zooms],
                                   "<= 0.5"))
    return rows


ROWS = [
    ("`DrawGraph`, 10^6 points, 600 x 400, demonstration layout, vs `QPainter::drawPolyline` "
     "of the same points (precomputed `QPointF`, no antialiasing): log y smooth / noisy; "
     "linear y smooth / noisy",
     [(GRAPH, "BM_FrameDrawGraph/0/1000000", "BM_QPainterPolyline/0/1000000"),
      (GRAPH, "BM_FrameDrawGraph/1/1000000", "BM_QPainterPolyline/1/1000000"),
      (GRAPH, "BM_FrameDrawGraph/2/1000000", "BM_QPainterPolyline/2/1000000"),
      (GRAPH, "BM_FrameDrawGraph/3/1000000", "BM_QPainterPolyline/3/1000000")],
     "<= 0.2 in all four"),
    *repaint_rows(0),
    *repaint_rows(1),
    *zoom_rows(),
    widget_row("`PlotWidget` PDF / SVG page of 10^6 noisy points, time, vs QCustomPlot's",
               "BM_WidgetExport", "BM_QcpExport",
               [("0/1000000", "0/1000000"), ("1/1000000", "1/1000000")], "<= 1"),
    widget_row("The same, file size", "BM_WidgetExport", "BM_QcpExport",
               [("0/1000000", "0/1000000"), ("1/1000000", "1/1000000")], "<= 2", "bytes"),
    ("Series placement of 10^6 noisy points for one-pixel lines vs reading every x and y once "
     "(the lowest and highest of each)",
     [(PLOT, "BM_OursPlace/1/0/1000000", "BM_ReadPoints/1/0/1000000")],
     "<= 3"),
    ("`WritePS`, 10^6 points (12.9 MB), vs `fwrite` of the same bytes",
     [(GRAPH, "BM_WritePS/1000000", "BM_FwriteSameBytes/1000000")],
     "<= 3"),
    ("JPEG through `SaveAs`, 600 x 400, quality 90, vs libjpeg-turbo fed the picture's own bits",
     [(IMAGES, "BM_SaveAsJPEG", "BM_LibjpegTurbo")],
     "<= 1.05"),
    ("BMP through `SaveAs` vs `QImage::save`",
     [(IMAGES, "BM_SaveAsBMP", "BM_QImageSaveBMP")],
     "<= 0.6"),
    ("`FormatText` / `CheckString` on typed texts vs `strtold_l`",
     [(NUMSTRCT, "BM_FormatTextTyped", "BM_StrtoldLTyped"),
      (NUMSTRCT, "BM_CheckStringTyped", "BM_StrtoldLTyped")],
     "<= 0.4"),
    ("`CheckString(S, Value)` vs `strtold_l`",
     [(NUMSTRCT, "BM_CheckStringValueTyped", "BM_StrtoldLTyped")],
     "<= 0.5"),
    ("`CheckChars` on 800 KB of pasted digits grouped by blanks, in one piece vs in 100 pieces "
     "of 8 KB (1 when its time is linear in the length)",
     [(NUMSTRCT, "BM_CheckCharsPasted/1", "BM_CheckCharsPasted/100")],
     "<= 1.2"),
    ("`NumString` at 18 digits (ffExponent) vs `snprintf(\"%.17Le\")` under a \"C\" locale",
     [(NUMSTRCT, "BM_NumString", "BM_Snprintf")],
     "<= 0.1"),
    ("`CArctgh` / `CArctg` vs `std::atanh` / `std::atan` (complex long double)",
     [(COMPLEX, "BM_CArctgh", "BM_std_atanh"),
      (COMPLEX, "BM_CArctg", "BM_std_atan")],
     "<= 0.9"),
    ("`Csin` / `Ccos` vs `std::sin` / `std::cos`",
     [(COMPLEX, "BM_Csin", "BM_std_sin"),
      (COMPLEX, "BM_Ccos", "BM_std_cos")],
     "<= 0.8"),
    ("`PlotWidget` replot and paint, 10^6 points, 800 x 600, antialiased: device pixel ratio 2 "
     "vs ratio 1 of the same widget",
     [(PLOTWIDGET, "BM_WidgetReplot/2/1000000", "BM_WidgetReplot/1/1000000")],
     "<= 1.5"),
    ("`PlotWidget`: replacing the data of two series of 10^6 points and replotting, vs QCustomPlot",
     [(PLOTWIDGET, "BM_WidgetReplaceTwo/1000000", "BM_QcpReplaceTwo/1000000")],
     "<= 0.5"),
    ("`PlotWidget`: 1000 appends of 1000 points to one series, each followed by a replot, "
     "vs QCustomPlot",
     [(PLOTWIDGET, "BM_WidgetStream/iterations:1", "BM_QcpStream/iterations:1")],
     "<= 0.5"),
    ("`PlotWidget`: heap held per point at 10^7 points, vs QCustomPlot (bytes, given as the "
     "manual time)",
     [(PLOTWIDGET, "BM_WidgetMemory/10000000/iterations:1/manual_time",
       "BM_QcpMemory/10000000/iterations:1/manual_time")],
     "<= 1"),
]


def run_program(path, names, repetitions, min_time):
    """The median wall time and its coefficient of variation of each named
    benchmark that the program ran without error, in nanoseconds."""
    pattern = "^(" + "|".join(re.escape(n) for n in sorted(names)) + ")$"
    command = [path, "--benchmark_filter=" + pattern, "--benchmark_format=json",
               "--benchmark_repetitions=%d" % repetitions,
               "--benchmark_report_aggregates_only=true",
               # The repetitions of work and reference alternate, so that a
               # change of the machine's load falls on both.
               "--benchmark_enable_random_interleaving=true",
               "--benchmark_min_time=%g" % min_time]
    env = dict(os.environ, QT_QPA_PLATFORM=os.environ.get("QT_QPA_PLATFORM", "offscreen"))
    done = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE, env=env, text=True)
    if done.returncode != 0:
        sys.stderr.write("%s failed (%d):\n%s" % (path, done.returncode, done.stderr))
        return {}
    scale = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}
    results = {}
    for b in json.loads(done.stdout).get("benchmarks", []):
        if b.get("run_type") != "aggregate" or b.get("error_occurred"):
            continue
        entry = results.setdefault(b["run_name"], {})
        if b.get("aggregate_name") == "median":
            entry["median"] = b["real_time"] * scale[b.get("time_unit", "ns")]
            entry["counters"] = {k: v for k, v in b.items() if isinstance(v, (int, float))}
        elif b.get("aggregate_name") == "cv":
            entry["cv"] = b["real_time"]
    return {name: r for name, r in results.items() if "median" in r}


def show_time(ns):
    for unit, factor in (("s", 1e9), ("ms", 1e6), ("us", 1e3)):
        if ns >= factor:
            return "%.3g %s" % (ns / factor, unit)
    return "%.3g ns" % ns


def measure_once(args, only, wanted):
    """One run of every program in the table: {program: {benchmark: times}}."""
    measured = {}
    for program in sorted(wanted):
        if only and not any(w in program for w in only):
            continue
        path = os.path.join(args.build, program)
        if os.access(path, os.X_OK):
            sys.stderr.write("running %s\n" % path)
            measured[program] = run_program(path, wanted[program], args.repetitions, args.min_time)
        else:
            sys.stderr.write("%s is not built\n" % path)
    return measured


def median(values):
    ordered = sorted(values)
    middle = len(ordered) // 2
    return ordered[middle] if len(ordered) % 2 else (ordered[middle - 1] + ordered[middle]) / 2


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--build", default="build", help="the build folder (default: build)")
    parser.add_argument("--repetitions", type=int, default=5)
    parser.add_argument("--min-time", type=float, default=0.5,
                        help="seconds each repetition runs at least (default: 0.5)")
    parser.add_argument("--only", default="",
                        help="run only the programs whose path holds one of these comma-separated words")
    parser.add_argument("--runs", type=int, default=1,
                        help="run everything this often; a ratio is then the median of the runs' "
                             "ratios, with their smallest and largest")
    args = parser.parse_args()
    only = [w for w in args.only.split(",") if w]

    wanted = {}
    for _, pairs, _ in ROWS:
        for program, work, reference, *_ in pairs:
            wanted.setdefault(program, set()).update((work, reference))
    runs = [measure_once(args, only, wanted) for _ in range(max(args.runs, 1))]

    print("| work | now | goal |")
    print("|---|---|---|")
    details = []
    for text, pairs, goal in ROWS:
        shown = []
        for program, work, reference, *counter in pairs:
            ratios = []
            for measured in runs:
                a = measured.get(program, {}).get(work)
                b = measured.get(program, {}).get(reference)
                if a is None or b is None:
                    continue
                if counter:
                    ca = a["counters"].get(counter[0])
                    cb = b["counters"].get(counter[0])
                    if ca is None or not cb:
                        continue
                    ratios.append(ca / cb)
                else:
                    ratios.append(a["median"] / b["median"])
                if measured is runs[-1]:
                    for name, r in ((work, a), (reference, b)):
                        details.append("%-40s %10s  cv %5.1f %%" % (name, show_time(r["median"]),
                                                                    100 * r.get("cv", 0)))
            if not ratios:
                shown.append("not measured")
            elif len(ratios) == 1:
                shown.append("%.2f" % ratios[0])
            else:
                shown.append("%.2f (%.2f-%.2f)" % (median(ratios), min(ratios), max(ratios)))
        now = " / ".join(shown)
        if all(r == "not measured" for r in shown):
            now = "not measured"
        print("| %s | %s | %s |" % (text, now, goal))
    print()
    if len(runs) > 1:
        print("Ratios: the median of %d runs (the smallest and the largest in brackets)." % len(runs))
    print("Medians of %d repetitions (wall time) and their coefficients of variation%s:"
          % (args.repetitions, ", last run" if len(runs) > 1 else ""))
    for line in details:
        print("    " + line)
    return 0


if __name__ == "__main__":
    sys.exit(main())
