// SPDX-License-Identifier: GPL-2.0-or-later
#include "foundation/text/sort_keys.h"

#include "foundation/text/case_tables.h"
#include "foundation/base/encoding.h"
#include "tests/support/literals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <random>
#include <string>
#include <tuple>
#include <vector>

namespace {

// The checks are about the sign of a comparison and not its size, so results are reduced to -1, 0
// or 1 first. sign(7) is 1 - 0 = 1 and sign(-7) is 0 - 1 = -1; after that, swapped arguments can
// be checked with a plain minus.
int sign(int v) { return (v > 0) - (v < 0); }

// Keeps the Windows-1251 texts that the records of one test point to, as a list's text buffer
// does.
class text_pool {
public:
    // Takes UTF-8, stores it as code page bytes and returns a NUL-ended pointer that stays good as
    // long as the pool lives. It must not be given a null pointer, since a string_view cannot be
    // built from one; callers test for missing values first.
    const char* add(std::string_view utf8) {
        texts_.push_back(test::cp(utf8));
        return texts_.back().c_str();
    }

private:
    // A deque leaves its elements where they are when it grows at the end. A vector would move the
    // strings, and with short texts stored inside the string object the pointers already handed
    // out would dangle.
    std::deque<std::string> texts_;
};

std::string shown(const char* cp1251) { return cp1251 ? test::u8_of_cp(cp1251) : "(none)"; }

// ---- case tables ----

// The case partner of a character by the Unicode rule for the scripts the code page holds, as an
// independent check of our byte tables.
char16_t unicode_lower(char16_t c) {
    // Basic letters lie 0x20 apart and the extra Cyrillic ones 0x50: Я at 0x042F gives 0x044F, Ё
    // at 0x0401 gives 0x0451.
    if (c >= u'A' && c <= u'Z') return c + 0x20;
    if (c >= 0x0410 && c <= 0x042F) return c + 0x20;
    if (c >= 0x0400 && c <= 0x040F) return c + 0x50;
    if (c == 0x0490) return 0x0491;
    return c;
}
// The reverse of unicode_lower with the same distances. The ranges are those of the small letters,
// so a capital passes through unchanged.
char16_t unicode_upper(char16_t c) {
    if (c >= u'a' && c <= u'z') return c - 0x20;
    if (c >= 0x0430 && c <= 0x044F) return c - 0x20;
    if (c >= 0x0450 && c <= 0x045F) return c - 0x50;
    if (c == 0x0491) return 0x0490;
    return c;
}

TEST(CaseTables, EveryByteMapsToItsUnicodeCasePartnerInTheCodePage) {
    const auto& table = cp1251_table();
    // Turns a character back into its byte by searching the table, with -1 if the code page does
    // not hold it.
    auto byte_of = [&](char16_t c) -> int {
        for (int b = 0; b < 256; ++b)
            if (table[b] == c) return b;
        return -1;
    };
    for (int b = 0; b < 256; ++b) {
        SCOPED_TRACE(b);
        const int lower = byte_of(unicode_lower(table[b]));
        const int upper = byte_of(unicode_upper(table[b]));
        // A byte whose partner has no place in the code page is expected to map to itself, as are
        // signs and digits, for which unicode_lower and unicode_upper return their argument.
        EXPECT_EQ(to_lower_cp1251(static_cast<unsigned char>(b)), lower < 0 ? b : lower);
        EXPECT_EQ(to_upper_cp1251(static_cast<unsigned char>(b)), upper < 0 ? b : upper);
    }
}

TEST(CaseTables, GivenPairsAreTheLettersTheLeadListed) {
    const struct {
        const char* letters;
        unsigned char upper, lower;
    } cases[] = {
        {"Ёё", 0xA8, 0xB8}, {"Ђђ", 0x80, 0x90}, {"Ѓѓ", 0x81, 0x83}, {"Љљ", 0x8A, 0x9A},
        {"Њњ", 0x8C, 0x9C}, {"Ќќ", 0x8D, 0x9D}, {"Ћћ", 0x8E, 0x9E}, {"Џџ", 0x8F, 0x9F},
        {"Ўў", 0xA1, 0xA2}, {"Јј", 0xA3, 0xBC}, {"Ґґ", 0xA5, 0xB4}, {"Єє", 0xAA, 0xBA},
        {"Іі", 0xB2, 0xB3}, {"Її", 0xAF, 0xBF}, {"Ѕѕ", 0xBD, 0xBE}, {"Яя", 0xDF, 0xFF},
        {"Аа", 0xC0, 0xE0}, {"Zz", 'Z', 'z'},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.letters);
        const std::string bytes = test::cp(c.letters);
        ASSERT_EQ(bytes.size(), 2u);
        // The hex values of the row are first checked against the conversion, so that a mistyped
        // row is told apart from a wrong case table. The cast is needed because char may be
        // signed, and 0xA8 would then compare as -88.
        EXPECT_EQ(static_cast<unsigned char>(bytes[0]), c.upper);
        EXPECT_EQ(static_cast<unsigned char>(bytes[1]), c.lower);
        EXPECT_EQ(to_lower_cp1251(c.upper), c.lower);
        EXPECT_EQ(to_upper_cp1251(c.lower), c.upper);
    }
    // Signs that are no letters stay as they are.
    for (const unsigned char b : {0x00, 0x5F, 0x98, 0xB5, 0xB9, 0xA0, 0x96}) {
        // 0x00 is among these bytes because it ends the keys; a case mapping that changed it would
        // lose the end of the text.
        EXPECT_EQ(to_lower_cp1251(b), b);
        EXPECT_EQ(to_upper_cp1251(b), b);
    }
}

