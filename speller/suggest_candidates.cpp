// SPDX-License-Identifier: GPL-2.0-or-later
// speller/suggest_candidates.cpp: the Bulgarian generator's found test, rank rule and candidate
// stages, from one-letter words to repeated letters.
#include "speller/suggest_candidates.h"

#include "foundation/text/case_tables.h"
#include "foundation/text/char_tables.h"
#include "foundation/text/collectors.h"
#include "foundation/text/sort_keys.h"
#include "foundation/store/word_store.h"
#include "morphology/analysis.h"
#include "morphology/full_forms.h"
#include "foundation/text/cp_literal.h"
#include "speller/main_list_index.h"
#include "speller/text_words.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <span>
#include <vector>

namespace {

// The 32 letters that insertions and replacements try, "а" to "я" with "ы" and "э".
constexpr unsigned FIRST_NEW_LETTER = 0xE0;
constexpr unsigned LAST_NEW_LETTER = 0xFF;

bool bg_upper(unsigned char c) { return ascii_cyrillic_upper[c] != 0; }
bool bg_lower(unsigned char c) { return ascii_cyrillic_lower[c] != 0; }

// The byte at i, or NUL past the end, as a NUL-ended copy of the word would read.
unsigned char byte_at(std::string_view w, std::size_t i) {
    return i < w.size() ? static_cast<unsigned char>(w[i]) : 0;
}

bool same_letter(unsigned char a, unsigned char b) { return fold_letter(a) == fold_letter(b); }

// Is the small letter among `letters` (bit k for byte 0xE0 + k)?
bool letter_in(std::uint32_t letters, unsigned char letter) {
    return ((letters >> (letter - FIRST_NEW_LETTER)) & 1) != 0;
}

// How many times the letter at p stands in a row from p on, counting both cases.
std::size_t run_length(std::string_view w, std::size_t p) {
    std::size_t n = 0;
    while (p + n < w.size() && same_letter(byte_at(w, p + n), byte_at(w, p))) ++n;
    return n;
}

// Does a letter added or changed at p take the upper case of its neighbour? The neighbour is the
// next byte, for the last position the one before; a lower-case last letter of a two-letter word
// ("Аз") keeps an added or changed last letter small.
bool new_letter_upper(const bg_suggest_word& w, std::size_t p) {
    const std::size_t len = w.word.size();
    if (len == 2 && p == 1 && bg_lower(byte_at(w.word, 1))) return false;
    if (p + 1 < len) return bg_upper(byte_at(w.word, p + 1));
    if (p >= 1) return bg_upper(byte_at(w.word, p - 1));
    return false;
}

// ---- one-letter words ----

struct one_letter_row {
    unsigned char letter;
    cp_literal<8> key;
    cp_literal<24> text;
    bool fixed;
    std::int32_t rank;
};

constexpr unsigned char letter_of(const cp_literal<8>& l) { return l[0]; }

// The usual slips of one-letter words, in the order offered: н for и, на or й (always first, in
// that order); з, б and ф for в; м for и.
constexpr std::array<one_letter_row, 14> ONE_LETTER_ROWS = {{
    {letter_of(cp1251<8>("н")), cp1251<8>("и"), cp1251<24>("и (н -> и)"), true, -5},
    {letter_of(cp1251<8>("н")), cp1251<8>("на"), cp1251<24>("на (н -> на)"), true, -4},
    {letter_of(cp1251<8>("н")), cp1251<8>("й"), cp1251<24>("й (н -> й)"), true, -3},
    {letter_of(cp1251<8>("Н")), cp1251<8>("и"), cp1251<24>("И (Н -> И)"), true, -5},
    {letter_of(cp1251<8>("Н")), cp1251<8>("на"), cp1251<24>("На (Н -> На)"), true, -4},
    {letter_of(cp1251<8>("Н")), cp1251<8>("й"), cp1251<24>("Й (Н -> Й)"), true, -3},
    {letter_of(cp1251<8>("з")), cp1251<8>("в"), cp1251<24>("в (з -> в)"), false, 0},
    {letter_of(cp1251<8>("З")), cp1251<8>("в"), cp1251<24>("В (З -> В)"), false, 0},
    {letter_of(cp1251<8>("б")), cp1251<8>("в"), cp1251<24>("в (б -> в)"), false, 0},
    {letter_of(cp1251<8>("Б")), cp1251<8>("в"), cp1251<24>("В (Б -> В)"), false, 0},
    {letter_of(cp1251<8>("м")), cp1251<8>("и"), cp1251<24>("и (м -> и)"), false, 0},
    {letter_of(cp1251<8>("М")), cp1251<8>("и"), cp1251<24>("И (М -> И)"), false, 0},
    {letter_of(cp1251<8>("ф")), cp1251<8>("в"), cp1251<24>("в (ф -> в)"), false, 0},
    {letter_of(cp1251<8>("Ф")), cp1251<8>("в"), cp1251<24>("В (Ф -> В)"), false, 0},
}};

// ---- the phonetic substitutions ----

struct substitution_rule {
    cp_literal<4> pattern;
    cp_literal<4> pattern2;     // a second pattern with the same replacement, or empty
    cp_literal<4> replacement;  // also the label of the note
    bool from_list;
    std::int32_t rank;
    cp_literal<4> fallback;  // tried at the same place when the replacement is not a word
    std::int32_t fallback_rank;
};

constexpr std::int32_t NR = RANK_NO_RANK;
constexpr std::int32_t PR = RANK_PREFERRED;
constexpr cp_literal<4> NONE{};

// In table order; at each place the first rule whose result is a word ends the stage.
constexpr std::array<substitution_rule, 16> SUBSTITUTION_RULES = {{
    {cp1251<4>("иа"), cp1251<4>("йа"), cp1251<4>("я"), false, PR, NONE, 0},
    {cp1251<4>("иу"), cp1251<4>("йу"), cp1251<4>("ю"), false, PR, NONE, 0},
    {cp1251<4>("шт"), cp1251<4>("шч"), cp1251<4>("щ"), false, PR, NONE, 0},
    {cp1251<4>("щ"), NONE, cp1251<4>("шч"), false, PR, NONE, 0},
    {cp1251<4>("дж"), NONE, cp1251<4>("ч"), false, NR, NONE, 0},
    {cp1251<4>("ч"), NONE, cp1251<4>("дж"), false, NR, NONE, 0},
    {cp1251<4>("дз"), NONE, cp1251<4>("ц"), false, NR, NONE, 0},
    {cp1251<4>("ц"), NONE, cp1251<4>("дз"), false, NR, NONE, 0},
    {cp1251<4>("ст"), NONE, cp1251<4>("щ"), false, NR, NONE, 0},
    {cp1251<4>("щ"), NONE, cp1251<4>("ст"), false, NR, NONE, 0},
    {cp1251<4>("ьо"), NONE, cp1251<4>("ю"), true, 0, cp1251<4>("е"), NR},
    {cp1251<4>("ю"), NONE, cp1251<4>("ьо"), true, 0, NONE, 0},
    {cp1251<4>("е"), NONE, cp1251<4>("ьо"), false, NR, NONE, 0},
    {cp1251<4>("я"), NONE, cp1251<4>("иа"), false, NR, NONE, 0},
    {cp1251<4>("тс"), cp1251<4>("дс"), cp1251<4>("ц"), false, NR, NONE, 0},
    {cp1251<4>("ц"), NONE, cp1251<4>("тс"), false, NR, cp1251<4>("дс"), NR},
}};

// Does the pattern stand at p (folded letters)? Its length, or 0.
std::size_t pattern_at(std::string_view w, std::size_t p, const cp_literal<4>& pattern) {
    if (pattern.size == 0 || p + pattern.size > w.size()) return 0;
    for (std::size_t i = 0; i < pattern.size; ++i)
        if (fold_letter(byte_at(w, p + i)) != pattern[i]) return 0;
    return pattern.size;
}

// Builds the word with the pattern of length plen at p replaced and keeps it when it is a word.
bool try_substitution(const bg_suggest_word& w, std::size_t p, std::size_t plen,
                      const cp_literal<4>& replacement, bool from_list, std::int32_t rank) {
    const std::string_view s = w.word;
    const bool upper = bg_upper(byte_at(s, p));
    word_buf cand(s.substr(0, p));
    if (replacement.size == 1) {
        cand.add(upper ? to_upper_cp1251(replacement[0]) : replacement[0]);
    } else {
        // One letter written as two: both capitals in a word of capitals, else only the first.
        const unsigned char next = byte_at(s, p + 1);
        const bool second_upper = upper && (next == 0 || bg_upper(next));
        cand.add(upper ? to_upper_cp1251(replacement[0]) : replacement[0]);
        cand.add(second_upper ? to_upper_cp1251(replacement[1]) : replacement[1]);
    }
    cand.add(s.substr(p + plen));
    const bg_found f = bg_find(w.list, cand.view());
    if (!f.found) return false;
    lar_add_text(from_list ? f.rank : rank, cand.c_str(), " (", replacement.c_str(), " ",
                 static_cast<int>(p), ")");
    return true;
}

// Can either pattern of the rule stand where the folded letter is? Most letters begin none.
bool may_begin_at(const substitution_rule& rule, unsigned char folded) {
    return (rule.pattern.size != 0 && rule.pattern[0] == folded) ||
           (rule.pattern2.size != 0 && rule.pattern2[0] == folded);
}

bool try_rule(const bg_suggest_word& w, std::size_t p, const substitution_rule& rule) {
    std::size_t plen = pattern_at(w.word, p, rule.pattern);
    if (plen == 0) plen = pattern_at(w.word, p, rule.pattern2);
    if (plen == 0) return false;
    if (try_substitution(w, p, plen, rule.replacement, rule.from_list, rule.rank)) return true;
    return rule.fallback.size != 0 &&
           try_substitution(w, p, plen, rule.fallback, false, rule.fallback_rank);
}

// ---- the replacements that list 11 ranks 1: {new letter, old letter} ----

constexpr std::array<cp_literal<4>, 13> CONFUSED_PAIRS = {{
    cp1251<4>("йи"),
    cp1251<4>("ьй"),
    cp1251<4>("ий"),
    cp1251<4>("щш"),
    cp1251<4>("шщ"),
    cp1251<4>("ъь"),
    cp1251<4>("ьъ"),
    cp1251<4>("яе"),
    cp1251<4>("ея"),
    cp1251<4>("уо"),
    cp1251<4>("оу"),
    cp1251<4>("сз"),
    cp1251<4>("зс"),
}};

// The "-ът" of a noun's full article written "-ат" as the unstressed ending sounds (градат), or the
// "-ат" of a verb written "-ът" (четът): a replacement of the next-to-last letter of a word that
// ends in "ат" by "ъ", or of one that ends in "ът" by "а".
bool schwa_ending_slip(std::string_view word, std::size_t p, unsigned char new_letter) {
    static constexpr auto a = cp1251("а"), schwa = cp1251("ъ"), t = cp1251("т");
    if (word.size() < 3 || p + 2 != word.size()) return false;
    if (fold_letter(byte_at(word, p + 1)) != t[0]) return false;
    const unsigned char old_letter = fold_letter(byte_at(word, p));
    return (old_letter == a[0] && new_letter == schwa[0]) ||
           (old_letter == schwa[0] && new_letter == a[0]);
}

bool confused_pair(unsigned char new_letter, unsigned char old_letter) {
    const unsigned char old_folded = fold_letter(old_letter);
    return std::any_of(CONFUSED_PAIRS.begin(), CONFUSED_PAIRS.end(), [&](const auto& pair) {
        return pair[0] == new_letter && pair[1] == old_folded;
    });
}

// The found test of the candidates that keep the word's first bytes and change what follows:
// those no key of the main list begins like are not words, and are not looked up. The main list's
// records whose keys begin with the word's first k bytes are split once by their next byte, for
// each k, and a candidate that keeps k bytes is searched only in the run of its byte after them.
// Other lists, a main list searched as it is, or one the full-form table adds to, are looked up
// candidate by candidate.
// Those of `run` whose byte at k is b: all of them must share their first k bytes, and be in the
// order of their bytes.
std::span<const g_rec> with_byte_at(std::span<const g_rec> run, std::size_t k, unsigned char b) {
    const auto byte_at_k = [k](const g_rec& r) { return static_cast<unsigned char>(r.str[k]); };
    const auto first = std::partition_point(run.begin(), run.end(),
                                            [&](const g_rec& r) { return byte_at_k(r) < b; });
    const auto last =
        std::partition_point(first, run.end(), [&](const g_rec& r) { return byte_at_k(r) == b; });
    return run.subspan(static_cast<std::size_t>(first - run.begin()),
                       static_cast<std::size_t>(last - first));
}

class prefix_finder {
public:
    explicit prefix_finder(const bg_suggest_word& w) : w_(w) {
        if (w.list == 0) {
            split_text_words();
            if (text_ranged_) lacking_ = gl_text_word_index.lacking(w.word);
            return;
        }
        if (w.list != LIST_B_BULGARIAN || gl_fg_bulg_cut != 0) return;
        std::optional<main_list_range> within = indexed_main_list();
        if (!within) return;
        ranged_ = true;
        lacking_ = gl_main_list_index.triples.lacking(w.word);
        splits_.reserve(w.word.size() + 1);
        next_letters_.reserve(w.word.size() + 1);
        for (std::size_t k = 0; k <= w.word.size() && !within->empty(); ++k) {
            const main_list_split& split = splits_.emplace_back();
            split_main_list(*within, k, splits_.back());
            std::uint32_t& letters = next_letters_.emplace_back(0);
            for (unsigned c = FIRST_NEW_LETTER; c <= LAST_NEW_LETTER; ++c)
                if (!split[c].empty()) letters |= std::uint32_t{1} << (c - FIRST_NEW_LETTER);
            if (k < w.word.size())
                within = split[to_lower_cp1251(static_cast<unsigned char>(w.word[k]))];
        }
    }

