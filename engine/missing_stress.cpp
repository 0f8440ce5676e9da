// SPDX-License-Identifier: GPL-2.0-or-later
#include "engine/list_lookup.h"
#include "engine/missing_stress.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "engine/context_report.h"
#include "engine/finding_colour.h"
#include "engine/report.h"
#include "engine/state.h"
#include "stress/word/stress_variants.h"
#include "engine/token_checks.h"
#include "engine/word_lists.h"
#include "foundation/base/encoding.h"
#include "foundation/base/messages.h"
#include "foundation/base/options.h"
#include "foundation/base/run_state.h"
#include "foundation/base/ui_texts.h"
#include "foundation/store/builtin_tables.h"
#include "foundation/store/word_store.h"
#include "foundation/text/char_case.h"
#include "foundation/text/char_tables.h"
#include "foundation/text/collectors.h"
#include "foundation/text/sort_keys.h"
#include "morphology/candidate_forms.h"
#include "morphology/comparatives.h"
#include "platform/message_box.h"
#include "stress/word/hyphen_tokens.h"
#include "stress/word/hyphenated_stress.h"
#include "stress/word/inflected_stress.h"
#include "stress/word/latin_spelling.h"
#include "stress/word/stress_lists.h"
#include "stress/word/stress_marks.h"
#include "stress/word/suggestion_guess.h"

