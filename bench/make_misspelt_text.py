#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""Writes a copy of a UTF-8 text with one typing edit in a share of its words, every misspelling
made different from every other and from every word of the text.

A word is a run of Cyrillic letters. The words edited are drawn at random among those of four
letters or more (a shorter word too often turns into another word); as many are edited as the share
of all the words asks. An edit is one of: a letter dropped, a small Bulgarian letter added, a letter
put for another, two different neighbours swapped; a letter put in at the start of a capitalised
word is a capital. An edit whose result was made before, or is a word of the text (without regard
to case), is drawn again; a word that gives no new misspelling after many draws is left as it is
and another word is drawn. So a checker meets each misspelling once: none of them is cheap as a
repeat, which is what the text is for. The same seed gives the same text.

Usage: make_misspelt_text.py input output [--share 0.08] [--seed 20261217]
Prints the number of words and of misspellings on standard output.
"""
import argparse
import random
import re
import sys

WORD = re.compile(r"[\u0400-\u04FF]+")
LETTERS = "абвгдежзийклмнопрстуфхцчшщъьюя"
SHORTEST_EDITED = 4
DRAWS_PER_WORD = 50


def edit(word, rng):
    """One random edit of the word."""
    p = rng.randrange(len(word))
    kind = rng.randrange(4)
    if kind == 0:
        return word[:p] + word[p + 1:]
    letter = rng.choice(LETTERS)
    if word[p].isupper():
        letter = letter.upper()
    if kind == 1:
        return word[:p] + letter + word[p:]
    if kind == 2:
        return word[:p] + letter + word[p + 1:]
    if p + 1 >= len(word) or word[p].lower() == word[p + 1].lower():
        return word
    swapped = word[p + 1] + word[p]
    if p == 0 and word[0].isupper():
        swapped = swapped[0].upper() + swapped[1].lower()
    return word[:p] + swapped + word[p + 2:]


def misspelt(text, share, seed):
    """The text with its edits, the number of its words and of the words edited."""
    rng = random.Random(seed)
    words = list(WORD.finditer(text))
    known = {m.group().lower() for m in words}
    eligible = [i for i, m in enumerate(words) if len(m.group()) >= SHORTEST_EDITED]
    wanted = min(len(eligible), round(share * len(words)))
    rng.shuffle(eligible)
    made = set()
    edits = {}
    for i in eligible:
        if len(edits) == wanted:
            break
        word = words[i].group()
        for _ in range(DRAWS_PER_WORD):
            typed = edit(word, rng)
            key = typed.lower()
            if len(typed) >= 2 and key not in known and key not in made:
                made.add(key)
                edits[i] = typed
                break
    out = []
    at = 0
    for i, m in enumerate(words):
        if i in edits:
            out.append(text[at:m.start()])
            out.append(edits[i])
            at = m.end()
    out.append(text[at:])
    return "".join(out), len(words), len(edits)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("input")
    parser.add_argument("output")
    parser.add_argument("--share", type=float, default=0.08)
    parser.add_argument("--seed", type=int, default=20261217)
    args = parser.parse_args()
    with open(args.input, encoding="utf-8", newline="") as f:
        text = f.read()
    result, words, edited = misspelt(text, args.share, args.seed)
    with open(args.output, "w", encoding="utf-8", newline="") as f:
        f.write(result)
    print(f"{words} words, {edited} misspelt, each misspelling different")
    return 0


if __name__ == "__main__":
    sys.exit(main())
