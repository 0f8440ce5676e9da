// SPDX-License-Identifier: GPL-2.0-or-later
// stress/word/stress_marks.cpp: the stress marks of a stressed spelling and the syllables under
// them.
#include "stress/word/stress_marks.h"

#include "foundation/base/encoding.h"
#include "foundation/base/messages.h"
#include "foundation/store/word_store.h"
#include "foundation/text/char_tables.h"

#include <array>

namespace {

// Finds, counts, inserts and moves stress marks in Windows-1251 words by scanning their bytes for
// vowels. Vowel numbers are the common currency: they come from scans that skip marks, so a number
// read from a marked word also fits the unmarked one, while a byte offset shifts with each mark
// inserted before it. UTF-16 words are cut to a fixed length and read through byte_of, so they
// share the 8-bit logic.
bool is_vowel(char c) { return is_member(ascii_cyrillic_vowel, c); }

// The byte of a UTF-16 unit, as the conversion to Windows-1251 gives it.
char byte_of(char16_t c) { return static_cast<char>(utf16_to_cp1251(c)); }

// The part of a UTF-16 word the W functions look at.
std::u16string_view wide_part(std::u16string_view word) { return word.substr(0, MAX_WIDE_WORD); }

// The offset of vowel n (counted from 1) in a sequence of bytes; -1 when there is none.
template <class Text, class Byte>
int vowel_offset(const Text& word, int n, Byte byte) {
    // Number 0, which get_last_stress gives for an unmarked word, names no vowel.
    if (n < 1) return -1;
    int seen = 0;
    for (std::size_t i = 0; i < word.size(); ++i)
        if (is_vowel(byte(word[i])) && ++seen == n) return static_cast<int>(i);
    return -1;
}

int insert_mark(std::string& word, int n, char mark) {
    const int at = vowel_offset(word, n, [](char c) { return c; });
    // The -1 must not reach the cast: as an unsigned position it would lie far past the end and
    // insert would throw.
    if (at < 0) return -1;
    word.insert(static_cast<std::size_t>(at), 1, mark);
    return 1;
}

// Numbers vowels as vowel_offset does, so the answer can be passed back to it: in мам`а the marked
// vowel is number 2. An apostrophe does not count as a mark here.
template <class Text, class Byte>
int last_stress(const Text& word, Byte byte) {
    int seen = 0;
    int last = 0;
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (!is_vowel(byte(word[i]))) continue;
        ++seen;
        if (i > 0 && byte(word[i - 1]) == STRESS_MARK) last = seen;
    }
    return last;
}

// Whether c, small or capital, is one of the small letters of the set.
bool in_set(char c, std::string_view lower_set) {
    for (const char l : lower_set) {
        if (c == l) return true;
        // Windows-1251 capitals of а-я lie 0x20 below their small letters.
        if (static_cast<unsigned char>(l) >= 0xE0 && c == static_cast<char>(l - 0x20)) return true;
    }
    return false;
}

bool is_u(char c) { return in_set(c, "\xF3"); }                     // у
bool is_uh(char c) { return in_set(c, "\xFA"); }                    // ъ
// Neighbours tested by fix_stress around у: A before together with B after moves the number up, C
// before moves it down, and D after moves it up when neither applied.
constexpr std::string_view SET_A = "\xE0\xE5\xEE\xF3\xE8\xFA\xFF";  // а е о у и ъ я
constexpr std::string_view SET_B = "\xE0\xE5\xEE\xE8\xFF";          // а е о и я
constexpr std::string_view SET_C = "\xE0\xEE\xF3\xFA\xFE";          // а о у ъ ю
constexpr std::string_view SET_D = "\xE0\xE5\xEE\xE8\xFA";          // а е о и ъ

// The NUL given outside the word is in none of the sets, so a missing neighbour simply fails the
// test.
char at_or_nul(std::string_view w, int i) {
    return i >= 0 && static_cast<std::size_t>(i) < w.size() ? w[static_cast<std::size_t>(i)] : '\0';
}

}  // namespace

