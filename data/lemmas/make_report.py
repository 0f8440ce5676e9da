#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-2.0-or-later
# data/lemmas/make_report.py: maintainer command that rewrites REPORT.md, the coverage of the forms
# the lemma list generates measured against a reference full-form list.
#
#   python3 data/lemmas/make_report.py --reference <full-form list> --main-list <b_bulgarian.txt>
#
# The forms are generated here as the program's full-form table generates them (slots with the
# ending "-" or flag 2 give no form). The main word list is the one the build writes
# (make_main_list.cpp, into <build>/start/alt/b_bulgarian.txt); the report gives its entry and
# rank counts and checks that it holds as many entries as there are forms without regard to case.
#
# The reference (Debian's wbulgarian full-form list, one UTF-8 word a line, made from the same
# bgoffice data) is only measured against, never copied from. The build never runs this script.
#
# The report also gives the share of the frequency list's first 3,000 and 20,000 words, counted by
# their tokens, that the main list holds; with --earlier-main-list <b_bulgarian.txt or git:commit>
# (a list an earlier state of the data made) it gives that list's share beside it, and prints and
# counts by cause the forms that list held and this one lacks. It also scores the lemma list, and
# the earlier ones given as git:<commit>, on the verbs of transitivity_sample.tsv, judged by hand
# for whether they take an object. The frequency list is only
# measured: no word of it goes into any file this script writes.
import argparse
import collections
import os
import re
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(ROOT, 'data', 'paradigms'))
import import_bgoffice as bgo  # noqa: E402
import name_lists  # noqa: E402
import noun_lists  # noqa: E402
import verb_family  # noqa: E402


def read_table(path, text=None):
    """The paradigm table of a file, or of its text when text is given."""
    rows = {}
    for line in (text.splitlines() if text is not None else open(path, encoding='utf-8')):
        if line.startswith('#') or not line.strip():
            continue
        head, slots = line.split(' : ')
        num, name, cut, lp, _ = head.split()
        endings = []
        for f in slots.split():
            e, _, fl = f.partition('/')
            endings.append(('' if e == '0' else e, int(fl or 0)))
        rows[name] = (int(num), int(cut), int(lp), endings)
    return rows


def build(lemma, cut, lp, ending):
    stem = lemma[:len(lemma) - cut]
    if lp and '?' in ending:
        ending = ending.replace('?', lemma[len(lemma) - lp], 1)
    return stem + ending


def part_of_speech(num):
    if num <= 159 or num == 489:
        return 'noun'
    if num <= 190:
        return 'adjective'
    if num <= 232 or 490 <= num <= 492:
        return 'pronoun'
    if num <= 249:
        return 'numeral'
    if num <= 479:
        return 'verb'
    if num <= 484 or num in (493, 494):
        return 'invariable'
    return 'name'


def bg_part_of_speech(bg):
    n = int(re.match(r'\d+', bg).group())
    for last, pos in ((75, 'noun'), (89, 'adjective'), (130, 'pronoun'), (141, 'numeral'),
                      (187, 'verb'), (192, 'invariable')):
        if n <= last:
            return pos
    return 'name'


def generate(rows, lemmas):
    """form -> list of (lemma, row name, slot); forms as spelled, keyed without regard to case."""
    forms = collections.defaultdict(list)
    for lemma, name in lemmas:
        num, cut, lp, endings = rows.get(name, rows['unclassified'])
        for s, (e, fl) in enumerate(endings):
            if e == '-' or fl == 2:
                continue
            forms[build(lemma, cut, lp, e)].append((lemma, name, s))
    return forms


def read_lemmas(path, text=None):
    """The (lemma, row) lines of a lemma list file, or of its text when text is given."""
    out = []
    for line in (text.splitlines() if text is not None else open(path, encoding='cp1251')):
        lemma, name = line.rstrip('\n').split(' ')
        out.append((lemma, name))
    return out


# ---- the report ----

