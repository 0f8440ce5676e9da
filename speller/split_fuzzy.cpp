// SPDX-License-Identifier: GPL-2.0-or-later
// speller/split_fuzzy.cpp: the Bulgarian generator's last stages: splits into two words and the
// deep fuzzy pass over a whole list.
#include "speller/split_fuzzy.h"

#include "foundation/store/builtin_tables.h"
#include "foundation/text/case_tables.h"
#include "foundation/text/char_tables.h"
#include "foundation/files/settings.h"
#include "foundation/text/sort_keys.h"
#include "foundation/store/word_store.h"
#include "morphology/analysis.h"
#include "morphology/paradigms.h"
#include "morphology/type_classes.h"
#include "foundation/text/cp_literal.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

// A split is only as good as its worse part; when both parts are frequent words (worse rank
// below 5000) it still ranks below the single words around 5000: 1 becomes 4501, 4999 becomes
// 5000.
std::int32_t pulled_towards_5000(std::int32_t rank) {
    const std::int64_t one = enrank_one();
    if (rank > one - 1) return rank;
    const std::int64_t r = rank;
    return static_cast<std::int32_t>(r + (9 * (one - r)) / 10 + 1);
}

// Proper names, and the words written as names would be: transliterations, cultural names,
// abbreviations.
bool proper_like(std::string_view part) {
    return IsTypeProperOnly(part) != 0 || TypeHas(part, ROW_TRANS) != 0 ||
           TypeHas(part, ROW_CULT) != 0 || TypeHas(part, ROW_ABBR) != 0;
}

// A right part that is a word but seldom the second word of a split.
bool in_fixed_splitting(std::string_view part) {
    return find_sorted<cmp_simple>(part, gl_fixed_splitting) != nullptr;
}

bool lower_first(std::string_view part) {
    return !part.empty() && ascii_lower[static_cast<unsigned char>(part[0])] != 0;
}
bool upper_first(std::string_view part) {
    return !part.empty() && ascii_upper[static_cast<unsigned char>(part[0])] != 0;
}

// A part as it goes into a split's text, its first letter raised when asked.
struct part_text {
    std::array<char, CANDIDATE_BUF> text{};
    part_text(std::string_view part, bool raise) {
        const std::size_t n = std::min(part.size(), text.size() - 1);
        std::memcpy(text.data(), part.data(), n);
        if (raise && n > 0)
            text[0] = static_cast<char>(to_upper_cp1251(static_cast<unsigned char>(text[0])));
    }
    const char* c_str() const { return text.data(); }
};

struct split_parts {
    std::string_view left, right;
    int at;  // the left part's length
    bg_found l, r;
};

void add_split(const split_parts& s, bool raise_left, bool raise_right, std::int32_t rank) {
    const part_text left(s.left, raise_left), right(s.right, raise_right);
    lar_add_text(rank, left.c_str(), " ", right.c_str(), " (split at ", s.at, ", ", s.l.rank, " & ",
                 s.r.rank, ")");
}

// At a hyphen: the two words around it, written apart and with an em dash, unless the word
// without the hyphen is a word.
void split_at_hyphen(const bg_suggest_word& w, std::size_t p) {
    const std::string_view s = w.word;
    std::array<char, CANDIDATE_BUF> joined{};
    const std::string_view left = s.substr(0, p), after = s.substr(p + 1);
    std::memcpy(joined.data(), left.data(), left.size());
    std::memcpy(joined.data() + left.size(), after.data(), after.size());
    if (bg_find(w.list, std::string_view(joined.data(), left.size() + after.size())).found) return;
    const split_parts parts{left, after, static_cast<int>(p), bg_find(w.list, left),
                            bg_find(w.list, after)};
    if (!parts.l.found || !parts.r.found) return;
    add_split(parts, false, false, std::max(parts.l.rank, parts.r.rank));
    const part_text left_text(left, false), after_text(after, false);
    lar_add_text(RANK_SPLIT_MDASH, left_text.c_str(), " ", EM_DASH, " ", after_text.c_str(),
                 " (mdash at ", parts.at, ", ", parts.l.rank, " & ", parts.r.rank, ")");
}

