// SPDX-License-Identifier: GPL-2.0-or-later
#include "dictionary/english_definitions.h"

#include "dictionary/state.h"
#include "corpus/stems.h"
#include "foundation/base/encoding.h"
#include "foundation/base/messages.h"
#include "foundation/base/options.h"
#include "foundation/store/word_store.h"
#include "foundation/text/char_tables.h"
#include "foundation/text/entry_text.h"
#include "foundation/text/strings.h"
#include "speller/english_sets.h"
#include "speller/token_suggest.h"

#include <array>
#include <string>

namespace {

// The word-class labels after a sense's closing parenthesis, in the order they are coloured.
constexpr std::array<std::string_view, 24> WORD_CLASS_LABELS = {
    ") n ",    ") v ",      ") adv ",    ") adj ",       ") prep ",       ") n pl. ",
    ") pl. ",  ") interj ", ") prp of ", ") pt/pp of ",  ") vi ",         ") vt ",
    ") conj ", ") pron ",   ") n & vt ", ") pp & adj ",  ") n & v ",      ") adj & n ",
    ") pp ",   ") pp ",     ") imp. ",   ") adj & adv ", ") n & interj ", ") pron & adj "};
// The bracketed marks "(C1", "(S2", ... with their colours; five characters from the "(" coloured.
struct bracket_mark {
    char letter;
    std::uint32_t colour;
};
constexpr std::array<bracket_mark, 4> BRACKET_MARKS = {
    bracket_mark{'C', COLOUR_ENG_C}, bracket_mark{'S', COLOUR_ENG_S},
    bracket_mark{'N', COLOUR_ENG_N}, bracket_mark{'W', COLOUR_ENG_W}};
constexpr std::int32_t BRACKET_MARK_LENGTH = 5;
constexpr std::string_view ENG_TO_ENG_HEADING =
    "\r\n-------------------- Eng to Eng ------------------------";
constexpr std::string_view DERIVATIVE_HEADING =
    "-------------------- derivative ------------------------";

// Tells a mark such as "(C1" from an ordinary bracket that merely starts with the same letter.
bool digit_char(char c) { return c >= '0' && c <= '9'; }

bool letter_char(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || is_member(ascii_latin_cyrillic, c);
}

// "headword value", the value cut for display, within the message buffer.
std::string block_text(std::string_view headword, std::string_view value) {
    // A negative setting would turn into a huge size_t, so it is passed on as 0.
    const std::size_t max_length =
        gl_MAX_DEFINITION_LENGTH > 0 ? static_cast<std::size_t>(gl_MAX_DEFINITION_LENGTH) : 0;
    std::string text =
        std::string(headword) + " " + shortened_definition(value, max_length, DEFINITION_CUT_LIMIT);
    // The definition was shortened on its own; this second cut also counts the headword and the
    // blank.
    if (text.size() > ENG_BLOCK_MAX) text.resize(ENG_BLOCK_MAX);
    return text;
}

void add_range(display_block& block, std::size_t start, std::size_t length, std::uint32_t colour,
               bool bold) {
    block.ranges.push_back({static_cast<std::int32_t>(start),
                            static_cast<std::int32_t>(start + length), colour, bold});
}

// Every later occurrence of the headword as a whole word: after the block's first character, with
// no letter touching it on either side.
void headword_again(display_block& block, std::string_view text, std::string_view headword) {
    // An empty needle would be found at every position.
    if (headword.empty()) return;
    const std::string low = lowered(text);
    const std::string word = lowered(headword);
    // Starting at 1 skips the headword that opens the block and keeps text[at - 1] in range. In
    // "cat n cats, a cat" the match at 6 is dropped because "s" follows it, and the match at 14 is
    // kept because the text ends there. Matches are found in the lowered copy but coloured by the
    // same offsets in the text.
    for (std::size_t at = low.find(word, 1); at != std::string::npos; at = low.find(word, at + 1)) {
        const std::size_t end = at + word.size();
        if (letter_char(text[at - 1]) || (end < text.size() && letter_char(text[end]))) continue;
        add_range(block, at, word.size(), COLOUR_ENG_HEADWORD_AGAIN, false);
    }
}

// The pane positions of a Windows-1251 block: the substitutes take their display forms, which may
// be longer, so each range is moved by what the text before it grew.
display_block to_pane_positions(std::string_view text, display_block ranges) {
    display_block out;
    out.text = shown_text(text);
    // Each offset becomes the display length of the text before it. If one substitute ahead of a
    // range is shown as two characters, both its start and its end move up by one. The order of
    // the ranges is kept.
    for (display_range& r : ranges.ranges) {
        r.end = static_cast<std::int32_t>(
            shown_text(text.substr(0, static_cast<std::size_t>(r.end))).size());
        r.start = static_cast<std::int32_t>(
            shown_text(text.substr(0, static_cast<std::size_t>(r.start))).size());
        out.ranges.push_back(r);
    }
    return out;
}

void print_line(platform::Pane* pane, std::string_view text, int line_ends) {
    if (platform::is_window(pane)) KivShowMessage(pane, text, line_ends);
}

void print_coloured(platform::Pane* pane, std::string_view text, int line_ends,
                    std::uint32_t colour) {
    if (!platform::is_window(pane)) return;
    display_block block;
    add_coloured(block, text, colour, false);
    append_block(pane, block);
    KivShowMessage(pane, "", line_ends);
}

// The definitions of the last suggestions, coloured.
void print_suggestion_definitions(platform::Pane* pane, int line_ends) {
    // Runs before the window test, so bW is refreshed even without a pane. It works on the
    // suggestions left by the last token_suggest, which must therefore have been called for the
    // right word just before.
    define_all_suggestions(list_records(m_glob[LIST_WL_ENGLISH2]));
    if (!platform::is_window(pane)) return;
    display_block block;
    block.text = shown_textW(bW);
    block.ranges.push_back(
        {0, static_cast<std::int32_t>(block.text.size()), COLOUR_ENG_SUGGESTIONS, false});
    append_block(pane, block);
    KivShowMessage(pane, "", line_ends);
}

// A found block into the pane, and with copy into the short pane 3 (and the long pane for the
// word's own block, unless it was the last copied there).
void print_block(platform::Pane* pane, std::string_view headword, std::string_view value, bool copy,
                 bool into_long_pane, const entry_echoes& echoes) {
    // The short pane takes a copy of each block printed with copy on, repeated or not; only the
    // long pane below checks for repeats.
    if (copy && platform::is_window(echoes.short3)) {
        append_block(echoes.short3, english_copy_block(headword, value));
        KivShowMessage(echoes.short3, "", 1);
    }
    if (platform::is_window(pane)) {
        append_block(pane, english_block(headword, value));
        KivShowMessage(pane, "", 1);
    }
    // Base words and variants pass into_long_pane as false, so they neither reach the long pane
    // nor replace the remembered word.
    if (!copy || !into_long_pane || headword.size() <= 1) return;
    const std::u16string wide = cp1251_to_utf16(headword);
    if (wide == glob_word_printed_enW) return;
    if (platform::is_window(echoes.long_pane)) {
        append_block(echoes.long_pane, english_copy_block(headword, value));
        KivShowMessage(echoes.long_pane, "", 1);
    }
    // Remembered even when there is no long pane to write to, so the same word is not copied there
    // if the pane appears later.
    glob_word_printed_enW = wide;
}

}  // namespace

