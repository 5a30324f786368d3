#!/usr/bin/env python3
"""Checks that every source and every header compiles on its own.

A unity build compiles a target's sources in batches, each batch one translation unit, so
a source can lean on the includes and using-declarations of the batch-mates before it and
still build; adding a file to a target moves the batch boundaries and breaks a file that
nobody touched. After a build, this script compiles, syntax only:
  - every source that the build compiled after another in its batch, with the flags and
    the precompiled header of its target (the first of a batch, and every source outside
    the batches, the build has already compiled alone; the sources it generates are
    left out);
  - every header of src/, tests/, fuzz/ and bench/ as a file's only include, with the
    flags and the precompiled header of a compile that includes it, as the build and an
    editor that reads compile_commands.json see it.
It names each file that fails, with the compiler's first lines, and exits 1.

  standalone.py BUILD_DIR... [--jobs N]
      check the builds (each needs its compile_commands.json and precompiled headers);
      a source in several builds is checked once, the headers with the first build's flags
  standalone.py --self-test CXX
      plant a source and a header that compile only beside another file, and check that
      both are named
"""

import argparse
import concurrent.futures
import json
import os
import re
import shlex
import subprocess
import sys
import tempfile
import time

HEADER_FOLDERS = ("src", "tests", "fuzz", "bench")
UNITY_FILE = re.compile(r"/Unity/unity_[^/]*\.cxx$")
UNITY_INCLUDE = re.compile(r'^#include "([^"]+)"', re.M)
QUOTED_INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)
# The compiler's output shown of each failure.
SHOWN_LINES = 12


def load_commands(build):
    path = os.path.join(build, "compile_commands.json")
    try:
        with open(path, encoding="utf-8") as f:
            return json.load(f)
    except (OSError, ValueError) as e:
        sys.exit(f"standalone: cannot read {path}: {e}")


def without_output(args, dropped):
    """The compiler arguments less the output, the compile flag and the file `dropped`."""
    kept = []
    skip = False
    for a in args:
        if skip:
            skip = False
        elif a == "-o":
            skip = True
        elif a != "-c" and a != dropped:
            kept.append(a)
    return kept


def arguments(entry):
    if "arguments" in entry:
        return list(entry["arguments"])
    return shlex.split(entry["command"])


def compiles(commands):
    """(sources, arguments less output and file, folder) of each compile: the sources of
    a unity batch in their order, or the one source compiled outside the batches."""
    found = []
    for entry in commands:
        file = entry["file"]
        sources = [file]
        if UNITY_FILE.search(file):
            try:
                with open(file, encoding="utf-8") as f:
                    sources = UNITY_INCLUDE.findall(f.read())
            except OSError as e:
                sys.exit(f"standalone: cannot read {file}: {e}")
        found.append((sources, without_output(arguments(entry), file), entry["directory"]))
    return found


def source_checks(compiled, seen, build):
    """A check of each source compiled after another in its batch and not in `seen`; the
    sources that the build generates are left out."""
    checks = []
    for sources, base, folder in compiled:
        for source in sources[1:]:
            if source not in seen and not source.startswith(build + os.sep):
                seen.add(source)
                checks.append((source, base + ["-fsyntax-only", source], folder, ""))
    return checks


def headers(root):
    found = []
    for folder in HEADER_FOLDERS:
        for top, dirs, files in os.walk(os.path.join(root, folder)):
            dirs.sort()
            found.extend(os.path.join(top, f) for f in sorted(files) if f.endswith(".hpp"))
    return found


def includes(path):
    """The quoted includes of a file, in order."""
    try:
        with open(path, encoding="utf-8", errors="replace") as f:
            return QUOTED_INCLUDE.findall(f.read())
    except OSError:
        return []


def include_folders(args):
    folders = []
    for i, a in enumerate(args):
        if a in ("-I", "-iquote", "-isystem") and i + 1 < len(args):
            folders.append(args[i + 1])
        elif a.startswith("-I") and len(a) > 2:
            folders.append(a[2:])
    return folders


def forced_includes(args):
    return [args[i + 1] for i, a in enumerate(args[:-1]) if a == "-include"]


def resolve(name, includer, folders):
    for folder in [os.path.dirname(includer)] + folders:
        path = os.path.normpath(os.path.join(folder, name))
        if os.path.isfile(path):
            return path
    return None


