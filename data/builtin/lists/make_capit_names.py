#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-2.0-or-later
# data/builtin/lists/make_capit_names.py: maintainer tool that writes the names of states,
# institutions, laws and parties of b_bulgarian_capit.txt beside it. The build never runs it: the
# list file is the source of truth.
#
#   python3 data/builtin/lists/make_capit_names.py [main list] [iso-codes folder]
#
# Two sources of names whose first word is a common word ("Обединено кралство", "Закон за
# акцизите", "Българска социалистическа партия"): written with a capital inside a sentence, that
# word is no name to the morphology, and the check of capitals inside a sentence would report it.
# - The Bulgarian names of the states of iso-codes (Debian's package `iso-codes`, LGPL-2.1+): the
#   translations of ISO 3166-1 (the states now, their short and official names) and ISO 3166-3
#   (states that were), read from their message catalogues `iso_3166-1.mo` and `iso_3166-3.mo`.
#   Every two words in a row of a name whose first is written with a capital and is a common word
#   make a key ("Република_Северна", "Северна_Македония"); a name's part after a comma counts as a
#   name of its own ("Корея, Република"). A first word takes its article forms only when it is an
#   adjective before a small word ("Обединеното_кралство", never "Южната_Корея"). Names of saints ("Свети Мартин", "Света Елена") stay out:
#   the key would hide a wrong capital of "свети" before the saint's name.
# - The names written out below (NAMES): the institutions of the Bulgarian state, its laws and
#   codes, its parties, and the bodies of the European Union and of other states as Bulgarian
#   news writes them; our own work. Only the first two words of a name make its key.
# Each key is made again with the first word in the article forms the morphology gives it, when the
# second word is a small one: an adjective's in the gender and number of the second word
# ("Обединеното_кралство", "Българската_социалистическа"), and for the names written out below a
# noun's too before a word that is no noun or adjective ("Закона_за", "Законът_за"); before a name the first word keeps its form ("Северна_
# Македония", "Република_България"). Its analyses in the lemma list
# (`data/lemmas/lemmas.txt`, bgoffice, GPL-2) and the paradigm rows (`data/paradigms/paradigms.txt`)
# give the forms of the same lemma and row with the article. A key is kept only when its first
# word, in small letters, stands in the main word list the build makes (`<build>/start/alt/
# b_bulgarian.txt`, where names keep their capital); a key that stands elsewhere in the list file
# is left to that line. The keys go, with their notes, between the two marker lines of the list
# file; the rest of the file stays as it is.
import gettext
import os
import sys

from make_capit_places import write_between

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(os.path.dirname(HERE)))
LIST_FILE = os.path.join(HERE, 'b_bulgarian_capit.txt')
LEMMAS = os.path.join(ROOT, 'data', 'lemmas', 'lemmas.txt')
PARADIGMS = os.path.join(ROOT, 'data', 'paradigms', 'paradigms.txt')
ISO_CATALOGUES = ['iso_3166-1.mo', 'iso_3166-3.mo']
BEGIN = '# --- made by make_capit_names.py from here on; do not edit by hand ---'
END = '# --- end of the lines made by make_capit_names.py ---'

# The first words of saints' names: "свети Никола" is a person with a title written small.
SAINTS = {'свети', 'света', 'свето', 'светите'}

