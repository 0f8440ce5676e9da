// SPDX-License-Identifier: GPL-2.0-or-later
#include "engine/end/text_colouring.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <set>
#include <string>

#include "corpus/sets/collocations.h"
#include "corpus/sets/membership.h"
#include "engine/missing_stress.h"
#include "engine/report.h"
#include "foundation/base/program_windows.h"
#include "foundation/base/encoding.h"
#include "foundation/base/messages.h"
#include "foundation/base/options.h"
#include "foundation/base/run_state.h"
#include "foundation/store/ranks.h"
#include "foundation/store/word_store.h"
#include "foundation/text/case_tables.h"
#include "foundation/text/char_tables.h"
#include "foundation/text/collectors.h"
#include "foundation/text/sort_keys.h"
#include "foundation/text/token_patterns.h"
#include "morphology/analysis.h"
#include "platform/message_box.h"
#include "stress/word/stress_marks.h"
#include "stress/word/suggestion_guess.h"

namespace {

// The run lengths of the collocation colouring and their colours; every longer run up to
// COLLOCATION_LONGEST takes COLOUR_COLLOCATION_LONG.
struct collocation_colour {
    int n;
    std::uint32_t colour;
};
constexpr std::array<collocation_colour, 3> SHORT_COLLOCATIONS = {
    {{2, 0x009800}, {3, 0x00C000}, {4, 0xFF552A}}};
constexpr std::array<collocation_colour, 4> MIDDLE_COLLOCATIONS = {
    {{5, 0xFFAA00}, {6, 0xFF2AAA}, {7, 0xAA55FF}, {8, 0x007FFF}}};
constexpr int COLLOCATION_LONG_FROM = 9;
constexpr int COLLOCATION_LONGEST = 28;
constexpr std::uint32_t COLOUR_COLLOCATION_LONG = 0x0055FF;

// The first character of an English word the corpus lacks: a small or listed word, a name with
// a Bulgarian spelling, any other name.
constexpr std::uint32_t COLOUR_MISSING_WORD = 0x0000E1;
constexpr std::uint32_t COLOUR_MISSING_NAME = 0x277ABD;
constexpr std::uint32_t COLOUR_HARD = 0x0055FF;
constexpr std::uint32_t COLOUR_HARD3 = 0xFF0099;
constexpr std::uint32_t COLOUR_RARE_NO_RANK = 0x0055FF;

struct rare_band {
    int from;
    std::uint32_t colour;
};
// Highest band first.
constexpr std::array<rare_band, 7> RARE_BANDS = {{{97'243, 0x6699CC},
                                                  {78'724, 0xFF0099},
                                                  {57'843, 0xFFE600},
                                                  {40'420, 0xFF9800},
                                                  {28'008, 0xB34517},
                                                  {18'005, 0x319F71},
                                                  {RARE_RANK_FROM, 0x007F00}}};

// The words of context-dependent stress: a problem, a preferred form, any other; the preferred
// form's stressed character.
constexpr std::uint32_t COLOUR_S3_PROBLEM = 0x2A00FF;
constexpr std::uint32_t COLOUR_S3_PREFER = 0x271FCA;
constexpr std::uint32_t COLOUR_S3_OTHER = 0xFF55FF;
constexpr std::uint32_t COLOUR_S3_PREFERRED_VOWEL = 0xFF0099;
constexpr std::uint32_t COLOUR_KNOWN_NO_STRESS = 0x319F71;
constexpr std::uint32_t COLOUR_UNKNOWN_NO_STRESS = 0xFF9800;
constexpr std::uint32_t COLOUR_LATIN_INSIDE = 0x55FF00;
constexpr std::uint32_t COLOUR_GUESSED_STRESS = 0xB34517;
constexpr std::uint32_t COLOUR_UNCHECKED_STRESS = 0x2AAAFF;
constexpr std::uint32_t COLOUR_NA_DATIVE = 0x2A00FF;

constexpr std::uint32_t COLOUR_STRESS_COLLOCATION_2 = 0x009800;
constexpr std::uint32_t COLOUR_STRESS_COLLOCATION_3 = 0x00C000;

constexpr std::ptrdiff_t MISSING_PROGRESS_EVERY = 100;
constexpr std::ptrdiff_t LONG_PROGRESS_EVERY = 1'000;
constexpr std::size_t S3_MIN_LETTERS = 3;
constexpr unsigned char RIGHT_SINGLE_QUOTE = 0x92;

// What the passes share for one run: the pane to paint, the status window for progress and the
// records first to end, end excluded. It owns nothing, so the records must stay in place until the
// last pass is over.
struct colouring_walk {
    platform::Pane* src;
    check_source source;
    platform::Window* status;
    const sen_rec* first;
    const sen_rec* end;
    std::ptrdiff_t count() const { return end - first; }
};

void colour_progress(const colouring_walk& walk, const char* format, std::ptrdiff_t i,
                     std::ptrdiff_t n) {
    char line[96];
    std::snprintf(line, sizeof line, format, static_cast<int>(i), static_cast<int>(n));
    show_status_line(walk.status, line);
}

// from and to count characters inside the word, to excluded, and the record's pane offset is
// added: for offset 120, from 1 to 6 paints 121 up to but not including 126. It relies on one byte
// of the word being one position in the pane.
void colouring_paint(platform::Pane* pane, const sen_rec& r, std::int32_t from, std::int32_t to,
                     std::uint32_t colour, Effect effect) {
    colour_report_range(pane, r.offset + from, r.offset + to, colour, effect);
}

bool colouring_starts_latin(std::string_view w) {
    return !w.empty() && is_member(ascii_latin, w[0]);
}
bool colouring_starts_cyrillic(std::string_view w) {
    return !w.empty() && is_member(ascii_cyrillic, w[0]);
}

bool colouring_in_english2(std::string_view w) {
    return list_holds_key(m_glob[LIST_WL_ENGLISH2], w);
}

// Makes one pass over the text for each length, from 2 up to 28, so a longer run is coloured after
// the shorter ones inside it. The second switch stops after length 4; without it 27 passes are
// made, so raising COLLOCATION_LONGEST adds a pass for each length.
void colour_collocations(const colouring_walk& walk) {
    if (gl_COLOR_COLLOCATIONS == 0) return;
    const auto run = [&walk](int n, std::uint32_t colour) {
        color_consecutive_words(walk.src, walk.first, walk.end, n, colour,
                                colours_source(walk.source));
    };
    for (const collocation_colour& c : SHORT_COLLOCATIONS) run(c.n, c.colour);
    if (gl_COLOR_COLLOCATIONS_UP_TO_LEN_4 != 0) return;
    for (const collocation_colour& c : MIDDLE_COLLOCATIONS) run(c.n, c.colour);
    for (int n = COLLOCATION_LONG_FROM; n <= COLLOCATION_LONGEST; ++n)
        run(n, COLOUR_COLLOCATION_LONG);
}

// Works on the text pane only, and needs both the stress mode and text colouring switched on.
// Pairs come first so that a run of three is coloured after the pairs in it.
void colour_stress_collocations(const colouring_walk& walk) {
    if (!platform::is_window(walk.src) || walk.source != check_source::text_pane ||
        gl_STRESS_MODE == 0 || gl_TEXT_COLORING == 0)
        return;
    color_consecutive_words_stress(walk.src, walk.first, walk.end, 2, COLOUR_STRESS_COLLOCATION_2);
    color_consecutive_words_stress(walk.src, walk.first, walk.end, 3, COLOUR_STRESS_COLLOCATION_3);
}

// Looks among the values, not the keys, so the list is scanned from its start on each call.
// colour_missing_english calls it last, for capitalised words that got past its other tests.
bool colouring_bulgarian_spelling_of(std::string_view w) {
    const auto records = list_records(b_glob[LIST_B_BULGARIAN_ENGLISH_UNSORTED]);
    return std::any_of(records.begin(), records.end(), [w](const arl_rec& e) {
        return e.value != nullptr && compare_nocase(w, e.value) == 0;
    });
}

// Marks a missing word on its first character only. colour_hard_and_rare starts at the second, so
// one word can show both findings.
void colour_missing_english(const colouring_walk& walk) {
    if (gl_COLOR_MISSING == 0 || !colours_source(walk.source)) return;
    const std::ptrdiff_t n = walk.count();
    for (std::ptrdiff_t i = 0; i < n; ++i) {
        if (i % MISSING_PROGRESS_EVERY == 0) colour_progress(walk, "coloring one: %d / %d", i, n);
        const sen_rec& r = walk.first[i];
        const std::string_view w = sen_word(r);
        if (!colouring_starts_latin(w) || w.size() >= MISSING_WORD_CUT) continue;
        if (known_possessive(w)) continue;
        const std::string_view next = i + 1 < n ? sen_word(walk.first[i + 1]) : std::string_view();
        // At the end of a sentence "no." is the plain word with its full stop and is passed over;
        // before a digit, as in "No. 5", it is looked up like other words.
        if (compare_nocase(w, "no.") == 0 && (next.empty() || !is_member(ascii_digit, next[0])))
            continue;
        std::string copy(w);
        std::replace(copy.begin(), copy.end(), static_cast<char>(RIGHT_SINGLE_QUOTE), '\'');
        if (is_in_c_set(copy) != 0) continue;
        // A small initial or an entry in the English-Bulgarian list rules out treating the word as
        // a name. The count is tested before the search, so an empty list is not searched.
        if (!is_member(ascii_latin_upper, w[0]) ||
            (b_glob[LIST_B_ENGLISH_BULGARIAN].count > 0 &&
             find_in_list(b_glob[LIST_B_ENGLISH_BULGARIAN], w) != nullptr)) {
            colouring_paint(walk.src, r, 0, 1, COLOUR_MISSING_WORD, Effect::bold);
        } else if (colouring_bulgarian_spelling_of(w)) {
            colouring_paint(walk.src, r, 0, 1, COLOUR_MISSING_NAME, Effect::bold);
        } else {
            colouring_paint(walk.src, r, 0, 1, COLOUR_MISSING_NAME, Effect::colour_only);
        }
    }
}

// Paints in layers, each over the one before. An 8-letter word that is hard, in the hard3 list and
// in a rare band ends with its second character in COLOUR_HARD3, the third and fourth in
// COLOUR_HARD and the last four in the band colour; the first is left to colour_missing_english.
void colour_hard_and_rare(const colouring_walk& walk) {
    if ((gl_COLOR_HARD == 0 && gl_COLOR_RARE == 0) || !colours_source(walk.source)) return;
    const std::ptrdiff_t n = walk.count();
    for (std::ptrdiff_t i = 0; i < n; ++i) {
        if (i % LONG_PROGRESS_EVERY == 0)
            colour_progress(walk, "coloring hard and rare: %d / %d", i, n);
        const sen_rec& r = walk.first[i];
        const std::string_view w = sen_word(r);
        if (!colouring_starts_latin(w) || w.size() < 2) continue;
        const auto length = static_cast<std::int32_t>(w.size());
        if (gl_COLOR_HARD != 0) {
            if (is_in_hard(w) != nullptr)
                colouring_paint(walk.src, r, 1, length, COLOUR_HARD, Effect::bold);
            if (is_in_hard3(w) != nullptr)
                colouring_paint(walk.src, r, 1, 2, COLOUR_HARD3, Effect::bold);
        }
        if (gl_COLOR_RARE == 0) continue;
        const int rank = GetRankInt(w);
        if (rank == RANK_NOT_LISTED) continue;
        // Both special results must be dealt with before the band lookup, which takes real ranks.
        // This case repaints the whole range from the second character, hard marks included.
        if (rank == RANK_NO_VALUE)
            colouring_paint(walk.src, r, 1, length, COLOUR_RARE_NO_RANK, Effect::bold);
        else if (const std::uint32_t colour = rare_band_colour(rank); colour != 0)
            colouring_paint(walk.src, r, length / 2, length, colour, Effect::bold);
    }
}

// The question asks whether to go on without colouring, so Yes returns true and means skip.
bool ask_to_skip_stress_colouring(std::ptrdiff_t n) {
    const std::string question =
        std::to_string(n) + " " +
        utf8_to_cp1251("думи! Оцветяването на ударенията ще е бавно. Искате ли без оцветяване?");
    return platform::message_box(nullptr, cp1251_to_utf16(question), u"Warning!",
                                 platform::MB_YESNO) == platform::IDYES;
}

// Sorts the shared slot in place with the comparison colouring_slot_holds searches by; a change to
// one of the two needs the same change in the other, or the binary search misses words.
void colouring_sort_slot(int slot) {
    if (g_floor4[slot] == nullptr) return;
    std::sort(g_floor4[slot], g_nd4[slot],
              [](const g_rec& a, const g_rec& b) { return compare_nocase(a.str, b.str) < 0; });
}

bool colouring_slot_holds(int slot, std::string_view w) {
    if (g_floor4[slot] == nullptr) return false;
    const g_rec* at = std::lower_bound(
        g_floor4[slot], g_nd4[slot], w,
        [](const g_rec& r, std::string_view k) { return compare_nocase(r.str, k) < 0; });
    // lower_bound gives the first entry not below w, which may be a different word or the end, so
    // both are checked.
    return at != g_nd4[slot] && compare_nocase(at->str, w) == 0;
}

bool colouring_listed(int list, std::string_view w) {
    return find_in_list(b_glob[list], w) != nullptr;
}

// The words of context-dependent stress; a fault of b_S3_prefer is shown once for each word in a
// run.
void colour_context_stress_word(const colouring_walk& walk, const sen_rec& r,
                                std::set<std::string>& reported) {
    const std::string_view w = sen_word(r);
    // The length counts cp1251 bytes, one to a letter. The skip list wins over both lists that
    // select a word.
    if (w.size() < S3_MIN_LETTERS ||
        !(colouring_listed(LIST_B_S3_BULK, w) || colouring_listed(LIST_B_S3_MANUAL, w)) ||
        colouring_listed(LIST_B_S3_SKIP, w))
        return;
    const arl_rec* prefer = find_in_list(b_glob[LIST_B_S3_PREFER], w);
    // The problem list decides the colour even when a preferred form exists, but the preferred
    // character is still painted below.
    const std::uint32_t colour = colouring_listed(LIST_B_S3_PROBLEM, w) ? COLOUR_S3_PROBLEM
                                 : prefer != nullptr                    ? COLOUR_S3_PREFER
                                                                        : COLOUR_S3_OTHER;
    const auto length = static_cast<std::int32_t>(w.size());
    colouring_paint(walk.src, r, 0, length, colour, Effect::bold);
    if (prefer == nullptr) return;
    const char* fault = nullptr;
    if (prefer->value == nullptr) {
        fault = "|%s| Missing comment in S3_prefer";
    } else if (const std::size_t mark = std::string_view(prefer->value).rfind('`');
               mark == std::string_view::npos) {
        fault = "|%s| Missing stress in S3_prefer";
    } else {
        // The mark's index in the listed value is used directly as an index into the word: a last
        // mark at 3 paints character 3. A mark at or past the word's end paints nothing and raises
        // no fault.
        const auto at = static_cast<std::int32_t>(mark);
        if (at < length)
            colouring_paint(walk.src, r, at, at + 1, COLOUR_S3_PREFERRED_VOWEL, Effect::bold);
        return;
    }
    if (!reported.insert(std::string(w)).second) return;
    char text[640];
    std::snprintf(text, sizeof text, fault, std::string(w).c_str());
    oops_box(nullptr, cp1251_to_utf16(text));
}

// The S_LOG lists come first: a word in one of them gets at most one painted character. Other
// words are painted from the second character on, then Latin letters and the guessed stress are
// laid over that, so the order of the three steps matters.
void colour_unknown_without_stress(const colouring_walk& walk, const sen_rec& r) {
    const std::string_view w = sen_word(r);
    const auto length = static_cast<std::int32_t>(w.size());
    if (colouring_listed(LIST_B_S_LOG, w) || colouring_listed(LIST_B_S_LOG2, w) ||
        colouring_listed(LIST_B_S_LOG3, w)) {
        const int at = get_stressed_LOG_char(w);
        if (at != -1)
            colouring_paint(walk.src, r, at, at + 1, COLOUR_UNKNOWN_NO_STRESS, Effect::bold);
        return;
    }
    colouring_paint(walk.src, r, 1, length, COLOUR_UNKNOWN_NO_STRESS, Effect::bold);
    for (std::int32_t k = 0; k < length; ++k)
        if (is_member(ascii_latin, w[static_cast<std::size_t>(k)]))
            colouring_paint(walk.src, r, k, k + 1, COLOUR_LATIN_INSIDE, Effect::bold);
    const unsigned int syllable = guess_stress_from_suggestion(w);
    if (syllable == 0) return;
    const int at = get_stressed_char_from_syl(w, static_cast<int>(syllable));
    if (at != -1) colouring_paint(walk.src, r, at, at + 1, COLOUR_GUESSED_STRESS, Effect::bold);
}

// Maintainer mode: a word of one analysis whose stress comes from the unchecked stress list.
bool colouring_unchecked_stress(std::string_view w) {
    if (b_glob[LIST_B_STRESS_FILE32].count == 0) return false;
    const bgmul_rec* rec = find_bgmul(w);
    // With several analyses the stress could belong to another reading, so such words are left
    // alone. It also means the plain assignment in the callback has no earlier match to overwrite.
    if (rec == nullptr || rec->count != 1) return false;
    bool listed = false;
    walk_analyses(*rec, [&listed](const bg_analysis& a) {
        listed = colouring_listed(LIST_B_STRESS_FILE32,
                                  std::string(a.lemma) + "_" + std::string(a.type_name));
        return true;
    });
    return listed;
}

// Paints up to four findings on one word, later ones over earlier: the context-dependent stress
// over the whole word, the two missing-stress slots, and last the unchecked mark on the first
// character.
void colour_uncertain_stress(const colouring_walk& walk) {
    if (gl_STRESS_MODE == 0 || gl_STRESS_COLORING == 0 || !colours_source(walk.source)) return;
    const std::ptrdiff_t n = walk.count();
    // Asked before the sorting, so a run that is skipped here costs nothing more. A text of
    // exactly 50,000 records is coloured without the question.
    if (n > STRESS_COLOURING_QUESTION_ABOVE && ask_to_skip_stress_colouring(n)) return;
    colouring_sort_slot(G4_MISSING_KNOWN);
    colouring_sort_slot(G4_MISSING_UNKNOWN);
    const bool maintainer = maintainer_mode();
    std::set<std::string> reported;
    for (std::ptrdiff_t i = 0; i < n; ++i) {
        if (i % LONG_PROGRESS_EVERY == 0)
            colour_progress(walk, "Coloring no stress: %d / %d", i, n);
        const sen_rec& r = walk.first[i];
        const std::string_view w = sen_word(r);
        if (!colouring_starts_cyrillic(w)) continue;
        colour_context_stress_word(walk, r, reported);
        if (colouring_slot_holds(G4_MISSING_KNOWN, w))
            colouring_paint(walk.src, r, 1, static_cast<std::int32_t>(w.size()),
                            COLOUR_KNOWN_NO_STRESS, Effect::bold);
        if (colouring_slot_holds(G4_MISSING_UNKNOWN, w)) colour_unknown_without_stress(walk, r);
        if (maintainer && colouring_unchecked_stress(w))
            colouring_paint(walk.src, r, 0, 1, COLOUR_UNCHECKED_STRESS, Effect::bold);
    }
}

// Needs the token array itself, since iz2 takes an array and an index; the walk's records
// therefore have to lie in run.array. The source is not tested here.
void colour_na_before_dative(const engine_run& run, const colouring_walk& walk) {
    if (gl_STRESS_MODE == 0 || gl_TEXT_COLORING == 0 || run.array == nullptr) return;
    static const std::string pattern = utf8_to_cp1251("на ти|ви|ми|й|и`|им|му|ни|н'и");
    for (const sen_rec* r = walk.first; r != walk.end; ++r) {
        if (sen_word(*r).size() != 2) continue;
        if (iz2(sen_pos{run.array, r - run.array->floor}, pattern.c_str()) != 0)
            colouring_paint(walk.src, *r, 0, 2, COLOUR_NA_DATIVE, Effect::bold);
    }
}

}  // namespace

// The first band reached from the top wins: 60,000 fails 97,243 and 78,724 and takes the colour of
// 57,843. The result 0 stands for no band, so no band may have 0 as its colour.
std::uint32_t rare_band_colour(int rank) {
    for (const rare_band& b : RARE_BANDS)
        if (rank >= b.from) return b.colour;
    return 0;
}

bool known_possessive(std::string_view w) {
    const std::size_t n = w.size();
    const auto lower = lower_char;
    // "John's" drops two characters and looks up "John"; "boys'" drops the s and the apostrophe
    // and looks up "boy". The length test leaves a stem of at least three characters.
    if (n >= 5) {
        const char a = w[n - 2];
        const char b = lower(w[n - 1]);
        const bool possessive = (a == '\'' && b == 's') || (lower(a) == 's' && w[n - 1] == '\'');
        if (possessive && colouring_in_english2(w.substr(0, n - 2))) return true;
    }
    // "boxes'" fails above with the stem "boxe"; here the e goes too and "box" is looked up. Six
    // characters at least keep the index n - 4 valid and the stem three long.
    if (n >= 6 && lower(w[n - 2]) == 's' && w[n - 1] == '\'' && lower(w[n - 3]) == 'e' &&
        is_member(ascii_sxz, w[n - 4]) && colouring_in_english2(w.substr(0, n - 3)))
        return true;
    return false;
}

void colour_checked_text(const engine_run& run) {
    if (!platform::is_window(run.src)) return;
    const colouring_walk walk{run.src, run.windows.source, run.windows.status, tok_floor, tok_end};
    // Where the run already holds the pane's redraw, the text is laid out once, when the run
    // gives it back, with the caret where the run leaves it.
    const bool redraw = hold_redraw(run.src);
    // Collocations come first and the word passes after them, so a mark on a single word is
    // painted over the colour of a run.
    colour_collocations(walk);
    colour_stress_collocations(walk);
    colour_missing_english(walk);
    colour_hard_and_rare(walk);
    colour_uncertain_stress(walk);
    colour_na_before_dative(run, walk);
    give_back_redraw(run.src, redraw);
}
