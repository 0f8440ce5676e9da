// SPDX-License-Identifier: GPL-2.0-or-later
#include "speller/user_lists.h"

#include "foundation/base/encoding.h"
#include "foundation/base/messages.h"
#include "foundation/base/options.h"
#include "foundation/base/run_state.h"
#include "foundation/store/user_lists.h"
#include "foundation/store/word_store.h"
#include "foundation/text/char_tables.h"
#include "foundation/text/sort_keys.h"
#include "platform/message_box.h"

#include <string>

namespace {

constexpr char STRESS_MARK_BYTE = '`';

// What tells the two stress lists apart.
struct stress_list_rules {
    int list;
    bool ask;                    // ask before changing, and before the first new entry of a run
    const char16_t* same_value;  // the box for an entry that already has the value; none: quiet
    // Box shown after an addition that takes the list past STRESS_LOG_WARNING; the entry is kept
    // all the same.
    const char16_t* limit;
};

const stress_list_rules LOG2 = {
    LIST_B_S_LOG2, true, nullptr,
    u"Вече 49900 думи с ударение! Увеличи твърдия лимит от 50000 думи на stress_log в кода!"};
const stress_list_rules LOG_CONC = {
    LIST_B_S_LOG_CONC, false, u"Вече съществува в S_log_conc!",
    u"Вече 49900 конкатенации! Увеличи твърдия лимит от 50000 думи на stress_log_conc в кода!"};

// A tab is not among these, although take_word skips tabs before a word: a tab inside the text
// stays part of the word.
bool ends_word(char c) { return c == ' ' || c == '\r' || c == '\n'; }

// The word of the line that begins at `from`; `from` is left at the next line.
std::string_view take_word(std::string_view text, std::size_t& from) {
    // The skipping stops at CR and LF, so a blank line gives an empty word and does not borrow the
    // next line's. Whatever follows the word on its line is dropped: "one two" CR LF "three" gives
    // "one" and then "three". As from moves past a line end or to the end of the text, a loop over
    // it comes to an end.
    std::size_t begin = from;
    while (begin < text.size() && is_space_or_tab(text[begin])) ++begin;
    std::size_t end = begin;
    while (end < text.size() && !ends_word(text[end])) ++end;
    const std::size_t line_end = text.find('\n', end);
    from = line_end == std::string_view::npos ? text.size() : line_end + 1;
    return text.substr(begin, end - begin);
}

// Only the first line counts: when it is blank the result is empty, even if a later line has a
// word. The result points into text and lives no longer than it does.
std::string_view first_word(std::string_view text) {
    std::size_t from = 0;
    return take_word(text, from);
}

// "\"word\" message" captioned "Oops!".
void word_box(std::string_view word, std::u16string_view message) {
    oops_box(nullptr, u"\"" + cp1251_to_utf16(word) + u"\" " + std::u16string(message));
}

// Writes at items[count] without checking the room, so list_has_room must have agreed beforehand.
// An empty value is stored as nullptr, which is how an entry without value is told in this file.
void append(int list, std::string_view key, std::string_view value) {
    b_glob_rec& d = descriptor(list);
    d.items[d.count] = {keep_list_string(key), value.empty() ? nullptr : keep_list_string(value)};
    ++d.count;
    // Sorting moves entries, so a pointer to an entry found before this call must not be used
    // after it.
    if (d.count >= 2) sort_user_list(list);
}

// Anything but Yes counts as no. The question for a new entry tells the user that it comes once a
// session; add_stress_entry keeps that promise through gl_first_log2.
bool user_says_yes(bool existing, std::string_view word, int count) {
    std::u16string text = existing ? u"Искате ли да актуализирате"
                                   : u"(ИЗВЕЖДА СЕ САМО ВЕДНЪЖ НА СЕСИЯ) Искате ли да добавите";
    const std::string n = std::to_string(count);
    text += u" \"" + cp1251_to_utf16(word) + u"\" във файла с потребителски ударения?\r\n\r\n" +
            u"Брой думи във файла: " + std::u16string(n.begin(), n.end());
    return platform::message_box(nullptr, text, u"Warning!",
                                 platform::MB_YESNO | platform::MB_ICONQUESTION) == platform::IDYES;
}

void show_status(platform::Window* label, std::string_view word, std::string_view value,
                 int count) {
    if (!platform::is_window(label)) return;
    std::string line(word);
    line.append(" ").append(value).append(" ").append(std::to_string(count));
    // The cut is made on the cp1251 bytes, where one byte is one character, so it cannot split a
    // letter.
    label->set_caption(cp1251_to_utf16(line.substr(0, STATUS_LINE_CUT)));
}

// Both stress lists go through here and differ only by their rules. The refusals come first, then
// the question, then the change in memory, the status line and the file, so that a refusal leaves
// both list and file as they were.
int add_stress_entry(const stress_list_rules& rules, std::string_view text, std::string_view value,
                     std::uint8_t backup, platform::Window* status_line,
                     std::string_view known_as = {}) {
    const std::string_view word = first_word(text);
    if (word.empty()) return 0;
    b_glob_rec& d = descriptor(rules.list);
    arl_rec* entry = find_in_list(d, word);
    if (!known_as.empty()) {
        oops_box(nullptr, u"Думата е открита в друг сет, не може да се добави към log2: " +
                              cp1251_to_utf16(known_as));
        return 0;
    }
    // Only a new entry needs room; a full list still lets the value of an existing entry be
    // changed.
    if (entry == nullptr && !list_has_room(rules.list, word)) return 0;
    if (rules.ask && (entry != nullptr || gl_first_log2 == 0)) {
        // Set before the answer is known, so a No also uses up the single question, and later new
        // words of the run are added without asking.
        if (entry == nullptr) gl_first_log2 = 1;
        if (!user_says_yes(entry != nullptr, word, d.count)) return 0;
    }
    if (entry != nullptr) {
        // A missing value compares as an empty one, so an empty value given for an entry without
        // value is no change and the file is not written.
        if (equal_nocase(entry->value == nullptr ? "" : entry->value, value)) {
            if (rules.same_value != nullptr) word_box(word, rules.same_value);
            return 0;
        }
        // Only the value is replaced; the key and the entry's place remain, so no sorting is done
        // here.
        entry->value = value.empty() ? nullptr : keep_list_string(value);
    } else {
        append(rules.list, word, value);
        // d is a reference, so the count already includes the new entry: the 49,900th is added
        // quietly, the 49,901st and later ones bring the box.
        if (d.count > STRESS_LOG_WARNING) word_box(word, rules.limit);
    }
    show_status(status_line, word, value, d.count);
    // The status line has been set by now, so it shows the change even if this write fails. Only a
    // backup of exactly 1 asks for the backup.
    return write_user_list(rules.list, backup == 1);
}

}  // namespace

