// SPDX-License-Identifier: GPL-2.0-or-later
// ui/entry_buttons.h: the buttons and Insert items with which the maintainer types a dictionary
// entry in Dictionary Edit Mode: phonetic letters, stressed vowels, labels, brackets and
// cross-references typed into the focused pane, the label menus, the type labels that file the
// word, the word buttons that copy, re-case or cut the lookup box's word, the input-file browser
// and the fix of the entry.
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

class CommandRouter;

// The input file's path holds at most this many characters; a longer choice changes nothing.
inline constexpr std::size_t INPUT_FILE_PATH_MAX = 260;

// What an insertion command types into the focused pane: the text (through the 8-bit route when
// `ansi`), then the caret moved back `caret_back` characters; with `capitalize_first` the pane's
// first character is upper-cased before.
struct insertion {
    std::u16string text;
    bool ansi = false;
    int caret_back = 0;
    bool capitalize_first = false;
    bool operator==(const insertion&) const = default;
};

// What the insertions are made of: the lookup box's first token, the word last taken from the
// input list (glob_one_copyW) and the lines last and before last taken (glob_line_copyW,
// glob_previous_line_copyW).
struct insertion_inputs {
    std::u16string_view first_token;
    std::u16string_view last_word;
    std::u16string_view taken_line;
    std::u16string_view previous_line;
};

// The insertion of a button or Insert item; nothing for another command, and where the command
// types nothing ("sf" without a stub, any "word" or "sf"/"pf" on an empty token). "(or)" splits
// the token with get_hyphen_info, "sf" and "pf" ask for the stubs of the dictionary (GetSuffixStem,
// GetPrefixStem); "pf" without one types " pref ".
std::optional<insertion> dictionary_insertion(int command, const insertion_inputs& inputs);

// "CAP": the case switch of one character. Cyrillic А-Я and а-я by 32, others by their case.
char16_t switched_case(char16_t c);
// "cut": the first `caret` characters of the word when the caret stands inside it, else the word
// without its last character.
std::u16string cut_word(std::u16string_view word, std::int32_t caret);

// "fix" on the lookup box: the fixed entry written back as one undoable change when anything was
// found, keeping the box's selection and first visible line; then the box scrolled to its top and
// the word-file pane to its bottom.
void fix_lookup_box();

// The commands of the buttons and Insert items, the Chars items and the type labels.
void add_entry_button_commands(CommandRouter& router);
