// SPDX-License-Identifier: GPL-2.0-or-later
// engine/stress/stress_pass.h: the stressed-text pass. After pass 1 it cuts the token array into
// sentences and clauses, gives every word whose stress the text must decide its token window,
// lets the context rules and the imperative rules choose a stressed form, and writes the text
// with those forms.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/stress/adjective_flags.h"
#include "foundation/text/tokens.h"
#include "platform/window.h"

// A sentence is cut into at most this many clauses; the last boundary then ends the sentence.
inline constexpr int MAX_CLAUSES = 100;
// The window reaches this many records back (T-1 ... T-15) and its words this many (W-1 ... W-12).
inline constexpr int WINDOW_RECORDS_BACK = 15;
inline constexpr int WINDOW_WORDS_BACK = 12;
inline constexpr int WINDOW_BARE_BACK = 11;
inline constexpr int WINDOW_WORDS_AHEAD = 4;
inline constexpr int WINDOW_LEMMAS_BACK = 4;
inline constexpr int WINDOW_ADJECTIVES_BACK = 4;
// Above this many records the pass shows its progress on the label, after every clause that ends
// at a multiple of STRESS_PROGRESS_EVERY records.
inline constexpr std::ptrdiff_t STRESS_PROGRESS_ABOVE = 1'000;
inline constexpr std::ptrdiff_t STRESS_PROGRESS_EVERY = 50;

// The noun facts of W+1 (all false when it is no noun).
struct noun_flags {
    bool pl_def = false;
    bool pl_indef = false;
    bool m_indef = false;
    bool m_def = false;
    bool f_indef = false;
    bool f_def = false;
    bool n_indef = false;
    bool n_def = false;
};

// The finite-verb search of the forbidden-verb group looks this many records back.
inline constexpr int FINITE_SEARCH_BACK = 11;

// What the finite-verb search found at each position T-k (index k = 1 ... FINITE_SEARCH_BACK;
// index 0 unused), each 0 or 1: T-k is a verb with no preposition-only word before it
// (cand_verb); nothing between it and W0 lets a second finite verb follow (cand_open); W0 stands
// in no compound tense with a form of "съм" or "бъда" near it (cand_no_aux); T-k has a finite
// analysis (cand_finite); all four hold (finite_at). A position the search did not reach keeps
// the starting values: all 0 but cand_finite, which is 1.
struct finite_verb_flags {
    std::array<std::uint8_t, FINITE_SEARCH_BACK + 1> cand_verb{};
    std::array<std::uint8_t, FINITE_SEARCH_BACK + 1> cand_open{};
    std::array<std::uint8_t, FINITE_SEARCH_BACK + 1> cand_no_aux{};
    std::array<std::uint8_t, FINITE_SEARCH_BACK + 1> cand_finite{};
    std::array<std::uint8_t, FINITE_SEARCH_BACK + 1> finite_at{};
    bool finite_seen = false;  // some finite_at is 1
};

