// SPDX-License-Identifier: GPL-2.0-or-later
#include "corpus/set_editor.h"

#include "corpus/sets/catalogue.h"
#include "foundation/base/encoding.h"
#include "foundation/base/file_handles.h"
#include "foundation/base/options.h"
#include "foundation/base/run_state.h"
#include "foundation/base/program_windows.h"
#include "platform/pane.h"
#include "foundation/files/safe_save.h"
#include "foundation/store/user_lists.h"
#include "foundation/store/word_store.h"
#include "foundation/text/paradigm_rows.h"
#include "foundation/text/sort_keys.h"
#include "foundation/text/strings.h"
#include "morphology/analysis.h"
#include "morphology/type_classes.h"
#include "platform/message_box.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace {

// Files one English phrase with its translation into a corpus set, or updates or deletes it there,
// and keeps memory, the set's file and the change log in step. write_to_c drives it: the phrase
// and the state of the translation panes are read first, then the target set and the kind of
// change are settled by questions, and only then is the record array in c_glob altered, sorted and
// written out. Until that point each refusal or "no" leaves the records untouched. The shared
// state is c_glob, the option globals and the current folder, which the log and rank report
// writers expect to be set already.
constexpr std::string_view NO_COMMENT = "(NO COMMENT - hard2 or hard3)";
constexpr std::string_view SET_CHANGE_LOG = "cdate.txt";
constexpr std::string_view RANK_REPORT = "C_TEMP_RANK.txt";
// One bit for each rank. The division rounds down, so RANK_REPORT_TOP has to stay a multiple of 8
// or the highest ranks would have no bit.
constexpr std::size_t RANK_BYTES = RANK_REPORT_TOP / 8;

c_glob_rec& edited_set(int set) { return c_glob[static_cast<std::size_t>(set)]; }

// Entries of these two sets are keys alone: their value is stored as null, the translation panes
// are not read for them, and the log writes NO_COMMENT in its place.
bool takes_no_translation(int set) { return set == SET_HARD2 || set == SET_HARD3; }

bool candidate_set(int set) { return set == SET_CANDIDATE1 || set == SET_CANDIDATE2; }

// Set 0 is tested first so that same_synset is not asked about set -1. first_slot relies on this
// too, as its walk downwards has to end at 0.
bool opens_synset(int set) { return set == 0 || !same_synset(set - 1, set); }

int first_slot(int set) {
    while (!opens_synset(set)) --set;
    return set;
}

// The abbreviation sets, the gender and plural lists and the hard-word sets file one by one.
bool files_whole_synset(int set) {
    // A false result makes write_to_c file into the chosen set itself even in mode 1. That also
    // holds for a set in the middle of a synset, since only the opening set stands for the whole
    // group.
    constexpr int single[] = {331, 333, 335, 337};
    if (std::find(std::begin(single), std::end(single), set) != std::end(single)) return false;
    if (set >= SET_ALL_FEM && set <= SET_ALL_PL) return false;
    return set < SET_HARD && opens_synset(set);
}

// The entries of the key in the set (a set sorted by key holds them side by side).
std::span<arl_rec> entries_of(int set, std::string_view key) {
    // Walks forward from the record find_in_set returns, so equal keys must be neighbours and that
    // record the first of them. The span points into the live array and goes stale once a record
    // is added, removed or sorted.
    const std::span<arl_rec> records = list_records(edited_set(set));
    const arl_rec* first = find_in_set(set, key);
    if (first == nullptr) return {};
    auto begin = records.begin() + (first - records.data());
    auto end = begin;
    while (end != records.end() && compare_nocase(key, end->key) == 0) ++end;
    return {begin, end};
}

// A null value reads as empty here; callers that must tell null from empty look at the field
// itself.
std::string_view value_of(const arl_rec& r) {
    return r.value != nullptr ? std::string_view(r.value) : std::string_view();
}

