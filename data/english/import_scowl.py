#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-2.0-or-later
# data/english/import_scowl.py: maintainer tool that turns the SCOWL word lists of Debian's `scowl`
# package into words.txt, the source of the English word lists the build makes. The build never
# runs it: words.txt is the source of truth.
#
#   python3 data/english/import_scowl.py [/usr/share/dict/scowl]
#
# Taken: the categories words, upper, abbreviations, proper-names and contractions of the common
# English spelling and of the American, British and variant-1 spellings, and the special-hacker
# list, each at the levels up to 70. Level 80 and above are left out: they add UKACD, whose notice
# would have to be reproduced verbatim.
#
# words.txt holds one word a line: the word as SCOWL writes it, its lowest level and its category,
# sorted by word and category. A word in several categories has a line for each. Possessive "'s"
# forms are dropped: the checkers cut "'s" off a word before any lookup.
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, 'words.txt')

SPELLINGS = ('english', 'american', 'british', 'variant_1')
CATEGORIES = ('words', 'upper', 'abbreviations', 'proper-names', 'contractions')
SPECIAL = ('special-hacker',)
MAX_LEVEL = 70

HEADER = """\
# SCOWL words (Kevin Atkinson's Spell Checker Oriented Word Lists, Debian package scowl
# 2020.12.07-2), written by data/english/import_scowl.py: the categories words, upper,
# abbreviations, proper-names and contractions of the common, American, British and variant-1
# spellings and the special-hacker list, levels 10 to 70. Notice: SCOWL-COPYRIGHT beside this file.
# word  level  category
"""


def category_files(folder):
    """(path, level, category) of every file taken."""
    names = [s + '-' + c for s in SPELLINGS for c in CATEGORIES] + list(SPECIAL)
    pattern = re.compile(r'^(.+)\.(\d+)$')
    found = []
    for name in sorted(os.listdir(folder)):
        m = pattern.match(name)
        if not m or m.group(1) not in names or int(m.group(2)) > MAX_LEVEL:
            continue
        category = m.group(1) if m.group(1) in SPECIAL else m.group(1).split('-', 1)[1]
        found.append((os.path.join(folder, name), int(m.group(2)), category))
    return found


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else '/usr/share/dict/scowl'
    lowest = {}
    for path, level, category in category_files(folder):
        with open(path, encoding='utf-8') as f:
            for line in f:
                word = line.strip()
                if not word:
                    continue
                if ' ' in word or '\t' in word:
                    sys.exit(f'{path}: "{word}" is more than one word')
                if word.endswith("'s") and category != 'contractions':
                    continue
                key = (word, category)
                if key not in lowest or level < lowest[key]:
                    lowest[key] = level
    with open(OUT, 'w', encoding='utf-8', newline='\n') as out:
        out.write(HEADER)
        for (word, category), level in sorted(lowest.items()):
            out.write(f'{word} {level} {category}\n')
    print(f'{len(lowest)} lines written to {OUT}')


if __name__ == '__main__':
    main()
