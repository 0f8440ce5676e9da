// SPDX-License-Identifier: GPL-2.0-or-later
// The comparisons that fix the order of every sorted table and its searches.
#include "foundation/text/sort_keys.h"

#include "foundation/text/case_tables.h"

#include <cstdint>
#include <functional>
#include <limits>

namespace {

// Counts are compared by value: a subtraction would wrap for counts of 2^31 and more and then
// break the order.
int by_count_larger_first(std::uint32_t a, std::uint32_t b) {
    if (a == b) return 0;
    return a > b ? -1 : 1;
}

int three_way(std::int64_t a, std::int64_t b) {
    if (a == b) return 0;
    return a < b ? -1 : 1;
}

bool is_white(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The decimal reading of a text: white space, an optional sign, digits; whatever follows ends the
// number. A number too large for 64 bits stays at the largest value.
std::int64_t decimal_reading(const char* text) {
    if (text == nullptr) return 0;
    while (is_white(*text)) ++text;
    bool negative = false;
    if (*text == '+' || *text == '-') negative = *text++ == '-';
    constexpr std::int64_t limit = std::numeric_limits<std::int64_t>::max();
    std::int64_t n = 0;
    for (; *text >= '0' && *text <= '9'; ++text) {
        const int digit = *text - '0';
        n = n > (limit - digit) / 10 ? limit : n * 10 + digit;
    }
    return negative ? -n : n;
}

}  // namespace

// compare_nocase_z stops at the first lowered NUL.
static_assert([] {
    for (unsigned c = 1; c < 256; ++c)
        if (to_lower_cp1251(static_cast<unsigned char>(c)) == 0) return false;
    return true;
}());

int compare_nocase(std::string_view a, std::string_view b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const int ca = to_lower_cp1251(static_cast<unsigned char>(a[i]));
        const int cb = to_lower_cp1251(static_cast<unsigned char>(b[i]));
        if (ca != cb) return ca - cb;
    }
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

int compare_nocase(std::string_view a, const char* b) {
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (b[i] == '\0') return 1;
        const int ca = to_lower_cp1251(static_cast<unsigned char>(a[i]));
        const int cb = to_lower_cp1251(static_cast<unsigned char>(b[i]));
        if (ca != cb) return ca - cb;
    }
    return b[a.size()] == '\0' ? 0 : -1;
}

int compare_exact(std::string_view a, std::string_view b) {
    // char_traits<char> compares as unsigned char, like memcmp.
    const int c = a.compare(b);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

int compare_exact(std::string_view a, const char* b) {
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (b[i] == '\0') return 1;
        const auto ca = static_cast<unsigned char>(a[i]);
        const auto cb = static_cast<unsigned char>(b[i]);
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    return b[a.size()] == '\0' ? 0 : -1;
}

int cmp_in_g(std::string_view key, const g_rec& rec) { return compare_exact(key, rec.str); }

int cmpcase_in_g(std::string_view key, const g_rec& rec) { return compare_nocase(key, rec.str); }

int cmp_strcasecmp(std::string_view a, std::string_view b) { return compare_nocase(a, b); }

int cmp_simple(std::string_view a, std::string_view b) { return compare_nocase(a, b); }

int cmp_bsearch(std::string_view a, std::string_view b) { return compare_nocase(a, b); }

int cmp_tok_strcmp_nm(std::string_view a, std::string_view b) { return compare_exact(a, b); }

int cmp_alphaW(std::u16string_view a, std::u16string_view b) {
    const int c = a.compare(b);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// Its callers look only at the sign: the keys and values, NUL-ended, are not measured first (the
// start-up sorts a list of some fifty thousand pairs with it).
int cmp_alpha2(const arl_rec& a, const arl_rec& b) {
    if (const int c = compare_nocase_z(a.key, b.key); c != 0) return c;
    // A key alone before the same key with a value: calling them equal, as a value-less line
    // would be to either neighbour, is no order at all once a third line has a value.
    if (a.value == nullptr || b.value == nullptr) {
        if (a.value == b.value) return 0;
        return a.value == nullptr ? -1 : 1;
    }
    return compare_nocase_z(a.value, b.value);
}

int cmp_num_comment(const arl_rec& a, const arl_rec& b) {
    if (const int c = three_way(decimal_reading(b.value), decimal_reading(a.value)); c != 0)
        return c;
    return compare_nocase(a.key, b.key);
}

int cmp_g_ct(const g_rec& a, const g_rec& b) { return by_count_larger_first(a.count, b.count); }

int cmp_g_strcmp_ct_nm(const g_rec& a, const g_rec& b) {
    if (const int c = by_count_larger_first(a.count, b.count); c != 0) return c;
    return compare_exact(a.str, b.str);
}

int cmp_g_strcasecmp_ct_nm(const g_rec& a, const g_rec& b) {
    if (const int c = by_count_larger_first(a.count, b.count); c != 0) return c;
    return compare_nocase(a.str, b.str);
}

int cmp_g_strcasecmp_nm_ct2(const g_rec& a, const g_rec& b) {
    if (const int c = compare_nocase(a.str, b.str); c != 0) return c;
    return by_count_larger_first(a.count, b.count);
}

int cmp_g_strcasecmp_nm_ct(const g_rec& a, const g_rec& b) {
    // Compared as the order it stands for (string, then count, larger first), not by gluing each
    // string to the other record's count as text: that text order turns round when a count has
    // ten digits or a longer string goes on with a character below the blank.
    return cmp_g_strcasecmp_nm_ct2(a, b);
}

int cmp_g_strcasecmp_nm(const g_rec& a, const g_rec& b) { return compare_nocase(a.str, b.str); }

int cmp_g_strcmp_nm(const g_rec& a, const g_rec& b) { return compare_exact(a.str, b.str); }

int cmp_g_pointer_nm(const g_rec& a, const g_rec& b) {
    // std::less orders any two pointers, also those into different arenas.
    const std::less<const char*> less;
    if (less(a.str, b.str)) return -1;
    return less(b.str, a.str) ? 1 : 0;
}