// The panes a translation is read from, in the order they are read.
std::array<platform::Pane*, 6> translation_panes(const filing_windows& w) {
    // The order decides which selection wins when several panes have one. The left pane's place is
    // null while gl_PRINT_DOWN is set, so code walking this array passes a null pane on to the
    // selection helpers.
    return {gl_PRINT_DOWN == 0 ? w.text_left : nullptr,
            w.info_bottom,
            w.info_top,
            w.machine,
            w.text_bottom,
            w.bulgarian_text};
}

// The phrase of the right pane in corpus-key form, or nullopt after the box that says why.
std::optional<std::string> read_phrase(const filing_windows& w) {
    const std::int32_t length = selection_length(w.text_right);
    if (length == 0) {
        filing_error(w.text, FILING_NO_TEXT);
        return std::nullopt;
    }
    if (length >= FILING_SELECTION_LIMIT) {
        filing_error(w.text, FILING_TOO_LONG);
        return std::nullopt;
    }
    return english_key(w.text, selection_text(w.text_right));
}

// Whether a selected translation is too long (after the box), and whether any pane has one.
struct translation_panes_state {
    bool too_long = false;
    bool any = false;
};
// Looks at all panes, not just the one that will be read, so an overlong selection anywhere stops
// the filing. The box comes after the loop and so appears once, however many selections are too
// long.
translation_panes_state measure_translations(const filing_windows& w) {
    translation_panes_state state;
    for (platform::Pane* pane : translation_panes(w)) {
        if (selection_length(pane) > FILING_TRANSLATION_MAX) state.too_long = true;
        if (has_translation(pane)) state.any = true;
    }
    if (state.too_long) filing_error(w.text, FILING_TOO_LONG);
    return state;
}

// The word of the translation that the set's part of speech is checked on: 0 for none.
int key_word_number(int set) {
    // Sets 42 to 45 have the key word further into the translation: set 42 gives word 2, set 45
    // gives word 5. The listed families check word 1, and other sets skip the check.
    if (set >= 42 && set <= 45) return set - 40;
    constexpr int families[] = {0, 7, 10, 13, 14, 24, 43, 45, 46, 47, 48};
    const int family = family_of(set);
    return std::find(std::begin(families), std::end(families), family) != std::end(families) ? 1
                                                                                             : 0;
}

// The families handled here are the ones key_word_number lists, so a family added there needs a
// case here, or the default accepts any word for it.
bool key_word_fits(int family, std::string_view word) {
    switch (family) {
        case 0:
        case 43:
            return IsOnlyAsciiType(word, ascii_noun) != 0;
        case 7:
        case 24:
        case 45:
        case 46:
            return IsOnlyAsciiType(word, ascii_adj) != 0;
        case 10:
        case 47:
            return TypeHas(word, ROW_ADVERB) != 0;
        case 13:
            return IsOnlyAsciiType(word, ascii_verb_az) != 0;
        case 14:
            return IsOnlyAsciiType(word, ascii_verb_da) != 0;
        case 48:
            return IsOnlyAsciiType(word, ascii_verb) != 0;
        default:
            return true;
    }
}

// The part-of-speech check of a translation for the set: false when the maintainer stops.
bool part_of_speech_passes(const filing_windows& w, int set, std::string_view translation) {
    const int n = key_word_number(set);
    if (n == 0) return true;
    std::u16string word;
    // When the translation yields no such word the filing stops here, without a box.
    if (Get_Nth_Token(n, cp1251_to_utf16(translation), word, KEY_WORD_MAX + 1) == 0) return false;
    // For sets 42 to 45 the maintainer's answer replaces the word-type test: "yes" to the shown
    // word accepts it and "no" stops. For the other sets a failed test is not final, as the
    // question below can still let the translation in.
    const bool numbered = set >= 42 && set <= 45;
    if (numbered && !filing_question(w.text, u"\"" + word + u"\" ли е ключовата дума?\n"))
        return false;
    if (numbered || key_word_fits(family_of(set), utf16_to_cp1251(word))) return true;
    return filing_question(w.text, u"НЕЕКСЛУЗИВЕН СЕТ. Искате ли да добавите?" +
                                       std::u16string(FILING_BREAK) + cp1251_to_utf16(translation));
}

