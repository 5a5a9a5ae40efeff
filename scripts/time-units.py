#!/usr/bin/env python3
"""Times the compile of a sample of a build's translation units without the compiler cache.

    scripts/time-units.py <build folder> [--tests N] [--src N] [--match REGEX ...] [-j JOBS]
                          [--against OTHER/compile_commands.json] [--syntax-only] [--runs N]

Runs each chosen file's command from compile_commands.json under /usr/bin/time (user + system
CPU seconds, peak resident memory), JOBS at once, writing the objects to a scratch folder, and
prints one line a file and the sums. The sample is fixed: every k-th test file and every k-th
file of src/ in path order, so two runs (before and after a change) time the same files. The
precompiled headers the commands use must be built first (ninja's *.gch targets).

With --against, each file is also compiled with its command from the other list (a copy of the
build's compile_commands.json taken before a change), the two alternating file by file and run
after run, so that the machine's changing load falls on both alike; each figure is then the
smallest of --runs runs. --syntax-only adds -fsyntax-only (parsing and instantiation only).
"""
import argparse, json, os, re, shlex, subprocess, sys, tempfile
from concurrent.futures import ThreadPoolExecutor


def sample(entries, count):
    entries = sorted(entries, key=lambda e: e["file"])
    if count <= 0 or not entries:
        return []
    step = max(1, len(entries) // count)
    return entries[::step][:count]


def run(entry, scratch, syntax_only=False):
    args = shlex.split(entry["command"])
    if syntax_only:
        args.append("-fsyntax-only")
    out = args.index("-o")
    args[out + 1] = os.path.join(scratch, re.sub(r"[^A-Za-z0-9]", "_", entry["file"]) + ".o")
    timed = ["/usr/bin/time", "-f", "FDTIME %U %S %M"] + args
    proc = subprocess.run(timed, cwd=entry["directory"], capture_output=True, text=True,
                          env=dict(os.environ, CCACHE_DISABLE="1"))
    line = [l for l in proc.stderr.splitlines() if l.startswith("FDTIME")]
    if proc.returncode != 0 or not line:
        sys.stderr.write(proc.stderr[-3000:])
        return entry["file"], None, None
    _, user, system, kb = line[-1].split()
    return entry["file"], float(user) + float(system), int(kb)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("--tests", type=int, default=40)
    parser.add_argument("--src", type=int, default=20)
    parser.add_argument("--match", action="append", default=[])
    parser.add_argument("-j", type=int, default=4)
    parser.add_argument("--against")
    parser.add_argument("--syntax-only", action="store_true")
    parser.add_argument("--runs", type=int, default=1)
    opts = parser.parse_args()
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    entries = json.load(open(os.path.join(opts.build, "compile_commands.json")))
    entries = [e for e in entries if "/header_check/" not in e["file"] and "cmake_pch" not in e["file"]]
    if opts.match:
        chosen = [e for e in entries if any(re.search(m, e["file"]) for m in opts.match)]
    else:
        tests = [e for e in entries if e["file"].startswith(os.path.join(root, "tests") + "/")]
        srcs = [e for e in entries if e["file"].startswith(os.path.join(root, "src") + "/")]
        chosen = sample(tests, opts.tests) + sample(srcs, opts.src)
    if opts.against:
        compare(opts, chosen, root)
        return
    print("load average before: %.2f %.2f %.2f" % os.getloadavg())
    with tempfile.TemporaryDirectory() as scratch, ThreadPoolExecutor(opts.j) as pool:
        results = list(pool.map(lambda e: run(e, scratch), chosen))
    print("load average after: %.2f %.2f %.2f" % os.getloadavg())
    sums = {}
    for path, cpu, kb in results:
        group = "tests" if "/tests/" in path else "src" if "/src/" in path else "other"
        rel = os.path.relpath(path, root)
        if cpu is None:
            print("FAILED %s" % rel)
            continue
        print("%7.2f s %7d MB  %s" % (cpu, kb // 1024, rel))
        n, total = sums.get(group, (0, 0.0))
        sums[group] = (n + 1, total + cpu)
    for group, (n, total) in sorted(sums.items()):
        print("%s: %d files, %.1f CPU s, %.2f s a file" % (group, n, total, total / n))


def compare(opts, chosen, root):
    other = {e["file"]: e for e in json.load(open(opts.against))}
    chosen = [e for e in chosen if e["file"] in other]
    jobs = []
    for n in range(opts.runs):
        for e in chosen:
            pair = [("before", other[e["file"]]), ("after", e)]
            jobs += pair if n % 2 == 0 else pair[::-1]
    print("load average before: %.2f %.2f %.2f" % os.getloadavg())
    with tempfile.TemporaryDirectory() as scratch, ThreadPoolExecutor(opts.j) as pool:
        results = list(pool.map(lambda job: (job[0],) + run(job[1], scratch, opts.syntax_only), jobs))
    print("load average after: %.2f %.2f %.2f" % os.getloadavg())
    best = {}
    for which, path, cpu, _ in results:
        if cpu is None:
            print("FAILED %s (%s)" % (os.path.relpath(path, root), which))
            continue
        key = (path, which)
        best[key] = min(best.get(key, cpu), cpu)
    sums = {}
    for e in chosen:
        path = e["file"]
        if (path, "before") not in best or (path, "after") not in best:
            continue
        b, a = best[(path, "before")], best[(path, "after")]
        print("%7.2f s %7.2f s %+6.2f  %s" % (b, a, a - b, os.path.relpath(path, root)))
        group = "tests" if "/tests/" in path else "src" if "/src/" in path else "other"
        n, tb, ta = sums.get(group, (0, 0.0, 0.0))
        sums[group] = (n + 1, tb + b, ta + a)
    for group, (n, tb, ta) in sorted(sums.items()):
        print("%s: %d files, before %.1f CPU s (%.2f a file), after %.1f (%.2f a file), %+.2f a file"
              % (group, n, tb, tb / n, ta, ta / n, (ta - tb) / n))


if __name__ == "__main__":
    main()