display_block english_block(std::string_view headword, std::string_view value) {
    std::string text = block_text(headword, value);
    // One character replaces one character, so offsets taken from here on fit the text whichever
    // way it is read.
    for (char& c : text)
        if (c == '#') c = '\n';
    display_block ranges;
    // The cut in block_text can leave less than the whole headword, so the range is held to the
    // text's length.
    const std::size_t head = std::min(headword.size(), text.size());
    add_range(ranges, 0, head, COLOUR_ENG_HEADWORD, true);
    // This broad range is added before the narrower ones that overlap it, and the order is kept up
    // to the pane.
    add_range(ranges, head, text.size() - head, COLOUR_ENG_TEXT, false);
    // The offsets drop the ") " in front and the blank behind: for ") adj " at 10 the range starts
    // at 12 and is 6 - 3 = 3 long, which is just "adj".
    for (const std::string_view label : WORD_CLASS_LABELS)
        for (std::size_t at = text.find(label); at != std::string::npos;
             at = text.find(label, at + 1))
            add_range(ranges, at + 2, label.size() - 3, COLOUR_ENG_TEXT, true);
    for (std::size_t at = text.find(" + "); at != std::string::npos; at = text.find(" + ", at + 1))
        add_range(ranges, at + 1, 1, COLOUR_ENG_PLUS, false);
    headword_again(ranges, text, headword);
    for (std::size_t at = text.find("(in: "); at != std::string::npos;
         at = text.find("(in: ", at + 1))
        add_range(ranges, at + 1, 3, COLOUR_ENG_IN, false);
    // The mark counts only with a digit after the letter. The range is normally five characters
    // but stops at the end of the text: a closing "(C1)" gives four.
    for (const bracket_mark& m : BRACKET_MARKS) {
        const char mark[] = {'(', m.letter, '\0'};
        for (std::size_t at = text.find(mark); at != std::string::npos;
             at = text.find(mark, at + 1))
            if (at + 2 < text.size() && digit_char(text[at + 2]))
                add_range(ranges, at, std::min<std::size_t>(BRACKET_MARK_LENGTH, text.size() - at),
                          m.colour, false);
    }
    return to_pane_positions(text, std::move(ranges));
}