    // Can a candidate made by changing only the word's bytes from `from` to before `to` (an
    // insertion at p: from and to both p) be a word at all? Not when the word has three letters
    // in a row that the list's words never hold outside them, as the candidate keeps those; nor
    // when no word begins with the word's first `from` bytes, which it keeps too.
    bool may_edit(std::size_t from, std::size_t to) const {
        return may_keep(from) &&
               (!lacking_ || (lacking_->first >= from && lacking_->second < to + 2));
    }

    // Can a candidate that keeps the word's first `kept` bytes be a word at all?
    bool may_keep(std::size_t kept) const {
        if (text_ranged_) return kept < text_runs_.size();
        return !ranged_ || kept < splits_.size();
    }

    // The small letters (bit k for byte 0xE0 + k, in either case) that a candidate made by putting
    // one letter between the word's first bytes `before` and the rest of it, `after`, can have
    // there and be a word at all; may_edit must hold for the place. Every letter when the list
    // is looked up candidate by candidate.
    std::uint32_t may_put(std::string_view before, std::string_view after) const {
        if (text_ranged_) {
            word_buf rest(before);
            rest.add(after);
            return gl_text_word_index.letters_put_in(rest.view(), before.size());
        }
        if (!ranged_) return ~std::uint32_t{0};
        const std::size_t kept = before.size();
        if (kept >= splits_.size()) return 0;
        return gl_main_list_index.triples.letters_between(before, after) & next_letters_[kept];
    }

