// SPDX-License-Identifier: GPL-2.0-or-later
#include "dictionary/entry_writers.h"

#include "dictionary/corpus_data.h"
#include "dictionary/display.h"
#include "dictionary/state.h"
#include "dictionary/status_lines.h"
#include "corpus/stems.h"
#include "engine/end/word_lookup.h"
#include "foundation/base/encoding.h"
#include "foundation/base/messages.h"
#include "foundation/base/options.h"
#include "foundation/base/run_state.h"
#include "foundation/base/ui_texts.h"
#include "foundation/panes/display_map.h"
#include "foundation/panes/pane_colour.h"
#include "foundation/panes/pane_text.h"
#include "foundation/store/ranks.h"
#include "foundation/store/word_store.h"
#include "foundation/text/char_tables.h"
#include "foundation/text/entry_text.h"
#include "foundation/text/sort_keys.h"
#include "speller/english_sets.h"
#include "speller/suggest_en.h"
#include "speller/suggestion_buffers.h"
#include "speller/token_suggest.h"

#include <array>
#include <string>

namespace {

// Writes dictionary entries into the panes and the balloon text.
// print_multiline_english_definition_to_re sends a word, its apostrophe variant and up to two
// stems through WriteCompleteToken, which writes a found entry both as one line and split into
// senses, or offers suggestions when there is none. WriteOneLineKeyPlusStem is the compact path,
// with one line for the word and one for its stem. Colours are set by pane offset, so each writer
// notes where its text starts before inserting it. The suggestion steps share spelling_sh,
// spelling_long and bW: a spelling call must come before define_all_suggestions, and that before
// bW is read.
constexpr std::array<std::u16string_view, 9> ROMAN_NUMERALS = {u"I",  u"II",  u"III",  u"IV", u"V",
                                                               u"VI", u"VII", u"VIII", u"IX"};
constexpr std::u16string_view NO_DEFINITION = u"+bg, no definition";
constexpr std::string_view INFO_STEM_SEPARATOR =
    "\n----------------------------stem, etc.------------------\n";
constexpr std::size_t STEM_SEPARATOR_DASHES = 59;
// The captions of the spelling suggestions of a word without an entry.
constexpr int LANG_ONE_SUGGESTION = 150;
constexpr int LANG_SUGGESTIONS = 151;
constexpr int LANG_MAYBE = 152;
constexpr std::u16string_view SIMILAR = u"similar: ";
constexpr std::u16string_view SIMILAR2 = u"similar2: ";

// The limit applies to the whole header, leading blanks included, so a long list of set names is
// cut at its end. The panes pass a blank as `between` and the balloon passes nothing.
std::u16string header_of(std::u16string_view rank_text, std::u16string_view set_names,
                         std::u16string_view between) {
    std::u16string header = u"   ";
    header += rank_text;
    header += between;
    header += set_names;
    if (header.size() > HEADER_TEXT_MAX) header.resize(HEADER_TEXT_MAX);
    return header;
}

std::u16string decimal(int n) {
    const std::string digits = std::to_string(n);
    return {digits.begin(), digits.end()};
}

// The colour finders read "\n" as the line end; the pane holds "\r" in its place.
std::u16string finder_text(std::u16string_view pane_text) {
    // One character is exchanged for one, so an offset found in the copy is also the offset in the
    // pane.
    std::u16string text(pane_text);
    for (char16_t& c : text)
        if (c == platform::LINE_END) c = u'\n';
    return text;
}

// Labels, Latin text and the sense numbers of a one-line display at `base`.
void colour_one_line(platform::Pane* pane, std::u16string_view text, std::int32_t base) {
    // `text` must be what stands in the pane from `base` on; the finders add `base` to the offsets
    // they find.
    ColorTranscription(pane, text, base, false);
    ColorLatin(pane, text, base, false);
    ColorNumericOnOneLine(pane, text, base, false);
}

// Where the header goes in a line without sense or group numbers: in place of the blank after the
// last bracketed label, or of the first blank when there is no bracket; npos when there is none.
std::size_t header_blank(std::u16string_view line) {
    // In "CAT [kat] abc" the last "]" is at 8 and the blank behind it at 9, so the result is 9.
    // "CAT abc" has no bracket and gives its first blank, 3. A bracket with no blank right behind
    // it gives npos.
    const std::size_t close = line.rfind(u']');
    if (close == std::u16string_view::npos) return line.find(u' ');
    return close + 1 < line.size() && line[close + 1] == u' ' ? close + 1
                                                              : std::u16string_view::npos;
}

// The pane's text is filled with its notifications off, as the user's changes are not.
struct quiet_pane {
    platform::Pane* pane;
    std::uint32_t mask;
    // The pane is used at once, so the caller must have checked that it is a window. The old mask
    // comes back in the destructor, on every way out of the scope. Guards on one pane may nest:
    // the inner one restores the mask the outer one had set. A copy would restore the mask twice,
    // which is why copying is deleted.
    explicit quiet_pane(platform::Pane* p) : pane(p), mask(p->set_event_mask(0)) {}
    ~quiet_pane() { pane->set_event_mask(mask); }
    quiet_pane(const quiet_pane&) = delete;
    quiet_pane& operator=(const quiet_pane&) = delete;
};

std::int32_t end_of(platform::Pane* pane) { return SelectReEnd(pane).end; }

// Appends UTF-16 text and colours it through ColorRangeBig; returns the start.
void append_big(platform::Pane* pane, std::u16string_view text, int line_ends,
                std::uint32_t colour) {
    // Read before the text goes in, because afterwards the end no longer marks where the text
    // begins.
    const std::int32_t start = end_of(pane);
    KivShowMessageW(pane, text, line_ends);
    ColorRangeBig(pane, start, start + static_cast<std::int32_t>(text.size()), colour);
    SelectReEnd(pane);
}

// The definition lines of the last define_all_suggestions with a line end, their labels, Latin
// text and sense numbers coloured.
void print_suggestion_definitions(platform::Pane* pane) {
    const std::int32_t start = end_of(pane);
    // The shown form is what the pane receives, so the colours are worked out from it and not from
    // bW.
    const std::u16string shown = shown_textW(bW);
    KivShowMessageW(pane, shown, 1);
    colour_one_line(pane, finder_text(shown), start);
    SelectReEnd(pane);
}

void append_coloured_w(platform::Pane* pane, std::u16string_view text, int line_ends,
                       std::uint32_t colour) {
    const std::int32_t start = end_of(pane);
    KivShowMessageW(pane, text, line_ends);
    colour_range(pane, start, start + static_cast<std::int32_t>(text.size()), colour, false);
    SelectReEnd(pane);
}

void no_entry_suggestions(platform::Pane* pane, std::string_view key, int kind) {
    std::string report;
    // Runs for every kind of token, before the kind is tested below. The English version asks
    // token_suggest, which also gives a report; otherwise the key is checked against wl_english.
    if (gl_ENGLISH_VERSION != 0)
        token_suggest(key, report);
    else
        spellcheck(key, list_records(m_glob[LIST_WL_ENGLISH]));
    // Bases and variants stop here: only the looked-up word itself has its suggestions shown.
    if (kind != TOKEN_WORD || spelling_sh.empty()) return;
    if (platform::is_window(pane)) {
        quiet_pane quiet(pane);
        if (gl_ENGLISH_VERSION != 0) KivShowMessage(pane, report, 0);
        // The caption has a form of its own for exactly one suggestion.
        append_big(pane, gl_lang[gl_suggest_ct == 1 ? LANG_ONE_SUGGESTION : LANG_SUGGESTIONS], 0,
                   COLOUR_SUGGESTION_CAPTION);
        append_big(pane, cp1251_to_utf16(spelling_sh), 1, COLOUR_SUGGESTIONS);
    }
    // Outside the window test, so the balloon gets the suggestions even when there is no pane.
    append_to_balloon("\r\n" + lang_cp1251(LANG_MAYBE) + spelling_sh + "\r\n");
    if (gl_ENGLISH_VERSION == 0) {
        // Replaces bW with the Bulgarian definitions of the suggestions just found, whether or not
        // there is a pane to show them.
        define_all_suggestions(list_records(b_glob[LIST_B_EN_BG]));
        if (platform::is_window(pane)) print_suggestion_definitions(pane);
    }
    if (fg_from_add == 0 && platform::is_window(pane)) pane->scroll_to_top();
}

void no_entry(platform::Pane* pane, std::string_view key, int kind, std::u16string_view rank,
              std::u16string_view sets, const entry_echoes& echoes) {
    // Reads as key, rank text, "-bg" and set names. The short pane and the balloon get the same
    // line.
    const std::string bg_line =
        std::string(key) + " " + utf16_to_cp1251(rank) + " -bg " + utf16_to_cp1251(sets) + "\r\n";
    if (platform::is_window(echoes.short3)) KivShowMessage(echoes.short3, bg_line, 0);
    if (platform::is_window(echoes.info)) {
        PrintH_Triple(echoes.info_top, key);
        print_DEL_HARD_data(echoes.info_top, key);
        print_corpus_data_Double(echoes.info_top, key);
    }
    append_to_balloon(bg_line);
    no_entry_suggestions(pane, key, kind);
    // A word without a Bulgarian entry may still have an English definition, which then goes to
    // the balloon. It is cut at BALLOON_DEFINITION_MAX, and the dots are added only when something
    // was really cut off.
    const arl_rec* definition = find_in_list(m_glob[LIST_WL_ENGLISH2], key);
    if (has_value(definition)) {
        const std::string_view value(definition->value);
        append_to_balloon("\r\n" + std::string(value.substr(0, BALLOON_DEFINITION_MAX)) +
                          (value.size() > BALLOON_DEFINITION_MAX ? "..." : "") + "\r\n");
    }
}

// The maintainer's blocks of words that look like the key, from wl_english and wl_english2.
void similar_words(platform::Pane* pane, std::string_view key, bool had_entry) {
    if (!platform::is_window(pane)) return;
    quiet_pane quiet(pane);
    // Without an entry, no_entry_suggestions has already dealt with the key's suggestions, so this
    // first block is for found words only.
    if (had_entry) {
        spellcheck(key, list_records(m_glob[LIST_WL_ENGLISH]));
        if (!spelling_sh.empty()) {
            if (gl_ENGLISH_VERSION == 0) {
                // Has to stay ahead of the second spellcheck below, which puts its own results in
                // place of these suggestions.
                define_all_suggestions(list_records(b_glob[LIST_B_EN_BG]));
                print_suggestion_definitions(pane);
            }
            append_coloured_w(pane, SIMILAR, 0, COLOUR_SIMILAR);
            append_coloured_w(pane, cp1251_to_utf16(spelling_sh), 2, COLOUR_SIMILAR_LIST);
            KivShowMessage(pane, spelling_long, 1);
        }
    }
    const std::span<const arl_rec> english2 = list_records(m_glob[LIST_WL_ENGLISH2]);
    // From here on spelling_sh and spelling_long belong to the second list, so the test below says
    // nothing about the first.
    spellcheck(key, english2);
    if (spelling_sh.empty()) return;
    KivShowMessage(pane, "", 1);
    append_coloured_w(pane, SIMILAR2, 0, COLOUR_SIMILAR);
    append_coloured_w(pane, cp1251_to_utf16(spelling_sh), 2, COLOUR_SIMILAR_LIST);
    KivShowMessage(pane, spelling_long, 2);
    // The definitions come from the list that the suggestions were found in.
    define_all_suggestions(english2);
    const std::int32_t start = end_of(pane);
    const std::u16string shown = shown_textW(bW);
    KivShowMessageW(pane, shown, 1);
    ColorNumericOnOneLine(pane, finder_text(shown), start, false);
    SelectReEnd(pane);
}

// The entry in the Bulgarian pane, unless it is the key shown there last.
void show_in_bulgarian_pane(const arl_rec& entry, std::u16string_view line,
                            platform::Pane* bulgarian) {
    const std::u16string key = cp1251_to_utf16(entry.key);
    // One-character keys are never shown here, nor do they replace the remembered key.
    if (key.size() <= 1 || key == glob_word_printed_bgW) return;
    if (platform::is_window(bulgarian)) {
        quiet_pane quiet(bulgarian);
        const std::int32_t start = end_of(bulgarian);
        KivShowMessageW(bulgarian, line, 1);
        colour_range(bulgarian, start, start + static_cast<std::int32_t>(key.size()),
                     COLOUR_BG_PANE_HEADWORD, true);
        colour_one_line(bulgarian, finder_text(line), start);
        SelectReEnd(bulgarian);
    }
    // Set even when the pane is not a window, so an entry counts as shown once it has passed
    // through here.
    glob_word_printed_bgW = key;
}

}  // namespace

