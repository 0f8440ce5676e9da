// SPDX-License-Identifier: GPL-2.0-or-later
#include "corpus/filing_steps.h"

#include "foundation/base/encoding.h"
#include "foundation/base/messages.h"
#include "foundation/base/run_state.h"
#include "foundation/files/safe_save.h"
#include "foundation/panes/pane_colour.h"
#include "foundation/panes/pane_text.h"
#include "foundation/store/ranks.h"
#include "foundation/store/user_lists.h"
#include "foundation/store/word_store.h"
#include "foundation/text/char_tables.h"
#include "foundation/text/strings.h"
#include "platform/message_box.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>

// Supplies the checks, text cleaning, dialogs and file writing from which an edit of the corpus
// lists is put together. The refusal tests show their own box and return true when the edit must
// stop, whereas the text and file steps return false or nullopt on failure. Selected text passes
// through clean_filed_text and english_text_ready to become a key in english_key, with blanks
// turned into underscores at the end. The running-search flags, the missing-folder flag and the
// counter of additions to the last set are global state shared with the rest of the program.
// Entering a folder changes the current directory, on which rewrite_with_backup relies for its
// file names.
void filing_error(platform::Window* owner, std::u16string_view text) { oops_box(owner, text); }

bool filing_question(platform::Window* owner, std::u16string_view text) {
    return platform::message_box(owner, text, u"", platform::MB_YESNO) == platform::IDYES;
}

std::u16string entry_question(std::string_view text, std::u16string_view question,
                              std::string_view stored) {
    return u"\"" + cp1251_to_utf16(text) + u"\" " + std::u16string(question) + u" " +
           cp1251_to_utf16(stored);
}

void filing_done(platform::Window* owner, std::u16string_view text) {
    platform::message_box(owner, text, u"Done!", platform::MB_OK | platform::MB_ICONINFORMATION);
}

bool filing_search_running(platform::Window* owner) {
    if (fg_BG_in_c_running == 0 && fg_rtf_running == 0) return false;
    filing_error(owner, u"В момента се извършва търсене, изчакайте секунда и пробвайте пак.");
    return true;
}

bool filing_folder_missing(platform::Window* owner) {
    if (gl_fg_c_folder_missing == 0) return false;
    filing_error(owner, u"Папката липсва - не може да редактирате думи!");
    return true;
}

// Call this once per edit: for the last set each call raises the run counter, even one that is
// then refused.
bool filing_room_used(platform::Window* owner, std::int32_t count, std::int32_t room, bool last) {
    if (last) {
        ++gl_ct_added_to_last_set;
        // The run counter alone would let the last one grow past its reserve: both bound it.
        if (gl_ct_added_to_last_set >= gl_ct_max_added_to_c - 1 ||
            count + FILING_ROOM_MARGIN >= room) {
            filing_error(owner, FILING_LAST_ROOM_USED);
            return true;
        }
        return false;
    }
    // With a room of 50, a count of 47 passes (49 is below 50) and 48 is refused.
    if (count + FILING_ROOM_MARGIN < room) return false;
    filing_error(owner, FILING_ROOM_USED);
    return true;
}

std::int32_t selection_length(const platform::Pane* pane) {
    if (!platform::is_window(pane)) return 0;
    const platform::Range sel = pane->selection();
    // A selection whose end lies before its start counts as empty.
    return std::max(0, sel.end - sel.start);
}

bool has_translation(const platform::Pane* pane) { return selection_length(pane) > 1; }

std::string selection_text(const platform::Pane* pane) {
    if (!platform::is_window(pane)) return {};
    const platform::Range sel = pane->selection();
    return utf16_to_cp1251(pane->text_range(sel.start, sel.end));
}

