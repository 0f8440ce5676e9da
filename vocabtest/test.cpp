// SPDX-License-Identifier: GPL-2.0-or-later
#include "vocabtest/test.h"

#include "corpus/sets/membership.h"
#include "dictionary/lookup_blocks.h"
#include "dictionary/rtf_articles.h"
#include "dictionary/selection_lookup.h"
#include "corpus/sets/summaries.h"
#include "engine/check_hooks.h"
#include "foundation/base/encoding.h"
#include "foundation/base/messages.h"
#include "foundation/base/options.h"
#include "foundation/base/program_windows.h"
#include "foundation/base/run_state.h"
#include "foundation/base/system.h"
#include "foundation/panes/pane_text.h"
#include "foundation/store/dictionary_merge.h"
#include "foundation/store/ranks.h"
#include "foundation/text/collectors.h"
#include "foundation/text/strings.h"
#include "platform/message_box.h"
#include "corpus/candidates.h"
#include "vocabtest/tested_lists.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <span>
#include <vector>

namespace {

using platform::Pane;
using platform::Window;

// Runs the vocabulary test: picks an English word, shows it, judges the typed translation and
// keeps the score and the tested lists. New and Next share new_or_next, which settles the word
// before, chooses another and shows it. An answer judged in test_ok is counted there first and
// then moves on through the same function, with gl_test_FROM_MID set so that the word is not
// counted twice. The word timer can fail a word by calling Next itself. The state lives in globals
// and in test_run, and a control that is missing is mostly passed over.
constexpr std::u16string_view NO_ENGLISH_LIST = u"Engl file is missing!";
constexpr std::u16string_view NO_HARD_WORDS =
    u"No hard words in the file! Disable \"Retest hard\" checkbox and try again.";
constexpr std::u16string_view FROM_NOT_A_NUMBER = u"Enter a number in \"From\"";
constexpr std::u16string_view TO_NOT_A_NUMBER = u"Enter a number in \"To\"";
constexpr std::u16string_view NOTHING_ASKED =
    u"No more words within the range! Empty the file or set another range";

// What one outcome writes after the word line in the history.
enum class outcome { right, error, skip, skipped, automatic };

// A box of the run, owned by the test window; the button pressed.
int test_box(const test_controls& c, std::u16string_view text, std::u16string_view caption,
             std::uint32_t style) {
    return platform::message_box(c.window, text, caption, style);
}

void oops(const test_controls& c, std::u16string_view text) {
    test_box(c, text, u"Oops!", platform::MB_OK | platform::MB_ICONERROR);
}

void set_text(Window* control, std::u16string_view text) {
    if (platform::is_window(control)) control->set_caption(text);
}

bool ticked(const Window* box) { return platform::is_window(box) && box->checked(); }

// The pane emptied without a change notice.
void empty_quietly(Pane* pane) {
    if (!platform::is_window(pane)) return;
    // The old mask is put back, not a fixed one, so a caller that has already silenced the pane
    // keeps it silent. test_answer_changed relies on this when the answer box is emptied under it.
    const std::uint32_t mask = pane->set_event_mask(0);
    pane->set_text(u"");
    pane->set_event_mask(mask);
}

// Appends the text and a line end; each range (start, end, colour) is counted from the end of the
// pane's text before the line, and clipped to what was appended.
struct colour_range {
    std::size_t start;
    std::size_t end;
    std::uint32_t colour;
};
void append_coloured(Pane* pane, std::u16string_view text, std::span<const colour_range> ranges) {
    if (!platform::is_window(pane)) return;
    // Taken before the append, since the ranges count from where the new line begins.
    const std::int32_t base = GetReEndOffset(pane);
    KivShowMessageW(pane, text, 1);
    for (const colour_range& r : ranges) {
        // write_history works out its ranges before it cuts the line, so a range can run past the
        // text. With 10 units appended, a range 8 to 15 becomes 8 to 10, and one from 12 to 15 is
        // dropped.
        const std::size_t end = std::min(r.end, text.size());
        if (r.start >= end) continue;
        platform::CharFormat format;
        format.colour = r.colour;
        pane->set_format(base + static_cast<std::int32_t>(r.start),
                         base + static_cast<std::int32_t>(end),
                         platform::FORMAT_COLOUR | platform::FORMAT_BOLD, format);
    }
}

std::u16string cut_units(std::u16string text, std::size_t most) {
    if (text.size() > most) text.resize(most);
    return text;
}

// The word's Bulgarian translations from the corpus sets, on one line, in UTF-16.
std::u16string translations_line(std::string_view word) {
    std::string line;
    concatenate_c_words(word, line, gl_ENGLIST_SHORT_BG != 0, true, true);
    // The cut is made on Windows-1251 bytes, where one byte is one character, so it cannot split a
    // letter.
    if (line.size() > TEST_TRANSLATIONS_MAX) line.resize(TEST_TRANSLATIONS_MAX);
    return cp1251_to_utf16(line);
}

// One history line: the word line, the outcome and the translations.
void write_history(const test_controls& c, outcome kind, std::u16string_view answer,
                   std::u16string_view translations) {
    const std::u16string& line = gl_test_word_extra;
    std::u16string text = line + u"  ";
    std::vector<colour_range> ranges;
    // For a word line of 8 units and an answer of 5, green covers 0 to 8 and grey 10 to 15, past
    // the two spaces. The text is then 16 units long, and the blue translations start there.
    if (kind == outcome::right) {
        text += std::u16string(answer) + u" ";
        ranges.push_back({0, line.size(), TEST_DARK_GREEN});
        ranges.push_back({line.size() + 2, line.size() + 2 + answer.size(), TEST_GREY});
    } else {
        switch (kind) {
            case outcome::error:
                text += u"ERR " + std::u16string(answer) + u" ";
                break;
            case outcome::skip:
                text += u"SKIP ";
                break;
            case outcome::skipped:
                text += u"SKIPPED ";
                break;
            default:
                // The maintainer's history names no outcome for a time-out.
                if (!maintainer_mode()) text += u"AUTO ";
                break;
        }
        // The red stops before the trailing space: after a word line of 8 units, "SKIP " makes the
        // text 15 long and the red 0 to 14.
        ranges.push_back({0, text.size() - 1, TEST_RED});
    }
    ranges.push_back({text.size(), text.size() + translations.size(), TEST_BLUE});
    text += translations;
    append_coloured(c.history, cut_units(std::move(text), TEST_HISTORY_LINE_MAX), ranges);
}

// Turns the shown word back into Windows-1251, the form in which the lists are searched and fed.
std::string asked_word() { return utf16_to_cp1251(gl_test_word); }

bool correct_only(const test_controls& c) { return ticked(c.correct_only); }

// The lists a failed or given-up word feeds.
void feed_failure(const test_controls& c, std::string_view word) {
    add_to_tested(word, LIST_B_ENGLISH_TESTED_HARD);
    add_to_tested(word, LIST_B_ENGLISH_TESTED_SESSION_HARD);
    // With "correct only" a failed word is not put on the session list, so passes_filter does not
    // hold it back and it can be asked again in the same session.
    if (!correct_only(c)) add_to_tested(word, LIST_B_ENGLISH_TESTED_SESSION);
}

void show_score(const test_controls& c) {
    char text[64];
    // Words left, then right answers out of those answered: 10 words with 3 right and 1 wrong give
    // "6 3/4".
    std::snprintf(text, sizeof text, "%i %i/%i", gl_test_ct - gl_right_answers - gl_wrong_answers,
                  gl_right_answers, gl_right_answers + gl_wrong_answers);
    set_text(c.score, cp1251_to_utf16(text));
}

void show_average(const test_controls& c) {
    // Added in 64 bits; a sum of 0 shows the reset text instead of dividing by it.
    const std::int64_t answered = std::int64_t{gl_right_answers} + gl_wrong_answers;
    set_text(c.time_average, answered > 0 ? test_clock_text(test_run.i_word_elapsed_all / answered)
                                          : std::u16string(TEST_CLOCK_RESET));
}

// The run's timers are the test window's.
void set_timer(const test_controls& c, int id, bool on) {
    (id == TIMER_TEST_CLOCK ? gl_test_clock_on : gl_test_word_clock_on) = on ? 1 : 0;
    // The flag is already set by now, so it follows the request even when there is no window to
    // own the timer.
    if (!platform::is_window(c.window)) return;
    if (on)
        c.window->set_timer(id, id == TIMER_TEST_CLOCK ? TIMER_TEST_CLOCK_MS : TIMER_WORD_CLOCK_MS);
    else
        c.window->kill_timer(id);
}

// The decimal number a value begins with, as the list values are read; 0 for none.
std::int64_t leading_number(const char* value) {
    std::int64_t n = 0;
    // The bound is tested before each multiplication, which keeps the number far below the 64-bit
    // limit however many digits follow. "120 x" gives 120, and "x12" gives 0.
    for (const char* c = value; *c >= '0' && *c <= '9' && n < (std::int64_t{1} << 40); ++c)
        n = n * 10 + (*c - '0');
    return n;
}

// Both ends belong to the range: 100 to 200 lets through the ranks 100 and 200.
struct range {
    std::int64_t from = 0;
    std::int64_t to = 0;
};

// Says whether a word may be asked under the boxes now ticked; all the conditions must hold
// together. New counts with it and the free choice picks with it, so the two agree. The
// consecutive and preset modes choose without it.
bool passes_filter(const arl_rec& r, const range& ranks) {
    if (r.value == nullptr) return false;
    // With "Retest hard" the words come from the session's hard list and the rank boxes do not
    // limit them.
    if (gl_TEST_RETEST_HARD == 0) {
        const std::int64_t rank = leading_number(r.value);
        if (rank < ranks.from || rank > ranks.to) return false;
    }
    const std::string_view word = r.key;
    if (is_in_c_set(word) == 0) return false;
    if (gl_TEST_REPEAT_SESSION == 0 && list_holds(LIST_B_ENGLISH_TESTED_SESSION, word))
        return false;
    if (gl_TEST_REPEAT_EASY == 0 && list_holds(LIST_B_ENGLISH_TESTED_EASY, word)) return false;
    if (gl_TEST_HARD != 0 && is_in_hard(word) == nullptr) return false;
    if (gl_TEST_SOUND != 0 && !list_holds(LIST_B_ENGLISH_AO0, word)) return false;
    return true;
}

// Used both for the count at New and for the free choice, so the score counts down from the same
// source that the words are drawn from.
std::span<arl_rec> word_source() {
    return gl_TEST_RETEST_HARD != 0 ? list_records(descriptor(LIST_B_ENGLISH_TESTED_SESSION_HARD))
                                    : list_records(m_glob[LIST_WL_ENGLISH]);
}

// The next word of the test, by mode; nothing when none is left.
std::optional<std::string> choose_word(const range& ranks) {
    // Asks the word whose rank equals the counter, which New sets to "From". From 5 to 7 it asks
    // 5, 6 and 7, then stops as the counter reaches 8. The counter moves only when a word is
    // found, so a rank that no record carries ends the test there.
    if (gl_TEST_CONSECUTIVE != 0) {
        if (ranks.to < test_run.gl_test_current_consecutive) return std::nullopt;
        for (const arl_rec& r : list_records(m_glob[LIST_WL_ENGLISH])) {
            if (r.value == nullptr ||
                leading_number(r.value) != test_run.gl_test_current_consecutive)
                continue;
            ++test_run.gl_test_current_consecutive;
            return std::string(r.key);
        }
        return std::nullopt;
    }
    // Follows the order of the file by index and looks neither at the range nor at the filter.
    if (gl_TEST_PRESET != 0) {
        const auto words = list_records(m_glob[LIST_B_FILE_ORDER]);
        if (test_run.gl_test_current_preset < 0 ||
            static_cast<std::size_t>(test_run.gl_test_current_preset) >= words.size())
            return std::nullopt;
        return std::string(words[static_cast<std::size_t>(test_run.gl_test_current_preset++)].key);
    }
    const std::span<arl_rec> source = word_source();
    const auto n = static_cast<std::int64_t>(source.size());
    if (n == 0) return std::nullopt;
    // The time of this call stands in for a random number; it is held at 0 or above so that the
    // remainder below is a valid index.
    const std::int64_t clock = std::max<std::int64_t>(test_run.i_test_end, 0);
    const std::int64_t start = clock % n;
    const bool forwards = clock % 2 == 0;
    // Visits each record once, so finding nothing means that no word passes. With 10 records and a
    // clock of 1236 it goes 6, 7, 8 and on round to 5. With 1237 it goes backwards from 6 and
    // reaches the start, 7, last.
    for (std::int64_t k = 0; k < n; ++k) {
        const std::int64_t step = forwards ? k : n - 1 - k;
        const arl_rec& r = source[static_cast<std::size_t>((start + step) % n)];
        if (passes_filter(r, ranks)) return std::string(r.key);
    }
    return std::nullopt;
}

// The candidates of collector slot 0, then the article, the entry and the translations.
void show_translations(const test_controls& c, std::string_view word,
                       const std::u16string& translations) {
    // Prints what make_G4_X left in the slot, so show_word has to fill the slot before it calls
    // this.
    if (platform::is_window(c.bottom) && gl_fg_gmake4_created[CANDIDATE_SLOT] != 0) {
        for (const g_rec* r = g_floor4[CANDIDATE_SLOT]; r != nullptr && r < g_nd4[CANDIDATE_SLOT];
             ++r) {
            const std::u16string head = cp1251_to_utf16(word);
            const std::u16string rest = u" " + decimal_utf16(r - g_floor4[CANDIDATE_SLOT] + 1) +
                                        u". " + cp1251_to_utf16(r->str) + u" " +
                                        decimal_utf16(r->count);
            const colour_range ranges[] = {{0, head.size(), TEST_GREY},
                                           {head.size(), head.size() + rest.size(), TEST_BLUE}};
            append_coloured(c.bottom, head + rest, ranges);
        }
    }
    if (gl_TEST_SHOW_RTF != 0 && rtf_word(c.bottom, word) != 0 && platform::is_window(c.bottom))
        move_carret_to_the_start(c.bottom);
    if (gl_TEST_SHOWMORE_TRANS != 0 && platform::is_window(c.left)) {
        empty_quietly(c.left);
        if (gl_TEST_SHOWMORE_TRANS_EXTRA == 1)
            print_EN_detailed(c.left, word, true);
        else
            check_hook.print_EN_detailed_SHORTER(c.left, word);
    }
    // When articles are shown they go to the bottom pane, and the line with the translations goes
    // to the left one; otherwise it follows the candidates at the bottom.
    Pane* pane = gl_TEST_SHOW_RTF != 0 ? c.left : c.bottom;
    const std::u16string& line = gl_test_word_extra;
    const colour_range ranges[] = {
        {0, line.size(), TEST_DARK_GREEN},
        {line.size() + 2, line.size() + 2 + translations.size(), TEST_BLUE}};
    append_coloured(pane, line + u"  " + translations, ranges);
    if (gl_TEST_SHOW_RTF != 0) {
        if (platform::is_window(c.left)) move_carret_to_the_start(c.left);
    } else if (gl_TEST_SHOWMORE_TRANS != 0 && platform::is_window(c.left)) {
        move_carret_to_the_start(c.left);
    }
}

// The tested word becomes the text pane's whole text, as one undo step: at once when the pane is
// empty or holds its text as last loaded, saved or checked (a word the test put there among them);
// over a text typed since only on the user's yes, and a text kept with a no is not asked about
// again. False when the text stays.
bool put_word_in_text_pane(const test_controls& c, std::u16string_view word) {
    Pane* pane = c.text_pane;
    const text_fingerprint now = fingerprint_of(pane);
    if (now.length != 0 && now != gl_text_pane_checked) {
        if (now == test_run.gl_test_text_kept) return false;
        if (test_box(c, TEST_REPLACE_TYPED_TEXT, u"Warning!",
                     platform::MB_YESNO | platform::MB_ICONQUESTION) != platform::IDYES) {
            test_run.gl_test_text_kept = now;
            return false;
        }
    }
    replace_all_undoably(pane, word);
    // Taken after the replacement, so the next word finds the test's own word unchanged and
    // replaces it without a question.
    gl_text_pane_checked = fingerprint_of(pane);
    return true;
}

void show_word(const test_controls& c, const std::string& word) {
    if (gl_fg_gmake4_created[CANDIDATE_SLOT] != 0) gmake4(CANDIDATE_SLOT);
    // Append is false, so the slot holds this word's candidates alone. test_ok later matches the
    // answer against the same slot, so it must stay as it is until the word is settled.
    make_G4_X(word, CANDIDATE_SLOT, false, true, true);
    std::string rank;
    GetRank(word, rank);
    gl_test_word = cut_units(cp1251_to_utf16(word), TEST_WORD_MAX);
    gl_test_word_extra = cp1251_to_utf16(test_word_line(word));
    if (platform::is_window(c.word)) {
        // Either blind mode leaves the rank visible and hides the word: "120  (hidden)" for a word
        // of rank 120.
        const std::u16string shown = gl_TEST_BLIND != 0 || gl_TEST_BLIND_EN != 0
                                         ? cp1251_to_utf16(rank) + u"  (hidden)"
                                         : gl_test_word_extra;
        const std::uint32_t mask = c.word->set_event_mask(0);
        c.word->set_text(shown);
        c.word->set_event_mask(mask);
    }
    if (gl_TEST_SHOW_TRANS != 0) show_translations(c, word, translations_line(word));
    check_hook.say_word_outer(word);
    if (platform::is_window(c.text_window) && c.text_window->visible() &&
        platform::is_window(c.text_pane) && put_word_in_text_pane(c, gl_test_word)) {
        if (gl_TEST_PRINT_ALL_INFO_IN_BIG == 1) {
            // Selects the whole text, since the lookup works on the selection.
            c.text_pane->set_selection(0, -1);
            // The word has just been said through the hook, so speech is switched off around the
            // lookup; it is on again afterwards.
            gl_say_word = 0;
            look_up_selection(c.text_pane, LookupSource::text_right, c.lookup);
            gl_say_word = 1;
        }
    }
    empty_quietly(c.info_bottom);
    print_in_info(c.lookup.info, c.lookup.info_top, word, c.lookup.echoes);
    if (platform::is_window(c.info_window) && platform::is_window(c.info_bottom)) {
        print_EN_detailed(c.info_bottom, word, false);
        if (gl_PRINT_ENGLISH_ENGLISH_DOWN != 0)
            check_hook.print_English_definition(c.info_bottom, word);
        move_carret_to_the_start(c.info_bottom);
    }
    // Emptied without a notice, so that clearing the box is not taken for a change of the answer.
    // The focus comes last, after the lookups and panes above, and leaves the user ready to type.
    empty_quietly(c.answer);
    SetFocusKIV(c.answer);
}

// Adds the time of the word that was asked to the sum: the time the Auto timer measured when it
// failed the word, else the time so far, capped at the Auto time of the word.
void add_word_time(const test_controls& c) {
    if (gl_test_auto_failed != 0) {
        test_run.i_word_elapsed_all += test_run.i_word_elapsed;
    } else {
        test_run.i_word_elapsed = kiv_mdate() - test_run.i_word_start;
        // The cap holds even when Auto is off, so a long pause does not spoil the average. With 40
        // in the box and a word of 5 letters it is 45 times TEST_TENTH_US.
        const std::int64_t cap =
            (std::int64_t{gl_test_seconds} + static_cast<std::int64_t>(gl_test_word.size())) *
            TEST_TENTH_US;
        test_run.i_word_elapsed_all += std::min(test_run.i_word_elapsed, cap);
    }
    set_text(c.time_sum, test_clock_text(test_run.i_word_elapsed_all));
}

void end_of_test(const test_controls& c) {
    // Stopped before the message box opens, so the final times stay in the window while the box
    // waits.
    stop_test_timers(c);
    const std::int64_t now = kiv_mdate();
    set_text(c.test_clock, test_clock_text(now - test_run.i_test_start));
    set_text(c.word_clock, test_clock_text(now - test_run.i_word_start));
    const std::u16string sum = test_clock_text(test_run.i_word_elapsed_all);
    set_text(c.time_sum, sum);
    const std::int64_t answered = std::int64_t{gl_right_answers} + gl_wrong_answers;
    const std::u16string average = answered > 0
                                       ? test_clock_text(test_run.i_word_elapsed_all / answered)
                                       : std::u16string(TEST_CLOCK_RESET);
    oops(c, u"No more words within the range! Time: " + sum + u", average time: " + average +
                u", words: " + decimal_utf16(answered) +
                u"\n\nEmpty the file or set another range");
    // With both cleared, OK answers that nothing is asked and a later Next has no word to settle.
    gl_test_word_extra.clear();
    gl_test_word.clear();
}

// The run's commands do not nest into a tick's "Next"; a nested command of the run is fine.
class busy_run {
public:
    busy_run() : was_(gl_test_run_busy) { gl_test_run_busy = 1; }
    ~busy_run() { gl_test_run_busy = was_; }
    // A copy would write the old value back a second time, so copying is barred.
    busy_run(const busy_run&) = delete;
    busy_run& operator=(const busy_run&) = delete;

private:
    std::int8_t was_;
};

// The range of the boxes: nothing after the box of one that holds no number. With "Retest hard"
// the boxes give no message, and a box without a number counts as 0.
std::optional<range> read_range(const test_controls& c) {
    const std::optional<std::uint32_t> from = box_number(c.from);
    const std::optional<std::uint32_t> to = box_number(c.to);
    if (gl_TEST_RETEST_HARD == 0) {
        if (!from) {
            oops(c, FROM_NOT_A_NUMBER);
            return std::nullopt;
        }
        if (!to) {
            oops(c, TO_NOT_A_NUMBER);
            return std::nullopt;
        }
    }
    // A "From" above "To" gives no message here, but no rank can then lie between them.
    return range{from.value_or(0), to.value_or(0)};
}

// The common path of New and Next: check, settle or reset, choose, show. The checks that can
// refuse come before any change to the score or the lists, so a refused New leaves the run under
// way as it was.
void new_or_next(const test_controls& c, bool new_test) {
    const busy_run busy;
    if (m_glob[LIST_WL_ENGLISH].count == 0) {
        oops(c, NO_ENGLISH_LIST);
        return;
    }
    if (gl_TEST_RETEST_HARD != 0 && descriptor(LIST_B_ENGLISH_TESTED_SESSION_HARD).count == 0) {
        oops(c, NO_HARD_WORDS);
        return;
    }
    const std::optional<range> ranks = read_range(c);
    if (!ranks) return;
    // Read again at New and at Next, so a changed box counts from then on. Without a number it is
    // 0, and the time limit rests on the length of the word alone.
    gl_test_seconds = static_cast<std::int32_t>(box_number(c.seconds).value_or(0));
    if (new_test) {
        gl_right_answers = gl_wrong_answers = gl_test_ct = 0;
        test_run.gl_test_current_consecutive = static_cast<std::int32_t>(ranks->from);
        test_run.gl_test_current_preset = 0;
        // Has to come before the count below: passes_filter can turn away words on the session
        // list, and the hard words to be retested may be on it.
        if (gl_TEST_RETEST_HARD != 0) erase_english_tested(LIST_B_ENGLISH_TESTED_SESSION);
        for (const arl_rec& r : word_source())
            if (passes_filter(r, *ranks)) ++gl_test_ct;
        set_text(c.score, decimal_utf16(gl_test_ct) + u" / 0 / 0");
        empty_quietly(c.history);
        empty_quietly(c.bottom);
        // One reading starts both clocks, so they agree on the first word.
        test_run.i_test_start = test_run.i_word_start = kiv_mdate();
        test_run.i_word_elapsed_all = 0;
        set_timer(c, TIMER_TEST_CLOCK, true);
        set_timer(c, TIMER_WORD_CLOCK, true);
        set_text(c.time_sum, TEST_CLOCK_RESET);
        set_text(c.time_average, TEST_CLOCK_RESET);
    } else {
        add_word_time(c);
        test_run.i_word_start = kiv_mdate();
        set_timer(c, TIMER_WORD_CLOCK, true);
        set_text(c.word_clock, TEST_CLOCK_RESET);
        // test_ok has already counted this word and written its history, so only the labels are
        // refreshed.
        if (test_run.gl_test_FROM_MID == 1) {
            refresh_test_count_labels(c);
            show_score(c);
            show_average(c);
        } else if (!gl_test_word_extra.empty()) {
            const std::string word = asked_word();
            const std::u16string translations = translations_line(word);
            if (gl_test_auto_failed == 1) {
                // Cleared only now, because add_word_time above still needed it to choose the
                // measured time.
                gl_test_auto_failed = 0;
                write_history(c, outcome::automatic, u"", translations);
            } else {
                write_history(c, outcome::skipped, u"", translations);
            }
            ++gl_wrong_answers;
            show_score(c);
            show_average(c);
            if (!correct_only(c)) {
                add_to_tested(word, LIST_B_ENGLISH_TESTED_SESSION);
                refresh_test_count_labels(c);
            }
        }
    }
    // Cleared so that the user's own Next on the coming word counts as a skip.
    test_run.gl_test_FROM_MID = 0;
    test_run.gl_wrong_consecutive = 0;
    // choose_word takes its starting place from this value, so it is set just before the call.
    test_run.i_test_end = kiv_mdate() - i_start;
    const std::optional<std::string> word = choose_word(*ranks);
    if (!word) {
        end_of_test(c);
        return;
    }
    show_word(c, *word);
}

// "Next" on behalf of a judged answer.
void next_after_answer(const test_controls& c) {
    test_run.gl_test_FROM_MID = 1;
    new_or_next(c, false);
}

}  // namespace

