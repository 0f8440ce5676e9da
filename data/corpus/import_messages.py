#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-2.0-or-later
# data/corpus/import_messages.py: maintainer tool that takes English-Bulgarian sentence pairs from
# the Bulgarian message catalogues of Debian packages (/usr/share/locale/bg/LC_MESSAGES/*.mo) into
# messages.tsv, the source of the sentence tables the build makes. The build never runs it:
# messages.tsv is the source of truth.
#
#   python3 data/corpus/import_messages.py [/usr/share/locale/bg/LC_MESSAGES]
#
# Needs msgunfmt (gettext) and dpkg. Each catalogue's package is found with `dpkg -S`; only the
# packages of LICENCES are taken, each checked against its /usr/share/doc/<package>/copyright.
# Their licences (GPL-2 or later, LGPL-2 or later, permissive) combine into one file under the
# GPL 2 or later. Left out: catalogues under the GPL 3 or later (bash, coreutils, grep, make, sed,
# tar, wget, the binutils, diffutils, findutils, gettext and man-db ones) and git's (GPL 2 only),
# which cannot be combined with the others in one file under one licence.
#
# Left out as entries: plural forms, printf and brace placeholders, markup, accelerator marks
# ("_" or "&"), line breaks and TABs, untranslated entries (no Cyrillic letter, or the same text),
# texts that Windows-1251 cannot write, and every English text after its first appearance.
import os
import re
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, 'messages.tsv')
NOTICES = os.path.join(HERE, 'messages-COPYRIGHT')
CATALOGUES = '/usr/share/locale/bg/LC_MESSAGES'

# The packages taken, with the licence their copyright file gives for their translations, and a
# phrase of that file that shows it (checked on every run).
LICENCES = {
    'apt': ('GPL-2+', 'GPL-2+'),
    'at-spi2-common': ('LGPL-2.1+', 'LGPL-2.1+'),
    'iso-codes': ('LGPL-2.1+', 'LGPL-2.1+'),
    'libapt-pkg6.0': ('GPL-2+', 'GPL-2+'),
    'libavahi-common-data': ('LGPL-2.1+', 'any later version'),
    'libc-l10n': ('LGPL-2.1+', 'any later version'),
    'libgdk-pixbuf2.0-common': ('LGPL-2.1+', 'LGPL-2.1+'),
    'libglib2.0-data': ('LGPL-2.1+', 'LGPL-2.1+'),
    'libgstreamer1.0-0': ('LGPL-2+', 'LGPL-2+'),
    'libgtk2.0-common': ('LGPL-2+', 'any later version'),
    'libpam-runtime': ('BSD-3-clause or GPL', 'BSD-3-clause or GPL'),
    'gsettings-desktop-schemas': ('LGPL-2.1+', 'LGPL-2.1+'),
    'packagekit': ('GPL-2+', 'GPL-2+'),
    'psmisc': ('GPL-2+', 'GPL-2+'),
    'python-apt-common': ('GPL-2+', 'GPL-2+'),
    'shared-mime-info': ('GPL-2+', 'any later version'),
    'software-properties-common': ('GPL-2+', 'GPL-2+'),
    'systemd': ('LGPL-2.1+', 'LGPL-2.1+'),
    'xdg-user-dirs': ('GPL-2+', 'any later version'),
    'xkb-data': ('MIT', 'Permission is hereby granted, free of charge'),
}

# The packages under a permissive licence, whose notices go with the pairs: their copyright
# files are copied whole into messages-COPYRIGHT.
PERMISSIVE = ('libpam-runtime', 'xkb-data')

HEADER = """\
# English-Bulgarian sentence pairs from the Bulgarian message catalogues of Debian packages
# (Debian 12), written by data/corpus/import_messages.py with msgunfmt; the build makes the
# sentence tables of <build>/start/alt/c and __c from this file only. Each pair keeps the licence
# its package's copyright file (/usr/share/doc/<package>/copyright) gives; together they are
# distributed under the GNU GPL 2 or later. Packages and licences:
{packages}# Copyright: the translators and authors each package names; the notices of the packages under
# a permissive licence are in messages-COPYRIGHT beside this file. A separate data file of the
# program's data folder, never compiled into the program.
# package  English  Bulgarian  licence (TAB between the columns)
"""

PLACEHOLDER = re.compile(r'%|\{[A-Za-z0-9_]*\}')
MARKUP = re.compile(r'<[^<>]*>|&[A-Za-z#][A-Za-z0-9]*;')
CYRILLIC = re.compile('[\u0400-\u04ff]')


