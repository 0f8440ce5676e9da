// SPDX-License-Identifier: GPL-2.0-or-later
#include "foundation/text/token_patterns.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "foundation/base/encoding.h"
#include "foundation/base/hashing.h"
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

// A pattern without faults read once into its positions and their lowered alternatives, for the
// rules that try the same few patterns on every token of a text.
struct read_pattern {
    struct position {
        std::uint16_t first = 0;  // its alternatives in `alternatives`
        std::uint16_t count = 0;
        bool any_word = false;  // one of them is "XXX"
    };
    struct alternative {
        std::uint16_t at = 0;  // in `lowered`
        std::uint16_t size = 0;
    };
    std::string text;     // the pattern as it was read
    std::string lowered;  // its alternatives, lowered, one after another
    std::vector<position> positions;
    std::vector<alternative> alternatives;
};

// The pattern read into positions; false for a pattern with a fault or a leading comma (which
// belongs to its first alternative), which the matcher reads where it stands.
bool read_into(std::string_view p, read_pattern& out) {
    if (check_token_pattern(p).kind != PatternFault::none || p.empty() || p[0] == ',') return false;
    out.text.assign(p);
    out.lowered.clear();
    out.positions.clear();
    out.alternatives.clear();
    for (std::size_t at = 0; at < p.size();) {
        const std::size_t end = next_delimiter(p, at);
        read_pattern::position pos;
        pos.first = static_cast<std::uint16_t>(out.alternatives.size());
        for (std::size_t a = at; a < end;) {
            std::size_t b = a;
            while (b < end && p[b] != '|') ++b;
            // A bar closing the position adds no alternative.
            if (b > a) {
                const std::string_view alt = p.substr(a, b - a);
                if (alt == "XXX") pos.any_word = true;
                out.alternatives.push_back({static_cast<std::uint16_t>(out.lowered.size()),
                                            static_cast<std::uint16_t>(alt.size())});
                for (const char c : alt)
                    out.lowered +=
                        static_cast<char>(to_lower_cp1251(static_cast<unsigned char>(c)));
            }
            a = b + 1;
        }
        pos.count = static_cast<std::uint16_t>(out.alternatives.size() - pos.first);
        out.positions.push_back(pos);
        at = skip_delimiters(p, end);
    }
    return true;
}

// Whether the NUL-ended word is the lowered alternative without regard to case.
bool word_is(const char* word, const char* lowered, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i)
        if (word[i] == '\0' || to_lower_cp1251(static_cast<unsigned char>(word[i])) !=
                                   static_cast<unsigned char>(lowered[i]))
            return false;
    return word[size] == '\0';
}

template <char Digit>
int match_read(const read_pattern& rp, const Matcher& m) {
    std::ptrdiff_t k = 0;
    for (const read_pattern::position& pos : rp.positions) {
        const sen_rec& r = m.record(k);
        if ((Digit == '1' || k > 0) && !white(r.sep)) return 0;
        bool hit = pos.any_word;
        for (std::size_t a = pos.first; !hit && a < pos.first + pos.count; ++a) {
            const read_pattern::alternative alt = rp.alternatives[a];
            hit = word_is(r.word, rp.lowered.data() + alt.at, alt.size);
        }
        if (!hit) return 0;
        ++k;
    }
    return Digit != '3' || white(m.record(k).sep) ? 1 : 0;
}

// The patterns read so far, by the address they were passed at. A slot reads its pattern at the
// second call from the same address with the same text, so that a pattern made for one call
// costs no reading, and a text changed at its address is read again.
struct kept_pattern {
    const char* address = nullptr;
    std::size_t seen = 0;  // the hash of the text last met at the address, before it is read
    bool ready = false;    // `read` holds the text at `address`
    bool usable = false;   // and it has no fault
    read_pattern read;
};
constexpr std::size_t KEPT_PATTERNS = 512;

kept_pattern& kept_slot(const char* pattern) {
    static std::vector<kept_pattern> kept(KEPT_PATTERNS);
    return kept[static_cast<std::size_t>(
        mix_bits(static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(pattern))) &
        (KEPT_PATTERNS - 1))];
}

// The pattern read before at this address, when the text there is still the same: compared up to
// its NUL, without measuring the text first.
const read_pattern* kept_ready(const char* pattern) {
    const kept_pattern& k = kept_slot(pattern);
    if (k.address != pattern || !k.ready || !k.usable) return nullptr;
    const std::string& text = k.read.text;
    return std::strncmp(pattern, text.c_str(), text.size() + 1) == 0 ? &k.read : nullptr;
}

const read_pattern* kept_reading(const char* pattern, std::string_view p) {
    kept_pattern& k = kept_slot(pattern);
    if (k.address == pattern && k.ready && k.read.text == p) return k.usable ? &k.read : nullptr;
    const std::size_t seen = std::hash<std::string_view>{}(p);
    if (k.address != pattern || k.ready || k.seen != seen) {
        k.address = pattern;
        k.seen = seen;
        k.ready = false;
        return nullptr;
    }
    k.ready = true;
    k.usable = read_into(p, k.read);
    if (!k.usable) k.read.text.assign(p);
    return k.usable ? &k.read : nullptr;
}

template <char Digit>
int match(sen_pos token, const char* pattern) {
    if (pattern == nullptr || !holds_token(token)) return 0;
    const sen_rec* first = token.array->floor + token.index;
    if (first->word[0] == '\0') return 0;
    const Matcher m(Digit, first, token.array->nd - first);

    if (const read_pattern* rp = kept_ready(pattern)) return match_read<Digit>(*rp, m);
    const std::size_t length = strnlen(pattern, TOKEN_PATTERN_CUT + 1);
    const std::string_view p(pattern, std::min(length, TOKEN_PATTERN_CUT));
    if (length <= TOKEN_PATTERN_CUT)
        if (const read_pattern* rp = kept_reading(pattern, p)) return match_read<Digit>(*rp, m);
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
