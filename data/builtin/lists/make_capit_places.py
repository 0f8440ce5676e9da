#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-2.0-or-later
# data/builtin/lists/make_capit_places.py: maintainer tool that writes the place names of
# b_bulgarian_capit.txt beside it. The build never runs it: the list file is the source of truth.
#
#   python3 data/builtin/lists/make_capit_places.py [bgoffice data folder] [main list]
#
# bgoffice's list of Bulgarian towns and villages (all_towns_and_villages.dat) gives every word of
# a place name as a word of its own ("Стара", "Загора"), so it cannot say which words make one name.
# The names are written out below (PLACES), each the name of a Bulgarian town or village whose
# first word is a common word ("стара", "долни", "бяла"): written with a capital inside a sentence,
# that word is no name to the morphology. The tool keeps a name only when every word of it stands in
# the towns list and its first word, in small letters, stands in the main word list the build makes
# (`<build>/start/alt/b_bulgarian.txt`, where names keep their capital); it stops at a name that
# fails. Each name gives the key of its first two words joined by "_", on a line of its own with its
# note, in the section between the two marker lines of the list file; the rest of the file stays as
# it is. A name that also names a person with a title written small ("цар Калоян", "свети Никола",
# "братя Миладинови") stays out: the key would hide a wrong capital before the person's name.
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(os.path.dirname(HERE)))
LIST_FILE = os.path.join(HERE, 'b_bulgarian_capit.txt')
TOWNS_FILE = os.path.join('various', 'names', 'bg_towns', 'all_towns_and_villages.dat')
BEGIN = '# --- made by make_capit_places.py from here on; do not edit by hand ---'
END = '# --- end of the lines made by make_capit_places.py ---'

# Towns.
TOWNS = '''Стара Загора, Нова Загора, Велико Търново, Малко Търново, Горна Оряховица,
Долна Оряховица, Долни Дъбник, Долна Митрополия, Долна баня, Долни Чифлик, Бяла Слатина,
Бяла Черква, Червен бряг, Нови пазар, Нови Искър, Ново село, Две могили, Полски Тръмбеш,
Генерал Тошево, Свети Влас, Вълчи дол, Момин проход'''

# Villages, resorts and quarters.
VILLAGES = '''Горна Малина, Горна баня, Слънчев бряг, Минерални бани, Горни Дъбник, Горна Митрополия,
Горни Лом, Долни Лом, Бели Лом, Бели Искър, Бели Осъм, Черни Осъм, Бял извор, Бели бряг,
Стара Кресна, Стара река, Нова Черна, Нова махала, Голямо Враново, Малко Враново, Голям извор,
Голяма Желязна, Голямо Буково, Голямо Дряново, Голямо Ново, Голям Чардак, Малък Чардак,
Голям Дервент, Голям манастир, Малък манастир, Голямо Шарково, Малко Шарково, Голямо Кадиево,
Малко Кадиево, Малко Тръново, Малки Вършец, Горна Студена, Долна Студена, Горна Кремена,
Долна Кремена, Горна Бешовица, Долна Бешовица, Горни Вадин, Долни Вадин, Горна Липница,
Долна Липница, Горна Градешница, Долна Градешница, Горна Вереница, Долна Вереница,
Горна Гращица, Долна Гращица, Горни Цибър, Долни Цибър, Горни Богров, Долни Богров, Горни Окол,
Долни Окол, Долни Пасарел, Горна Диканя, Долна Диканя, Горна Секирна, Долна Секирна,
Горна Хубавка, Долна Хубавка, Горни Домлян, Долни Домлян, Горни Главанак, Долни Главанак,
Горно Камарци, Долно Камарци, Горско Сливово, Горско Абланово, Горско Калугерово, Горско Косово,
Бяла река, Бяла вода, Бяло поле, Черни връх, Черна гора, Червена вода, Червена могила, Нови хан,
Ново Паничарево, Старо Оряхово, Старо село, Старо Железаре, Дълги дел, Дълго поле, Дълбок извор,
Три кладенци, Пет могили, Вълчи извор, Овчи кладенец, Орлов дол, Цар Петрово, Цар Шишманово,
Цар Симеоново, Хан Аспарухово, Генерал Инзово, Генерал Колево, Генерал Кантарджиево,
Генерал Киселово, Генерал Мариново, Капитан Андреево, Капитан Димитрово, Полковник Серафимово,
Полковник Ламбриново, Професор Иширково, Доктор Йосифово, Ефрейтор Бакалово, Патриарх Евтимово,
Екзарх Антимово'''

PLACES = [(name.strip(), kind) for text, kind in ((TOWNS, 'town'), (VILLAGES, 'village'))
          for name in text.replace('\n', ' ').split(',')]


def words_of(path):
    """The words after the "Думи:" line of a bgoffice file (Windows-1251)."""
    with open(path, encoding='cp1251') as f:
        lines = [line.strip() for line in f]
    return {w for w in lines[lines.index('Думи:') + 1:] if w}


def main_list(path):
    with open(path, encoding='cp1251') as f:
        return {line.split(' ')[0].rstrip('\r\n') for line in f}


def lines_of(towns, main):
    out, seen, failed = [], set(), []
    for name, kind in PLACES:
        words = name.split()
        first = words[0].lower()
        missing = [w for w in words if w[0].upper() + w[1:] not in towns]
        if len(words) != 2 or missing or first not in main:
            failed.append(name)
            continue
        key = '_'.join(words)
        if key.lower() in seen:
            sys.exit('"%s" stands twice' % name)
        seen.add(key.lower())
        out.append('%s # %s «%s»; bgoffice all_towns_and_villages.dat, first word the common word '
                   '«%s»' % (key, kind, name, first))
    if failed:
        sys.exit('not two words of the towns list with a common first word: ' + ', '.join(failed))
    return out


def write_between(begin_line, end_line, generated):
    """Puts the lines between the two marker lines of the list file; the rest stays as it is."""
    with open(LIST_FILE, encoding='utf-8') as f:
        text = f.read().split('\n')
    begin, end = text.index(begin_line), text.index(end_line)
    text[begin + 1:end] = generated
    with open(LIST_FILE, 'w', encoding='utf-8') as f:
        f.write('\n'.join(text))


def main():
    bgoffice = sys.argv[1] if len(sys.argv) > 1 else '/work/shared/data/bgoffice/data'
    main_path = (sys.argv[2] if len(sys.argv) > 2 else
                 os.path.join(ROOT, 'build', 'start', 'alt', 'b_bulgarian.txt'))
    generated = lines_of(words_of(os.path.join(bgoffice, TOWNS_FILE)), main_list(main_path))
    write_between(BEGIN, END, generated)
    print('%d place names written to %s' % (len(generated), LIST_FILE))


if __name__ == '__main__':
    main()
