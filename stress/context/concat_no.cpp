// SPDX-License-Identifier: GPL-2.0-or-later
// stress/context/concat_no.cpp: the two- and three-word stress table.
#include "stress/context/concat_no.h"

#include "foundation/base/encoding.h"
#include "foundation/base/messages.h"
#include "foundation/store/word_store.h"
#include "foundation/text/char_tables.h"
#include "foundation/text/cp_literal.h"
#include "foundation/text/sort_keys.h"
#include "morphology/comparatives.h"

#include <array>
#include <initializer_list>
#include <span>

namespace {

// The longest key is digit, word, "_", word, "_", target: 1 + 38 + 1 + 38 + 1 + 22 = 101 bytes.
// find_key copies without a bounds check, so raising either cut or adding a part means checking
// this size again.
constexpr std::size_t CONCAT_KEY_BUFFER = 136;

// The order is the priority inside one key: find_key stops at the first table that holds it.
constexpr std::array<int, 3> ALL_TABLES = {LIST_B_STR_CONCAT_NO, LIST_B_STR_CONCAT,
                                           LIST_B_STR_CONCAT_ERR};
constexpr std::array<int, 1> NO_TABLE = {LIST_B_STR_CONCAT_NO};
constexpr std::array<int, 3> CONTEXT_TABLES = {LIST_B_STR_CONCAT, LIST_B_STR_CONCAT_ERR,
                                               LIST_B_S_LOG_CONC};

// The one pair of differing forms that is_NO_in_stress_concat does not report as a conflict.
constexpr auto UNDER = cp1251("п`од");
constexpr auto OVER = cp1251("п`от");

// One word of a key and the bytes it may take there.
struct part {
    std::string_view word;
    std::size_t cut;
};

// The key "<digit><part>_<part>[_<part>]" looked up in the tables, each in turn.
const arl_rec* find_key(std::span<const int> tables, char digit,
                        std::initializer_list<part> parts) {
    // The key is never zero-terminated; the lookup gets it as a view of exactly n bytes.
    std::array<char, CONCAT_KEY_BUFFER> key;
    std::size_t n = 0;
    key[n++] = digit;
    for (const part& p : parts) {
        // At n == 1 only the digit is written, so the first word follows it directly: '2' with "a"
        // and "bc" gives "2a_bc".
        if (n > 1) key[n++] = '_';
        n += p.word.substr(0, p.cut).copy(key.data() + n, p.cut);
    }
    // All tables are tried for this key before the caller builds the next one, so a longer key in
    // the last table wins over a shorter key in the first.
    for (const int list : tables)
        if (const arl_rec* r =
                find_in_list(b_glob[static_cast<std::size_t>(list)], {key.data(), n}))
            return r;
    return nullptr;
}

bool word_byte(char c) { return is_member(ascii_word, c); }

// Where word number `n` (from 1) of the text begins, counting maximal runs of word bytes; npos
// when the text has fewer words.
std::size_t word_start(std::string_view text, int n) {
    // A word begins at a word byte that is first in the text or follows a non-word byte. The count
    // is raised only at such places, so an n below 1 gives npos.
    int seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (word_byte(text[i]) && (i == 0 || !word_byte(text[i - 1])) && ++seen == n) return i;
    return std::string_view::npos;
}

// A separator across which a neighbour still counts: nothing, blanks and CRs, or a weak break.
bool joins(std::string_view sep) {
    // An empty separator passes here too, since nothing in it differs from a blank or CR.
    if (sep.find_first_not_of(" \r") == std::string_view::npos) return true;
    return sep.find(",- ") != std::string_view::npos || sep.find(",/") != std::string_view::npos ||
           sep.find(",+") != std::string_view::npos;
}

// The neighbour's word without backquotes, cut, into out.
std::string_view plain_neighbour(const char* word, std::array<char, CONC_NO_NEIGHBOUR_MAX>& out) {
    // Backquotes are dropped before counting, so they use up none of the 63 bytes. The result
    // points into `out`, which must outlive it.
    std::size_t n = 0;
    for (const char* p = word; *p != '\0' && n < out.size(); ++p)
        if (*p != '`') out[n++] = *p;
    return {out.data(), n};
}

}  // namespace

