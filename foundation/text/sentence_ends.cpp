// SPDX-License-Identifier: GPL-2.0-or-later
#include "foundation/text/sentence_ends.h"

#include <algorithm>
#include <string>

#include "foundation/text/char_tables.h"

namespace {

constexpr char TAB = '\t';
// The text is Windows-1251, one byte to a character, so a position in a rule counts characters as
// well as bytes.
constexpr char RIGHT_DQUOTE = '\x94';     // ”
constexpr char RIGHT_GUILLEMET = '\xBB';  // »

// The separator as the rules see it: c, its copy with every CR dropped or turned into LF, read
// as NUL past its end, and len, the length of the separator itself.
struct Separator {
    std::string c;
    // Taken before any CR is dropped, so it can exceed c.size(): for ".\r\n" len is 3 while c
    // holds two characters. The length tests of the rules use len, their position tests use c.
    std::size_t len;

    // The rules read fixed positions without checking them first. A rule for at least 3 characters
    // may look at position 3, and c may be shorter than len, so a read past the end has to give
    // NUL.
    char at(std::size_t i) const { return i < c.size() ? c[i] : '\0'; }
    bool has(std::string_view part) const { return c.find(part) != std::string::npos; }
    // Gives npos when there is no LF; a rule has to test for that before it counts from the
    // result, since npos + 1 wraps round to 0.
    std::size_t first_lf() const { return c.find('\n'); }
};

bool end_mark(char c) { return is_member(ascii_punctnocomma, c); }
bool main_end_mark(char c) { return is_member(ascii_punctmain, c); }
bool closing_quote(char c) { return is_member(ascii_right_quote, c); }
bool question_or_bang(char c) { return c == '?' || c == '!'; }
// What may close a sentence right before its line break.
bool closes_line(char c) {
    // Wider than end_mark because the line break that follows is evidence too: a bracket, an
    // underscore or a quote is enough here.
    return end_mark(c) || c == ELLIPSIS || c == ']' || c == '_' || c == RIGHT_DQUOTE || c == '"';
}

enum class Length { any, exactly, at_least };

struct Rule {
    Length length;
    std::size_t n;
    // A plain function pointer: the lambdas in the table capture nothing, so they convert to it
    // and the table can be constexpr. A rule has to judge by the separator alone.
    bool (*holds)(const Separator&);
};

// Each line is one way a text ends a sentence in its separator; they are tried in this order.
constexpr Rule RULES[] = {
    {Length::exactly, 2,
     [](const Separator& s) {
         const char c1 = s.at(1);
         return end_mark(s.at(0)) &&
                (is_blank(c1) || is_line_end(c1) || c1 == RIGHT_DQUOTE || c1 == '"');
     }},
    {Length::exactly, 3,
     [](const Separator& s) {
         return end_mark(s.at(0)) && is_line_end(s.at(1)) && s.at(2) == TAB;
     }},
    {Length::exactly, 3,
     [](const Separator& s) { return s.at(0) == ')' && end_mark(s.at(1)) && is_blank(s.at(2)); }},
    {Length::exactly, 3,
     [](const Separator& s) {
         return is_blank(s.at(0)) && s.at(1) == EM_DASH && is_blank(s.at(2));
     }},
    {Length::exactly, 3,
     [](const Separator& s) {
         return (s.at(0) == '*' || s.at(0) == RIGHT_DQUOTE) && end_mark(s.at(1)) &&
                is_blank(s.at(2));
     }},
    {Length::exactly, 3,
     [](const Separator& s) {
         return (s.c.starts_with("?!") || s.c.starts_with("!?")) && is_blank(s.at(2));
     }},
    {Length::exactly, 3,
     [](const Separator& s) {
         return question_or_bang(s.at(0)) && s.at(1) == ELLIPSIS && is_blank(s.at(2));
     }},
    {Length::exactly, 4,
     [](const Separator& s) {
         return end_mark(s.at(0)) && is_line_end(s.at(1)) && s.at(2) == '-' && is_blank(s.at(3));
     }},
    {Length::exactly, 4,
     [](const Separator& s) {
         return end_mark(s.at(0)) && is_line_end(s.at(1)) && is_blank(s.at(2)) && s.at(3) == '-';
     }},
    {Length::exactly, 4,
     [](const Separator& s) {
         return end_mark(s.at(0)) && is_blank(s.at(1)) && s.at(2) == EM_DASH && is_blank(s.at(3));
     }},
    {Length::exactly, 4,
     [](const Separator& s) {
         return end_mark(s.at(0)) && s.at(1) == CLOSING_HIGH_QUOTE && is_blank(s.at(2)) &&
                s.at(3) == OPENING_LOW_QUOTE;
     }},
    {Length::at_least, 4,
     [](const Separator& s) {
         const char c2 = s.at(2);
         return (question_or_bang(s.at(0)) || closing_quote(s.at(0))) &&
                question_or_bang(s.at(1)) && (question_or_bang(c2) || c2 == ELLIPSIS) &&
                is_blank(s.at(3));
     }},
    {Length::at_least, 4,
     [](const Separator& s) {
         // The same three characters as the exact rule for a mark, an ellipsis and a blank above,
         // now with more text allowed after them.
         return question_or_bang(s.at(0)) && s.at(1) == ELLIPSIS && is_blank(s.at(2));
     }},
    {Length::at_least, 4,
     [](const Separator& s) {
         return closing_quote(s.at(0)) && s.at(1) == '*' && s.at(2) == '.' && is_blank(s.at(3));
     }},
    {Length::at_least, 3,
     [](const Separator& s) {
         return end_mark(s.at(0)) && (s.at(1) == '"' || s.at(1) == '\'') && is_blank(s.at(2));
     }},
    {Length::any, 0, [](const Separator& s) { return s.has(".)"); }},
    {Length::any, 0,
     [](const Separator& s) {
         // Looks only at the first line break, whatever follows it. This is the rule that takes
         // ".\r\n": its len of 3 rules out the two-character form, but c is ".\n", so the LF is at
         // 1 and the full stop at 0.
         const std::size_t lf = s.first_lf();
         return lf != std::string::npos && lf > 0 && closes_line(s.at(lf - 1));
     }},
    {Length::any, 0,
     [](const Separator& s) {
         // The same with one blank between the mark and the break: in ". \n" the LF is at 2, the
         // blank at 1 and the full stop at 0.
         const std::size_t lf = s.first_lf();
         return lf != std::string::npos && lf >= 2 && is_blank(s.at(lf - 1)) &&
                closes_line(s.at(lf - 2));
     }},
    {Length::any, 0, [](const Separator& s) { return s.c.find(EM_DASH) != std::string::npos; }},
    {Length::any, 0,
     [](const Separator& s) {
         const std::size_t lf = s.first_lf();
         // Without this test lf + 1 would be 0 and the rule would judge the first character
         // instead.
         if (lf == std::string::npos) return false;
         // Two breaks in a row are an empty line. "\r\r" and "\r\n\r\n" both reach this point as
         // "\n\n", so one test serves both kinds of line end.
         return is_line_end(s.at(lf + 1)) ||
                (lf > 0 && (s.at(lf - 1) == '>' || s.at(lf - 1) == '$'));
     }},
    {Length::at_least, 3,
     [](const Separator& s) {
         return closing_quote(s.at(0)) && end_mark(s.at(1)) && is_blank(s.at(2));
     }},
    {Length::at_least, 3,
     [](const Separator& s) {
         return main_end_mark(s.at(0)) && closing_quote(s.at(1)) && end_mark(s.at(2)) &&
                is_blank(s.at(3));
     }},
    {Length::at_least, 3,
     [](const Separator& s) {
         return main_end_mark(s.at(0)) && closing_quote(s.at(1)) && s.at(2) == '_' &&
                is_line_end(s.at(3));
     }},
    {Length::at_least, 3,
     [](const Separator& s) {
         return s.at(0) == '.' && closing_quote(s.at(1)) && s.at(2) == '_' && is_blank(s.at(3));
     }},
    {Length::at_least, 3,
     [](const Separator& s) {
         return end_mark(s.at(0)) && s.at(1) == CLOSING_HIGH_QUOTE && is_line_end(s.at(2));
     }},
    {Length::at_least, 3,
     [](const Separator& s) {
         return s.at(0) == '.' && s.at(1) == CLOSING_HIGH_QUOTE && is_blank(s.at(2));
     }},
    {Length::at_least, 3,
     [](const Separator& s) {
         return question_or_bang(s.at(0)) && s.at(1) == CLOSING_HIGH_QUOTE && s.at(2) == '.';
     }},
    {Length::at_least, 3,
     [](const Separator& s) {
         const char c2 = s.at(2);
         return end_mark(s.at(0)) && is_blank(s.at(1)) &&
                (c2 == OPENING_LOW_QUOTE || c2 == '"' || c2 == '_' || c2 == '(');
     }},
    {Length::at_least, 3,
     [](const Separator& s) { return end_mark(s.at(0)) && s.at(1) == '*' && is_blank(s.at(2)); }},
    {Length::at_least, 3,
     [](const Separator& s) {
         return (s.at(0) == ELLIPSIS || closing_quote(s.at(0))) && is_blank(s.at(1)) &&
                s.at(2) == EM_DASH;
     }},
    {Length::any, 0,
     [](const Separator& s) {
         // Starts at 1 so that there is a character before the underscore to look at; the pair may
         // stand anywhere in the separator.
         for (std::size_t i = 1; i < s.c.size(); ++i)
             if (s.c[i] == '_' && end_mark(s.c[i - 1])) return true;
         return false;
     }},
    {Length::at_least, 3,
     [](const Separator& s) { return s.at(0) == '_' && end_mark(s.at(1)) && is_blank(s.at(2)); }},
    {Length::at_least, 3,
     [](const Separator& s) { return s.at(0) == '_' && s.at(1) == ']' && is_line_end(s.at(2)); }},
    {Length::at_least, 4,
     [](const Separator& s) {
         return s.at(0) == RIGHT_GUILLEMET && main_end_mark(s.at(1)) &&
                s.at(2) == CLOSING_HIGH_QUOTE;
     }},
    {Length::any, 0, [](const Separator& s) { return s.has("[* "); }},
    {Length::any, 0, [](const Separator& s) { return s.has(">\t"); }},
};

// A character that one of the rules above needs somewhere in the separator: a separator without
// any of them, most often a blank or a comma and a blank, ends no sentence.
bool rules_need(char c) {
    // A new rule has to need at least one character accepted here, or IsEndOfSentence returns 0
    // before trying it. The test runs on the separator as given, before CRs are converted, which
    // is why CR is listed beside LF.
    switch (c) {
        case ')':
        case '*':
        case '.':
        case '?':
        case '!':
        case '_':
        case '[':
        case '>':
        case '\r':
        case '\n':
        case RIGHT_DQUOTE:
        case RIGHT_GUILLEMET:
        case ELLIPSIS:
        case EM_DASH:
            return true;
        default:
            return end_mark(c) || main_end_mark(c) || closing_quote(c);
    }
}

// len is the length before CRs were dropped, so a CR LF pair counts as two characters towards n.
// For Length::any, n is not read.
bool length_fits(const Rule& rule, std::size_t len) {
    switch (rule.length) {
        case Length::exactly:
            return len == rule.n;
        case Length::at_least:
            return len >= rule.n;
        case Length::any:
            break;
    }
    return true;
}

}  // namespace