def bgoffice_view(types):
    """Every form the bgoffice files give, every doublet variant included: form -> (type, slot)."""
    view = collections.defaultdict(set)
    for bg, (ends, tests, words) in types.items():
        cut, lp, _ = bgo.cut_of(ends[0])
        for w in words:
            if len(ends) == 1:
                view[w].add((bg, 0, w))
                continue
            for s, e in enumerate(ends[1:]):
                for v in bgo.variants(e):
                    if v != '-':
                        view[build(w, cut, lp, v)].add((bg, s, w))
    return view


def cause_of_missing(form, view, ours):
    """Why a reference form is not generated, from the bgoffice slots that give it."""
    hits = view.get(form)
    if not hits:
        return 'not made by any bgoffice type file (reference error or other source)'
    if form in ours['removed']:
        return ('wrong form of a bgoffice row that noun_moves.txt moves the lemma away from '
                '(RULES.md)')
    causes = set()
    for bg, s, lemma in hits:
        n = int(re.match(r'\d+', bg).group())
        if bg == '151' and 38 <= s <= 55:
            s = s + 9 if s <= 46 else s - 9  # bgoffice 151 lists its participles the other way
        if 142 <= n <= 187 and verb_family.corrected_type(lemma, bg) != bg:
            causes.add('bgoffice line under the wrong verb type, taken under the right one or '
                       'dropped (verb_family.AORIST_IH, DROPPED_LINES)')
        elif (bg in ('178', '179') and (12 <= s <= 17 or 29 <= s <= 37)) or \
                (bg == '151' and s in (54, 55)):
            causes.add('mended verb rows: imperfect in -ах and its participle in -ал (178, 179), '
                       'present participle plural in -ящи (151)')
        elif bg in bgo.MENDS and s in bgo.MENDS[bg][0]:
            causes.add('bgoffice misspelling, mended in its row (MENDS in import_bgoffice.py)')
        elif 142 <= n <= 187:
            if s in (30, 31, 33, 35, 37):
                causes.add('definite imperfect participle: never generated in any verb row')
            elif 47 <= s <= 56:
                causes.add('aspect rule: present participle or gerund of a verb classed perfective ("da")')
            elif 38 <= s <= 46:
                causes.add('transitivity rule: passive participle of a verb classed intransitive ("_")')
            else:
                causes.add('doublet form with no row to hold it')
        elif bg == '103':
            causes.add('the pronoun "онакъв" has no row of its own (lemma left unclassified)')
        elif n >= 188:
            causes.add('name or one-form word list not taken into the lemma list')
        else:
            causes.add('doublet form with no row to hold it')
    return ' / '.join(sorted(causes))


