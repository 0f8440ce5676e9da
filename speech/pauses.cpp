// SPDX-License-Identifier: GPL-2.0-or-later
// speech/pauses.cpp: the pause before a word read aloud.
#include "speech/pauses.h"

#include <array>
#include <cstddef>
#include <string_view>

#include "foundation/store/builtin_tables.h"
#include "foundation/store/word_store.h"
#include "foundation/text/char_case.h"
#include "foundation/text/char_tables.h"
#include "foundation/text/cp_literal.h"
#include "foundation/text/sentence_ends.h"
#include "foundation/text/sort_keys.h"
#include "foundation/text/token_patterns.h"
#include "speech/numbers.h"
#include "speech/pieces.h"
#include "speech/pronounce.h"

namespace {

// In these patterns a bar parts the spellings accepted for one word and a blank parts successive
// words, so BEFORE_INFINITIVE matches "за да" and "без да".
constexpr auto CONJUNCTION = cp1251("и|или|ил`и|ил'и");
constexpr auto CONJUNCTION_I = cp1251("и");
// After these a conjunction opens no clause of its own.
constexpr auto NO_CLAUSE_AFTER = cp1251(
    "не|н`е|но|а|'а|ала|ама|ами|както|но|пък|па|т.е.|тоест|та|уж|че|даже|дори|ако|когато|"
    "колкото|където|макар|също");
constexpr auto CLITICS = cp1251("ме|ми|м'и|ти|т'и|т`и|т'е|те|му|го|я|'я|й|ни|н'и|н`и|ви|в'и|им|ги");
constexpr auto CLAUSE_WORDS = cp1251("което|ако|че");
constexpr auto AFTER_AS = cp1251("след като");
constexpr auto BEFORE_INFINITIVE = cp1251("за|преди|без|б`ез да|д'а");

constexpr auto NOTE = cp1251("бележка");
constexpr auto ASTERISK = cp1251("звездичка");
constexpr auto TWO = cp1251("две");
constexpr auto SEVERAL = cp1251("няколко");
constexpr auto ASTERISKS = cp1251("звездички");
constexpr auto PERCENT = cp1251("процента");
constexpr auto NUMBER = cp1251("номер");
constexpr auto CHE = cp1251("че");
constexpr auto ILI = cp1251("или");
// read_8 is called once per word, in this order. The common size 16 gives the elements one type,
// which the deduction of std::array needs.
constexpr std::array END_OF_NOTE = {cp1251<16>("кр`ай"), cp1251<16>("на"), cp1251<16>("бележката")};
// After these "и" or "или" joins no list, so it gets no short pause.
constexpr std::array NO_LIST_AFTER_I = {
    cp1251<16>("но"),     cp1251<16>("че"),     cp1251<16>("а"),      cp1251<16>("пък"),
    cp1251<16>("дори"),   cp1251<16>("както"),  cp1251<16>("като"),   cp1251<16>("където"),
    cp1251<16>("когато"), cp1251<16>("защото"), cp1251<16>("колкото")};
// Shorter than the list for "и": "пък", "дори", "както" and "колкото" are absent, so "пък или" can
// get the list pause while "пък и" cannot.
constexpr std::array NO_LIST_AFTER_ILI = {
    cp1251<16>("но"),     cp1251<16>("че"),     cp1251<16>("а"),     cp1251<16>("като"),
    cp1251<16>("където"), cp1251<16>("когато"), cp1251<16>("защото")};
constexpr auto KNOCK_CLIP = cp1251(".чук1");

constexpr char NUMBER_SIGN = '\xB9';  // №

template <std::size_t N, std::size_t M>
bool one_of(std::string_view word, const std::array<cp_literal<N>, M>& words) {
    for (const auto& w : words)
        if (word == w.view()) return true;
    return false;
}

// The separator's character at i, NUL past its end.
char at(std::string_view s, std::size_t i) { return i < s.size() ? s[i] : '\0'; }

bool contains(std::string_view s, std::string_view part) {
    return s.find(part) != std::string_view::npos;
}

bool is_line_break(char c) { return is_member(ascii_nl, c); }

// Line breaks from i on, then a tab: the blank line before a numbered heading's indented line.
bool breaks_then_tab(std::string_view s, std::size_t i, std::size_t breaks) {
    // The length comes first because s is indexed directly below: i = 1 with four breaks needs six
    // characters.
    if (s.size() < i + breaks + 1) return false;
    for (std::size_t k = 0; k < breaks; ++k)
        if (!is_line_break(s[i + k])) return false;
    return s[i + breaks] == '\t';
}

bool numbered_line_separator(std::string_view s) {
    return breaks_then_tab(s, 0, 2) || breaks_then_tab(s, 0, 4) ||
           (at(s, 0) == '.' && (breaks_then_tab(s, 1, 2) || breaks_then_tab(s, 1, 4)));
}

// The mark with a blank on each side, or a no-break space on each side.
bool spaced(std::string_view s, char mark) {
    // These arrays have no closing NUL, so the views are built with the explicit length 3. A blank
    // on one side and a no-break space on the other does not match.
    const char blank[] = {' ', mark, ' '};
    const char no_break[] = {NO_BREAK_SPACE, mark, NO_BREAK_SPACE};
    return contains(s, {blank, 3}) || contains(s, {no_break, 3});
}

// Looks for a run of asterisks at the first or second character and returns its length, with 3
// standing for longer runs too and 0 for no mark: " * " gives 1 and " ** " gives 2.
int asterisks(std::string_view s) {
    const std::size_t n = s.size();
    if ((at(s, 0) == '*' && at(s, 1) != '*') ||
        (n > 2 && at(s, 0) != '*' && at(s, 1) == '*' && at(s, 2) != '*'))
        return 1;
    if ((n > 2 && s.starts_with("**") && at(s, 2) != '*') ||
        (n > 3 && at(s, 0) != '*' && at(s, 1) == '*' && at(s, 2) == '*' && at(s, 3) != '*'))
        return 2;
    // These tests accept two asterisks followed by anything, so they must come after the tests for
    // exactly two.
    if ((n > 2 && s.starts_with("**")) ||
        (n > 3 && at(s, 0) != '*' && at(s, 1) == '*' && at(s, 2) == '*'))
        return 3;
    return 0;
}

void silence(unsigned units) { read_8_silence(units); }

// A note or asterisk mark: its word between two pauses, or the number it marks read in their place.
pause_outcome spoken_mark(std::string_view mark, std::string_view word, std::FILE* missing) {
    silence(PAUSE_NOTE);
    read_8(mark, 1, missing);
    // The number follows the mark at once and the closing pause comes after it. record_done tells
    // the caller that the word has been read, or the number would be heard twice.
    if (!word.empty() && is_digit(word[0])) {
        read_number(word, missing);
        silence(PAUSE_NOTE);
        return {.sentence_level = false, .record_done = true};
    }
    silence(PAUSE_NOTE);
    return {};
}

pause_outcome sentence_pause() {
    read_8_silence_057();
    return {.sentence_level = true, .record_done = false};
}

}  // namespace

