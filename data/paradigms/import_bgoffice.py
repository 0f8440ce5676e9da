#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-2.0-or-later
# data/paradigms/import_bgoffice.py: maintainer tool that turns the bgoffice 4.1 type files into
# our paradigm table (paradigms.txt), the lemma list (data/lemmas/lemmas.txt) and the worked
# examples the table test replays. The build never runs it: paradigms.txt is the source of truth.
#
#   python3 data/paradigms/import_bgoffice.py /path/to/bgoffice/data
#
# Paradigm rows whose name is a bgoffice type take its endings slot for slot; the rows bgoffice
# does not have are authored below (AUTHORED), each with the note that paradigms.txt prints beside
# it. Verb aspect and transitivity are derived by verb_family.py (rules in data/lemmas/RULES.md);
# the nouns that move to rows with a vocative, the abbreviations and the words bgoffice lacks come
# from noun_lists.py and its lists in data/lemmas.
import glob
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(ROOT, 'data', 'lemmas'))
import name_lists  # noqa: E402
import noun_lists  # noqa: E402
import verb_family  # noqa: E402

# ---- the 505 rows, in row order, with their slot counts ----

NAMES = """1 1a 1b 1c 1d 1e 1f 2 2a 2b 3 3a 4 4a 5 5a 5b 6 7 7a 7b 7c 7d 7e 7f 8 8a 8b 8c 8d 8e 8f 9 9a 9b
9c 10 11 11a 12 13 14 14a 14b 14c 14d 15 15a 15b 16 16a 17 18 18a 19 19a 19b 20 21 22 23 24 24a 25 25a 26
27 28 28a 28b 29 30 31 31a 31b 31c 31d 32 32a 32b 32c 32d 33 33a 34 35 35a 35b 36 37 37a 37b 38 38a 38b 38c
38d 38e 39 39a 40 40a 40b 41 41a 41b 42 42a 42b 42c 43 43a 43b 43c 43d 43e 44 45 46 47 47a 47b 48 49 50 51
52 52a 52b 52c 52d 52e 53 53a 54 54a 54b 56 57 57a 58 59 59a 60 61 62 63 64 65 65a 66 67 68 69 70 71 72 73
74 75 76 76n 77 78 78a 78b 78c 78t 78n 79 79a 79b 79c 79d 80 81 81a 82 82a 83 83a 84 84a 84b 85 86 87 88
88a 89 89a 901 902 903 90 91 92 93 95 96 97 98 99 100 101 102 104 105 106 107 108 109 110 111 112 113 114
115 116 117 118 119 120 121 122 123 124 125 126 127 128 129 130 131 132 133 134 134a 135 136 136a 137
137a 137b 138 138a 139 139a 140 141 142 143 144""".split()
VERB_FAMILIES = """145 1451 1452 146 146a 147 148 149 150 151 152 1521 153 154 155 156 157 158 159 1591 160
1601 161 162 1621 1622 163 164 165 166 167 168 169 170 171 172 173 174 175 1751 1752 176 1761 1762 1763
177 178 1781 1782 1783 179 180 181 1811 182 183 184 1841 185 186 187""".split()
for fam in VERB_FAMILIES:
    if fam in ('146', '146a', '147', '165', '166'):
        NAMES.append(fam)
    elif fam == '1811':
        NAMES.append('1811da')
    elif fam == '186':
        NAMES += ['186az', '186az_', '186az_no', '186da', '186da_']
    else:
        NAMES += [fam + s for s in ('az', 'az_', 'da', 'da_')]
NAMES += """188 189 190 191 192 203 204 206 207 301 302 303 304 305 306 abbr place cult name name_place
propr trans alltowns unclassified new""".split()
assert len(NAMES) == 505, len(NAMES)

SPECIAL_COUNTS = {'38c': 8, '142': 58, '143': 68, '90': 4, '91': 3, '92': 4, '93': 4, '95': 3, '96': 3,
                  '97': 4, '98': 4, '99': 4, '100': 4, '101': 4, '102': 4, '104': 9, '105': 9,
                  '114': 6, '115': 4, '116': 4, '117': 4, '118': 6, '119': 4, '120': 4, '121': 6,
                  '122': 4, '123': 4, '124': 6, '125': 4, '126': 4, '127': 6, '128': 5, '129': 4,
                  '130': 8, '131': 9, '132': 6, '133': 4, '134': 4, '134a': 6, '135': 4, '136': 4,
                  '136a': 2, '137': 4, '137a': 2, '137b': 2, '138': 4, '138a': 2, '139': 5,
                  '139a': 1, '140': 9, '141': 9, '301': 4, '302': 6, '303': 4}
for n in ('106', '107', '108', '109', '110', '111', '112', '113'):
    SPECIAL_COUNTS[n] = 10


