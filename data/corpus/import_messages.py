#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-2.0-or-later
# data/corpus/import_messages.py: maintainer tool that takes English-Bulgarian sentence pairs from
# the Bulgarian message catalogues of Debian packages into messages.tsv, the source of the
# sentence tables the build makes. The build never runs it: messages.tsv is the source of truth.
#
#   python3 data/corpus/import_messages.py [folder of .deb files]
#
# Needs apt-get, dpkg-deb and msgunfmt (gettext) on Debian 12. Each package of PACKAGES is fetched
# with `apt-get download` into a temporary folder (or taken from the given folder, where a
# maintainer keeps the .deb files of an earlier run) and unpacked there with `dpkg-deb -x`;
# nothing is installed. From each package are read the catalogues `*/bg/LC_MESSAGES/*.mo` and,
# for the Tux Paint stamps, the "bg.utf8=" lines of the stamps' description files. The licence of
# every package is checked against the copyright file inside it
# (usr/share/doc/<package>/copyright): its phrase must stand there, and an MPL-2.0 package must not
# be marked "Incompatible With Secondary Licenses". All licences taken combine into one file under
# the GPL 2 or later; the packages whose licence does not are named in LEFT_OUT with the reason.
#
# Left out as entries: plural forms, printf, brace and "$name" placeholders, markup, line breaks
# and TABs, untranslated entries (no Cyrillic letter, or the same text), texts that Windows-1251
# cannot write, and every English text after its first appearance. An accelerator mark ("_", "~"
# or "&" before a letter) is taken out of the text; a text with a second one, or with a "_" left,
# is left out (it names something rather than labels it, and the tables write blanks as "_").
import glob
import os
import re
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, 'messages.tsv')
NOTICES = os.path.join(HERE, 'messages-COPYRIGHT')

# A check that the "Files: *" paragraph of a machine-readable copyright file (the one that covers
# the catalogues, which no other paragraph names) gives the licence after it.
FILES = 'Files: * License: '

# The packages taken, in import order, with the licence their copyright file gives for their
# translations and a phrase of that file that shows it (checked on every run; blanks and line
# breaks count as one blank), or FILES and the licence of its "Files: *" paragraph.
PACKAGES = [
    ('apt', 'GPL-2+', 'GPL-2+'),
    ('at-spi2-common', 'LGPL-2.1+', 'LGPL-2.1+'),
    ('gsettings-desktop-schemas', 'LGPL-2.1+', 'LGPL-2.1+'),
    ('iso-codes', 'LGPL-2.1+', 'LGPL-2.1+'),
    ('libapt-pkg6.0', 'GPL-2+', 'GPL-2+'),
    ('libavahi-common-data', 'LGPL-2.1+', 'any later version'),
    ('libc-l10n', 'LGPL-2.1+', 'any later version'),
    ('libgdk-pixbuf2.0-common', 'LGPL-2.1+', 'LGPL-2.1+'),
    ('libglib2.0-data', 'LGPL-2.1+', 'LGPL-2.1+'),
    ('libgstreamer1.0-0', 'LGPL-2+', 'LGPL-2+'),
    ('libgtk2.0-common', 'LGPL-2+', 'any later version'),
    ('libpam-runtime', 'BSD-3-clause or GPL', 'BSD-3-clause or GPL'),
    ('packagekit', 'GPL-2+', 'GPL-2+'),
    ('psmisc', 'GPL-2+', 'GPL-2+'),
    ('python-apt-common', 'GPL-2+', 'GPL-2+'),
    ('shared-mime-info', 'GPL-2+', 'any later version'),
    ('software-properties-common', 'GPL-2+', 'GPL-2+'),
    ('systemd', 'LGPL-2.1+', 'LGPL-2.1+'),
    ('xdg-user-dirs', 'GPL-2+', 'any later version'),
    ('xkb-data', 'MIT', 'Permission is hereby granted, free of charge'),
    # MPL-2.0 lets the files be distributed under the GPL 2 or later as a secondary licence.
    ('libreoffice-l10n-bg', 'MPL-2.0', FILES + 'MPL-2.0'),
    ('vlc-l10n', 'GPL-2+', FILES + 'GPL-2+'),
    # The LGPL 2 (one of the two the program offers) lets the text be taken under the GPL 2 or
    # later.
    ('evolution-common', 'LGPL-2 or LGPL-3',
     'either version 2 of the License, or (at your option) version 3'),
    ('cinnamon-l10n', 'GPL-2+', FILES + 'GPL-2+'),
    ('gnucash-common', 'GPL-2+', FILES + 'GPL-2+'),
    ('pidgin-data', 'GPL-2+', FILES + 'GPL-2+'),
    ('tuxpaint-data', 'GPL-2+', FILES + 'GPL-2+'),
    # Named "GPL-2" in the file, whose text gives "or (at your option) any later version".
    ('tuxpaint-stamps-default', 'GPL-2+',
     'either version 2 of the License, or (at your option) any later version'),
] + [('wesnoth-1.16-' + part, 'GPL-2+',
      'General Public License version 2 or at your option any later version')
     for part in ('data', 'did', 'dm', 'dw', 'ei', 'httt', 'l', 'low', 'nr', 'sof', 'sota',
                  'sotbe', 'thot', 'trow', 'tsg', 'ttb', 'utbs')]

