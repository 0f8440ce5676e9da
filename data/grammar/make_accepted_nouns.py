#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""Writes data/builtin/tables/gl_noun_participle_accepted.txt, the nouns that agree with a
participle after them although the full-form table reads them in other ways too.

The nouns come from a text (UTF-8) that holds them in two runs: the line after the heading that
begins "First run (725 words):" and the line after the heading that begins "Second run (580
further words):". Each run is a comma-separated list whose last word ends with a full stop; the
second run holds only words the first lacks. The script checks both counts and that all 1,305
words are distinct, then writes the table, which is from then on the source.

Usage: make_accepted_nouns.py TEXT [OUTPUT]
"""
import pathlib
import sys

RUNS = (("First run (725 words):", 725), ("Second run (580 further words):", 580))
TABLE = "gl_noun_participle_accepted"


def read_run(lines, heading, count):
    starts = [i for i, line in enumerate(lines) if line.startswith(heading)]
    if len(starts) != 1:
        sys.exit(f"{len(starts)} headings \"{heading}\" found, expected one")
    body = next(line for line in lines[starts[0] + 1:] if line.strip())
    body = body.strip()
    if not body.endswith("."):
        sys.exit(f"the run after \"{heading}\" does not end with a full stop")
    words = [w.strip() for w in body[:-1].split(",")]
    if any(not w for w in words):
        sys.exit(f"an empty word in the run after \"{heading}\"")
    if len(words) != count:
        sys.exit(f"the run after \"{heading}\" holds {len(words)} words, not {count}")
    return words


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    lines = pathlib.Path(sys.argv[1]).read_text(encoding="utf-8").splitlines()
    words = []
    for heading, count in RUNS:
        words += read_run(lines, heading, count)
    total = sum(count for _, count in RUNS)
    if len(set(words)) != total:
        sys.exit(f"{total - len(set(words))} words stand twice")
    here = pathlib.Path(__file__).resolve().parent
    out = pathlib.Path(sys.argv[2]) if len(sys.argv) == 3 else \
        here.parent / "builtin" / "tables" / f"{TABLE}.txt"
    with out.open("w", encoding="utf-8", newline="\n") as f:
        f.write(f"# {TABLE}: nouns that agree with a participle after them although the "
                "full-form table also reads them as other words or under a second paradigm. "
                "UTF-8 text; the build converts every entry to Windows-1251 with the program's "
                "own table.\n")
        f.write("# Written by data/grammar/make_accepted_nouns.py; this file is the source now.\n")
        f.write(f"table {TABLE}\nkind words\ncount {TABLE}_ct\nsize {total}\n")
        for w in words:
            f.write(f"\"{w}\"\n")
    print(f"{out}: {len(words)} words")


if __name__ == "__main__":
    main()
