// SPDX-License-Identifier: GPL-2.0-or-later
#include "engine/translate_text.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <ctime>

#include "engine/check_hooks.h"
#include "engine/finding_colour.h"
#include "engine/report.h"
#include "engine/stress/stress_pass.h"
#include "engine/token_count.h"
#include "engine/tokeniser.h"
#include "speller/word_edges.h"
#include "foundation/base/encoding.h"
#include "foundation/base/file_handles.h"
#include "foundation/base/messages.h"
#include "foundation/base/options.h"
#include "foundation/base/run_state.h"
#include "foundation/base/system.h"
#include "foundation/panes/pane_text.h"
#include "foundation/text/case_tables.h"
#include "foundation/text/char_tables.h"
#include "foundation/text/collectors.h"
#include "foundation/text/strings.h"
#include "platform/message_box.h"
#include "tools/phrase_study.h"

namespace {

// The quotes „ “ ” stop being word characters while a text is cut into tokens.
constexpr std::array<unsigned char, 3> RUN_QUOTES = {0x84, 0x93, 0x94};
// The collectors every run empties: slot 1 of G3 and slot G4_NON_ANSI of G4.
constexpr int G3_RUN = 1;
// The report of characters outside the code page keeps this many of them.
constexpr std::size_t NON_ANSI_KEPT = 128;
// A first reservation only: a given text of 10,000 bytes gets 13,000 plus OUT_BUF_RESERVE, 45,768
// in all, and a longer result still grows the string.
constexpr double OUT_BUF_FACTOR = 1.3;

// Entry i is opened into cyr_logs[i], so the order here fixes which handle writes to which file.
constexpr std::array<const char*, CYR_LOG_COUNT> CYR_LOG_NAMES = {
    "cyr_all.txt",        "cyr_missing.txt",     "cyr_upper_only.txt",
    "cyr_lower_only.txt", "cyr_first_upper.txt", "cyr_mixed.txt"};

// What a run changes of ascii_valid, undone on every way out: the three quotes after pass 1,
// 0x7F (a word character for the whole run) when the run ends. The guard flag is cleared last.
class RunGuard {
public:
    // The old flags are read before any of them is changed, because the destructor can put back
    // only what was saved here.
    RunGuard() {
        gl_translate_text_running = 1;
        for (std::size_t i = 0; i < RUN_QUOTES.size(); ++i) quotes_[i] = ascii_valid[RUN_QUOTES[i]];
        missing_ = ascii_valid[static_cast<unsigned char>(MISSING_CHAR)];
        for (const unsigned char q : RUN_QUOTES) ascii_valid[q] = 0;
        ascii_valid[static_cast<unsigned char>(MISSING_CHAR)] = 1;
    }
    // After pass 1 the quotes have already been restored once. Writing the same saved values again
    // changes nothing, so early returns and late ones can share this one way out.
    ~RunGuard() {
        restore_quotes();
        ascii_valid[static_cast<unsigned char>(MISSING_CHAR)] = missing_;
        gl_translate_text_running = 0;
    }
    // A copy would restore the table and clear the running flag at its own end, while the run is
    // still going on.
    RunGuard(const RunGuard&) = delete;
    RunGuard& operator=(const RunGuard&) = delete;

