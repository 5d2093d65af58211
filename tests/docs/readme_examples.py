#!/usr/bin/env python3
"""Keeps the README's program fragments true to the tested examples.

Every line of code in the plain code blocks of the README's section on the
classes must stand, as written, in one of examples/*.bas; and where such a
line is a Print with a trailing ' comment, the comment must be one of the
lines that example prints (its .expected file). The examples themselves are
run and compared by the runner's tests, so the README cannot drift from
what the plug-ins do.

usage: readme_examples.py README EXAMPLES_DIR
"""
import pathlib
import sys

SECTION = "## The classes as a program sees them"


def split_comment(line):
    """Code and the text of a trailing ' or // comment (outside strings)."""
    in_string = False
    i = 0
    while i < len(line):
        c = line[i]
        if c == '"':
            in_string = not in_string  # "" inside a string toggles twice
        elif not in_string and (c == "'" or line.startswith("//", i)):
            width = 1 if c == "'" else 2
            return line[:i].strip(), line[i + width:].strip()
        i += 1
    return line.strip(), None


def fragments(readme):
    """(line number, code line) of the plain code blocks of the section."""
    lines = readme.splitlines()
    inside_section = False
    inside_block = False
    for number, line in enumerate(lines, 1):
        if line.startswith("## "):
            inside_section = line.strip() == SECTION
            continue
        if not inside_section:
            continue
        if line.startswith("```"):
            if inside_block:
                inside_block = False
            elif line.strip() == "```":
                inside_block = True
            else:  # a block with a language tag is not a program fragment
                inside_block = None
            continue
        if inside_block and line.strip():
            yield number, line


def main():
    if len(sys.argv) != 3:
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    readme = pathlib.Path(sys.argv[1])
    examples = pathlib.Path(sys.argv[2])
    programs = {}
    for source in sorted(examples.glob("*.bas")):
        code = {split_comment(l)[0] for l in source.read_text().splitlines()}
        expected = source.with_suffix(".expected")
        if expected.exists():
            output = set(expected.read_text().splitlines())
        else:  # the lines its ' expect: comments state
            output = {c[len("expect:"):].strip()
                      for c in (split_comment(l)[1] for l in
                                source.read_text().splitlines())
                      if c is not None and c.startswith("expect:")}
        programs[source.name] = (code, output)

    failures = []
    count = 0
    for number, line in fragments(readme.read_text()):
        count += 1
        code, comment = split_comment(line)
        homes = [name for name, (lines, _) in programs.items() if code in lines]
        if not homes:
            failures.append(f"{readme}:{number}: not in any example: {code}")
            continue
        if code.lower().startswith("print ") and comment is not None:
            if not any(comment in programs[name][1] for name in homes):
                failures.append(f"{readme}:{number}: {', '.join(homes)} "
                                f"prints no line '{comment}'")
    if count == 0:
        failures.append(f"{readme}: no program fragments under '{SECTION}'")
    for failure in failures:
        print(failure, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