# Institutions of the Bulgarian state, in their indefinite form.
STATE = '''Народно събрание; Министерски съвет; Конституционен съд; Върховен касационен съд;
Върховен административен съд; Висш съдебен съвет; Висш адвокатски съвет; Инспекторат към Висшия
съдебен съвет; Софийски районен съд; Софийски градски съд; Специализиран наказателен съд;
Апелативен съд; Апелативен специализиран наказателен съд;
Съдебна палата; Сметна палата;
Национален статистически институт; Национален осигурителен институт; Национална агенция за
приходите; Национална здравноосигурителна каса; Национален институт по метеорология и хидрология;
Национален съвет за тристранно сътрудничество; Национална служба за охрана; Национална следствена
служба; Национална художествена галерия; Национален дворец на културата; Национален стадион;
Национален исторически музей; Национален фонд; Национална електрическа компания; Национална
компания „Железопътна инфраструктура“; Национален борд по туризъм; Българска народна банка;
Българска банка за развитие; Българска агенция по безопасност на храните; Българска академия на
науките; Български енергиен холдинг; Български държавни железници; Българско национално радио;
Българска национална телевизия; Българска телеграфна агенция; Български футболен съюз; Български
олимпийски комитет; Български червен кръст; Столична община; Столичен общински съвет; Държавна
агенция „Национална сигурност“; Държавна агенция за бежанците; Държавна агенция за закрила на
детето; Държавна комисия по сигурността на информацията; Държавен фонд „Земеделие“; Държавна
агенция „Разузнаване“; Главна дирекция „Национална полиция“; Главна дирекция „Гранична
полиция“; Главна дирекция „Пожарна безопасност и защита на населението“; Главна прокуратура;
Специализирана прокуратура; Европейска прокуратура; Изпълнителна агенция по горите; Изпълнителна
агенция „Автомобилна администрация“; Агенция за държавна финансова инспекция; Агенция по
заетостта; Агенция за социално подпомагане; Агенция за хората с увреждания; Агенция по вписванията;
Агенция „Митници“; Агенция „Пътна инфраструктура“; Агенция за ядрено регулиране; Комисия за
финансов надзор; Комисия за защита на конкуренцията; Комисия за защита на личните данни; Комисия за
защита от дискриминация; Комисия за енергийно и водно регулиране; Комисия за регулиране на
съобщенията; Комисия за противодействие на корупцията; Централна избирателна комисия; Съвет за
електронни медии; Съвет за икономическа политика; Съвет по сигурността; Консултативен съвет за
национална сигурност; Регионална здравна инспекция; Регионална дирекция по горите; Областна
дирекция на МВР; Областна администрация; Прокуратура на Републиката; Държавен вестник; Министерство на финансите; Министерство
на вътрешните работи; Министерство на отбраната; Главен щаб на армията; Съвместно командване на
силите; Военноморски сили; Военновъздушни сили; Сухопътни войски; Сили за специални операции;
Военна академия; Медицинска академия; Военномедицинска академия; Университетска болница;
Национална гвардейска част; Светия синод; Софийска митрополия; Софийска филхармония;
Софийска опера и балет; Народен театър; Сатиричен театър; Народна библиотека; Национална
библиотека; Софийски университет; Медицински университет; Технически университет; Икономически
университет; Нов български университет; Американски университет в България; Аграрен университет;
Лесотехнически университет; Великотърновски университет; Пловдивски университет; Югозападен
университет; Русенски университет; Шуменски университет; Тракийски университет; Съюз на
българските писатели; Съюз на българските художници; Съюз на архитектите; Съюз на журналистите;
Камара на строителите; Камара на архитектите; Лекарски съюз; Български лекарски съюз; Съюз на
юристите; Адвокатска колегия; Българска стопанска камара;
Търговско-промишлена палата; Българска търговско-промишлена палата; Асоциация на индустриалния капитал;
Асоциация на българските градове; Конфедерация на независимите синдикати; Изпълнителен комитет; Конфедерация на труда
„Подкрепа“; Национално сдружение на общините; Фонд за гарантиране на влоговете; Фонд „Мирно
време“; Фонд „Сигурност на електроенергийната система“; Сребърен фонд; Държавен резерв;
Гражданска защита'''

# Laws and codes: every law is "Закон за ..."; the codes and the constitution by their names.
LAWS = '''Закон за; Кодекс на; Кодекс за; Наказателен кодекс; Наказателно-процесуален кодекс;
Граждански процесуален кодекс; Административнопроцесуален кодекс; Изборен кодекс; Семеен кодекс;
Кодекс на труда; Кодекс за социално осигуряване; Данъчно-осигурителен процесуален кодекс; Кодекс
на търговското корабоплаване; Търговски закон; Изборен закон; Конституция на Република България;
Търновска конституция; Закон за държавния бюджет'''

