// SPDX-License-Identifier: GPL-2.0-or-later
#include "foundation/text/char_case.h"

#include <algorithm>

#include "foundation/base/encoding.h"
#include "foundation/text/case_tables.h"
#include "foundation/text/char_tables.h"

namespace {

// Written as an escape, and compared as a plain char like the string's own bytes, so the
// signedness of char does not matter.
constexpr char LEFT_SINGLE_QUOTE = '\x91';

// The empty check comes first because std::all_of is true for an empty range: without it an empty
// string would pass as digits, as a number or as Cyrillic.
template <typename Pred>
int all_of(std::string_view s, Pred pred) {
    return !s.empty() && std::all_of(s.begin(), s.end(), pred) ? 1 : 0;
}

// An empty string finds nothing and gives 0, which is_all_upper and is_all_lower turn round into
// 1.
int any_in(std::string_view s, const ascii_letters_array& table) {
    return std::any_of(s.begin(), s.end(), [&](char c) { return is_member(table, c); }) ? 1 : 0;
}

bool english_char(char c) {
    return is_member(ascii_latin, c) || c == '\'' || c == '-' || c == STRESS_MARK ||
           c == LEFT_SINGLE_QUOTE || c == RIGHT_SINGLE_QUOTE;
}

template <typename Pred>
int english_only(std::string_view s, Pred also_allowed) {
    // The last test turns away strings made up of permitted marks alone: "--" or "..." passes the
    // byte test but holds no Latin letter, so the result is 0.
    return all_of(s, [&](char c) { return english_char(c) || also_allowed(c); }) && HasLatin(s);
}

// Applies the change to the first character of each alternative. With skip_stress a stress mark
// standing there passes the change on to the character after it.
void change_alternative_starts(std::string& s, char (*change)(char), bool skip_stress) {
    auto at = [&](std::size_t i) {
        // The bound is checked again after this step, so a lone stress mark at the end of the
        // string changes nothing.
        if (skip_stress && i < s.size() && s[i] == STRESS_MARK) ++i;
        if (i < s.size()) s[i] = change(s[i]);
    };
    at(0);
    // In "go | come" the bar is at 3 and the blank at 4, so the change falls on the "c" at 5. The
    // blank is skipped without being looked at: in "a|bc" the "c" would change, not the "b". A bar
    // with fewer than two characters after it is ignored.
    for (std::size_t i = 0; i < s.size(); ++i)
        if (s[i] == '|') at(i + 2);
}

}  // namespace

// No digit is required: "-" alone gives 1.
int IsDigitsOnly(std::string_view s) {
    return all_of(s, [](char c) { return is_digit(c) || c == '-'; });
}

int IsDigitsOnlyStrict(std::string_view s) {
    return all_of(s, [](char c) { return is_member(ascii_digit, c); });
}

// Checks the characters, not the form: "," or "1--2" gives 1 too.
int IsNumber(std::string_view s) {
    return all_of(s, [](char c) {
        return is_digit(c) || c == '-' || c == EN_DASH || c == '.' || c == ',' || c == ':';
    });
}

int IsCyrrilicOnlyStrict(std::string_view s) {
    return all_of(s, [](char c) { return is_member(ascii_cyrillic, c); });
}

int IsCyrrilicOnlyHyp(std::string_view s) {
    return all_of(s, [](char c) { return is_member(ascii_cyrillic, c) || c == '-'; });
}

// Calls std::all_of directly, not the helper above, which would give 0 for the empty string.
int cyrillic_conson_only(std::string_view s) {
    return std::all_of(s.begin(), s.end(),
                       [](char c) {
                           return is_member(ascii_cyrillic_conson, c) || c == '-' ||
                                  c == STRESS_MARK;
                       })
               ? 1
               : 0;
}

int HasEnglishCharsOnly(std::string_view s) {
    return english_only(s, [](char) { return false; });
}

int HasEnglishCharsOnlyFullstop(std::string_view s) {
    return english_only(s, [](char c) { return c == '.'; });
}

int HasEnglishCharsOnlyFullstopUnicode(std::string_view s) {
    return english_only(s, [](char c) { return c == '.' || c == MISSING_CHAR; });
}

int is_all_upper(std::string_view s) { return any_in(s, ascii_lower) ? 0 : 1; }

int is_all_lower(std::string_view s) { return any_in(s, ascii_upper) ? 0 : 1; }

int HasCyrrilic(std::string_view s) { return any_in(s, ascii_cyrillic_rus); }
int HasCyrrilicNoRus(std::string_view s) { return any_in(s, ascii_cyrillic); }
int HasCyrrilicVowel(std::string_view s) { return any_in(s, ascii_cyrillic_vowel); }
int HasCyrrilicVowelStress(std::string_view s) { return any_in(s, ascii_cyrillic_vowel_stress); }
int HasCyrrilicConsonant(std::string_view s) { return any_in(s, ascii_cyrillic_conson); }
int HasSlav(std::string_view s) { return any_in(s, ascii_cyrillic_slav); }
int HasLatin(std::string_view s) { return any_in(s, ascii_latin); }
int HasLatinVowel(std::string_view s) { return any_in(s, ascii_latin_vowel); }
int HasLatinCyrillicRusDigit(std::string_view s) {
    return any_in(s, ascii_latin_cyrillic_rus_digit);
}
int HasDigit(std::string_view s) { return std::any_of(s.begin(), s.end(), is_digit) ? 1 : 0; }
int HasNL(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos ? 1 : 0; }