namespace {

// An exclusive limit in bytes. Words are held in cp1251, one byte a character, so 63 letters still
// qualify and 64 do not.
constexpr std::size_t QUALIFYING_BELOW = 64;
// Counts cp1251 bytes of the whole message. The fixed text of the "(2)" message takes 94 of them
// with its line breaks, which leaves 33 for the word, a space and the entry's value; a longer
// comment loses its tail.
constexpr std::size_t MISSING_BOX_CUT = 127;
constexpr int PROGRESS_EVERY = 100;
// Corpus values 0 to 4991 count as rare. Callers test for >= 0 as well, because corpus_value gives
// -1 for an absent word and that must not pass as rare.
constexpr int CORPUS_RARE_BELOW = 4'992;

constexpr std::uint32_t COLOUR_LOGGED = 0x888888;
constexpr std::uint32_t COLOUR_MAIN_LIST = 0x007EFF;
constexpr std::uint32_t COLOUR_HYPHEN_STRESSED = 0x323232;
constexpr std::uint32_t COLOUR_RARE = 0xFF9800;
constexpr std::uint32_t COLOUR_ADOPT_PLAIN = 0x878787;

// Words in either fixed list are expected to stand without a mark, so both the audio list and the
// collection leave them out.
bool no_stress_needed(std::string_view w) {
    return in_fixed(gl_fixed_drop_stress, w) || in_fixed(gl_fixed_without_stress, w);
}

// Literals in this source are UTF-8 while the words and lists are cp1251. A Cyrillic literal has
// to pass through here before it is compared with a word or joined to one, or the bytes will not
// match.
std::string cp(const char* utf8) { return utf8_to_cp1251(utf8); }

// The first log that holds the word, in the order log2, log, log3, with its name.
const arl_rec* log_entry(std::string_view w, const char** name) {
    for (const auto& [list, label] :
         {std::pair{LIST_B_S_LOG2, "log2"}, std::pair{LIST_B_S_LOG, "log"},
          std::pair{LIST_B_S_LOG3, "log3"}})
        if (const arl_rec* e = b_entry(list, w); e != nullptr) {
            // The name is written only on a hit. Callers start with nullptr and read it only when
            // the returned entry is not null.
            if (name != nullptr) *name = label;
            return e;
        }
    return nullptr;
}

// Accepts either ` or ' as a mark, and treats a null entry or one without a value as unmarked. The
// collection tests the looked-up form for ` alone, so the two tests can disagree on an entry that
// has just an apostrophe.
bool has_mark(const arl_rec* e) {
    if (e == nullptr || e->value == nullptr) return false;
    const std::string_view v(e->value);
    return v.find('`') != std::string_view::npos || v.find('\'') != std::string_view::npos;
}

// Returns -1 for a word the corpus list lacks, 1 for an entry without a value, and otherwise the
// number read from the value. Text that is not a number reads as 0, which still means present.
int corpus_value(std::string_view w) {
    const arl_rec* e = b_entry(LIST_B_BULGARIAN_CORPUS, w);
    if (e == nullptr) return -1;
    return e->value == nullptr ? 1 : std::atoi(e->value);
}

// Gives text such as " (37)" to append to a suggestion, or nothing if the word is absent. An entry
// without a value shows as 1, in step with corpus_value.
std::string corpus_note(std::string_view w) {
    if (!b_loaded(LIST_B_BULGARIAN_CORPUS)) return {};
    const arl_rec* e = b_entry(LIST_B_BULGARIAN_CORPUS, w);
    if (e == nullptr) return {};
    return " (" + std::string(e->value != nullptr ? e->value : "1") + ")";
}

// Only the verdict matters here; the stressed form that the check builds is thrown away.
bool hyphen_stressed(std::string_view w) {
    std::string form;
    return hyphenated_parts_with_stress(w, form, 0, 0, 0) == 1;
}

// For words that begin with a digit. Without a hyphen the word is missing at once; with one it is
// missing unless either of the two number checks accepts it.
bool digit_word_missing(std::string_view w) {
    return w.find('-') == std::string_view::npos ||
           !(is_chislo_redno(w) == 1 || is_chislo_secondpart(w) == 1);
}

// The format must take exactly two ints, the position and the total. A caption over 127 characters
// is cut by snprintf, and nothing happens when the status window is gone.
void status(platform::Window* status_line, const char* format, int at, int of) {
    if (!platform::is_window(status_line)) return;
    char line[128];
    std::snprintf(line, sizeof line, format, at, of);
    status_line->set_caption(cp1251_to_utf16(line));
}

// Walks the finished slot from its floor up to, but not including, its end; a null floor gives an
// empty vector. The pointers refer to the collector's own records, so the slot must not be reset
// while the vector is in use.
std::vector<const g_rec*> records_of(int slot) {
    std::vector<const g_rec*> out;
    for (const g_rec* r = g_floor4[slot]; r != nullptr && r != g_nd4[slot]; ++r) out.push_back(r);
    return out;
}

// One line of the audio, known or unknown list, gathered before it is written. The texts are
// cp1251, and vowel_colour is read only when stressed_vowel is not negative.
struct list_line {
    std::string number;
    std::string word;
    std::uint32_t word_colour;
    std::string count;
    std::string suggestion;
    std::uint32_t suggestion_colour;
    int stressed_vowel = -1;  // offset in the word, coloured
    std::uint32_t vowel_colour = 0;
};

void write_line(platform::Pane* out, const list_line& l) {
    std::vector<owned_part> parts;
    parts.push_back({l.number, COLOUR_LIST_NUMBER, Effect::plain});
    add_word_parts(l.word, l.word_colour, parts);
    parts.push_back({l.count, COLOUR_COUNT_COLUMN, Effect::plain});
    parts.push_back({l.suggestion, l.suggestion_colour, Effect::plain});
    // The views are taken only once parts has stopped growing. Taken earlier, they could point
    // into strings that a reallocation had moved.
    std::vector<ReportPart> view;
    for (const owned_part& p : parts) view.push_back({p.text, p.colour, p.effect});
    const std::int32_t start = write_report_line(out, view);
    if (l.stressed_vowel >= 0) {
        // The word follows the number directly, so the vowel lies at the line's start plus the
        // number's width plus its offset in the word. With a start of 500, a number 4 units wide
        // and an offset of 3, the range coloured is 507 to 508.
        const std::int32_t at = start + pane_units(l.number) + l.stressed_vowel;
        colour_report_range(out, at, at + 1, l.vowel_colour, Effect::bold);
    }
}

// Separates two kinds of empty answer: failed is set when make_all_stress returns a negative
// value, while an empty result without it means the call went through but offered no placement.
std::string placements_suggestion(std::string_view w, bool& failed) {
    std::string placements;
    failed = make_all_stress(w, placements, 1) < 0;
    return placements;
}

// Turns the guessed syllable into a character offset for list_line::stressed_vowel. A negative
// result leaves the line without a coloured vowel.
int guessed_vowel(std::string_view w) {
    return get_stressed_char_from_syl(w, static_cast<int>(guess_stress_from_suggestion(w)));
}

// ---- the audio list ----

void write_audio_list(platform::Pane* out, platform::Window* status_line) {
    if (!b_loaded(LIST_B_ENGLISH_AO82)) return;
    // This list borrows the slot that collect_missing_stress later resets and fills with the known
    // words, so it has to be written out in full before that runs.
    ResetGmake4(G4_MISSING_KNOWN);
    for (const sen_rec* r = tok_floor; r != tok_end; ++r)
        if (missing_stress_qualifies(r->word) && missing_in_audio8(r->word))
            PutInG4(G4_MISSING_KNOWN, r->word);
    FinishGmakeCase4(G4_MISSING_KNOWN);
    const std::vector<const g_rec*> records = records_of(G4_MISSING_KNOWN);
    const auto n = static_cast<int>(records.size());
    if (n > AUDIO_LIST_QUESTION_ABOVE) {
        const std::string question =
            std::to_string(n) + " " + cp("липсващи в audio8 думи! Искате ли без списък?");
        // The question asks whether to go on without the list, so Yes is the answer that skips it.
        // Nothing has been written to the pane by then.
        if (platform::message_box(nullptr, cp1251_to_utf16(question), u"Warning!",
                                  platform::MB_YESNO) == platform::IDYES)
            return;
    }
    if (n == 0) return;
    KivShowMessage(out, "", 1);
    write_heading(out,
                  std::to_string(n) + " " +
                      cp(n == 1 ? "дума, липсваща в audio8" : "думи, липсващи в audio8"),
                  Effect::bold, 2);
    for (int i = 0; i < n; ++i) {
        const g_rec& r = *records[static_cast<std::size_t>(i)];
        const std::string_view w(r.str);
        if (gl_REAL_TIME == 0 && i > 0 && i % LIST_PUMP_EVERY == 0) unfreeze3();
        if (i % PROGRESS_EVERY == 0) status(status_line, "missing in audio8: %d / %d", i, n);
        std::string labels;
        stress_plus_setname2(w, labels);
        // When the parts of a hyphenated word already carry a stress, no placements are made for
        // it and no vowel is guessed further down.
        const bool parts_stressed = hyphen_stressed(w);
        bool failed = false;
        const std::string placements =
            parts_stressed ? std::string() : placements_suggestion(w, failed);
        std::string suggestion;
        // Labels from the stress sets come first, with the placements after them if there are any.
        // Without labels, a failed call and an empty result each get their own note, followed by
        // the bare word.
        if (!labels.empty())
            suggestion = placements.empty() ? " ->  (" + labels + ")"
                                            : " ->  (" + labels + ") | " + placements;
        else if (failed)
            suggestion = cp(" ->  (БЕЗ) | ") + std::string(w);
        else if (placements.empty())
            suggestion = cp(" ->  (САМО СЪГЛАСНИ) | ") + std::string(w);
        else
            suggestion = " -> " + placements;
        suggestion += mixed_letters_note(w) + corpus_note(w);
        const bool logged = log_entry(w, nullptr) != nullptr;
        const int corpus = corpus_value(w);
        list_line l;
        l.number = gl_MISSING_LIST_IS_NOT_NUMBERED == 0 ? std::to_string(i + 1) + ". " : "";
        l.word = std::string(w);
        // The first match wins, so a word of the main list keeps that colour even if it is also
        // logged. A word in no list with a corpus value of 4000 is shown as rare; with 6000 the
        // choice falls to whether it is capitalised.
        l.word_colour = in_b(LIST_B_BULGARIAN, w)                   ? COLOUR_MAIN_LIST
                        : logged || !labels.empty()                 ? COLOUR_LOGGED
                        : parts_stressed                            ? COLOUR_HYPHEN_STRESSED
                        : corpus >= 0 && corpus < CORPUS_RARE_BELOW ? COLOUR_RARE
                        : cyrillic_capitalised(w)                   ? COLOUR_UNKNOWN_RISKY
                                                                    : COLOUR_UNKNOWN;
        l.count = "  " + std::to_string(r.count);
        l.suggestion = suggestion;
        l.suggestion_colour = in_b(LIST_B_BULGARIAN, w) ? COLOUR_ADOPT_PLAIN
                              : logged                  ? COLOUR_ADOPT_LOG
                              : !labels.empty()         ? COLOUR_ADOPT_PLAIN
                              : !parts_stressed         ? COLOUR_ADOPT
                                                        : COLOUR_ADOPT_LOG;
        if (!parts_stressed) {
            l.stressed_vowel = guessed_vowel(w);
            l.vowel_colour = corpus >= 0 && corpus < CORPUS_RARE_BELOW ? 0xFF55FF : 0xB34517;
        }
        write_line(out, l);
    }
    KivShowMessage(out, "", 1);
}

// ---- collecting the words without a stress mark ----

void missing_box(const std::string& text) {
    // The cut is made before the conversion to UTF-16. In cp1251 each character is one byte, so it
    // cannot split a letter.
    platform::message_box(nullptr, cp1251_to_utf16(text.substr(0, MISSING_BOX_CUT)), u"Oops!",
                          platform::MB_OK | platform::MB_ICONERROR);
}

bool in_speech_lists(std::string_view w) {
    return in_b(LIST_B_AUDIO_REPLACE, w) || in_b(LIST_B_AUDIO_REPLACE_LATIN, w) ||
           in_b(LIST_B_AUDIO_REDUCTION, w);
}

// Sorts the words of the text into two slots by what get_stress_from_nonlemma returns: words it
// finds nothing for may go to the unknown slot, and words it finds in a form without ` may go to
// the known one. Both slots are reset first and finished at the end, since the lists read only
// finished records.
void collect_missing_stress() {
    ResetGmake4(G4_MISSING_KNOWN);
    ResetGmake4(G4_MISSING_UNKNOWN);
    // Each faulty entry is reported once a run, however often its word stands in the text.
    std::set<std::string> reported;
    for (const sen_rec* r = tok_floor; r != tok_end; ++r) {
        const std::string_view w(sen_word(*r));
        if (!missing_stress_qualifies(w) || (HasCyrrilic(w) == 0 && HasSlav(w) == 0)) continue;
        if (no_stress_needed(w) || w.find('`') != std::string_view::npos) continue;
        // These two words are a single consonant with no vowel to stress. The comparison ignores
        // case, so a capital at the start of a sentence is skipped too.
        if (compare_nocase(w, cp("в")) == 0 || compare_nocase(w, cp("с")) == 0) continue;
        std::string stressed;
        if (get_stress_from_nonlemma(w, stressed) == 0) {
            const arl_rec* set = is_in_stress_sets_NO_LOG(w);
            // The logs count as a source of stress only when gl_SKIP_LOG is 1. Otherwise a logged
            // word stays in the lists and is shown there with its log entry.
            if (set == nullptr && gl_SKIP_LOG == 1) set = log_entry(w, nullptr);
            if (set != nullptr) {
                // The insert stands last in the condition, so a word is recorded only when its box
                // is really about to open. The set is shared with the other message below, and the
                // spelling must match exactly, case included.
                if (!has_mark(set) && !in_fixed(gl_fixed_without_stress, w) &&
                    reported.insert(std::string(w)).second)
                    missing_box(
                        "(2) Missing stress! If correct, add the word (not the comment) to "
                        "gl_fixed_without_stress!\r\n\r\n" +
                        std::string(w) + " " + (set->value != nullptr ? set->value : ""));
                // An entry in the sets keeps the word out of the unknown list even when that entry
                // has no mark; the box is then the only notice of it.
                continue;
            }
            if (in_speech_lists(w) || in_b(LIST_B_BULGARIAN_NEW, w)) continue;
            if (w == cp("по-строен")) continue;
            bool collect = false;
            // Reading w[0] relies on the qualifying test at the top of the loop, which rejects
            // empty words.
            if (is_member(ascii_digit, w[0])) {
                collect = digit_word_missing(w);
            } else if (get_ct_stress(w) == 1) {
                // The value 1 is what write_unknown_pass calls one_vowel. Such words are collected
                // without trying the comparative check or the apostrophe form.
                collect = true;
            } else if (nai_many_po_once_WITH_CHECKS(w) < 1) {
                std::string plain;
                // A zero from replace_apos92 collects the word straight away. Otherwise the plain
                // form gets a second chance: the word is dropped if the main list, the stress sets
                // or, with gl_SKIP_LOG at 1, a log holds that form.
                collect =
                    replace_apos92(w, &plain) == 0 ||
                    (!in_b(LIST_B_BULGARIAN, plain) && is_in_stress_sets_NO_LOG(plain) == nullptr &&
                     !(gl_SKIP_LOG == 1 && log_entry(plain, nullptr) != nullptr));
            }
            if (collect) PutInG4(G4_MISSING_UNKNOWN, w);
        } else if (stressed.find('`') == std::string::npos) {
            const arl_rec* e = nullptr;
            // Looks for the entry behind the unmarked form. The lists are tried in this order and
            // the first that holds the word decides, even if a later one has a marked entry.
            for (const int list :
                 {LIST_B_S_SINGLE, LIST_B_S_RISK, LIST_B_S_SF, LIST_B_S_MISSPELLING,
                  LIST_B_S_MISS_FAST, LIST_B_S_UNSORTED, LIST_B_S_ALT, LIST_B_S_BROKEN,
                  LIST_B_S_DIAL, LIST_B_S_NOT_FOUND})
                if ((e = b_entry(list, w)) != nullptr) break;
            if (e == nullptr && gl_SKIP_LOG == 1) e = log_entry(w, nullptr);
            // An entry found without a mark is a fault in the list, so it is reported instead of
            // collected. A word with no entry, or whose entry has a mark, goes to the known list
            // unless a speech list covers it.
            if (e != nullptr && !has_mark(e)) {
                if (reported.insert(std::string(w)).second)
                    missing_box("(1) Missing stress! " +
                                std::string(e->value != nullptr ? e->value : ""));
            } else if (!in_speech_lists(w)) {
                PutInG4(G4_MISSING_KNOWN, w);
            }
        }
    }
    const bool alpha = gl_PRINT_MISSING_STRESS_ALPHABETICALLY != 0;
    // The known slot uses the case variant only when words are treated as unknown and the case
    // setting is 0. The unknown slot depends on its own setting alone, and there too 0 selects the
    // case variant.
    const bool known_case = gl_TREAT_AS_UNKNOWN != 0 && gl_TREAT_AS_UNKNOWN_CASE == 0;
    for (const auto& [slot, by_case] :
         {std::pair{G4_MISSING_KNOWN, known_case},
          std::pair{G4_MISSING_UNKNOWN, gl_PRINT_MISSING_STRESS_CASE == 0}}) {
        if (alpha)
            by_case ? FinishGmakeAlphaCase4(slot) : FinishGmakeAlpha4(slot);
        else
            by_case ? FinishGmakeCase4(slot) : FinishGmake4(slot);
    }
}

// ---- the two lists ----

void write_known_missing(platform::Pane* out, platform::Window* status_line) {
    const std::vector<const g_rec*> records = records_of(G4_MISSING_KNOWN);
    if (records.empty()) return;
    const auto n = static_cast<int>(records.size());
    int logged = 0;
    // Logged words are counted ahead of the loop because the heading needs the figure. With 12
    // words of which 3 are logged it reads "12 (9)", the bracket giving those in no log.
    for (const g_rec* r : records) logged += log_entry(r->str, nullptr) != nullptr ? 1 : 0;
    KivShowMessage(out, "", 1);
    const std::string name = cp(n == 1 ? "позната дума с липсващо ударение (БГ)"
                                       : "познати думи с липсващо ударение (БГ)");
    write_heading(out,
                  logged == 0 ? std::to_string(n) + " " + name
                              : std::to_string(n) + " (" + std::to_string(n - logged) + ") " + name,
                  Effect::bold, 2);
    for (int i = 0; i < n; ++i) {
        const g_rec& r = *records[static_cast<std::size_t>(i)];
        const std::string_view w(r.str);
        if (gl_REAL_TIME == 0 && i > 0 && i % LIST_PUMP_EVERY == 0) unfreeze3();
        if (i % PROGRESS_EVERY == 0)
            status(status_line, "known bg with missing stress: %d / %d", i, n);
        bool failed = false;
        const std::string placements = placements_suggestion(w, failed);
        const char* log_name = nullptr;
        const arl_rec* log = log_entry(w, &log_name);
        std::string suggestion;
        // A log entry outranks the other notes, and its name and value are shown so that the
        // reader can see where the word was found. With no placements and no failure, the word
        // itself stands in.
        if (log != nullptr)
            suggestion = std::string(" ->  (") + log_name + " " +
                         (log->value != nullptr ? log->value : "") + ") | " + placements;
        else if (failed)
            suggestion = cp(" ->  (БЕЗ) | ") + std::string(w);
        else
            suggestion = " -> " + (placements.empty() ? std::string(w) : placements);
        suggestion += corpus_note(w);
        const int corpus = corpus_value(w);
        const bool rare = corpus >= 0 && corpus < CORPUS_RARE_BELOW;
        list_line l;
        l.number = gl_MISSING_LIST_IS_NOT_NUMBERED == 0 ? std::to_string(i + 1) + ". " : "";
        l.word = std::string(w);
        // Being logged outranks being rare, and rare outranks a capital letter. The vowel colour
        // further down follows rarity alone, so a logged rare word still gets the rare vowel
        // colour.
        l.word_colour = log != nullptr            ? COLOUR_LOGGED
                        : rare                    ? 0xFF552A
                        : cyrillic_capitalised(w) ? COLOUR_UNKNOWN_RISKY
                                                  : COLOUR_UNKNOWN;
        l.count = "  " + std::to_string(r.count);
        l.suggestion = suggestion;
        l.suggestion_colour =
            log != nullptr || hyphen_stressed(w) ? COLOUR_ADOPT_LOG : COLOUR_ADOPT;
        l.stressed_vowel = guessed_vowel(w);
        l.vowel_colour = rare ? 0xFF55FF : 0xB34517;
        write_line(out, l);
    }
    KivShowMessage(out, "", 1);
    // After a cancel the anchor is set to the end of what has been written so far, past this list.
    if (gl_cancel == 1) gl_report_anchor = out->length();
}

// The forms of the word's paradigms that the corpus list holds.
int get_all_possible_forms_count(std::string_view w) {
    // The call fills SAMETYPE_SLOT with the forms, and the loop reads them back from there. A zero
    // result returns before the slot is read.
    if (get_all_possible_forms_SAMETYPE(w, 0) == 0) return 0;
    int n = 0;
    for (const g_rec* r = g_floor4[SAMETYPE_SLOT]; r != nullptr && r != g_nd4[SAMETYPE_SLOT]; ++r)
        n += in_b(LIST_B_BULGARIAN_CORPUS, r->str) ? 1 : 0;
    return n;
}

// Writes one full pass over the records in the order given. The caller may run it twice,
// alphabetically and by count, and by_count changes only the headings and the status text.
void write_unknown_pass(platform::Pane* out, platform::Window* status_line,
                        const std::vector<const g_rec*>& records, bool by_count) {
    const auto n = static_cast<int>(records.size());
    int b = 0;
    for (const g_rec* r : records) {
        std::string form;
        const std::string_view w(r->str);
        // Counts the words that already have some explanation: logged, a single letter, or solved
        // by the multi-hyphen or stutter check. The chain adds at most one for each word, so 20
        // words with 5 of these give "20 (15)".
        if (log_entry(w, nullptr) != nullptr || w.size() == 1 ||
            get_multihyphens_stress(w, form) == 1 || get_stutter_stress(w, form) == 1)
            ++b;
    }
    const std::string name =
        cp(n == 1 ? "непозната дума с липсващо ударение" : "непознати думи с липсващо ударение");
    const std::string text = b > 0 ? std::to_string(n) + " (" + std::to_string(n - b) + ") " + name
                                   : std::to_string(n) + " " + name;
    write_heading(out, text, Effect::bold, by_count ? 1 : 2);
    if (by_count) write_heading(out, "(" + cp("подредени по честота") + ")", Effect::plain, 2);
    for (int i = 0; i < n; ++i) {
        const g_rec& r = *records[static_cast<std::size_t>(i)];
        const std::string_view w(r.str);
        if (gl_REAL_TIME == 0 && i > 0 && i % LIST_PUMP_EVERY == 0) unfreeze3();
        if (i % PROGRESS_EVERY == 0)
            status(status_line,
                   by_count ? "Unknown with missing stress (by count): %d / %d"
                            : "Unknown with missing stress (alphabetically): %d / %d",
                   i, n);
        bool failed = false;
        const std::string placements = placements_suggestion(w, failed);
        const char* log_name = nullptr;
        const arl_rec* log = log_entry(w, &log_name);
        std::string form;
        const bool multi = get_multihyphens_stress(w, form) == 1;
        // Both checks write into the same form, so the stutter check runs only when the first one
        // fails. The suggestion below can then show form for whichever succeeded.
        const bool stutter = !multi && get_stutter_stress(w, form) == 1;
        std::string suggestion;
        const std::string shown = placements.empty() ? std::string(w) : placements;
        if (log != nullptr)
            suggestion = std::string(" ->  (") + log_name + " " +
                         (log->value != nullptr ? log->value : "") + ") | " + shown;
        else if (multi)
            suggestion = " ->  (multihyp " + form + ") | " + shown;
        else if (stutter)
            suggestion = " ->  (stutter " + form + ") | " + shown;
        else if (failed)
            suggestion = cp(" ->  (БЕЗ) | ") + shown;
        else
            suggestion = " -> " + shown;
        suggestion += mixed_letters_note(w) + corpus_note(w);
        const int forms = get_all_possible_forms_count(w);
        // Adds the number of the word's forms found in the corpus list, for example " (3ф)", and
        // leaves the note out when there are none.
        if (forms > 0) suggestion += " (" + std::to_string(forms) + cp("ф") + ")";
        const bool in_corpus = corpus_value(w) >= 0;
        const bool one_vowel = get_ct_stress(w) == 1;
        const bool special = multi || stutter || hyphen_stressed(w);
        // For a word in the corpus, having one vowel decides before the number of forms; outside
        // it, the forms come first and one vowel nearly last. So a corpus word with several vowels
        // and 3 forms gets 0xFF552A, while the same word outside the corpus gets COLOUR_RARE.
        std::uint32_t colour = COLOUR_UNKNOWN;
        if (log != nullptr)
            colour = COLOUR_LOGGED;
        else if (special)
            colour = COLOUR_HYPHEN_STRESSED;
        else if (in_corpus)
            colour = one_vowel ? 0x2AAAFF : forms >= 4 ? 0x319F71 : forms < 2 ? 0xFF55FF : 0xFF552A;
        else
            colour = forms >= 4                ? 0x319F71
                     : forms >= 2              ? COLOUR_RARE
                     : forms == 1              ? 0xFF94FF
                     : cyrillic_capitalised(w) ? COLOUR_UNKNOWN_RISKY
                     : one_vowel               ? 0x2AAAFF
                                               : COLOUR_UNKNOWN;
        list_line l;
        l.number = gl_MISSING_LIST_IS_NOT_NUMBERED == 0 ? std::to_string(i + 1) + ". " : "";
        l.word = std::string(w);
        l.word_colour = colour;
        l.count = "  " + std::to_string(r.count);
        l.suggestion = suggestion;
        l.suggestion_colour = log != nullptr     ? COLOUR_ADOPT_LOG
                              : multi || stutter ? 0x878787
                              : special          ? COLOUR_ADOPT_LOG
                                                 : COLOUR_ADOPT;
        if (!special) {
            l.stressed_vowel = guessed_vowel(w);
            // Tests the word colour chosen above instead of the conditions behind it, so a change
            // to those two colours must be made here as well or the vowel loses its contrast.
            l.vowel_colour = colour == 0xFF552A || colour == COLOUR_RARE ? 0xFF55FF : 0xB34517;
        }
        write_line(out, l);
    }
    KivShowMessage(out, "", 1);
}

void write_unknown_missing(platform::Pane* out, platform::Window* status_line) {
    std::vector<const g_rec*> records = records_of(G4_MISSING_UNKNOWN);
    if (records.empty()) return;
    const bool first_pass = gl_PRINT_MISSING_STRESS_ALPHABETICALLY != 0;
    // This pass has to come before the sort, which reorders the same vector and would destroy the
    // alphabetical order left by the collector.
    if (first_pass) write_unknown_pass(out, status_line, records, false);
    if (gl_PRINT_MISSING_STRESS_BY_COUNT == 0) return;
    // The highest count comes first, and equal counts are ordered by the word, with or without
    // regard to case. Words that still tie keep the collector's order because the sort is stable.
    std::stable_sort(records.begin(), records.end(), [](const g_rec* a, const g_rec* b) {
        if (a->count != b->count) return a->count > b->count;
        return gl_PRINT_MISSING_STRESS_CASE != 0 ? compare_exact(a->str, b->str) < 0
                                                 : compare_nocase(a->str, b->str) < 0;
    });
    // The second pass is dropped when it would only repeat the first: with one record, or when the
    // front record, which has the highest count after the sort, occurs just once. If there was no
    // first pass, the list is written in any case.
    if (first_pass && (records.size() == 1 || records.front()->count == 1)) return;
    write_unknown_pass(out, status_line, records, true);
}

}  // namespace

