#!/usr/bin/env python3
"""Writes docs/BENCHMARKS.md from one run of fd_bench (its JSON output), the goal texts of
bench/goals.tsv, the two instruction counts of scripts/startup-profile.sh --summary and a few
facts about the machine. Run by scripts/bench.sh --table, which passes them all:

    table.py RESULTS.json GOALS.tsv COUNTS MACHINE

COUNTS holds "startup_instructions N" and "idle_frame_instructions N" lines (or a line
"not counted: REASON"); MACHINE holds "key<TAB>value" lines, written into the header as they are.
Prints the Markdown on standard output.
"""
import json
import math
import sys

UNITS = {"ns": " ns", "us": " µs", "ms": " ms", "MB": " MB", "x": "×", "allocations": " allocations"}


def figure(value, unit=""):
    """A number to three significant figures (whole numbers kept whole), with its unit."""
    if value is None:
        return "—"
    if isinstance(value, float) and math.isnan(value):
        return "—"
    if value == 0:
        text = "0"
    elif float(value).is_integer() or abs(value) >= 100:
        text = f"{value:,.0f}"
    else:
        digits = max(0, 2 - int(math.floor(math.log10(abs(value)))))
        text = f"{value:.{digits}f}"
    suffix = UNITS.get(unit, f" {unit}" if unit else "")
    return text + suffix


def read_goals(path):
    """The goal groups in file order: [(text, [(name, unit), ...])]."""
    groups = []
    with open(path, encoding="utf-8") as lines:
        for number, line in enumerate(lines, 1):
            line = line.rstrip("\n")
            if not line.strip() or line.startswith("#"):
                continue
            fields = line.split("\t")
            if len(fields) != 3:
                sys.exit(f"{path}:{number}: needs three fields separated by tabs")
            name, unit, text = fields
            if text:
                groups.append((text, []))
            elif not groups:
                sys.exit(f"{path}:{number}: the first benchmark needs a text")
            groups[-1][1].append((name, unit))
    return groups


def read_runs(path):
    """The runs of the benchmark program by name, in run order; with repetitions, their medians."""
    with open(path, encoding="utf-8") as results:
        document = json.load(results)
    runs = {}
    medians = {}
    for run in document.get("benchmarks", []):
        if run.get("run_type") == "aggregate":
            if run.get("aggregate_name") == "median":
                medians[run["run_name"]] = run
        else:
            runs.setdefault(run.get("run_name", run["name"]), run)
    runs.update(medians)
    return runs, document.get("context", {})


def base_name(run_name):
    return run_name.split("/")[0]


def shown_name(run_name):
    """A run's name without the suffixes the library adds for its settings (iterations, real time)."""
    parts = [part for part in run_name.split("/")
             if part != "real_time" and not part.startswith(("iterations:", "repeats:", "min_time:"))]
    return "/".join(parts)


def counters(run):
    """The user counters of a run (every number the library does not write itself)."""
    own = {"name", "run_name", "run_type", "family_index", "per_family_instance_index", "repetitions",
           "repetition_index", "threads", "iterations", "real_time", "cpu_time", "time_unit",
           "aggregate_name", "aggregate_unit", "error_occurred", "error_message", "label", "skipped",
           "skip_message"}
    return {key: value for key, value in run.items() if key not in own and isinstance(value, (int, float))}


def failure(run):
    if run.get("error_occurred") or run.get("skipped") in (True, "error"):
        return run.get("error_message") or run.get("skip_message") or "failed"
    return None


def time_text(run, key):
    unit = {"ns": "ns", "us": "us", "ms": "ms", "s": "s"}.get(run.get("time_unit", "ns"), "ns")
    return figure(run.get(key), unit)


