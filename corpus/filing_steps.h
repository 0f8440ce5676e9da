// SPDX-License-Identifier: GPL-2.0-or-later
// corpus/filing_steps.h: the steps the three corpus editors share: their refusals, the room left
// after a set or table, reading and cleaning a pane's selection, their questions and boxes, and
// rewriting a file whole after its backup.
#pragma once
#include "foundation/store/word_store.h"
#include "platform/pane.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// A selection of this many characters or more is never filed; a translation may have at most the
// second number.
inline constexpr std::int32_t FILING_SELECTION_LIMIT = 1024;
inline constexpr std::int32_t FILING_TRANSLATION_MAX = 512;
// A set or table refuses every edit once no more than this many free entries are left after it.
inline constexpr std::int32_t FILING_ROOM_MARGIN = 2;
// The colour of a selection just filed (bold).
inline constexpr std::uint32_t COLOUR_FILED = 0x00CC00;
// The text window's menu item that asks for the rank report once.
inline constexpr int ID_SHOW_ONCE_ITEM = 9863;

inline constexpr std::u16string_view FILING_NO_TEXT = u"Не сте избрали текст. Опитайте пак.";
inline constexpr std::u16string_view FILING_TOO_LONG =
    u"Текстът, които искате да добавите, е прекалено дълъг.";
inline constexpr std::u16string_view FILING_CYRILLIC_START =
    u"Текстът, които искате да добавите, започва с кирилица! Опитайте пак.";
inline constexpr std::u16string_view FILING_NO_TRANSLATION =
    u"Не сте избрали дефиниция. Опитайте пак.";
inline constexpr std::u16string_view FILING_SENTENCE_QUESTION =
    u"Препинателен знак в края предполага ИЗРЕЧЕНИЕ. Искате ли да го добавите?";
inline constexpr std::u16string_view FILING_UPDATE_QUESTION =
    u"вече съществува в списъка. Искате ли да я актуализирате?";
inline constexpr std::u16string_view FILING_DELETE_QUESTION =
    u"вече съществува в списъка. Искате ли да я изтриете?";
inline constexpr std::u16string_view FILING_LENGTH_QUESTION =
    u"Голяма разлика в дължините. Искате ли да го добавите?";
inline constexpr std::u16string_view FILING_ROOM_USED =
    u"Лимитът нови думи за този файл за тази сесия е стигнат, рестартирайте и продължете.";
inline constexpr std::u16string_view FILING_LAST_ROOM_USED =
    u"Лимитът нови думи за КРАЙНИЯ файл за тази сесия е стигнат, рестартирайте и продължете.";
// Two line breaks of a question box.
inline constexpr std::u16string_view FILING_BREAK = u"\n\n";

// What one filing did.
enum class filing_result : std::uint8_t { nothing, filed, deleted };

// The windows an editor reads its selections from and answers in, each null when not open: the
// text window (owner of every box, its menu and status line) and its panes, the info window's
// panes, the machine-translation pane, the Bulgarian-text pane, and the pane that had the focus
// when the filing was asked for.
struct filing_windows {
    platform::Window* text = nullptr;
    platform::Pane* text_right = nullptr;
    platform::Pane* text_left = nullptr;
    platform::Pane* text_bottom = nullptr;
    platform::Pane* info_top = nullptr;
    platform::Pane* info_bottom = nullptr;
    platform::Pane* machine = nullptr;
    platform::Pane* bulgarian_text = nullptr;
    platform::Window* focus = nullptr;
};

// The error box of the editors (caption "Oops!", owned by the text window).
void filing_error(platform::Window* owner, std::u16string_view text);
// A Yes/No question with an empty caption, owned by the text window: true for Yes.
bool filing_question(platform::Window* owner, std::u16string_view text);
// "\"<text>\" <question> <stored>", the form of the questions about an entry that is there.
std::u16string entry_question(std::string_view text, std::u16string_view question,
                              std::string_view stored);
// The report box "Done!", owned by the text window.
void filing_done(platform::Window* owner, std::u16string_view text);

// True, after its box, while the Bulgarian corpus word search or a citation search runs.
bool filing_search_running(platform::Window* owner);
// True, after its box, when the corpus folder could not be entered at load.
bool filing_folder_missing(platform::Window* owner);

// The room of a set or table (count entries, room their slice): true when two or fewer free
// entries are left, after the box FILING_ROOM_USED. The last one of its table counts this call in
// gl_ct_added_to_last_set first and is refused, with FILING_LAST_ROOM_USED, from the
// (gl_ct_max_added_to_c - 1)th call of the run on as well.
bool filing_room_used(platform::Window* owner, std::int32_t count, std::int32_t room, bool last);

// The length of the pane's selection; 0 for a pane that does not exist.
std::int32_t selection_length(const platform::Pane* pane);
// Whether the pane exists and its selection is longer than one character.
bool has_translation(const platform::Pane* pane);
// The selection in Windows-1251.
std::string selection_text(const platform::Pane* pane);
// Colours the pane's selection, bold COLOUR_FILED when on, else colour 0 without bold; nothing
// for a pane that does not exist.
void colour_selection(platform::Pane* pane, bool on);

// Whether the text holds two tabs in a row; then the box about it, the first time in the run.
bool double_tab(std::string_view text);
// Line ends become blanks (replace_EOLs_with_spaces); then false when two tabs stand in a row
// (double_tab). Otherwise tabs become blanks, the typographic apostrophe an apostrophe and extra
// blanks go: true.
bool clean_filed_text(std::string& text);
// Drops one final CR.
void drop_final_cr(std::string& text);
// Every blank becomes "_".
void blanks_to_underscores(std::string& text);
// Whether the text begins with a Cyrillic letter; whether it ends in ! , . : ; ?.
bool starts_cyrillic(std::string_view text);
bool ends_with_punctuation(std::string_view text);

// The selected English text as a corpus key: cleaned (clean_filed_text), blanks as "_"; nullopt
// after the box that says why not: nothing left, a Cyrillic first letter, two tabs in a row, or a
// final punctuation mark that the maintainer does not confirm.
std::optional<std::string> english_key(platform::Window* owner, std::string text);
// The checks english_key and the sentence filing share: cleaned (clean_filed_text), refused when
// empty or starting with a Cyrillic letter (with their boxes), blanks as "_". False when refused.
bool english_text_ready(platform::Window* owner, std::string& text);

// Enters the data folder, and then its corpus folder "c" (made when missing) when `corpus` is
// set; false after the box "Cannot open ...". The caller remembers the folder to come back to.
bool enter_filing_folder(bool corpus);
// In the current folder: saves "<name>.txt" under "<name>_old.txt" (an empty backup when there is
// no file yet), then writes the bytes as the whole of "<name>.txt". Both are saved whole or not at
// all; false after the box of the failure.
bool rewrite_with_backup(std::string_view name, std::string_view bytes);

// A list's or a set's entries as its file holds them: "key value" or "key", each ending in CR LF.
template <class Desc>
std::string records_file_text(const Desc& d) {
    std::string text;
    for (const auto& r : list_records(d)) {
        text += r.key;
        if (r.value != nullptr) text.append(" ").append(r.value);
        text += "\r\n";
    }
    return text;
}