// The translation of an addition or replacement, read and checked; nullopt when the filing stops.
std::optional<std::string> read_translation(const filing_windows& w, int target,
                                            std::string_view phrase, bool any) {
    // An empty string, unlike nullopt, tells the caller to go on and file the key without a value.
    if (takes_no_translation(target)) return std::string();
    if (!any) {
        filing_error(w.text, FILING_NO_TRANSLATION);
        return std::nullopt;
    }
    // The caller's flag must come from measure_translations over the same panes: it guarantees
    // that this loop finds a source, which is used below without a null check.
    platform::Pane* source = nullptr;
    for (platform::Pane* pane : translation_panes(w)) {
        if (has_translation(pane)) {
            source = pane;
            break;
        }
    }
    std::string text = selection_text(source);
    drop_final_cr(text);
    remove_extra_spaces(text);
    const std::u16string shown = std::u16string(FILING_BREAK) + cp1251_to_utf16(text);
    if (!starts_cyrillic(text) &&
        !filing_question(w.text,
                         u"Преводът не започва с кирилица! Искате ли да го добавите?" + shown))
        return std::nullopt;
    // Searches the whole synset from its first slot, not just the target, for the same translation
    // under this phrase, ignoring case. The target is included, so replacing an entry with its own
    // text asks as well. One "yes" covers the remaining slots, hence the break.
    for (int slot = first_slot(target); slot < C_GLOB_CT && same_synset(slot, target); ++slot) {
        const auto same = std::ranges::any_of(entries_of(slot, phrase), [&](const arl_rec& r) {
            return r.value != nullptr && equal_nocase(r.value, text);
        });
        if (!same) continue;
        if (!filing_question(w.text,
                             u"Вече съществува в същия синсет. Искате ли да го добавите?" + shown))
            return std::nullopt;
        break;
    }
    // The limit counts from the phrase's length: with an allowance of 15, a phrase of 5 characters
    // takes up to 20 without a question, and 21 asks. SET_HARD has an allowance of its own.
    const std::size_t allowed =
        phrase.size() + (target == SET_HARD ? LENGTH_QUESTION_AT_HARD : LENGTH_QUESTION_AT);
    if (text.size() > allowed &&
        !filing_question(w.text, std::u16string(FILING_LENGTH_QUESTION) + shown))
        return std::nullopt;
    if (!clean_filed_text(text)) return std::nullopt;
    // Tested after the cleaning, which may change the text, so that an empty translation is not
    // filed.
    if (text.empty()) {
        filing_error(w.text, FILING_NO_TRANSLATION);
        return std::nullopt;
    }
    if (!part_of_speech_passes(w, target, text)) return std::nullopt;
    return text;
}

enum class change : std::uint8_t { add, replace, remove };

// Builds one log line ending in the set's label and the two totals. With label X and totals 10 and
// 12, adding "cat" with value "v" gives "cat v X 10 12", replacing "v" by "u" gives "cat (REPL)
// v->u X 10 12", and deleting gives "cat -v X 10 12". had_value is passed separately because
// old_value is empty both for a null and for an empty stored value.
std::string log_line(change what, std::string_view key, std::string_view old_value, bool had_value,
                     std::string_view value, std::string_view label, corpus_totals totals) {
    std::string line(key);
    const std::string_view new_value = value.empty() ? NO_COMMENT : value;
    switch (what) {
        case change::add:
            line.append(" ").append(new_value);
            break;
        case change::replace:
            if (!had_value)
                line.append(" (REPLACING) ").append(NO_COMMENT);
            else
                line.append(value.empty() ? " (ERROR!!!) (REPL) " : " (REPL) ")
                    .append(old_value)
                    .append("->")
                    .append(new_value);
            break;
        case change::remove:
            line.append(" -").append(old_value);
            break;
    }
    line.append(" ").append(label);
    line.append(" ").append(std::to_string(totals.total));
    line.append(" ").append(std::to_string(totals.all));
    return line + "\r\n";
}