// This set is wider than the one vowel_offset numbers: мы counts one syllable here, yet has no
// vowel 1 to put a mark on.
int get_ct_stress(std::string_view word) {
    int n = 0;
    for (const char c : word) n += is_member(ascii_cyrillic_vowel_stress, c) ? 1 : 0;
    return n;
}

int get_ct_stressW(std::u16string_view word) {
    int n = 0;
    for (const char16_t c : wide_part(word))
        n += is_member(ascii_cyrillic_vowel_stress, byte_of(c)) ? 1 : 0;
    return n;
}

int get_last_stress(std::string_view word) {
    return last_stress(word, [](char c) { return c; });
}

int get_last_stressW(std::u16string_view word) { return last_stress(wide_part(word), byte_of); }

// Counts backquotes wherever they stand, even when no vowel follows.
int count_stress(std::string_view text) {
    int n = 0;
    for (const char c : text) n += c == STRESS_MARK ? 1 : 0;
    return n;
}

std::string without_marks(std::string_view text) {
    std::string out(text);
    std::erase_if(out, [](char c) { return c == STRESS_MARK || c == HALF_STRESS_MARK; });
    return out;
}

int is_stress_wrong(std::string_view word) {
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (word[i] != STRESS_MARK && word[i] != HALF_STRESS_MARK) continue;
        // The end is tested first, so the next byte is read only when there is one. Two marks in a
        // row are wrong too, as a mark is not a vowel.
        if (i + 1 >= word.size() || !is_vowel(word[i + 1])) return 1;
    }
    return 0;
}

int add_stress(std::string& word, int n) { return insert_mark(word, n, STRESS_MARK); }

int add_stress_half(std::string& word, int n) { return insert_mark(word, n, HALF_STRESS_MARK); }

int add_stress2(std::string& word, int n) {
    const int at = get_stressed_char_from_syl(word, n);
    if (at < 0) return -1;
    if (at > 0 && word[static_cast<std::size_t>(at) - 1] == STRESS_MARK) return 1;
    word.insert(static_cast<std::size_t>(at), 1, STRESS_MARK);
    return 1;
}

int add_stressW(std::u16string& word, int n) {
    // Found within the cut part, so the offset is still valid after the resize below; the
    // conversion replaces unit by unit and moves nothing.
    const int at = vowel_offset(wide_part(word), n, byte_of);
    if (at < 0) return -1;
    // The word goes through Windows-1251 and back, as its 8-bit twin sees it.
    if (word.size() > MAX_WIDE_WORD) word.resize(MAX_WIDE_WORD);
    for (char16_t& c : word) c = cp1251_to_utf16(utf16_to_cp1251(c));
    word.insert(static_cast<std::size_t>(at), 1, static_cast<char16_t>(STRESS_MARK));
    return 1;
}

int get_stressed_char_from_syl(std::string_view word, int n) {
    return vowel_offset(word, n, [](char c) { return c; });
}

int get_stressed_LOG_char(std::string_view word) {
    for (const int list : {LIST_B_S_LOG, LIST_B_S_LOG2, LIST_B_S_LOG3}) {
        const arl_rec* hit = find_in_list(b_glob[static_cast<std::size_t>(list)], word);
        // A record without a value counts as absent.
        if (hit == nullptr || hit->value == nullptr || hit->value[0] == '\0') continue;
        const std::string_view value = hit->value;
        const std::size_t last = value.rfind(STRESS_MARK);
        // The first list with a value decides: a value without a backquote ends the search instead
        // of passing on to the next log.
        if (last == std::string_view::npos) return -1;
        std::size_t marks = 0;
        for (std::size_t i = 0; i < last; ++i)
            if (value[i] == STRESS_MARK || value[i] == HALF_STRESS_MARK) ++marks;
        // Without the earlier marks the backquote's own position is the vowel's index: in
        // с'амок`ов it is at 6 with one mark before it, giving 5, the last о of самоков.
        const std::size_t index = last - marks;
        return index < word.size() ? static_cast<int>(index) : -1;
    }
    return -1;
}

