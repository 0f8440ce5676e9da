// SPDX-License-Identifier: GPL-2.0-or-later
#include "corpus/list_editor.h"

#include "foundation/base/encoding.h"
#include "foundation/base/file_handles.h"
#include "foundation/base/options.h"
#include "foundation/base/program_windows.h"
#include "platform/pane.h"
#include "foundation/store/user_lists.h"
#include "foundation/store/word_store.h"
#include "foundation/text/sort_keys.h"
#include "foundation/text/strings.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>

namespace {

// The panes a word is taken from, in the order they are looked at.
std::array<platform::Pane*, 5> source_panes(const filing_windows& w) {
    // A pane that does not apply leaves nullptr in its place, so the array keeps five entries: the
    // first is set only when the bottom info pane had the focus, the last only while gl_PRINT_DOWN
    // is 0.
    return {w.focus == w.info_bottom ? w.info_bottom : nullptr, w.machine, w.text_bottom,
            w.text_right, gl_PRINT_DOWN == 0 ? w.text_left : nullptr};
}

// The pane the word comes from, or nullptr after the box that says why none does.
platform::Pane* source_pane(const filing_windows& w) {
    platform::Pane* source = nullptr;
    bool too_long = false;
    for (platform::Pane* pane : source_panes(w)) {
        // The loop runs on after a source is found, because an over-long selection in any of the
        // panes refuses the filing, even one in a pane after the chosen one.
        if (selection_length(pane) > FILING_TRANSLATION_MAX) too_long = true;
        if (source == nullptr && has_translation(pane)) source = pane;
    }
    if (source == nullptr) {
        filing_error(w.text, FILING_NO_TEXT);
        return nullptr;
    }
    if (too_long) {
        filing_error(w.text, FILING_TOO_LONG);
        return nullptr;
    }
    return source;
}

}  // namespace

int english_list_total() {
    int total = 0;
    for (int n = 0; n < M_GLOB_CT; ++n) {
        if (n == LIST_WL_ENGLISH || n == LIST_WL_ENGLISH2 || n >= FIRST_WORK_LIST) continue;
        total += m_glob[static_cast<std::size_t>(n)].count;
    }
    return total;
}

// The refusals and questions all come before the list is touched, so a return of
// filing_result::nothing leaves the list and its file as they were. After that the order is edit
// in memory, sort, write the file, report.
filing_result write_to_en(int list, const filing_windows& w) {
    if (list < 0 || list >= M_GLOB_CT) return filing_result::nothing;
    if (filing_search_running(w.text)) return filing_result::nothing;
    platform::Pane* pane = source_pane(w);
    if (pane == nullptr) return filing_result::nothing;
    const std::optional<std::string> word = english_key(w.text, selection_text(pane));
    if (!word) return filing_result::nothing;
    colour_selection(pane, true);

    m_glob_rec& d = m_glob[static_cast<std::size_t>(list)];
    const arl_rec* there = find_in_list(d, *word);
    bool remove = false;
    if (there != nullptr) {
        const std::string stored = there->value != nullptr ? std::string(there->value) : "";
        // Yes here falls through to the update with remove still false. No leads to the deletion
        // question, and a second no ends the call.
        if (!filing_question(w.text, entry_question(*word,
                                                    std::u16string(FILING_UPDATE_QUESTION) +
                                                        std::u16string(FILING_BREAK),
                                                    stored))) {
            if (!filing_question(w.text, entry_question(*word,
                                                        std::u16string(FILING_DELETE_QUESTION) +
                                                            std::u16string(FILING_BREAK),
                                                        stored)))
                return filing_result::nothing;
            remove = true;
        }
    } else if (d.items == nullptr || d.count >= d.room) {
        // The loader left only so much room after the list: nothing may be written past it.
        filing_error(w.text, FILING_ROOM_USED);
        return filing_result::nothing;
    }

    const std::span<arl_rec> records = list_records(d);
    // The index is worked out while there still points at the word's own entry. For a new word it
    // stays 0 and is not used.
    const std::size_t at = there != nullptr ? static_cast<std::size_t>(there - d.items) : 0;
    if (remove) {
        // Closes the gap by moving the later entries down one: with five entries and at = 2,
        // entries 3 and 4 go to places 2 and 3, and the count becomes 4. The span was taken before
        // the count changed, so its end is still the old one.
        std::move(records.begin() + static_cast<std::ptrdiff_t>(at) + 1, records.end(),
                  records.begin() + static_cast<std::ptrdiff_t>(at));
        --d.count;
    } else {
        // A new entry goes in the place just past the last one, which the room check above has
        // shown to exist; an update reuses the word's own place.
        arl_rec& entry = there == nullptr ? d.items[d.count++] : d.items[at];
        // The word is a local string, so the entry takes what keep_list_string returns and not the
        // local buffer.
        entry = {keep_list_string(*word), nullptr};
    }
    if (d.count > 1) {
        // The records are asked for again because the count may have changed since the span above
        // was taken.
        const auto sorted = list_records(d);
        std::stable_sort(sorted.begin(), sorted.end(), sort_less<cmp_alpha2>{});
    }
    {
        const RememberedFolder back_afterwards;
        if (enter_filing_folder(false)) rewrite_with_backup(d.name, records_file_text(d));
    }

    // The report is built in cp1251, so the Bulgarian literal is converted before it is joined on;
    // only the box needs the whole text as UTF-16.
    std::string text = "\"" + *word + "\" ";
    if (remove) text += utf16_to_cp1251(u"е изтрита!") + ", ";
    text += std::string(d.label) + ", " + std::to_string(d.count) + " (total " +
            std::to_string(english_list_total()) + ")";
    if (gl_SHOW_MESSAGES != 0)
        filing_done(w.text, cp1251_to_utf16(text));
    else
        show_status_line(text);
    return remove ? filing_result::deleted : filing_result::filed;
}