conjunction_flags find_conjunction_flags(sen_pos token, bool range_first) {
    conjunction_flags flags;
    if (!iz3(token, CONJUNCTION.c_str())) return flags;
    // range_first is tested first, so the record before the token is not looked at when the
    // reading starts here.
    const bool opens = range_first || !iz3(token - 1, NO_CLAUSE_AFTER.c_str());
    if (!opens) return flags;
    const sen_pos next = token + 1;
    const char* next_word = sen_read(*next.array, next.index).word;
    flags.clause_i = find_sorted<cmp_simple>(next_word, gl_fixed_koito) != nullptr ||
                     find_sorted<cmp_simple>(next_word, gl_fixed_sum) != nullptr ||
                     find_sorted<cmp_simple>(next_word, gl_fixed_buda) != nullptr ||
                     iz2(next, CLAUSE_WORDS.c_str()) || iz2(next, AFTER_AS.c_str()) ||
                     iz2(next, BEFORE_INFINITIVE.c_str());
    const bool clitic = iz2(next, CLITICS.c_str()) != 0;
    // The pronoun flag is kept apart by conjunction because the pauses differ: 5 units for "и ме",
    // 7 for "или ме".
    if (iz3(token, CONJUNCTION_I.c_str()))
        flags.clitic_i = clitic;
    else
        flags.clitic_ili = clitic;
    return flags;
}