def slot_count(row):
    name = NAMES[row]
    if name in SPECIAL_COUNTS:
        return SPECIAL_COUNTS[name]
    if row <= 102:
        return 7
    if row <= 133:
        return 5
    if row <= 159:
        return 4
    if row <= 190:
        return 9
    if 252 <= row <= 479:
        return 57
    return 1


# ---- bgoffice files ----

def parse_type_file(path):
    ends, tests, words, section = [], [], [], None
    for raw in open(path, encoding='cp1251').read().split('\n'):
        if section == 'words':
            if raw.strip():
                words.append(raw.strip())
            continue
        line = raw.split('#')[0].strip()
        if not line:
            continue
        if line == 'Окончания:':
            section = 'ends'
        elif line == 'Тест:':
            section = 'test'
            tests.append([])
        elif line == 'Думи:':
            section = 'words'
        elif section == 'ends':
            ends.append(line)
        elif section == 'test':
            tests[-1].append(line)
    return ends, tests, words


def load_bgoffice(data_dir):
    types = {}
    for path in glob.glob(os.path.join(data_dir, '**', 'bg[0-9]*.dat'), recursive=True):
        name = os.path.basename(path)[2:-4].lstrip('0')
        types[name] = parse_type_file(path)
    return types


def cut_of(removal):
    """cut and letterpos of a bgoffice removal line such as "я[гхтрсв], [^аъиеоуяю]"."""
    cut = removal.split(',')[0].strip()
    if cut == '0':
        return 0, 0, ''
    m = re.fullmatch(r'([^\[]*)\[([^\]]+)\](.*)', cut)
    if not m:
        return len(cut), 0, cut
    return len(m.group(1)) + 1 + len(m.group(3)), len(m.group(3)) + 1, cut


def variants(ending):
    return ['' if v.strip() == '0' else v.strip() for v in ending.split(',')]


# ---- rows ----

class Row:
    def __init__(self, name, cut, letterpos, endings, note):
        self.name, self.cut, self.letterpos, self.note = name, cut, letterpos, note
        self.endings = list(endings)
        self.flags = [0] * len(endings)


def mark_repeats(row):
    """A later slot that repeats an earlier slot's ending is a variant form (flag 1)."""
    seen = set()
    for i, e in enumerate(row.endings):
        if e == '-':
            continue
        if e in seen:
            row.flags[i] = 1
        seen.add(e)


def plain_row(name, bg, types, note=None, pick=1):
    ends = types[bg][0]
    cut, letterpos, _ = cut_of(ends[0])
    endings = [variants(e)[min(pick, len(variants(e))) - 1] for e in ends[1:]]
    return Row(name, cut, letterpos, endings, note or 'bgoffice %s' % bg)


def whole_word_row(name, bg, types, keep, lemma=None, note=None):
    """Pronoun rows: the endings are whole words and the cut is the whole lemma."""
    ends = types[bg][0]
    words = [variants(ends[1 + i])[0] if isinstance(i, int) else variants(ends[1 + i[0]])[i[1]]
             for i in keep]
    lemma = lemma or words[0]
    return Row(name, len(lemma), 0, words, note or 'bgoffice %s' % bg)


def dedup_row(name, bg, types, note=None):
    """Numeral rows: bgoffice's 20 numeral slots without the missing and the repeated forms."""
    ends = types[bg][0]
    cut, letterpos, _ = cut_of(ends[0])
    out = []
    for e in ends[1:]:
        v = variants(e)[0]
        if v != '-' and v not in out:
            out.append(v)
    return Row(name, cut, letterpos, out, note or 'bgoffice %s' % bg)


def pronoun_rows(types):
    rows = {}
    # Personal pronouns: the oblique forms; the nominatives are row 903. bgoffice slots:
    # 0 nominative, 1 accusative, 2 short accusative, 3 dative, 4 dative after "на", 5 short dative.
    rows['90'] = whole_word_row('90', '90', types, [(1, 1), (1, 0), 2, 5], 'мен',
                                'bgoffice 90 without the nominative "аз" (row 903)')
    rows['91'] = whole_word_row('91', '91', types, [(1, 1), (1, 0), 2], 'теб',
                                'bgoffice 91 without "ти", which row 903 gives')
    for n in ('92', '93', '97'):
        rows[n] = whole_word_row(n, n, types, [1, 2, 3, 5],
                                 note='bgoffice %s without the nominative (row 903)' % n)
    for n in ('95', '96'):
        rows[n] = whole_word_row(n, n, types, [1, 2, 3],
                                 note='bgoffice %s without the nominative (row 903); the short '
                                      'dative is the short accusative' % n)
    # Demonstrative, possessive, interrogative and the rest: bgoffice's forms without the
    # missing ones and without the dative after "на", which is not a form of its own.
    for bg in ['98', '99', '100', '101', '102', '104', '105'] + [str(i) for i in range(106, 131)]:
        ends = types[bg][0]
        group = 'general' if bg in ('127', '128', '129', '130') else None
        keep = []
        for i, e in enumerate(ends[1:]):
            if variants(e)[0] == '-':
                continue
            if 114 <= int(bg) <= 126 and i == 3:
                continue
            if group and i == 5:
                continue
            keep.append(i)
        lemma = types[bg][2][0]
        row = whole_word_row(bg, bg, types, keep, lemma)
        rows[bg] = row
    return rows


