// SPDX-License-Identifier: GPL-2.0-or-later
// stress/context/phrase_stress.h: a short Bulgarian phrase turned into its speech-ready stressed
// spelling, word by word, with the word context its rules read.
#pragma once
#include <array>
#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

// Result bits of put_stress_on_phrase: doubtful decisions met on the way. No bit is ever cleared.
inline constexpr unsigned PHRASE_NE_OPEN = 0x2;  // "не" left open before a verb, "те", "ти"
inline constexpr unsigned PHRASE_TI_OPEN = 0x4;  // "ти" left open
inline constexpr unsigned PHRASE_TE_OPEN = 0x8;  // "те" left open
inline constexpr unsigned PHRASE_KRAI_OPEN = 0x10;  // "край" left open
inline constexpr unsigned PHRASE_SHTE = 0x20;       // "ще" met
inline constexpr unsigned PHRASE_POD = 0x40;        // "под" before another word
inline constexpr unsigned PHRASE_DE_FAMILY = 0x80;  // "де", "ди", "дьо" ... open or as typed
inline constexpr unsigned PHRASE_LE_FAMILY = 0x100;      // "ле", "ла", "льо", "лез" met
inline constexpr unsigned PHRASE_SHTAT = 0x200;          // "щат" not after "да"
inline constexpr unsigned PHRASE_NA_PRONOUN = 0x400;     // "на" before a short pronoun
inline constexpr unsigned PHRASE_BE = 0x800;             // "бе" open or unstressed
inline constexpr unsigned PHRASE_BEZ = 0x1000;           // "без" in a doubtful context
inline constexpr unsigned PHRASE_NI = 0x2000;            // "ни" not after "да", before a word
inline constexpr unsigned PHRASE_FINAL_EITHER = 0x4000;  // reduction answered "either way"
inline constexpr unsigned PHRASE_PREFERRED = 0x8000;     // stress taken from the preferred list
inline constexpr unsigned PHRASE_GUESSED = 0x10000;      // stress guessed, or a word spelled out

// The working copy of a phrase holds at most this many bytes; the rest is cut.
inline constexpr std::size_t PHRASE_MAX = 255;
// The rule result holds at most this many bytes.
inline constexpr std::size_t RULE_RESULT_MAX = 127;
// A sub-phrase is written into a buffer of this many bytes.
inline constexpr std::size_t SUBPHRASE_BUFFER = 1024;
// Replacement values nest at most this deep.
inline constexpr int SUBPHRASE_DEPTH_MAX = 8;
// The number of following and previous words the context keeps.
inline constexpr int PHRASE_NEXT = 5;
inline constexpr int PHRASE_PREV = 9;

// The export files of the audio-book export, each written only when given. Live calls pass none.
// The narrow files get Windows-1251 lines, the wide ones UTF-16 with every code unit written high
// byte first, the table file UTF-8.
struct phrase_export_files {
    std::FILE* split = nullptr;       // "<N mod 20000 + 10000>\t<text>\r\n"
    std::FILE* all = nullptr;         // "<N + 10000>\t<text>\r\n"
    std::FILE* wide = nullptr;        // as all, wide
    std::FILE* wide_new = nullptr;    // as wide, with the text before the old-voice fixes
    std::FILE* wide_clean = nullptr;  // "<text>\r\n", wide
    std::FILE* table = nullptr;       // "<N + 10000>\t<text before the fixes, no blanks>\n"
    std::FILE* missing = nullptr;     // "<N + 10000>\t<output so far>\r\n" after a guessed word
};

// One word around the current one: as written in the lower-case working copy (stress marks
// included), without its marks, and the character that ended it (blank, comma or 0 at the end).
struct phrase_word {
    std::string written;
    std::string plain;
    char end = 0;
};

// The values being expanded as sub-phrases, innermost first, and how deep they nest.
struct phrase_chain {
    std::string_view value;
    const phrase_chain* outer = nullptr;
    int depth = 0;
};