// Everything the rules read of the token T0 and its neighbours, computed once before they run.
// Records are places in the array (sen_pos); a place before the first token or past the last
// reads as an empty word and separator. Index k of a "minus" array is the k-th record, word or
// separator before T0 (index 0 unused), of a "plus" array the k-th after it.
struct stress_window {
    sen_pos t0;
    std::string_view w0;  // W0
    std::string_view s0;  // the separator between W-1 and W0
    // W-1 ... W-12 and W+1 ... W+4: empty outside the clause.
    std::array<std::string_view, WINDOW_WORDS_BACK + 1> w_minus{};
    std::array<std::string_view, WINDOW_WORDS_AHEAD + 1> w_plus{};
    // S-1 ... S-12 (S-1 lies between W-2 and W-1), empty outside the clause; S+1 ... S+4 (S+1 is
    // the text after W0), not limited to the clause.
    std::array<std::string_view, WINDOW_WORDS_BACK + 1> s_minus{};
    std::array<std::string_view, WINDOW_WORDS_AHEAD + 1> s_plus{};
    std::size_t s0_len = 0;
    std::size_t s_minus1_len = 0;
    std::size_t s_minus2_len = 0;
    // bare(W-1) ... bare(W-11), bare(W+1) ... bare(W+4): the words without backquotes.
    std::array<std::string, WINDOW_BARE_BACK + 1> bare_minus{};
    std::array<std::string, WINDOW_WORDS_AHEAD + 1> bare_plus{};
    // L0, L+1, L+2, L-1 ... L-4: the lemmas of the first analysis (empty for an unknown word).
    std::string l0;
    std::array<std::string, 3> l_plus{};
    std::array<std::string, WINDOW_LEMMAS_BACK + 1> l_minus{};
    // Clause position.
    int before = 0;  // tokens of the clause before T0
    int after = 0;   // tokens of the clause after T0
    int clause_len = 0;
    int next_len = 0;             // tokens of the next clause of the sentence (0 when none)
    int next2_len = 0;            // tokens of the clause after that
    std::array<sen_pos, 5> c{};   // C1 ... C4: records 1-4 of the clause (index 0 unused)
    std::array<sen_pos, 4> n{};   // N0 ... N3: records 0-3 of the next clause
    std::array<sen_pos, 4> nn{};  // NN0 ... NN3: of the clause after that
    std::string_view clause_last_word;
    std::string_view clause_last_word2;  // empty when the clause has one token
    bool at_clause_end = false;
    bool at_sentence_end = false;
    // The slots.
    std::string stress_slot;  // the chosen stressed form; empty while undecided
    std::string default_stress;
    std::string stress_slot2;
    int default_ambiguous = 0;
    bool conc_hit = false;      // the context tables filled the slot
    char concat_verdict = ' ';  // see concat_verdict_of
    // A-1 ... A-4 and N+1.
    std::array<adjective_flags, WINDOW_ADJECTIVES_BACK + 1> a{};
    noun_flags n_plus1;
    // Set by the first rule groups: W-1 signals what W0 is (a preposition, a singular
    // adjective ...); a spaced em dash opens S0.
    bool w1_signal = false;
    bool dash_before = false;
    // A numeral quantifies T0; strict: and W-1 is no round plural such as "хилядите".
    bool count_context = false;
    bool count_context_strict = false;
    // Readings an entry of the cascade prepares without deciding, decided at its end: a verb pair
    // (1 or 2: imperfective third person or perfective first person; 3: third person plural)
    // and a verb of saying (1 ... 5) with its form.
    int verb_pair_mode = 0;
    std::string verb_pair_form_a;
    std::string verb_pair_form_b;
    int speech_verb_mode = 0;
    std::string speech_verb_form;
    // The forbidden-verb group: its search, whether it may write the non-verb form, and W0's
    // entry of b_str_verb_forbidden (the non-verb form). Set for a token that reaches the search.
    finite_verb_flags search;
    bool veto_applies = false;
    std::optional<std::string_view> forbidden_entry;
};

// What one pass works out of a word alone, kept per distinct word (stress_pass.cpp).
class stress_word_memo;

// The clauses of the sentence being walked and the counters that live longer than a token.
struct stress_frame {
    std::array<std::ptrdiff_t, MAX_CLAUSES> clause_end{};  // the first record after each clause
    int clause_count = 0;
    int clause_no = 0;
    std::ptrdiff_t sentence_start = 0;
    std::ptrdiff_t clause_start = 0;
    std::ptrdiff_t token_total = 0;
    // The counts of the rule of "ни", which keeps them itself while the rules read the frame:
    // the "ни" of the clause (0 until its first "ни" counts them), those of the clause before,
    // and whether a later clause of the sentence begins with "ни" or "нито". All 0 at a new
    // sentence; ni_count_prev takes ni_count at a new clause.
    mutable int ni_count = 0;
    mutable int ni_count_prev = 0;
    mutable int ni_later_clause = 0;
    // How often each name of gl_stress_counted_names stands in the text as a name.
    std::array<int, 38> name_counts{};
    // The pass's answers per word, kept while it runs: the default stress, the comparative, the
    // gate, the lemma, the adjective flags, the noun facts and the counted name of each distinct
    // word are worked out once, and the shapes of the context tables' keys once a pass. nullptr (a
    // frame made outside a pass): every token works them out itself.
    stress_word_memo* words = nullptr;
};

// The word-stress routines the default stress reads; tests put their own in their place.
struct default_stress_services {
    int (*get_stress_from_nonlemma)(std::string_view form, std::string& out);
    int (*reduction)(std::string_view prev, std::string_view next, std::string& word,
                     std::FILE* log);
};
extern default_stress_services gl_default_stress_services;
default_stress_services default_stress_standards();

// The debug tags of stress mode's two passes over one text.
inline constexpr std::string_view STRESS_PASS1_TAG = "debug_stress1";
inline constexpr std::string_view STRESS_PASS2_TAG = "debug_stress2";

// The stressed-text pass over the records from tok_floor up to tok_end of the array, written into
// out from `given` (the text the run was handed, leading blanks included): every separator and
// every word the rules leave alone come as the text holds them, whole; the words they decide as
// their stressed form, in the word's case. A sentence of more than MAX_CLAUSES - 1 boundaries is
// cut, with the box "|More than 100 clauses: ..." in maintainer mode. Progress goes on `label`
// (none when it is no window), worded by debug_tag ("debug_stress1", "debug_stress2").
void stress_pass(const sen_array& array, std::string_view given, std::string& out,
                 platform::Window* label, std::string_view debug_tag);

// ---- the pieces, for the rule groups and the tests ----