int add_multi_new(std::string_view text) {
    if (text.empty()) return 0;
    // Looked for once in the whole text: a single mark lifts the main-list test for every word of
    // it, the unmarked ones too.
    const bool stressed = text.find(STRESS_MARK_BYTE) != std::string_view::npos;
    const b_glob_rec& d = descriptor(LIST_B_BULGARIAN_NEW);
    int result = 1;
    bool added = false;
    for (std::size_t from = 0; from < text.size();) {
        const std::string_view word = take_word(text, from);
        if (word.empty()) continue;
        // Each added word is in the list before the next is looked up, so a word repeated in the
        // text is refused at its second place.
        if (find_in_list(d, word) != nullptr) {
            word_box(word,
                     u"вече съществува в потребителски списък. Няма нужда да се добавя отново.");
            result = 0;
        } else if (stressed || find_in_list(descriptor(LIST_B_BULGARIAN), word) == nullptr) {
            if (!list_has_room(LIST_B_BULGARIAN_NEW, word)) {
                result = 0;
                // A full list ends the whole loop, but the words added before it are still written
                // to the file below.
                break;
            }
            append(LIST_B_BULGARIAN_NEW, word, {});
            added = true;
        } else {
            // This refusal leaves result alone: a text whose words are all in the main list gives
            // a box for each and still returns 1.
            word_box(word,
                     u"съществува в основния списък с български думи. Няма нужда да се добавя в "
                     u"потребителския.");
        }
    }
    // One write serves all the added words, and none is made when nothing was added.
    if (added && write_user_list(LIST_B_BULGARIAN_NEW, true) == 0) result = 0;
    return result;
}

std::string_view stress_log_word(std::string_view text) { return first_word(text); }

// Lets the caller skip looking for known_as: a word already in the list is going to be changed,
// not added.
bool stress_log_asks_other_sources(std::string_view word) {
    return gl_ALLWAYS_SUGGEST == 0 && find_in_list(descriptor(LIST_B_S_LOG2), word) == nullptr;
}

int add_to_log2_unless_known(std::string_view text, std::string_view value, std::uint8_t backup,
                             std::string_view known_as, platform::Window* status_line) {
    return add_stress_entry(LOG2, text, value, backup, status_line, known_as);
}

int add_to_log_conc(std::string_view text, std::string_view value, std::uint8_t backup,
                    platform::Window* status_line) {
    return add_stress_entry(LOG_CONC, text, value, backup, status_line);
}