def write_report(rows, lemmas, forms, reference_path, types, out_path, main_list, long_pairs,
                 ours, shares):
    reference = set()
    for line in open(reference_path, encoding='utf-8'):
        w = line.strip()
        if w:
            reference.add(w)
    ref_lower = {w.lower() for w in reference}
    view = bgoffice_view(types)
    pos_forms = collections.defaultdict(set)
    for form, analyses in forms.items():
        for lemma, name, s in analyses:
            pos_forms[part_of_speech(rows[name][0] if name in rows else 503)].add(form)
    generated = set(forms)
    gen_lower = {f.lower() for f in generated}
    missing = sorted(w for w in reference if w not in generated)
    by_cause = collections.Counter()
    examples = collections.defaultdict(list)
    pos_missing = collections.Counter()
    for w in missing:
        c = cause_of_missing(w, view, ours)
        by_cause[c] += 1
        if len(examples[c]) < 8:
            examples[c].append(w)
        hits = view.get(w)
        pos_missing[bg_part_of_speech(sorted(hits)[0][0]) if hits else '(no bgoffice type)'] += 1
    extra = sorted(f for f in generated if f not in reference)
    extra_cause = collections.Counter()
    extra_examples = collections.defaultdict(list)
    for f in extra:
        names = sorted({name for _, name, _ in forms[f]})
        cause = extra_reason(f, names, rows, ref_lower, view, forms[f], long_pairs, ours)
        extra_cause[cause] += 1
        if len(extra_examples[cause]) < 8:
            extra_examples[cause].append(f)
    with open(out_path, 'w', encoding='utf-8') as out:
        out.write(REPORT_HEAD)
        word_ct, ranked_ct = main_list
        out.write('Lemma lines: %d. Distinct forms generated: %d; without regard to case: %d, the '
                  'entries of the main word list b_bulgarian, %d of which carry a frequency rank. '
                  'Reference forms: %d.\n\n'
                  % (len(lemmas), len(generated), word_ct, ranked_ct, len(reference)))
        out.write('| part of speech | forms generated | of them in the reference | reference forms '
                  'not generated |\n|---|---:|---:|---:|\n')
        for pos in ('noun', 'adjective', 'pronoun', 'numeral', 'verb', 'invariable', 'name',
                    '(no bgoffice type)'):
            g = pos_forms.get(pos, set())
            out.write('| %s | %d | %d | %d |\n' % (pos, len(g), len(g & reference), pos_missing[pos]))
        out.write('| all | %d | %d | %d |\n\n' % (len(generated), len(generated & reference), len(missing)))
        out.write(table_statistics(rows))
        out.write('## Reference forms we do not generate, by cause\n\n| cause | forms | examples |\n'
                  '|---|---:|---|\n')
        for c, k in by_cause.most_common():
            out.write('| %s | %d | %s |\n' % (c, k, ', '.join(examples[c])))
        out.write('\n## Forms we generate that the reference lacks, by cause\n\n| cause | forms | examples |\n'
                  '|---|---:|---|\n')
        for c, k in extra_cause.most_common():
            out.write('| %s | %d | %s |\n' % (c, k, ', '.join(extra_examples[c])))
        out.write(shares)


def extra_reason(form, names, rows, ref_lower, view, analyses, long_pairs, ours):
    if form.lower() in ref_lower:
        return 'in the reference with other capitals'
    if any(name in bgo.MENDS and s in bgo.MENDS[name][0] for _, name, s in analyses):
        return 'endings mended in bgoffice\'s rows (MENDS in import_bgoffice.py: "й", "свястното")'
    if all((lemma, name) in ours['added'] for lemma, name, _ in analyses):
        if all(name == 'abbr' for _, name, _ in analyses):
            return 'abbreviations of abbreviations.txt'
        return 'words bgoffice lacks, from added_words.txt'
    moved = [(name, s) for lemma, name, s in analyses if (lemma, name) in ours['moved']]
    if any(s == (6 if rows[name][0] <= 102 else 4) for name, s in moved):
        return 'vocatives of the persons and animals noun_lists.py moves to rows with one'
    if moved:
        return 'other forms of the lemmas noun_lists.py moves to another row'
    if all((lemma, name) in long_pairs for lemma, name, _ in analyses):
        return ('names and places of bgoffice\'s long lists (all_names_and_families.dat, '
                'all_towns_and_villages.dat), which the reference does not take in')
    authored = {'1841az', '1841az_', '1841da', '1841da_', '5a', '5b', '54a', '54b', '59a'}
    if any(n in ('903', '901', '902', '90', '91', '92', '93', '95', '96', '97', '301', '302',
                 '303', '304', '305', '306', '136a', '137b', '138a', '139a') for n in names):
        return 'authored pronoun and numeral rows'
    if any(n in ('203', '204', '206', '207') for n in names):
        return 'surnames and first names (both genders are lemmas of their own)'
    if any(n in ('place', 'alltowns', 'name', 'propr') for n in names):
        return 'place names, months and names of the bgoffice name lists'
    if any(n in authored for n in names):
        return 'second doublet variants held in rows of their own'
    if form in view:
        return 'in bgoffice, not in the reference (reference error)'
    return 'other (see the lemma and row)'


