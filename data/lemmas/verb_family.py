# SPDX-License-Identifier: GPL-2.0-or-later
# data/lemmas/verb_family.py: which member of its verb family a bgoffice verb joins.
#
# bgoffice gives a verb's inflection type but neither its aspect nor its transitivity; the
# family member says both ("az" imperfective, "da" perfective, a final "_" intransitive). The
# rules, in the order they are tried, are written out in RULES.md beside this file.
import os
import re

# Verb prefixes, longest first so that "пред" wins over "пре" and "под" over "по".
# "без-" is not among them: it builds verbs from nouns and adjectives ("безчестя" from "безчестие",
# "безпокоя"), which are imperfective; their perfectives take "об-" ("обезчестя").
PREFIXES = sorted(['въз', 'вз', 'до', 'за', 'из', 'изпод', 'ис', 'на', 'над', 'не',
                   'об', 'обез', 'от', 'пре', 'пред', 'при', 'про', 'по', 'под', 'раз', 'рас',
                   'съ', 'с', 'у', 'в', 'въ', 'о'], key=len, reverse=True)

# Unprefixed perfective verbs (simple perfectives of Bulgarian grammar).
SIMPLE_PERFECTIVE = set('''дам кажа купя пусна хвърля реша стана седна легна дойда мина чуя сторя
пратя стъпя лиша роня? бутна викна кимна метна ритна глътна хвана срещна почна пийна скокна
клекна кихна лъсна пукна рипна секна сгреша туря сложа оставя пуща? родя цапна плесна гътна
шибна хлътна щипна бодна видя сетя успея вържа върна'''.replace('?', '').split())

# Unprefixed imperfective verbs in -на (states, not single actions).
IMPERFECTIVE_NA = set('''гасна вехна мръзна съхна тегна кисна бледна гина вяхна жълтна зебна
линна мъркна пълна растна слабна тъна чезна тлея? вехна мокна пасна глъхна губна дъхна
гълтна пухна'''.replace('?', '').split())

# Roots (after the prefixes) of verbs that take no object.
INTRANSITIVE_ROOTS = set('''стоя седя лежа спя вървя ходя летя живея мра умра раста зрея блестя
звъня мълча вися тежа пълзя гния кипя плача смея вия тичам бягам плувам скитам седна легна
стана дойда ида отида вляза мога бързам гладувам тъжа скърбя мирея жълтея белея червенея
зеленея синея бледнея остарея младея побелея страдам съществувам мечтая треперя шумя ръмжа
лая бръмча жужа звуча мижа пищя скърцам кашлям кихна хълцам дремя'''.split())

# Imperfective verbs that look prefixed ("помня" is not "по" + "мня", "върша" not "въ" + "рша").
IMPERFECTIVE_LOOKALIKES = set('помня позоря сърдя сълзя искря вървя върша вършея въртя'.split())

# Roots in -ея of verbs that do take an object: actions, not changes of state ("посея нива",
# "изпея песен", "овладея положението", "залюлея люлката").
TRANSITIVE_EYA = set('сея вея лея грея пея владея люлея вършея лелея пилея'.split())

# Verbs in -ея whose root takes no object but that do: "преживея беда", "осмея някого".
TRANSITIVE_EYA_VERBS = set('''преживея изживея надживея доживея проживея осмея разсмея презрея
преодолея жалея зарея закопчея откопчея разкопчея'''.split())

# Endings of the secondary imperfectives (types 186, 187) made from a perfective stem.
SECONDARY_ENDINGS = ('ам', 'ям', 'вам', 'явам', 'авам')
# The consonant changes at the end of the stem when the secondary imperfective is made
# ("въведа" - "въвеждам", "облека" - "обличам").
STEM_CONSONANTS = (('зд', 'жд'), ('ст', 'щ'), ('д', 'жд'), ('т', 'щ'), ('з', 'ж'), ('с', 'ш'),
                   ('к', 'ч'), ('г', 'ж'))
# The vowel changes of the last syllable of the stem ("донеса" - "донасям", "облека" - "обличам").
STEM_VOWELS = (('о', 'а'), ('е', 'а'), ('е', 'и'), ('е', 'я'))