int move_stress_before_the_vowel(std::string& word) {
    const auto vowel_at = [&](std::size_t i) { return i < word.size() && is_vowel(word[i]); };
    for (std::size_t p = word.find(STRESS_MARK); p != std::string::npos;
         p = word.find(STRESS_MARK, p + 1)) {
        // A mark that already has a vowel after it belongs to that vowel, even if another vowel
        // stands before it.
        if (p == 0 || vowel_at(p + 1)) continue;
        const char before = word[p - 1];
        if (is_vowel(before)) {
            std::swap(word[p - 1], word[p]);
        } else if ((before == '\xE9' || before == '\xC9') && p >= 2 && is_vowel(word[p - 2])) {
            // Erasing at p leaves the bytes before it in place, so p - 2 still names the vowel:
            // тай`на becomes т`айна.
            word.erase(p, 1);
            word.insert(p - 2, 1, STRESS_MARK);
        }
    }
    return -1;
}

// Marks travel by vowel number, not by offset, so the two words may differ in consonants and
// length.
int copy_stress(std::string_view source, std::string& target) {
    int copied = 0;
    int vowel = 0;
    for (std::size_t i = 0; i < source.size(); ++i) {
        if (!is_vowel(source[i])) continue;
        ++vowel;
        // A vowel in first place can have no mark before it, but it had to be counted.
        if (i == 0) continue;
        int result = 0;
        if (source[i - 1] == STRESS_MARK)
            result = add_stress2(target, vowel);
        else if (source[i - 1] == HALF_STRESS_MARK)
            result = add_stress_half(target, vowel);
        else
            continue;
        // A failure means the target has no such vowel, so the higher numbers still to come would
        // fail as well.
        if (result != 1) break;
        ++copied;
    }
    return copied;
}

int fix_stress(std::string_view word, int n) {
    const int p = get_stressed_char_from_syl(word, n);
    if (p < 0) return n;
    const char v = word[static_cast<std::size_t>(p)];
    const char before = at_or_nul(word, p - 1);
    const char after = at_or_nul(word, p + 1);
    if (n > 1 && is_u(v)) {
        // This test must precede the next one, because а, о, у and ъ are in both SET_A and SET_C.
        // In клоун the у is vowel 2 with о before and н after, so only the second test holds and
        // the answer is 1.
        if (in_set(before, SET_A) && in_set(after, SET_B)) return n + 1;
        if (in_set(before, SET_C)) return n - 1;
    } else if (n > 1 && is_uh(v) && !(p == 1 && is_u(word[0]))) {
        // Steps back one vowel, or two when the previous one is also ъ: момъкът with 3 gives 1.
        // Two steps need n above 2, so m is at least 1.
        const int previous = get_stressed_char_from_syl(word, n - 1);
        const int m = n > 2 && previous >= 0 && is_uh(word[static_cast<std::size_t>(previous)])
                          ? n - 2
                          : n - 1;
        if (m == 1) return 1;
        const int q = get_stressed_char_from_syl(word, m);
        if (q < 0) {
            oops_box(nullptr, u"DDD");
            return n - 1;
        }
        // The step back may land on у, which yields to a vowel before it in turn: клоунът with 3
        // gives m = 2, then 1.
        if (is_u(word[static_cast<std::size_t>(q)]) && in_set(at_or_nul(word, q - 1), SET_C))
            return m - 1;
        return m;
    }
    // Also serves a у that is the first vowel: уиски with 1 gives 2.
    if (is_u(v) && in_set(after, SET_D)) return n + 1;
    return n;
}

int replace_apos92(std::string_view word, std::string* out) {
    // Cleared before the tests, so a caller that gets 0 holds no stale variant.
    if (out != nullptr) out->clear();
    if (word.empty() || word.size() >= APOSTROPHE_WORD_LIMIT ||
        word.find(TYPOGRAPHIC_APOSTROPHE) == std::string_view::npos)
        return 0;
    if (out != nullptr) {
        out->assign(word.substr(0, MAX_APOSTROPHE_VARIANT));
        for (char& c : *out)
            if (c == TYPOGRAPHIC_APOSTROPHE) c = HALF_STRESS_MARK;
    }
    return 1;
}