def table_statistics(rows):
    counts = collections.Counter()
    for num, cut, lp, endings in rows.values():
        for e, fl in endings:
            counts['slots'] += 1
            counts['flag%d' % fl] += 1
            counts['dash'] += e == '-'
            counts['empty'] += e == ''
    lines = [('slots', 14724, counts['slots'], 'same'),
             ('flag 0 (ordinary)', 10164, counts['flag0'], 'the balance of the two lines below'),
             ('flag 1 (variant)', 1201, counts['flag1'],
              'our flag 1 marks exactly the slots whose ending repeats an earlier slot of the row '
              '(bgoffice gives no flags); the expected figure counts further variant slots, which bgoffice does not tell apart'),
             ('flag 2 (never generated)', 3359, counts['flag2'],
              'we set flag 2 only by the verb rules (definite imperfect participle, the "da" and "_" '
              'family members and their listed exceptions); the expected figure has flag 2 on further slots, where bgoffice and we have "-"'),
             ('ending "-"', 178, counts['dash'],
              'bgoffice writes "-" for every missing form (the vocative of most masculine nouns, the '
              'missing participles of 146, 147, 162, 165, 166, 178, 181, the forms of defective rows); '
              'we keep its "-", which generates nothing just as flag 2 does'),
             ('empty ending', 132, counts['empty'], 'same')]
    text = '## Paradigm table: the expected figures and ours\n\n| count | expected | ours | reason for a difference |\n|---|---:|---:|---|\n'
    for what, want, got, why in lines:
        text += '| %s | %d | %d | %s |\n' % (what, want, got, why if want != got else 'same')
    return text + '\n'


REPORT_HEAD = """# Coverage of the Bulgarian word list

Regenerate, after a build, with
`python3 data/lemmas/make_report.py --reference <full-form list> --main-list <build>/start/alt/b_bulgarian.txt`
(the reference is Debian's `wbulgarian` list, /usr/share/dict/bulgarian, made from the same
bgoffice data; it is measured against and never copied). Forms are compared exactly, capitals
included. `--earlier-main-list <b_bulgarian.txt>` (or `git:<commit>`: the list that commit's lemma
list and paradigm table make), the main list of an earlier state of the data, adds its figures to
the frequency table under the name `--earlier-label` gives it; both may be repeated. The forms the
first earlier list held and this one lacks are printed and counted by cause at the end, and the
verbs of `transitivity_sample.tsv` (`--transitivity-sample`) and of `blind_verb_sample.tsv`
(`--verb-sample`) are scored last.

"""


def read_main_list(path):
    """Entries of the main word list and how many carry a value."""
    entries = ranked = 0
    for line in open(path, encoding='cp1251', newline=''):
        line = line.rstrip('\r\n')
        if line:
            entries += 1
            ranked += ' ' in line
    return entries, ranked


def main_list_keys(path):
    """The keys of a main word list, in small letters (the checker looks words up without regard
    to case)."""
    keys = set()
    for line in open(path, encoding='cp1251', newline=''):
        key = line.rstrip('\r\n').split(' ')[0]
        if key:
            keys.add(key.lower())
    return keys


def git_file(commit, path):
    """A file of the repository as an earlier commit holds it."""
    if not re.fullmatch(r'[0-9A-Za-z][0-9A-Za-z._/~^-]*', commit):
        sys.exit('%s: not a commit name' % commit)
    got = subprocess.run(['git', '-C', ROOT, 'show', '%s:%s' % (commit, path)],
                         capture_output=True, check=False)
    if got.returncode:
        sys.exit('git show %s:%s: %s' % (commit, path, got.stderr.decode(errors='replace').strip()))
    return got.stdout


