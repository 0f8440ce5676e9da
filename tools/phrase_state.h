// SPDX-License-Identifier: GPL-2.0-or-later
// tools/phrase_state.h: what the phrase study keeps of one call and of one occurrence, with the
// limits of its texts, and the labels its class stages share.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "foundation/text/char_tables.h"
#include "foundation/text/tokens.h"
#include "morphology/noun_facts.h"

// The limits of the study's texts, in characters.
inline constexpr std::size_t PHRASE_STUDY_WORD_MAX = 259;
inline constexpr std::size_t PHRASE_FOLDER_MAX = 127;
// The piece "_" and study word of the study folder's name.
inline constexpr std::size_t PHRASE_FOLDER_WORD_MAX = 19;
inline constexpr std::size_t PHRASE_LOG_FN_MAX = 63;
inline constexpr std::size_t PHRASE_PLAIN_MAX = 63;
inline constexpr std::size_t PHRASE_SEP_FN_MAX = 15;
inline constexpr std::size_t PHRASE_PREV_CLASS_MAX = 63;
inline constexpr std::size_t PHRASE_PREV2_CLASS_MAX = 127;
inline constexpr std::size_t PHRASE_TYPES_MAX = 127;
inline constexpr std::size_t PHRASE_LEGEND_MAX = 127;
// A legend shown in a class label: "(" and the legend past its first blank, cut to this.
inline constexpr std::size_t PHRASE_LEGEND_SHOWN = 19;
inline constexpr std::size_t PHRASE_RULE_LABEL_MAX = 63;
inline constexpr std::size_t PHRASE_RULE_TAG_MAX = 255;
inline constexpr std::size_t PHRASE_NEXT_CLASS_MAX = 31;
// Blank-joined separators counted back from the target, at most.
inline constexpr int PHRASE_BLANK_RUN_MAX = 11;
// Progress is shown, and pending events run, once every so many records.
inline constexpr int PHRASE_PROGRESS_EVERY = 10'000;
// The entry of m_glob that holds the word list "a".
inline constexpr int PHRASE_LIST_A = 25;
// The furthest distance the forbidden-verb test looks back for a verb.
inline constexpr int PHRASE_VERB_SEARCH_MAX = 8;

// What one call of the study keeps for all its occurrences.
struct phrase_run {
    const sen_array* array = nullptr;
    std::ptrdiff_t tok_begin = 0;  // indexes from the array's floor
    std::ptrdiff_t tok_end = 0;
    int tok_total = 0;
    bool one_word_mode = false;
    std::string study_word;    // one-word mode: from the bulk file's name
    std::string study_folder;  // one-word mode: its folder's name under the result folder
    // Where the occurrences' files go: the result folder (plain mode) or the study folder.
    std::filesystem::path out_folder;
};

// One occurrence: its neighbours, their separators and tests, the classes of the words before it,
// the rule texts and the class of the word after it. Emptied for every occurrence.
struct phrase_occurrence {
    sen_pos tok;
    std::string target_word;
    std::string sep_before;
    std::string prev_word, prev_sep, prev2_word, prev2_sep;
    std::string prev3_word, prev3_sep, prev4_word, prev4_sep;
    std::string next_word, next_sep, next2_word, next2_sep;
    sen_pos prev_tok1, prev_tok2, prev_tok3, prev_tok4, prev_tok5, prev_tok6, prev_tok7, prev_tok8,
        prev_tok9, prev_tok10, prev_tok11, next_tok;
    bool has_prev = false;
    bool has_prev2 = false;
    bool has_next = false;
    bool has_next2 = false;
    bool sep_before_plain = false;
    bool prev_sep_plain = false;
    bool next_sep_plain = false;
    bool next2_sep_plain = false;
    int comma_mark = 0;  // 0; -1 a comma before the target; 1 before and after it
    int blank_run_before = 0;
    int blank_run_after = 0;
    std::string prev_plain, prev2_plain, prev3_plain, prev4_plain, next_plain;
    std::string sep_before_fn, prev_sep_fn, next_sep_fn, next2_sep_fn;
    std::string context;

    std::string prev_class, prev2_class, prev_types;
    grammar_facts prev_adj_info{};
    grammar_facts prev2_adj_info{};
    bool prev_adj = false, prev_adj_78 = false, prev_pl = false, prev_pl_def = false,
         prev_pl_indef = false, prev_pl_indef_plain = false, prev_sg = false, prev_f = false,
         prev_f_def = false, prev_n = false, prev_n_def = false, prev_m = false, prev_m_def = false;
    bool prev2_adj = false, prev2_adj_78 = false, prev2_pl = false, prev2_pl_def = false,
         prev2_pl_indef = false, prev2_sg = false, prev2_f = false, prev2_f_def = false,
         prev2_f_indef = false, prev2_n = false, prev2_n_def = false, prev2_n_indef = false,
         prev2_m = false, prev2_m_def = false, prev2_m_indef = false;
    std::string legend_buf;

    std::string rule_label;
    std::string rule_tag;
    bool rule_known = false;

    std::string next_class;
    std::string next_types;
};

// The text cut to n characters.
inline void phrase_cut(std::string& s, std::size_t n) {
    if (s.size() > n) s.resize(n);
}
// The word is the text (Windows-1251, of the phrase study's tables) without regard to case; never
// when empty.
bool phrase_is(std::string_view w, const char* text);
// Blanks and carriage returns only; the empty separator too.
bool phrase_blank_sep(std::string_view sep);
// Some reading of the word is of the word class.
bool phrase_has_reading(std::string_view w, const ascii_pos_array& cls);

// The legend of a word as a class label: legend_buf gets the word's stress legend (cut to
// PHRASE_LEGEND_MAX); the label is "(", the legend past its first character and ")", cut to
// PHRASE_LEGEND_SHOWN; empty for a word of no list.
std::string phrase_legend_label(std::string_view word, std::string& legend_buf);
// The label of a word of one reading of the paradigm row: for the rows of towns, abbreviations,
// places, culture, names, name places, proper names, transcriptions and the unclassified one
// their label of `labels`, in that order; else "(" and the row's part-of-speech label made safe
// as a file name, and ")".
std::string phrase_single_label(int row, const std::array<const char*, 9>& labels);