// Builds the line as headword, blank, optional rank, then the definition or the NO_DEFINITION
// text. No pane is touched, so the lengths it returns are offsets within the line.
entry_line make_entry_line(const arl_rec& entry, std::u16string_view spelling, int rank) {
    entry_line line;
    const std::u16string key = cp1251_to_utf16(entry.key);
    line.text = spelling.empty() ? key : std::u16string(spelling);
    line.headword_length = static_cast<std::int32_t>(key.size());
    line.text += u' ';
    if (gl_PRINT_RANK_IN_ONELINE != 0 && rank != RANK_NOT_SHOWN) {
        const std::u16string r = decimal(rank) + u" ";
        // The length includes the blank after the number: rank 512 gives "512 " and a length of 4.
        line.rank_length = static_cast<std::int32_t>(r.size());
        line.text += r;
    }
    if (has_value(&entry)) {
        const std::string_view value =
            std::string_view(entry.value).substr(0, SHOWN_DEFINITION_MAX);
        // The value is cut before its signs are numbered. When numbering leaves nothing in
        // `numbered`, the cut value is used as it is.
        std::string numbered;
        number_signs_to_numbers(value, numbered);
        std::u16string text = cp1251_to_utf16(numbered.empty() ? value : numbered), spare;
        std::u16string* other = nullptr;
        line.text += remove_bulk_labelW(text, spare, other);
    } else {
        line.text += NO_DEFINITION;
    }
    // The cut falls on the whole line, after headword, rank and definition have been joined.
    if (line.text.size() > DISPLAY_LINE_MAX) line.text.resize(DISPLAY_LINE_MAX);
    return line;
}