def earlier_list(source):
    """The keys of an earlier main list and its lemma lines (None for a file): a b_bulgarian.txt
    file, or "git:<commit>", whose lemma list and paradigm table make the forms the build of that
    commit puts in its main list."""
    if not source.startswith('git:'):
        return main_list_keys(source), None
    commit = source[4:]
    rows = read_table(None, git_file(commit, 'data/paradigms/paradigms.txt').decode('utf-8'))
    lemmas = read_lemmas(None, git_file(commit, 'data/lemmas/lemmas.txt').decode('cp1251'))
    return {f.lower() for f in generate(rows, lemmas)}, lemmas


def read_judged(path, allowed, want):
    """The judged lines of a sample of verbs and the "# note:" lines of its head; allowed: for each
    field after the verb, its allowed values (None for any); want: the line's form, for the
    message about a line that does not fit."""
    sample, notes = [], []
    for number, line in enumerate(open(path, encoding='utf-8'), 1):
        line = line.rstrip('\n')
        if line.startswith('# note:'):
            notes.append(line[len('# note:'):].strip())
        if not line.strip() or line.startswith('#'):
            continue
        fields = line.split('\t')
        if len(fields) != len(allowed) + 1 or any(
                values is not None and field not in values
                for field, values in zip(fields[1:], allowed)):
            sys.exit('%s:%d: want "%s"' % (path, number, want))
        sample.append(fields)
    return sample, notes


def read_sample(path):
    """A sample of verbs judged for transitivity: (verb, "T" or "I", confidence, reason) lines and
    the "# note:" lines of its head."""
    return read_judged(path, (('T', 'I'), None, None), 'verb<TAB>T|I<TAB>confidence<TAB>reason')


def wilson(wrong, n, z=1.96):
    """The 95 % Wilson interval of a share wrong/n."""
    p = wrong / n
    middle = p + z * z / (2 * n)
    half = z * ((p * (1 - p) / n + z * z / (4 * n * n)) ** 0.5)
    return (middle - half) / (1 + z * z / n), (middle + half) / (1 + z * z / n)


def misjudged(sample, lemmas):
    """The verbs of the sample for which none of their verb rows says what the judgement says
    (a final "_" for a verb that takes no object)."""
    said = collections.defaultdict(set)
    for lemma, name in lemmas:
        if re.fullmatch(r'\d+(az|da)_?', name):
            said[lemma].add('I' if name.endswith('_') else 'T')
    return [(verb, judged, confidence, why) for verb, judged, confidence, why in sample
            if judged not in said[verb]]


def read_verb_sample(path):
    """A sample of verbs judged for aspect and transitivity: (verb, "P", "I" or "B", "T" or "I",
    judges, example) lines and the "# note:" lines of its head."""
    return read_judged(path, (('P', 'I', 'B'), ('T', 'I'), None, None),
                       'verb<TAB>P|I|B<TAB>T|I<TAB>judges<TAB>example')


def verb_rows_say(lemmas):
    """For each verb, the aspects ("P", "I") and the transitivities ("T", "I") its rows give."""
    aspects, objects = collections.defaultdict(set), collections.defaultdict(set)
    for lemma, name in lemmas:
        match = re.fullmatch(r'\d+(az|da)(_?)', name)
        if match:
            aspects[lemma].add('P' if match.group(1) == 'da' else 'I')
            objects[lemma].add('I' if match.group(2) else 'T')
    return aspects, objects


