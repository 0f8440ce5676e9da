// SPDX-License-Identifier: GPL-2.0-or-later
#include "foundation/text/strings.h"

#include "foundation/base/messages.h"

#include <algorithm>
#include <charconv>

#include "foundation/text/case_tables.h"
#include "foundation/text/char_tables.h"

namespace {

// Shown by Get_Nth_Token and, through nth_word_a, by both Windows-1251 variants.
constexpr std::u16string_view TOO_FEW_WORDS = u"Няма толкова думи в дефиницията. Опитайте пак.";

// Compacts the string in place with one read and one write position. "  a  b " becomes "a b ", and
// the last step then drops the final space.
template <typename Str>
void squeeze_blanks(Str& s) {
    using Ch = typename Str::value_type;
    std::size_t out = 0;
    bool blank_before = true;  // drops the leading blanks
    for (const Ch c : s) {
        if (c == Ch(' ')) {
            if (blank_before) continue;
            blank_before = true;
        } else {
            blank_before = false;
        }
        // out never passes the position being read, so this overwrites only characters the loop
        // has already taken.
        s[out++] = c;
    }
    // Runs are already squeezed, so at most one space can be left at the end and one step back is
    // enough.
    if (out > 0 && s[out - 1] == Ch(' ')) --out;
    s.resize(out);
}

void show_too_few_words() { oops_box(nullptr, TOO_FEW_WORDS); }

// Where word n of the text starts, after n - 1 spaces, or npos when there are fewer.
template <typename View>
std::size_t nth_word_start(int n, View text) {
    // For "a b c" and n = 3, at goes 0, 2, 4. Each space ends a word, so two spaces in a row hold
    // an empty word between them. An n of 1 or less gives 0, and a text ending in its last counted
    // space gives its size, which is a found but empty word.
    std::size_t at = 0;
    for (int k = 1; k < n; ++k) {
        const std::size_t space = text.find(typename View::value_type(' '), at);
        if (space == View::npos) return View::npos;
        at = space + 1;
    }
    return at;
}

// The test for 0 keeps cap - 1 from wrapping round to a huge length; a cap of 0 or 1 gives an
// empty word.
std::size_t cut_length(std::size_t length, std::size_t cap) {
    return std::min(length, cap > 0 ? cap - 1 : 0);
}

// Word n of a Windows-1251 definition, with its leading quotes skipped: its offset, or npos.
std::size_t nth_word_a(int n, std::string_view text, std::string& out, std::size_t cap) {
    // Word 2 of 'see "cat", dog' starts at 4; the quote is skipped, so at is 5, the word ends at
    // the quote at 8, out gets "cat" and 5 is returned. Quotes are skipped after the spaces are
    // counted and so do not affect n.
    std::size_t at = nth_word_start(n, text);
    if (at == std::string_view::npos) {
        show_too_few_words();
        return at;
    }
    while (at < text.size() && (text[at] == '"' || text[at] == OPENING_LOW_QUOTE)) ++at;
    std::size_t end = at;
    while (end < text.size() && text[end] != ' ' && text[end] != ',' && text[end] != '"' &&
           text[end] != CLOSING_HIGH_QUOTE)
        ++end;
    // Only the copy is cut to cap; the returned offset is not affected by it.
    out.assign(text.substr(at, cut_length(end - at, cap)));
    return at;
}

// The case-insensitive search behind the three my_strcasestr routines. accept decides whether the
// occurrence at the given position of the lowered text counts; a rejected one moves the search to
// its end (and at least one character on, so that an empty pattern cannot stall it).
template <typename Accept>
std::size_t find_nocase(std::string_view text, std::string_view pattern, Accept accept) {
    // Lowering keeps one byte per byte, so a position found in t is also valid in the caller's
    // text. A pattern longer than the span is matched by its first STRCASESTR_SPAN bytes alone.
    const std::string t = lowered(text.substr(0, STRCASESTR_SPAN));
    const std::string p = lowered(pattern.substr(0, STRCASESTR_SPAN));
    // The <= lets an empty pattern match at the very end, so an empty pattern in an empty text is
    // found at 0.
    for (std::size_t from = 0; from <= t.size();) {
        const std::size_t at = t.find(p, from);
        if (at == std::string::npos) return std::string_view::npos;
        if (accept(std::string_view(t), at, p.size())) return at;
        // An occurrence that overlaps a rejected one is therefore not tried.
        from = at + std::max<std::size_t>(p.size(), 1);
    }
    return std::string_view::npos;
}

// A position past the end counts as no letter, so whole_word may ask about the character after the
// text. ascii_latin_cyrillic must have been built by start-up before this can tell letters apart.
bool letter_at(std::string_view t, std::size_t i) {
    return i < t.size() && is_member(ascii_latin_cyrillic, t[i]);
}

// In "concat cat" the pattern "cat" is rejected at 3, because "n" stands before it, and accepted
// at 7.
bool whole_word(std::string_view t, std::size_t at, std::size_t len) {
    return !letter_at(t, at + len) && (at == 0 || !letter_at(t, at - 1));
}

// The characters that a one-character gap of white_only_plus may hold beside its blank.
bool plus_mark(char c) { return c == '_' || c == '\'' || c == RIGHT_SINGLE_QUOTE || c == '|'; }

// The search runs over the source only, so text brought in by a replacement is never replaced
// again: "aaa" with "aa" made "b" gives "ba".
template <typename Str, typename View>
Str replace_all(View source, View pattern, View replacement, bool copy_when_none) {
    Str out;
    // An empty pattern has to stop here: it would be found at every position without moving from
    // on, and the loop below would not end.
    if (pattern.empty() || source.find(pattern) == View::npos)
        return copy_when_none ? Str(source) : Str();
    std::size_t from = 0;
    for (std::size_t at; (at = source.find(pattern, from)) != View::npos;
         from = at + pattern.size()) {
        out.append(source.substr(from, at - from));
        out.append(replacement);
    }
    // The rest after the last occurrence, possibly empty.
    out.append(source.substr(from));
    return out;
}

}  // namespace

