// SPDX-License-Identifier: GPL-2.0-or-later
// foundation/text/sort_keys.h: the comparisons that order every sorted table and search it.
#pragma once
#include "foundation/base/records.h"
#include "foundation/text/case_tables.h"

#include <algorithm>
#include <iterator>
#include <ranges>
#include <string_view>

// A table must be searched with a comparison that agrees with the one it was sorted with: every
// search comparison below looks at the same string, lowered the same way, as the first criterion
// of the sort comparison its tables are sorted with (cmp_g, cmp_g_bg with cmp_alpha2; cmp_3 with
// cmp_alpha3; cmp_nt with cmp_alpha_tn; cmp_simple with itself).
//
// Every comparison returns a negative number, 0 or a positive number. A sort comparison takes two
// table elements; a search comparison takes the searched key first and a table element second.
// Every sort comparison is a strict weak order, so std::sort may use it (through sort_less); two
// elements it calls equal may end up in either order after std::sort, in their old order after
// std::stable_sort.
//
// "Without regard to case" means compare_nocase; "exactly" means compare_exact. Neither reads the
// machine's locale.

// Both strings lowered byte by byte (to_lower_cp1251) and compared as unsigned bytes up to the
// first difference; a string that the other one continues comes first.
int compare_nocase(std::string_view a, std::string_view b);
// The same with a NUL-ended b, which it does not measure first: the lookups of every key-value
// list compare with keys of the pool this way.
int compare_nocase(std::string_view a, const char* b);
// The same with a record's string, NUL-ended as well.
inline int compare_nocase(std::string_view a, list_str b) {
    return compare_nocase(a, static_cast<const char*>(b));
}
// compare_nocase of two NUL-ended strings (the same sign), without measuring them first: no byte
// but NUL lowers to NUL, so the lowered bytes end where the strings do.
inline int compare_nocase_z(const char* a, const char* b) {
    for (;; ++a, ++b) {
        const int ca = to_lower_cp1251(static_cast<unsigned char>(*a));
        const int cb = to_lower_cp1251(static_cast<unsigned char>(*b));
        if (ca != cb || ca == 0) return ca - cb;
    }
}
// True when compare_nocase finds no difference. Lowering keeps every byte one byte, so strings of
// other lengths differ without a byte read: most words a phase tests against its few fixed words
// end here.
inline bool equal_nocase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (to_lower_cp1251(static_cast<unsigned char>(a[i])) !=
            to_lower_cp1251(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}
// The same with a NUL-ended b, which it does not measure first.
inline bool equal_nocase(std::string_view a, const char* b) {
    for (std::size_t i = 0; i < a.size(); ++i)
        if (b[i] == '\0' || to_lower_cp1251(static_cast<unsigned char>(a[i])) !=
                                to_lower_cp1251(static_cast<unsigned char>(b[i])))
            return false;
    return b[a.size()] == '\0';
}
// The same with a record's string.
inline bool equal_nocase(std::string_view a, list_str b) {
    return equal_nocase(a, static_cast<const char*>(b));
}
// Whether the word ends with the ending, without regard to case; an ending longer than the word
// does not.
inline bool ends_with_nocase(std::string_view word, std::string_view ending) {
    return word.size() >= ending.size() &&
           equal_nocase(word.substr(word.size() - ending.size()), ending);
}
// Unsigned bytes compared as they are; a string that the other one continues comes first.
int compare_exact(std::string_view a, std::string_view b);
// The same with a NUL-ended b, which it does not measure first.
int compare_exact(std::string_view a, const char* b);
inline int compare_exact(std::string_view a, list_str b) {
    return compare_exact(a, static_cast<const char*>(b));
}

// The string that the "first string of a record" comparisons look at. A record shape of later
// tables (the full-form record, the type-name index entry) joins them by adding its own overload.
inline std::string_view first_string(const arl_rec& r) { return r.key; }
inline std::string_view first_string(const arl3_rec& r) { return r.en; }
inline std::string_view first_string(const g_rec& r) { return r.str; }

// ---- search comparisons: (key, element) ----

// Key with a record's first string, without regard to case: the lookup in every key-value list
// and corpus set.
template <class Rec>
int cmp_g(std::string_view key, const Rec& rec) {
    return compare_nocase(key, first_string(rec));
}
template <>
inline int cmp_g<arl_rec>(std::string_view key, const arl_rec& rec) {
    return compare_nocase(key, rec.key);
}
// The same comparison, under the name the Bulgarian lists and the full-form table use.
template <class Rec>
int cmp_g_bg(std::string_view key, const Rec& rec) {
    return compare_nocase(key, first_string(rec));
}
// The same comparison, under the name the lookups of type names use.
template <class Rec>
int cmp_nt(std::string_view key, const Rec& rec) {
    return compare_nocase(key, first_string(rec));
}
// The same comparison, under the name the sentence tables and the text engine's tables use.
template <class Rec>
int cmp_3(std::string_view key, const Rec& rec) {
    return compare_nocase(key, first_string(rec));
}
// Key with the string of a collector record, exactly.
int cmp_in_g(std::string_view key, const g_rec& rec);
// Key with the string of a collector record, without regard to case.
int cmpcase_in_g(std::string_view key, const g_rec& rec);

// ---- comparisons of the strings that elements of a pointer array point to ----

// Without regard to case; the token scanner of the text engine sorts and searches with it.
int cmp_strcasecmp(std::string_view a, std::string_view b);
// Without regard to case; sorts and searches the fixed lists (the key is a string like the
// elements).
int cmp_simple(std::string_view a, std::string_view b);
// Without regard to case; a sort.
int cmp_bsearch(std::string_view a, std::string_view b);
// Exactly.
int cmp_tok_strcmp_nm(std::string_view a, std::string_view b);
// UTF-16 strings exactly, by 16-bit code unit.
int cmp_alphaW(std::u16string_view a, std::u16string_view b);

// ---- sort comparisons of records by their first strings, without regard to case ----

// Sorts the type-name index.
template <class Rec>
int cmp_alpha_tn(const Rec& a, const Rec& b) {
    return compare_nocase(first_string(a), first_string(b));
}
// Orders records by their keys alone, leaving records of one key in any order.
template <class Rec>
int cmp_alpha(const Rec& a, const Rec& b) {
    return compare_nocase(first_string(a), first_string(b));
}
// Sorts the sentence tables by English sentence.
template <class Rec>
int cmp_alpha3(const Rec& a, const Rec& b) {
    return compare_nocase(first_string(a), first_string(b));
}

// ---- key-value records ----

// Key without regard to case; for equal keys a record without value comes first, two values are
// compared without regard to case. Sorts every key-value list after loading and after additions.
// Two records with equal keys and no value, or with equal values, are equal: std::stable_sort
// keeps such lines in file order, so the first of them in the file stays first.
int cmp_alpha2(const arl_rec& a, const arl_rec& b);
// The decimal reading of the value (leading white space, a sign, digits; no digits, or no value,
// reads as 0), larger first; equal numbers by key without regard to case.
int cmp_num_comment(const arl_rec& a, const arl_rec& b);

// ---- collector records ----

// Count, larger first; equal counts are equal.
int cmp_g_ct(const g_rec& a, const g_rec& b);
// Count, larger first; then string exactly.
int cmp_g_strcmp_ct_nm(const g_rec& a, const g_rec& b);
// Count, larger first; then string without regard to case.
int cmp_g_strcasecmp_ct_nm(const g_rec& a, const g_rec& b);
// String without regard to case; then count, larger first.
int cmp_g_strcasecmp_nm_ct2(const g_rec& a, const g_rec& b);
// String without regard to case; then count, larger first (the same order as the one above).
int cmp_g_strcasecmp_nm_ct(const g_rec& a, const g_rec& b);
// String without regard to case.
int cmp_g_strcasecmp_nm(const g_rec& a, const g_rec& b);
// String exactly.
int cmp_g_strcmp_nm(const g_rec& a, const g_rec& b);
// The address of the string, lower first: puts records back into the order their strings were
// stored in the arena.
int cmp_g_pointer_nm(const g_rec& a, const g_rec& b);

// ---- use with the standard algorithms ----

// Less-than for std::sort and std::stable_sort: std::sort(b, e, sort_less<cmp_alpha2>{}).
// A template comparison is named with its record: sort_less<cmp_alpha3<arl3_rec>>.
template <auto Cmp>
struct sort_less {
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
        return Cmp(a, b) < 0;
    }
};

// Less-than between a key and the elements, for std::lower_bound, std::upper_bound and
// std::equal_range over a table sorted with an agreeing sort comparison.
template <auto Cmp>
struct search_less {
    template <class Elem>
    bool operator()(const Elem& elem, std::string_view key) const {
        return Cmp(key, elem) > 0;
    }
    template <class Elem>
    bool operator()(std::string_view key, const Elem& elem) const {
        return Cmp(key, elem) < 0;
    }
};

// Binary search of a sorted table: the first element that Cmp calls equal to key, or nullptr.
template <auto Cmp, std::ranges::contiguous_range Table>
auto find_sorted(std::string_view key, Table&& table) -> decltype(std::ranges::data(table)) {
    const auto first = std::ranges::begin(table);
    const auto last = std::ranges::end(table);
    const auto it = std::lower_bound(first, last, key, search_less<Cmp>{});
    if (it == last || Cmp(key, *it) != 0) return nullptr;
    return std::ranges::data(table) + (it - first);
}

// Whether a sorted built-in word table holds the word (cmp_simple: without regard to case).
template <std::ranges::contiguous_range Table>
bool in_fixed(Table&& table, std::string_view word) {
    return find_sorted<cmp_simple>(word, table) != nullptr;
}