// The rules run from top to bottom and the first that applies returns, so their order is their
// priority. The separator ", (" gets the 6 units of the opening bracket, not the 7 of the comma.
// Moving a rule can change the pause of separators that hold several marks.
pause_outcome read_pause(sen_pos token, bool range_first, const conjunction_flags& flags,
                         bool dictionary_mode, std::FILE* missing) {
    const sen_rec& record = sen_read(*token.array, token.index);
    const std::string_view s = sen_sep(record);
    const std::string_view w = sen_word(record);
    const bool array_first = token.index == 0;
    // Empty at the start of the range or of the array, which also switches off the numbered-line
    // rule below.
    const std::string_view previous = range_first || array_first
                                          ? std::string_view{}
                                          : sen_word(sen_read(*token.array, token.index - 1));

    if (at(s, 0) == ';') {
        if (!dictionary_mode) {
            // The same silence as sentence_pause, but sentence_level stays false, so the reading
            // may not cut a chunk at a semicolon.
            read_8_silence_057();
            return {};
        }
        read_3_7(KNOCK_CLIP.view(), 1, gl_fl_audio_bulk.get());
        return {};
    }
    if (!previous.empty() &&
        (IsDigitsOnly(previous) || list_holds(LIST_B_AUDIO_REPLACE_ROMAN, previous)) &&
        numbered_line_separator(s)) {
        silence(PAUSE_NUMBERED_LINE);
        return {.sentence_level = true, .record_done = false};
    }
    if (is_line_break(at(s, 0)) && at(s, 1) == '\t') {
        silence(PAUSE_INDENTED_LINE);
        return {.sentence_level = true, .record_done = false};
    }
    // Must precede the asterisk and bracket rules: "[*]" would otherwise count as one asterisk.
    if (contains(s, "[*")) return spoken_mark(NOTE.view(), w, missing);
    if (contains(s, "]")) {
        silence(PAUSE_NOTE);
        for (const auto& word : END_OF_NOTE) read_8(word.view(), 1, missing);
        silence(PAUSE_NOTE);
        return {.sentence_level = true, .record_done = false};
    }
    switch (asterisks(s)) {
        case 1:
            return spoken_mark(ASTERISK.view(), w, missing);
        case 2:
        case 3:
            silence(PAUSE_NOTE);
            read_8(asterisks(s) == 2 ? TWO.view() : SEVERAL.view(), 1, missing);
            read_8(ASTERISKS.view(), 1, missing);
            silence(PAUSE_NOTE);
            return {};
        default:
            break;
    }
    if (at(s, 0) == '%') {
        read_8(PERCENT.view(), 1, missing);
        // What follows the percent sign decides whether the sentence ends here too. The substr is
        // in range, since s holds at least the "%".
        if (IsEndOfSentence(s.substr(1))) return sentence_pause();
        return {};
    }
    const bool blank_first = is_blank(at(s, 0)) || at(s, 0) == '\t';
    if (blank_first && at(s, 1) == NUMBER_SIGN) {
        read_8(NUMBER.view(), 1, missing);
        return {};
    }
    // Handled before the general bracket rule, which would give the 6 units of silence but leave
    // "номер" unspoken.
    if (blank_first && at(s, 1) == '(' && at(s, 2) == NUMBER_SIGN) {
        silence(PAUSE_NUMBER_SIGN);
        read_8(NUMBER.view(), 1, missing);
        return {};
    }
    // A spaced em dash counts as a sentence-level pause, while a spaced hyphen or en dash gets 6
    // units below.
    if (IsEndOfSentence(s) || contains(s, std::string_view(&ELLIPSIS, 1)) || contains(s, "...") ||
        contains(s, "!") || contains(s, "?") || spaced(s, EM_DASH))
        return sentence_pause();
    if (contains(s, "(") || contains(s, "[") || spaced(s, HYPHEN) || spaced(s, EN_DASH)) {
        silence(PAUSE_OPENING_BRACKET);
        return {};
    }
    if (contains(s, ")") || contains(s, "]")) {
        silence(PAUSE_CLOSING_BRACKET);
        return {};
    }
    // In Windows-1251 \x84 is the low opening quote and \x93 the closing one of Bulgarian text, so
    // the blank stands outside the quotation.
    if (contains(s, " \x84") || contains(s, "\x93 ")) {
        silence(PAUSE_QUOTE);
        return {};
    }
    if (flags.clause_i) {
        silence(PAUSE_CLAUSE);
        return {};
    }
    // Tested before the comma, so ", и ме" gets 5 units and not 7.
    if (flags.clitic_i) {
        silence(PAUSE_CLITIC_I);
        return {};
    }
    if (flags.clitic_ili) {
        silence(PAUSE_CLAUSE);
        return {};
    }
    // A break marker after the first comma keeps the full pause: ", че" gets 2 units, ",- че" gets
    // 7.
    if (const std::size_t comma = s.find(','); comma != std::string_view::npos) {
        const char after = at(s, comma + 1);
        const bool marked = after == '-' || after == '/' || after == '+';
        silence(!marked && w == CHE.view() ? PAUSE_COMMA_CHE : PAUSE_COMMA);
        return {};
    }
    if (contains(s, ":")) {
        silence(PAUSE_COLON);
        return {};
    }
    // A range that begins inside the array has an empty previous word here. That is in neither
    // list, so its opening "и" or "или" still gets the 2 units.
    if (!array_first && equal_nocase(w, CONJUNCTION_I.view()) &&
        !one_of(previous, NO_LIST_AFTER_I)) {
        silence(PAUSE_LIST_CONJUNCTION);
        return {};
    }
    if (!array_first && equal_nocase(w, ILI.view()) && !one_of(previous, NO_LIST_AFTER_ILI)) {
        silence(PAUSE_LIST_CONJUNCTION);
        return {};
    }
    return {};
}