void remove_extra_spaces(std::string& s) { squeeze_blanks(s); }

void remove_extra_spacesW(std::u16string& s) { squeeze_blanks(s); }

void remove_char(std::string& s, char c) { std::erase(s, c); }

void remove_charW(std::u16string& s, char16_t c) { std::erase(s, c); }

void remove_charW_last(std::u16string& s, char16_t c) {
    if (const std::size_t at = s.rfind(c); at != std::u16string::npos) s.erase(at, 1);
}

void remove_extra_spaces_ends(std::string& s) {
    const std::size_t first = s.find_first_not_of(' ');
    // Reached by an empty string as well as by one of spaces only.
    if (first == std::string::npos) {
        s.clear();
        return;
    }
    // The tail goes first, which leaves first pointing at the same character.
    s.erase(s.find_last_not_of(' ') + 1);
    s.erase(0, first);
}

void remove_leading_spaces(std::string& s) {
    // With nothing but spaces the search gives npos, which is brought down to the size, and the
    // whole string goes.
    s.erase(0, std::min(s.find_first_not_of(' '), s.size()));
}

void replace_EOLs_with_spaces(std::string& s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        // Looks at the original string, not at out: "co-\rop" gives "co-op" with its hyphen kept,
        // while in "a-\r\rb" the second CR follows a CR and becomes a space, giving "a- b". A LF
        // is copied unchanged.
        if (s[i] != '\r')
            out += s[i];
        else if (i == 0 || s[i - 1] != '-')
            out += ' ';
    }
    s = std::move(out);
    remove_extra_spaces(s);
}

std::string lowered(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = lower_char(c);
    return out;
}

// The result points into the caller's characters, which must outlive it.
std::string_view trim_spaces(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

std::string cut_copy(std::string_view s, std::size_t most) {
    return std::string(s.substr(0, most));
}

void append_number(std::string& out, int n) {
    // Sixteen bytes hold the longest 32-bit value, "-2147483648" with 11 characters, so ec needs
    // no test.
    char digits[16];
    const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, n);
    out.append(digits, end);
}

int Get_Nth_Token(int n, std::u16string_view text, std::u16string& out, std::size_t cap) {
    const std::size_t at = nth_word_start(n, text);
    if (at == std::u16string_view::npos) {
        show_too_few_words();
        return 0;
    }
    // Without a space or comma the search gives npos, and the minimum turns that into the end of
    // the text.
    const std::size_t end = std::min(text.find_first_of(u" ,", at), text.size());
    out.assign(text.substr(at, cut_length(end - at, cap)));
    return 1;
}

int Get_Nth_TokenA(int n, std::string_view text, std::string& out, std::size_t cap) {
    return nth_word_a(n, text, out, cap) == std::string_view::npos ? 0 : 1;
}

