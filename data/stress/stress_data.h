// SPDX-License-Identifier: GPL-2.0-or-later
// data/stress/stress_data.h: the stress lists made from the stress seed (checked lemma stresses,
// guessed lemma stresses, checked stresses of words the morphology lacks) and the guesser that
// stresses the lemmas the seed does not give, learnt from the seed.
//
// Every word here is Windows-1251. A stressed syllable is counted from the word's end: 1 is the
// last syllable.
#pragma once
#include "foundation/store/word_store.h"

#include <array>
#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

// One line of the seed: the word and its stressed spelling (one backquote).
struct seed_word {
    std::string word;
    std::string stressed;
    int line = 0;  // numbered from 1
};

// The seed's lines, UTF-8 "word<TAB>stressed" a line, converted; lines beginning with "#" are
// notes. Nothing after saying on standard error which line is not a word of the code page with one
// mark before a vowel of the same word.
std::optional<std::vector<seed_word>> read_seed(const std::string& path, std::string_view text);

// The guesser's longest ending, in letters.
inline constexpr std::size_t GUESS_MAX_ENDING = 7;
// Stressed syllables counted beyond this from the end are counted as this one.
inline constexpr int GUESS_MAX_FROM_END = 8;

using stress_counts = std::array<int, GUESS_MAX_FROM_END + 1>;

// What the guesser learnt: how often each stressed syllable, counted from the end, goes with a
// paradigm row and an ending, with an ending alone, with a syllable count and an ending, with a row
// and a syllable count, and with a syllable count; the learnt words themselves, for the words that
// extend them by a prefix or a suffix; and, once trained, weights of the words' features.
//
// A word is guessed in this order: a learnt word gives its own stress; a learnt word that ends the
// word after a prefix or a first part of a compound gives its stress (counted from the end) when
// the learnt pairs of that prefix (or kind of first part) and the word's ending nearly always keep
// it; a learnt word of the same stem with another ending gives its stress when the learnt pairs of
// those two endings mostly show where (see by_stem_pair); where no learnt pair speaks for the
// word, a learnt word on the stem of a derivational suffix gives the stem's stressed syllable
// (counted from the start); once trained, each of these only when the shares below give that
// syllable at least a set share. Then the endings vote: every ending of 1 to GUESS_MAX_ENDING
// letters, under the word's row (weight doubled), under its syllable count and alone, adds its
// shares of stressed syllables that the word has, weighted by the square of the ending's length
// and by n / (n + 1) for n learnt words, and so does the row under the syllable count; once
// trained, the weights' scores of the syllables, as shares, are mixed with the shares of the vote,
// half each, and the votes of the learnt words of the same stem are added. The best score wins,
// the syllable nearer the end on a tie. With no ending learnt, the syllable count decides, then
// the penultimate.
struct stress_guesser {
    std::unordered_map<std::string, stress_counts> by_type_ending;  // "row|ending"
    std::unordered_map<std::string, stress_counts> by_ending;
    std::unordered_map<std::string, stress_counts> by_syllables_ending;  // "syllables#ending"
    std::unordered_map<std::string, stress_counts> by_type_syllables;    // "row#syllables"
    std::array<stress_counts, 16> by_syllables{};
    std::map<std::string, int> known;  // lower-cased word -> stressed syllable from the end
    // Every learnt word with its row, in the order learnt, and the weights that
    // train_stress_guesser sets from them (empty before it runs).
    std::vector<std::tuple<std::string, int, int>> learnt;
    std::unordered_map<std::string, std::array<float, GUESS_MAX_FROM_END + 1>> weights;
    // Set by learn_derivations from the learnt words: for two learnt words of one stem, keyed by
    // "ending|other's ending|where the other's stress is", how often the word's stress is where
    // (see stem_place in the source).
    std::unordered_map<std::string, std::map<int, int>> by_stem_pair;
    // Also set by learn_derivations: for a learnt word that is a prefix and another learnt word,
    // keyed by "prefix|the word's last letters", how often the word keeps the other's stress
    // counted from the end (0) or has it elsewhere.
    std::unordered_map<std::string, std::map<int, int>> by_prefix_pair;
};

// Learns from the learnt words how a stress goes over between words of one stem with different
// endings (make_stress_lists does, once the seed is learnt). Same words, same tables.
void learn_derivations(stress_guesser& g);

// Trains the weights of the guesser's features on its learnt words (make_stress_lists does, once
// the seed is learnt). Same words, same weights.
void train_stress_guesser(stress_guesser& g);

