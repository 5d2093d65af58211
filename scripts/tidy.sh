#!/usr/bin/env bash
# Runs clang-tidy (checks in .clang-tidy; any finding is an error) over every
# translation unit of ours in host/, fraction/, md5/, tools/, tests/, bench/
# and fuzz/, in parallel.
#
#   scripts/tidy.sh            TIDY_JOBS (default 8) runs at once
#
# The units come from the compile databases of the native, asan, bench and
# fuzz presets (configured here, not built), so a new source is checked as
# soon as a CMakeLists.txt builds it; a source in those folders that no
# preset builds is an error, since it would go unchecked. A unit that passed
# is not checked again until its preprocessed text (comments kept, so
# NOLINTs count), its compile command, a .clang-tidy or clang-tidy itself
# changes; TIDY_NO_CACHE=1 checks everything.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

tidy="$(command -v clang-tidy-14 || command -v clang-tidy)"
out="$root/build/tidy"

# One unit, a file under one compile command (run by xargs below):
#   scripts/tidy.sh --one DB FILE KEY
# DB is the folder of the unit's one-entry database; KEY names the stamp
# left when it passes.
if [[ "${1:-}" == "--one" ]]; then
  db="$2"
  file="$3"
  key="$4"
  status=0
  log="$("$tidy" -p "$db" --quiet "$file" 2>&1)" || status=$?
  # Drop the counts of warnings suppressed in headers not ours.
  log="$(printf '%s\n' "$log" | sed -E '/^[0-9]+ warnings? (and [0-9]+ errors? )?generated\.$/d; /^Suppressed [0-9]+ warnings/d; /^Use -header-filter/d; /^$/d')"
  if [[ -n "$log" ]]; then
    printf '== %s\n%s\n' "${file#"$root"/}" "$log"
  fi
  if [[ $status -ne 0 ]]; then
    exit 1
  fi
  touch "$out/passed/$key"
  exit 0
fi

scripts/setup.sh
started=$(date +%s)

folders=(host fraction md5 tools tests bench fuzz)
presets=(native asan bench fuzz)
for preset in "${presets[@]}"; do
  cmake --preset "$preset" >/dev/null
done
mkdir -p "$out/passed"

sources=$(git ls-files --cached --others --exclude-standard -- "${folders[@]}" |
  grep -E '\.(c|cc|cpp|cxx)$' || true)

# Takes every compile command of ours from the presets' databases (the first
# preset that builds a file gives all its commands; identical commands are
# kept once) and writes each into a database of its own under build/tidy/db/,
# so that the commands of one file run in parallel too. Prints "DB FILE KEY"
# for each unit that still needs a run, the largest first, and the number of
# units to build/tidy/count. Fails when a source of ours is in no database.
python3 - "$root" "$out" "$tidy" "${TIDY_NO_CACHE:-0}" "${presets[*]}" \
  "${folders[*]}" "$sources" >"$out/queue" <<'PY'
import concurrent.futures, hashlib, json, os, shlex, shutil, subprocess, sys

root, out, tidy, no_cache, presets, folders, sources = sys.argv[1:8]
prefixes = tuple(os.path.join(root, f) + os.sep for f in folders.split())


def arguments(entry):
    if "arguments" in entry:
        return list(entry["arguments"])
    return shlex.split(entry["command"])


def without_output(args):
    kept, skip = [], False
    for a in args:
        if skip:
            skip = False
        elif a == "-o":
            skip = True
        elif not a.startswith("-o"):
            kept.append(a)
    return kept


files = {}  # file -> its entries, from the first preset that builds it
for preset in presets.split():
    path = os.path.join(root, "build", preset, "compile_commands.json")
    claimed = {}
    for entry in json.load(open(path)):
        file = os.path.realpath(os.path.join(entry["directory"], entry["file"]))
        if not file.startswith(prefixes) or file in files:
            continue
        same = [without_output(arguments(e)) for e in claimed.get(file, [])]
        if without_output(arguments(entry)) not in same:
            claimed.setdefault(file, []).append(dict(entry, file=file))
    files.update(claimed)

missing = [s for s in sources.split()
           if os.path.realpath(os.path.join(root, s)) not in files]
if missing:
    sys.stderr.write("tidy: built by no preset, so unchecked: "
                     + " ".join(missing) + "\n")
    sys.exit(1)

# What every result depends on, apart from the unit itself.
common = hashlib.sha256()
common.update(subprocess.run([tidy, "--version"], capture_output=True).stdout)
for dirpath, dirnames, filenames in os.walk(root):
    dirnames[:] = sorted(d for d in dirnames if d not in (".git", "build"))
    if ".clang-tidy" in filenames:
        common.update(dirpath.encode())
        common.update(open(os.path.join(dirpath, ".clang-tidy"), "rb").read())

units = [e for f in sorted(files) for e in files[f]]


def key(entry):
    """The unit's stamp name and the size of its preprocessed text."""
    args = without_output(arguments(entry))
    h = common.copy()
    h.update("\0".join(args).encode())
    pre = [a for a in args if a != "-c"] + ["-E", "-C", "-o", "-"]
    run = subprocess.run(pre, cwd=entry["directory"], capture_output=True)
    if run.returncode != 0:
        return None, 0  # clang-tidy will tell what is wrong
    h.update(run.stdout)
    return h.hexdigest(), len(run.stdout)


with concurrent.futures.ThreadPoolExecutor(8) as pool:
    keys = list(pool.map(key, units))

shutil.rmtree(os.path.join(out, "db"), ignore_errors=True)
queue = []
for n, (entry, (k, size)) in enumerate(zip(units, keys)):
    db = os.path.join(out, "db", str(n))
    os.makedirs(db)
    with open(os.path.join(db, "compile_commands.json"), "w") as f:
        json.dump([entry], f, indent=1)
    stamp = os.path.join(out, "passed", k or "none")
    if k is None or no_cache == "1" or not os.path.exists(stamp):
        queue.append((size, db, entry["file"], k or "none"))
for size, db, file, k in sorted(queue, reverse=True):
    print(db, file, k)
with open(os.path.join(out, "count"), "w") as f:
    print(len(units), file=f)
PY

total=$(cat "$out/count")
todo=$(wc -l <"$out/queue")
status=0
if [[ $todo -gt 0 ]]; then
  xargs -P "${TIDY_JOBS:-8}" -n 3 "$0" --one <"$out/queue" || status=$?
fi
echo "tidy: $todo of $total units checked ($((total - todo)) unchanged since" \
  "they passed) in $(($(date +%s) - started))s"
if [[ $status -ne 0 ]]; then
  echo "tidy: findings above" >&2
  exit 1
fi