int Get_Nth_TokenA2(int n, std::string_view text, std::string& out, std::size_t cap) {
    const std::size_t at = nth_word_a(n, text, out, cap);
    // Offset 0 is a valid result here, so callers must test for -1 and not for 0.
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

// A mixed run such as " _" is one separator. This differs from Get_Nth_Token, where each space
// counts: "a  b" has 2 words here, yet "b" is its word 3 there.
int GetWordCountA(std::string_view s) {
    int count = 1;
    bool in_run = false;
    for (const char c : s) {
        const bool gap = c == ' ' || c == '_';
        if (gap && !in_run) ++count;
        in_run = gap;
    }
    return count;
}

std::size_t my_strcasestr(std::string_view text, std::string_view pattern) {
    return find_nocase(text, pattern,
                       [](std::string_view, std::size_t, std::size_t) { return true; });
}

std::size_t my_strcasestr_word(std::string_view text, std::string_view pattern) {
    return find_nocase(text, pattern, whole_word);
}

// "cat" is rejected in "cat-like" and in "tom-cat", and the search then goes on behind it as for
// any other rejected occurrence.
std::size_t my_strcasestr_word_no_hyphen(std::string_view text, std::string_view pattern) {
    return find_nocase(text, pattern, [](std::string_view t, std::size_t at, std::size_t len) {
        const bool hyphen_after = at + len < t.size() && t[at + len] == '-';
        const bool hyphen_before = at > 0 && t[at - 1] == '-';
        return whole_word(t, at, len) && !hyphen_after && !hyphen_before;
    });
}

int white_only(std::string_view s) {
    // Without this test the loop would let an empty separator through as white; white_comma_only
    // has no such test and accepts it.
    if (s.empty()) return 0;
    for (const char c : s)
        if (!is_blank(c) && !is_member(ascii_nl, c)) return 0;
    return 1;
}

int white_only_plus(std::string_view s) {
    if (white_only(s)) return 1;
    // After this both s[0] and s[1] exist, so the tests below may index them freely.
    if (s.size() != 2) return 0;
    if (is_blank(s[0]) && (is_member(ascii_left_quote, s[1]) || plus_mark(s[1]))) return 1;
    return (is_member(ascii_right_quote, s[0]) || plus_mark(s[0])) && is_blank(s[1]) ? 1 : 0;
}

int white_comma_only(std::string_view s) {
    for (const char c : s)
        if (!is_blank(c) && !is_member(ascii_nl, c) && c != ',') return 0;
    return 1;
}

// Unlike white_only_plus it neither accepts plain white space first nor asks plus_mark; the two
// quote classes alone decide.
int strict_quote(std::string_view s) {
    if (s.size() != 2) return 0;
    if (is_blank(s[0]) && is_member(ascii_left_quote, s[1])) return 1;
    return is_member(ascii_right_quote, s[0]) && is_blank(s[1]) ? 1 : 0;
}

int has_nl(std::string_view s) {
    return std::any_of(s.begin(), s.end(), [](char c) { return is_member(ascii_nl, c); }) ? 1 : 0;
}

// Narrower than white_only: a no-break space or a LF makes it false.
bool spaces_and_crs(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c == ' ' || c == '\r'; });
}

std::uint8_t* set_bit_in_string(std::span<std::uint8_t> bytes, int n) {
    // n < 1 is tested first, so n - 1 is never negative in the index or the shift.
    if (n < 1 || static_cast<std::size_t>(n - 1) / 8 >= bytes.size()) return nullptr;
    std::uint8_t& byte = bytes[static_cast<std::size_t>(n - 1) / 8];
    // For n = 10 this is byte 1 with mask 1 << 1; the other bits of the byte stay as they are.
    byte = static_cast<std::uint8_t>(byte | (1u << ((n - 1) % 8)));
    return &byte;
}

int read_bit_in_string(std::span<const std::uint8_t> bytes, int n) {
    if (n < 1 || static_cast<std::size_t>(n - 1) / 8 >= bytes.size()) return 0;
    // Uses the same layout as set_bit_in_string; the two must change together.
    return (bytes[static_cast<std::size_t>(n - 1) / 8] >> ((n - 1) % 8)) & 1;
}

std::string replace_substring(std::string_view source, std::string_view pattern,
                              std::string_view replacement) {
    return replace_all<std::string>(source, pattern, replacement, true);
}

std::u16string replace_substringW(std::u16string_view source, std::u16string_view pattern,
                                  std::u16string_view replacement) {
    // The false is the only difference from replace_substringW2.
    return replace_all<std::u16string>(source, pattern, replacement, false);
}

std::u16string replace_substringW2(std::u16string_view source, std::u16string_view pattern,
                                   std::u16string_view replacement) {
    return replace_all<std::u16string>(source, pattern, replacement, true);
}

std::string replace_substring_once(std::string_view source, std::string_view pattern,
                                   std::string_view replacement) {
    const std::size_t at = pattern.empty() ? std::string_view::npos : source.find(pattern);
    // The result is also empty when the pattern is the whole source and the replacement is empty;
    // replace_substring_onceW tells the two cases apart by its position.
    if (at == std::string_view::npos) return {};
    std::string out(source.substr(0, at));
    out.append(replacement);
    out.append(source.substr(at + pattern.size()));
    return out;
}

std::size_t replace_substring_onceW(std::u16string_view source, std::u16string& dest,
                                    std::u16string_view pattern, std::u16string_view replacement) {
    // dest is emptied before source is read, so source must not be a view of dest.
    dest.clear();
    const std::size_t at = pattern.empty() ? std::u16string_view::npos : source.find(pattern);
    if (at == std::u16string_view::npos) return at;
    dest.assign(source.substr(0, at));
    dest.append(replacement);
    dest.append(source.substr(at + pattern.size()));
    return at;
}

std::size_t replace_substring_inside(std::string& buffer, std::string_view pattern,
                                     std::string_view replacement) {
    // The new text is built in a string of its own before it is assigned, so reading buffer as the
    // source is no conflict.
    buffer = replace_substring(buffer, pattern, replacement);
    return buffer.size();
}