def verb_flags(row):
    name = row.name
    for s in (30, 31, 33, 35, 37):
        row.flags[s] = 2
    m = re.fullmatch(r'(\d+)(az|da)(_?)(no)?', name)
    if not m:
        return
    fam, kind, intrans, no = m.groups()
    if kind == 'da':
        for s in range(47, 57):
            row.flags[s] = 2
    if intrans:
        for s in range(38, 47):
            row.flags[s] = 2
        if name == '149az_':
            row.flags[56] = 2
        if no:
            row.flags[43] = 0
    if fam == '1783':
        for s in (29, 32, 34, 36):
            row.flags[s] = 0 if name == '1783az' else 1


def verb_rows(types):
    """One base row per family; the family members copy it and take their flags."""
    base = {}
    for fam in VERB_FAMILIES:
        bg = {'1451': '145a', '1452': '145b', '1521': '152a', '1601': '160a'}.get(fam, fam)
        if bg in types:
            base[fam] = plain_row(fam, bg, types)
    # bgoffice 151 lists the present participle before the passive one, the other way round
    # from every other verb type, and spells its plural "-ещи": put the passive participle in
    # 38-46 ("зован", "основан") and the present participle in 47-55 ("зовящ", "зовящи").
    b151 = base['151']
    b151.endings[38:56] = b151.endings[47:56] + b151.endings[38:47]
    b151.endings[54:56] = ['ящи', 'ящите']
    b151.note += '; its two participle blocks swapped into our order, present plural in -ящи'
    # bgoffice 178 ("мълча", "лежа") and 179 ("държа") give the imperfect and its participle the
    # "-е-" of the unstressed verbs ("лежех", "лежел"). These verbs are stressed on the ending and
    # have "-а-" there, as "вървя" has "-я-" (177): imperfect "лежах", "лежеше", "лежахме";
    # imperfect participle "лежал", "лежала", "лежало", "лежали", as the aorist participle.
    for fam, stem in (('178', ''), ('179', 'ърж')):
        b = base[fam]
        for i, e in enumerate(('ах', 'еше', 'еше', 'ахме', 'ахте', 'аха')):
            b.endings[12 + i] = stem + e
        for i, e in enumerate(('ал', 'алия', 'алият', 'ала', 'алата', 'ало', 'алото', 'али',
                               'алите')):
            b.endings[29 + i] = stem + e
        b.note += '; imperfect in -ах, -еше and imperfect participle in -ал, as the grammar has it'
    # bgoffice 152, 152a and 153 ("бутна", "лягна", "вяхна") write "-" for the present participle
    # and the gerund, as for perfectives; their imperfective members ("съхна", "жъна", "гасна")
    # have them, made from the present stem: "съхнещ", "съхнейки", "жънещ", "жънейки".
    for fam in ('152', '1521', '153'):
        b = base[fam]
        stem = b.endings[1][:-2]
        b.endings[47:57] = [stem + e for e in ('ещ', 'ещия', 'ещият', 'еща', 'ещата', 'ещо',
                                                'ещото', 'ещи', 'ещите', 'ейки')]
        b.note += '; present participle and gerund of its imperfectives made from the present stem'
    base['142'] = plain_row('142', '142', types)
    base['144'] = plain_row('144', '144', types)
    base['142'].endings.append(variants(types['142'][0][57])[1])
    b143 = plain_row('143', '143', types)
    e143 = types['143'][0]
    for s in (6, 7, 9, 10, 11, 12, 13, 15, 16, 17, 56):
        b143.endings.append(variants(e143[1 + s])[1])
    base['143'] = b143
    base['142'].note += '; slot 57 is the second gerund'
    b143.note += '; slots 57-61 the second aorist, 62-66 the second imperfect, 67 the second gerund'
    # 1841 holds the second passive participle of 184 ("млят" beside "млян").
    base['1841'] = plain_row('1841', '184', types, 'bgoffice 184, second variant of its doublets',
                             pick=2)
    # 1622 holds bgoffice 161a: "позная" makes "познат", not "познан".
    base['1622'] = plain_row('1622', '161a', types, 'bgoffice 161a (passive participle in -т)')
    b1621 = plain_row('1621', '162', types,
                      'authored: 162 with the passive participle in -ян that its verbs have '
                      '("замая", "замаян")')
    for i, e in enumerate(('ян', 'яния', 'яният', 'яна', 'яната', 'яно', 'яното', 'яни', 'яните')):
        b1621.endings[38 + i] = e
    base['1621'] = b1621
    b1783 = plain_row('1783', '178', types,
                      'authored: 178 whose imperfect participle is the aorist participle '
                      '("лежал" for both)')
    # The mended 178 has these participles and the imperfect in -ах already.
    b1783.endings = list(base['178'].endings)
    base['1783'] = b1783
    for fam, src in (('1591', '159'), ('1751', '175'), ('1752', '175'), ('1761', '176'),
                     ('1762', '176'), ('1763', '176'), ('1781', '178'), ('1782', '178'),
                     ('1811', '181')):
        base[fam] = plain_row(fam, src, types,
                              'authored: the endings of bgoffice %s, which has no sub-type for '
                              'it; no bgoffice lemma is classed here' % src)
        if src == '178':
            base[fam].endings = list(base['178'].endings)
            base[fam].note += ', with the imperfect of 178 mended'
    return base