// Callers depend on this to reject empty words before they read the first character. Numbers and
// words of 64 bytes or more are rejected as well.
bool missing_stress_qualifies(std::string_view w) {
    return !w.empty() && w.size() < QUALIFYING_BELOW && IsNumber(w) == 0;
}

// Goes from cheap exclusions to the replacement list, and returns true as soon as nothing accounts
// for the word. The word must not be empty, since its first character is read.
bool missing_in_audio8(std::string_view w) {
    if (no_stress_needed(w) || w.find('`') != std::string_view::npos) return false;
    if (is_member(ascii_latin, w[0]) || in_b(LIST_B_ENGLISH_AO82, w)) return false;
    if (is_member(ascii_digit, w[0])) return digit_word_missing(w);
    // An entry spelled with a leading 1 counts as the word being present, so a word listed only as
    // "1" plus itself is not reported.
    if (in_b(LIST_B_ENGLISH_AO82, "1" + std::string(w))) return false;
    if (nai_many_po_once_WITH_CHECKS(w) >= 1 || hyphen_stressed(w)) return false;
    const arl_rec* e = b_entry(LIST_B_AUDIO_REPLACE, w);
    // Only a replacement whose key contains a dot can still save the word. With any other entry,
    // or none, the word is missing.
    if (e == nullptr || std::string_view(e->key).find('.') == std::string_view::npos) return true;
    if (e->value == nullptr || w == cp("й")) return true;
    const std::string_view value(e->value);
    // Each blank-separated part of the value must be in the list, and the first absent one makes
    // the word missing. For a value of 5 characters with a blank at 2, the parts are 0 to 2 and 3
    // to 5; from then becomes 6 and the loop ends. Doubled blanks give empty parts, which are
    // passed over.
    for (std::size_t from = 0; from <= value.size();) {
        const std::size_t blank = std::min(value.find(' ', from), value.size());
        const std::string_view part = value.substr(from, blank - from);
        if (!part.empty() && !in_b(LIST_B_ENGLISH_AO82, part)) return true;
        from = blank + 1;
    }
    return false;
}