std::u16string WriteOneColoredLine(platform::Pane* pane, const arl_rec& entry,
                                   std::u16string_view spelling, int rank, int key_from_entry,
                                   std::int32_t position, platform::Pane* live) {
    // A nonzero key_from_entry drops the given spelling, so the line opens with the entry's own
    // key.
    const entry_line line = make_entry_line(entry, key_from_entry != 0 ? u"" : spelling, rank);
    // This one string is inserted, searched for colours and returned, so a caller can work out
    // from its size where the line ends.
    const std::u16string shown = finder_text(shown_textW(line.text));
    if (platform::is_window(pane)) {
        quiet_pane quiet(pane);
        pane->set_redraw(false);
        pane->set_selection(position, position);
        pane->replace_selection_formatted(platform::to_pane_line_ends(shown), false,
                                          COLOUR_AND_BOLD, platform::CharFormat{});
        // The line end goes in separately behind the text. With position 10 and 20 characters
        // shown it lands at 30, and the next line starts at 31.
        const std::int32_t end = position + static_cast<std::int32_t>(shown.size());
        pane->set_selection(end, end);
        pane->replace_selection(std::u16string(1, platform::LINE_END), false);
        colour_range(pane, position, position + line.headword_length, COLOUR_LINE_HEADWORD, true);
        if (line.rank_length > 0) {
            // The rank begins one blank after the headword.
            const std::int32_t rank_at = position + line.headword_length + 1;
            colour_range(pane, rank_at, rank_at + line.rank_length, COLOUR_LINE_RANK, true);
        }
        colour_one_line(pane, shown, position);
        pane->set_redraw(true);
    }
    if (platform::is_window(live)) {
        quiet_pane quiet(live);
        // The live pane gets its copy at the end, whatever `position` was for the first pane. The
        // selection then goes back to the start of the new line.
        const std::int32_t start = end_of(live);
        KivShowMessageW(live, shown, 1);
        colour_range(live, start, start + line.headword_length, COLOUR_LINE_HEADWORD, true);
        colour_one_line(live, shown, start);
        live->set_selection(start, start);
    }
    return shown;
}