# Endings bgoffice gives wrongly, mended in its rows: row -> ({slot: ending}, note). bgoffice
# writes the short dative pronoun "ѝ" as "и", which the Windows-1251 lemma list spells "й".
MENDS = {
    '84a': ({6: 'ястното'}, 'slot 6 mended: bgoffice misspells it "ястнота" ("свястното")'),
    '93': ({3: 'й'}, 'the short dative written "й", bgoffice "и"'),
    '110': ({9: 'й'}, 'the short form written "й", bgoffice "и"'),
}


def mend(rows):
    for name, (changes, note) in MENDS.items():
        r = rows[name]
        for s, e in changes.items():
            r.endings[s] = e
        r.note += '; ' + note


# Rows bgoffice does not have: (base row, changes {slot: ending}, note). A change "-*" on a
# range empties it.
def noun_like(base, changes, note):
    return (base, changes, note)


HYPH_M = {1: '-а', 2: '-ът', 3: '-ове', 4: '-овете', 5: '-а', 6: '-'}
AUTHORED = {
    '1a': ('1', {6: 'е'}, 'masculine like 1 with a vocative in -е ("сват", "свате")'),
    '1b': ('1', {3: 'ове', 4: 'овете', 5: '-'}, 'masculine like 1 without a counting form (persons: "сват", "сватове")'),
    '1c': ('1', {'cut': 3, 0: '-', 1: '-', 2: '-'}, 'masculine like 1 used in the plural only; the lemma is the plural in -ове (lemma slot 3)'),
    '1d': ('1', {6: 'о'}, 'masculine like 1 with a vocative in -о'),
    '1e': ('1', HYPH_M, 'masculine abbreviations and foreign words with hyphenated endings ("ДНК-а" style: "-а", "-ът")'),
    '1f': ('1', {5: '-', 6: 'е'}, 'masculine persons like 1 with vocative -е and no counting form'),
    '2b': ('2', {}, 'same endings as 2 (bgoffice has no further sub-type)'),
    '3a': ('3', {}, 'same endings as 3 (bgoffice has no sub-type)'),
    '4a': ('4', {}, 'same endings as 4 (bgoffice has no sub-type)'),
    '5a': ('5', {3: 'и', 4: 'ите'}, 'bgoffice 5, second variant of its doublets ("клони" beside "клонове")'),
    '5b': ('6', {3: 'а', 4: 'ата'}, 'bgoffice 6, second variant of its doublets ("листа" beside "листове")'),
    '7c': ('7', {1: '-а', 2: '-ът', 3: '-и', 4: '-ите', 5: '-а'}, 'masculine like 7 with hyphenated endings (abbreviations: "СОТ-а", "СОТ-ът")'),
    '7d': ('7', {5: '-'}, 'masculine like 7 without a counting form'),
    '7e': ('7', {6: 'и'}, 'masculine like 7 with the vocative in -и ("господ", "господи")'),
    '7f': ('7', {6: 'ко'}, 'masculine like 7 with a vocative in -ко'),
    '8b': ('8', {6: '?е'}, 'masculine like 8 with the vocative in -?е, the vowel dropped ("осел", "осле"; "петел", "петле")'),
    '8c': ('8a', {6: 'че'}, 'masculine in -ец like 8a with the vocative in -че ("старец", "старче"; "отец", "отче")'),
    '8d': ('8a', {6: '-'}, 'masculine like 8a without a vocative'),
    '8e': ('8', {5: '-'}, 'masculine like 8 without a counting form'),
    '8f': ('8', {6: '-'}, 'masculine like 8 without a vocative'),
    '9b': ('9', {6: '?е'}, 'masculine like 9 with the vocative in -?е, the vowel dropped ("министър", "министре")'),
    '9c': ('9a', {}, 'same endings as 9a (bgoffice has no further sub-type)'),
    '11a': ('11', {6: '-'}, 'masculine like 11 without a vocative'),
    '14b': ('14', {6: 'че'}, 'masculine like 14 with the vocative in -че ("човек", "човече")'),
    '14c': ('14a', {6: '-'}, 'masculine like 14a without a vocative'),
    '14d': ('14', {5: '-'}, 'masculine like 14 without a counting form'),
    '15a': ('15', {6: 'же'}, 'masculine like 15 with the vocative in -же ("съпруг", "съпруже")'),
    '15b': ('15', {5: '-'}, 'masculine like 15 without a counting form'),
    '16a': ('16', {6: 'ше'}, 'masculine like 16 with the vocative in -ше ("монах", "монаше")'),
    '19b': ('19', {}, 'same endings as 19 (bgoffice has no further sub-type)'),
    '25a': ('25', {}, 'same endings as 25 (bgoffice has no sub-type)'),
    '28b': ('28', {}, 'same endings as 28 (bgoffice has no further sub-type)'),
    '31b': ('31', {6: '-'}, 'masculine like 31 without a vocative'),
    '31c': ('31a', {6: '-'}, 'masculine like 31a without a vocative'),
    '31d': ('31', {5: '-'}, 'masculine like 31 without a counting form'),
    '32b': ('32', {6: '-'}, 'masculine like 32 without a vocative'),
    '32c': ('32', {1: '-я', 2: '-ят', 3: '-и', 4: '-ите', 5: '-я'}, 'masculine like 32 with hyphenated endings (abbreviations ending in -й)'),
    '32d': ('32a', {6: '-'}, 'masculine like 32a without a vocative'),
    '33a': ('33', {}, 'same endings as 33 (bgoffice has no sub-type)'),
    '35b': ('35a', {6: '-'}, 'masculine like 35a without a vocative'),
    '37a': ('37', {}, 'same endings as 37 (bgoffice has no sub-type)'),
    '37b': ('37', {}, 'same endings as 37 (bgoffice has no sub-type)'),
    '38a': ('38', {6: '-'}, 'masculine in -а like 38 without a vocative'),
    '38b': ('38', {3: 'овци', 4: 'овците'}, 'masculine in -а like 38 with the plural in -овци ("дядовци" style)'),
    '38c': ('38', {7: 'овци'}, 'masculine in -а like 38 with the second plural in -овци in slot 7'),
    '38d': ('38', {5: 'и'}, 'masculine in -а like 38 with a counting form'),
    '38e': ('38', {6: 'о'}, 'masculine in -а like 38 with the vocative in -о ("колега", "колего")'),
    '39a': ('39', {6: 'йо'}, 'masculine in -ия like 39 with the vocative in -йо ("комшия", "комшийо")'),
    '40b': ('40a', {}, 'same endings as 40a (bgoffice has no further sub-type)'),
    '42a': ('42', {}, 'same endings as 42 (bgoffice has no sub-type)'),
    '42b': ('42', {}, 'same endings as 42 (bgoffice has no sub-type)'),
    '42c': ('42', {}, 'same endings as 42 (bgoffice has no sub-type)'),
    '43b': ('43', {}, 'same endings as 43 (bgoffice has no further sub-type)'),
    '43c': ('43a', {}, 'same endings as 43a (bgoffice has no further sub-type)'),
    '43d': ('43', {4: '-'}, 'feminine like 43 without a vocative'),
    '43e': ('43a', {4: '-'}, 'feminine like 43a without a vocative'),
    '47a': ('47', {4: 'йо'}, 'feminine in -ия like 47 with the vocative in -йо ("змия", "змийо")'),
    '47b': ('47', {4: 'ьо'}, 'feminine in -я after a consonant like 47 with the vocative in -ьо ("леля", "лельо")'),
    '52b': ('52', {}, 'same endings as 52 (bgoffice has no further sub-type)'),
    '52c': ('52', {}, 'same endings as 52 (bgoffice has no further sub-type)'),
    '52d': ('52a', {}, 'same endings as 52a (bgoffice has no further sub-type)'),
    '52e': ('52a', {}, 'same endings as 52a (bgoffice has no further sub-type)'),
    '53a': ('53', {}, 'same endings as 53 (bgoffice has no sub-type)'),
    '54a': ('54', {2: 'ета', 3: 'етата'}, 'neuter like 54 with the plural in -ета: the second variant of the doublets of bgoffice 55 and 61 ("кълбета", "дървета")'),
    '54b': ('54', {2: 'е', 3: 'ете'}, 'neuter like 54 with the plural in -е: the second variant of the doublets of bgoffice 56 ("криле")'),
    '59a': ('59', {2: 'ена', 3: 'ената'}, 'bgoffice 59, second variant of its doublets ("рамена" beside "рамене")'),
    '65a': ('65', {1: '-то', 2: '-та', 3: '-тата'}, 'neuter like 65 with hyphenated endings (abbreviations: "ЕГН-то")'),
    # bgoffice leaves its type 68 empty (its one word "цвете" is on 72): the row holds the
    # indeclinable nouns that still take the article, whose plural is the singular ("пет евро").
    '68': ('65', {2: '-', 3: '-'}, 'neuter like 65 in the singular only, for the indeclinable nouns that take the article ("евро", "еврото"; the plural "евро" is the singular form); bgoffice leaves its type 68 empty'),
    '76n': ('76', {}, 'adjectives from personal names; endings of 76 ("Ботев", "Ботевия")'),
    '78a': ('78', {}, 'same endings as 78 (bgoffice has no sub-type)'),
    '78b': ('78', {0: '-', 1: '-', 2: '-'}, 'adjective like 78 without masculine forms (lemma slot 3)'),
    '78c': ('78', {0: '-', 1: '-', 2: '-', 3: '-', 4: '-', 5: '-', 6: '-'}, 'adjective like 78 with plural forms only (lemma slot 7)'),
    '78t': ('78', {}, 'adjectives from place names; endings of 78 ("софийски")'),
    '78n': ('78', {}, 'adjectives from personal names; endings of 78 ("вазовски")'),
    '79a': ('79', {0: '-', 1: '-', 2: '-'}, 'adjective like 79 without masculine forms (lemma slot 3: "бременна")'),
    '79b': ('79', {0: '-', 1: '-', 2: '-', 5: '-', 6: '-'}, 'adjective like 79 with feminine and plural forms only (lemma slot 3)'),
    '79c': ('79', {}, 'same endings as 79 (bgoffice has no sub-type)'),
    '79d': ('79', {}, 'same endings as 79 (bgoffice has no sub-type)'),
    '81a': ('81', {}, 'same endings as 81 (bgoffice has no sub-type)'),
    '83a': ('83', {}, 'same endings as 83 (bgoffice has no sub-type)'),
    '84b': ('84', {}, 'same endings as 84 (bgoffice has no further sub-type)'),
    '88a': ('88', {}, 'same endings as 88 (bgoffice has no sub-type)'),
}