// Turns microseconds into hours, minutes, seconds and milliseconds: 3,725,042,000 gives
// "1:02:05:042". The hours do not wrap, and a negative time, as after the clock is set back, shows
// as zero.
std::u16string test_clock_text(std::int64_t us) {
    if (us < 0) us = 0;
    const std::int64_t ms = us / 1000;
    char text[48];
    std::snprintf(text, sizeof text, "%i:%02i:%02i:%03lli", static_cast<int>(ms / 3'600'000),
                  static_cast<int>(ms / 60'000 % 60), static_cast<int>(ms / 1000 % 60),
                  static_cast<long long>(ms % 1000));
    return cp1251_to_utf16(text);
}

// Gives the rank, two spaces and the word, then " H" for a hard word and the session list's value
// if the word is there: "120  cat H" for a hard word of rank 120 not yet in the session.
std::string test_word_line(std::string_view word) {
    std::string rank;
    GetRank(word, rank);
    std::string line = rank + "  " + std::string(word);
    if (is_in_hard(word) != nullptr) line += " H";
    if (const arl_rec* entry = find_listed(LIST_B_ENGLISH_TESTED_SESSION, word)) {
        line += " ";
        if (entry->value != nullptr) line += entry->value;
    }
    return line;
}

// Leaves the clock values and the timers alone; New sets the starting times and the sum itself.
void reset_test_run() {
    gl_test_word.clear();
    gl_test_word_extra.clear();
    test_run.gl_test_FROM_MID = 0;
    gl_right_answers = gl_wrong_answers = gl_test_ct = test_run.gl_wrong_consecutive = 0;
    gl_test_seconds = test_run.gl_test_current_consecutive = test_run.gl_test_current_preset = 0;
    gl_test_auto_failed = 0;
    // Forgets the text the user chose to keep, so the question about it can come up again.
    test_run.gl_test_text_kept = {};
}

void refresh_test_count_labels(const test_controls& c) {
    auto count = [](int list) { return descriptor(list).count; };
    char text[96];
    std::snprintf(text, sizeof text, "%i e:%i h:%i", count(LIST_B_ENGLISH_TESTED_SESSION),
                  count(LIST_B_ENGLISH_TESTED_SESSION_EASY),
                  count(LIST_B_ENGLISH_TESTED_SESSION_HARD));
    set_text(c.session_counts, cp1251_to_utf16(text));
    std::snprintf(text, sizeof text, "all-e:%i all-h:%i", count(LIST_B_ENGLISH_TESTED_EASY),
                  count(LIST_B_ENGLISH_TESTED_HARD));
    set_text(c.all_counts, cp1251_to_utf16(text));
}

void stop_test_timers(const test_controls& c) {
    set_timer(c, TIMER_TEST_CLOCK, false);
    set_timer(c, TIMER_WORD_CLOCK, false);
}

void test_new(const test_controls& c) { new_or_next(c, true); }

void test_next(const test_controls& c) { new_or_next(c, false); }

// Judges the answer box. A right answer or a second wrong one settles the word and moves on; a
// first wrong one only changes the verdict and leaves the word and the typed text for another try.
void test_ok(const test_controls& c) {
    const busy_run busy;
    if (gl_test_word_extra.empty()) {
        oops(c, NOTHING_ASKED);
        return;
    }
    if (!platform::is_window(c.answer)) return;
    std::u16string answer = c.answer->text();
    // An empty box is ignored, but a box with only a line end goes on and is empty after the
    // trimming below. So Enter alone gives the word up, while OK on an empty box does nothing.
    if (answer.empty() || answer.size() > TEST_ANSWER_MAX) return;
    const std::string word = asked_word();
    const std::u16string translations = translations_line(word);
    while (!answer.empty() && (answer.back() == u'\r' || answer.back() == u'\n')) answer.pop_back();
    remove_extra_spacesW(answer);
    if (answer.empty()) {
        set_text(c.verdict, TEST_WRONG);
        ++gl_wrong_answers;
        write_history(c, outcome::skip, u"", translations);
        feed_failure(c, word);
        next_after_answer(c);
        return;
    }
    const std::string typed = utf16_to_cp1251(answer);
    const bool short_input = gl_TEST_SHORT != 0;
    // Any one of the three is enough. In the blind English mode the English word itself is also
    // right, compared exactly as shown, with its capitals.
    const bool accepted = check_in_c_unchanged(word, typed, short_input) != 0 ||
                          check_in_G4_X(typed, short_input, CANDIDATE_SLOT) != nullptr ||
                          (gl_TEST_BLIND_EN != 0 && answer == gl_test_word);
    if (accepted) {
        set_text(c.verdict, TEST_RIGHT);
        // Counted before next_after_answer, which shows the new score. One wrong try before this
        // does not matter: the word is still right and goes on the easy lists.
        ++gl_right_answers;
        write_history(c, outcome::right, answer, translations);
        add_to_tested(word, LIST_B_ENGLISH_TESTED_SESSION);
        add_to_tested(word, LIST_B_ENGLISH_TESTED_EASY);
        add_to_tested(word, LIST_B_ENGLISH_TESTED_SESSION_EASY);
        next_after_answer(c);
        return;
    }
    set_text(c.verdict, TEST_WRONG);
    // The first wrong try makes this 1 and returns; the second makes it 2 and counts as one wrong
    // answer. new_or_next sets it back to 0 for the next word.
    if (++test_run.gl_wrong_consecutive < 2) return;
    ++gl_wrong_answers;
    write_history(c, outcome::error, answer, translations);
    feed_failure(c, word);
    next_after_answer(c);
}

void test_answer_changed(const test_controls& c) {
    Pane* box = c.answer;
    if (!platform::is_window(box) || box->length() == 0) return;
    // Silenced because test_ok below can empty this box, and that must not bring control back
    // here.
    const std::uint32_t mask = box->set_event_mask(0);
    const bool had_focus = box->has_focus();
    if (had_focus && platform::is_window(c.verdict)) platform::set_focus(c.verdict);
    const std::u16string text = box->text();
    // The focus returns only if the verdict still has it, so a focus that went elsewhere meanwhile
    // is not pulled back.
    if (had_focus && platform::focused_window() == c.verdict) platform::set_focus(box);
    // A line end at the end of the text means that Enter was pressed, so the answer is judged at
    // once. Until then the verdict says whether the text is a listed Bulgarian word, or is blank
    // once the text holds a space.
    if (!text.empty() && text.back() == platform::LINE_END) {
        test_ok(c);
    } else if (text.find(u' ') != std::u16string::npos) {
        set_text(c.verdict, u" ");
    } else {
        set_text(c.verdict, list_holds(LIST_B_BULGARIAN, utf16_to_cp1251(text))
                                ? TEST_BG_WORD
                                : TEST_UNKNOWN_WORD);
    }
    // test_ok can open message boxes and show another word, so the box is checked again before its
    // mask is restored.
    if (platform::is_window(box)) box->set_event_mask(mask);
}

void test_clock_tick(const test_controls& c) {
    set_text(c.test_clock, test_clock_text(kiv_mdate() - test_run.i_test_start));
}

void test_word_tick(const test_controls& c) {
    // Kept even without Auto; when the time runs out, add_word_time adds this measured value to
    // the sum.
    test_run.i_word_elapsed = kiv_mdate() - test_run.i_word_start;
    set_text(c.word_clock, test_clock_text(test_run.i_word_elapsed));
    // A busy run holds back only the failing of the word; the clock above has already been
    // refreshed.
    if (gl_TEST_AUTO == 0 || gl_test_run_busy != 0) return;
    const std::int64_t limit =
        (std::int64_t{gl_test_seconds} + static_cast<std::int64_t>(gl_test_word.size())) *
        TEST_TENTH_US;
    // A word is failed only past the limit, not on it; the limit is worked out like the cap in
    // add_word_time.
    if (test_run.i_word_elapsed <= limit) return;
    // Set before Next, which reads it to take the measured time and to record a time-out instead
    // of a skip.
    gl_test_auto_failed = 1;
    test_next(c);
}