// Keys run from the most to the least specific, and the first hit ends the search. Each key is
// guarded by its counts, so a caller with before = 0 and after = 1 gets the last key alone.
const arl_rec* is_tsen_in_concat_NO(int before, int after, std::string_view w_2,
                                    std::string_view w_1, std::string_view target,
                                    std::string_view w1, std::string_view w2) {
    constexpr std::size_t W = CONC_NO_WORD_CUT;
    constexpr std::size_t T = CONC_NO_TARGET_CUT;
    const std::span<const int> tables(ALL_TABLES);
    // The words before the target without "по-" and "най-"; a key they leave unchanged is not
    // tried twice.
    const std::string_view p_2 = before >= 2 ? po_nai(w_2) : w_2;
    const std::string_view p_1 = before >= 1 ? po_nai(w_1) : w_1;
    // po_nai only shortens a word, so comparing sizes is enough to see whether it dropped a
    // prefix.
    const bool changed_1 = p_1.size() != w_1.size();
    const arl_rec* r = nullptr;
    if (before >= 2) {
        if ((r = find_key(tables, '3', {{w_2, W}, {w_1, W}, {target, T}}))) return r;
        // Both words are replaced together: when each has a prefix, a key with just one of them
        // stripped is not tried.
        if ((changed_1 || p_2.size() != w_2.size()) &&
            (r = find_key(tables, '3', {{p_2, W}, {p_1, W}, {target, T}})))
            return r;
    }
    if (before >= 1 && after >= 1) {
        if ((r = find_key(tables, '2', {{w_1, W}, {target, T}, {w1, W}}))) return r;
        if (changed_1 && (r = find_key(tables, '2', {{p_1, W}, {target, T}, {w1, W}}))) return r;
    }
    if (after >= 2 && (r = find_key(tables, '1', {{target, T}, {w1, W}, {w2, W}}))) return r;
    if (before >= 1) {
        if ((r = find_key(tables, '2', {{w_1, W}, {target, T}}))) return r;
        if (changed_1 && (r = find_key(tables, '2', {{p_1, W}, {target, T}}))) return r;
    }
    if (after >= 1) return find_key(tables, '1', {{target, T}, {w1, W}});
    return nullptr;
}

const arl_rec* is_tsen_in_concat_NO2(sen_pos token) {
    if (token.array == nullptr) return nullptr;
    const sen_array& a = *token.array;
    const std::ptrdiff_t i = token.index;
    // The range is tested before floor[i] is read; the order of these conditions matters.
    if (i < 0 || i >= sen_count(a) || *a.floor[i].word == '\0') return nullptr;

    // The views in `near` point into these buffers, so they are declared outside the loops and
    // live until the last lookup.
    std::array<std::array<char, CONC_NO_NEIGHBOUR_MAX>, 4> buf;
    std::array<std::string_view, 4> near{};  // w-2, w-1, w+1, w+2
    int before = 0;
    for (std::ptrdiff_t k = 1; k <= 2; ++k) {
        // A record's sep stands before its word, so the gap to the neighbour k back is in record i
        // - k + 1: the token's own for k = 1, that of w-1 for k = 2. Stopping at the first failure
        // keeps the neighbours contiguous.
        if (i - k < 0 || !joins(a.floor[i - k + 1].sep) || *a.floor[i - k].word == '\0') break;
        // k = 1 fills slot 1 and k = 2 slot 0, which keeps the text order; the following words go
        // to slots 2 and 3.
        near[static_cast<std::size_t>(2 - k)] =
            plain_neighbour(a.floor[i - k].word, buf[static_cast<std::size_t>(2 - k)]);
        ++before;
    }
    int after = 0;
    for (std::ptrdiff_t k = 1; k <= 2; ++k) {
        // Here the neighbour's own sep is the gap on its left, so no shift by one is needed.
        const sen_rec& r = sen_read(a, i + k);
        if (*r.word == '\0' || !joins(r.sep)) break;
        near[static_cast<std::size_t>(1 + k)] =
            plain_neighbour(r.word, buf[static_cast<std::size_t>(1 + k)]);
        ++after;
    }
    constexpr std::size_t W = CONC_NO_WORD_CUT;
    constexpr std::size_t T = CONC_NO_TARGET_CUT;
    const std::string_view target(sen_word(a.floor[i]));
    const std::span<const int> tables(NO_TABLE);
    const arl_rec* r = nullptr;
    if (before >= 2 && (r = find_key(tables, '3', {{near[0], W}, {near[1], W}, {target, T}})))
        return r;
    if (before >= 1 && after >= 1 &&
        (r = find_key(tables, '2', {{near[1], W}, {target, T}, {near[2], W}})))
        return r;
    if (after >= 2 && (r = find_key(tables, '1', {{target, T}, {near[2], W}, {near[3], W}})))
        return r;
    if (before >= 1 && (r = find_key(tables, '2', {{near[1], W}, {target, T}}))) return r;
    if (after >= 1) return find_key(tables, '1', {{target, T}, {near[2], W}});
    return nullptr;
}