# The catalogue packages looked at and left out, with the reason.
LEFT_OUT = {
    'inkscape': 'its copyright file names only "GNU GPL", and the licence inside the package '
                '(usr/share/inkscape/doc/COPYING) puts the program as a whole under the GPL 3 or '
                'later',
    'bash, binutils, coreutils, diffutils, findutils, gettext, grep, make, man-db, sed, tar, wget':
        'GPL 3 or later',
    'git': 'GPL 2 only',
}

# The packages under a permissive licence, whose notices go with the pairs: their copyright
# files are copied whole into messages-COPYRIGHT.
PERMISSIVE = ('libpam-runtime', 'xkb-data')

# The mark of MPL-2.0 files that may not be combined under a secondary licence.
NO_SECONDARY = 'Incompatible With Secondary Licenses'

# The stamps' description files: the English text on the first line, translations on
# "<locale>.utf8=" lines.
STAMPS = 'usr/share/tuxpaint/stamps'
STAMP_CATALOGUE = 'stamps'

HEADER = """\
# English-Bulgarian sentence pairs from the Bulgarian message catalogues of Debian packages
# (Debian 12), written by data/corpus/import_messages.py from the packages as `apt-get download`
# gives them, read with msgunfmt; the build makes the sentence tables of <build>/start/alt/c and
# __c from this file only. Each pair keeps the licence its package's copyright file
# (usr/share/doc/<package>/copyright) gives; together they are distributed under the GNU GPL 2
# or later. Packages, versions, licences and catalogues (pairs taken), in import order:
{packages}# Copyright: the translators and authors each package names; the notices of the packages under
# a permissive licence are in messages-COPYRIGHT beside this file. A separate data file of the
# program's data folder, never compiled into the program.
# package  catalogue  English  Bulgarian  licence (TAB between the columns)
"""

PLACEHOLDER = re.compile(r'%|\{[A-Za-z0-9_]*\}|\$[A-Za-z_{(]')
MARKUP = re.compile(r'<[^<>]*>|&[A-Za-z#][A-Za-z0-9]*;')
CYRILLIC = re.compile('[\u0400-\u04ff]')
ACCELERATOR = re.compile(r'[_~&](?=[^\W\d_])')
INNER_UNDERSCORE = re.compile(r'(?<=[^\W\d_])_(?=[^\W\d_])')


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


def without_accelerator(text):
    """The text with its accelerator mark taken out, or None when it has more than one (a name
    with underscores, not a label)."""
    marks = ACCELERATOR.findall(text)
    if len(marks) > 1:
        return None
    return ACCELERATOR.sub('', text, count=1)


def keep_pair(english, bulgarian):
    """The (English, Bulgarian) pair as the tables take it, or None when it is left out."""
    if not english.strip() or not bulgarian.strip() or english == bulgarian:
        return None
    texts = []
    for text, other in ((english, bulgarian), (bulgarian, english)):
        if any(c in text for c in '\n\r\t'):
            return None
        if PLACEHOLDER.search(text) or MARKUP.search(text) or not writable(text):
            return None
        # A "_" inside a word marks its key only when the other side has a mark too: alone it
        # joins the words of a name ("max_size").
        if INNER_UNDERSCORE.search(text) and not ACCELERATOR.search(other):
            return None
        text = without_accelerator(text)
        if text is None or '_' in text:
            return None
        texts.append(' '.join(text.split()))
    if not CYRILLIC.search(texts[1]) or not texts[0] or texts[0] == texts[1]:
        return None
    return texts[0], texts[1]


def keep(entry):
    """The (English, Bulgarian) pair of a catalogue entry, or None when the entry is left out."""
    if 'msgid_plural' in entry or 'msgstr' not in entry:
        return None
    return keep_pair(entry.get('msgid', ''), entry['msgstr'])


def pairs_of_catalogue(path):
    """The (English, Bulgarian) pairs kept of a .mo catalogue, in its order."""
    text = subprocess.run(['msgunfmt', path], capture_output=True, text=True, check=True).stdout
    return [pair for pair in map(keep, parse_po(text)) if pair is not None]


def pairs_of_description(path):
    """The pair of a stamp's description file: its first line and its "bg.utf8=" line; none when
    either is missing or the pair is left out."""
    with open(path, encoding='utf-8', errors='replace') as f:
        lines = f.read().splitlines()
    if not lines:
        return []
    bulgarian = [line[len('bg.utf8='):] for line in lines[1:] if line.startswith('bg.utf8=')]
    if not bulgarian:
        return []
    pair = keep_pair(lines[0].strip(), bulgarian[0].strip())
    return [pair] if pair is not None else []


