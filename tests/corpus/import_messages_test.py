#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-2.0-or-later
# The maintainer tool that takes sentence pairs from message catalogues: a small catalogue is
# compiled with msgfmt and read back through msgunfmt as the tool reads the real ones; only the
# plain one-line translations are kept, their accelerator marks taken out; the stamps'
# description files give their Bulgarian lines; a package's licence is checked against its
# copyright file. No network: the fixtures stand for the unpacked packages.
#
#   python3 tests/corpus/import_messages_test.py <data/corpus folder>
import importlib.util
import os
import subprocess
import sys
import tempfile
import unittest

FOLDER = sys.argv.pop(1) if len(sys.argv) > 1 else os.path.join(
    os.path.dirname(os.path.abspath(__file__)), '..', '..', 'data', 'corpus')
SPEC = importlib.util.spec_from_file_location(
    'import_messages', os.path.join(FOLDER, 'import_messages.py'))
tool = importlib.util.module_from_spec(SPEC)
SPEC.loader.exec_module(tool)

CATALOGUE = r'''msgid ""
msgstr ""
"Content-Type: text/plain; charset=UTF-8\n"
"Plural-Forms: nplurals=2; plural=(n != 1);\n"

msgid "Do you want to continue?"
msgstr "Искате ли да продължите?"

msgid "A rather long message that msgunfmt wraps over several lines of its output because it is far wider than its line"
msgstr "Доста дълго съобщение, което msgunfmt пренася на няколко реда, защото е много по-широко от реда"

msgctxt "menu"
msgid "Authentication failure"
msgstr "Грешка при удостоверяване"

msgid "Cannot open %s"
msgstr "Не може да се отвори %s"

msgid "Removed {count} packages"
msgstr "Премахнати са {count} пакета"

msgid "<b>Bold</b> text"
msgstr "<b>Получер</b> текст"

msgid "Fish &amp; chips"
msgstr "Риба и картофи"

msgid "_Open"
msgstr "_Отваряне"

msgid "&Save"
msgstr "&Запазване"

msgid "One file"
msgid_plural "Many files"
msgstr[0] "Един файл"
msgstr[1] "Много файлове"

msgid "First line\nSecond line"
msgstr "Първи ред\nВтори ред"

msgid "Name\tValue"
msgstr "Име\tСтойност"

msgid "Untranslated"
msgstr "Untranslated"

msgid "Only Latin letters"
msgstr "Tolko latinski bukvi"

msgid "Smile ☺"
msgstr "Усмивка ☺"

msgid "Not translated yet"
msgstr ""
'''


HEAD = 'msgid ""\nmsgstr "Content-Type: text/plain; charset=UTF-8\\n"\n\n'


def compiled(folder, name, po_text):
    """A catalogue compiled with msgfmt from PO text, as the packages ship them."""
    po = os.path.join(folder, name + '.po')
    mo = os.path.join(folder, name + '.mo')
    with open(po, 'w', encoding='utf-8') as f:
        f.write(po_text)
    subprocess.run(['msgfmt', '-o', mo, po], check=True)
    return mo


def written(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'w', encoding='utf-8') as f:
        f.write(text)


class MessageCatalogue(unittest.TestCase):
    def test_only_plain_one_line_translations_are_kept(self):
        with tempfile.TemporaryDirectory() as folder:
            pairs = tool.pairs_of_catalogue(compiled(folder, 'fixture', CATALOGUE))
        self.assertEqual(sorted(pairs), sorted([
            ('A rather long message that msgunfmt wraps over several lines of its output because '
             'it is far wider than its line',
             'Доста дълго съобщение, което msgunfmt пренася на няколко реда, защото е много '
             'по-широко от реда'),
            ('Authentication failure', 'Грешка при удостоверяване'),
            ('Do you want to continue?', 'Искате ли да продължите?'),
            ('Open', 'Отваряне'),
            ('Save', 'Запазване'),
        ]))

    def test_each_fault_leaves_the_entry_out(self):
        cases = [
            ({'msgid': 'Cannot open %s', 'msgstr': 'Не може да се отвори %s'}, 'printf'),
            ({'msgid': 'Use 100% of it', 'msgstr': 'Ползвай го 100%'}, 'percent'),
            ({'msgid': 'Removed {count}', 'msgstr': 'Премахнати {count}'}, 'brace'),
            ({'msgid': 'Hail, $name!', 'msgstr': 'Здравей, $name!'}, 'dollar name'),
            ({'msgid': 'Gold: ${gold}', 'msgstr': 'Злато: ${gold}'}, 'dollar brace'),
            ({'msgid': 'Saved in $(ARG1)', 'msgstr': 'Запазено в $(ARG1)'}, 'dollar bracket'),
            ({'msgid': 'Welcome', 'msgstr': 'Добре дошъл, $name'}, 'dollar in the translation'),
            ({'msgid': '<i>Note</i>', 'msgstr': '<i>Бележка</i>'}, 'markup'),
            ({'msgid': 'Fish &amp; chips', 'msgstr': 'Риба и картофи'}, 'entity'),
            ({'msgid': '_Save _As', 'msgstr': '_Запазване _като'}, 'two accelerators'),
            ({'msgid': 'max_size', 'msgstr': 'Най-голям размер'}, 'a name with "_"'),
            ({'msgid': 'Level _1', 'msgstr': 'Ниво _1'}, '"_" before a digit'),
            ({'msgid': 'One', 'msgid_plural': 'Many', 'msgstr[0]': 'Един'}, 'plural'),
            ({'msgid': 'A\nB', 'msgstr': 'А\nБ'}, 'line break'),
            ({'msgid': 'A line', 'msgstr': 'Един\r\nред'}, 'line break in the translation'),
            ({'msgid': 'Plain', 'msgstr': ''}, 'untranslated'),
            ({'msgid': '_Plain', 'msgstr': 'Plain'}, 'untranslated once the mark is out'),
            ({'msgid': '', 'msgstr': 'Content-Type: text/plain'}, 'header'),
        ]
        for entry, why in cases:
            self.assertIsNone(tool.keep(entry), why)

    def test_accelerator_marks_are_taken_out(self):
        cases = [
            ('Save _As', 'Запазване _като', ('Save As', 'Запазване като')),
            ('~Open...', '~Отваряне...', ('Open...', 'Отваряне...')),
            ('&Save', 'За&пазване', ('Save', 'Запазване')),
            ('Sa_ve', '_Запазване', ('Save', 'Запазване')),
            ('Fish & chips', 'Риба & картофи', ('Fish & chips', 'Риба & картофи')),
            ('Home ~/ folder', 'Папка ~/', ('Home ~/ folder', 'Папка ~/')),
            ('Costs $.25', 'Струва $.25', ('Costs $.25', 'Струва $.25')),
        ]
        for english, bulgarian, pair in cases:
            self.assertEqual(tool.keep({'msgid': english, 'msgstr': bulgarian}), pair, english)

    def test_blanks_are_evened_out(self):
        self.assertEqual(tool.keep({'msgid': '  Two   blanks ', 'msgstr': 'Два  интервала'}),
                         ('Two blanks', 'Два интервала'))