# Whole authored rows: name -> (cut, letterpos, endings, note)
AUTHORED_WHOLE = {
    '136a': (0, 0, ['', 'то'], 'authored: indefinite quantity numerals with a definite form ("няколко", "няколкото")'),
    '137b': (0, 0, ['', 'те'], 'authored: colloquial tens in -йсет with a definite form ("двайсет", "двайсетте")'),
    '138a': (1, 0, ['а', 'ата'], 'authored: fraction numeral in -а with a definite form ("половина", "половината")'),
    '301': (1, 0, ['о', 'ото', 'а', 'ата'], 'authored: the pronoun noun "нещо" ("нещото", "неща", "нещата")'),
    '302': (8, 0, ['кой-годе', 'кого-годе', 'кому-годе', 'коя-годе', 'кое-годе', 'кои-годе'],
            'authored: the indefinite pronoun "кой-годе" in the slot order of 121'),
    '303': (7, 0, ['ъв-годе', 'ва-годе', 'во-годе', 'ви-годе'],
            'authored: the indefinite pronoun "какъв-годе" in the slot order of 123'),
}
ONE_SLOT = {
    '139a': 'authored: invariable numerals ("половин")',
    '901': 'authored: reflexive pronoun, accusative ("себе", "се")',
    '902': 'authored: reflexive pronoun, accusative or dative ("си")',
    '903': 'authored: personal pronouns in the nominative ("аз", "ти", "той")',
    '188': 'bgoffice 188 (adverbs)', '189': 'bgoffice 189 (conjunctions)',
    '190': 'bgoffice 190 (interjections)', '191': 'bgoffice 191 (particles)',
    '192': 'bgoffice 192 (prepositions)',
    '203': 'bgoffice 201-204: masculine surnames', '204': 'bgoffice 201-204: feminine surnames',
    '206': 'bgoffice 205-207: male first names', '207': 'bgoffice 205-207: female first names',
    '304': 'authored: invariable indefinite pronouns ("нещо")',
    '305': 'authored: indefinite adverbs ("някъде")', '306': 'authored: forms of address',
    'abbr': 'authored: abbreviations', 'place': 'bgoffice 194, 196-199: place names',
    'cult': 'authored: cultural terms', 'name': 'bgoffice 200: names and trade marks',
    'name_place': 'authored: names of places named after persons', 'propr': 'bgoffice 193: months',
    'trans': 'authored: transliterated words', 'alltowns': 'bgoffice: all Bulgarian towns and villages',
    'unclassified': 'lemmas whose type name is unknown', 'new': 'authored: words added by the user',
}