# Parties and alliances of Bulgarian politics, then and now.
PARTIES = '''Българска социалистическа партия; Българска комунистическа партия; Българска работническа
партия; Български земеделски народен съюз; Движение за права и свободи; Съюз на демократичните
сили; Демократична опозиция; Демократична партия; Демократична България; Демократи за силна
България; Обединени демократични сили; Граждани за европейско развитие на България; Продължаваме
промяната; Отечествен фронт; Обединени патриоти; Патриотичен фронт;
Национален фронт за спасение на България; Реформаторски блок; Синя коалиция; Коалиция за
България; Национално движение Симеон Втори; Национално движение за стабилност и възход; Зелено
движение; Земеделски съюз; Европейска народна партия; Партия на европейските социалисти'''

# The European Union, other states and international bodies.
WORLD = '''Европейски съюз; Европейска комисия; Европейски парламент; Европейски съвет; Съвет на
Европейския съюз; Съвет на Европа; Съвет на министрите; Европейска централна банка; Европейски
съд; Съд на Европейския съюз; Европейска сметна палата; Европейска инвестиционна банка; Европейска
банка за възстановяване и развитие; Европейски икономически и социален комитет; Европейска служба
за борба с измамите; Европейски фонд за регионално развитие; Европейски социален фонд; Европейско
икономическо пространство; Шенгенско пространство; Северноатлантически договор; Северноатлантически
съюз; Организация на обединените нации; Обединени нации; Съвет за сигурност; Общо събрание на ООН;
Международен валутен фонд; Международен съд; Международен наказателен съд; Международна организация
на труда; Международна агенция за атомна енергия; Международен олимпийски комитет; Световна банка;
Световна здравна организация; Световна търговска организация; Държавен департамент; Бял дом;
Държавна дума; Върховен съд на САЩ; Камара на представителите; Камара на общините; Камара на
лордовете; Федерален резерв; Федерално бюро за разследване; Централно разузнавателно управление;
Европейска агенция по околна среда; Дунавска комисия; Черноморско икономическо сътрудничество;
Оперативна програма; Програма за развитие на селските райони; План за възстановяване и
устойчивост; Механизъм за възстановяване и устойчивост'''

NAMES = [('state', STATE), ('law', LAWS), ('party', PARTIES), ('world', WORLD)]

# The article slots of a slot: adjectives (masculine, feminine, neuter, plural) and nouns by gender.
ADJECTIVE_ARTICLES = {0: [1, 2], 3: [4], 5: [6], 7: [8]}
MASCULINE_ARTICLES = {0: [1, 2], 3: [4]}
OTHER_NOUN_ARTICLES = {0: [1], 2: [3]}


def read_paradigms():
    rows, order = {}, []
    with open(PARADIGMS, encoding='utf-8') as f:
        for line in f:
            if line.startswith('#') or not line.strip():
                continue
            head, endings = line.rstrip('\n').split(' : ')
            number, name, cut, letterpos, _ = head.split()
            rows[name] = (int(number), int(cut), int(letterpos), endings.split())
            order.append(name)
    return rows, order


def form_of(lemma, row, slot):
    _, cut, letterpos, endings = row
    if slot >= len(endings) or endings[slot] == '-':
        return None
    ending = endings[slot].split('/')[0]
    ending = '' if ending == '0' else ending
    stem = lemma[:len(lemma) - cut] if cut else lemma
    return stem + ending.replace('?', lemma[-letterpos] if letterpos else '')


def morphology():
    """{form: [(lemma, row name, slot)]} of the noun and adjective rows, and the rows."""
    rows, order = read_paradigms()
    at = {name: i for i, name in enumerate(order)}
    nouns = set(order[at['1']:at['75'] + 1])
    adjectives = set(order[at['76']:at['89a'] + 1]) | set(order[at['106']:at['113'] + 1])
    analyses = {}
    with open(LEMMAS, encoding='cp1251') as f:
        for line in f:
            parts = line.split()
            if len(parts) < 2 or (parts[1] not in nouns and parts[1] not in adjectives):
                continue
            lemma, name = parts[0], parts[1]
            for slot in range(len(rows[name][3])):
                form = form_of(lemma, rows[name], slot)
                if form:
                    analyses.setdefault(form.lower(), []).append((lemma, name, slot))
    return analyses, rows, nouns


