// SPDX-License-Identifier: GPL-2.0-or-later
// data/stress/stress_data.h: the stress lists made from the stress seed (checked lemma stresses,
// guessed lemma stresses, checked stresses of words the morphology lacks), with the guesser
// (stress/word/stress_guesser.h) learnt from the seed stressing the lemmas the seed does not give.
//
// Every word here is Windows-1251. A stressed syllable is counted from the word's end: 1 is the
// last syllable.
#pragma once
#include "foundation/store/word_store.h"
#include "stress/word/stress_guesser.h"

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
    // A word stressed from grammar (the function words), not by a context rule: among the words of
    // the rule tables it alone teaches the guesser the lemma it stresses.
    bool from_grammar = false;
};

// The seed's lines, UTF-8 "word<TAB>stressed" a line, converted; lines beginning with "#" are
// notes. Nothing after saying on standard error which line is not a word of the code page with one
// mark before a vowel of the same word.
std::optional<std::vector<seed_word>> read_seed(const std::string& path, std::string_view text);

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
// guesser nothing, save those `from_grammar`, which it learns as it learns the seed's lemmas.
// `corrections`, our own stressed words where the seed is wrong, come first: a corrected word
// replaces the seed's line of that word, and each lemma it is a form of takes the one stress that
// gives the corrected word, before any seed line of the lemma.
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

// The seed as the lists read it: each word that `corrections` stress takes their stress.
void correct_seed(std::vector<seed_word>& seed, const std::vector<seed_word>& corrections);

// Needs the lists b_stress_file3 and b_stress_file32 in the store. The preferred stresses of the
// words whose readings the derivation stresses apart, for b_S3_prefer, as key and value sorted as
// the store sorts them: a word of the lemma list, written in small letters, that its own readings
// (those whose lemma it is) stress one way and its first reading another way prefers its own
// readings' stress ("гимнастика" the noun over the form of "гимнастик"); a word of `seed` (as
// corrected) prefers its line's stress when a reading under a lemma in small letters gives it and
// the first reading does not ("душа" "душ`а"), and its first reading when that gives the line's
// stress. A name's reading counts for neither: the line "добри" "д`обри" keeps "добр`и". Last, a
// word of `corrections` whose first reading does not give the corrected stress prefers it, whether
// or not a reading gives it (the derivation's "`очите" gives way to "оч`ите").
std::vector<std::pair<std::string, std::string>> make_prefer_list(
    const std::vector<seed_word>& seed, const std::vector<seed_word>& corrections,
    std::string_view lemma_text);

// The seed words the morphology knows that do not come back with the seed's stress, with the
// lists in the store: through b_S3_prefer where it holds the word, else through
// get_stress_from_nonlemma; as "line<TAB>word<TAB>reason" (UTF-8).
std::vector<std::string> seed_mismatches(const std::vector<seed_word>& seed);

// Every reading of a word of two or more syllables of the seed, of the rule tables or of the
// corrections that the program's derivation, with the lists in the store, stresses otherwise than
// that word's line, with the choice the lists made, as
// "source<TAB>line<TAB>word<TAB>stressed<TAB>lemma (row) gives<TAB>derived<TAB>choice" (UTF-8),
// sorted. `source` is "seed", "rules" or "corrections". A word of `prefer` (the list
// make_prefer_list made) names its preferred stress as the choice.
std::vector<std::string> derivation_disagreements(
    const std::vector<seed_word>& seed, const std::vector<seed_word>& table_words,
    const std::vector<seed_word>& corrections,
    const std::vector<std::pair<std::string, std::string>>& prefer = {});

// The seed's words by lemma, for holding words out: for each word, the first line of the words
// that share a lemma of the morphology with it, directly or through other words (its own line
// for a word the morphology does not know). Words held out by that line hold out every other form
// of their lemmas with them, so that no form teaches the guesser the stress of a held-out word.
std::vector<int> lemma_group_lines(const std::vector<seed_word>& seed);

// The guesser's stressed spelling of any word: a lemma is guessed under its row, a form the
// morphology knows takes the guessed (or learnt) stress of its first analysis's lemma through the
// program's stress-shift rules, any other word is guessed without a row. `how` as above.
std::string guess_stressed(const stress_guesser& g, std::string_view word,
                           const char** how = nullptr);