def main():
    results, goals_path, counts_path, machine_path = sys.argv[1:5]
    groups = read_goals(goals_path)
    runs, context = read_runs(results)
    counts = {}
    not_counted = None
    with open(counts_path, encoding="utf-8") as lines:
        for line in lines:
            fields = line.split()
            if line.startswith("not counted"):
                not_counted = line.strip()
            elif len(fields) == 2 and fields[1].isdigit():
                counts[fields[0]] = int(fields[1])
    machine = []
    with open(machine_path, encoding="utf-8") as lines:
        for line in lines:
            if "\t" in line:
                machine.append(line.rstrip("\n").split("\t", 1))

    out = []
    out.append("# Benchmarks")
    out.append("")
    out.append("Written by `scripts/bench.sh --table` from one run of `fd_bench` and two callgrind counts;")
    out.append("never edited by hand. The goal texts come from `bench/goals.tsv`, the method and the reasons")
    out.append("behind the figures are in `docs/PERFORMANCE.md`. CPU times move with the machine's load")
    out.append("(see the load averages below); peak memory and instruction counts do not.")
    out.append("")
    out.append("| machine | |")
    out.append("|---|---|")
    for key, value in machine:
        out.append(f"| {key} | {value} |")
    if context.get("library_build_type"):
        out.append(f"| benchmark library | {context['library_build_type']} build |")
    out.append("")

    # The goals, in the order of bench/goals.tsv.
    listed = set()
    out.append("## Goals")
    out.append("")
    out.append("A goal is met when `measured` is at most `goal`; a row without a goal is a comparison run")
    out.append("beside one.")
    out.append("")
    out.append("| benchmark | what it measures and its bound | measured | goal | met | other counters |")
    out.append("|---|---|---|---|---|---|")
    met = missed = 0
    for text, members in groups:
        first = True
        for name, unit in members:
            listed.add(name)
            matches = [run for run_name, run in runs.items() if base_name(run_name) == name]
            if not matches:
                out.append(f"| {name} | {text if first else ''} | — | — | not run | |")
                first = False
                continue
            for run in matches:
                label = shown_name(run.get("run_name", run["name"]))
                error = failure(run)
                own = counters(run)
                if error:
                    verdict = f"failed: {error}"
                elif "goal" not in own:
                    verdict = "comparison"
                elif "measured" not in own:
                    verdict = "no `measured` counter"
                elif own["measured"] <= own["goal"]:
                    verdict = "yes"
                    met += 1
                else:
                    verdict = "**no**"
                    missed += 1
                extra = ", ".join(f"{key} {figure(value)}" for key, value in sorted(own.items())
                                  if key not in ("measured", "goal"))
                out.append(f"| {label} | {text if first else ''} | {figure(own.get('measured'), unit)} | "
                           f"{figure(own.get('goal'), unit) if 'goal' in own else '—'} | {verdict} | {extra} |")
                first = False
    out.append("")
    out.append(f"{met} goals met, {missed} missed.")
    out.append("")

    # Goals that bench/goals.tsv does not describe.
    untold = [run_name for run_name, run in runs.items()
              if base_name(run_name) not in listed and "goal" in counters(run)]
    if untold:
        out.append("## Goals without a text")
        out.append("")
        out.append("These report a `goal` counter but have no line in `bench/goals.tsv`:")
        out.append("")
        for run_name in untold:
            own = counters(runs[run_name])
            out.append(f"- {shown_name(run_name)}: measured {figure(own.get('measured'))}, goal {figure(own.get('goal'))}")
        out.append("")

    # The whole game at four sizes of the city.
    sizes = [(run_name, run) for run_name, run in runs.items() if base_name(run_name) == "BM_CityScale"]
    if sizes:
        out.append("## The whole game by the size of its city")
        out.append("")
        out.append("BM_CityScale with the scale as its argument: the release game against the local server at `--scale N`, the median")
        out.append("of three runs each; CPU of the client only; peak memory from the game's own process.")
        out.append("")
        out.append("| scale | map objects | CPU to the last start-up answer | CPU to ready | "
                   "CPU of an idle frame | CPU of a loader frame | peak memory |")
        out.append("|---|---|---|---|---|---|---|")
        for run_name, run in sizes:
            error = failure(run)
            scale = shown_name(run_name).split("/")[1] if "/" in run_name else "?"
            if error:
                out.append(f"| {scale}× | failed: {error} | | | | | |")
                continue
            own = counters(run)
            out.append(f"| {scale}× | {figure(own.get('map_objects'))} | "
                       f"{figure(own.get('to_last_answer_ms'), 'ms')} | {figure(own.get('to_ready_ms'), 'ms')} | "
                       f"{figure(own.get('idle_frame_us'), 'us')} | {figure(own.get('loader_frame_us'), 'us')} | "
                       f"{figure(own.get('peak_mb'), 'MB')} |")
        out.append("")

    # Instructions beside the CPU times they explain.
    out.append("## Instructions")
    out.append("")
    out.append("Counted by `scripts/startup-profile.sh --summary` (callgrind, every thread, one start of the")
    out.append("release game against the sample city at 1×), beside the CPU times of the same points.")
    out.append("")
    if not_counted:
        out.append(not_counted)
    else:
        one = counters(runs.get("BM_CityScale/1/iterations:1/real_time", {})) or next(
            (counters(run) for run_name, run in sizes if run_name.startswith("BM_CityScale/1/")), {})
        out.append("| point | instructions | CPU (BM_CityScale at 1×) |")
        out.append("|---|---|---|")
        answer = counts.get("startup_instructions")
        frame = counts.get("idle_frame_instructions")
        out.append(f"| start-up to the last answer | {figure(answer / 1e6, 'M') if answer else '—'} | "
                   f"{figure(one.get('to_last_answer_ms'), 'ms')} |")
        out.append(f"| an idle frame after ready (median) | {f'{frame:,}' if frame else '—'} | "
                   f"{figure(one.get('idle_frame_us'), 'us')} |")
    out.append("")

    # Everything else the run measured.
    others = [(run_name, run) for run_name, run in runs.items()
              if base_name(run_name) not in listed and base_name(run_name) != "BM_CityScale"
              and run_name not in untold]
    if others:
        out.append("## Other benchmarks")
        out.append("")
        out.append("| benchmark | time | CPU | counters |")
        out.append("|---|---|---|---|")
        for run_name, run in others:
            error = failure(run)
            if error:
                out.append(f"| {shown_name(run_name)} | failed: {error} | | |")
                continue
            extra = ", ".join(f"{key} {figure(value)}" for key, value in sorted(counters(run).items()))
            out.append(f"| {shown_name(run_name)} | {time_text(run, 'real_time')} | {time_text(run, 'cpu_time')} | {extra} |")
        out.append("")
    sys.stdout.write("\n".join(out))


if __name__ == "__main__":
    main()
