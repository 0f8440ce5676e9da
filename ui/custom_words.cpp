// SPDX-License-Identifier: GPL-2.0-or-later
#include "ui/custom_words.h"

#include "foundation/base/encoding.h"
#include "foundation/base/file_handles.h"
#include "foundation/base/messages.h"
#include "foundation/base/options.h"
#include "foundation/base/ui_texts.h"
#include "ui/window_handles.h"
#include "foundation/files/safe_save.h"
#include "foundation/panes/pane_text.h"
#include "foundation/store/user_list_check.h"
#include "foundation/store/user_lists.h"
#include "foundation/store/word_store.h"
#include "foundation/text/char_tables.h"
#include "platform/message_box.h"
#include "ui/window_state.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

namespace {

// The user-interface texts of the list, by slot of gl_lang.
enum lang_slot : int {
    // The enumerators count up from 30, so LANG_REALLY_EMPTY is 39. A new one put in the middle
    // would shift each slot after it onto another text of gl_lang.
    LANG_EMPTY_LIST_SHOWN = 30,
    LANG_EMPTY_FILE,
    LANG_SELECT_A_WORD,
    LANG_ALREADY_LISTED,
    LANG_ADDED,
    LANG_EMPTIED,
    LANG_IN_MAIN_LIST,
    LANG_TOO_LONG,
    LANG_HAS_BLANKS,
    LANG_REALLY_EMPTY,
};

constexpr std::u16string_view NOT_CYRILLIC =
    u"съдържа некирилски символи. Наистина ли искате да я добавите?";

// The selection is read into a buffer of this many bytes with its NUL.
constexpr std::size_t SELECTION_BYTES = 1024;

std::u16string lang(lang_slot slot) {
    return std::u16string(gl_lang[static_cast<std::size_t>(slot)]);
}

// "\"word\" text"
std::u16string quoted(std::u16string_view word, std::u16string_view text) {
    // For the word "дом" this gives "дом" in its quotation marks, one blank, and then the text.
    return u"\"" + std::u16string(word) + u"\" " + std::u16string(text);
}

// The selected text as one word: a line break after a hyphen is dropped, every other line break
// and control character becomes a blank (none of them belongs in a word, and most would make the
// list's file unreadable), the blanks at either end go and runs of blanks inside become one.
std::string selected_word(std::string_view selected) {
    // A blank is only noted when met and written just before the next real character. Blanks at
    // the end are therefore never written, and a run of them gives one.
    std::string word;
    bool blank = false;
    for (std::size_t i = 0; i < selected.size(); ++i) {
        const char c = selected[i];
        // The hyphen itself stays in the word: "до-", a carriage return and "бър" give "до-бър".
        if (c == '\r' && i > 0 && selected[i - 1] == '-') continue;
        // Without the cast, Cyrillic letters, which are 0xC0 and above in cp1251, would be
        // negative where char is signed and would pass for control characters.
        if (c == ' ' || static_cast<unsigned char>(c) < 0x20) {
            // While the word is still empty the flag stays false, which is what drops the blanks
            // at the start.
            blank = !word.empty();
            continue;
        }
        if (blank) word += ' ';
        blank = false;
        word += c;
    }
    return word;
}

bool in_main_list(std::string_view word) {
    // The English edition has two main lists, and a hit in either one counts.
    if (gl_ENGLISH_VERSION == 0) return list_holds(LIST_B_BULGARIAN, word);
    return find_in_list(m_glob[LIST_WL_ENGLISH], word) != nullptr ||
           find_in_list(m_glob[LIST_WL_ENGLISH2], word) != nullptr;
}

bool all_cyrillic(std::string_view word) {
    // One byte outside ascii_cyrillic gives false. An empty word would give true, but
    // add_custom_word has refused that before it asks.
    return std::all_of(word.begin(), word.end(),
                       [](char c) { return is_member(ascii_cyrillic, c); });
}

// Takes the entry with this very key out of the custom list again.
void take_back(const char* key) {
    b_glob_rec& d = descriptor(LIST_B_BULGARIAN_CUSTOM);
    const auto records = list_records(d);
    // The pointers are compared, not the letters, so only the entry made from this kept string can
    // match.
    const auto it = std::find_if(records.begin(), records.end(),
                                 [key](const arl_rec& r) { return r.key == key; });
    if (it == records.end()) return;
    // The entry moves to the last place while the others keep their order, and the smaller count
    // then cuts it off: taking b from a, b, c leaves a, c, b with a count of 2.
    std::rotate(it, it + 1, records.end());
    --d.count;
}

void done_box(platform::Window* owner, std::u16string_view text) {
    platform::message_box(owner, text, u"Done!", platform::MB_OK | platform::MB_ICONINFORMATION);
}

void cannot_empty_box(platform::Window* owner, std::string_view file_name, int error) {
    oops_box(owner, u"Cannot empty " + cp1251_to_utf16(file_name) + u", reason: " +
                        utf8_to_utf16(std::strerror(error)) + u", (errno = " +
                        decimal_utf16(error) + u")\n");
}

void show_custom_words() {
    const auto words = list_records(descriptor(LIST_B_BULGARIAN_CUSTOM));
    if (words.empty()) {
        platform::message_box(hBig, lang(LANG_EMPTY_LIST_SHOWN), u"",
                              platform::MB_OK | platform::MB_ICONERROR);
        return;
    }
    std::u16string text;
    for (const arl_rec& r : words) text += cp1251_to_utf16(r.key) + u"\r\n";
    if (platform::is_window(hBigReLeft)) {
        // The pane's notifications are off while its text is replaced, and its old mask comes back
        // afterwards.
        const std::uint32_t mask = hBigReLeft->set_event_mask(0);
        hBigReLeft->set_text(u"");
        KivShowMessageW(hBigReLeft, text, 0);
        hBigReLeft->set_event_mask(mask);
    }
    SetFocusKIV(hReFocus);
}

}  // namespace

