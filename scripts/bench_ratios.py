#!/usr/bin/env python3
"""Prints the throughput ratio of each benchmark named ..._Ours... to its
partner named alike with _Reference (above 1: ours is faster)."""
import json
import sys


def rate(b):
    for key in ("bytes_per_second", "items_per_second"):
        if key in b:
            return b[key], key
    return 1e9 / b["real_time"] if b.get("time_unit") == "ns" else None, "calls"


def main(path):
    with open(path) as f:
        runs = [b for b in json.load(f)["benchmarks"]
                if b.get("run_type", "iteration") == "iteration"]
    by_name = {b["name"]: b for b in runs}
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
            print(f"{'benchmark':48} {'ours/reference':>14}  ({unit})")
            printed = True
        print(f"{name.replace('_Ours', ''):48} {a / b:14.3f}")


if __name__ == "__main__":
    for p in sys.argv[1:]:
        main(p)