def verb_sample_table(path, lemma_lists):
    """The report section on the blind sample judged for aspect and transitivity; lemma_lists:
    (label, lemma lines)."""
    sample, notes = read_verb_sample(path)
    n = len(sample)
    text = ('\n## Aspect and transitivity of a blind sample of verbs\n\n'
            '`%s`: %d verbs judged by hand before anyone looked at what the lemma list says of '
            'them. A verb\'s aspect counts as wrong when none of its verb rows has the judged aspect '
            '("da" perfective, "az" imperfective; a verb judged both counts as right), its '
            'transitivity when none of its rows says what the judgement says (a row name ending in '
            '"_" takes no object). %s\n\n'
            '| lemma list | aspect wrong | share | 95 %% interval (Wilson) | transitivity wrong | '
            'share | 95 %% interval (Wilson) |\n|---|---:|---:|---|---:|---:|---|\n'
            % (os.path.relpath(path, ROOT), n, ' '.join(notes)))
    wrong_now = None
    for label, lemmas in lemma_lists:
        aspects, objects = verb_rows_say(lemmas)
        wrong = [(verb, what, judged, judges, example)
                 for verb, aspect, obj, judges, example in sample
                 for what, judged, said in (('aspect', aspect, aspects[verb]),
                                            ('transitivity', obj, objects[verb]))
                 if judged != 'B' and judged not in said]
        wrong_now = wrong if wrong_now is None else wrong_now
        text += '| %s ' % label
        for what in ('aspect', 'transitivity'):
            count = sum(1 for w in wrong if w[1] == what)
            low, high = wilson(count, n)
            text += '| %d | %.1f%% | %.1f%%-%.1f%% ' % (count, 100.0 * count / n, 100 * low,
                                                      100 * high)
        text += '|\n'
    text += ('\nThe verbs the lemma list has wrong now:\n\n| verb | wrong in | judged | judges | '
             'example |\n|---|---|---|---|---|\n')
    for verb, what, judged, judges, example in wrong_now:
        text += '| %s | %s | %s | %s | %s |\n' % (verb, what, judged, judges,
                                                  example.replace('|', '/'))
    return text


def transitivity_table(path, lemma_lists):
    """The report section on the judged sample; lemma_lists: (label, lemma lines)."""
    sample, notes = read_sample(path)
    n = len(sample)
    text = ('\n## Transitivity of a blind sample of verbs\n\n'
            '`%s`: %d verbs judged by hand before anyone looked at what the lemma list says of '
            'them: "T" takes a direct object, "I" does not (verbs used only with "се" or "си" '
            'included). A verb counts as wrong when none of its verb rows says what the '
            'judgement says (a row name ending in "_" takes no object). %s\n\n'
            '| lemma list | wrong | share | 95 %% interval (Wilson) |\n|---|---:|---:|---|\n'
            % (os.path.relpath(path, ROOT), n, ' '.join(notes)))
    wrong_now = None
    for label, lemmas in lemma_lists:
        wrong = misjudged(sample, lemmas)
        wrong_now = wrong if wrong_now is None else wrong_now
        low, high = wilson(len(wrong), n)
        text += '| %s | %d | %.1f%% | %.1f%%-%.1f%% |\n' % (label, len(wrong), 100.0 * len(wrong) / n,
                                                         100 * low, 100 * high)
    text += ('\nThe verbs the lemma list has wrong now:\n\n| verb | judged | confidence | why |\n'
             '|---|---|---|---|\n')
    for verb, judged, confidence, why in wrong_now:
        text += '| %s | %s | %s | %s |\n' % (verb, judged, confidence, why.replace('|', '/'))
    return text


# What each cause of a lost form says of the forms it removed.
LOST_DECISIONS = (
    ('aspect rule', 'wrong: a perfective verb has no present participle and no gerund'),
    ('transitivity rule', 'wrong: a verb that takes no object has no passive participle'),
    ('definite imperfect participle', 'wrong: the imperfect participle takes no article'),
    ('mended verb rows', 'wrong: these verbs form the imperfect in -ах, -ал ("лежах", not '
     '"лежех"), the present participle plural in -ящи'),
    ('bgoffice line under the wrong verb type', 'wrong: forms of the wrong type'),
    ('noun_moves.txt', 'wrong: the row the lemma left made them'),
    ('bgoffice misspelling', 'wrong: misspelt'),
)


def lost_decision(cause):
    found = [d for key, d in LOST_DECISIONS if key in cause]
    return found[0] if found and len(found) == len(cause.split(' / ')) else 'to be judged'