void ask_and_erase_custom_words(platform::Window* owner) {
    if (platform::message_box(nullptr, lang(LANG_REALLY_EMPTY), u"",
                              platform::MB_ICONQUESTION | platform::MB_YESNO) == platform::IDYES)
        erase_custom_word(owner);
    SetFocusKIV(hReFocus);
}

void add_custom_word(platform::Window* owner) {
    auto* pane = dynamic_cast<platform::Pane*>(hReFocus);
    // When hReFocus is no pane the range is empty, so n is 0 and the call ends in the "select a
    // word" box.
    const platform::Range selection =
        platform::is_window(pane) ? pane->selection() : platform::Range{};
    const std::int32_t n = selection.end - selection.start;
    // The length is checked before the text is read, so at most 127 characters go to the read,
    // well within SELECTION_BYTES.
    if (n > CUSTOM_WORD_MAX_CHARS) {
        oops_box(nullptr, lang(LANG_TOO_LONG));
        return;
    }
    // With n below 2 the pane is not read at all, which matters because it may be null here.
    const std::string word =
        n < 2 ? std::string() : selected_word(REtoACP_SELECTION(pane, SELECTION_BYTES));
    if (word.empty()) {
        oops_box(nullptr, lang(LANG_SELECT_A_WORD));
        return;
    }
    if (word.find(' ') != std::string::npos) {
        oops_box(nullptr, lang(LANG_HAS_BLANKS));
        return;
    }
    const std::u16string shown = cp1251_to_utf16(word);
    if (list_holds(LIST_B_BULGARIAN_CUSTOM, word)) {
        oops_box(owner, quoted(shown, lang(LANG_ALREADY_LISTED)));
        return;
    }
    if (in_main_list(word)) {
        oops_box(owner, quoted(shown, lang(LANG_IN_MAIN_LIST)));
        return;
    }
    if (!list_has_room(LIST_B_BULGARIAN_CUSTOM, word)) return;
    if (gl_ENGLISH_VERSION == 0 && !all_cyrillic(word) &&
        platform::message_box(owner, quoted(shown, NOT_CYRILLIC), u"Warning!",
                              platform::MB_ICONQUESTION | platform::MB_YESNO) != platform::IDYES)
        return;
    // The entry holds a pointer, so it needs the kept string; the local word is gone when this
    // function returns. The same pointer lets take_back find the entry again.
    const char* key = keep_list_string(word);
    insert_user_entry(LIST_B_BULGARIAN_CUSTOM, {key, nullptr});
    // A result of 0 means the file was not written. The entry is then taken out, so that list and
    // file still agree.
    if (write_user_list(LIST_B_BULGARIAN_CUSTOM, false) == 0) {
        take_back(key);
        return;
    }
    done_box(owner, quoted(shown, lang(LANG_ADDED)));
}

void erase_custom_word(platform::Window* owner) {
    b_glob_rec& d = descriptor(LIST_B_BULGARIAN_CUSTOM);
    const std::string name(d.name);
    const std::string file_name = name + std::string(USER_LIST_FILE_SUFFIX);
    // Made before the folder changes, so that its end brings the former folder back on each return
    // below.
    const RememberedFolder back_afterwards;
    if (!enter_data_folder()) return;
    // Cleared so that the test below sees only what fopen sets. ENOENT is no error here: a missing
    // file counts as an empty one.
    errno = 0;
    FilePtr file(std::fopen(fs_path(file_name).c_str(), "rb"));
    if (!file && errno != ENOENT) {
        cannot_empty_box(owner, file_name, errno);
        return;
    }
    // One byte is enough to tell whether the file is empty. fgetc also returns EOF on a read
    // error, hence the ferror test that follows.
    const bool empty = !file || std::fgetc(file.get()) == EOF;
    if (file && std::ferror(file.get()) != 0) {
        cannot_empty_box(owner, file_name, errno);
        return;
    }
    // The file is closed before it is copied and written anew below.
    closefile_NULL(std::move(file), file_name);
    if (empty) {
        oops_box(owner, lang(LANG_EMPTY_FILE));
        d.count = 0;
        return;
    }
    const std::string backup = first_free_numbered_name(name + "_");
    // The order protects the words: the backup comes first, then the emptying, and a failure of
    // either returns before the count in memory is touched.
    if (!copy_to_backup(file_name, backup) || !save_file(file_name, "")) return;
    d.count = 0;
    done_box(owner, lang(LANG_EMPTIED) + u" " + cp1251_to_utf16(backup));
}

void add_custom_word_commands(CommandRouter& router) {
    // add_custom_word has many early returns, so the focus is given back here, after whichever one
    // it took.
    router.add(ID_ADD_CUSTOM_WORD, [] {
        add_custom_word(hBig);
        SetFocusKIV(hReFocus);
    });
    router.add(ID_SHOW_CUSTOM_WORDS, show_custom_words);
    router.add(ID_ERASE_CUSTOM_WORDS, [] { ask_and_erase_custom_words(hBig); });
}