    // Can a digit stand between the word's first `at` bytes and the rest of it? The triples
    // hold all digits as one letter: one look answers for the ten candidates.
    bool may_put_digit(std::size_t at) const {
        if (!text_ranged_ && !ranged_) return true;
        word_buf cand(w_.word.substr(0, at));
        cand.add(static_cast<unsigned char>('0'));
        cand.add(w_.word.substr(at));
        const key_letter_triples& triples =
            text_ranged_ ? gl_text_word_index.triples() : gl_main_list_index.triples;
        return triples.holds_between(cand.view(), at, at + 3);
    }

    // bg_find of a candidate made by changing only the word's bytes from `from` to before `to`,
    // for which may_edit(from, to) holds: its first `from` bytes are the word's (without regard to
    // case).
    bg_found find(std::size_t from, std::size_t to, std::string_view candidate) const {
        const std::size_t kept = from;
        // Three letters in a row that no word of the list holds make no word of it. The word's
        // triples away from the change, which the candidate keeps, are held (may_edit): only those
        // beside it are looked at, in the candidate's places from `from` to two past the end of
        // the change.
        const std::size_t near_end = to + 2 + candidate.size() - w_.word.size();
        if (text_ranged_) {
            if (!gl_text_word_index.triples().holds_between(candidate, from, near_end)) return {};
            return find_text_word_kept(kept, candidate);
        }
        if (!ranged_) return bg_find(w_.list, candidate);
        const auto holds = [&] {
            return gl_main_list_index.triples.holds_between(candidate, from, near_end);
        };
        if (candidate.size() <= kept) return holds() ? bg_find(w_.list, candidate) : bg_found{};
        // The run of its next byte is looked at first: a table's entry, where the triples take
        // some.
        if (kept >= splits_.size()) return {};
        main_list_range r =
            splits_[kept][to_lower_cp1251(static_cast<unsigned char>(candidate[kept]))];
        if (r.empty()) return {};
        // A long run of the word's first byte is cut to that of the candidate's first two.
        if (kept == 0 && r.last - r.first > LONG_RUN && candidate.size() >= 2) {
            const auto lowered = [&](std::size_t i) -> unsigned char {
                return to_lower_cp1251(static_cast<unsigned char>(candidate[i]));
            };
            r = main_list_run_of_two(lowered(0), lowered(1));
            if (r.empty()) return {};
        }
        if (!holds()) return {};
        // A long run is bisected over scattered records: one probe of the hash table costs less.
        const arl_rec* e = r.last - r.first > LONG_RUN ? find_held_in_main_list(candidate)
                                                       : find_in_main_list_range(r, candidate);
        if (e == nullptr) return {};
        return {true, bg_entry_rank(w_.list, *e)};
    }

private:
    // The text's own words (list 0), while they are indexed and so in the order of their bytes:
    // text_runs_[k] holds those that begin with the word's first k bytes exactly, as long as
    // there are any.
    void split_text_words() {
        const std::optional<std::span<const g_rec>> all = indexed_text_words();
        if (!all) return;
        text_ranged_ = true;
        std::span<const g_rec> within = *all;
        // The word itself is no candidate of its own: a run of it alone holds none.
        for (std::size_t k = 0; !within.empty() && !only_the_word(within); ++k) {
            text_runs_.push_back(within);
            if (k >= w_.word.size()) break;
            within = with_byte_at(within, k, byte_at(w_.word, k));
        }
    }

