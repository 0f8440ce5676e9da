// SPDX-License-Identifier: GPL-2.0-or-later
// engine/token_checks.h: the checks a full check makes of every token as pass 1 reads it: numbers
// listed, Bulgarian words spell-checked, Latin words looked up in the English lists; what each
// outcome colours in the source pane, lists in the dictionary window's saved pane and collects.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/check_windows.h"
#include "engine/live_stress.h"
#include "engine/report.h"
#include "engine/tokeniser.h"
#include "speller/word_verdict.h"

// Colours of the per-token outcomes (0x00BBGGRR).
inline constexpr std::uint32_t COLOUR_NUMBER = 0x26536F;
inline constexpr std::uint32_t COLOUR_KNOWN_LINE = 0xFF00AA;
inline constexpr std::uint32_t COLOUR_UNKNOWN_RISKY = 0x271FCA;
inline constexpr std::uint32_t COLOUR_UNKNOWN_NAME = 0xFF55FF;
inline constexpr std::uint32_t COLOUR_UNKNOWN = 0x2A00FF;
inline constexpr std::uint32_t COLOUR_LATIN_LETTER = 0x00FF00;
inline constexpr std::uint32_t COLOUR_FILTERED = 0x878787;
inline constexpr std::uint32_t COLOUR_USER_LIST_SUGGESTION = 0xFF2A55;
inline constexpr std::uint32_t COLOUR_RARE_NO_RANK = 0x0055FF;
// The dictionary window lists the first so many Bulgarian and Latin tokens of a text.
inline constexpr std::uint64_t LISTED_BULGARIAN_TOKENS = 2'048;
inline constexpr std::uint64_t LISTED_LATIN_TOKENS = 64;
// The next words looked at for a known expression: a gap shorter than this, a word this long.
inline constexpr std::size_t EXPRESSION_GAP_BELOW = 16;
inline constexpr std::size_t EXPRESSION_WORD_MAX = 39;

// A part of a line the plan owns.
struct owned_part {
    std::string text;
    std::uint32_t colour;
    Effect effect;
};

// Where a planned line goes: the saved pane; the saved pane and the third short pane; the report
// pane.
enum class line_target : std::uint8_t { saved, saved_and_short3, report };

struct planned_line {
    line_target target;
    std::vector<owned_part> parts;
    // The dictionary line of an English word: written by WriteOneLineKeyPlusStem, parts empty.
    std::string dictionary_word;
};

// A range of the word (from its first character) coloured in the source pane.
struct word_paint {
    std::int32_t start;
    std::int32_t length;
    std::uint32_t colour;
    Effect effect;
};

enum class collect_to : std::uint8_t { none, g, g3 };

// Everything one token does, decided without touching a pane.
struct token_plan {
    std::vector<word_paint> paints;
    std::vector<pane_paint> pane_paints;  // stress mode: ranges of the word and those before it
    std::vector<planned_line> lines;
    collect_to collect = collect_to::none;
    std::string collected;
    // Lines for the spell-checker logs, by log number ("cyr_all.txt" is 0).
    std::vector<std::pair<int, std::string>> logs;
    // Maintainer mode: a word of no script at all is shown in a box.
    std::string strange_word;
};

// The words around the token that a known expression may take in: the next two words of the text
// and the two before, each empty when absent.
struct token_neighbours {
    std::string_view next;
    std::string_view after_next;
    std::string_view previous;
    std::string_view before_previous;
    // Where the token pass leaves the four words unread: the text after the word's end, read by
    // next_words, and the records before the token's. They are read only for a word that may be
    // part of an expression.
    struct unread_words {
        std::string_view text;
        std::size_t word_end = 0;
        const sen_rec* previous = nullptr;
        const sen_rec* before_previous = nullptr;
    };
    std::optional<unread_words> unread;
    // Stress mode, the text window's pane: the word and those before it as stored.
    live_stress_window stress;
};

// The parts of a listed word: the word bold in its colour, each Latin letter green.
void add_word_parts(std::string_view w, std::uint32_t colour, std::vector<owned_part>& parts);

// How the separator before a word is listed: line ends shown as "NL".
std::string separator_listing(std::string_view sep);

// The per-word check of a Bulgarian word: get_lensug_stress in stress mode, get_lensug_input for
// a check while the word-input window is open (word_input), else get_lensug with suggestions.
void check_word(std::string_view word, bool word_input, lensug_result& result,
                std::string& suggestion);
// check_word once per word of the current run (the full check's token pass starts a run's
// verdicts at its first token): a word the run's tokens have checked gives its verdict again, so
// the unknown-word list of a misspelt text does not suggest each word twice.
void check_word_in_run(std::string_view word, lensug_result& result, std::string& suggestion);

// The plan for one token (Windows-1251) at the current token number; `check` is called for a
// Bulgarian word that reaches the spell check and fills the result and the suggestion text.
using bulgarian_checker = void (*)(std::string_view word, lensug_result& result,
                                   std::string& suggestion);
token_plan plan_token(std::string_view sep, std::string_view word, const token_neighbours& around,
                      const check_windows& windows, bulgarian_checker check);

// Carries a plan out: paints the word at `offset` in src, appends its lines (to out, or to the
// saved and third short panes of `windows`), collects the word
// and writes the logs.
void apply_token_plan(const token_plan& plan, platform::Pane* src, platform::Pane* out,
                      const check_windows& windows, std::int32_t offset);

// The word's next two words in the text after `word_end` (a gap shorter than 16 characters of
// white space, each at most 39 characters and not "-").
void next_words(std::string_view text, std::size_t word_end, token_neighbours& around);

// The per-token check pass 1 calls in a full check; its context is the engine_run.
void check_token(const scanned_token& token, void* context);