split_entry split_senses(std::u16string_view line, std::u16string_view rank_text,
                         std::u16string_view set_names) {
    split_entry out;
    out.text = line;
    // Element 0 is a placeholder, so that roman[k] is the offset of the k-th numeral counted from
    // 1.
    out.roman.push_back(0);
    std::u16string& text = out.text;
    const std::u16string header = header_of(rank_text, set_names, u" ");
    // Numerals must follow one another without a gap: the search stops at the first that is
    // missing, so "I." and "III." without "II." splits at "I." only. The first numeral also brings
    // in the header.
    for (std::size_t k = 0; k < ROMAN_NUMERALS.size(); ++k) {
        const std::u16string numeral = std::u16string(ROMAN_NUMERALS[k]) + u". ";
        const std::size_t at = text.find(u" " + numeral);
        if (at == std::u16string::npos) break;
        const std::u16string by = k == 0 ? header + u"\n\n" + numeral : u"\n\n" + numeral;
        text.replace(at, numeral.size() + 1, by);
        // Points at the numeral itself, behind the inserted header and line feeds. With " I. "
        // found at 3 and a header of 20, `by` is 25 long and the offset is 3 + 25 - 3 = 25.
        out.roman.push_back(static_cast<std::int32_t>(at + by.size() - numeral.size()));
        ++out.roman_count;
    }
    int senses = 0;
    // Numbering can start again under each Roman numeral, so all occurrences of a number are
    // replaced, not just the first. When there are Roman numerals the replacement is as long as
    // the needle, a line feed for a blank, so the offsets stored above stay right. The longer form
    // with the header is used only when no such offsets exist.
    for (int n = 1; n <= SPLIT_SENSES; ++n) {
        const std::u16string number = decimal(n) + u". ";
        const std::u16string needle = u" " + number;
        const std::u16string by =
            n == 1 && out.roman_count == 0 ? header + u"\n\n" + number : u"\n" + number;
        bool replaced = false;
        for (std::size_t at = text.find(needle); at != std::u16string::npos;
             at = text.find(needle, at + by.size())) {
            text.replace(at, needle.size(), by);
            replaced = true;
        }
        senses += replaced ? 1 : 0;
    }
    // An entry with neither kind of number still gets its header, at the blank chosen by
    // header_blank.
    if (out.roman_count == 0 && senses == 0) {
        const std::size_t blank = header_blank(text);
        if (blank != std::u16string::npos) text.replace(blank, 1, header + u"\n\n");
    }
    return out;
}