class StampDescriptions(unittest.TestCase):
    def test_catalogues_then_the_stamps_in_a_fixed_order(self):
        with tempfile.TemporaryDirectory() as root:
            locale = os.path.join(root, 'usr', 'share', 'locale', 'bg', 'LC_MESSAGES')
            os.makedirs(locale)
            compiled(locale, 'game', HEAD + 'msgid "Quit"\nmsgstr "Изход"\n')
            other = os.path.join(root, 'usr', 'share', 'locale', 'de', 'LC_MESSAGES')
            os.makedirs(other)
            compiled(other, 'game', HEAD + 'msgid "Quit"\nmsgstr "Beenden"\n')
            stamps = os.path.join(root, 'usr', 'share', 'tuxpaint', 'stamps')
            written(os.path.join(stamps, 'animals', 'cat.txt'),
                    'A cat.\nbe.utf8=Кот.\nbg.utf8=Котка.\nde.utf8=Eine Katze.\n')
            written(os.path.join(stamps, 'animals', 'ant.txt'), 'An ant.\nbg.utf8=Мравка.\n')
            written(os.path.join(stamps, 'animals', 'dog.txt'), 'A dog.\nde.utf8=Ein Hund.\n')
            written(os.path.join(stamps, 'animals', 'empty.txt'), '')
            self.assertEqual(tool.catalogues_of(root), [
                ('game.mo', [('Quit', 'Изход')]),
                ('stamps', [('An ant.', 'Мравка.'), ('A cat.', 'Котка.')]),
            ])

    def test_a_package_without_stamps_has_no_stamp_catalogue(self):
        with tempfile.TemporaryDirectory() as root:
            os.makedirs(os.path.join(root, 'usr', 'share', 'tuxpaint', 'stamps'))
            self.assertEqual(tool.catalogues_of(root), [])


DEP5 = """Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: example

Files: *
Copyright: 2020 The translators
License: {star}

Files: po/de.po
Copyright: 2021 Someone
License: GPL-2+

Files: debian/*
License: GPL-2+

License: GPL-2+
 This program is free software.
"""


class CopyrightFiles(unittest.TestCase):
    def test_the_licence_taken_must_stand_in_the_copyright_file(self):
        taken = 'GPL-2+'
        cases = [
            (DEP5.format(star='GPL-2+'), 'GPL-2+', tool.FILES + 'GPL-2+', True),
            (DEP5.format(star='GPL-3+'), 'GPL-2+', tool.FILES + 'GPL-2+', False),
            (DEP5.format(star='MPL-2.0'), 'MPL-2.0', tool.FILES + 'MPL-2.0', True),
            (DEP5.format(star='MPL-2.0') + ' This Source Code Form is "Incompatible With\n'
             ' Secondary Licenses", as defined by the MPL.\n', 'MPL-2.0',
             tool.FILES + 'MPL-2.0', False),
            ('  it under the terms of the GNU General Public License version 2\n'
             '        or at your option any later version.\n', taken,
             'General Public License version 2 or at your option any later version', True),
            ('  it under the terms of the GNU General Public License version 3\n'
             '        or at your option any later version.\n', taken,
             'General Public License version 2 or at your option any later version', False),
            ('License: GNU GPL; some portions public domain.\n', taken, tool.FILES + 'GPL-2+',
             False),
        ]
        for text, licence, phrase, shown in cases:
            fault = tool.licence_fault('example', text, licence, phrase)
            self.assertEqual(fault is None, shown, (phrase, fault))

    def test_every_package_taken_combines_under_the_gpl_2_or_later(self):
        combining = {'GPL-2+', 'LGPL-2+', 'LGPL-2.1+', 'LGPL-2 or LGPL-3', 'MPL-2.0', 'MIT',
                     'BSD-3-clause or GPL'}
        names = [package for package, _, _ in tool.PACKAGES]
        self.assertEqual(len(names), len(set(names)))
        for package, licence, _ in tool.PACKAGES:
            self.assertIn(licence, combining, package)
            self.assertNotIn(package, tool.LEFT_OUT, package)


if __name__ == '__main__':
    unittest.main()