// Switching off still uses the full mask, so both the colour and the bold are reset.
void colour_selection(platform::Pane* pane, bool on) {
    if (!platform::is_window(pane)) return;
    const platform::Range sel = pane->selection();
    ColorRangeOnNoHide(pane, sel.start, sel.end, COLOUR_AND_BOLD, on ? COLOUR_FILED : 0,
                       on ? EFFECT_BOLD : 0);
}

bool double_tab(std::string_view text) {
    if (text.find("\t\t") == std::string_view::npos) return false;
    double_tab_box_once();
    return true;
}

// The order matters. Two tabs must be looked for before tabs become blanks, or the pair could no
// longer be seen, and extra blanks are removed last because the earlier steps create new ones. On
// false the caller's text already has its line ends replaced.
bool clean_filed_text(std::string& text) {
    replace_EOLs_with_spaces(text);
    if (double_tab(text)) return false;
    std::replace(text.begin(), text.end(), '\t', ' ');
    std::replace(text.begin(), text.end(), RIGHT_SINGLE_QUOTE, '\'');
    remove_extra_spaces(text);
    return true;
}

void drop_final_cr(std::string& text) {
    // Calling back() on an empty string is undefined, so emptiness is tested first.
    if (!text.empty() && text.back() == '\r') text.pop_back();
}

void blanks_to_underscores(std::string& text) { std::replace(text.begin(), text.end(), ' ', '_'); }

bool starts_cyrillic(std::string_view text) {
    return !text.empty() && is_member(ascii_cyrillic, text.front());
}

bool ends_with_punctuation(std::string_view text) {
    return !text.empty() && is_member(ascii_punct, text.back());
}

// Emptiness is tested after cleaning, so a selection that cleaning reduces to nothing is refused
// too. The underscores come last, and a refused text therefore keeps its blanks.
bool english_text_ready(platform::Window* owner, std::string& text) {
    if (!clean_filed_text(text)) return false;
    if (text.empty()) {
        filing_error(owner, FILING_NO_TEXT);
        return false;
    }
    if (starts_cyrillic(text)) {
        filing_error(owner, FILING_CYRILLIC_START);
        return false;
    }
    blanks_to_underscores(text);
    return true;
}

// The text is taken by value, so the caller's copy stays as selected. The question shows the
// finished key: "Come here!" appears as "Come_here!".
std::optional<std::string> english_key(platform::Window* owner, std::string text) {
    if (!english_text_ready(owner, text)) return std::nullopt;
    if (ends_with_punctuation(text) &&
        !filing_question(owner, std::u16string(FILING_SENTENCE_QUESTION) +
                                    std::u16string(FILING_BREAK) + cp1251_to_utf16(text)))
        return std::nullopt;
    return text;
}

// The current directory belongs to the whole process, and a failure at the corpus folder leaves it
// at the data folder.
bool enter_filing_folder(bool corpus) {
    if (!enter_data_folder()) return false;
    if (!corpus) return true;
    const std::filesystem::path folder = fs_path(CORPUS_FOLDER_MAINTAINER);
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // The folder is entered only if creating it gave no error; one error variable serves both
    // steps, so the box reports whichever failed. A folder that already exists is no error.
    if (!error) std::filesystem::current_path(folder, error);
    if (!error) return true;
    cannot_open_box(CORPUS_FOLDER_MAINTAINER, error.value());
    return false;
}

bool rewrite_with_backup(std::string_view name, std::string_view bytes) {
    const std::string file_name = std::string(name) + std::string(USER_LIST_FILE_SUFFIX);
    const std::string backup_name = std::string(name) + std::string(USER_LIST_BACKUP_SUFFIX);
    std::error_code ignored;
    const bool old_file = std::filesystem::is_regular_file(fs_path(file_name), ignored);
    // The backup is made first, and if it fails the list file is left untouched. With no old file
    // an empty backup is written, so that "_old" does not keep the contents of some earlier list.
    if (!(old_file ? copy_to_backup(file_name, backup_name) : save_file(backup_name, "")))
        return false;
    return save_file(file_name, bytes);
}