    bool only_the_word(std::span<const g_rec> run) const {
        return run.size() == 1 && same_text_word(w_.word, run.front().str);
    }

    // A candidate that keeps the word's first `kept` bytes (exactly: the stages build every
    // candidate from the word's own first bytes) is among the text's words that begin with them
    // and go on with its next byte: a short run of those is read through, a long one left to the
    // hash table.
    bg_found find_text_word_kept(std::size_t kept, std::string_view candidate) const {
        if (candidate.size() <= kept) return bg_find(w_.list, candidate);
        if (kept >= text_runs_.size()) return {};
        std::span<const g_rec> run = text_runs_[kept];
        if (run.size() > SHORT_TEXT_RUN) {
            run = with_byte_at(run, kept, static_cast<unsigned char>(candidate[kept]));
            if (run.size() > SHORT_TEXT_RUN) return bg_find(w_.list, candidate);
        }
        for (const g_rec& r : run)
            if (same_text_word(candidate, r.str)) return {true, enrank_one()};
        return {};
    }

    // The first and last triples of letters of the word that no word of the list holds, when the
    // list is searched through runs (and so told by its triples).
    std::optional<std::pair<std::size_t, std::size_t>> lacking_;
    static constexpr std::size_t SHORT_TEXT_RUN = 16;
    bool text_ranged_ = false;
    std::vector<std::span<const g_rec>> text_runs_;
    static constexpr std::int32_t LONG_RUN = 256;
    const bg_suggest_word& w_;
    bool ranged_ = false;
    // splits_[k]: the records whose keys begin with the word's first k bytes, by their next byte;
    // as long as there are any.
    std::vector<main_list_split> splits_;
    // next_letters_[k]: the small letters (bit k for 0xE0 + k) that have a run in splits_[k].
    std::vector<std::uint32_t> next_letters_;
};

// ---- transpositions ----

// Swaps the bytes at i and j and keeps the result when it is a word (looked up as built); a
// capitalised word's candidate shows only its new first letter upper case.
void try_swap(const bg_suggest_word& w, const prefix_finder& finder, std::size_t i, std::size_t j,
              bool fixed, std::int32_t rank) {
    if (!finder.may_edit(i, j + 1)) return;
    word_buf cand(w.word);
    cand.set(i, byte_at(w.word, j));
    cand.set(j, byte_at(w.word, i));
    const bg_found f = finder.find(i, j + 1, cand.view());
    if (!f.found) return;
    if (i == 0 && w.capitalised) {
        cand.set(0, raise_letter(cand.at(0)));
        cand.set(j, fold_letter(cand.at(j)));
    }
    lar_add_text(fixed ? rank : f.rank, cand.c_str(), " (swap ", byte_at(w.word, i), "-",
                 cand.at(i), " ", static_cast<int>(i + 1), "-", static_cast<int>(j + 1), ")");
}

// Puts x, y, z at p, p + 1, p + 2 of the word and keeps the result when it is a word; a
// capitalised word is recased before the lookup.
void try_rotation(const bg_suggest_word& w, const prefix_finder& finder, std::size_t p,
                  unsigned char x, unsigned char y, unsigned char z) {
    if (!finder.may_edit(p, p + 3)) return;
    const word_buf cand = rotated(w.word, p, x, y, z, w.capitalised);
    const bg_found f = finder.find(p, p + 3, cand.view());
    if (!f.found) return;
    lar_add_text(f.rank, cand.c_str(), " (triple ", byte_at(w.word, p), byte_at(w.word, p + 1),
                 byte_at(w.word, p + 2), "->", cand.at(p), cand.at(p + 1), cand.at(p + 2), " ",
                 static_cast<int>(p + 1), "-", static_cast<int>(p + 3), ")");
}

bool vowel(unsigned char c) { return ascii_cyrillic_vowel[c] != 0; }
bool consonant(unsigned char c) { return ascii_cyrillic_conson[c] != 0; }

}  // namespace