// Built from the same block_text as english_block, so both forms of a definition are cut at the
// same place.
display_block english_copy_block(std::string_view headword, std::string_view value) {
    const std::string text = block_text(headword, value);
    display_block ranges;
    const std::size_t head = std::min(headword.size(), text.size());
    add_range(ranges, 0, head, COLOUR_ENG_COPY, true);
    add_range(ranges, head, text.size() - head, COLOUR_ENG_COPY, false);
    return to_pane_positions(text, std::move(ranges));
}

// Handles up to three words in turn: the word, the base named in its definition, and its
// apostrophe variant. Each ends in one of three ways: a block, a "+en2, no definition" line when
// it is listed without a value, or a "-en2" line with suggestions when it is not listed. The
// base's own base is not followed.
void print_English_definition(platform::Pane* pane, std::string_view word, bool copy,
                              const entry_echoes& echoes) {
    if (m_glob[LIST_WL_ENGLISH2].count == 0) return;
    bool apostrophe = false;
    // The scan ends at the first character outside ascii_valid, so an apostrophe after that point
    // does not count.
    for (const char c : word) {
        if (!is_member(ascii_valid, c)) break;
        apostrophe |= is_member(ascii_apos, c);
    }
    // The heading separates this block from earlier text, so an empty pane gets none.
    if (platform::is_window(pane) && pane->length() > 0)
        print_coloured(pane, ENG_TO_ENG_HEADING, 2, COLOUR_ENG_HEADING);
    const arl_rec* entry = find_in_list(m_glob[LIST_WL_ENGLISH2], word);
    const std::string headword(word);
    if (entry == nullptr) {
        print_line(pane, headword + " -en2", 2);
        std::string report, sets;
        token_suggest(word, report);
        // The comma operator runs isinset_out first and then tests what it put in sets: the report
        // is printed only for a word that belongs to no set.
        if (isinset_out(word, sets), sets.empty()) print_line(pane, report, 0);
        // Depends on the token_suggest call above, whose suggestions it defines; no other
        // suggestion call may come between them.
        print_suggestion_definitions(pane, 1);
    } else if (!has_value(entry)) {
        print_line(pane, headword + " +en2, no definition", 1);
    } else {
        print_block(pane, word, entry->value, copy, true, echoes);
        std::string base;
        GetStem(entry->value, base);
        if (!base.empty()) {
            print_line(pane, "", 1);
            const arl_rec* base_entry = find_in_list(m_glob[LIST_WL_ENGLISH2], base);
            if (has_value(base_entry)) {
                print_block(pane, base, base_entry->value, copy, false, echoes);
            } else if (base_entry != nullptr) {
                print_line(pane, base + " +en2, no definition", 1);
            } else {
                print_line(pane, base + " -en2", 1);
                std::string report;
                // Called for the suggestions it leaves behind for the next line. The report itself
                // is not printed for a base word.
                token_suggest(base, report);
                print_suggestion_definitions(pane, 0);
            }
        }
    }
    if (apostrophe) {
        // The variant is left in the shared bf_deriv, which the rest of this branch reads.
        gl_aposcase = isapostrophe(word, bf_deriv);
        if (gl_aposcase != APOS_NONE) {
            print_coloured(pane, DERIVATIVE_HEADING, 2, COLOUR_ENG_HEADING);
            const arl_rec* variant = find_in_list(m_glob[LIST_WL_ENGLISH2], bf_deriv);
            if (has_value(variant)) {
                print_block(pane, bf_deriv, variant->value, copy, false, echoes);
            } else if (variant != nullptr) {
                print_line(pane, bf_deriv + " +en2, no definition\r\n", 0);
            } else {
                print_line(pane, bf_deriv + " -en2\r\n", 0);
                std::string report;
                // token_suggest receives a view, so it is given a local copy that stays the same
                // even if the shared bf_deriv is written during the call.
                const std::string variant_word = bf_deriv;
                token_suggest(variant_word, report);
                print_line(pane, report, 0);
                // For APOS_CUT only the report is shown, without the definitions of the
                // suggestions.
                if (gl_aposcase != APOS_CUT) print_suggestion_definitions(pane, 0);
            }
        }
    }
    print_line(pane, "", 1);
}

// The info window's bottom pane already shows the word a second time, so printing there must not
// feed the main window's panes again.
void print_English_definition_echoed(platform::Pane* pane, std::string_view word,
                                     const entry_echoes& echoes) {
    print_English_definition(pane, word, pane != echoes.info_bottom, echoes);
}
