// SPDX-License-Identifier: GPL-2.0-or-later
// data/english/wordnet.h: what the data tools take from WordNet 3.0's database files: the glosses
// of a lemma per part of speech, its exception lists and the base forms its detachment rules give.
#pragma once
#include <array>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace wordnet {

// The four parts of speech in the order a definition lists them, with the files' names and the
// labels the definitions write.
enum Pos { noun, verb, adj, adv };
inline constexpr std::array<std::string_view, 4> POS_FILES = {"noun", "verb", "adj", "adv"};
inline constexpr std::array<std::string_view, 4> POS_LABELS = {"n", "v", "adj", "adv"};

// The database of one folder (/usr/share/wordnet): every lemma's glosses in sense order, the
// lemmas of each part of speech, and the exception lists (inflected form -> base forms). Lemmas
// and forms are lower case with "_" for a blank, as WordNet writes them.
struct Database {
    std::array<std::map<std::string, std::vector<std::string>>, 4> glosses;
    std::array<std::map<std::string, std::vector<std::string>>, 4> exceptions;
    bool holds(Pos pos, const std::string& lemma) const { return glosses[pos].contains(lemma); }
};

// Reads the index, data and exception files of the folder; a missing file or a malformed line
// stops the tool with "file:line: reason".
Database read_database(const std::filesystem::path& folder);

// The licence notice the database files begin with (data.noun's header), as plain text.
std::string licence_text(const std::filesystem::path& folder);

// The base forms of a lower-case word in one part of speech, as WordNet's own rules find them:
// the exception list's bases, the word itself when it is a lemma, and each lemma that one of the
// part of speech's detachment suffixes leaves ("ies" -> "y", "ing" -> "e", ...).
std::set<std::string> base_forms(const Database& db, Pos pos, const std::string& word);

// The definition of a key in the present form: "(1) n # gloss # gloss (2) v # gloss ...", the
// parts of speech numbered in the order noun, verb, adjective, adverb; nothing when WordNet has
// no gloss for it. The lemma is looked up in lower case with "_" for a blank. Glosses are ASCII
// with their "#" and "@" (the stored definitions' marks) made blanks.
std::optional<std::string> definition(const Database& db, std::string_view key);

}  // namespace wordnet