std::int32_t read_rank(const char* v) {
    while (*v == ' ' || (*v >= '\t' && *v <= '\r')) ++v;
    bool negative = false;
    if (*v == '+' || *v == '-') negative = *v++ == '-';
    std::int64_t n = 0;
    constexpr std::int64_t cap = std::int64_t{1} << 31;
    while (*v >= '0' && *v <= '9') {
        n = std::min(cap, n * 10 + (*v++ - '0'));
    }
    if (negative) return static_cast<std::int32_t>(-n);
    return static_cast<std::int32_t>(std::min(n, cap - 1));
}

word_buf rotated(std::string_view word, std::size_t p, unsigned char x, unsigned char y,
                 unsigned char z, bool capitalised) {
    word_buf cand(word);
    cand.set(p, x);
    cand.set(p + 1, y);
    cand.set(p + 2, z);
    if (p == 0 && capitalised) {
        cand.set(0, to_upper_cp1251(x));
        cand.set(1, to_lower_cp1251(y));
        cand.set(2, to_lower_cp1251(z));
    }
    return cand;
}

unsigned char fold_letter(unsigned char c) {
    return bg_upper(c) ? static_cast<unsigned char>(c + 0x20) : c;
}

unsigned char raise_letter(unsigned char c) {
    return (bg_lower(c) || (c >= 'a' && c <= 'z')) ? static_cast<unsigned char>(c - 0x20) : c;
}

bg_suggest_word make_bg_suggest_word(int list, std::string_view word) {
    bg_suggest_word w{list, word, false};
    w.capitalised = !word.empty() && bg_upper(byte_at(word, 0)) &&
                    std::none_of(word.begin() + 1, word.end(),
                                 [](char c) { return bg_upper(static_cast<unsigned char>(c)); });
    return w;
}

