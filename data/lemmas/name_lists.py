# SPDX-License-Identifier: GPL-2.0-or-later
# data/lemmas/name_lists.py: the lemma lines of bgoffice's two long lists of proper names, the
# personal names and surnames (all_names_and_families.dat) and the Bulgarian towns and villages
# (all_towns_and_villages.dat).
#
# The lists give bare words. Which row a name goes to is decided from bgoffice's own rank lists
# (names_rank.dat holds first names, families_rank.dat surnames) and from the name's ending; the
# rules are written out in RULES.md beside this file. A name bgoffice's typed files (201-207)
# already class keeps that class.
import os

NAMES_DIR = os.path.join('various', 'names', 'names_and_families')
TOWNS_FILE = os.path.join('various', 'names', 'bg_towns', 'all_towns_and_villages.dat')

# Endings of the feminine form of Bulgarian and Russian surnames (and of the Russian patronymics,
# which bgoffice lists with the surnames); every other surname is masculine or does not change for
# a woman ("Кеворкян", "Петрусенко"), which bgoffice classes as masculine (203).
FEMININE_SURNAME_ENDINGS = ('ова', 'ева', 'ина', 'ска', 'цка', 'шка', 'зка', 'вна', 'ая')

# First names in -а or -я that are men's names.
MALE_IN_A = set('''Никола Илия Сава Коста Тома Лука Захария Еремия Йона Альоша Володя Драгия Миша
Гриша Паша Дима Коля Костя Митя Юра Серьожа Толя Федя Вася Никита Мустафа Зия Новица
Драгиша'''.split())

# First names that are given to men and women alike.
BOTH_GENDERS = set('''Саша Женя Валя Мина Пепи Кристи Гери Ники Дани Краси Джеки Стефи'''.split())

# Women's names in -и, -е, -у: diminutives ("Цвети", "Ленче") and Armenian, Greek, Turkish and
# western names.
FEMALE_NOT_IN_A = set('''Анни Мари Такухи Цвети Люси Софи Вартухи Лени Анели Бети Дирухи Елени
Нелли Аракси Грети Роси Ахавни Гени Зарухи Сузи Азадухи Леди Сърпухи Тани Хайгухи Василики Вики
Дейзи Джени Дороти Жули Кали Лоти Сирухи Шели Агати Арменухи Веси Ирини Лори Макрухи Марианти
Мариели Мариети Пелаги Розали Стели Хриши Шери Агапи Алики Амарилохи Амили Аргиропи Арети Арпи
Беджухи Беки Биби Варвари Венети Вержухи Винети Деси Дихранухи Елпиники Еранухи Етери Еужени Зои
Исгухи Искухи Йоанели Камели Клеоники Лейли Маркрухи Милахрини Мици Нанси Натали Назели Нишанухи
Ноеми Персефони Попи Руби Сарпухи Севасти Серпухи Сиси Софиети Такуи Труди Фотини Франсухи Хеди
Ламбрини Пипи Стаси Йоли Люли
Цвете Беатриче Хрипсиме Хриисиме Мелине Илзе Адрине Арсине Гаяне Каяне Макрине Хермине Айше Анифе
Анкине Армине Арпине Артине Бание Веркине Емине Епраксе Зекерие Либуше Люсине Мариане Марие
Милуше Надие Неврие Нежмие Незие Рафие Роземарие Саре Себиле Хайрие Хуляне Цолине Шарлоте Шекибе
Шемсие Мефтуне Ленче Еленче Анче Кинче Линче Сийче Фанче Фенче'''.split())


# Letters of Russian that Bulgarian does not write. The names that hold them are misspellings
# ("Лаэаров" for "Лазаров", "Цыеткова" for "Цветкова") or Russian spellings ("Малых"); the lemma
# list cannot hold them and they are left out.
NOT_BULGARIAN = set('эыЭЫёЁ')


def read_words(path):
    """The words after "Думи:" of a bgoffice file, one a line, in file order."""
    text = open(path, encoding='cp1251').read()
    return [w.strip() for w in text.split('Думи:', 1)[1].split('\n') if w.strip()]


def read_rank(path):
    return {line.split('\t')[0] for line in open(path, encoding='cp1251') if line.strip()}


def surname_row(name):
    return '204' if name.endswith(FEMININE_SURNAME_ENDINGS) else '203'


def first_name_rows(name):
    """The rows of a first name, and a note when the ending only guessed its gender."""
    if name in BOTH_GENDERS:
        return ['206', '207'], ''
    if name in FEMALE_NOT_IN_A:
        return ['207'], ''
    if name.endswith(('а', 'я')):
        return (['206'] if name in MALE_IN_A else ['207']), ''
    if name.endswith(('и', 'е', 'у')):
        return ['206'], 'ends in "%s", which men\'s and women\'s names share' % name[-1]
    return ['206'], ''


def lemma_lines(data_dir, known):
    """The lines of the two long lists that `known` (lemma, row) pairs lack, and the first names
    whose gender was guessed or that were left out: (lines, [(name, row, why)])."""
    have = set(known)
    first_name_rows_known = {'206', '207'}
    surname_rows_known = {'203', '204'}
    typed_first = {w for w, n in have if n in first_name_rows_known}
    typed_surname = {w for w, n in have if n in surname_rows_known}
    first_names = read_rank(os.path.join(data_dir, NAMES_DIR, 'names_rank.dat'))
    surnames = read_rank(os.path.join(data_dir, NAMES_DIR, 'families_rank.dat'))
    out, guessed = [], []

    def add(lemma, row):
        if (lemma, row) not in have:
            have.add((lemma, row))
            out.append((lemma, row))

    for name in read_words(os.path.join(data_dir, NAMES_DIR, 'all_names_and_families.dat')):
        if NOT_BULGARIAN & set(name):
            guessed.append((name, '-', 'left out: holds a letter Bulgarian does not write'))
            continue
        if name in first_names and name not in typed_first:
            rows, why = first_name_rows(name)
            for row in rows:
                add(name, row)
            if why:
                guessed.append((name, rows[0], why))
        # A name of neither rank list has the shape of a surname in all but a few cases.
        if (name in surnames or name not in first_names) and name not in typed_surname:
            add(name, surname_row(name))
    for town in read_words(os.path.join(data_dir, TOWNS_FILE)):
        if NOT_BULGARIAN & set(town):
            guessed.append((town, '-', 'left out: holds a letter Bulgarian does not write'))
            continue
        add(town, 'alltowns')
    return out, guessed
