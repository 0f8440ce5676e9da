// SPDX-License-Identifier: GPL-2.0-or-later
// The marks inside separators of the speech-ready copy: notes, asterisks, percent, number and
// equals signs, degrees and minutes, a closing quote glued to a hyphen.
#include <cstddef>
#include <string>
#include <string_view>

#include "foundation/text/char_case.h"
#include "foundation/text/char_tables.h"
#include "foundation/text/cp_literal.h"
#include "foundation/text/sort_keys.h"
#include "speech/new_text_run.h"

namespace {

constexpr char NUMERO_SIGN = '\xB9';
constexpr char DEGREE_SIGN = '\xB0';
constexpr char RIGHT_SINGLE_QUOTE = '\x92';
// The closing zero is needed: find_first_of receives the array as a C string and would read past
// its end without it.
constexpr char MINUTE_MARKS[] = {RIGHT_SINGLE_QUOTE, '\'', '\0'};

bool is_punct(char c) { return is_member(ascii_punct, c); }

bool starts_marker(std::string_view sep) {
    return sep.size() >= 2 && (sep[0] == '>' || sep[0] == '$') && is_line_end(sep[1]);
}

// ", звездичка" and its kin: chosen by the character after the run of asterisks (none at the end
// of the separator).
std::string stars_phrase(std::string_view words, std::string_view s0, std::size_t after) {
    // The phrase brings its own closing comma and blank just where the text has none: before
    // punctuation it ends bare, before a blank it adds ",", and otherwise, also at the end of the
    // separator, ", ".
    std::string out = ", ";
    out += words;
    if (after < s0.size() && is_punct(s0[after])) return out;
    if (after < s0.size() && s0[after] == ' ') return out + ",";
    return out + ", ";
}

// Rule 3: the separator closes a note before a new paragraph or a book marker.
bool note_ends(const new_text_run& r, std::size_t bracket) {
    const std::string_view s0 = r.s0;
    const std::string_view rest = s0.substr(bracket + 1);
    // A new paragraph is a carriage return directly after the bracket with a tab somewhere later,
    // as in "]\r\n\t".
    const bool paragraph =
        rest.size() >= 2 && rest[0] == '\r' && rest.find('\t', 1) != std::string_view::npos;
    static const char* const markers[] = {"A", "C", "D", "P"};
    bool marker = false;
    // A book marker is one of the four letters alone on its line start, followed by ">" or "$" and
    // a line end. A bracket inside a running line satisfies neither test.
    if (!rest.empty() && rest[0] == '\r') {
        for (const char* m : markers) marker = marker || r.W(0) == m;
        marker = marker && starts_marker(r.S(1));
    }
    return paragraph || marker;
}

// Rule 15: a closing quote glued to a hyphen.
bool quote_dash(new_text_run& r) {
    const std::string_view s0 = r.s0;
    static const char pairs[][3] = {"\x93-", "\"-", "\x94-", "\xBB-", "\x9B-"};
    for (const char* pair : pairs) {
        const std::size_t at = s0.find(pair);
        if (at == std::string_view::npos) continue;
        const std::string_view w0 = r.W(0);
        // The quote and hyphen stay when they close a question or exclamation and the next word is
        // not in lower case. So "!\"-" is kept before "Той", but before "каза" a bare "-" is
        // written for the separator.
        const bool keep = at > 0 && (s0[at - 1] == '?' || s0[at - 1] == '!') &&
                          at + 2 == s0.size() && !(!w0.empty() && is_member(ascii_lower, w0[0]));
        r.write(keep ? s0 : std::string_view("-"));
        return true;
    }
    return false;
}

}  // namespace

