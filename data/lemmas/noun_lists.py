# SPDX-License-Identifier: GPL-2.0-or-later
# data/lemmas/noun_lists.py: the changes our own lists make to the lemma lines of bgoffice's type
# files, for nouns, pronouns, abbreviations and everyday words:
#
# - the nouns that name persons and animals go to a row of their class that has a vocative, by the
#   suffix rules below and by noun_moves.txt, which also moves the nouns bgoffice puts on a row of
#   the wrong gender;
# - the words bgoffice lacks come from added_words.txt, the abbreviations from abbreviations.txt.
#
# The rules are written out in RULES.md beside this file; frequency_misses.txt says how each word
# of the frequency list that the main list lacked was judged.
import os

HERE = os.path.dirname(os.path.abspath(__file__))
MOVES_FILE = os.path.join(HERE, 'noun_moves.txt')
ADDED_FILE = os.path.join(HERE, 'added_words.txt')
ABBREVIATIONS_FILE = os.path.join(HERE, 'abbreviations.txt')

# A masculine noun of `row` that ends in `ending` names a person when the lemma list holds its
# feminine, the noun with `ending` replaced by one of `feminines` ("активист", "активистка"); it
# goes to `target`, whose vocative fits the ending. None: every noun of the row names a person.
MASCULINE_RULES = [
    ('7', 'ист', ('истка',), '7a'),        # активисте
    ('7', 'ант', ('антка',), '7a'),        # стажанте
    ('7', 'ент', ('ентка',), '7a'),        # пациенте
    ('7', 'тор', ('торка',), '7a'),        # редакторе
    ('7', 'ьор', ('ьорка',), '7a'),        # сервитьоре
    ('7', 'ер', ('ерка',), '7a'),          # пасажере
    ('7', 'ат', ('атка',), '7a'),          # делегате
    ('7', 'ач', ('ачка',), '7b'),          # перачо
    ('14', 'ник', ('ница', 'ничка'), '14a'),  # помощнико
    ('31', 'тел', ('телка',), '31a'),      # изцелителю
    ('32', 'й', ('йка', 'иня'), '32a'),    # чародею
    ('39', 'ия', None, '39a'),             # комшийо
]
FEMININE_ROWS = ('41', '41a', '41b', '47', '47a', '47b')


def read_lines(path, fields):
    """The entries of an authored list: blank-separated fields before an optional "#" note; lines
    that begin with "#" are comments. Each entry as a tuple of `fields` strings, with its line."""
    out = []
    for number, raw in enumerate(open(path, encoding='utf-8'), 1):
        text = raw.split('#', 1)[0].split()
        if not text:
            continue
        if len(text) != fields:
            raise SystemExit('%s:%d: %d fields expected' % (path, number, fields))
        out.append((tuple(text), number))
    return out


def masculine_rule_target(lemma, row, feminine_nouns):
    for rule_row, ending, feminines, target in MASCULINE_RULES:
        if row != rule_row or not lemma.endswith(ending):
            continue
        if feminines is None:
            return target
        stem = lemma[:len(lemma) - len(ending)]
        if any(stem + f in feminine_nouns for f in feminines):
            return target
    return None


def masculine_bases(lemma):
    """The masculine person nouns a feminine noun can be made from ("учителка" from "учител",
    "американка" from "американец", "глупачка" from "глупак", "певица" from "певец", "ученица"
    from "ученик", "героиня" from "герой"), and the row its vocative then takes."""
    if len(lemma) < 5:
        return [], None
    if lemma.endswith('ка'):
        stem = lemma[:-2]
        bases = [stem, stem + 'ец', stem + 'ин']
        if stem.endswith('ч'):
            bases.append(stem[:-1] + 'к')
        # After ч, ж, ш the vocative is -ке, as bgoffice's "колежке", "госпожичке".
        return bases, '41b' if stem[-1:] in ('ч', 'ж', 'ш') else '41a'
    if lemma.endswith('ица'):
        stem = lemma[:-3]
        bases = [stem, stem + 'ец']
        if stem.endswith('н'):
            bases.append(stem + 'ик')
        if stem.endswith('ч'):
            bases.append(stem[:-1] + 'к')
        return bases, '41b'
    if lemma.endswith('иня'):
        stem = lemma[:-3]
        return [stem, stem + 'й'], '47b'
    return [], None


def move_rows(lines, vocative_rows):
    """The lemma lines with the person and animal nouns on their vocative rows. `vocative_rows`
    holds the masculine rows that have a vocative."""
    moves = {}
    for (lemma, source, target), number in read_lines(MOVES_FILE, 3):
        if (lemma, source) in moves:
            raise SystemExit('%s:%d: %s %s listed twice' % (MOVES_FILE, number, lemma, source))
        moves[(lemma, source)] = (target, number)
    have = set(lines)
    for (lemma, source), (_, number) in moves.items():
        if (lemma, source) not in have:
            raise SystemExit('%s:%d: the lemma list has no line "%s %s"' % (MOVES_FILE, number,
                                                                             lemma, source))
    feminine_nouns = {lemma for lemma, row in lines if row in FEMININE_ROWS}

    def masculine(lemma, row):
        if (lemma, row) in moves:
            return moves[(lemma, row)][0]
        return masculine_rule_target(lemma, row, feminine_nouns) or row

    out = [(lemma, masculine(lemma, row)) for lemma, row in lines]
    persons = {lemma for lemma, row in out if row in vocative_rows}

    def feminine(lemma, row):
        if (lemma, row) in moves:
            return moves[(lemma, row)][0]
        if row not in ('41', '47'):
            return row
        bases, target = masculine_bases(lemma)
        if target and target.startswith(row) and any(b in persons for b in bases):
            return target
        return row

    return [(lemma, feminine(lemma, row)) for lemma, row in out]


def added_lines(row_names):
    """The words of added_words.txt and the abbreviations, as lemma lines."""
    out = []
    for (lemma, row), number in read_lines(ADDED_FILE, 2):
        if row not in row_names:
            raise SystemExit('%s:%d: no row "%s"' % (ADDED_FILE, number, row))
        out.append((lemma, row))
    for (abbreviation,), _ in read_lines(ABBREVIATIONS_FILE, 1):
        out.append((abbreviation, 'abbr'))
    return out


def lemma_lines(lines, rows, names):
    """bgoffice's lemma lines with our moves, then our added words. `rows` are the paradigm rows
    by name, `names` the row names in row order (the masculine rows come first, up to "40b")."""
    masculine_names = names[:names.index('40b') + 1]
    vocative_rows = {n for n in masculine_names if rows[n].endings[6] != '-'}
    return move_rows(lines, vocative_rows) + added_lines(set(names))
