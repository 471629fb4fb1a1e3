#!/usr/bin/env python3
# Tables from hyperfine's JSON exports for bench/compare and bench/scale: ratios against vindrel-find, processor time, peak memory.
"""Print benchmark tables from hyperfine JSON (the first command is vindrel-find).

  tables.py report TITLE JSON [--rss RSS_JSON]
      One timing as an aligned table: mean, spread, minimum, runs, the ratio of
      vindrel-find's mean over each command's (and of minimums), processor time (user +
      system) and its ratio, and the peak resident memory when RSS_JSON ({"name": KiB}) is
      given.

  tables.py before-after TITLE JSON [TITLE JSON ...]
      A Markdown table, one line per timing: wall and processor time of "vindrel-find
      (before)" and "vindrel-find", and after / before.

  tables.py scale ENTRIES TITLE JSON RSS_JSON [ENTRIES TITLE JSON RSS_JSON ...]
      Markdown tables: each timing at each size (the peers with vindrel-find's ratios), then
      how vindrel-find's time and memory grow from the smallest size to each larger one.
      RSS_JSON may be "-" (no memory figures).
"""

import json
import math
import sys
import time

OURS = "vindrel-find"
BEFORE = "vindrel-find (before)"


def load(path):
    with open(path) as f:
        return json.load(f)["results"]


def load_rss(path):
    if not path:
        return {}
    with open(path) as f:
        return json.load(f)


def cpu(row):
    return (row.get("user") or 0.0) + (row.get("system") or 0.0)


def ratio(a, b):
    return a / b if b > 0 else float("nan")


def mib(kib):
    return f"{kib / 1024:.1f}" if kib else ""


def report(title, path, rss_path=None):
    rows = load(path)
    rss = load_rss(rss_path)
    ours = rows[0]
    width = max(16, *(len(r.get("command", "")) for r in rows))
    print(f"\n{title}    [{time.strftime('%Y-%m-%d %H:%M:%S')}]")
    head = (f"  {'command':<{width}} {'mean [s]':>9} {'± σ [s]':>9} {'min [s]':>9} {'runs':>5}"
            f"   {'vindrel-find / this':<20} {'(of minimums)':>13} {'cpu [s]':>8} {'(cpu ratio)':>11}")
    if rss:
        head += f" {'max RSS [MB]':>12}"
    print(head)
    for r in rows:
        name = r.get("command", "?")
        mean, sd, runs = r["mean"], r.get("stddev") or 0.0, len(r.get("times", []))
        if r is ours:
            shown, of_min, of_cpu = "(reference)", "", ""
        else:
            value = ours["mean"] / mean
            rel = math.sqrt(((ours.get("stddev") or 0.0) / ours["mean"]) ** 2 + (sd / mean) ** 2)
            shown = f"{value:.2f} ± {value * rel:.2f}"
            of_min = f"{ratio(ours['min'], r['min']):.2f}"
            of_cpu = f"{ratio(cpu(ours), cpu(r)):.2f}" if cpu(r) > 0 else ""
        line = (f"  {name:<{width}} {mean:>9.3f} {sd:>9.3f} {r['min']:>9.3f} {runs:>5}   {shown:<20}"
                f" {of_min:>13} {cpu(r):>8.3f} {of_cpu:>11}")
        if rss:
            line += f" {mib(rss.get(name, 0)):>12}"
        print(line)
    print("  (a ratio below 1 means vindrel-find is faster)")


def before_after(pairs):
    print("\n| Row | wall before [s] | wall after [s] | after / before | cpu before [s] | cpu after [s] | after / before |")
    print("|---|---|---|---|---|---|---|")
    for title, path in pairs:
        rows = {r["command"]: r for r in load(path)}
        if OURS not in rows or BEFORE not in rows:
            continue
        a, b = rows[OURS], rows[BEFORE]
        print(f"| {title} | {b['mean']:.3f} | {a['mean']:.3f} | {ratio(a['mean'], b['mean']):.2f}"
              f" | {cpu(b):.3f} | {cpu(a):.3f} | {ratio(cpu(a), cpu(b)):.2f} |")
    print("\n(means of one hyperfine run each; cpu = user + system)")


