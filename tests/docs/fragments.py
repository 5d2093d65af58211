#!/usr/bin/env python3
"""Keeps the program fragments of the user's guide and the README true to
the tested examples.

Every line of code in a plain ``` block (one without a language tag) must
stand in one of EXAMPLES/*.bas, compared with surrounding blanks and any
trailing comment dropped on both sides. Where such a line is a Print with a
trailing ' comment, the comment is the line it prints: it must be one of
the lines that statement is expected to print in that example (its
' expect: comments), or, for a statement without them, a line of the
example's output (its .expected file and its ' expect: comments). The
examples themselves are run and compared by the runner's tests, so the
documents cannot drift from what the plug-ins do.

A file given with --shipped goes into the release package, where the
developers' folders and tools do not: it must name none of them, and it
must have program fragments. With --inspect, it must also quote, between
backticks and letter case included, every declaration, class and property
that each --plugin registers, as the inspect program lists them. In every
file, each link to a #heading must find its heading.

usage: fragments.py --examples DIR [--inspect EXE --plugin FILE...]
                    [--shipped FILE]... [FILE]...
"""
import argparse
import pathlib
import re
import subprocess
import sys

# What a user of the package does not have.
DEVELOPER_WORDS = re.compile(
    r"\b(?:scripts|tools|tests|build|bench|fuzz)/|apt-get|\bc?make\b|"
    r"\bctest\b|\bcpack\b|\bwine\b|\bgtest\b|\.cpp\b",
    re.IGNORECASE)


def split_comment(line):
    """Code and the raw text after a trailing ' or // (outside strings)."""
    in_string = False
    for i, c in enumerate(line):
        if c == '"':
            in_string = not in_string  # "" inside a string toggles twice
        elif not in_string and (c == "'" or line.startswith("//", i)):
            width = 1 if c == "'" else 2
            return line[:i].strip(), line[i + width:]
    return line.strip(), None


def expectation(comment):
    """The printed line an ' expect: comment states, or None."""
    if comment is None:
        return None
    text = comment.strip()
    if not text.startswith("expect:"):
        return None
    text = comment.lstrip()[len("expect:"):]
    if text.startswith(" "):
        text = text[1:]
    return text.rstrip()


class Example:
    def __init__(self, source):
        self.name = source.name
        self.code = set()
        self.inline = {}   # code line -> lines its statements print
        self.output = set()
        last = None
        for line in source.read_text().splitlines():
            code, comment = split_comment(line)
            expected = expectation(comment)
            if code:
                self.code.add(code)
                last = code
                if expected is not None:
                    self.inline.setdefault(code, set()).add(expected)
            elif expected is not None and last is not None:
                self.inline.setdefault(last, set()).add(expected)
            if expected is not None:
                self.output.add(expected)
        whole = source.with_suffix(".expected")
        if whole.exists():
            self.output.update(whole.read_text().splitlines())

    def prints(self, code, line):
        if code in self.inline:
            return line in self.inline[code]
        return line in self.output


def fragments(text):
    """(line number, line) of the plain code blocks."""
    inside = False  # True in a plain block, None in one with a tag
    for number, line in enumerate(text.splitlines(), 1):
        if line.startswith("```"):
            if inside is not False:
                inside = False
            elif line.strip() == "```":
                inside = True
            else:  # a block with a language tag is no program fragment
                inside = None
            continue
        if inside and line.strip():
            yield number, line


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


def check_fragments(path, text, examples, required):
    count = 0
    for number, line in fragments(text):
        count += 1
        code, comment = split_comment(line)
        homes = [e for e in examples if code in e.code]
        if not homes:
            yield f"{path}:{number}: not in any example: {code}"
            continue
        if not code.lower().startswith("print ") or comment is None:
            continue
        said = expectation(comment)
        printed = said if said is not None else comment.strip()
        if not any(e.prints(code, printed) for e in homes):
            names = ", ".join(e.name for e in homes)
            yield f"{path}:{number}: {names} prints no line '{printed}' there"
    if required and count == 0:
        yield f"{path}: no program fragments"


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
    parser = argparse.ArgumentParser(usage=__doc__.strip().splitlines()[-1])
    parser.add_argument("--examples", required=True, type=pathlib.Path)
    parser.add_argument("--shipped", action="append", default=[],
                        type=pathlib.Path)
    parser.add_argument("--inspect")
    parser.add_argument("--plugin", action="append", default=[])
    parser.add_argument("files", nargs="*", type=pathlib.Path)
    args = parser.parse_args()
    names = []
    for plugin in args.plugin:
        names += registered(args.inspect, plugin)

    examples = [Example(s) for s in sorted(args.examples.glob("*.bas"))]
    if not examples:
        print(f"no examples in {args.examples}", file=sys.stderr)
        return 2
    failures = []
    for path in args.shipped + args.files:
        text = path.read_text()
        failures += check_links(path, text)
        shipped = path in args.shipped
        if shipped:
            failures += check_shipped(path, text)
            failures += check_declarations(path, text, names)
        failures += check_fragments(path, text, examples, required=shipped)
    for failure in failures:
        print(failure, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