// ---- the two string comparisons ----

TEST(SortKeys, CompareNocaseLowersBothAndComparesUnsignedBytes) {
    // Worked through: "Б" is C1 and lowers to E1, "в" is E2, so the result is negative. "Z" lowers
    // to 7A, above "_" at 5F. "ё" is B8 and "а" is E0, so ё comes before а here, unlike in the
    // alphabet.
    const struct {
        const char* name;
        const char* a;
        const char* b;
        int expected;
    } cases[] = {
        {"cyrillic capital first letter", "Ябълка", "ябълка", 0},
        {"all capitals", "ЯБЪЛКА", "ябълка", 0},
        {"latin", "Apple", "aPPLE", 0},
        {"yo", "Ёж", "ёж", 0},
        {"serbian dje", "Ђак", "ђак", 0},
        {"ukrainian ghe", "Ґанок", "ґанок", 0},
        {"alphabet order across case", "Б", "в", -1},
        {"prefix first", "ябълк", "Ябълка", -1},
        {"empty first", "", "а", -1},
        {"both empty", "", "", 0},
        // Lowering, not raising: "z" is above "_", "Z" would be below it.
        {"letters are lowered", "Z", "_", 1},
        // Unsigned bytes: Cyrillic (C0-FF) after Latin.
        {"cyrillic after latin", "а", "z", 1},
        {"yo before a", "ё", "а", -1},
        {"first difference decides", "абв", "аг", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string a = test::cp(c.a), b = test::cp(c.b);
        EXPECT_EQ(sign(compare_nocase(a, b)), c.expected);
        // Asked the other way round, the answer must be the opposite, and 0 must stay 0; a
        // comparison that failed this would be no order to sort or search by.
        EXPECT_EQ(sign(compare_nocase(b, a)), -c.expected);
        // A list key is NUL-ended: its comparison, which does not measure it, gives the same.
        EXPECT_EQ(sign(compare_nocase(a, b.c_str())), c.expected);
        EXPECT_EQ(sign(compare_nocase(b, a.c_str())), -c.expected);
        EXPECT_EQ(sign(cmp_g(a, arl_rec{b.c_str(), nullptr})), c.expected);
        // Both NUL-ended, neither measured.
        EXPECT_EQ(sign(compare_nocase_z(a.c_str(), b.c_str())), c.expected);
        EXPECT_EQ(sign(compare_nocase_z(b.c_str(), a.c_str())), -c.expected);
        // The equality tests, measured or not, agree with the order.
        EXPECT_EQ(equal_nocase(a, b), c.expected == 0);
        EXPECT_EQ(equal_nocase(b, std::string_view(a)), c.expected == 0);
        EXPECT_EQ(equal_nocase(a, b.c_str()), c.expected == 0);
        EXPECT_EQ(equal_nocase(b, a.c_str()), c.expected == 0);
    }
    // A word with a NUL inside is not the key that ends there.
    const char key[] = "ab\0cd";
    // The length 4 is given because a view built from the literal alone would stop at the NUL and
    // equal the key. The bare pointer key is read up to its NUL, so it stands for "ab", and the
    // four bytes must not match it.
    EXPECT_FALSE(equal_nocase(std::string_view("ab\0c", 4), key));
    EXPECT_FALSE(equal_nocase(std::string_view("ab\0c", 4), std::string_view("ab")));
}

TEST(SortKeys, CompareExactTakesBytesAsTheyAre) {
    // By byte value "Я" is DF and "я" is FF, so the capital comes first. "z" is 7A and "а" is E0,
    // an order that holds for unsigned bytes and would turn round with signed ones.
    const struct {
        const char* name;
        const char* a;
        const char* b;
        int expected;
    } cases[] = {
        {"capital before small", "Ябълка", "ябълка", -1},
        {"latin capital before small", "Apple", "apple", -1},
        {"unsigned bytes", "z", "а", -1},
        {"prefix first", "ab", "abc", -1},
        {"equal", "ёж", "ёж", 0},
        {"underscore after capitals", "_", "Z", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string a = test::cp(c.a), b = test::cp(c.b);
        EXPECT_EQ(sign(compare_exact(a, b)), c.expected);
        EXPECT_EQ(sign(compare_exact(b, a)), -c.expected);
    }
}

// ---- search comparisons ----

struct search_case {
    const char* key;
    const char* found;  // the first string of the record found, or nullptr for none
};

// A Bulgarian and English list with a value-less line, the way the reader hands it over.
const search_case word_list_searches[] = {
    {"Ябълка", "ябълка"}, {"ЯБЪЛКА", "ябълка"}, {"ябълка", "ябълка"}, {"ябълк", nullptr},
    {"ябълкаа", nullptr}, {"Ёж", "ёж"},         {"ЁЖ", "ёж"},         {"ЂАК", "ђак"},
    {"APPLE", "apple"},   {"", nullptr},        {"я", nullptr},       {"zzz", nullptr},
    {"Круша", "круша"},   {"a", "a"},
};
// Left unsorted and in UTF-8: each test converts and sorts the list itself, in an order that suits
// its search. It holds "a" beside "apple", so a search must not settle for a prefix.
const char* const word_list_keys[] = {"ябълка", "круша", "ёж", "ђак", "apple", "a", "кръст"};

// One body for several search comparisons, chosen at compile time. The function returns void
// because the ASSERT macros leave it with a plain return.
template <auto Cmp>
void expect_word_list_searches(const char* name) {
    SCOPED_TRACE(name);
    text_pool pool;
    std::vector<arl_rec> list;
    for (const char* k : word_list_keys) list.push_back({pool.add(k), pool.add("стойност")});
    // Gives "кръст" a second record that differs in case and has no value, so that the searches
    // run over a duplicate key and a null value pointer.
    list.push_back({pool.add("Кръст"), nullptr});
    // The list is sorted by key and then by value but searched by key alone. That works because
    // sorting by key first keeps records with equal keys together; a binary search on a list in
    // another order could miss keys that are there.
    std::sort(list.begin(), list.end(), sort_less<cmp_alpha2>{});
    for (const search_case& c : word_list_searches) {
        SCOPED_TRACE(c.key);
        const std::string key = test::cp(c.key);
        const arl_rec* hit = find_sorted<Cmp>(key, list);
        if (c.found == nullptr) {
            EXPECT_EQ(hit, nullptr) << shown(hit ? hit->key : nullptr);
        } else {
            ASSERT_NE(hit, nullptr);
            EXPECT_EQ(shown(hit->key), c.found);
        }
    }
}

TEST(SortKeys, KeyValueSearchesFindWordsWithoutRegardToCase) {
    expect_word_list_searches<cmp_g<arl_rec>>("cmp_g");
    expect_word_list_searches<cmp_g_bg<arl_rec>>("cmp_g_bg");
    expect_word_list_searches<cmp_nt<arl_rec>>("cmp_nt");
}

TEST(SortKeys, SentenceSearchFindsTheEnglishSentenceWithoutRegardToCase) {
    text_pool pool;
    std::vector<arl3_rec> table = {
        {pool.add("Good_morning"), pool.add("Добро утро"), '.', '.'},
        {pool.add("how_are_you"), pool.add("Как си"), '?', '?'},
        {pool.add("Thank_you"), pool.add("Благодаря"), '!', 0},
    };
    std::sort(table.begin(), table.end(), sort_less<cmp_alpha3<arl3_rec>>{});
    const search_case cases[] = {
        {"good_MORNING", "Good_morning"}, {"How_are_you", "how_are_you"},
        {"thank_you", "Thank_you"},       {"Thank", nullptr},
        {"Добро утро", nullptr},  // the Bulgarian side is not the key
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // The converted key is a temporary that ends with this statement. hit refers to a record
        // of the table, so it can still be used afterwards.
        const arl3_rec* hit = find_sorted<cmp_3<arl3_rec>>(test::cp(c.key), table);
        if (c.found == nullptr) {
            EXPECT_EQ(hit, nullptr);
        } else {
            ASSERT_NE(hit, nullptr);
            EXPECT_EQ(shown(hit->en), c.found);
        }
    }
}

TEST(SortKeys, CollectorSearchesExactlyOrWithoutRegardToCase) {
    text_pool pool;
    std::vector<g_rec> exact = {{pool.add("ябълка"), 3},
                                {pool.add("Ябълка"), 1},
                                {pool.add("круша"), 7},
                                {pool.add("Apple"), 2}};
    std::vector<g_rec> nocase = exact;
    // Each search needs its own order. By exact bytes the list runs Apple, Ябълка, круша, ябълка,
    // with another word between the two spellings of one word; without regard to case those two
    // are neighbours.
    std::sort(exact.begin(), exact.end(), sort_less<cmp_g_strcmp_nm>{});
    std::sort(nocase.begin(), nocase.end(), sort_less<cmp_g_strcasecmp_nm>{});
    const struct {
        const char* key;
        const char* exact_found;
        const char* nocase_found;  // either of two case variants may be found: compared lowered
    } cases[] = {
        {"ябълка", "ябълка", "ябълка"}, {"Ябълка", "Ябълка", "ябълка"},
        {"ЯБЪЛКА", nullptr, "ябълка"},  {"apple", nullptr, "apple"},
        {"Apple", "Apple", "apple"},    {"круш", nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        const std::string key = test::cp(c.key);
        const g_rec* e = find_sorted<cmp_in_g>(key, exact);
        const g_rec* n = find_sorted<cmpcase_in_g>(key, nocase);
        if (c.exact_found == nullptr) {
            EXPECT_EQ(e, nullptr);
        } else {
            ASSERT_NE(e, nullptr);
            EXPECT_EQ(shown(e->str), c.exact_found);
        }
        if (c.nocase_found == nullptr) {
            EXPECT_EQ(n, nullptr);
        } else {
            ASSERT_NE(n, nullptr);
            EXPECT_EQ(compare_nocase(n->str, test::cp(c.nocase_found)), 0) << shown(n->str);
        }
    }
}

template <auto Cmp>
void expect_fixed_list_searches(const char* name) {
    SCOPED_TRACE(name);
    text_pool pool;
    std::vector<const char*> list;
    for (const char* k : word_list_keys) list.push_back(pool.add(k));
    std::sort(list.begin(), list.end(), sort_less<Cmp>{});
    for (const search_case& c : word_list_searches) {
        SCOPED_TRACE(c.key);
        // The elements are pointers themselves, so the result is a pointer to an element and is
        // dereferenced once more to reach the text.
        const char* const* hit = find_sorted<Cmp>(test::cp(c.key), list);
        if (c.found == nullptr) {
            EXPECT_EQ(hit, nullptr);
        } else {
            ASSERT_NE(hit, nullptr);
            EXPECT_EQ(shown(*hit), c.found);
        }
    }
}

TEST(SortKeys, PointerArraySearchesFindWordsWithoutRegardToCase) {
    expect_fixed_list_searches<cmp_simple>("cmp_simple");
    expect_fixed_list_searches<cmp_strcasecmp>("cmp_strcasecmp");
    expect_fixed_list_searches<cmp_bsearch>("cmp_bsearch");
}

TEST(SortKeys, EveryKeyOfAListSortedByKeyAndValueIsFoundByTheLookup) {
    text_pool pool;
    std::vector<arl_rec> list;
    // The 14 keys take the 7 values in turn, so the three spellings of "кръст" get no value, "б"
    // and "а". "_" lies between the capital and the small Latin letters, so a sort that raised
    // letters and a search that lowered them would disagree about where "_x" belongs.
    const char* const keys[] = {"кръст", "Кръст", "КРЪСТ", "ябълка", "ябълка", "ёж", "Ёж",
                                "е",     "a",     "A_b",   "a_b",    "_x",     "Z",  "ђак"};
    const char* const values[] = {nullptr, "б", "а", nullptr, "Б", "", "x"};
    for (std::size_t i = 0; i < std::size(keys); ++i) {
        const char* v = values[i % std::size(values)];
        list.push_back({pool.add(keys[i]), v ? pool.add(v) : nullptr});
    }
    std::sort(list.begin(), list.end(), sort_less<cmp_alpha2>{});
    for (const arl_rec& r : list) {
        SCOPED_TRACE(shown(r.key));
        const arl_rec* hit = find_sorted<cmp_g<arl_rec>>(r.key, list);
        ASSERT_NE(hit, nullptr);
        // Equal keys leave open which of their records is found, so the key is compared and not
        // the whole record.
        EXPECT_EQ(compare_nocase(hit->key, r.key), 0);
        std::string upper(r.key);
        for (char& c : upper) c = static_cast<char>(to_upper_cp1251(static_cast<unsigned char>(c)));
        EXPECT_NE(find_sorted<cmp_g<arl_rec>>(upper, list), nullptr);
    }
}

// ---- sort comparisons ----

TEST(SortKeys, KeyValueOrderIsKeyThenValueWithAMissingValueFirst) {
    // The key decides first and the value second. A null value stands before a value, even an
    // empty one, while two null values are equal, so "missing" and "empty" must stay distinct in
    // the comparison.
    const struct {
        const char* name;
        const char* key_a;
        const char* value_a;
        const char* key_b;
        const char* value_b;
        int expected;
    } cases[] = {
        {"values order equal keys", "ключ", "b", "ключ", "a", 1},
        {"values without regard to case", "ключ", "Б", "ключ", "а", 1},
        {"equal values", "ключ", "А", "КЛЮЧ", "а", 0},
        {"key decides before value", "Б", "a", "а", "z", 1},
        {"key alone before key with value", "ключ", nullptr, "ключ", "a", -1},
        {"key alone before key with empty value", "ключ", nullptr, "ключ", "", -1},
        {"two keys alone are equal", "ключ", nullptr, "КЛЮЧ", nullptr, 0},
        {"key alone still after a smaller key", "я", nullptr, "а", "x", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        text_pool pool;
        const arl_rec a{pool.add(c.key_a), c.value_a ? pool.add(c.value_a) : nullptr};
        const arl_rec b{pool.add(c.key_b), c.value_b ? pool.add(c.value_b) : nullptr};
        EXPECT_EQ(sign(cmp_alpha2(a, b)), c.expected);
        EXPECT_EQ(sign(cmp_alpha2(b, a)), -c.expected);
    }
}

TEST(SortKeys, NumericValueOrderPutsTheLargerNumberFirst) {
    // The larger number yields -1. "-1" comes after a missing value because that counts as 0. A
    // number too long to hold stops at 9223372036854775807: it is still above 9223372036854775806,
    // but ties with 9223372036854775807, and then the key decides, "b" after "a".
    const struct {
        const char* name;
        const char* key_a;
        const char* value_a;
        const char* key_b;
        const char* value_b;
        int expected;
    } cases[] = {
        {"larger first", "a", "10", "b", "9", -1},
        {"leading blanks and sign", "a", "  12", "b", "+3", -1},
        {"negative after missing", "a", "-1", "b", nullptr, 1},
        {"text after the number is ignored", "a", "7x", "b", "7", -1},
        {"no digits read as 0, then key", "б", "abc", "А", nullptr, 1},
        {"equal numbers by key without regard to case", "Ябълка", "5", "круша", "5", 1},
        {"too many digits stay largest", "a", "99999999999999999999999", "b", "1", -1},
        {"too many digits above the largest but one", "a", "99999999999999999999999", "b",
         "9223372036854775806", -1},
        {"too many digits equal the largest, then key", "b", "99999999999999999999999", "a",
         "9223372036854775807", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        text_pool pool;
        const arl_rec a{pool.add(c.key_a), c.value_a ? pool.add(c.value_a) : nullptr};
        const arl_rec b{pool.add(c.key_b), c.value_b ? pool.add(c.value_b) : nullptr};
        EXPECT_EQ(sign(cmp_num_comment(a, b)), c.expected);
        EXPECT_EQ(sign(cmp_num_comment(b, a)), -c.expected);
    }
}

using g_cmp = int (*)(const g_rec&, const g_rec&);

TEST(SortKeys, CollectorOrders) {
    const struct {
        const char* name;
        // The comparison is part of the row, so one loop can show how the orders differ:
        // cmp_g_strcasecmp_ct_nm puts "я" with 9 before "а" with 3, as the count comes first,
        // while cmp_g_strcasecmp_nm_ct puts "ab" with 1 before "abc" with 9, as the string does.
        g_cmp cmp;
        const char* str_a;
        std::uint32_t count_a;
        const char* str_b;
        std::uint32_t count_b;
        int expected;
    } cases[] = {
        {"ct: larger count first", cmp_g_ct, "b", 5, "a", 3, -1},
        {"ct: no tie-break", cmp_g_ct, "b", 5, "a", 5, 0},
        // Counts of 2^31 and more: a subtraction as signed numbers would turn these round.
        {"ct: counts beyond 2^31", cmp_g_ct, "a", 0x80000000u, "b", 1, -1},
        {"ct: largest counts", cmp_g_ct, "a", 0xFFFFFFFFu, "b", 0, -1},
        {"strcmp_ct_nm: count first", cmp_g_strcmp_ct_nm, "b", 5, "a", 3, -1},
        {"strcmp_ct_nm: capital before small", cmp_g_strcmp_ct_nm, "Apple", 5, "apple", 5, -1},
        {"strcmp_ct_nm: cyrillic capital first", cmp_g_strcmp_ct_nm, "Ябълка", 5, "ябълка", 5, -1},
        {"strcasecmp_ct_nm: count first", cmp_g_strcasecmp_ct_nm, "я", 9, "а", 3, -1},
        {"strcasecmp_ct_nm: then string", cmp_g_strcasecmp_ct_nm, "Б", 3, "а", 3, 1},
        {"strcasecmp_ct_nm: case ignored", cmp_g_strcasecmp_ct_nm, "Б", 3, "б", 3, 0},
        {"nm_ct2: prefix first", cmp_g_strcasecmp_nm_ct2, "ab", 1, "abc", 9, -1},
        {"nm_ct2: equal strings, larger count", cmp_g_strcasecmp_nm_ct2, "ABC", 3, "abc", 7, 1},
        {"nm_ct: prefix first", cmp_g_strcasecmp_nm_ct, "ab", 1, "abc", 9, -1},
        {"nm_ct: equal strings, larger count", cmp_g_strcasecmp_nm_ct, "ABC", 3, "abc", 7, 1},
        {"nm_ct: cyrillic prefix", cmp_g_strcasecmp_nm_ct, "Къс", 2, "късмет", 1, -1},
        // A count text of ten digits would follow the shorter string and outweigh the "0".
        {"nm_ct: ten-digit count", cmp_g_strcasecmp_nm_ct, "ab", 1000000000u, "ab0", 1, -1},
        // A TAB sorts below the padding blank of a count text.
        {"nm_ct: control character after prefix", cmp_g_strcasecmp_nm_ct, "ab", 5, "ab\t", 5, -1},
        {"nm: case ignored", cmp_g_strcasecmp_nm, "ЁЖ", 1, "ёж", 2, 0},
        {"strcmp_nm: exact", cmp_g_strcmp_nm, "ЁЖ", 1, "ёж", 2, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        text_pool pool;
        const g_rec a{pool.add(c.str_a), c.count_a};
        const g_rec b{pool.add(c.str_b), c.count_b};
        EXPECT_EQ(sign(c.cmp(a, b)), c.expected);
        EXPECT_EQ(sign(c.cmp(b, a)), -c.expected);
    }
}

TEST(SortKeys, PointerOrderPutsRecordsBackInArenaOrder) {
    const char arena[] = "one\0two\0three";
    // The texts start at 0, 4 and 8 of one array, which makes their addresses comparable. By
    // spelling the records would come out as one, three, two, so the expected order can be told
    // from an alphabetical one.
    std::vector<g_rec> records = {{arena + 8, 1}, {arena, 3}, {arena + 4, 2}};
    std::sort(records.begin(), records.end(), sort_less<cmp_g_pointer_nm>{});
    EXPECT_STREQ(records[0].str, "one");
    EXPECT_STREQ(records[1].str, "two");
    EXPECT_STREQ(records[2].str, "three");
}

TEST(SortKeys, ExactPointerAndUtf16OrdersUseUnsignedUnits) {
    EXPECT_LT(cmp_tok_strcmp_nm("Z", "a"), 0);
    EXPECT_LT(cmp_tok_strcmp_nm("z", test::cp("а")), 0);
    EXPECT_EQ(cmp_tok_strcmp_nm("", ""), 0);
    EXPECT_LT(cmp_alphaW(u"Б", u"а"), 0);       // capital Cyrillic below small
    EXPECT_LT(cmp_alphaW(u"z", u"\u8000"), 0);  // units above 0x7FFF are not negative
    EXPECT_LT(cmp_alphaW(u"ab", u"abc"), 0);
    EXPECT_EQ(cmp_alphaW(u"ёж", u"ёж"), 0);
}

// ---- every sort comparison is a strict weak order ----

// Irreflexive, asymmetric, transitive, and "neither is less" transitive: what std::sort needs.
template <class T, class Cmp>
void expect_strict_weak_order(const std::vector<T>& items, Cmp cmp, const char* name) {
    SCOPED_TRACE(name);
    const std::size_t n = items.size();
    // Each ordered pair is compared once and its sign kept in row i, column j. The triple loop
    // below then just reads numbers: for 126 records that is 15,876 comparisons in place of
    // millions.
    std::vector<int> s(n * n);
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j < n; ++j) s[i * n + j] = sign(cmp(items[i], items[j]));
    for (std::size_t i = 0; i < n; ++i) {
        ASSERT_EQ(s[i * n + i], 0) << "element " << i << " is not equal to itself";
        for (std::size_t j = 0; j < n; ++j) {
            // Covers both directions at once: if i comes before j, then j must come after i, and a
            // 0 must be 0 both ways.
            ASSERT_EQ(s[i * n + j], -s[j * n + i]) << "elements " << i << ", " << j;
            for (std::size_t k = 0; k < n; ++k) {
                const char* broken = nullptr;
                if (s[i * n + j] < 0 && s[j * n + k] < 0 && s[i * n + k] >= 0)
                    broken = "order not transitive";
                // Equality can fail where the order does not: if a equals b and b equals c but a
                // comes before c, there are no consistent groups of equal elements, and std::sort
                // has undefined behaviour.
                if (s[i * n + j] == 0 && s[j * n + k] == 0 && s[i * n + k] != 0)
                    broken = "equality not transitive";
                ASSERT_EQ(broken, nullptr) << "elements " << i << ", " << j << ", " << k;
            }
        }
    }
}

// Keys and values that meet in every way the comparisons tell apart: case variants, Ё, prefixes,
// a missing and an empty value, numbers.
struct fixture_lists {
    // Owns the texts that arl, arl3, g and strings point to, so a copy of this struct would still
    // point into the original. The tests build it in place and keep it to their end.
    text_pool pool;
    std::vector<arl_rec> arl;
    std::vector<arl3_rec> arl3;
    std::vector<g_rec> g;
    std::vector<const char*> strings;
    std::vector<std::u16string_view> wide;

    fixture_lists() {
        const char* const keys[] = {"ябълка", "Ябълка", "ЯБЪЛКА", "ябълк", "ёж",  "Ёж", "е",
                                    "apple",  "Apple",  "_x",     "Z",     "ђак", "ab", "ab\t"};
        const char* const values[] = {nullptr, "a", "b", "B", "", "10", " 9", "-3", "x7"};
        for (const char* k : keys)
            for (const char* v : values) arl.push_back({pool.add(k), v ? pool.add(v) : nullptr});
        for (const char* k : keys) {
            arl3.push_back({pool.add(k), pool.add("б"), '.', 0});
            strings.push_back(pool.add(k));
            // The count 5 appears twice to give records equal in text and count, and 0x80000000
            // lies beyond the range of a signed 32-bit number.
            for (const std::uint32_t count : {0u, 5u, 5u, 0x80000000u, 1000000000u})
                g.push_back({pool.add(k), count});
        }
        static const std::u16string_view w[] = {u"а", u"Б", u"б", u"ab", u"a", u"", u"\u8000"};
        wide.assign(std::begin(w), std::end(w));
    }
};

TEST(SortKeys, EverySortComparisonIsAStrictWeakOrder) {
    const fixture_lists f;
    expect_strict_weak_order(f.arl, cmp_alpha2, "cmp_alpha2");
    expect_strict_weak_order(f.arl, cmp_num_comment, "cmp_num_comment");
    expect_strict_weak_order(f.arl, cmp_alpha<arl_rec>, "cmp_alpha");
    expect_strict_weak_order(f.arl, cmp_alpha_tn<arl_rec>, "cmp_alpha_tn");
    expect_strict_weak_order(f.arl3, cmp_alpha3<arl3_rec>, "cmp_alpha3");
    const struct {
        const char* name;
        g_cmp cmp;
    } g_orders[] = {
        {"cmp_g_ct", cmp_g_ct},
        {"cmp_g_strcmp_ct_nm", cmp_g_strcmp_ct_nm},
        {"cmp_g_strcasecmp_ct_nm", cmp_g_strcasecmp_ct_nm},
        {"cmp_g_strcasecmp_nm_ct2", cmp_g_strcasecmp_nm_ct2},
        {"cmp_g_strcasecmp_nm_ct", cmp_g_strcasecmp_nm_ct},
        {"cmp_g_strcasecmp_nm", cmp_g_strcasecmp_nm},
        {"cmp_g_strcmp_nm", cmp_g_strcmp_nm},
        {"cmp_g_pointer_nm", cmp_g_pointer_nm},
    };
    for (const auto& o : g_orders) expect_strict_weak_order(f.g, o.cmp, o.name);
    // The comparisons take string_view while the list holds const char*. The wrapper converts at
    // the call, and the pointer c is captured by value because the wrapper outlives the call that
    // makes it.
    auto on_strings = [](int (*c)(std::string_view, std::string_view)) {
        return [c](const char* a, const char* b) { return c(a, b); };
    };
    expect_strict_weak_order(f.strings, on_strings(cmp_simple), "cmp_simple");
    expect_strict_weak_order(f.strings, on_strings(cmp_bsearch), "cmp_bsearch");
    expect_strict_weak_order(f.strings, on_strings(cmp_strcasecmp), "cmp_strcasecmp");
    expect_strict_weak_order(f.strings, on_strings(cmp_tok_strcmp_nm), "cmp_tok_strcmp_nm");
    expect_strict_weak_order(f.wide, cmp_alphaW, "cmp_alphaW");
}

// ---- sorting lists with duplicates and missing values ----

// What a key-value record is by cmp_alpha2: lowered key, whether it has a value, lowered value.
std::tuple<std::string, bool, std::string> arl_identity(const arl_rec& r) {
    auto lowered = [](const char* s) {
        std::string out = s ? s : "";
        for (char& c : out) c = static_cast<char>(to_lower_cp1251(static_cast<unsigned char>(c)));
        return out;
    };
    // lowered turns a null pointer into an empty text, so the bool in the middle is what keeps a
    // missing value apart from an empty one.
    return {lowered(r.key), r.value != nullptr, lowered(r.value)};
}

TEST(SortKeys, SortingShuffledListsWithDuplicatesAndMissingValuesGivesOneOrder) {
    const fixture_lists f;
    std::vector<arl_rec> input;
    // Three copies of the 126 records make 378. The copies hold the same pointers, so every record
    // has at least two others that compare equal to it.
    for (int copy = 0; copy < 3; ++copy) input.insert(input.end(), f.arl.begin(), f.arl.end());
    // A fixed seed makes a failing run repeatable with the same standard library: the engine's
    // numbers are laid down by the standard, the steps of std::shuffle are not.
    std::mt19937 random(20240601);

    std::vector<std::tuple<std::string, bool, std::string>> first_order;
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE(round);
        std::vector<arl_rec> list = input;
        std::shuffle(list.begin(), list.end(), random);
        // std::sort may leave equal records in any order, so the rounds are compared by
        // arl_identity, which drops the differences in case that cmp_alpha2 ignores, and not by
        // pointer.
        std::sort(list.begin(), list.end(), sort_less<cmp_alpha2>{});
        ASSERT_TRUE(std::is_sorted(list.begin(), list.end(), sort_less<cmp_alpha2>{}));
        std::vector<std::tuple<std::string, bool, std::string>> order;
        for (const arl_rec& r : list) order.push_back(arl_identity(r));
        if (round == 0)
            first_order = order;
        else
            EXPECT_EQ(order, first_order);
    }

    // Stable sorting keeps records that compare equal in their input order, so the same input
    // always gives the very same records in the very same places.
    std::vector<arl_rec> shuffled = input;
    std::shuffle(shuffled.begin(), shuffled.end(), random);
    std::vector<arl_rec> once = shuffled, twice = shuffled;
    std::stable_sort(once.begin(), once.end(), sort_less<cmp_alpha2>{});
    std::stable_sort(twice.begin(), twice.end(), sort_less<cmp_alpha2>{});
    for (std::size_t i = 0; i < once.size(); ++i) {
        // key and value are const char*, so EXPECT_EQ compares addresses here: the very same
        // record is meant, not an equal text.
        EXPECT_EQ(once[i].key, twice[i].key);
        EXPECT_EQ(once[i].value, twice[i].value);
    }
    // A key alone comes before the same key's values.
    for (std::size_t i = 1; i < once.size(); ++i) {
        // Looking at neighbours is enough, since equal keys stand together: a record without a
        // value may follow the same key if that one has no value either.
        if (compare_nocase(once[i - 1].key, once[i].key) == 0 && once[i].value == nullptr) {
            EXPECT_EQ(once[i - 1].value, nullptr) << shown(once[i].key);
        }
    }
}

TEST(SortKeys, StdSortWithEveryCollectorOrderOnShuffledDuplicates) {
    const fixture_lists f;
    std::vector<g_rec> input;
    for (int copy = 0; copy < 4; ++copy) input.insert(input.end(), f.g.begin(), f.g.end());
    std::mt19937 random(7);
    const g_cmp orders[] = {cmp_g_ct,
                            cmp_g_strcmp_ct_nm,
                            cmp_g_strcasecmp_ct_nm,
                            cmp_g_strcasecmp_nm_ct2,
                            cmp_g_strcasecmp_nm_ct,
                            cmp_g_strcasecmp_nm,
                            cmp_g_strcmp_nm,
                            cmp_g_pointer_nm};
    for (const g_cmp cmp : orders) {
        // std::sort wants a yes or no answer. Testing for < 0 makes equal records not less in
        // either direction; <= 0 would break the strict order.
        auto less = [cmp](const g_rec& a, const g_rec& b) { return cmp(a, b) < 0; };
        std::vector<g_rec> a = input, b = input;
        std::shuffle(a.begin(), a.end(), random);
        // The engine has moved on since the first call, so b is shuffled with other numbers than a
        // and the two sorts start from different input.
        std::shuffle(b.begin(), b.end(), random);
        std::sort(a.begin(), a.end(), less);
        std::sort(b.begin(), b.end(), less);
        ASSERT_TRUE(std::is_sorted(a.begin(), a.end(), less));
        // Position by position the records must tie, not be identical: under cmp_g_ct two records
        // with count 5 may hold different words and land either way round.
        for (std::size_t i = 0; i < a.size(); ++i) EXPECT_EQ(cmp(a[i], b[i]), 0) << i;
    }
}

}  // namespace
