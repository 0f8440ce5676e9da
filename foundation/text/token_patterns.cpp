// SPDX-License-Identifier: GPL-2.0-or-later
#include "foundation/text/token_patterns.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "foundation/base/encoding.h"
#include "foundation/text/case_tables.h"
#include "foundation/text/strings.h"
#include "platform/message_box.h"

namespace {

// The pattern is read where it stands, in one pass: each alternative is compared with the word
// while its end is sought; nothing is copied.

bool is_delimiter(char c) { return c == ' ' || c == ','; }

// The first delimiter at or after i, or the end.
std::size_t next_delimiter(std::string_view p, std::size_t i) {
    while (i < p.size() && !is_delimiter(p[i])) ++i;
    return i;
}

// The end of the position that begins at `from`; its first character belongs to it whatever it is.
std::size_t position_end(std::string_view p, std::size_t from) {
    return next_delimiter(p, from + 1);
}

std::size_t skip_delimiters(std::string_view p, std::size_t i) {
    while (i < p.size() && is_delimiter(p[i])) ++i;
    return i;
}

bool doubled_bar_at(std::string_view p, std::size_t at) {
    return at + 1 < p.size() && p[at] == '|' && p[at + 1] == '|';
}

struct alternative {
    std::size_t end;  // the bar, delimiter or end of the pattern after it
    bool matches;
};

// The alternative that begins at `at` (its first character belongs to it), compared with the word.
alternative read_alternative(std::string_view p, std::size_t at, const char* word) {
    std::size_t i = at;
    std::size_t j = 0;
    bool same = true;
    do {
        if (same) {
            if (word[j] == '\0' || to_lower_cp1251(static_cast<unsigned char>(p[i])) !=
                                       to_lower_cp1251(static_cast<unsigned char>(word[j])))
                same = false;
            else
                ++j;
        }
        ++i;
    } while (i < p.size() && p[i] != '|' && !is_delimiter(p[i]));
    same = same && word[j] == '\0';
    if (!same && i - at == 3 && p.substr(at, 3) == "XXX") same = true;
    return {i, same};
}

void warning_box(std::u16string_view caption, std::string_view text) {
    platform::message_box(nullptr, cp1251_to_utf16(text), caption,
                          platform::MB_OK | platform::MB_ICONERROR);
}

bool white(const char* separator) { return white_only_plus(separator) != 0; }

// The accepted arrays: the small one, the subtitle one and the right-pane one.
bool holds_token(sen_pos token) {
    const sen_array* a = token.array;
    if (a != &sen_small && a != &sen_subtitle && a != &sen_right) return false;
    return token.index >= 0 && token.index < sen_count(*a);
}

constexpr std::size_t NO_MATCH = std::string_view::npos;

class Matcher {
public:
    Matcher(char digit, const sen_rec* first, std::ptrdiff_t stored)
        : digit_(digit), first_(first), stored_(stored) {}

    const sen_rec& record(std::ptrdiff_t k) const {
        return k < stored_ ? first_[k] : SEN_EMPTY_RECORD;
    }

    void warn(std::u16string_view kind, std::string_view text) const {
        std::u16string caption(1, static_cast<char16_t>(digit_));
        caption += kind;
        warning_box(caption, text);
    }

    // The position that begins at `at` against the word, alternative after alternative: the end
    // of the position when one matches, NO_MATCH otherwise.
    std::size_t match_position(std::string_view p, std::size_t at, const char* word) const {
        for (;;) {
            const alternative alt = read_alternative(p, at, word);
            const bool doubled = doubled_bar_at(p, alt.end);
            if (alt.matches) {
                const std::size_t end = next_delimiter(p, alt.end);
                if (doubled) warn(u"1 Oops!", p.substr(0, end));
                return end;
            }
            if (alt.end == p.size() || p[alt.end] != '|') return NO_MATCH;
            if (doubled) warn(u"2 Oops!", p.substr(0, next_delimiter(p, alt.end)));
            at = alt.end;
            while (at < p.size() && p[at] == '|') ++at;
            if (at == p.size() || is_delimiter(p[at])) return NO_MATCH;
        }
    }

private:
    char digit_;
    const sen_rec* first_;
    std::ptrdiff_t stored_;
};

template <char Digit>
int match(sen_pos token, const char* pattern) {
    if (pattern == nullptr || !holds_token(token)) return 0;
    const sen_rec* first = token.array->floor + token.index;
    if (first->word[0] == '\0') return 0;
    const Matcher m(Digit, first, token.array->nd - first);

    const std::size_t length = strnlen(pattern, TOKEN_PATTERN_CUT + 1);
    const std::string_view p(pattern, std::min(length, TOKEN_PATTERN_CUT));
    if (length > TOKEN_PATTERN_CUT) warning_box(u"Oops!", p);
    if (p.empty() || p[0] == ' ' || p[0] == '|') m.warn(u"Oops!", p);

    std::ptrdiff_t k = 0;
    for (std::size_t at = 0; at < p.size();) {
        if ((Digit == '1' || k > 0) && !white(m.record(k).sep)) return 0;
        const std::size_t end = m.match_position(p, at, m.record(k).word);
        if (end == NO_MATCH) return 0;
        ++k;
        at = skip_delimiters(p, end);
        if (at < p.size() && p[at] == '|') m.warn(u" || Oops!", p);
    }
    return Digit != '3' || white(m.record(k).sep) ? 1 : 0;
}

}  // namespace

int iz1(sen_pos token, const char* pattern) { return match<'1'>(token, pattern); }
int iz2(sen_pos token, const char* pattern) { return match<'2'>(token, pattern); }
int iz3(sen_pos token, const char* pattern) { return match<'3'>(token, pattern); }

pattern_fault check_token_pattern(std::string_view pattern) {
    if (pattern.size() > TOKEN_PATTERN_CUT) return {PatternFault::too_long, TOKEN_PATTERN_CUT};
    if (pattern.empty() || pattern[0] == ' ' || pattern[0] == '|')
        return {PatternFault::bad_start, 0};
    for (std::size_t at = 0; at < pattern.size();) {
        const std::size_t end = position_end(pattern, at);
        for (std::size_t i = at; i < end; ++i)
            if (doubled_bar_at(pattern, i)) return {PatternFault::doubled_bar, i};
        at = skip_delimiters(pattern, end);
        if (at < pattern.size() && pattern[at] == '|')
            return {PatternFault::bar_opens_position, at};
    }
    return {};
}