// One learnt word: lower case, its paradigm row (-1 when it heads none) and its stressed syllable
// from the end.
void learn_stress(stress_guesser& g, std::string_view word, int row, int from_end);

// The stressed syllable, counted from the end, the guesser gives a word of that paradigm row (-1
// for none); 0 for a word without two syllables. `how`, when given, receives the name of the step
// that decided.
int guess_from_end(const stress_guesser& g, std::string_view word, int row,
                   const char** how = nullptr);

// The word with a backquote before its syllable counted from the end; the word unchanged when it
// has no such syllable.
std::string mark_from_end(std::string_view word, int from_end);
// The stressed syllable of a stressed spelling counted from the end; 0 without a mark.
int stressed_from_end(std::string_view stressed);

// The three lists made from the seed, as key and value, each sorted as the store sorts it, and the
// seed words that could not be placed with the reason (UTF-8 lines).
struct stress_lists {
    std::vector<std::pair<std::string, std::string>> checked;  // b_stress_file3
    std::vector<std::pair<std::string, std::string>> guessed;  // b_stress_file32
    std::vector<std::pair<std::string, std::string>> single;   // b_S_single
    std::vector<std::string> unplaced;
    std::vector<std::string> unplaced_table;  // the same for the words of the rule tables
    // The seed lines and lemma stresses the corrections changed, and the corrections' readings
    // no single stress of the lemma gives, as "line<TAB>word<TAB>what was chosen" (UTF-8).
    std::vector<std::string> corrected;
    std::size_t from_tables = 0;  // b_stress_file3 entries the rule tables gave
    std::size_t verified = 0;     // seed words of the morphology that come back with their stress
};

// Needs the paradigm table and the full-form table. Learns the guesser from the seed and makes the
// lists. `lemma_text` is the lemma list, "lemma type" a line. `table_words`, the stressed words of
// the program's own rule tables, add to b_stress_file3 the lemmas the seed leaves open: a word
// that is a lemma, or a form of one lemma only that one stress of the lemma gives; they teach the
// guesser nothing. `corrections`, our own stressed words where the seed is wrong, come first: a
// corrected word replaces the seed's line of that word, and each lemma it is a form of takes the
// one stress that gives the corrected word, before any seed line of the lemma.
void make_stress_lists(const std::vector<seed_word>& seed, std::string_view lemma_text,
                       stress_lists& lists, stress_guesser& guesser,
                       const std::vector<seed_word>& table_words = {},
                       const std::vector<seed_word>& corrections = {});

// Puts a made list into the store's list `list` (records into `records`, which must outlive use).
void put_stress_list(int list, const std::vector<std::pair<std::string, std::string>>& lines,
                     std::vector<arl_rec>& records);

// The plain list file: "key value" lines with CR LF.
std::string stress_list_text(const std::vector<std::pair<std::string, std::string>>& lines);

// Writes list `list` into the folder as its plain file "<name>.txt", its packed file "_<name>.d"
// and the packed file's seal "_<name>.crc"; false, after saying on standard error which file,
// when one cannot be written.
bool write_list_files(const std::filesystem::path& folder, int list,
                      const std::vector<std::pair<std::string, std::string>>& lines);

// The seed words the morphology knows that do not come back with the seed's stress through
// get_stress_from_nonlemma with the lists in the store, as "line<TAB>word<TAB>reason" (UTF-8).
std::vector<std::string> seed_mismatches(const std::vector<seed_word>& seed);

// Every reading of a word of two or more syllables of the seed, of the rule tables or of the
// corrections that the program's derivation, with the lists in the store, stresses otherwise than
// that word's line, with the choice the lists made, as
// "source<TAB>line<TAB>word<TAB>stressed<TAB>lemma (row) gives<TAB>derived<TAB>choice" (UTF-8),
// sorted. `source` is "seed", "rules" or "corrections".
std::vector<std::string> derivation_disagreements(const std::vector<seed_word>& seed,
                                                  const std::vector<seed_word>& table_words,
                                                  const std::vector<seed_word>& corrections);

// The guesser's stressed spelling of any word: a lemma is guessed under its row, a form the
// morphology knows takes the guessed (or learnt) stress of its first analysis's lemma through the
// program's stress-shift rules, any other word is guessed without a row. `how` as above.
std::string guess_stressed(const stress_guesser& g, std::string_view word,
                           const char** how = nullptr);