def lost_forms(earlier, keys, types, ours):
    """The forms the earlier main list held and this one lacks, each with its cause."""
    view = collections.defaultdict(set)
    for form, hits in bgoffice_view(types).items():
        view[form.lower()] |= hits
    removed = {f.lower() for f in ours['removed']}
    lowered = {'removed': removed}
    return [(f, cause_of_missing(f, view, lowered)) for f in sorted(earlier - keys)]


def lost_table(label, lost, frequency_path):
    """The report section on the forms lost since an earlier main list."""
    first = {w.lower() for w, _ in frequency_words(frequency_path, 20000)}
    by_cause = collections.defaultdict(list)
    for f, c in lost:
        by_cause[c].append(f)
    text = ('\n## Forms lost since the main list %s\n\n'
            'Every form that main list held and this one lacks, by the rule that removed it (causes '
            'as in the table of reference forms above), and what was decided: a form is either '
            'wrong or comes back. `make_report.py --earlier-main-list` prints them all.\n\n'
            '| cause | forms | of them in the frequency list\'s first 20,000 | decision | examples |\n'
            '|---|---:|---:|---|---|\n' % label)
    for c, fs in sorted(by_cause.items(), key=lambda x: -len(x[1])):
        in_first = [f for f in fs if f in first]
        text += '| %s | %d | %d | %s | %s |\n' % (c, len(fs), len(in_first), lost_decision(c),
                                                    ', '.join((in_first + [f for f in fs if f not in first])[:8]))
    frequent = [(f, c) for f, c in lost if f in first]
    if frequent:
        text += ('\nThe lost forms among the frequency list\'s first 20,000 words:\n\n'
                 '| form | cause | decision |\n|---|---|---|\n')
        for f, c in frequent:
            text += '| %s | %s | %s |\n' % (f, c, lost_decision(c))
    return text


def frequency_words(path, first):
    """The first `first` lines of a frequency list ("word count", UTF-8) as (word, count)."""
    out = []
    for line in open(path, encoding='utf-8'):
        word, count = line.split()
        out.append((word, int(count)))
        if len(out) == first:
            break
    return out


def held(word, keys, with_dot):
    """Whether the main list holds a frequency-list word. The frequency list was cut into words
    without their final full stops, so with_dot also counts a word of two letters or more that the
    list holds as an abbreviation with its full stop ("проф" for "проф.")."""
    w = word.lower()
    return w in keys or (with_dot and len(w) > 1 and not w.endswith('.') and w + '.' in keys)


def share(words, keys, with_dot):
    tokens = sum(c for _, c in words)
    got = sum(c for w, c in words if held(w, keys, with_dot))
    return 100.0 * got / tokens, sum(1 for w, _ in words if held(w, keys, with_dot))


FREQUENCY_FIRSTS = (3000, 20000)


def frequency_shares(frequency_path, keys, earlier):
    """The report section on the frequency list's words that the main list holds; earlier is a list
    of (label, keys) of earlier main lists."""
    lists = [('now', keys)] + earlier
    text = ('\n## Words of the frequency list that the main list holds\n\n'
            'The share of the tokens of the first words of `data/frequency/bg_50k.txt` whose word '
            'the main list b_bulgarian holds (without regard to case), and how many of the words. '
            '"with the full stop" also counts a word of two letters or more that the list holds as an '
            'abbreviation with its final full stop ("проф" for "проф."), which the frequency list '
            'mostly cuts off; it is an estimate, since such a word may also be a name or a foreign '
            'word. `frequency_misses.txt` says how each word of the first 20,000 that the main list '
            'lacked was judged.\n\n'
            '| words | main list | entries | tokens held | with the full stop | words held |\n'
            '|---:|---|---:|---:|---:|---:|\n')
    for first in FREQUENCY_FIRSTS:
        words = frequency_words(frequency_path, first)
        for label, k in lists:
            plain, count = share(words, k, False)
            dotted, _ = share(words, k, True)
            text += '| %d | %s | %d | %.2f%% | %.2f%% | %d |\n' % (first, label, len(k), plain, dotted,
                                                               count)
    return text