def build_rows(types):
    rows = {}
    for name in NAMES:
        if name in types and name not in rows and re.fullmatch(r'\d+[a-z]?', name):
            n = int(re.match(r'\d+', name).group())
            if n < 90 or n == 140 or n == 141:
                rows[name] = plain_row(name, name, types)
            elif 131 <= n <= 139:
                rows[name] = dedup_row(name, name, types)
    rows.update(pronoun_rows(types))
    mend(rows)
    for name, (base, changes, note) in AUTHORED.items():
        src = rows[base]
        r = Row(name, src.cut, src.letterpos, src.endings, 'authored: ' + note)
        for s, e in changes.items():
            if s == 'cut':
                r.cut = e
                continue
            while s >= len(r.endings):
                r.endings.append('-')
                r.flags.append(0)
            r.endings[s] = e
        rows[name] = r
    for name, (cut, lp, endings, note) in AUTHORED_WHOLE.items():
        rows[name] = Row(name, cut, lp, endings, note)
    for name, note in ONE_SLOT.items():
        rows[name] = Row(name, 0, 0, [''], note)
    for r in rows.values():
        r.flags = [0] * len(r.endings)
        mark_repeats(r)
    for fam, b in verb_rows(types).items():
        members = [n for n in NAMES if re.fullmatch(re.escape(fam) + r'(az|da)?_?(no)?', n)]
        for m in members:
            endings = b.endings
            # The perfective members keep bgoffice's "-" where only the imperfective ones were
            # given a present participle and gerund.
            if fam in ('152', '1521', '153') and 'da' in m:
                endings = endings[:47] + ['-'] * 10 + endings[57:]
            r = Row(m, b.cut, b.letterpos, endings, b.note)
            r.flags = [0] * len(r.endings)
            mark_repeats(r)
            verb_flags(r)
            rows[m] = r
    return rows