bg_found bg_find(int list, std::string_view candidate) {
    if (list == 0) {
        if (find_text_word(candidate) == nullptr) return {};
        return {true, enrank_one()};
    }
    if (list < 0 || list >= B_GLOB_CT) return {};
    const arl_rec* e = list == LIST_B_BULGARIAN
                           ? find_near_in_main_list(candidate)
                           : find_in_list(b_glob[static_cast<std::size_t>(list)], candidate);
    if (e != nullptr) return {true, bg_entry_rank(list, *e)};
    if (list == LIST_B_BULGARIAN && gl_fg_bulg_cut != 0 && find_bgmul(candidate) != nullptr)
        return {true, enrank_one()};
    return {};
}

std::int32_t bg_entry_rank(int list, const arl_rec& entry) {
    if (entry.value != nullptr) return read_rank(entry.value);
    return list == LIST_B_BULGARIAN ? RANK_NO_RANK : RANK_NO_VALUE_OTHER;
}

std::int32_t enrank_one() { return bg_entry_rank(LIST_B_BULGARIAN, gl_enrank_one); }

void lar_clear() {
    lar_ct = 0;
    lar_text_nd = 0;
}

bool lar_add(std::string_view text, std::int32_t rank) {
    if (lar_ct >= LAR_MAX || text.size() + 1 > LAR_TEXT_SIZE - lar_text_nd) return false;
    char* dest = lar_text.data() + lar_text_nd;
    std::memcpy(dest, text.data(), text.size());
    dest[text.size()] = 0;
    lar_text_nd += text.size() + 1;
    lar_ar[lar_ct++] = lar_rec{dest, rank};
    return true;
}

void suggest_one_letter(const bg_suggest_word& w) {
    if (w.word.size() != 1) return;
    const bool take_unfound = w.list == LIST_B_BULGARIAN && gl_fg_bulg_cut != 0;
    for (const one_letter_row& row : ONE_LETTER_ROWS) {
        if (row.letter != byte_at(w.word, 0)) continue;
        bg_found f = bg_find(w.list, row.key.view());
        if (!f.found) {
            if (!take_unfound) continue;
            f.rank = enrank_one();
        }
        lar_add(row.text.view(), row.fixed ? row.rank : f.rank);
    }
}

void suggest_nai_po(const bg_suggest_word& w) {
    static constexpr auto n_lower = cp1251("н"), n_upper = cp1251("Н"), a = cp1251("а"),
                          j = cp1251("й"), p_lower = cp1251("п"), p_upper = cp1251("П"),
                          o = cp1251("о");
    static constexpr auto nai = cp1251("най"), nai_upper = cp1251("Най");
    static constexpr auto po = cp1251("по"), po_upper = cp1251("По");
    const std::string_view s = w.word;
    if (w.list == 0 || s.size() <= 5) return;
    const bool upper = bg_upper(byte_at(s, 0));
    // particle-X when X, the text after the hyphen, is a word; last when the word without its
    // hyphen is a word too.
    auto repair = [&](std::size_t particle_len, const char* particle) {
        const std::string_view x = s.substr(particle_len + 1);
        if (!bg_find(w.list, x).found) return;
        word_buf joined(s.substr(0, particle_len));
        joined.add(x);
        const std::int32_t rank =
            bg_find(w.list, joined.view()).found ? RANK_NO_RANK : RANK_PREFERRED;
        word_buf x_text(x);
        lar_add_text(rank, particle, "-", x_text.c_str(), " (", particle, "?)");
    };
    const unsigned char b0 = byte_at(s, 0);
    if (byte_at(s, 3) == '-' &&
        (b0 == n_lower[0] || b0 == n_upper[0] || byte_at(s, 1) == a[0] || byte_at(s, 2) == j[0])) {
        repair(3, upper ? nai_upper.c_str() : nai.c_str());
        return;
    }
    if (byte_at(s, 2) == '-' && (b0 == p_lower[0] || b0 == p_upper[0] || byte_at(s, 1) == o[0]))
        repair(2, upper ? po_upper.c_str() : po.c_str());
}

void suggest_substitution(const bg_suggest_word& w) {
    for (std::size_t p = 0; p < w.word.size(); ++p) {
        const unsigned char here = fold_letter(byte_at(w.word, p));
        for (const substitution_rule& rule : SUBSTITUTION_RULES)
            if (may_begin_at(rule, here) && try_rule(w, p, rule)) return;
    }
}

