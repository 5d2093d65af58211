#!/usr/bin/env python3
"""Prints the throughput ratio of each benchmark named ..._Ours... to its
partner named alike with _Reference (above 1: ours is faster). With
repetitions, the medians are compared."""
import json
import sys


def rate(b):
    for key in ("bytes_per_second", "items_per_second"):
        if key in b:
            return b[key], key
    return None, None


def runs_by_name(path):
    with open(path) as f:
        benchmarks = json.load(f)["benchmarks"]
    medians = {b["run_name"]: b for b in benchmarks
               if b.get("run_type") == "aggregate"
               and b.get("aggregate_name") == "median"}
    if medians:
        return medians
    # Without repetitions: one iteration run per name.
    return {b["name"]: b for b in benchmarks
            if b.get("run_type", "iteration") == "iteration"}


def main(path):
    by_name = runs_by_name(path)
    printed = False
    for name, ours in by_name.items():
        if "_Ours" not in name:
            continue
        ref = by_name.get(name.replace("_Ours", "_Reference"))
        if ref is None:
            continue
        a, unit = rate(ours)
        b, _ = rate(ref)
        if not a or not b:
            continue
        if not printed:
            print(f"{'benchmark':40} {'ours':>14} {'reference':>14} {'ratio':>7}")
            printed = True
        scale, suffix = (1e6, "MB/s") if unit == "bytes_per_second" else (1e6, "M/s")
        print(f"{name.replace('_Ours', ''):40} {a / scale:9.1f} {suffix:4} "
              f"{b / scale:9.1f} {suffix:4} {a / b:7.3f}")


if __name__ == "__main__":
    for p in sys.argv[1:]:
        main(p)
