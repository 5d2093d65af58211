#!/usr/bin/env python3
"""Keeps the user's guide and the README true to what the plug-ins do.

Every plain ``` block (one without a language tag) is a program fragment
that must run on its own: it is written to a file of its own and compared
with what its ' expect: comments say by `runner --check`, the one
comparison of a run with its expectations; it must end as they say with
exit code 0, or with 1 for an ' expect raise:. A fragment that states
nothing, or that the runner's check refuses (even where an ' expect
error: says so), fails. (The examples are the examples' own tests.)

A file given with --shipped goes into the release package, where the
developers' folders and tools do not: it must name none of them, and it
must have program fragments. With --inspect, it must also quote, between
backticks and letter case included, every declaration, class and property
that each --plugin registers, as the inspect program lists them. In every
file, each link to a #heading must find its heading.

usage: fragments.py --runner EXE [--inspect EXE --plugin FILE...]
                    [--shipped FILE]... [FILE]...
"""
import argparse
import pathlib
import re
import subprocess
import sys
import tempfile

# What a user of the package does not have.
DEVELOPER_WORDS = re.compile(
    r"\b(?:scripts|tools|tests|build|bench|fuzz)/|apt-get|\bc?make\b|"
    r"\bctest\b|\bcpack\b|\bwine\b|\bgtest\b|\.cpp\b",
    re.IGNORECASE)


def fragments(text):
    """(line number of the first line, program) of each plain code block."""
    block = None  # the lines of the plain block being read
    tagged = False  # inside a block with a language tag
    first = 0
    for number, line in enumerate(text.splitlines(), 1):
        if not line.startswith("```"):
            if block is not None:
                block.append(line)
        elif block is not None:
            yield first, "\n".join(block) + "\n"
            block = None
        elif tagged:
            tagged = False
        elif line.strip() == "```":
            block, first = [], number + 1
        else:  # a block with a language tag is no program fragment
            tagged = True
    if block is not None:
        yield first, "\n".join(block) + "\n"


def run(runner, folder, name, ends):
    """What went wrong when runner --check ran folder/name, or None.

    The exit code the program's comments imply (the verdict names it) must
    be one of ends. The runner starts in the folder with the bare name, so
    that its messages name the file alike."""
    done = subprocess.run([runner, "--check", name], cwd=folder, text=True,
                          capture_output=True, timeout=120)
    report = (done.stdout + done.stderr).rstrip()
    if done.returncode == 2:
        return "states nothing that it prints (" + report + ")"
    if done.returncode != 0:
        return report
    verdict = re.search(r"as expected \(.*exit code (\d+)\)$", report)
    if verdict is None:
        return "no verdict from the check: " + report
    code = int(verdict.group(1))
    if code not in ends:
        return (f"expects to end with exit code {code}; it must end with " +
                " or ".join(str(e) for e in ends))
    return None


def check_fragments(path, text, runner, folder, required):
    count = 0
    for number, program in fragments(text):
        count += 1
        name = f"{path.name}-{number}.bas"
        (folder / name).write_text(program)
        problem = run(runner, folder, name, ends=(0, 1))
        if problem:
            yield f"{path}:{number}: the fragment here: {problem}"
    if required and count == 0:
        yield f"{path}: no program fragments"


def slug(heading):
    """The anchor of a heading, as Markdown renderers make it."""
    text = heading.strip().lower()
    text = re.sub(r"[^\w\- ]", "", text)
    return text.replace(" ", "-")


def check_links(path, text):
    anchors = {slug(m.group(1))
               for m in re.finditer(r"^#+ (.+)$", text, re.MULTILINE)}
    for number, line in enumerate(text.splitlines(), 1):
        for target in re.findall(r"\]\(#([^)]+)\)", line):
            if target not in anchors:
                yield f"{path}:{number}: no heading for the link #{target}"


def check_shipped(path, text):
    for number, line in enumerate(text.splitlines(), 1):
        found = DEVELOPER_WORDS.search(line)
        if found:
            yield (f"{path}:{number}: '{found.group(0)}' is not in the "
                   f"package: {line.strip()}")


def registered(inspect, plugin):
    """What inspect lists of a plug-in: declarations, classes, properties."""
    listing = subprocess.run([inspect, plugin], check=True, text=True,
                             capture_output=True).stdout
    names = []
    for line in listing.splitlines():
        line = line.split("  [")[0]
        if line.startswith("global method "):
            names.append(line[len("global method "):])
        elif line.startswith("class "):
            names.append(line[len("class "):])
        elif line.startswith("  property "):
            names.append(line[len("  property "):].split(" As ")[0])
        elif line.startswith("    "):
            names.append(line.strip())
    if not names:
        raise SystemExit(f"inspect lists nothing of {plugin}:\n{listing}")
    return names


def check_declarations(path, text, names):
    prose = re.sub(r"^```.*?^```$", "", text, flags=re.MULTILINE | re.DOTALL)
    quoted = {q.replace("\n", " ")
              for q in re.findall(r"`([^`]+)`", prose)}
    for name in names:
        if name not in quoted:
            yield f"{path}: does not quote `{name}`"


def main():
    parser = argparse.ArgumentParser(usage=__doc__.split("usage: ")[1].strip())
    parser.add_argument("--runner", required=True)
    parser.add_argument("--shipped", action="append", default=[],
                        type=pathlib.Path)
    parser.add_argument("--inspect")
    parser.add_argument("--plugin", action="append", default=[])
    parser.add_argument("files", nargs="*", type=pathlib.Path)
    args = parser.parse_args()
    args.runner = str(pathlib.Path(args.runner).resolve())
    names = []
    for plugin in args.plugin:
        names += registered(args.inspect, plugin)

    failures = []
    with tempfile.TemporaryDirectory() as folder:
        for path in args.shipped + args.files:
            text = path.read_text()
            failures += check_links(path, text)
            shipped = path in args.shipped
            if shipped:
                failures += check_shipped(path, text)
                failures += check_declarations(path, text, names)
            failures += check_fragments(path, text, args.runner,
                                        pathlib.Path(folder), shipped)
    for failure in failures:
        print(failure, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