std::u16string WriteSplitColoredDefinition(platform::Pane* pane, std::u16string_view line,
                                           std::u16string_view rank_text,
                                           std::u16string_view set_names,
                                           std::int32_t headword_length, std::int32_t position) {
    split_entry split = split_senses(line, rank_text, set_names);
    // The split text is returned even when there is no pane to write it to.
    if (!platform::is_window(pane)) return split.text;
    quiet_pane quiet(pane);
    pane->set_selection(position, position);
    // KivShowMessageW appends, while the colours below are counted from `position`, so the caller
    // has to pass the pane's current end.
    KivShowMessageW(pane, split.text, 1);
    pane->scroll_to_top();
    colour_range(pane, position, position + headword_length, COLOUR_SPLIT_HEADWORD, true);
    ColorTranscription(pane, split.text, position, false);
    // The offsets were counted within the text and now become pane positions. The loop starts at 1
    // to leave the placeholder alone.
    for (std::size_t k = 1; k < split.roman.size(); ++k) split.roman[k] += position;
    ColorRoman(pane, split.roman, split.roman_count);
    ColorNumeric(pane, split.text, position, false);
    ColorLatin(pane, split.text, position, true);
    SelectReEnd(pane);
    return split.text;
}

// Three outcomes: "-en" for a word not in wl_english, a fixed note for one listed without a value,
// and otherwise "rank:" with the stored value, cut to the header's limit.
std::u16string rank_text_of(std::string_view word) {
    const arl_rec* ranked = find_in_list(m_glob[LIST_WL_ENGLISH], word);
    if (ranked == nullptr) return u"-en";
    if (!has_value(ranked)) return u"(rare, no rank)";
    std::u16string text = u"rank:" + cp1251_to_utf16(ranked->value);
    if (text.size() > HEADER_TEXT_MAX) text.resize(HEADER_TEXT_MAX);
    return text;
}