// Cuts the records of the array into sentences and their clauses: a clause ends at punctuation,
// at the end of a sentence and after an abbreviation that a capitalised common word follows; a
// sentence at its end marks, a line break, at the end of the text, and at the MAX_CLAUSES-th
// clause. Calls on_sentence for every sentence with its clauses in the frame (clause_end,
// clause_count, sentence_start) and the record that ended it.
void cut_sentences(const sen_array& array, stress_frame& frame,
                   const std::function<void(stress_frame&, std::ptrdiff_t)>& on_sentence);

// How often each counted name stands in the records [0, count) of the array: exactly spelt,
// after one white character or a comma and one white character; "Попи" not before the words
// that make it the verb.
std::array<int, 38> count_names(const sen_array& array, std::ptrdiff_t count);

// The default stress of a word and whether its ending waits for the context: 0, 1, or 2 when it
// does and the word is a free-stress word (b_S3_bulk, b_S3_manual).
void default_stress_of(std::string_view w0, std::string& out, int& ambiguous);

// The stressed form of W0 written with a "по-" or "най-" prefix whose rest is a free-stress word
// and a word of gl_stress_comparatives; empty otherwise.
std::string comparative_stress(std::string_view w0);

// Whether no rule needs to see the word: neither a free-stress word nor one whose ending waits
// for the context, or one of b_S3_skip.
bool outside_the_gate(std::string_view w0, int default_ambiguous);

// Fills every value of the window for the token at `index` of clause `frame.clause_no`.
void set_up_window(stress_window& w, const sen_array& array, const stress_frame& frame,
                   std::ptrdiff_t index);

// The verdict of the two- and three-word table on a list rule's form for W0: "+" when its entry
// gives another form, "=" the same, "#" or "@" a flagged entry, blank none.
char concat_verdict_of(const stress_window& w, std::string_view list_form);

// The rule groups that run right after the window is set up: the agreement lists by a determiner
// two words back, w1_signal, dash_before, the aggressive imperatives of a dialogue line and the
// verbs after a dash.
void first_rule_groups(stress_window& w, const stress_frame& frame);

// The first stretch of the homograph cascade: count_context and count_context_strict when a
// numeral counts W0, the correction of A-1.pl for "прави"/"правите", and the agreement lists by
// the word before W0 (plural, feminine, neuter, masculine; the first that decides writes).
void count_and_agreement(stress_window& w, const stress_frame& frame);

// The first-match cascade of the homograph rules, while the slot is empty: the count context and
// the agreement lists, then the homograph dictionary. Returns when a rule has decided (with or
// without a form in the slot) or no rule names the word.
void homograph_cascade(stress_window& w, const stress_frame& frame);

// What follows the cascade: the verb pairs and verbs of saying it prepared, the maintainer's
// check of a written form, the unique verb forms after clitics.
void end_of_cascade(stress_window& w, const stress_frame& frame);

// The verb rule groups after the cascade: while the slot is empty, the forms after "да" and "ще"
// or, outside that context, the forbidden-verb group or (after a subject) the present-or-aorist
// rule; then, for every token, the could-do rule.
void verb_rule_groups(stress_window& w, const stress_frame& frame);

// The group after "да"/"ще": true when W0 stands in its context, having written its form for it
// (or left the slot empty where the form table says so); false, nothing written, outside it.
bool verb_after_da(stress_window& w, const stress_frame& frame);

// The forbidden-verb group for a word of b_str_verb_forbidden: after "нека" the form of
// b_str_auto_da_strict, after a preposition-only word the non-verb form, else the non-verb form
// when a finite verb or a compound-tense participle stands before W0 in its clause. False, with
// nothing written, when W0 follows its subject (a pronoun, a first name, an unknown capitalised
// word): the present-or-aorist rule decides it then.
bool forbidden_verb_group(stress_window& w, const stress_frame& frame);

// Fills w.search for the records T-1 ... T-FINITE_SEARCH_BACK of W0's clause, nearest first,
// stopping at the first finite verb that nothing blocks.
void finite_verb_search(stress_window& w);

// After a subject: the aorist stress of a word that is the aorist singular of its only verb
// lemma, unless the present is spelled alike and stressed otherwise.
void present_or_aorist(stress_window& w, const stress_frame& frame);

// After "бих могъл да" (with "не" and a clitic between): the default stress of a present first
// person of two verb lemmas. Acts only on an empty slot.
void could_do_rule(stress_window& w, const stress_frame& frame);
// Its box shows each text once a run: a new run (the first pass of stress mode, or a pass of its
// own) forgets the texts shown.
void forget_could_do_boxes();

// The imperative rules: the non-imperative stress of a form that another verb of the clause
// shows is no command, the imperative stress of one beside another imperative. Act only while
// the slot is empty.
void imperative_rules(stress_window& w, const stress_frame& frame);

// The token as written: the form in the slot (in W0's case), else W0 itself, a stray mark after
// "и" or "о" dropped, marks typed after their vowels moved before them unless a stress list holds
// the word as it stands.
std::string written_token(std::string_view w0, std::string_view slot);