bool cyrillic_capital_first(std::string_view w) {
    return !w.empty() && is_member(ascii_cyrillic_upper, w[0]);
}

bool cyrillic_capitalised(std::string_view w) {
    if (w.size() < 2 || !is_member(ascii_cyrillic_upper, w[0])) return false;
    // The second form takes in names with an apostrophe; its length test must stay ahead of the
    // read of w[2], since a two-letter word gets this far.
    return is_member(ascii_cyrillic_lower, w[1]) ||
           (w.size() > 2 && is_member(ascii_apos, w[1]) && is_member(ascii_cyrillic_upper, w[2]));
}

int HasMidexcCyrrilicLatin(std::string_view s) {
    // Starting at 1 and looking back keeps strings of no or one character out of the loop. The
    // hyphen of "no-" parts the two alphabets, so no neighbouring pair here would show it; hence
    // the separate test after the loop.
    for (std::size_t i = 1; i < s.size(); ++i) {
        const bool cyr_lat =
            is_member(ascii_cyrillic_rus, s[i - 1]) && is_member(ascii_latin, s[i]);
        const bool lat_cyr =
            is_member(ascii_latin, s[i - 1]) && is_member(ascii_cyrillic_rus, s[i]);
        if (cyr_lat || lat_cyr) return 1;
    }
    // An English "no-" glued to a Bulgarian word.
    return s.size() > 3 && lower_char(s[0]) == 'n' && lower_char(s[1]) == 'o' && s[2] == '-' &&
                   is_member(ascii_cyrillic, s[3])
               ? 1
               : 0;
}

std::size_t FirstNonDigit(std::string_view s) {
    return static_cast<std::size_t>(std::find_if_not(s.begin(), s.end(), is_digit) - s.begin());
}

int cyrillic_conson_max_continuous(std::string_view s) {
    int longest = 0;
    int run = 0;
    for (const char c : s) {
        run = is_member(ascii_cyrillic_conson, c) ? run + 1 : 0;
        // Taken at every byte, so a run that reaches the end of the string counts without a step
        // after the loop. "сестра" gives runs of 1 and 3, so 3.
        longest = std::max(longest, run);
    }
    return longest;
}

std::string ByteToHexLabel(unsigned char byte) {
    constexpr std::string_view digits = "0123456789ABCDEF";
    // The parameter must stay unsigned: 0xC0 >> 4 is 12, giving "C", while a negative char would
    // shift to a negative index.
    return {digits[byte >> 4], digits[byte & 0x0F]};
}

std::string capitalize_all(std::string_view s) {
    std::string out(s.substr(0, CAPITALIZE_CUT));
    capitalize_all2(out);
    return out;
}

// The tables map one byte to one byte, so the length stays the same and bars and stress marks
// stand as they were. Nothing is cut here, unlike in capitalize_all.
void capitalize_all2(std::string& s) { std::transform(s.begin(), s.end(), s.begin(), upper_char); }

std::string capitalize_all_first(std::string_view s) {
    std::string out(s.substr(0, CAPITALIZE_CUT));
    // With false, an alternative that begins with a stress mark stays as it is: the mark has no
    // capital, and the vowel after it is not reached.
    change_alternative_starts(out, upper_char, false);
    return out;
}

void capitalize_all_first2(std::string& s) { change_alternative_starts(s, upper_char, true); }

void lowercase_all_first2(std::string& s) { change_alternative_starts(s, lower_char, true); }

std::string capitalize_suggestion(std::string_view word, std::string_view suggestion) {
    // Comes before the first-letter test, so a one-letter capital word such as "A" puts the whole
    // suggestion in capitals, as does a word without letters, such as "12".
    if (is_all_upper(word)) return capitalize_all(suggestion);
    if (!word.empty() && is_member(ascii_upper, word[0])) return capitalize_all_first(suggestion);
    return std::string(suggestion);
}

void capitalize_suggestion2(std::string_view word, std::string& suggestion) {
    // Also guards the read of word[0] below: an empty word gives 1 here and never reaches it. Keep
    // this test first.
    if (is_all_upper(word))
        capitalize_all2(suggestion);
    else if (is_member(ascii_cyrillic_upper, word[0]))
        capitalize_all_first2(suggestion);
}

void capitalize_suggestion3(std::string_view word, std::string& suggestion) {
    // As above, an empty word ends here, before word[0] is read. In the next branch the letters
    // after each first one keep their case; only the last branch lowers the whole suggestion,
    // capitals of names included.
    if (is_all_upper(word))
        capitalize_all2(suggestion);
    else if (is_member(ascii_upper, word[0]))
        capitalize_all_first2(suggestion);
    else
        std::transform(suggestion.begin(), suggestion.end(), suggestion.begin(), lower_char);
}