def strip_prefix(verb, lemmas):
    """The verb without its prefixes when what remains is a listed verb ("прочета": "чета",
    "про"), and the prefixes; the verb itself and '' when there is none. A one-letter prefix
    counts only right before a listed verb: "в", "о", "с", "у" begin many roots ("успея" is not
    "у" + "с" + "пея", "овдовея" not "о" + "в" + "довея")."""
    for p in PREFIXES:
        if verb.startswith(p) and len(verb) - len(p) >= 2:
            rest = verb[len(p):]
            if rest in lemmas:
                return rest, p
            if len(p) == 1:
                continue
            inner = strip_prefix(rest, lemmas)
            if inner[1]:
                return inner[0], p + inner[1]
    return verb, ''


def root_chain(verb, lemmas):
    """The listed verbs left as prefixes come off one by one: "доизлея": "излея", "лея"."""
    chain = []
    root, prefix = strip_prefix(verb, lemmas)
    while prefix:
        chain.append(root)
        root, prefix = strip_prefix(root, lemmas)
    return chain


def stem_variants(stem):
    """The stem as it is and with the consonant and vowel changes of secondary imperfectives."""
    out = {stem}
    for old, new in STEM_CONSONANTS:
        if stem.endswith(old):
            out.add(stem[:-len(old)] + new)
            break
    for s in list(out):
        for i in range(len(s) - 1, max(len(s) - 3, 0) - 1, -1):
            for old, new in STEM_VOWELS:
                if s[i] == old:
                    out.add(s[:i] + new + s[i + 1:])
            if s[i] in 'аеиоуъюя':
                break
    return out


def has_secondary_imperfective(verb):
    """Whether a verb of types 186, 187 is the secondary imperfective of this one."""
    for stem in stem_variants(verb[:-1]):
        for ending in SECONDARY_ENDINGS:
            if stem + ending in _secondary:
                return True
    return False


_lemmas = None
_types = None
_secondary = None


def set_lemmas(verbs_by_type):
    """verbs_by_type: bgoffice type -> its verbs; used for the prefix test."""
    global _lemmas, _types, _secondary
    _types = verbs_by_type
    _lemmas = {w for ws in verbs_by_type.values() for w in ws}
    _secondary = set(verbs_by_type.get('186', [])) | set(verbs_by_type.get('187', []))


def aspect(verb, bg):
    """'az' or 'da', and a reason when the rules only guessed."""
    if bg in ('186', '187'):
        return 'az', ''
    if verb.startswith('без') or verb in IMPERFECTIVE_LOOKALIKES:
        return 'az', ''
    # Verbs in -нича after a consonant are made from nouns in -ник ("сътрудник", "сътруднича") and
    # are imperfective; "огранича" comes from "граница".
    if verb.endswith('нича') and len(verb) > 4 and verb[-5] not in 'аеиоуъюя':
        return 'az', ''
    # "против-" is no verbal prefix ("противя се", "противореча", "противостоя"); the verbs with
    # "противо-" before "по-" are perfective ("противопоставя").
    if verb.startswith('против') and not verb.startswith('противопо'):
        return 'az', ''
    if verb.startswith('обез'):
        return 'da', ''
    root, prefix = strip_prefix(verb, _lemmas)
    if prefix:
        return 'da', ''
    # A one-letter prefix before a root that is not listed ("освободя", "успокоя", "включа"): the
    # verb is perfective when a secondary imperfective of it is listed ("освобождавам"). Short
    # verbs are left out: simple imperfectives have iteratives of that shape ("стоя",
    # "стоявам").
    if verb[:1] in 'восу' and len(verb) >= 6 and has_secondary_imperfective(verb):
        return 'da', ''
    if verb in SIMPLE_PERFECTIVE:
        return 'da', ''
    if bg in ('152', '152a', '153'):
        if verb in IMPERFECTIVE_NA:
            return 'az', ''
        # A single action in -на ("викна") is perfective; a state in -на ("съхна") is not.
        return 'da', ''
    for p in PREFIXES:
        # "не-" mostly builds verbs from nouns ("нежнича"), which are imperfective.
        if len(p) >= 2 and p != 'не' and verb.startswith(p) and len(verb) - len(p) >= 3:
            if has_secondary_imperfective(verb):
                return 'da', ''
            return 'da', 'starts with the prefix "%s" but "%s" is not a listed verb' % (p, verb[len(p):])
    return 'az', ''


def intransitive(verb, bg):
    root, _ = strip_prefix(verb, _lemmas)
    if bg in ('145b', '150a', '162', '178'):
        return True
    if verb in TRANSITIVE_EYA_VERBS:
        return False
    if root in INTRANSITIVE_ROOTS or verb in INTRANSITIVE_ROOTS:
        return True
    if bg in ('160', '160a', '164') and not TRANSITIVE_EYA & set([verb] + root_chain(verb, _lemmas)):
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