    // Called right after run_pass1, so that the later phases see the quotes with their usual flags
    // while 0x7F stays a word character until the destructor.
    void restore_quotes() {
        for (std::size_t i = 0; i < RUN_QUOTES.size(); ++i) ascii_valid[RUN_QUOTES[i]] = quotes_[i];
    }

private:
    std::array<unsigned char, RUN_QUOTES.size()> quotes_{};
    unsigned char missing_ = 0;
};

// Compares byte by byte in Windows-1251, where the pattern takes four bytes. Only the text is
// lower-cased, so the pattern itself must stay in lower case: "ОУК " matches too, but the three
// letters without the space do not.
bool starts_with_oak(std::string_view text) {
    const std::string oak = utf8_to_cp1251("оук ");
    if (text.size() < oak.size()) return false;
    for (std::size_t i = 0; i < oak.size(); ++i)
        if (to_lower_cp1251(static_cast<unsigned char>(text[i])) !=
            static_cast<unsigned char>(oak[i]))
            return false;
    return true;
}

// Any answer but Yes counts as no, and the callers then leave things as they were: the check runs
// and the colouring stays on.
bool ask(std::u16string_view question) {
    return platform::message_box(nullptr, question, u"Warning!", platform::MB_YESNO) ==
           platform::IDYES;
}

// The pane's text in bytes, read in place where the pane keeps it whole.
std::string text_of(const platform::Pane& pane) {
    if (const std::u16string* whole = pane.whole_text())
        return utf16_to_cp1251_default(*whole, MISSING_CHAR);
    return utf16_to_cp1251_default(pane.text(), MISSING_CHAR);
}

// A long text without a comma or without a full stop near its start is slow to check.
bool slow_text(std::string_view text, std::int8_t text_given) {
    // A given text less than half as long as the pane counts as a selection: 4,000 bytes from a
    // pane of 10,000 give 8,000 < 10,000, and nothing is asked. The max keeps a negative
    // pane_length from becoming a huge size_t.
    if (text_given != 0 && text.size() * 2 < static_cast<std::size_t>(std::max(pane_length, 0)))
        return false;  // a selection
    // Shorter texts are never called slow, so the probe below is always full length.
    if (text.size() <= SLOW_TEXT_PROBE) return false;
    const std::string_view probe = text.substr(0, SLOW_TEXT_PROBE);
    return probe.find(',') == std::string_view::npos || probe.find('.') == std::string_view::npos;
}

// Every byte whose character differs from the pane's becomes 0x7F; the label and the bottom pane
// of the text window say what was found.
void report_non_ansi(std::string& text, std::u16string_view textW, const check_windows& windows) {
    std::u16string kept;
    int count = 0;
    int first = 0;
    // textW is indexed by the byte position, so it must be at least as long as text. The caller
    // compares the two sizes before it calls.
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (cp1251_to_utf16(static_cast<unsigned char>(text[i])) == textW[i]) continue;
        // The sample stops growing at the limit while count goes on, so the report gives the full
        // number beside a shortened sample.
        if (kept.size() < NON_ANSI_KEPT) kept += textW[i];
        // Offsets are reported from 1: a first hit at index 0 shows as 1. The later hits leave it
        // alone.
        if (count++ == 0) first = static_cast<int>(i) + 1;
        text[i] = MISSING_CHAR;
    }
    std::u16string label;
    std::u16string bottom;
    if (count == 0) {
        label = u"ANSI";
        bottom = u"No Unicode chars\r\n";
    } else {
        const std::u16string n = cp1251_to_utf16(std::to_string(count));
        const std::u16string at = cp1251_to_utf16(std::to_string(first));
        // substr counts UTF-16 units, so one character made of a surrogate pair fills both places.
        label = n + u" Unicode: " + kept.substr(0, 2) + u" " + at + u"\r\n";
        bottom = n + u" Unicode chars: " + kept + u" (1st offset: " + at + u")\r\n";
    }
    if (gl_cancel == 0 && platform::is_window(windows.unicode_label))
        windows.unicode_label->set_caption(label);
    WideToREKillNoFocusDef(windows.bottom, bottom);
}

// Black, neither bold nor underlined, the selection kept.
void reset_source_colouring(platform::Pane* src) {
    if (!platform::is_window(src)) return;
    const platform::Range selection = src->selection();
    // The old mask goes back last, after the selection, so that both the reformatting and the
    // restored selection happen under the zero mask.
    const std::uint32_t saved = src->set_event_mask(0);
    src->set_format(0, src->length(),
                    platform::FORMAT_COLOUR | platform::FORMAT_BOLD | platform::FORMAT_UNDERLINE,
                    platform::CharFormat{});
    src->set_selection(selection.start, selection.end);
    src->set_event_mask(saved);
}

// Reads token_estimate, which must be set before the call. A Yes clears the option itself and
// nothing here sets it again; the box is unticked so that the window agrees with it.
void ask_about_colouring(platform::Window* colouring_box) {
    if (gl_TEXT_COLORING == 0 || token_estimate <= COLOURING_QUESTION_ABOVE) return;
    const std::string question =
        std::to_string(token_estimate) + " " +
        utf8_to_cp1251("думи! Оцветяването в десния панел ще е бавно. Искате ли без оцветяване?");
    if (!ask(cp1251_to_utf16(question))) return;
    gl_TEXT_COLORING = 0;
    if (platform::is_window(colouring_box)) colouring_box->set_checked(false);
}

// The flag is cleared first, so that a text outside the token limits does not keep the answer of
// an earlier run. The lists are asked with underscores for spaces: "take care of" is looked up as
// "take_care_of".
void find_known_phrase(std::string_view text) {
    known_phrase = 0;
    if (token_estimate < KNOWN_PHRASE_MIN || token_estimate > KNOWN_PHRASE_MAX) return;
    std::string phrase(text.substr(0, KNOWN_PHRASE_CUT));
    remove_extra_spaces(phrase);
    std::replace(phrase.begin(), phrase.end(), ' ', '_');
    known_phrase = in_english_lists(phrase) ? 1 : 0;
}