namespace {

void suggest_drops(const bg_suggest_word& w, const prefix_finder& finder) {
    static constexpr auto ime = cp1251("име"), eme = cp1251("еме");
    const std::string_view s = w.word;
    const std::size_t len = s.size();
    // The first letter, unless the second one is the same letter.
    if (!same_letter(byte_at(s, 0), byte_at(s, 1)) && finder.may_edit(0, 1)) {
        const std::string_view key = s.substr(1);
        const bg_found f = finder.find(0, 1, key);
        if (f.found) {
            word_buf text(key);
            if (w.capitalised && bg_lower(byte_at(s, 1))) text.set(0, raise_letter(text.at(0)));
            lar_add_text(f.rank, text.c_str(), " (drop ", byte_at(s, 0), " 1)");
        }
    }
    for (std::size_t p = 1; p + 2 <= len; ++p) {
        if (same_letter(byte_at(s, p), byte_at(s, p + 1)) || !finder.may_edit(p, p + 1)) continue;
        word_buf cand(s.substr(0, p));
        cand.add(s.substr(p + 1));
        const bg_found f = finder.find(p, p + 1, cand.view());
        if (f.found)
            lar_add_text(f.rank, cand.c_str(), " (drop ", byte_at(s, p), " ",
                         static_cast<int>(p + 1), ")");
    }
    if (len == 0 || !finder.may_edit(len - 1, len)) return;
    const word_buf cand(s.substr(0, len - 1));
    const bg_found f = finder.find(len - 1, len, cand.view());
    if (!f.found) return;
    // -име and -еме are usually a typed -им and -ем: put that form before every ranked one.
    auto ends_with = [&](const auto& ending) {
        if (len < ending.size) return false;
        for (std::size_t i = 0; i < ending.size; ++i)
            if (fold_letter(byte_at(s, len - ending.size + i)) != ending[i]) return false;
        return true;
    };
    const bool preferred = (ends_with(ime) && len > 5) || ends_with(eme);
    lar_add_text(preferred ? RANK_PREFERRED : f.rank, cand.c_str(), " (drop last ",
                 byte_at(s, len - 1), " ", static_cast<int>(len), ")");
}

void suggest_insertions(const bg_suggest_word& w, const prefix_finder& finder) {
    const std::string_view s = w.word;
    const std::size_t len = s.size();
    const bool first_upper = bg_upper(byte_at(s, 0));
    const std::uint32_t first_fitting = finder.may_edit(0, 0) ? finder.may_put({}, s) : 0;
    for (unsigned c = FIRST_NEW_LETTER; c <= LAST_NEW_LETTER && first_fitting != 0; ++c) {
        const auto letter = static_cast<unsigned char>(c);
        if (!letter_in(first_fitting, letter)) continue;
        word_buf cand;
        cand.add(first_upper ? to_upper_cp1251(letter) : letter);
        cand.add(s);
        const bg_found f = finder.find(0, 0, cand.view());
        if (!f.found) continue;
        if (w.capitalised) {
            cand.set(0, raise_letter(cand.at(0)));
            cand.set(1, fold_letter(cand.at(1)));
        }
        lar_add_text(f.rank, cand.c_str(), " (add ", letter, " 1)");
    }
    // A digit, hyphen or apostrophe after position p; a missing hyphen is offered before every
    // frequency-ranked word.
    auto try_insert = [&](std::size_t p, unsigned char added) {
        word_buf cand(s.substr(0, p + 1));
        cand.add(added);
        cand.add(s.substr(p + 1));
        const bg_found f = finder.find(p + 1, p + 1, cand.view());
        if (!f.found) return;
        if (added == '\'')
            lar_add_text(f.rank, cand.c_str(), " (add apostrophe ", static_cast<int>(p + 2), ")");
        else
            lar_add_text(added == '-' ? RANK_PREFERRED : f.rank, cand.c_str(), " (add ", added, " ",
                         static_cast<int>(p + 2), ")");
    };
    for (std::size_t p = 0; p < len && finder.may_keep(p + 1); ++p) {
        // Every candidate of this place has its new byte after byte p.
        if (!finder.may_edit(p + 1, p + 1)) continue;
        const bool upper = new_letter_upper(w, p);
        const unsigned char here = byte_at(s, p);
        const std::uint32_t fitting = finder.may_put(s.substr(0, p + 1), s.substr(p + 1));
        // One candidate of this place, its new letter changed letter by letter.
        word_buf cand(s.substr(0, p + 1));
        cand.add(static_cast<unsigned char>(FIRST_NEW_LETTER));
        cand.add(s.substr(p + 1));
        for (unsigned c = FIRST_NEW_LETTER; c <= LAST_NEW_LETTER; ++c) {
            const auto letter = static_cast<unsigned char>(c);
            if (letter == fold_letter(here) || !letter_in(fitting, letter)) continue;
            cand.set(p + 1, upper ? to_upper_cp1251(letter) : letter);
            const bg_found f = finder.find(p + 1, p + 1, cand.view());
            if (f.found)
                lar_add_text(f.rank, cand.c_str(), " (add ", letter, " ", static_cast<int>(p + 2),
                             ")");
        }
        // Words of a text may hold digits; the word lists hold none worth adding.
        if (w.list == 0 && finder.may_put_digit(p + 1))
            for (unsigned char d = '0'; d <= '9'; ++d)
                if (d != here) try_insert(p, d);
        if (p + 1 < len) {
            try_insert(p, '-');
            try_insert(p, '\'');
        }
    }
}

void suggest_replacements(const bg_suggest_word& w, const prefix_finder& finder) {
    const std::string_view s = w.word;
    for (std::size_t p = 0; p < s.size() && finder.may_keep(p); ++p) {
        if (!finder.may_edit(p, p + 1)) continue;
        const unsigned char old_letter = byte_at(s, p);
        const bool upper = (p == 0 && bg_upper(old_letter)) || new_letter_upper(w, p);
        const std::uint32_t fitting = finder.may_put(s.substr(0, p), s.substr(p + 1));
        // One candidate of this place, its letter changed letter by letter.
        word_buf cand(s);
        for (unsigned c = FIRST_NEW_LETTER; c <= LAST_NEW_LETTER; ++c) {
            const auto letter = static_cast<unsigned char>(c);
            if (!letter_in(fitting, letter)) continue;
            const unsigned char placed = upper ? to_upper_cp1251(letter) : letter;
            if (to_lower_cp1251(placed) == to_lower_cp1251(old_letter)) continue;
            cand.set(p, placed);
            const bg_found f = finder.find(p, p + 1, cand.view());
            if (!f.found) continue;
            std::int32_t rank = f.rank;
            if (w.list == LIST_B_BULGARIAN && rank != RANK_NO_RANK &&
                confused_pair(letter, old_letter))
                rank = RANK_CONFUSED_LETTER;
            // Like -име for -им, an ending written as it sounds comes before every word that only
            // its frequency brings forward ("градат": градът before града).
            if (w.list == LIST_B_BULGARIAN && schwa_ending_slip(s, p, letter))
                rank = RANK_PREFERRED;
            lar_add_text(rank, cand.c_str(), " (change ", letter, " ", static_cast<int>(p + 1),
                         ")");
        }
    }
}

void suggest_transpositions(const bg_suggest_word& w, const prefix_finder& finder) {
    const std::string_view s = w.word;
    const std::size_t len = s.size();
    for (std::size_t p = 0; p + 1 < len; ++p)
        if (!same_letter(byte_at(s, p), byte_at(s, p + 1))) try_swap(w, finder, p, p + 1, false, 0);
    if (len > 3)
        for (std::size_t p = 0; p + 3 < len; ++p) {
            const unsigned char a = byte_at(s, p), b = byte_at(s, p + 3);
            if (same_letter(a, b)) continue;
            if ((vowel(a) && vowel(b)) || (consonant(a) && consonant(b)))
                try_swap(w, finder, p, p + 3, true, RANK_FAR_SWAP);
        }
    if (len > 4)
        for (std::size_t p = 0; p + 4 < len; ++p) {
            const unsigned char a = byte_at(s, p), b = byte_at(s, p + 4);
            if (same_letter(a, b) || !vowel(a) || !vowel(b)) continue;
            if (consonant(byte_at(s, p + 1)) && consonant(byte_at(s, p + 2)) &&
                consonant(byte_at(s, p + 3)))
                try_swap(w, finder, p, p + 4, true, RANK_FAR_SWAP);
        }
}

void suggest_rotations(const bg_suggest_word& w, const prefix_finder& finder) {
    const std::string_view s = w.word;
    if (s.size() <= 2) return;
    for (std::size_t p = 0; p + 3 <= s.size(); ++p) {
        const unsigned char a = byte_at(s, p), b = byte_at(s, p + 1), c = byte_at(s, p + 2);
        if (same_letter(a, c) || same_letter(b, c)) continue;
        try_rotation(w, finder, p, c, a, b);
        if (same_letter(a, b)) continue;
        try_rotation(w, finder, p, c, b, a);
        try_rotation(w, finder, p, b, c, a);
    }
}

}  // namespace