def fmt_ending(e, flag):
    text = '0' if e == '' else e
    return text if flag == 0 else '%s/%d' % (text, flag)


def write_table(rows, path):
    with open(path, 'w', encoding='utf-8') as out:
        out.write(HEADER)
        for i, name in enumerate(NAMES):
            r = rows[name]
            assert len(r.endings) == slot_count(i), (name, len(r.endings), slot_count(i))
            out.write('# %s\n' % r.note)
            out.write('%d %s %d %d %d : %s\n' % (i, name, r.cut, r.letterpos, len(r.endings),
                                                 ' '.join(fmt_ending(e, f) for e, f in
                                                          zip(r.endings, r.flags))))


HEADER = """# data/paradigms/paradigms.txt: the Bulgarian paradigm (inflection-type) table, one row a line.
# Source of truth for the compiled table; the build turns it into C++ (gen_paradigms.cpp).
# First made by import_bgoffice.py from bgoffice 4.1 (GPL-2); see data/SOURCES.md.
#
# row name cut letterpos slots : ending ending ...
#   row        the row number (type number), counting from 0 in file order
#   name       the type name the lemma list uses
#   cut        how many final characters of the lemma to remove
#   letterpos  0, or which lemma character (counted from the end, before the cut) replaces "?"
#   slots      the number of endings that follow the colon
#   ending     "0" for the empty ending, "-" for a slot with no form, else the letters to add;
#              "/1" after it marks a variant form, "/2" a form never put into the word table
# A comment line above each row says what the row is based on.
"""


# ---- lemma list ----