def catalogues_of(root):
    """The catalogues of an unpacked package in a fixed order: (name, pairs) for each .mo file
    under a "bg/LC_MESSAGES" folder, then the stamps' description files as one catalogue."""
    out = []
    for path in sorted(glob.glob(os.path.join(root, '**', 'bg', 'LC_MESSAGES', '*.mo'),
                                 recursive=True)):
        out.append((os.path.basename(path), pairs_of_catalogue(path)))
    descriptions = sorted(glob.glob(os.path.join(root, STAMPS, '**', '*.txt'), recursive=True))
    if descriptions:
        out.append((STAMP_CATALOGUE, [pair for path in descriptions
                                      for pair in pairs_of_description(path)]))
    return out


def files_star_licence(copyright_text):
    """The licence name of the "Files: *" paragraph of a machine-readable copyright file, or
    None."""
    for paragraph in re.split(r'\n\s*\n', copyright_text):
        fields = dict(re.findall(r'^([A-Za-z-]+):[ \t]*(.*)$', paragraph, re.M))
        if fields.get('Files', '').strip() == '*':
            return fields.get('License', '').strip() or None
    return None


def licence_fault(package, copyright_text, licence, phrase):
    """Why the copyright file does not show the licence taken, or None when it does."""
    flat = ' '.join(copyright_text.split())
    if phrase.startswith(FILES):
        given = files_star_licence(copyright_text)
        if given != phrase[len(FILES):]:
            return '%s: the copyright file gives "%s" for "Files: *", not "%s"' % (
                package, given, phrase[len(FILES):])
    elif ' '.join(phrase.split()) not in flat:
        return '%s: the copyright file no longer says "%s"' % (package, phrase)
    if licence.startswith('MPL-2.0') and NO_SECONDARY.lower() in flat.lower():
        return '%s: marked "%s", so not under the GPL 2 or later' % (package, NO_SECONDARY)
    return None


def copyright_of(root, package):
    with open(os.path.join(root, 'usr', 'share', 'doc', package, 'copyright'),
              encoding='utf-8') as f:
        return f.read()


def fetch(package, debs, work):
    """The .deb file of a package: from the folder of earlier downloads when it holds one, else
    fetched with apt-get download into `work`."""
    for folder in filter(None, (debs, work)):
        found = sorted(glob.glob(os.path.join(folder, package + '_*.deb')))
        if found:
            return found[-1]
    subprocess.run(['apt-get', 'download', package], cwd=work, check=True,
                   stdout=subprocess.DEVNULL)
    found = sorted(glob.glob(os.path.join(work, package + '_*.deb')))
    if not found:
        sys.exit('%s: apt-get download gave no .deb file' % package)
    return found[-1]


def unpack(deb, work, package):
    root = os.path.join(work, 'unpacked', package)
    shutil.rmtree(root, ignore_errors=True)
    os.makedirs(root)
    subprocess.run(['dpkg-deb', '-x', deb, root], check=True)
    version = subprocess.run(['dpkg-deb', '-f', deb, 'Version'], capture_output=True, text=True,
                             check=True).stdout.strip()
    return root, version


def main():
    debs = sys.argv[1] if len(sys.argv) > 1 else None
    rows, seen, listed = [], set(), []
    notices = {}
    with tempfile.TemporaryDirectory() as work:
        # apt's download user must be able to write there.
        os.chmod(work, 0o755)
        for package, licence, phrase in PACKAGES:
            root, version = unpack(fetch(package, debs, work), work, package)
            text = copyright_of(root, package)
            fault = licence_fault(package, text, licence, phrase)
            if fault:
                sys.exit(fault)
            if package in PERMISSIVE:
                notices[package] = text
            taken = []
            for catalogue, pairs in catalogues_of(root):
                count = 0
                for english, bulgarian in pairs:
                    if english in seen:
                        continue
                    seen.add(english)
                    rows.append((package, catalogue, english, bulgarian, licence))
                    count += 1
                taken.append('%s %d' % (catalogue, count))
            listed.append('#   %s %s: %s (%s)\n' % (package, version, licence, ', '.join(taken)))
            shutil.rmtree(root)
    left = ''.join('#   left out: %s (%s)\n' % item for item in LEFT_OUT.items())
    with open(OUT, 'w', encoding='utf-8', newline='\n') as f:
        f.write(HEADER.format(packages=''.join(listed) + left))
        for row in rows:
            f.write('\t'.join(row) + '\n')
    with open(NOTICES, 'w', encoding='utf-8', newline='\n') as f:
        f.write('The notices of the packages under a permissive licence whose translations\n'
                'messages.tsv holds, copied whole from their Debian copyright files.\n')
        for package in PERMISSIVE:
            f.write('\n==== %s: /usr/share/doc/%s/copyright ====\n\n' % (package, package))
            f.write(notices[package])
    print('%d pairs from %d packages' % (len(rows), len(PACKAGES)))


if __name__ == '__main__':
    main()