def header_checks(compiled, root):
    """A check of each header as a file's only include, with the flags and precompiled
    header of a compile that includes it, as the build and an editor see it.

    A header of the precompiled header is left out: the build compiles it alone. A header
    that is the first include of a source is not: what the header leaves incomplete, a
    later include of the source can complete before the compiler instantiates templates at
    the end of the file."""
    reached = {}  # header -> (arguments, folder) of the first compile that includes it
    in_pch = set()
    for sources, base, folder in compiled:
        search = include_folders(base)
        queue = []
        # The precompiled header: the build compiles it with nothing before it.
        for forced in forced_includes(base):
            for name in includes(forced):
                opened = resolve(name, forced, search)
                if opened:
                    in_pch.add(opened)
        for source in sources:
            queue += [(n, source) for n in includes(source)]
        while queue:
            name, includer = queue.pop()
            path = resolve(name, includer, search)
            if path and path not in reached and path.startswith(root + os.sep):
                reached[path] = (base, folder)
                queue += [(n, path) for n in includes(path)]
    checks = []
    for header in headers(root):
        if header in in_pch:
            continue
        if header not in reached:
            sys.exit(f"standalone: no compile includes {os.path.relpath(header, root)}")
        base, folder = reached[header]
        checks.append((header, base + ["-fsyntax-only", "-x", "c++", "-"], folder,
                       f'#include "{header}"\n'))
    return checks


def run(check):
    """Runs one check: (file named, compiler arguments, folder, standard input)."""
    name, args, folder, stdin = check
    done = subprocess.run(args, cwd=folder, input=stdin, capture_output=True, text=True,
                          errors="replace")
    return name, done.returncode, done.stderr


def check_all(checks, jobs, root):
    failed = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        for name, code, err in pool.map(run, checks):
            if code != 0:
                failed.append((name, err))
    for name, err in failed:
        shown = [l for l in err.splitlines() if "error" in l or l.startswith(" ")]
        print(f"{os.path.relpath(name, root)} does not compile on its own:", file=sys.stderr)
        for line in (shown or err.splitlines())[:SHOWN_LINES]:
            print("    " + line, file=sys.stderr)
    return [n for n, _ in failed]


def check_builds(builds, jobs, root):
    """Checks the sources of every build (each source once) and the headers with the
    flags of the first."""
    start = time.monotonic()
    compiled = [compiles(load_commands(build)) for build in builds]
    seen = set()
    sources = [c for build, found in zip(builds, compiled)
               for c in source_checks(found, seen, build)]
    hdrs = header_checks(compiled[0], root)
    failed = check_all(sources + hdrs, jobs, root)
    seconds = time.monotonic() - start
    print(f"standalone: {len(sources)} sources after the first of their batch and "
          f"{len(hdrs)} headers compiled alone in {seconds:.0f} s with {jobs} jobs; "
          f"{len(failed)} failed")
    return failed


def self_test(cxx):
    """Plants a source leaning on its batch-mate and a header leaning on its includer."""
    with tempfile.TemporaryDirectory() as root:
        def write(rel, text):
            path = os.path.join(root, rel)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
            return path

        write("src/whole.hpp", "#pragma once\n#include <string>\ninline std::string Whole() { return {}; }\n")
        write("src/leaning.hpp", "#pragma once\ninline std::string Leaning() { return {}; }\n")
        first = write("src/first.cpp", '#include <vector>\nusing Numbers = std::vector<int>;\n')
        sound = write("src/sound.cpp", '#include "whole.hpp"\n#include "leaning.hpp"\n')
        leaning = write("src/leaning.cpp", "Numbers Listed() { return {}; }\n")
        unity = write("build/CMakeFiles/t.dir/Unity/unity_0_cxx.cxx",
                      "".join(f'#include "{s}"\n' for s in (first, sound, leaning)))
        build = os.path.join(root, "build")
        command = [cxx, "-std=c++20", f"-I{root}/src", "-o", "u.o", "-c", unity]
        with open(os.path.join(build, "compile_commands.json"), "w", encoding="utf-8") as f:
            json.dump([{"directory": build, "file": unity, "arguments": command}], f)
        failed = {os.path.relpath(n, root) for n in check_builds([build], 2, root)}
    expected = {"src/leaning.cpp", "src/leaning.hpp"}
    if failed != expected:
        print(f"standalone self-test: named {sorted(failed)}, not {sorted(expected)}",
              file=sys.stderr)
        return 1
    print("standalone self-test: both planted files named, the sound ones passed")
    return 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("builds", nargs="*", metavar="BUILD_DIR")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 1)
    parser.add_argument("--self-test", metavar="CXX")
    opts = parser.parse_args()
    if opts.self_test:
        return self_test(opts.self_test)
    if not opts.builds:
        parser.error("name a build folder")
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    builds = [os.path.abspath(b) for b in opts.builds]
    return 1 if check_builds(builds, max(1, opts.jobs), root) else 0


if __name__ == "__main__":
    sys.exit(main())
