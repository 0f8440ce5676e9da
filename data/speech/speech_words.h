// SPDX-License-Identifier: GPL-2.0-or-later
// data/speech/speech_words.h: the Bulgarian words, syllables, number words and fixed keys of the
// piece index b_english_ao82, each as the syllable pieces it is read with. A word is split as the
// syllable reader splits it (generate_syllables, with the word lists of the start folder), its
// stressed syllable taken from the word's own stress mark or, failing that, from the program's
// stress data (the full-form table and the stress lists), and spoken stressed.
//
// All keys are Windows-1251; a piece is its spoken spelling in UTF-8, a backquote before the vowel
// of a stressed syllable.
#pragma once
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A key of b_english_ao82 and the pieces its recording is made of, in speaking order.
struct SpokenKey {
    std::string key;
    std::vector<std::string> pieces;
};

// Loads the word lists of the start folder's data folder "alt" as start-up loads them, with the
// paradigm table and the full-form table, for the splitting and the stress below. The current
// folder is the data folder afterwards. false when the folder cannot be entered.
bool load_start_words(const std::filesystem::path& start);

// The syllables of the word as the syllable reader splits it (lower case, no marks), each with the
// stress mark of the word's stressed syllable where the stress is known: the word's own backquote
// or apostrophe, else the program's stress. A word of one syllable without a mark of its own keeps
// its plain piece (it sounds stressed whole), its stressed spelling marked on its vowel. Nothing
// when the word is not read by syllables or a syllable has more than SYLLABLE_MAX characters.
struct SplitWord {
    std::vector<std::string> plain;   // Windows-1251, as the syllable keys name them
    std::vector<std::string> spoken;  // Windows-1251, the stressed one marked
    std::string stressed_spelling;    // the word with its stress mark, or empty when unknown
};
std::optional<SplitWord> split_spoken(std::string_view word);

// The pieces of a key (a leading digit says the word after it is stressed; "_" parts the words of
// a phrase) and the plain syllables of its words, as their syllable keys name them. Nothing when a
// word of it cannot be split.
struct KeyPieces {
    std::vector<std::string> pieces;     // UTF-8
    std::vector<std::string> syllables;  // Windows-1251
};
std::optional<KeyPieces> key_pieces(std::string_view key);

// The most frequent words of the frequency list (UTF-8 "word count" lines, most frequent first)
// that the main list holds and that split into syllables, at most `count` of them, skipping those
// `taken` says are keys already: for each, its plain and its stressed spelling, and the syllable
// key ("3" + syllable) of each of its syllables; then the joins of a vowel-final syllable and a
// vowel-initial one that follow each other in at least `join_min` of the words (the join's key is
// the two syllables written together). `words_taken` receives the number of words.
std::vector<SpokenKey> frequent_word_keys(const std::filesystem::path& frequency, std::size_t count,
                                          std::size_t join_min,
                                          const std::function<bool(std::string_view)>& taken,
                                          std::size_t& words_taken);

// The words of the number tables (every form of units, tens, hundreds and scale words, the plurals,
// "нула", "и", "един", "една", "два", "две") and the day names of a date ("първи" … "трийсет и
// първи", each word, and the written day ordinals "двайсети-първи" … "трийсети-първи").
std::vector<std::string> number_and_date_keys();

// The keys of a UTF-8 file, one a line (lines beginning with "#" and empty lines passed over),
// converted; a line that is not Windows-1251 text stops the tool.
std::vector<std::string> read_key_file(const std::filesystem::path& path);
// The keys of the words of every value of a UTF-8 "key<TAB>value" file: each word of a value as
// a key, a value of several words also as its phrase key ("5" and the words joined by "_").
std::vector<std::string> read_phrase_values(const std::filesystem::path& path);
// The words of every value of a UTF-8 "key<TAB>value" file whose words are read without their
// stress marks: for each word, its spelling without marks (the key) and as written (the spoken
// spelling, its marks saying where the stress falls).
std::vector<std::pair<std::string, std::string>> read_unmarked_values(
    const std::filesystem::path& path);
