#!/usr/bin/env python3
"""Writes the table of simple case folding that src/support/case_fold.cpp searches.

Usage: case_folding.py CaseFolding.txt OUTPUT.cpp

The common (C) and simple (S) rows of the Unicode data's CaseFolding.txt map one code
point to one code point. Most of them come in runs: code points one or two apart that
move by the same amount (A-Z, or the upper and lower case letters of Latin Extended-A
taking turns). Each run is one row of the table, sorted by its first code point.
"""
import sys


def read_rows(path):
    rows = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            fields = [x.strip() for x in line.split("#", 1)[0].split(";")]
            if len(fields) >= 3 and fields[1] in ("C", "S"):
                rows.append((int(fields[0], 16), int(fields[2], 16)))
    if not rows:
        sys.exit(f"{path}: no simple case folding rows")
    return sorted(rows)


def make_runs(rows):
    runs = []  # [first, length, stride, delta]
    for code, target in rows:
        delta = target - code
        if runs:
            run = runs[-1]
            last = run[0] + (run[1] - 1) * run[2]
            step = code - last
            if run[3] == delta and (step == run[2] or (run[1] == 1 and step in (1, 2))):
                run[1] += 1
                run[2] = step
                continue
        runs.append([code, 1, 1, delta])
    return runs


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: case_folding.py CaseFolding.txt OUTPUT.cpp")
    runs = make_runs(read_rows(sys.argv[1]))
    lines = [
        "// Made by scripts/case_folding.py from the Unicode data's CaseFolding.txt.",
        '#include "support/case_fold.hpp"',
        "",
        "namespace qv::detail {",
        "",
        "extern const FoldRun kFoldRuns[] = {",
    ]
    lines += [f"    {{0x{first:X}, {length}, {stride}, {delta}}}," for first, length, stride, delta in runs]
    lines += ["};", f"extern const size_t kFoldRunCount = {len(runs)};", "", "}  // namespace qv::detail", ""]
    text = "\n".join(lines)
    # Written only when it changes, so that a rerun compiles nothing again.
    try:
        with open(sys.argv[2], encoding="utf-8") as f:
            if f.read() == text:
                return
    except OSError:
        pass
    with open(sys.argv[2], "w", encoding="utf-8") as f:
        f.write(text)


if __name__ == "__main__":
    main()