def lemma_lines(types, rows):
    out = []
    undecided = []

    def add(lemma, name):
        out.append((lemma, name))

    for name in NAMES:
        m = re.fullmatch(r'\d+[a-z]?', name)
        if name in types and m and int(re.match(r'\d+', name).group()) < 142 and name in rows:
            for w in types[name][2]:
                if name == '90' or name == '91':
                    continue
                add(w, name)
    # personal pronouns: nominatives to 903, oblique forms by their own rows
    for w in ('аз', 'ти', 'той', 'тя', 'то', 'ние', 'вие', 'те'):
        add(w, '903')
    add('мен', '90')
    add('теб', '91')
    for n in ('92', '93', '95', '96', '97'):
        add(rows[n].endings[0], n)
    for n in ('92', '93', '95', '96', '97'):
        out.remove((types[n][2][0], n))
    out.append(('онакъв', 'unclassified'))
    # the lemmas of the authored pronoun, numeral and adverb rows
    for w, n in (('няколко', '136a'), ('двайсет', '137b'), ('трийсет', '137b'),
                 ('четирийсет', '137b'), ('половина', '138a'), ('половин', '139a'),
                 ('нещо', '301'), ('кой-годе', '302'), ('какъв-годе', '303'), ('нещо', '304'),
                 ('някъде', '305'), ('някога', '305'), ('някак', '305'), ('нейде', '305')):
        add(w, n)
    add('себе', '901')
    add('се', '901')
    add('си', '902')
    # the doublets' second variants
    for w in types['5'][2]:
        add(w, '5a')
    for w in types['6'][2]:
        add(w, '5b')
    for w in types['59'][2]:
        add(w, '59a')
    # bgoffice 55 ("кълбо") has the endings of 54 with a second plural in -ета
    for w in types['55'][2]:
        add(w, '54')
        add(w, '54a')
    for w in types['61'][2]:
        add(w, '54a')
    for w in types['56'][2]:
        add(w, '54b')
    # verbs
    verb_family.set_lemmas({bg: types[bg][2] for bg in types
                            if 142 <= int(re.match(r'\d+', bg).group()) <= 187})
    fam_of = {'145a': '1451', '145b': '1452', '152a': '1521', '160a': '1601', '150a': '150',
              '161a': '1622'}
    for bg in sorted(types, key=lambda s: (int(re.match(r'\d+', s).group()), s)):
        n = int(re.match(r'\d+', bg).group())
        if not 142 <= n <= 187:
            continue
        for w in types[bg][2]:
            # A few bgoffice lines name the wrong type (verb_family.AORIST_IH, DROPPED_LINES).
            wbg = verb_family.corrected_type(w, bg)
            if wbg is None:
                continue
            fam = fam_of.get(wbg, wbg)
            target, why = verb_family.classify(w, fam, wbg, NAMES)
            add(w, target)
            if why:
                undecided.append((w, target, why))
            if fam == '184':
                add(w, verb_family.classify(w, '1841', wbg, NAMES)[0])
    # invariable words and names
    simple = {'188': '188', '189': '189', '190': '190', '191': '191', '192': '192', '193': 'propr',
              '194': 'place', '196': 'place', '197': 'place', '198': 'place', '199': 'place',
              '200': 'name', '195': 'alltowns', '206': '206', '207': '207'}
    for bg, target in simple.items():
        for w in types[bg][2]:
            add(w, target)
    for bg, (male, female) in (('201', ('203', '204')), ('202', ('203', '204')),
                               ('205', ('206', '207'))):
        ends = types[bg][0]
        cut, _, _ = cut_of(ends[0])
        for w in types[bg][2]:
            stem = w[:len(w) - cut]
            add(stem + variants(ends[1])[0], male)
            add(stem + variants(ends[2])[0], female)
    for w in types['203'][2]:
        add(w, '203')
    for w in types['204'][2]:
        add(w, '204')
    return out, undecided


def write_lemmas(lines, path):
    seen = set()
    with open(path, 'wb') as out:
        for lemma, name in lines:
            if (lemma, name) in seen:
                continue
            seen.add((lemma, name))
            out.write(('%s %s\n' % (lemma, name)).encode('cp1251'))


def write_examples(types, path):
    """Every bgoffice worked example, as the table test replays it: type, lemma, then the forms."""
    with open(path, 'w', encoding='utf-8') as out:
        out.write('# bgoffice 4.1 worked examples (GPL-2): type, lemma, then one form per bgoffice\n'
                  '# slot, "-" for none, "a,b" for doublets. Made by data/paradigms/import_bgoffice.py.\n')
        for bg in sorted(types, key=lambda s: (int(re.match(r'\d+', s).group()), s)):
            for test in types[bg][1]:
                out.write('%s %s : %s\n' % (bg, test[0], ' '.join(t.replace(' ', '') for t in test[1:])))


def main():
    data_dir = sys.argv[1] if len(sys.argv) > 1 else '/work/shared/data/bgoffice/data'
    types = load_bgoffice(data_dir)
    rows = build_rows(types)
    write_table(rows, os.path.join(HERE, 'paradigms.txt'))
    lines, undecided = lemma_lines(types, rows)
    lines = noun_lists.lemma_lines(lines, rows, NAMES)
    names, guessed = name_lists.lemma_lines(data_dir, lines)
    write_lemmas(lines + names, os.path.join(ROOT, 'data', 'lemmas', 'lemmas.txt'))
    with open(os.path.join(ROOT, 'data', 'lemmas', 'names_undecided.txt'), 'w', encoding='utf-8') as f:
        f.write('# Names the rules could not decide (the row they got) or left out ("-"), and why.\n')
        for w, t, why in guessed:
            f.write('%s %s %s\n' % (w, t, why))
    with open(os.path.join(ROOT, 'data', 'lemmas', 'verbs_undecided.txt'), 'w', encoding='utf-8') as f:
        f.write('# Verbs the aspect and transitivity rules could not decide, the row they got and why.\n')
        for w, t, why in undecided:
            f.write('%s %s %s\n' % (w, t, why))
    write_examples(types, os.path.join(ROOT, 'tests', 'morphology', 'bgoffice_examples.txt'))


if __name__ == '__main__':
    main()