void suggest_single_edits(const bg_suggest_word& w) {
    const prefix_finder finder(w);
    suggest_drops(w, finder);
    suggest_insertions(w, finder);
    suggest_replacements(w, finder);
    suggest_transpositions(w, finder);
    suggest_rotations(w, finder);
}

void suggest_repeated_syllables(const bg_suggest_word& w) {
    const std::string_view s = w.word;
    const std::size_t len = s.size();
    if (len <= 3) return;
    for (std::size_t j = 2; j < len / 2; ++j)
        for (std::size_t p = 0; p + 2 * j <= len; ++p) {
            if (run_length(s, p) >= 3) continue;
            if (compare_nocase(s.substr(p, j), s.substr(p + j, j)) != 0) continue;
            word_buf cand(s.substr(0, p + j));
            cand.add(s.substr(p + 2 * j));
            const bg_found f = bg_find(w.list, cand.view());
            if (f.found)
                lar_add_text(f.rank, cand.c_str(), " (syllable ", static_cast<int>(p + 1), "-",
                             static_cast<int>(p + j), ")");
        }
}

void suggest_repeated_letters(const bg_suggest_word& w) {
    const std::string_view s = w.word;
    for (std::size_t p = 0; p + 3 <= s.size(); ++p) {
        const std::size_t n = run_length(s, p);
        if (n < 3) continue;
        word_buf cand(s.substr(0, p));
        cand.add(s.substr(p + n - 1));
        const bg_found f = bg_find(w.list, cand.view());
        if (f.found)
            lar_add_text(f.rank, cand.c_str(), " (repeated \"", byte_at(s, p), "\" ",
                         static_cast<int>(p + 1), "-", static_cast<int>(p + n), ")");
    }
}