// The context of the word being stressed, rebuilt for every word.
struct phrase_context {
    // The current word: as written in the working copy, without marks, as typed.
    std::string written;
    std::string plain;
    std::string typed;
    int index = 0;  // from 1
    char end = 0;   // blank, comma, or 0 for the last word
    // next[0] is N1 ... next[4] N5; prev[0] is P1 ... prev[8] P9. Absent words are empty.
    std::array<phrase_word, PHRASE_NEXT> next{};
    std::array<phrase_word, PHRASE_PREV> prev{};
    // The first letter of N1 and N2 as typed (a leading backquote skipped); 0 when none.
    std::array<char, 2> next_typed_first{};
    bool sixth = false;
    bool seventh = false;
    bool next1_po_nai = false;  // N1 written with a "по-" or "най-" prefix
    bool decided = false;
    std::string rule_result;  // at most RULE_RESULT_MAX bytes

    // The agreement facts of the word, computed by the agreement stage.
    bool p1_plural = false;
    bool p2_plural = false;
    bool p2_plural_definite = false;
    bool p2_feminine = false;
    bool plural_context = false;

    unsigned bits = 0;
    bool full_mode = true;
    std::string_view following_word;  // sub-phrase mode: the word after the sub-phrase
    std::string_view source;          // the phrase (or its replacement) as typed, blanks for "_"
    int entry_number = -1;
    const phrase_export_files* files = nullptr;
    const phrase_chain* chain = nullptr;

    // The output so far and the most it may hold.
    std::string out;
    std::size_t capacity = 0;

    bool last() const { return end == '\0'; }
    const std::string& P(int k) const { return prev[static_cast<std::size_t>(k - 1)].plain; }
    const std::string& Pw(int k) const { return prev[static_cast<std::size_t>(k - 1)].written; }
    const std::string& N(int k) const { return next[static_cast<std::size_t>(k - 1)].plain; }
    const std::string& Nw(int k) const { return next[static_cast<std::size_t>(k - 1)].written; }
};

// Appends text to the output, cut at its capacity.
void phrase_append(phrase_context& c, std::string_view text);
// Appends text and marks the word decided.
void phrase_write(phrase_context& c, std::string_view text);
// Passes the stressed form through reduction with the plain P1 and N1 (in sub-phrase mode with no
// N1, the following word), sets PHRASE_FINAL_EITHER on an undecided answer when `note` is set,
// and writes it.
void phrase_write_reduced(phrase_context& c, std::string form, bool note = true);
// Stresses value as a sub-phrase (full_mode 1 for replacement values, 0 for stress-set values)
// with the following word given, and appends its output. A value already being expanded, or one
// nested deeper than SUBPHRASE_DEPTH_MAX, is a fault of the word lists: the box "Oops!" names it
// and the value is appended as it stands.
void phrase_subphrase(phrase_context& c, std::string_view value, int full_mode,
                      std::string_view following);
// The line of the missing-words export file, with the output so far (after a guessed word).
void phrase_note_missing(const phrase_context& c);

// Turns the phrase (Windows-1251, words separated by blanks and commas, "_" for a blank) into its
// speech-ready spelling in out, which holds at most out_size bytes with its terminator. With
// export_text given (and not digits only) only that text goes to the export files. entry_number
// is -1 for a plain call, else the phrase's number in the export files (and then every "." is
// dropped). full_mode 0 stresses a sub-phrase of a stored value, with following_word the word
// after it. Returns the result bits.
unsigned put_stress_on_phrase(const char* phrase, const char* export_text, char* out,
                              std::size_t out_size, int entry_number, int full_mode,
                              const char* following_word,
                              const phrase_export_files* files = nullptr);

// ---- the rule families, in the order the operation runs them ----

// The clitic and function-word rules: the first rule whose trigger is the word runs.
void clitic_rules(phrase_context& c);
// The agreement facts, then the two- and three-word keys: may fill the rule result.
void agreement_and_ngram_rules(phrase_context& c);
// The homograph rules: may fill the rule result (or write the word).
void homograph_rules(phrase_context& c);
// The defaults of the function words the rules left open, and the clitics after "не".
void function_word_defaults(phrase_context& c);
// Writes every word that is still open.
void word_fallbacks(phrase_context& c);
// The writer the operation calls for the words still open: word_fallbacks, unless a test of the
// earlier rules puts a plain writer in its place (reset_stress_context_state puts it back).
using phrase_word_writer = void (*)(phrase_context& c);
extern phrase_word_writer gl_word_fallbacks;