// Appends the line to the change log of the current folder, asking again while it cannot be
// opened.
void append_to_set_log(platform::Window* owner, std::string_view line) {
    for (;;) {
        // Cleared so that the message below reports the error of this attempt and not an earlier
        // one.
        errno = 0;
        FilePtr log(std::fopen(fs_path(SET_CHANGE_LOG).c_str(), "ab"));
        if (log) {
            std::fwrite(line.data(), 1, line.size(), log.get());
            closefile(std::move(log), SET_CHANGE_LOG);
            return;
        }
        // The set's file has already been rewritten when this is asked, so declining loses only
        // the log line.
        const std::u16string question = u"\r\n" + cannot_open_line(u"cdate.txt", errno) +
                                        u" Nothing was added to the log file.\r\nTry again?";
        if (platform::message_box(owner, question, u"Oops!", platform::MB_YESNO) != platform::IDYES)
            return;
    }
}

// Sets from SET_HARD on and the families named here do not make a word count as covered.
bool in_rank_report(int set) {
    const int family = family_of(set);
    return set < SET_HARD && family != FAMILY_NOT && family != FAMILY_NOTNOT &&
           family != FAMILY_ERROR_BG && family != FAMILY_ERROR_EN && family != FAMILY_SUSPICIOUS;
}

// Writes the rank report into the current folder; the running counts of rank_report_text.
void write_rank_report(int (&counts_at)[4]) {
    std::vector<std::uint8_t> covered(RANK_BYTES, 0);
    for (int set = 0; set < C_GLOB_CT; ++set) {
        if (!in_rank_report(set)) continue;
        for (const arl_rec& r : list_records(edited_set(set))) {
            // The English word list stores a word's rank as text in its value. Text without
            // leading digits, or too large for an int, leaves rank at 0, and the range test then
            // drops it. A word found in several sets sets the same bit again and so counts once.
            const arl_rec* ranked = find_in_list(m_glob[LIST_WL_ENGLISH], r.key);
            if (ranked == nullptr || ranked->value == nullptr) continue;
            const std::string_view value(ranked->value);
            int rank = 0;
            std::from_chars(value.data(), value.data() + value.size(), rank);
            if (rank >= 1 && rank <= RANK_REPORT_TOP) set_bit_in_string(covered, rank);
        }
    }
    save_file(RANK_REPORT, rank_report_text(covered, counts_at));
}

void report(platform::Window* owner, change what, std::string_view phrase,
            std::string_view translation, int count, int total, const int (&ranks)[4]) {
    std::string text = "\"" + std::string(phrase) + "\"";
    if (what == change::remove) {
        text += " " + utf16_to_cp1251(u"е изтрита!") + "\r\r" + std::string(translation) + "\r\r" +
                utf16_to_cp1251(u"брой:") + std::to_string(count) + " (total " +
                std::to_string(total) + ")";
    } else {
        // ranks[3] is the count over all ranks and is printed first, followed by the counts at the
        // three marks. They are all 0 unless this filing also wrote the rank report.
        text += "\r\r" + std::string(translation) + "\r\r" + utf16_to_cp1251(u"брой:") +
                std::to_string(count) + " (total " + std::to_string(total) + ") (ranks " +
                std::to_string(ranks[3]) + ", 18-" + std::to_string(ranks[0]) + ", 28-" +
                std::to_string(ranks[1]) + ", 40-" + std::to_string(ranks[2]) + ")";
    }
    if (gl_SHOW_MESSAGES != 0) {
        filing_done(owner, cp1251_to_utf16(text));
        return;
    }
    // The carriage returns that space out the box text become "_" for the status line.
    std::replace(text.begin(), text.end(), '\r', '_');
    show_status_line(text);
}

}  // namespace

corpus_totals corpus_set_totals() {
    corpus_totals totals{0, 0};
    for (int set = 0; set < C_GLOB_CT; ++set) {
        const int count = edited_set(set).count;
        const int family = family_of(set);
        totals.all += count;
        // The two range tests depend on the numeric order of the family constants, so a family
        // inserted between their ends is left out of total as well. The all count takes in each
        // set regardless.
        const bool left_out = (family >= FAMILY_CANDIDATE && family <= FAMILY_ALL_PL) ||
                              family == FAMILY_NOT || family == FAMILY_NOTNOT ||
                              (family >= FAMILY_ERROR_BG && family <= FAMILY_HARD3);
        if (!left_out) totals.total += count;
    }
    return totals;
}

