#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""Writes the tables of the syllable splitter that are our own work: the consonant clusters
gl_syl31, gl_syl32 and gl_syl_bulk, and the endings gl_syl_pref22 that block a prefix split, in
data/builtin/tables/ (README.md beside this script says how and why).

    make_syllable_clusters.py <build>/start/alt/b_bulgarian.txt

Only the keys of the main word list are read (the forms our paradigm rows make of bgoffice's
lemmas); its values are not used. Beside it the lemma list data/lemmas/lemmas.txt and the list of
second parts data/builtin/lists/b_bulgarian_secondpart.txt are read. The entries the tables already
held before this script (the examples the splitter's rules were written with) are kept where they
stand.
"""
import collections
import re
import sys
from pathlib import Path

TABLES = Path(__file__).resolve().parent.parent / "tables"
LEMMAS = Path(__file__).resolve().parent.parent.parent / "lemmas" / "lemmas.txt"
SECOND_PARTS = Path(__file__).resolve().parent.parent / "lists" / "b_bulgarian_secondpart.txt"
# A lemma that stands as the second part of a compound has at least this many letters.
COMPOUND_PART_MIN = 3
# An ending that blocks a prefix split has at most this many letters.
ENDING_MAX = 4
VOWELS = "аеиоуъюяйьыэё"  # the splitter's vowels (й and ь walk as vowels)
LETTERS = set("абвгдежзийклмнопрстуфхцчшщъьюяыэё")
# A leading consonant run counts as a syllable onset when this many forms of the main list
# begin with it (fewer: abbreviations and loans such as "кк" or "мд").
ONSET_FORMS_MIN = 8
BULK_MAX = 14
EXAMPLES_ONLY = "examples"  # the marker of the tables' own entries kept from before


def read_table(name):
    lines = (TABLES / f"{name}.txt").read_text(encoding="utf-8").splitlines()
    return [l[1:-1] for l in lines if l.startswith('"')]


def write_table(name, description, entries, made_from="the main word list"):
    path = TABLES / f"{name}.txt"
    head = [
        f"# {name}: {description}. UTF-8 text; the build converts every entry to Windows-1251 "
        "with the program's own table.",
        '# Entries are quoted (\\" is a double quote, \\\\ a backslash); "repeat" marks an entry '
        "that stands twice.",
        f"# Made by data/builtin/syllables/make_syllable_clusters.py from {made_from} "
        "(data/builtin/syllables/README.md).",
        f"table {name}",
        "kind words",
        f"count {name}_ct",
        f"size {len(entries)}",
    ]
    path.write_text("\n".join(head + [f'"{e}"' for e in entries]) + "\n", encoding="utf-8")


def read_keys(path, encoding):
    keys = set()
    for line in Path(path).read_text(encoding=encoding).splitlines():
        if line.startswith("#"):
            continue
        k = line.split(" ")[0].split(":")[0].strip()
        if k:
            keys.add(k.lower())
    return keys


def prefix_endings(all_forms):
    """The rests after a prefix of gl_syl_pref2 that the main list or the second parts hold while
    the form they end is no compound of that prefix: such a rest blocks the prefix split."""
    known = all_forms | read_keys(SECOND_PARTS, "utf-8")
    lemmas = read_keys(LEMMAS, "cp1251")
    prefixes = read_table("gl_syl_pref2")
    # The compounds of a prefix: lemmas made of it and a lemma of at least COMPOUND_PART_MIN
    # letters ("супер" + "маркет").
    compounds = {p: [l for l in lemmas if l.startswith(p) and len(l) - len(p) >= COMPOUND_PART_MIN
                     and l[len(p):] in lemmas] for p in prefixes}
    plain, compound = collections.Counter(), collections.Counter()
    for w in all_forms:
        for p in prefixes:
            # The splitter's own conditions: the form begins with the prefix, is more than one
            # letter longer, and its rest is a known word.
            if not w.startswith(p) or len(w) <= len(p) + 1:
                continue
            rest = w[len(p):]
            if rest not in known:
                continue
            # A form of a compound shares the compound's stem: all of it but its last two letters.
            if any(w.startswith(l[:max(len(p) + 1, len(l) - 2)]) for l in compounds[p]):
                compound[rest] += 1
            else:
                plain[rest] += 1
    # A longer rest is a word of its own, the second part of a compound ("сто" + "главата"),
    # never an ending.
    return sorted(r for r in plain if plain[r] > compound[r] and len(r) <= ENDING_MAX)


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: make_syllable_clusters.py <build>/start/alt/b_bulgarian.txt")
    words = []
    all_forms = set()
    for line in Path(sys.argv[1]).read_text(encoding="cp1251").splitlines():
        w = line.split(" ")[0].strip()
        if w:
            all_forms.add(w.lower())
        # Common words only: names and abbreviations bring clusters no Bulgarian word has.
        if w and w == w.lower() and all(c in LETTERS for c in w):
            words.append(w)
    onset_forms = collections.Counter()
    for w in words:
        m = re.match(f"[^{VOWELS}]+", w)
        if m and m.end() < len(w):
            onset_forms[m.group()] += 1
    good = set(read_table("gl_syl_good"))
    onsets = good | {o for o, n in onset_forms.items() if n >= ONSET_FORMS_MIN}
    clusters = set()
    for w in words:
        for m in re.finditer(f"(?<=[{VOWELS}])([^{VOWELS}]{{2,{BULK_MAX}}})(?=[{VOWELS}])", w):
            clusters.add(m.group(1))

    old31, old32, old_bulk = read_table("gl_syl31"), read_table("gl_syl32"), read_table("gl_syl_bulk")
    fixed = {
        2: set(read_table("gl_syl")),
        4: set(read_table("gl_syl41")) | set(read_table("gl_syl42")) | set(read_table("gl_syl43")),
        5: set(read_table("gl_syl52")) | set(read_table("gl_syl53")) | set(read_table("gl_syl54")),
    }
    syl31, syl32 = list(old31), list(old32)
    for c in sorted(c for c in clusters if len(c) == 3):
        if c in old31 or c in old32 or c in onsets:
            continue
        (syl31 if c[1:] in onsets else syl32).append(c)
    fixed[3] = set(syl31) | set(syl32)

    bulk = list(old_bulk)
    settled = {e.replace("-", "") for e in old_bulk}
    for c in sorted(clusters):
        if c in good or c in settled or c in onsets or c in fixed.get(len(c), set()):
            continue
        # Split before the longest tail that begins words; a cluster no tail of which does keeps
        # its last consonant for the next syllable.
        j = next((j for j in range(1, len(c)) if c[j:] in onsets), len(c) - 1)
        bulk.append(f"{c[:j]}-{c[j:]}")

    write_table("gl_syl31", "three-consonant clusters split one plus two", syl31)
    write_table("gl_syl32", "three-consonant clusters split two plus one", syl32)
    write_table("gl_syl_bulk", "cluster splits written with a hyphen at the split", bulk)
    old22 = read_table("gl_syl_pref22")
    pref22 = old22 + [r for r in prefix_endings(all_forms) if r not in old22]
    write_table("gl_syl_pref22", "word endings that block a prefix split", pref22,
                "the main word list, the lemma list and the second parts")
    print(f"gl_syl31 {len(syl31)}, gl_syl32 {len(syl32)}, gl_syl_bulk {len(bulk)}, "
          f"gl_syl_pref22 {len(pref22)}; {len(onsets)} onsets, {len(clusters)} clusters")


if __name__ == "__main__":
    main()