def unquote(text):
    """The text of a PO string literal without its quotes, its escapes resolved."""
    out = []
    k = 0
    while k < len(text):
        c = text[k]
        if c == '\\' and k + 1 < len(text):
            k += 1
            out.append({'n': '\n', 't': '\t', 'r': '\r'}.get(text[k], text[k]))
        else:
            out.append(c)
        k += 1
    return ''.join(out)


def parse_po(text):
    """The entries of PO text as dictionaries of their fields (msgid, msgstr, msgid_plural,
    msgctxt, msgstr[0] ...), each field's strings joined."""
    entries = []
    entry = {}
    field = None
    for line in text.splitlines():
        line = line.strip()
        if not line or line.startswith('#'):
            if entry and not line:
                entries.append(entry)
                entry, field = {}, None
            continue
        if line.startswith('"'):
            if field is not None:
                entry[field] += unquote(line[1:-1])
            continue
        name, _, rest = line.partition(' ')
        if name == 'msgid' and 'msgid' in entry:
            entries.append(entry)
            entry = {}
        field = name
        entry[field] = unquote(rest.strip()[1:-1])
    if entry:
        entries.append(entry)
    return entries


def writable(text):
    try:
        text.encode('cp1251')
        return True
    except UnicodeEncodeError:
        return False


def keep(entry):
    """The (English, Bulgarian) pair of an entry, or None when the entry is left out."""
    if 'msgid_plural' in entry or 'msgstr' not in entry:
        return None
    english, bulgarian = entry.get('msgid', ''), entry['msgstr']
    if not english.strip() or not bulgarian.strip() or english == bulgarian:
        return None
    for text in (english, bulgarian):
        if any(c in text for c in '\n\r\t_&'):
            return None
        if PLACEHOLDER.search(text) or MARKUP.search(text) or not writable(text):
            return None
    if not CYRILLIC.search(bulgarian):
        return None
    return ' '.join(english.split()), ' '.join(bulgarian.split())


def pairs_of_catalogue(path):
    """The (English, Bulgarian) pairs kept of a .mo catalogue, in its order."""
    text = subprocess.run(['msgunfmt', path], capture_output=True, text=True, check=True).stdout
    return [pair for pair in map(keep, parse_po(text)) if pair is not None]


def package_of(path):
    out = subprocess.run(['dpkg', '-S', path], capture_output=True, text=True, check=True).stdout
    return out.split(':', 1)[0].strip()


def licence_of(package):
    """The licence of a package of LICENCES, checked against its copyright file; None for the
    packages left out."""
    if package not in LICENCES:
        return None
    licence, phrase = LICENCES[package]
    with open('/usr/share/doc/%s/copyright' % package, encoding='utf-8') as f:
        if phrase not in f.read():
            sys.exit('%s: the copyright file no longer says "%s"' % (package, phrase))
    return licence


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else CATALOGUES
    rows, seen, packages = [], set(), {}
    for name in sorted(os.listdir(folder)):
        if not name.endswith('.mo'):
            continue
        path = os.path.join(folder, name)
        package = package_of(path)
        licence = licence_of(package)
        if licence is None:
            print('left out: %s (%s)' % (name, package))
            continue
        taken = 0
        for pair in pairs_of_catalogue(path):
            if pair[0] in seen:
                continue
            seen.add(pair[0])
            rows.append((package, pair[0], pair[1], licence))
            taken += 1
        packages.setdefault(package, [licence, []])[1].append('%s %d' % (name, taken))
    listed = ''.join('#   %s: %s (%s)\n' % (p, l, ', '.join(c))
                     for p, (l, c) in sorted(packages.items()))
    with open(OUT, 'w', encoding='utf-8', newline='\n') as f:
        f.write(HEADER.format(packages=listed))
        for row in rows:
            f.write('\t'.join(row) + '\n')
    with open(NOTICES, 'w', encoding='utf-8', newline='\n') as f:
        f.write('The notices of the packages under a permissive licence whose translations\n'
                'messages.tsv holds, copied whole from their Debian copyright files.\n')
        for package in PERMISSIVE:
            with open('/usr/share/doc/%s/copyright' % package, encoding='utf-8') as c:
                f.write('\n==== %s: /usr/share/doc/%s/copyright ====\n\n' % (package, package))
                f.write(c.read())
    print('%d pairs from %d packages' % (len(rows), len(packages)))


if __name__ == '__main__':
    main()