def entries_label(n):
    if n % 1_000_000 == 0:
        return f"{n // 1_000_000:,}M"
    if n % 1000 == 0:
        return f"{n // 1000:,}k"
    return f"{n:,}"


def scale(args):
    runs = []  # (entries, title, rows, rss)
    for i in range(0, len(args), 4):
        entries, title, path, rss = args[i:i + 4]
        runs.append((int(entries), title, load(path), load_rss(None if rss == "-" else rss)))

    for entries, title, rows, rss in runs:
        ours = rows[0]
        print(f"\n**{title}, {entries:,} entries**\n")
        print("| command | mean [s] | min [s] | cpu [s] | max RSS [MB] | vindrel-find / this: mean | min | cpu |")
        print("|---|---|---|---|---|---|---|---|")
        for r in rows:
            name = r["command"]
            if r is ours:
                cells = ["", "", ""]
            else:
                cells = [f"{ratio(ours['mean'], r['mean']):.2f}", f"{ratio(ours['min'], r['min']):.2f}",
                         f"{ratio(cpu(ours), cpu(r)):.2f}"]
            print(f"| {name} | {r['mean']:.3f} | {r['min']:.3f} | {cpu(r):.3f} | {mib(rss.get(name, 0))} | "
                  + " | ".join(cells) + " |")

    # Growth: each search's vindrel-find rows from the smallest size to each larger one.
    titles = []
    for _, title, _, _ in runs:
        if title not in titles:
            titles.append(title)
    sizes = sorted({e for e, _, _, _ in runs})
    if len(sizes) < 2:
        return
    small = sizes[0]
    print(f"\n**How vindrel-find grows from {entries_label(small)} entries**\n")
    print("| search | command | " + " | ".join(f"{entries_label(s)} mean [s]" for s in sizes)
          + " | " + " | ".join(f"time ÷ ({s // small} × {entries_label(small)})" for s in sizes[1:])
          + " | peak RSS " + " → ".join(entries_label(s) for s in sizes) + " [MB] |")
    print("|---|---|" + "---|" * (len(sizes) + len(sizes) - 1 + 1))
    by = {(e, t): (rows, rss) for e, t, rows, rss in runs}
    for title in titles:
        for name in (OURS, BEFORE):
            found = {}
            for s in sizes:
                rows, rss = by.get((s, title), ([], {}))
                for r in rows:
                    if r["command"] == name:
                        found[s] = (r, rss.get(name, 0))
            if small not in found:
                continue
            base = found[small][0]["mean"]
            means = [f"{found[s][0]['mean']:.3f}" if s in found else "" for s in sizes]
            growth = [f"{found[s][0]['mean'] / (base * s / small):.2f}" if s in found else "" for s in sizes[1:]]
            memory = " → ".join(mib(found[s][1]) or "?" for s in sizes if s in found)
            print(f"| {title} | {name} | " + " | ".join(means) + " | " + " | ".join(growth) + f" | {memory} |")


def main(argv):
    if len(argv) < 2 or argv[1] in ("-h", "--help"):
        print(__doc__)
        return 0 if len(argv) >= 2 else 2
    what, args = argv[1], argv[2:]
    if what == "report" and len(args) in (2, 4):
        rss = args[3] if len(args) == 4 and args[2] == "--rss" else None
        report(args[0], args[1], rss)
    elif what == "before-after" and args and len(args) % 2 == 0:
        before_after(list(zip(args[::2], args[1::2])))
    elif what == "scale" and args and len(args) % 4 == 0:
        scale(args)
    else:
        print(f"tables.py: bad arguments: {' '.join(argv[1:])}\n{__doc__}", file=sys.stderr)
        return 2
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
