# SPDX-License-Identifier: GPL-2.0-or-later
# data/lemmas/verb_family.py: which member of its verb family a bgoffice verb joins.
#
# bgoffice gives a verb's inflection type but neither its aspect nor its transitivity; the
# family member says both ("az" imperfective, "da" perfective, a final "_" intransitive). The
# rules, in the order they are tried, are written out in RULES.md beside this file.
import os
import re

# Verb prefixes, longest first so that "пред" wins over "пре" and "под" over "по".
PREFIXES = sorted(['без', 'въз', 'вз', 'вър', 'до', 'за', 'из', 'изпод', 'ис', 'на', 'над', 'не',
                   'об', 'обез', 'от', 'пре', 'пред', 'при', 'про', 'по', 'под', 'раз', 'рас',
                   'съ', 'с', 'у', 'в', 'въ', 'о'], key=len, reverse=True)

# Unprefixed perfective verbs (simple perfectives of Bulgarian grammar).
SIMPLE_PERFECTIVE = set('''дам кажа купя пусна хвърля реша стана седна легна дойда мина чуя сторя
пратя стъпя лиша роня? бутна викна кимна метна ритна глътна хвана срещна почна пийна скокна
клекна кихна лъсна пукна рипна секна сгреша туря сложа оставя пуща? родя цапна плесна гътна
шибна хлътна щипна бодна'''.replace('?', '').split())

# Unprefixed imperfective verbs in -на (states, not single actions).
IMPERFECTIVE_NA = set('''гасна вехна мръзна съхна тегна кисна бледна гина вяхна жълтна зебна
линна мъркна пълна растна слабна тъна чезна тлея? вехна мокна пасна глъхна губна дъхна
гълтна пухна'''.replace('?', '').split())

# Roots (after the prefixes) of verbs that take no object.
INTRANSITIVE_ROOTS = set('''стоя седя лежа спя вървя ходя летя живея мра умра раста зрея блестя
звъня мълча вися тежа пълзя гния кипя плача смея вия тичам бягам плувам скитам седна легна
стана дойда ида отида вляза мога бързам гладувам тъжа скърбя мирея жълтея белея червенея
зеленея синея бледнея остарея младея побелея страдам съществувам мечтая треперя шумя ръмжа
лаещ лая пея? бръмча жужа звуча мижа пищя скърцам кашлям кихна хълцам дремя'''.replace('?', '').split())

# Verbs in -ея that do take an object.
TRANSITIVE_EYA = set('сея вея лея грея пея смея'.split())


def strip_prefix(verb, lemmas):
    """The verb without its prefixes when what remains is itself a listed verb."""
    for p in PREFIXES:
        if verb.startswith(p) and len(verb) - len(p) >= 2:
            rest = verb[len(p):]
            if rest in lemmas:
                return rest, p
            inner = strip_prefix(rest, lemmas)
            if inner[1]:
                return inner[0], p + inner[1]
    return verb, ''


_lemmas = None
_types = None


def set_lemmas(verbs_by_type):
    """verbs_by_type: bgoffice type -> its verbs; used for the prefix test."""
    global _lemmas, _types
    _types = verbs_by_type
    _lemmas = {w for ws in verbs_by_type.values() for w in ws}


def aspect(verb, bg):
    """'az' or 'da', and a reason when the rules only guessed."""
    if bg in ('186', '187'):
        return 'az', ''
    root, prefix = strip_prefix(verb, _lemmas)
    if prefix:
        return 'da', ''
    if verb in SIMPLE_PERFECTIVE:
        return 'da', ''
    if bg in ('152', '152a', '153'):
        if verb in IMPERFECTIVE_NA:
            return 'az', ''
        # A single action in -на ("викна") is perfective; a state in -на ("съхна") is not.
        return 'da', ''
    for p in PREFIXES:
        # "без-" and "не-" mostly build verbs from nouns ("безделнича"), which are imperfective.
        if len(p) >= 2 and p not in ('без', 'не', 'обез') and verb.startswith(p) and len(verb) - len(p) >= 3:
            return 'da', 'starts with the prefix "%s" but "%s" is not a listed verb' % (p, verb[len(p):])
    return 'az', ''


def intransitive(verb, bg):
    root, _ = strip_prefix(verb, _lemmas)
    if bg in ('145b', '150a', '162', '178'):
        return True
    if root in INTRANSITIVE_ROOTS or verb in INTRANSITIVE_ROOTS:
        return True
    if bg in ('160', '160a', '164') and root not in TRANSITIVE_EYA:
        return True
    return False


def classify(verb, fam, bg, names):
    """The row name a verb of bgoffice type bg, in our family fam, gets, and why it is a guess."""
    if fam in names:
        return fam, ''
    asp, why = aspect(verb, bg)
    intr = intransitive(verb, bg)
    if fam == '1811':
        return '1811da', why
    name = fam + asp + ('_' if intr else '')
    if name not in names:
        name = fam + asp
    return name, why