void write_latin_without_stress(const engine_run& run) {
    if (gl_STRESS_MODE == 0) return;
    const g_list& g = collectors_g3[G3_LATIN];
    // The collector is finished only if it holds records or tokens. This comes before the window
    // test, so it is finished even when there is no pane to write to.
    if (g.g_nd != g.g_floor || g.tok_nd != g.tok_floor)
        gl_PRINT_MISSING_STRESS_ALPHABETICALLY != 0 ? FinishGmakeAlpha3(G3_LATIN)
                                                    : FinishGmake3(G3_LATIN);
    platform::Pane* out = run.out;
    if (!platform::is_window(out)) return;
    KivShowMessage(out, "", 1);
    std::vector<const g_rec*> records;
    std::uint64_t total = 0;
    bool count_column = false;
    for (const g_rec* r = g_floor3[G3_LATIN]; r != nullptr && r != g_nd3[G3_LATIN]; ++r) {
        records.push_back(r);
        total += r->count;
        // One word that occurs twice is enough to give every line a count column.
        count_column |= r->count >= 2;
    }
    const auto n = static_cast<int>(records.size());
    // A single word that occurs once is written without a heading, and an empty list gets none
    // either.
    if (n >= 2 || (n == 1 && records.front()->count >= 2))
        write_heading(
            out,
            std::to_string(n) + " " +
                cp(n >= 2 ? "ДУМИ НА ЛАТИНИЦА БЕЗ УДАРЕНИЕ" : "ДУМА НА ЛАТИНИЦА БЕЗ УДАРЕНИЕ") +
                " (" + std::to_string(total) + " " + lang_cp1251(LANG_OCCURRENCES) + "):",
            Effect::plain, 2);
    // Pairs with give_back_redraw at the end. A return added between the two would leave the
    // redraw held.
    const bool redraw = hold_redraw(out);
    const bool numbered =
        records.size() >= LIST_NUMBERED_FROM && gl_MISSING_LIST_IS_NOT_NUMBERED == 0;
    for (int i = 0; i < n; ++i) {
        const g_rec& r = *records[static_cast<std::size_t>(i)];
        const std::string_view w(r.str);
        std::string spelling;
        bool listed = false;
        // The English replacements are tried before the Latin ones. An entry whose value has a `
        // is passed over, so listed marks a spelling that is known but has no stress; without one,
        // the word is transliterated.
        for (const int list : {LIST_B_AUDIO_REPLACE_ENG, LIST_B_AUDIO_REPLACE_LATIN})
            if (const arl_rec* e = b_entry(list, w);
                e != nullptr && e->value != nullptr &&
                std::string_view(e->value).find('`') == std::string_view::npos) {
                spelling = e->value;
                listed = true;
                break;
            }
        if (!listed) latin_to_bg_translit(w, spelling);
        std::string placements;
        make_all_stress(spelling, placements, 1);
        const std::string suggestion =
            capitalize_suggestion(w, placements.empty() ? spelling : spelling + " | " + placements);
        std::vector<ReportPart> parts;
        // The three strings are named locals because the parts only refer to their text, which
        // must live until write_report_line has run.
        const std::string number = numbered ? std::to_string(i + 1) + ". " : std::string();
        const std::string count = count_column ? "  " + std::to_string(r.count) : std::string();
        const std::string rest = " -> " + suggestion;
        parts.push_back({number, COLOUR_LIST_NUMBER, Effect::plain});
        parts.push_back({w, listed ? COLOUR_LOGGED : COLOUR_UNKNOWN, Effect::bold});
        parts.push_back({count, COLOUR_COUNT_COLUMN, Effect::plain});
        parts.push_back({rest, COLOUR_ADOPT, Effect::plain});
        write_report_line(out, parts);
    }
    give_back_redraw(out, redraw);
}

// Runs the whole report in stress mode. The audio list comes first because it uses the known slot,
// then the collection refills both slots, and the known and unknown lists read them. The context
// report closes the sequence, and redrawing is held throughout.
void write_missing_stress_lists(const engine_run& run) {
    if (gl_STRESS_MODE == 0 || !platform::is_window(run.out)) return;
    platform::Pane* out = run.out;
    const bool redraw = hold_redraw(out);
    write_audio_list(out, run.windows.status);
    collect_missing_stress();
    write_known_missing(out, run.windows.status);
    write_unknown_missing(out, run.windows.status);
    write_context_stress_report(run);
    give_back_redraw(out, redraw);
}