// Each record is aligned with the n-gram by its target, then compared as text, then by form. A
// record that agrees does not end the search; a later one may still conflict. The result is the
// record's own key, not a copy.
const char* is_NO_in_stress_concat(std::string_view key, std::string_view form) {
    if (key.empty() || !is_member(ascii_digit, key[0])) return nullptr;
    const int g = key[0] - '0';
    const std::string_view ngram = key.substr(1);
    for (const int list : CONTEXT_TABLES) {
        for (const arl_rec& rec : list_records(b_glob[static_cast<std::size_t>(list)])) {
            if (rec.value == nullptr || !is_member(ascii_digit, rec.key[0])) continue;
            // The word of the record at which the n-gram must start for both targets to coincide.
            // Record digit 3 and n-gram digit 2 give 3 - 2 + 1 = 2; record digit 1 and n-gram
            // digit 2 give 0, as the record has no word before its target.
            const int first = rec.key[0] - '0' - g + 1;
            if (first < 1) continue;
            const std::string_view text(rec.key + 1);
            const std::size_t at = word_start(text, first);
            if (at == std::string_view::npos || text.size() - at < ngram.size()) continue;
            if (!equal_nocase(text.substr(at, ngram.size()), ngram)) continue;
            // The n-gram must end at a word end, or "a_b" would match the beginning of "a_bc". Its
            // start is already a word start.
            if (at + ngram.size() < text.size() && word_byte(text[at + ngram.size()])) continue;
            std::string_view value(rec.value);
            if (!value.empty() && is_member(ascii_digit, value[0])) value.remove_prefix(1);
            if (equal_nocase(value, form)) continue;
            // The exemption works one way and in this exact spelling: a stored "п`от" against the
            // form "п`од" is still reported.
            if (value == UNDER.view() && form == OVER.view()) continue;
            return rec.key;
        }
    }
    return nullptr;
}

int get_indexed_word(const char* key, std::string& out) {
    out.clear();
    if (key == nullptr) {
        oops_box(nullptr, u"get_indexed_word: key is NULL");
        return 0;
    }
    const std::string_view k(key);
    if (k.empty() || !is_member(ascii_digit, k[0])) {
        oops_box(nullptr, u"Token not starting with number in stress_concat " + cp1251_to_utf16(k) +
                              u"\r\n");
        return 0;
    }
    const std::string_view text = k.substr(1);
    const int wanted = k[0] - '0';
    int words = 0;
    for (std::size_t i = 0; i < text.size();) {
        if (!word_byte(text[i])) {
            ++i;
            continue;
        }
        const std::size_t from = i;
        while (i < text.size() && word_byte(text[i])) ++i;
        // The loop goes on after the wanted word because the result is the count of all words:
        // digit 2 with three words gives the second word and 3. A digit 0 matches nothing and
        // leaves `out` empty.
        if (++words == wanted) out.assign(text.substr(from, std::min(i - from, INDEXED_WORD_MAX)));
    }
    return words;
}