// The six logs, or none: a log that cannot be made is reported once and the run goes on
// without logs.
void open_spell_checker_logs() {
    // The two source flags are used up before the first file is opened, so one mark from the
    // clipboard or a file gives logs to one run, even when opening them fails.
    if (gl_SPELL_CHECKER_LOG == 0 || (gl_isFromClipboard != 1 && gl_isFromFile != 1)) return;
    gl_isFromClipboard = 0;
    gl_isFromFile = 0;
    for (std::size_t i = 0; i < CYR_LOG_COUNT; ++i) {
        // Cleared so that the box below does not report a code left over from an earlier call.
        errno = 0;
        cyr_logs[i].reset(std::fopen(fs_path(CYR_LOG_NAMES[i]).c_str(), "wb"));
        if (cyr_logs[i] == nullptr) {
            cannot_open_box(CYR_LOG_NAMES[i], errno);
            // Drops the handles opened so far as well: if the third file fails, the first two go
            // too, and users of cyr_logs find all of them or none.
            cyr_logs = {};
            return;
        }
    }
}

// Runs before pass 1, so the number of words shown is the estimate; token_estimate and pane_length
// must be set by then.
void start_report(platform::Pane* out, const check_windows& windows) {
    for (platform::Pane* p : {out, windows.saved, windows.short3}) ACPtoREdefKill(p, "");
    char line[96];
    std::snprintf(line, sizeof line, "%llu words found (%i characters)",
                  static_cast<unsigned long long>(token_estimate), static_cast<int>(pane_length));
    if (platform::is_window(out)) KivShowMessage(out, line, 2);
}

// Both times are differences from start values taken before the run. The one in brackets is
// converted from clock ticks: at 1,000,000 ticks a second, 1,500,000 ticks show as 1.500.
void show_sentences_done(platform::Window* status) {
    if (gl_from_audio_button != 0 || !platform::is_window(status)) return;
    char line[96];
    std::snprintf(line, sizeof line, "Sent. done! Time: %.3lf (%.3lf)",
                  static_cast<double>(getCPUTime()) - gl_start_time_text,
                  static_cast<double>(std::clock() - gl_start_time_text3) / CLOCKS_PER_SEC);
    status->set_caption(cp1251_to_utf16(line));
}

// The last exit: a single word or known phrase that does not begin with a Cyrillic letter goes
// to the English lookup, which keeps fg_from_dropped; any other text clears it.
void lookup_exit(const engine_run& run) {
    // Only the first byte decides, and an empty text counts as not Cyrillic, so it can still reach
    // the lookup.
    const bool cyrillic = !run.text.empty() && is_member(ascii_cyrillic, run.text[0]);
    // Below KNOWN_PHRASE_MIN tokens no phrase match is needed; from there on find_known_phrase
    // must have set known_phrase, so it has to run first. The return stands outside the null test:
    // fg_from_dropped is kept even when no lookup is installed.
    if ((token_estimate < KNOWN_PHRASE_MIN || known_phrase != 0) && !cyrillic) {
        if (gl_full_check_phases.lookup != nullptr) gl_full_check_phases.lookup(run);
        return;
    }
    fg_from_dropped = 0;
}

}  // namespace