def our_changes(rows, lemmas, forms, base, long_pairs):
    """What noun_lists.py changes in bgoffice's lemma lines: the lines it adds, the lines it moves
    to another row, and the forms of the rows it moves lemmas away from that no row makes now."""
    final = set(lemmas)
    added = set(noun_lists.added_lines(set(rows)))
    moved = final - set(base) - added - long_pairs
    removed = {f for f in generate(rows, set(base) - final) if f not in forms}
    return {'added': added, 'moved': moved, 'removed': removed}


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('--reference', required=True)
    ap.add_argument('--main-list', required=True)
    ap.add_argument('--bgoffice', default='/work/shared/data/bgoffice/data')
    ap.add_argument('--frequency', default=os.path.join(ROOT, 'data', 'frequency', 'bg_50k.txt'))
    ap.add_argument('--earlier-main-list', action='append', default=[],
                    help='an earlier main list b_bulgarian.txt, or git:<commit>; may be repeated, '
                    'the lost forms are counted against the first')
    ap.add_argument('--earlier-label', action='append', default=[],
                    help='the name of each earlier list, in the same order')
    ap.add_argument('--transitivity-sample', default=os.path.join(HERE, 'transitivity_sample.tsv'),
                    help='verbs judged for transitivity, scored on this lemma list and on the '
                    'earlier ones given as git:<commit>')
    ap.add_argument('--verb-sample', default=os.path.join(HERE, 'blind_verb_sample.tsv'),
                    help='verbs judged for aspect and transitivity, scored on this lemma list and '
                    'on the earlier ones given as git:<commit>')
    args = ap.parse_args()
    rows = read_table(os.path.join(ROOT, 'data', 'paradigms', 'paradigms.txt'))
    lemmas = read_lemmas(os.path.join(HERE, 'lemmas.txt'))
    forms = generate(rows, lemmas)
    types = bgo.load_bgoffice(args.bgoffice)
    base, _ = bgo.lemma_lines(types, bgo.build_rows(types))
    long_pairs = set(name_lists.lemma_lines(args.bgoffice, base)[0])
    main_list = read_main_list(args.main_list)
    distinct = len({f.lower() for f in forms})
    if main_list[0] != distinct:
        print('%s: %d entries, but the lemma list makes %d forms without regard to case: build '
              'again' % (args.main_list, main_list[0], distinct), file=sys.stderr)
        sys.exit(1)
    labels = args.earlier_label + ['earlier list %d' % (i + 1) for i in
                                   range(len(args.earlier_label), len(args.earlier_main_list))]
    loaded = [(label, earlier_list(source)) for label, source in zip(labels, args.earlier_main_list)]
    earlier = [(label, keys) for label, (keys, _) in loaded]
    keys = main_list_keys(args.main_list)
    shares = frequency_shares(args.frequency, keys, earlier)
    ours = our_changes(rows, lemmas, forms, base, long_pairs)
    if earlier:
        lost = lost_forms(earlier[0][1], keys, types, ours)
        for f, c in lost:
            print('%s\t%s' % (f, c))
        shares += lost_table(earlier[0][0], lost, args.frequency)
    if os.path.exists(args.transitivity_sample):
        shares += transitivity_table(args.transitivity_sample, [('now', lemmas)] + [
            (label, lines) for label, (_, lines) in loaded if lines is not None])
    if os.path.exists(args.verb_sample):
        shares += verb_sample_table(args.verb_sample, [('now', lemmas)] + [
            (label, lines) for label, (_, lines) in loaded if lines is not None])
    write_report(rows, lemmas, forms, args.reference, types, os.path.join(HERE, 'REPORT.md'),
                 main_list, long_pairs, ours, shares)


if __name__ == '__main__':
    main()