std::u16string set_names_of(std::string_view word) {
    std::string note;
    isinset_out(word, note);
    return cp1251_to_utf16(note);
}

std::u16string balloon_entry(std::u16string_view line, std::u16string_view rank_text,
                             std::u16string_view set_names) {
    const std::u16string header = header_of(rank_text, set_names, u"") + u"\n\n";
    std::u16string text(line);
    // A Roman one is preferred to an Arabic one. Searching from 1 guarantees a character in front
    // of the mark. In "CAT I. x" the mark is at 4, so the blank at 3 gives way to the header and
    // "I. " opens a new paragraph.
    for (const std::u16string_view mark : {u"I. ", u"1. "}) {
        const std::size_t at = text.find(mark, 1);
        if (at == std::u16string::npos) continue;
        if (text[at - 1] == u' ') text.replace(at - 1, 1, header);
        return text;
    }
    // Reached only when neither mark is in the text.
    const std::size_t blank = header_blank(text);
    if (blank != std::u16string::npos) text.replace(blank, 1, header);
    return text;
}

// Returns -1 when the caller should stop the whole chain of words, and 1 otherwise, also for a
// word that has no entry.
int WriteCompleteToken(platform::Pane* pane, std::string_view key, int kind,
                       const entry_echoes& echoes) {
    if (kind == TOKEN_BASE) {
        if (platform::is_window(pane)) {
            const std::string dashes(STEM_SEPARATOR_DASHES, '-');
            KivShowMessage(pane,
                           pane == echoes.info_top ? std::string(INFO_STEM_SEPARATOR)
                                                   : "\n" + dashes + "stem, etc." + dashes + "\n",
                           0);
        }
        append_to_balloon("\n");
    }
    const std::u16string rank = rank_text_of(key);
    const std::u16string sets = set_names_of(key);
    const arl_rec* entry =
        b_glob[LIST_B_EN_BG].count > 0 ? find_in_list(b_glob[LIST_B_EN_BG], key) : nullptr;
    if (entry != nullptr) {
        // The short and live panes are written before the test below, so they get the line even
        // when the function then returns -1. With no short pane the position is not used and 0
        // stands in.
        const std::u16string shown = WriteOneColoredLine(
            echoes.short3, *entry, u"", RANK_NOT_SHOWN, 1,
            platform::is_window(echoes.short3) ? end_of(echoes.short3) : 0, echoes.live);
        // While an entry is being added, the balloon and the remaining panes are left alone unless
        // the update box exists and is checked.
        if (fg_from_add != 0 &&
            !(platform::is_window(echoes.update_after_add) && echoes.update_after_add->checked()))
            return -1;
        // The line is made again because `shown` already has its display forms, while the balloon
        // needs text that is converted back to Windows-1251.
        const entry_line raw = make_entry_line(*entry, u"", RANK_NOT_SHOWN);
        append_to_balloon(utf16_to_cp1251(balloon_entry(raw.text, rank, sets)) + "\n");
        // Base words are left out, so the Bulgarian pane holds only looked-up words and their
        // variants.
        if (kind == TOKEN_WORD || kind == TOKEN_VARIANT)
            show_in_bulgarian_pane(*entry, shown, echoes.bulgarian);
        if (platform::is_window(pane)) {
            WriteSplitColoredDefinition(pane, shown, rank, sets, raw.headword_length, end_of(pane));
            KivShowMessage(pane, "", 1);
        }
    } else {
        no_entry(pane, key, kind, rank, sets, echoes);
    }
    // Runs for each token of the chain, found or not.
    if (maintainer_mode()) similar_words(pane, key, entry != nullptr);
    return 1;
}