check_outcome translate_text(platform::Pane* hSrc, platform::Pane* hOut, platform::Window* hLabel,
                             std::string& text, std::int8_t text_given, std::u16string* textW,
                             std::string* out_buf, std::int8_t no_check, std::string_view debug_tag,
                             const check_windows& windows) {
    check_outcome outcome;
    // Pass 1 pumps events, so another text can be submitted while this one runs. The test must
    // come before the guard is built, whose destructor would clear the flag of the run under way.
    if (gl_translate_text_running != 0) return outcome;
    RunGuard guard;

    balloon.clear();
    corpusaccrue.clear();
    harddelaccrue.clear();
    const bool have_src = platform::is_window(hSrc);
    pane_length = have_src ? hSrc->length() : 0;
    if (text_given == 0) text = have_src ? text_of(*hSrc) : std::string();
    // Taken once the text is read: with text_given 0 the buffer held no text before.
    short_array_run = out_buf != nullptr && starts_with_oak(text) ? 1 : 0;
    const bool from_right = have_src && windows.source == check_source::text_pane;

    // no_check wins over out_buf: with both given the text is only tokenised and the buffer stays
    // as it is.
    RunMode mode = no_check != 0        ? RunMode::tokenise_only
                   : out_buf != nullptr ? RunMode::stressed_text
                                        : RunMode::full_check;
    if (mode == RunMode::full_check && slow_text(text, text_given) &&
        ask(utf8_to_utf16("Текстът е без нормална пунктуация и ще се проверява бавно. Искате ли "
                          "зареждане без проверка?")))
        mode = RunMode::tokenise_only;

    bool has_textW = false;
    if (textW != nullptr) {
        *textW = have_src ? hSrc->text() : std::u16string();
        // The two texts are read in step, position by position. When their lengths differ the
        // UTF-16 copy is left unused and the run goes on with the bytes alone.
        if (textW->size() != text.size()) {
            oops_box(nullptr, u"Wrong bf or bfW size");
        } else {
            has_textW = true;
            // Done before the leading blanks are erased, while index i still means the same
            // character in both texts and the offset shown counts them.
            if (gl_REAL_TIME == 0 && from_right) report_non_ansi(text, *textW, windows);
        }
    }

    // The stressed text is written from the text as given: pass 1 changes some marks in place.
    std::string given;
    if (mode == RunMode::stressed_text) given = text;
    // For an empty or all-blank text the search gives npos, which min turns into the size, so
    // everything is erased. Two spaces before a word give 2. Only the space character counts, not
    // tabs or line ends.
    const std::size_t lead_blanks = std::min(text.find_first_not_of(' '), text.size());
    text.erase(0, lead_blanks);
    sen_array* const array = from_right && short_array_run == 0 ? &sen_right : &sen_small;
    // The record refers to objects of this call, outcome among them, so a phase must not keep it
    // after it returns.
    const engine_run run{
        hSrc,  hOut,    hLabel,  text, out_buf, mode, static_cast<std::int32_t>(lead_blanks),
        array, windows, &outcome};

    if (mode == RunMode::full_check && fg_from_add == 0 && colours_source(windows.source))
        reset_source_colouring(hSrc);
    // Counted once the blanks are gone and before its readers: the phrase search, the questions,
    // the report heading and the progress of pass 1.
    token_estimate = get_token_count_in_string(text);
    // A plain lookup ends here whatever the mode, before the collectors are reset and without pass
    // 1.
    if (have_src && windows.source == check_source::lookup_box && !windows.sentences) {
        find_known_phrase(text);
        lookup_exit(run);
        return outcome;
    }
    ask_about_colouring(windows.colouring_box);
    find_known_phrase(text);
    gl_token_line_colour = COLOUR_TOKEN_LINE_START;
    // The collectors and token arrays are made ready before run_pass1, which adds to them;
    // resetting later would throw away the words of this run.
    ResetGmake();
    ResetGmake3(G3_RUN);
    ResetGmake4(G4_NON_ANSI);
    smake();
    // The same condition chose sen_right for the array above, so the two must change together.
    if (from_right && short_array_run == 0) smakeR();
    open_spell_checker_logs();
    if (mode == RunMode::full_check) start_report(hOut, windows);

    pass1_request pass1;
    pass1.mode = mode;
    pass1.array = array;
    pass1.has_textW = has_textW;
    // The same blanks are cut from the view, which keeps position i of text and textW on one
    // character. The caller's string keeps its blanks.
    if (has_textW) pass1.textW = std::u16string_view(*textW).substr(lead_blanks);
    pass1.lead_blanks = run.lead_blanks;
    pass1.label = hLabel;
    pass1.box_owner = windows.owner;
    pass1.token_estimate = token_estimate;
    pass1.check = gl_full_check_phases.per_token;
    // The context is a plain void pointer, so const is cast away here; the object behind it is
    // this run's record.
    pass1.check_context = const_cast<engine_run*>(&run);
    token_no = 0;
    run_pass1(text, pass1);
    guard.restore_quotes();
    // Taken after pass 1 has filled the array, because its end is known only then. context_count
    // in engine/word_lists.cpp walks this range.
    tok_floor = pass1.array->floor;
    tok_end = pass1.array->nd;

    switch (mode) {
        case RunMode::tokenise_only:
            show_sentences_done(windows.status);
            return outcome;
        case RunMode::stressed_text:
            out_buf->reserve(
                static_cast<std::size_t>(OUT_BUF_FACTOR * static_cast<double>(given.size())) +
                OUT_BUF_RESERVE);
            stress_pass(*array, given, *out_buf, hLabel, debug_tag);
            return outcome;
        case RunMode::full_check:
            break;
    }
    if (gl_dir_to_list_bulk_LEFT != 0) PUNC_phrase_from_a(*array, {}, false);
    if (gl_dir_to_list_bulk_STRESS_CONTEXT != 0) {
        PUNC_phrase_from_a(*array, {}, gl_STRESS_CONTEXT_ONE != 0);
        return outcome;
    }
    for (const engine_phase phase : {gl_full_check_phases.phase_D, gl_full_check_phases.phase_E,
                                     gl_full_check_phases.phase_F, gl_full_check_phases.phase_G})
        if (phase != nullptr) phase(run);
    lookup_exit(run);
    return outcome;
}
