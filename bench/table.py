#!/usr/bin/env python3
"""Prints one table from Google Benchmark JSON files: workload, size, our time, the
reference's time and the ratio (ours / reference; below 1 is faster than the reference).

Cases are named "<workload>/<implementation>[/<size>]", "ours" being the
implementation under test. The grid, batch-rule and store-engineer programs keep their own
names; PEERS below says how their cases pair."""
import json
import re
import sys

UNITS = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}

# Names of the programs that keep their own: pattern -> (workload, implementation, size).
PEERS = [
    (r"BM_(FirstPaint|ScrollStep|JumpToRecord|ReloadAndPaint)/1000000$",
     lambda m: ("grid " + m[1], "ours", 1000000)),
    (r"BM_(FirstPaint|ScrollStep|JumpToRecord|ReloadAndPaint)/1000$",
     lambda m: ("grid " + m[1], "same grid, 1,000 rows", 1000000)),
    (r"BM_TableViewFirstPaint/1000000$",
     lambda m: ("Qt's QTableView FirstPaint (floor)", "ours", 1000000)),
    (r"BM_TableViewFirstPaint/1000$",
     lambda m: ("Qt's QTableView FirstPaint (floor)", "same view, 1,000 rows", 1000000)),
    (r"BM_ListAnswerRecordSetRead/(\d+)$",
     lambda m: ("store answer read", "ours", int(m[1]))),
    (r"BM_ListAnswerPugixmlParse/(\d+)$",
     lambda m: ("store answer read", "pugixml parse", int(m[1]))),
    (r"BM_ListAnswer/(\d+)$", lambda m: ("store list answer", "ours", int(m[1]))),
    (r"BM_(AddRecord|ItemAnswer)$", lambda m: ("store " + m[1], "ours", None)),
    (r"(.+?)/([^/]+?)(?:/(\d+))?$", lambda m: (m[1], m[2], int(m[3]) if m[3] else None)),
]


def classify(name):
    """(workload, label, implementation, size): "ours <variant>" is ours on a variant of the
    workload, measured against the workload's references."""
    # A fixed count of runs and a time the case measured itself are no part of the name.
    name = re.sub(r"(/iterations:\d+)?(/manual_time)?$", "", name)
    for pattern, make in PEERS:
        m = re.match(pattern, name)
        if m:
            workload, implementation, size = make(m)
            if implementation.startswith("ours "):
                return workload, workload + ", " + implementation[5:], "ours", size
            return workload, workload, implementation, size
    return name, name, "ours", None


def seconds(case):
    return case["real_time"] * UNITS[case.get("time_unit", "ns")]


def shown(value):
    if value is None:
        return "-"
    for unit, scale in (("s", 1.0), ("ms", 1e-3), ("us", 1e-6)):
        if value >= scale:
            return f"{value / scale:.3g} {unit}"
    return f"{value / 1e-9:.3g} ns"


def load(paths):
    cases = []
    for path in paths:
        with open(path) as f:
            text = f.read()
        # A program whose cases a --benchmark_filter left out writes no JSON at all.
        if not text.strip():
            continue
        for case in json.loads(text).get("benchmarks", []):
            if case.get("run_type") != "aggregate":
                cases.append(classify(case["name"]) + (case,))
    return cases


def in_bytes(value):
    for unit, scale in (("GB", 1e9), ("MB", 1e6), ("kB", 1e3)):
        if value >= scale:
            return f"{value / scale:.3g} {unit}"
    return f"{value:.0f} B"


# Peak memory of a load beside the size of the text it read: ours counter -> reference counter.
MEMORY_ROWS = [("mem_peak_bytes", "mem_xml_utf8_bytes", "peak memory", "XML size (UTF-8)"),
               ("mem_dataset_bytes", "mem_xml_utf8_bytes", "data set kept", "XML size (UTF-8)")]


def memory_rows(cases):
    rows = []
    for workload, _, implementation, size, case in cases:
        if implementation != "ours":
            continue
        shown_size = "-" if size is None else f"{size:,}"
        for ours, reference, what, reference_name in MEMORY_ROWS:
            if ours in case and reference in case and case[reference] > 0:
                rows.append((f"{workload}, {what}", shown_size, in_bytes(case[ours]),
                             reference_name, in_bytes(case[reference]),
                             f"{case[ours] / case[reference]:.2f}x"))
        # Without a size of its own to compare with, a peak stands beside its peers' peaks.
        if "mem_peak_bytes" in case and "mem_xml_utf8_bytes" not in case:
            for peer in cases:
                if (peer[0] == workload and peer[2] != "ours" and peer[3] == size
                        and peer[4].get("mem_peak_bytes", 0) > 0):
                    rows.append((f"{workload}, peak memory", shown_size,
                                 in_bytes(case["mem_peak_bytes"]), peer[2],
                                 in_bytes(peer[4]["mem_peak_bytes"]),
                                 f"{case['mem_peak_bytes'] / peer[4]['mem_peak_bytes']:.2f}x"))
    return rows


def main(paths):
    cases = load(paths)
    rows = []
    for workload, label, implementation, size, case in cases:
        if implementation != "ours":
            continue
        time = None if case.get("error_occurred") else seconds(case)
        shown_size = "-" if size is None else f"{size:,}"
        peers = [c for c in cases if c[2] != "ours" and c[0] == workload and c[3] == size]
        if not peers:
            rows.append((label, shown_size, shown(time), "-", "-", "-"))
        for _, _, reference_name, _, peer in peers:
            reference = None if peer.get("error_occurred") else seconds(peer)
            ratio = f"{time / reference:.2f}x" if time and reference else "-"
            rows.append((label, shown_size, shown(time), reference_name, shown(reference), ratio))
    rows += memory_rows(cases)
    header = ("workload", "size", "ours", "reference", "reference time", "ratio")
    widths = [max(len(r[i]) for r in rows + [header]) for i in range(len(header))]
    line = "  ".join("{:<%d}" % w for w in widths)
    print(line.format(*header))
    print(line.format(*("-" * w for w in widths)))
    for r in rows:
        print(line.format(*r))
    memory = [c for c in cases if any(k.startswith("mem_") for k in c[4])]
    if memory:
        print("\nmemory (bytes)")
        for workload, _, implementation, size, case in memory:
            counters = ", ".join(f"{k[4:]}={int(v):,}" for k, v in case.items()
                                 if k.startswith("mem_"))
            rows_text = "" if size is None else f", {size:,} rows"
            print(f"  {workload}, {implementation}{rows_text}: {counters}")


if __name__ == "__main__":
    main(sys.argv[1:])