void print_multiline_english_definition_to_re(platform::Pane* pane, std::string_view key,
                                              const entry_echoes& echoes) {
    // A -1 from any step ends the chain, so neither variant nor stems are written after it.
    if (WriteCompleteToken(pane, key, TOKEN_WORD, echoes) == -1) return;
    bool apostrophe = false;
    for (const char c : key) apostrophe |= is_member(ascii_apos, c);
    if (apostrophe) {
        std::string variant;
        gl_aposcase = isapostrophe(key, variant);
        if (gl_aposcase != APOS_NONE &&
            WriteCompleteToken(pane, variant, TOKEN_VARIANT, echoes) == -1)
            return;
    }
    // The stem is taken from the word's own entry, not from the variant's, and without a value
    // there is nothing to follow.
    const arl_rec* entry = find_in_list(b_glob[LIST_B_EN_BG], key);
    if (!has_value(entry)) return;
    std::string base;
    GetStem(entry->value, base);
    if (base.empty()) return;
    // A base equal to the key is not written a second time, but its entry is still followed to the
    // next stem.
    if (compare_nocase(base, key) != 0 && WriteCompleteToken(pane, base, TOKEN_BASE, echoes) == -1)
        return;
    const arl_rec* base_entry = find_in_list(b_glob[LIST_B_EN_BG], base);
    if (!has_value(base_entry)) return;
    std::string second;
    GetStem(base_entry->value, second);
    // The chain ends at this second stem. It is compared with both earlier words, so two entries
    // that name each other as stems do not print the first one again.
    if (!second.empty() && compare_nocase(second, base) != 0 && compare_nocase(second, key) != 0)
        WriteCompleteToken(pane, second, TOKEN_BASE, echoes);
}

void WriteOneLineKeyPlusStem(platform::Pane* pane, std::string_view word, const arl_rec& entry,
                             std::int32_t position, platform::Pane* live) {
    const std::size_t max_length =
        gl_MAX_DEFINITION_LENGTH > 0 ? static_cast<std::size_t>(gl_MAX_DEFINITION_LENGTH) : 0;
    const std::u16string spelling = cp1251_to_utf16(word);
    // A null value is replaced for the cut only; `cut` below keeps it null, so the line is made as
    // for an entry without a value.
    const std::string value = shortened_definition(entry.value != nullptr ? entry.value : "",
                                                   max_length, DEFINITION_CUT_LIMIT);
    // Points into the local `value`, which must live until the line has been written.
    const arl_rec cut{entry.key, entry.value != nullptr ? value.c_str() : nullptr};
    const std::u16string line =
        WriteOneColoredLine(pane, cut, spelling, GetRankInt(word), 0, position, live);
    if (!has_value(&entry)) return;
    std::string stem;
    GetStem(entry.value, stem);
    if (stem.empty() || compare_nocase(stem, word) == 0) return;
    const arl_rec* stem_entry = find_in_list(b_glob[LIST_B_EN_BG], stem);
    if (stem_entry == nullptr || !platform::is_window(pane)) return;
    quiet_pane quiet(pane);
    // Skips the line just written and its line end: position 0 and a line of 30 give 31.
    const std::int32_t next = position + static_cast<std::int32_t>(line.size()) + 1;
    pane->set_selection(next, next);
    // The arrow text is inserted even if the stem's entry has no value; the stem's own line is
    // then left out.
    pane->replace_selection(spelling + u" -> ", false);
    colour_range(pane, next, next + static_cast<std::int32_t>(spelling.size()),
                 COLOUR_STEM_ARROW_WORD, true);
    if (!has_value(stem_entry)) return;
    const std::string stem_value =
        shortened_definition(stem_entry->value, max_length, STEM_LINE_CUT_LIMIT);
    const arl_rec stem_cut{stem_entry->key, stem_value.c_str()};
    // The 4 is the length of " -> ", so the stem's entry follows the arrow directly. With next at
    // 31 and the four-letter spelling "cats" it starts at 39.
    WriteOneColoredLine(pane, stem_cut, u"", GetRankInt(stem), 1,
                        next + static_cast<std::int32_t>(spelling.size()) + 4, live);
}
