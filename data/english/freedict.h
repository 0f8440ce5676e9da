// SPDX-License-Identifier: GPL-2.0-or-later
// data/english/freedict.h: the English-Bulgarian dictionary's entries, read for the English word
// lists: headword, transcription, part of speech, and per sense the Bulgarian translation and the
// English glosses.
#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace english {

// IPA symbol to what a transcription writes for it (Windows-1251; empty for a dropped symbol).
using IpaTable = std::map<char16_t, std::string>;
// Part-of-speech tag to its label.
using TagTable = std::map<std::string, std::string>;

struct Sense {
    std::string bulgarian;             // Windows-1251; empty when the sense has no translation
    std::vector<std::string> glosses;  // Windows-1251
};

// One line of the dictionary: one headword in one part of speech.
struct DictEntry {
    std::string headword;       // UTF-8, as the entry writes it
    bool tagged = false;        // false: the entry names no part of speech
    std::string tag;            // the dictionary's tag
    std::string label;          // its label from the tag table
    std::string transcription;  // Windows-1251, without brackets; empty when there is none
    std::vector<Sense> senses;
};

// UTF-8 IPA written as the transcriptions write it: small Latin letters and blanks as they stand,
// every other symbol through the table. Nothing for a symbol the table lacks, which goes into
// `unknown` when given.
std::optional<std::string> written_ipa(std::string_view ipa, const IpaTable& table,
                                       char16_t* unknown = nullptr);

// Reads "ipa.txt" and "tags.txt"; a malformed line stops the tool with "file:line: reason".
IpaTable read_ipa_table(const std::string& path);
TagTable read_tag_table(const std::string& path);

// Reads the dictionary: one entry a line, "index-word TAB entry", the entry's line breaks written
// "\n". A malformed line, a tag the tag table lacks or an IPA symbol the IPA table lacks stops the
// tool with "file:line: reason".
std::vector<DictEntry> read_dictionary(const std::string& path, const IpaTable& ipa,
                                       const TagTable& tags);

}  // namespace english