// Writes a line for each rank, with the running count after it when the rank is covered. If ranks
// 1, 2 and 5 are covered, the lines begin "1  1", "2  2", "3", "4", "5  3".
std::string rank_report_text(std::span<const std::uint8_t> covered, int (&counts_at)[4]) {
    std::string text;
    int running = 0;
    std::size_t mark = 0;
    for (int rank = 1; rank <= RANK_REPORT_TOP; ++rank) {
        // Taken before the rank's own bit is counted, so a mark's figure covers only the ranks
        // below it: with 1, 2 and 5 covered, a mark at 5 gets 2. RANK_MARKS must be ascending,
        // because a mark that is passed over would block those after it.
        if (mark < std::size(RANK_MARKS) && rank == RANK_MARKS[mark]) counts_at[mark++] = running;
        text += std::to_string(rank);
        if (read_bit_in_string(covered, rank) != 0) {
            ++running;
            text += "  " + std::to_string(running);
        }
        text += "\r\n";
    }
    counts_at[3] = running;
    return text;
}

// Modes 0 and 1 differ in two ways: only mode 0 offers deletion when no translation is selected,
// and only mode 1 looks for a free slot across a synset. The result is nothing whenever a check
// fails or the maintainer declines.
filing_result write_to_c(int set, int mode, int lower, const filing_windows& w) {
    if (set < 0 || set >= C_GLOB_CT) return filing_result::nothing;
    if (platform::is_window(w.focus)) SetFocusKIV(w.focus);
    if (filing_folder_missing(w.text) || filing_search_running(w.text))
        return filing_result::nothing;
    const bool last = set == C_GLOB_CT - 1;
    if (filing_room_used(w.text, edited_set(set).count, edited_set(set).room, last))
        return filing_result::nothing;

    const std::optional<std::string> phrase = read_phrase(w);
    if (!phrase) return filing_result::nothing;
    const translation_panes_state panes = measure_translations(w);
    if (panes.too_long) return filing_result::nothing;

    // A phrase filed again with no translation selected is offered for deletion.
    const bool whole_synset = mode == 1 && files_whole_synset(set);
    bool remove = false;
    if ((!panes.any || candidate_set(set)) && mode == 0 && !takes_no_translation(set)) {
        if (const arl_rec* there = find_in_set(set, *phrase)) {
            // In a candidate set, filing a phrase that is already there removes it without asking,
            // even when a translation is selected. Elsewhere "no" ends the filing, since there is
            // no translation to store.
            remove =
                candidate_set(set) ||
                filing_question(
                    w.text,
                    entry_question(
                        *phrase,
                        u"вече съществува, но не сте избрали дефиниция. Искате ли да я изтриете?" +
                            std::u16string(FILING_BREAK),
                        value_of(*there)));
            if (!remove) return filing_result::nothing;
        }
    }
    colour_selection(w.text_right, true);

    int target = set;
    if (whole_synset) {
        target = -1;
        // Takes the first slot of the synset that lacks the phrase, so a whole-synset filing
        // always adds and never replaces. If slots 1 and 2 hold it, it goes into slot 3.
        for (int slot = set; slot < C_GLOB_CT && same_synset(slot, set); ++slot) {
            if (find_in_set(slot, *phrase) == nullptr) {
                target = slot;
                break;
            }
        }
        if (target < 0) {
            filing_error(w.text, u"Няма повече слотове! Изтрийте слот и опитайте пак.");
            return filing_result::nothing;
        }
        // The room was checked above for the chosen set only, and the target may be a later slot.
        if (filing_room_used(w.text, edited_set(target).count, edited_set(target).room, false))
            return filing_result::nothing;
    }
    c_glob_rec& d = edited_set(target);
    const arl_rec* there = find_in_set(target, *phrase);
    change what = there == nullptr ? change::add : change::replace;
    if (remove) {
        what = change::remove;
    } else if (there != nullptr) {
        const std::u16string update = entry_question(
            *phrase, std::u16string(FILING_UPDATE_QUESTION) + std::u16string(FILING_BREAK),
            value_of(*there));
        // "No" to the update leads to the deletion question, and "no" to both leaves the entry as
        // it is.
        if (!filing_question(w.text, update)) {
            if (!filing_question(w.text, entry_question(*phrase,
                                                        std::u16string(FILING_DELETE_QUESTION) +
                                                            std::u16string(FILING_BREAK),
                                                        value_of(*there))))
                return filing_result::nothing;
            what = change::remove;
        }
    }

    std::string translation;
    if (what != change::remove) {
        std::optional<std::string> read = read_translation(w, target, *phrase, panes.any);
        // Last point at which the filing can stop; from here on the change is carried through.
        if (!read) return filing_result::nothing;
        translation = std::move(*read);
    }

    // In memory.
    const std::span<arl_rec> records = list_records(d);
    // Position and old value are taken before the array changes: after a removal shifts the
    // records, the pointer would name the next entry, and after a replacement the new one.
    const std::size_t at = there != nullptr ? static_cast<std::size_t>(there - d.items) : 0;
    const std::string old_value(there != nullptr ? value_of(*there) : std::string_view());
    const bool had_value = there != nullptr && there->value != nullptr;
    std::string key = *phrase;
    if (lower == 1) {
        key = lowered(key);
        translation = lowered(translation);
    }
    if (what == change::remove) {
        // Closes the gap by moving the later records down one place: with 5 records and the third
        // removed, the fourth and fifth move to third and fourth and the count becomes 4.
        std::move(records.begin() + static_cast<std::ptrdiff_t>(at) + 1, records.end(),
                  records.begin() + static_cast<std::ptrdiff_t>(at));
        --d.count;
    } else {
        // Nothing here checks the array's end; an addition relies on filing_room_used having
        // refused a full set earlier.
        arl_rec& entry = what == change::add ? d.items[d.count++] : d.items[at];
        // The record holds bare pointers while key and translation are locals, so their text has
        // to go through keep_list_string to outlast this call.
        entry.key = keep_list_string(key);
        entry.value = takes_no_translation(target) ? nullptr : keep_list_string(translation);
    }
    if (d.count > 1) {
        const auto sorted = list_records(d);
        // A new entry was appended at the end, so the order by key that lookups such as entries_of
        // need is restored here. The stable sort keeps entries with equal keys in their existing
        // order, the new one last.
        std::stable_sort(sorted.begin(), sorted.end(), sort_less<cmp_alpha2>{});
    }
    if (what != change::remove && has_translation(w.text_bottom))
        colour_selection(w.text_bottom, true);

    // On disk.
    const corpus_totals totals = corpus_set_totals();
    int ranks[4] = {0, 0, 0, 0};
    {
        const RememberedFolder back_afterwards;
        if (enter_filing_folder(true)) {
            // The log line is written only when the set's file was rewritten, so the log lists no
            // change that the file lacks.
            if (rewrite_with_backup(d.name, records_file_text(d)))
                append_to_set_log(w.text, log_line(what, key, old_value, had_value,
                                                   takes_no_translation(target) ? "" : translation,
                                                   d.label, totals));
            if (gl_SHOW_ONCE != 0) {
                // The option works once: it and its menu mark are cleared as the report is
                // written, and later filings skip this walk over all sets until it is switched on
                // again.
                gl_SHOW_ONCE = 0;
                if (platform::is_window(w.text)) w.text->set_menu_checked(ID_SHOW_ONCE_ITEM, false);
                write_rank_report(ranks);
            }
        }
    }
    // A deletion shows the value that was removed. The phrase appears as it was read, even when
    // the stored key was lowered.
    report(w.text, what, *phrase, what == change::remove ? old_value : translation, d.count,
           totals.total, ranks);
    return what == change::remove ? filing_result::deleted : filing_result::filed;
}
