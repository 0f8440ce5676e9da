// SPDX-License-Identifier: GPL-2.0-or-later
// stress/word/stress_guesser.h: the guesser that stresses a word from what it learnt of other
// words: their endings, prefixes, stems and syllable counts. The list maker learns it from the
// stress seed; at run time it is learnt from the checked stresses of the store and stresses the
// words the morphology does not know.
//
// Every word here is Windows-1251. A stressed syllable is counted from the word's end: 1 is the
// last syllable.
#pragma once
#include <array>
#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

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
// word, a learnt word on the stem of a derivational suffix gives the stress where the learnt
// words with that suffix mostly have it (see by_suffix_pair), else the stem's stressed syllable
// (counted from the start); once trained, each of these only when the shares below give that
// syllable at least a set share. A word that adds a derivational suffix to a lemma of the
// morphology takes the syllable of the suffix that the learnt words of that suffix on lemmas of
// the same part of speech mostly stress (see by_lemma_suffix). Then the endings vote: every ending
// of 1 to GUESS_MAX_ENDING letters, under the word's row (weight doubled), under its syllable count
// and alone, adds its shares of stressed syllables that the word has, weighted by the square of the
// ending's length and by n / (n + 1) for n learnt words, and so does the row under the syllable
// count; once trained, the weights' scores of the syllables, as shares, are mixed with the shares
// of the vote, two parts to one, and the votes of the learnt words of the same stem are added. The
// best score wins, the syllable nearer the end on a tie. With no ending learnt, the syllable count
// decides, then the penultimate.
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
    // Set by learn_suffixes: for a learnt word that extends another learnt word's stem by a
    // derivational suffix, keyed by "suffix|s" (the other stressed on the stem) or "suffix|e" (on
    // its ending), how often the word keeps the other's syllable of the stem (0) or has its stress
    // elsewhere (see stem_place in the source).
    std::unordered_map<std::string, std::map<int, int>> by_suffix_pair;
    // Set by learn_lemma_suffixes: for a learnt word that adds a derivational suffix to a lemma of
    // the morphology, keyed by "suffix#the lemma's part of speech", how often the word is stressed
    // on each syllable of the suffix counted from the end, or on the stem (0).
    std::unordered_map<std::string, std::map<int, int>> by_lemma_suffix;
};

// Learns from the learnt words where a derivational suffix on a lemma of the morphology puts the
// stress, by the lemma's part of speech (learn_derivations does). Same words, same table; an
// empty table without the morphology.
void learn_lemma_suffixes(stress_guesser& g);

// Learns from the learnt words where a derivational suffix puts the stress of the stem it extends
// (learn_derivations does, and so does the session's guesser). Same words, same table.
void learn_suffixes(stress_guesser& g);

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

// A guesser learnt from the store's checked stresses as the list maker learns its own from the
// seed: every "lemma_type" record of b_stress_file3 with its paradigm row and every word of
// b_S_single under no row, then the pairs of one stem and the trained weights. The guessed
// stresses of b_stress_file32 teach it nothing.
stress_guesser learn_from_lemma_lists();

// The session's guesser: learnt from the store's checked stresses on first need, and again when
// those lists are loaded anew; nullptr when they hold fewer than a thousand words to learn from.
// Nothing is stored.
const stress_guesser* session_stress_guesser();
// Forgets the session's guesser (with the reset of the stress state).
void reset_session_stress_guesser();

// out = the word with one stress mark where the session's guesser puts it, and true, for a word
// the morphology does not know, of two or more syllables, written in Cyrillic letters only; false
// with out empty for any other word or when nothing is learnt.
bool guess_unknown_word_stress(std::string_view word, std::string& out);