void GetEmptyInfo(empty_info& info, std::string_view separator) {
    info = empty_info{};
    // The pair is looked for first because it also contains a lone CR and a lone LF as far as the
    // later tests can tell. "\n\r" holds both characters but not the pair, so it counts as
    // cr_only.
    if (separator.find("\r\n") != std::string_view::npos)
        info.crlf = 1;
    else if (separator.find('\r') != std::string_view::npos)
        info.cr_only = 1;
    else if (separator.find('\n') != std::string_view::npos)
        info.lf_only = 1;
    else
        info.no_break = 1;
    // The test only saves a scan, as there is no CR to count without a break. "\r\n\r\n" gives 2.
    if (!info.no_break)
        info.cr_count =
            static_cast<std::int32_t>(std::count(separator.begin(), separator.end(), '\r'));
}

int IsEndOfSentence(std::string_view separator) {
    if (separator.empty()) return 0;
    // Comes before the search for needed characters, so that 31 blanks end a sentence although no
    // rule would match them.
    if (separator.size() > SENTENCE_END_LONG_SEPARATOR) return 1;
    if (std::none_of(separator.begin(), separator.end(), rules_need)) return 0;
    empty_info info;
    GetEmptyInfo(info, separator);
    // The length is fixed here, before the CRs go. With a CR LF pair every CR is erased, a lone
    // one elsewhere too; with cr_only each CR becomes an LF, so "\n\r" turns into two breaks.
    Separator s{std::string(separator), separator.size()};
    if (info.crlf)
        std::erase(s.c, '\r');
    else if (info.cr_only)
        std::replace(s.c.begin(), s.c.end(), '\r', '\n');
    // One match is enough and the rules change nothing, so their order affects how soon the answer
    // comes, not what it is.
    for (const Rule& rule : RULES)
        if (length_fits(rule, s.len) && rule.holds(s)) return 1;
    return 0;
}

int IsEndOfSentenceNewLine(std::string_view s) {
    const std::size_t n = s.size();
    // The length is tested first so that s[0] and s[1] exist. The bytes are read as given, without
    // converting CRs, so a CR LF pair uses up both of the line breaks allowed.
    if (n < 2 || n > 4 || !is_member(ascii_punctmain, s[0]) || !is_line_end(s[1])) return 0;
    if (n == 2) return 1;
    // With three characters the last is either a second break or the TAB: ".\r\n" and ".\r\t" both
    // give 1. With four it takes both, in that order, as in ".\r\n\t".
    if (n == 3) return is_line_end(s[2]) || s[2] == TAB ? 1 : 0;
    return is_line_end(s[2]) && s[3] == TAB ? 1 : 0;
}
