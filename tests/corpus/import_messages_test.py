#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-2.0-or-later
# The maintainer tool that takes sentence pairs from message catalogues: a small catalogue is
# compiled with msgfmt and read back through msgunfmt as the tool reads the real ones; only the
# plain one-line translations are kept.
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


class MessageCatalogue(unittest.TestCase):
    def test_only_plain_one_line_translations_are_kept(self):
        with tempfile.TemporaryDirectory() as folder:
            po = os.path.join(folder, 'fixture.po')
            mo = os.path.join(folder, 'fixture.mo')
            with open(po, 'w', encoding='utf-8') as f:
                f.write(CATALOGUE)
            subprocess.run(['msgfmt', '-o', mo, po], check=True)
            pairs = tool.pairs_of_catalogue(mo)
        self.assertEqual(sorted(pairs), sorted([
            ('A rather long message that msgunfmt wraps over several lines of its output because '
             'it is far wider than its line',
             'Доста дълго съобщение, което msgunfmt пренася на няколко реда, защото е много '
             'по-широко от реда'),
            ('Authentication failure', 'Грешка при удостоверяване'),
            ('Do you want to continue?', 'Искате ли да продължите?'),
        ]))

    def test_each_fault_leaves_the_entry_out(self):
        cases = [
            ({'msgid': 'Cannot open %s', 'msgstr': 'Не може да се отвори %s'}, 'printf'),
            ({'msgid': 'Use 100% of it', 'msgstr': 'Ползвай го 100%'}, 'percent'),
            ({'msgid': '<i>Note</i>', 'msgstr': '<i>Бележка</i>'}, 'markup'),
            ({'msgid': 'Save _As', 'msgstr': 'Запазване _като'}, 'accelerator'),
            ({'msgid': 'Save As', 'msgstr': 'Запазване &като'}, 'accelerator in the translation'),
            ({'msgid': 'One', 'msgid_plural': 'Many', 'msgstr[0]': 'Един'}, 'plural'),
            ({'msgid': 'A\nB', 'msgstr': 'А\nБ'}, 'line break'),
            ({'msgid': 'A line', 'msgstr': 'Един\r\nред'}, 'line break in the translation'),
            ({'msgid': 'Plain', 'msgstr': ''}, 'untranslated'),
            ({'msgid': '', 'msgstr': 'Content-Type: text/plain'}, 'header'),
        ]
        for entry, why in cases:
            self.assertIsNone(tool.keep(entry), why)

    def test_blanks_are_evened_out(self):
        self.assertEqual(tool.keep({'msgid': '  Two   blanks ', 'msgstr': 'Два  интервала'}),
                         ('Two blanks', 'Два интервала'))


if __name__ == '__main__':
    unittest.main()