void split_at(const bg_suggest_word& w, std::size_t p) {
    split_parts parts{w.word.substr(0, p), w.word.substr(p), static_cast<int>(p), {}, {}};
    parts.l = bg_find(w.list, parts.left);
    if (!parts.l.found) return;
    parts.r = bg_find(w.list, parts.right);
    if (!parts.r.found) return;
    // A part listed without a value counts as the rank rule reads it (500000 in the main list),
    // so a split with an unranked part sorts with the unranked words.
    const std::int32_t rank = std::max(parts.l.rank, parts.r.rank);
    const bool fixed = in_fixed_splitting(parts.right);
    const bool left_lower = lower_first(parts.left), right_lower = lower_first(parts.right);
    const bool right_name = IsTypeProperOnly(parts.right) != 0 && right_lower;
    if (proper_like(parts.left)) {
        // A name on the left is rarely meant: every reading but "name Name" goes last.
        const bool keeps_rank = left_lower && upper_first(parts.right);
        add_split(parts, false, false,
                  keeps_rank ? rank : (fixed ? RANK_SPLIT_PROPER_FIXED : RANK_SPLIT_PROPER));
        if (left_lower) {
            add_split(parts, true, false, fixed ? RANK_SPLIT_PROPER_FIXED : RANK_SPLIT_LEFT_RAISED);
            if (right_name)
                add_split(parts, true, true,
                          fixed ? RANK_SPLIT_PROPER_FIXED : RANK_SPLIT_BOTH_RAISED);
        }
        if (right_name)
            add_split(parts, false, true,
                      fixed ? RANK_SPLIT_PROPER_FIXED : RANK_SPLIT_RIGHT_RAISED);
        return;
    }
    const std::int32_t split_rank = fixed ? RANK_SPLIT_COMMON_FIXED : pulled_towards_5000(rank);
    add_split(parts, false, false, split_rank);
    if (proper_like(parts.right) && right_lower) add_split(parts, false, true, split_rank);
}

// The anchors and the window count of extra_match; both strings longer than 5 bytes, L the longer.
bool extra_window_match(std::string_view S, std::string_view L) {
    auto same = [](char a, char b) {
        return to_lower_cp1251(static_cast<unsigned char>(a)) ==
               to_lower_cp1251(static_cast<unsigned char>(b));
    };
    const std::size_t n = S.size(), m = L.size(), d = m - n;
    const int anchors =
        same(S[0], L[0]) + same(S[1], L[1]) + same(S[n - 1], L[m - 1]) + same(S[n - 2], L[m - 2]);
    if (anchors < 3) return false;
    // The window over L for letter i of S: from start + i, 3 wide for an even difference and 2
    // for an odd one, never past L's end; a place before L's start reads L's first letter.
    const long start = static_cast<long>(d / 2 + d % 2) - 1;
    const long width = d % 2 != 0 ? 2 : 3;
    std::size_t k = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const long lo = start + static_cast<long>(i);
        const long hi = std::min(lo + width - 1, static_cast<long>(m) - 1);
        for (long j = lo; j <= hi; ++j)
            if (same(S[i], L[static_cast<std::size_t>(std::max(j, 0L))])) {
                ++k;
                break;
            }
    }
    if (n == 6) return k >= 5 && same(S[0], L[0]);
    // Eight letters take the band of seven, the length less one: the length limit already
    // groups them with the short words (at most one letter apart).
    if (n <= 8) return k >= n - 1;
    if (n <= 14) return k >= n - 2;
    return k >= n - 3;
}

}  // namespace

void suggest_splits(const bg_suggest_word& w) {
    static constexpr auto final_a = cp1251("а");
    const std::string_view s = w.word;
    const std::size_t len = s.size();
    if (w.list == 0) return;
    for (std::size_t p = 1; p < len; ++p) {
        // A lone final "а" is the conjunction only when written apart; glued, it is an ending.
        if (p == len - 1 && static_cast<unsigned char>(s[p]) == final_a[0]) break;
        if (s[p] == '-' && p + 1 < len) split_at_hyphen(w, p);
        split_at(w, p);
    }
}

bool extra_match(std::string_view word, std::string_view key) {
    if (word.size() <= 5 || key.size() <= 5) return false;
    const bool key_longer = key.size() >= word.size();
    const std::string_view L = key_longer ? key : word, S = key_longer ? word : key;
    const std::size_t d = L.size() - S.size();
    if (d > 2 || (S.size() <= 8 && d > 1)) return false;
    return extra_window_match(S, L);
}

void suggest_extra(const bg_suggest_word& w) {
    if (w.list <= 0 || w.list >= B_GLOB_CT) return;
    if (OP[OPT_DEEP_SPELL].value == 0 || lar_ct != 0) return;
    const std::string_view s = w.word;
    if (s.size() <= 5 || s.find('\'') != std::string_view::npos ||
        s.find('-') != std::string_view::npos)
        return;
    for (const arl_rec& e : list_records(b_glob[static_cast<std::size_t>(w.list)])) {
        if (!extra_match(s, e.key)) continue;
        lar_add_text(bg_entry_rank(w.list, e), static_cast<const char*>(e.key), " (EXTRA)");
    }
}