def agreement_slots(second, analyses, rows, nouns):
    """The adjective slots (0, 3, 5, 7) a word before `second` agrees in, or None for any."""
    slots = set()
    for _, name, slot in analyses.get(second.lower(), []):
        if name not in nouns:
            slots.add(slot if slot in (0, 3, 5, 7) else -1)
        elif rows[name][0] <= 102:
            slots.add({0: 0, 3: 7}.get(slot, -1))
        else:
            slots.add({0: 3 if rows[name][0] <= 133 else 5, 2: 7}.get(slot, -1))
    slots.discard(-1)
    return slots or None


def article_forms(first, second, analyses, rows, nouns, nouns_too):
    """The first word and its forms with the article, written with its capital: an adjective's in
    the gender and number of the second word ("Обединеното_кралство"); a noun's only when nouns_too
    and before a small word that is neither a noun nor an adjective ("Закона_за"), never before a
    name ("Република_Ангола")."""
    out = [first]
    if not second[0].islower():
        return out
    agree = agreement_slots(second, analyses, rows, nouns)
    for lemma, name, slot in analyses.get(first.lower(), []):
        number = rows[name][0]
        if name not in nouns:
            if agree is not None and slot not in agree:
                continue
            articles = ADJECTIVE_ARTICLES
        elif not nouns_too or agree is not None:
            continue
        elif number <= 102:
            articles = MASCULINE_ARTICLES
        else:
            articles = OTHER_NOUN_ARTICLES
        for article in articles.get(slot, []):
            form = form_of(lemma, rows[name], article)
            if form:
                form = first[0] + form[1:]
                if form not in out:
                    out.append(form)
    return out


def iso_names(folder):
    names = []
    for catalogue in ISO_CATALOGUES:
        with open(os.path.join(folder, catalogue), 'rb') as f:
            translations = gettext.GNUTranslations(f)
        for english, bulgarian in sorted(translations._catalog.items()):
            if english and isinstance(english, str) and bulgarian != english:
                for part in bulgarian.split(','):
                    names.append((catalogue, part.strip(), english))
    return names


def pairs_of(name, every_pair):
    words = name.replace('(', ' ').replace(')', ' ').split()
    pairs = []
    for i in range(len(words) - 1):
        if every_pair or i == 0:
            pairs.append((words[i], words[i + 1]))
    return pairs


def main():
    main_path = (sys.argv[1] if len(sys.argv) > 1 else
                 os.path.join(ROOT, 'build', 'start', 'alt', 'b_bulgarian.txt'))
    iso_folder = sys.argv[2] if len(sys.argv) > 2 else '/usr/share/locale/bg/LC_MESSAGES'
    with open(main_path, encoding='cp1251') as f:
        main_list = {line.split(' ')[0].rstrip('\r\n') for line in f}
    analyses, rows, nouns = morphology()
    with open(LIST_FILE, encoding='utf-8') as f:
        text = f.read().split('\n')
    begin, end = text.index(BEGIN), text.index(END)
    elsewhere = set()
    for line in text[:begin] + text[end + 1:]:
        if line and not line.startswith('#'):
            elsewhere.update(k.lower() for k in line.split('#')[0].split())

    seen, generated = set(), []

    def add(first, second, note, nouns_too):
        if not first[0].isupper() or first.lower() in SAINTS or first.lower() not in main_list:
            return
        if not all(c.isalpha() or c == '-' for c in first + second):
            return
        keys = []
        for form in article_forms(first, second, analyses, rows, nouns, nouns_too):
            key = form + '_' + second
            if form.lower() in main_list and key.lower() not in seen | elsewhere:
                seen.add(key.lower())
                keys.append(key)
        if keys:
            generated.append('%s # %s' % (' '.join(keys), note))

    for catalogue, name, english in iso_names(iso_folder):
        for first, second in pairs_of(name, True):
            add(first, second, '«%s» (%s), iso-codes %s' % (name, english, catalogue), False)
    for kind, names in NAMES:
        for name in ' '.join(names.split()).split('; '):
            for first, second in pairs_of(name, False):
                add(first, second, '%s «%s»' % (kind, name), True)
    write_between(BEGIN, END, generated)
    print('%d lines written to %s' % (len(generated), LIST_FILE))


if __name__ == '__main__':
    main()