// Returns true when W0 itself has been spoken here, as a number or as "целзий", so the caller must
// not write it again; false when just the separator was dealt with. The first rule that fits ends
// the search, which makes their order matter.
bool new_text_marks(new_text_run& r) {
    const std::string s0 = r.s0;
    const std::string_view w0 = r.W(0);
    const bool number_follows = !w0.empty() && is_member(ascii_digit, w0.front());
    // Looked for before the plain asterisk rules, which would otherwise seize the "*" of "[*".
    // With a number next, "[*" and "1" become "[бележка ", the cardinal and a full stop.
    const std::size_t note = s0.find("[*");
    if (note != std::string_view::npos && note + 2 == s0.size() && r.has(1) && number_follows) {
        r.write(std::string_view(s0).substr(0, note));
        r.write(cp1251("[бележка ").view());
        r.write(cardinal(w0));
        r.write(".");
        return true;
    }
    if (note != std::string_view::npos) {
        r.write(std::string_view(s0).substr(0, note));
        r.write(cp1251("[бележка. ").view());
        return false;
    }
    // The end of the note is announced unless the word before is already "бележката", where the
    // text says so itself and the phrase would be heard twice.
    if (const std::size_t bracket = s0.find(']'); bracket != std::string_view::npos &&
                                                  note_ends(r, bracket) && r.has(-3) &&
                                                  !r.word_is(-1, cp1251("бележката").view())) {
        r.write(std::string_view(s0).substr(0, bracket));
        r.write(cp1251(", кр`ай на бележката.]").view());
        r.write(std::string_view(s0).substr(bracket + 1));
        return false;
    }
    const std::size_t star = s0.find('*');
    if (star != std::string_view::npos && star + 1 == s0.size() && r.has(1) && number_follows) {
        r.write(std::string_view(s0).substr(0, star));
        r.write(cp1251(", звездичка ").view());
        r.write(cardinal(w0));
        const std::string_view next = r.S(1);
        // The comma gives a pause after the number; it is left out where the following separator
        // already opens with punctuation.
        if (next.empty() || !is_punct(next.front())) r.write(",");
        return true;
    }
    // A row of spaced asterisks is copied whole. It must be caught before the run is counted,
    // since its first asterisk would pass for a single one.
    if (s0.find("* * *") != std::string_view::npos) {
        r.write(s0);
        return false;
    }
    if (star != std::string_view::npos) {
        std::size_t run = star;
        while (run < s0.size() && s0[run] == '*') ++run;
        // Counts the first unbroken run alone. One asterisk is read even at the end of the
        // separator; two or three ending it fall through to the rules below.
        const std::size_t stars = run - star;
        const std::string_view before = std::string_view(s0).substr(0, star);
        const auto write_run = [&](std::string_view words) {
            r.write(before);
            r.write(stars_phrase(words, s0, run));
            r.write(std::string_view(s0).substr(run));
        };
        if (stars == 1) {
            write_run(cp1251("звездичка").view());
            return false;
        }
        // Two, three or more asterisks need a character after them.
        if (run < s0.size() && stars <= 3) {
            write_run(stars == 2 ? cp1251("две звездички").view() : cp1251("три звездички").view());
            return false;
        }
        if (stars >= 4 && star + 4 < s0.size()) {
            write_run(cp1251("няколко звездички").view());
            return false;
        }
    }
    if (const std::size_t percent = s0.find('%'); percent != std::string_view::npos) {
        r.write(std::string_view(s0).substr(0, percent));
        // The blank is part of the phrase because the sign usually touches its number: "25%"
        // becomes "25 процента".
        r.write(cp1251(" процента").view());
        r.write(std::string_view(s0).substr(percent + 1));
        return false;
    }
    // Adds a blank unless a plain one already follows the sign: "№5" gets one, "№ 5" does not get
    // a second.
    const auto blank_after = [&](std::size_t at) {
        if (at + 1 >= s0.size() || s0[at + 1] != ' ') r.write(" ");
    };
    if (const std::size_t sign = s0.find(NUMERO_SIGN); sign != std::string_view::npos) {
        r.write(std::string_view(s0).substr(0, sign));
        r.write(cp1251("номер").view());
        blank_after(sign);
        r.write(std::string_view(s0).substr(sign + 1));
        return false;
    }
    if (const std::size_t equals = s0.find('='); equals != std::string_view::npos) {
        if (equals == 0) r.write(" ");
        r.write(std::string_view(s0).substr(0, equals));
        // The adjective agrees with its noun: feminine "равна" after "дължина" or after "мярка за"
        // and one more word, neuter "равно" otherwise.
        const bool length =
            r.word_is(-1, cp1251("дължина").view()) ||
            (r.word_is(-3, cp1251("мярка").view()) && r.word_is(-2, cp1251("за").view()));
        r.write(length ? cp1251("равна на").view() : cp1251("равно на").view());
        blank_after(equals);
        r.write(std::string_view(s0).substr(equals + 1));
        return false;
    }
    if (const std::size_t degree = s0.find(DEGREE_SIGN);
        degree != std::string_view::npos && r.has(-1) && HasDigit(r.W(-1)) != 0) {
        r.write(std::string_view(s0).substr(0, degree));
        // Blanks are supplied where the separator lacks them: a lone sign gets one on both sides,
        // a sign after a blank gets none, any other gets one in front.
        if (s0.size() == 1)
            r.write(cp1251(" градуса ").view());
        else if (degree > 0 && s0[degree - 1] == ' ')
            r.write(cp1251("градуса").view());
        else
            r.write(cp1251(" градуса").view());
        r.write(std::string_view(s0).substr(degree + 1));
        // The scale letter is recognised only directly after the sign and is consumed with it,
        // hence true.
        if (degree + 1 == s0.size() && (w0 == cp1251("С").view() || w0 == cp1251("с").view())) {
            r.write(cp1251(" целзий").view());
            return true;
        }
        return false;
    }
    // A quote mark means minutes just when the separator before the last word held a degree sign,
    // as in "42°15'"; otherwise it stays an apostrophe or a quote.
    if (const std::size_t minute = s0.find_first_of(MINUTE_MARKS);
        minute != std::string_view::npos && r.S(-1).find(DEGREE_SIGN) != std::string_view::npos) {
        r.write(std::string_view(s0).substr(0, minute));
        r.write(cp1251(" мин`ути").view());
        r.write(std::string_view(s0).substr(minute + 1));
        return false;
    }
    if (quote_dash(r)) return false;
    r.write(s0);
    return false;
}
