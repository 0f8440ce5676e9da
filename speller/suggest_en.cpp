// SPDX-License-Identifier: GPL-2.0-or-later
// speller/suggest_en.cpp: ranked spelling suggestions for an English word.
#include "speller/suggest_en.h"

#include "foundation/files/settings.h"
#include "foundation/store/ranks.h"
#include "foundation/store/word_store.h"
#include "foundation/text/case_tables.h"
#include "foundation/text/char_tables.h"
#include "foundation/text/sort_keys.h"
#include "speller/english_suffixes.h"
#include "speller/english_tables.h"
#include "speller/split_fuzzy.h"
#include "speller/suggest_bg.h"
#include "speller/suggest_candidates.h"
#include "speller/suggestion_buffers.h"

#include <algorithm>
#include <array>
#include <cstdarg>
#include <cstdio>
#include <limits>
#include <string>

namespace {

// The call under way: the word, the list and whether it is wl_english, whose values are ranks.
struct en_call {
    // A view into the caller's text, from 2 to MAX_SUGGEST_WORD bytes long. spellcheck checks this
    // before the first stage, and the stages rely on it when they read the second byte or compute
    // len - 1 without a test.
    std::string_view word;
    // Searched by find in the order of cmp_g, so it has to be sorted that way.
    std::span<const arl_rec> list;
    bool main_list = false;
    // True for "House", but false for "HOUSE" and "hOuse". The stages use it to put the capital
    // back in first place when an edit has moved or removed the first letter.
    bool capitalised = false;
};

// Gives 0 past the end, so a test of a neighbouring letter needs no bounds check of its own: 0 is
// no letter.
unsigned char at(std::string_view s, std::size_t i) {
    return i < s.size() ? static_cast<unsigned char>(s[i]) : 0;
}
unsigned char lower(unsigned char c) { return to_lower_cp1251(c); }
bool same(unsigned char a, unsigned char b) { return lower(a) == lower(b); }
bool latin_upper(unsigned char c) { return ascii_latin_upper[c] != 0; }
bool latin_lower(unsigned char c) { return ascii_latin_lower[c] != 0; }
// An added or changed letter (a to z) made upper case.
unsigned char raised(unsigned char letter) { return static_cast<unsigned char>(letter - 32); }

// The result points into the list itself, or is null when the candidate is not there; its entry
// later supplies the rank.
const arl_rec* find(const en_call& c, std::string_view candidate) {
    return find_sorted<cmp_g<arl_rec>>(candidate, c.list);
}

// How common a word is by wl_english, or by the corpus list for a word wl_english lacks.
std::int32_t part_rank(std::string_view key) {
    const int rank = GetRankInt(key);
    return rank == RANK_NOT_LISTED ? GetCorpusRankInt(key) : rank;
}

std::int32_t entry_rank(const en_call& c, const arl_rec& entry) {
    // Only the values of wl_english are ranks, so an entry of another list is ranked by looking up
    // its key instead.
    if (!c.main_list) return part_rank(entry.key);
    // A wl_english entry without a value gets 500000, which puts it behind words with smaller
    // ranks.
    return entry.value != nullptr ? read_rank(entry.value) : RANK_NO_RANK;
}

// Keeps a candidate ranked by its source entry plus a penalty (held within 32 bits); a note that
// shows the word to be a regular form raises false_positive.
void record(const en_call& c, const arl_rec& source, std::int32_t penalty, bool false_pos,
            const char* format, ...) __attribute__((format(printf, 5, 6)));
void record(const en_call& c, const arl_rec& source, std::int32_t penalty, bool false_pos,
            const char* format, ...) {
    // vsnprintf cuts the text at 255 bytes and still ends it with a NUL, so an overlong note loses
    // its tail and the candidate is kept.
    std::array<char, CANDIDATE_TEXT_BUF> text{};
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(text.data(), text.size(), format, args);
    va_end(args);
    if (n < 0) return;
    // Added in 64 bits because the entry's rank may already be near the 32-bit limit; the sum is
    // then capped there instead of wrapping to a negative rank, which would sort first.
    const std::int64_t rank = std::int64_t{entry_rank(c, source)} + penalty;
    const auto capped = static_cast<std::int32_t>(
        std::min<std::int64_t>(rank, std::numeric_limits<std::int32_t>::max()));
    // The length is taken from the NUL, not from n, because n is the uncut length and may exceed
    // the buffer. false_positive is raised only if the table really took the candidate.
    if (lar_add(std::string_view(text.data()), capped) && false_pos) false_positive = 1;
}

// Whether a letter added or changed at position p is upper case: it follows the letter after it,
// or for the last position the one before; a two-letter word ending in a small letter keeps it
// small.
bool upper_by_neighbour(std::string_view s, std::size_t p) {
    const std::size_t len = s.size();
    // Without this, adding an s to "At" would look back at the capital A and give "AtS" instead of
    // "Ats".
    if (len == 2 && p == 1 && latin_lower(at(s, 1))) return false;
    if (p + 1 < len) return latin_upper(at(s, p + 1));
    // The test of p keeps p - 1 from wrapping round when the text has a single byte.
    return p >= 1 && latin_upper(at(s, p - 1));
}

// ---- stage 1: a doubled consonant in the wrong place ----

bool latin_vowel(unsigned char c) { return lower_one_of(c, "aeiouy"); }

// Walks the word in groups: p is the start of a consonant group, v the first vowel after it and w
// the first consonant after those vowels. Each round tries to move a doubling across the vowels
// between p and w. Here y counts as a vowel, except in the skip over leading vowels.
void suggest_double_consonant(const en_call& c) {
    const std::string_view s = c.word;
    const std::size_t len = s.size();
    std::size_t p = 0;
    while (p < len && lower_one_of(at(s, p), "aeiou")) ++p;
    for (;;) {
        std::size_t v = p;
        while (v < len && !latin_vowel(at(s, v))) ++v;
        // Both groups are needed, so the walk ends when no vowel follows p, or no consonant
        // follows those vowels.
        if (v >= len) return;
        std::size_t w = v;
        while (w < len && latin_vowel(at(s, w))) ++w;
        if (w >= len) return;
        const bool w_doubled = w + 1 < len && same(at(s, w), at(s, w + 1));
        if (v == p + 1 && w_doubled) {
            // "aparrent": the consonant before the vowels doubled, the pair after them single.
            word_buf cand(s.substr(0, v));
            // For "aparrent" p is 1, v is 2 and w is 3: "ap", a second "p", "a", then the text
            // from the second r, "rent", make "apparent".
            cand.add(at(s, p));
            cand.add(s.substr(v, w - v));
            cand.add(s.substr(w + 1));
            if (const arl_rec* e = find(c, cand.view()))
                record(c, *e, 0, false, "%s (double consonant swap %.2s at %i)", cand.c_str(),
                       s.data() + w, static_cast<int>(w + 1));
        } else if (v == p + 2 && same(at(s, p), at(s, p + 1)) && !w_doubled) {
            // "begginer": the pair before the vowels single, the letter after them doubled.
            word_buf cand(s.substr(0, p + 1));
            // For "begginer" in the second round p is 2, v is 4 and w is 5: "beg", "i", an added
            // "n", then "ner" make "beginner".
            cand.add(s.substr(v, w - v));
            cand.add(at(s, w));
            cand.add(s.substr(w));
            if (const arl_rec* e = find(c, cand.view()))
                record(c, *e, 0, false, "%s (double consonant swap %.2s at %i)", cand.c_str(),
                       s.data() + p, static_cast<int>(p + 1));
        }
        // The consonants that closed this round open the next one, so each neighbouring pair of
        // groups is compared. w is always past p, which ends the loop.
        p = w;
    }
}

// ---- stage 2: a letter too many ----

// A word whose last letter is a regular ending: a plural s, the d of -ed, the c of -iac.
bool regular_last_letter(std::string_view s) {
    const std::size_t len = s.size();
    const unsigned char last = at(s, len - 1);
    // An s after a sibilant is not taken for a plural ending, since such words form the plural
    // with -es.
    if (lower_one_of(last, "s") && !sibilant_before(s, len - 1)) return true;
    if (ends_with_nocase(s, "ed")) return true;
    // "maniac" without its c is "mania", so the c counts as an ending there.
    return lower_one_of(last, "c") && len >= 3 && ends_with_nocase(s.substr(0, len - 1), "ia");
}

void suggest_en_drops(const en_call& c) {
    const std::string_view s = c.word;
    const std::size_t len = s.size();
    // When the word begins with a doubled letter, dropping either one gives the same text. That
    // drop is left to the last letter of the run, so it is recorded once.
    if (!same(at(s, 0), at(s, 1))) {
        if (const arl_rec* e = find(c, s.substr(1))) {
            word_buf text(s.substr(1));
            // Dropping the first letter of a capitalised word leaves a small letter in front,
            // which is raised: "Xhouse" gives "House".
            if (c.capitalised && latin_lower(text.at(0))) text.set(0, raised(text.at(0)));
            record(c, *e, 0, false, "%s (drop %c 1)", text.c_str(), at(s, 0));
        }
    }
    for (std::size_t p = 1; p + 1 < len; ++p) {
        // In a run of equal letters only the last is dropped, for the same reason as at the start
        // of the word.
        if (same(at(s, p), at(s, p + 1))) continue;
        word_buf cand(s.substr(0, p));
        cand.add(s.substr(p + 1));
        if (const arl_rec* e = find(c, cand.view()))
            record(c, *e, 0, false, "%s (drop %c %i)", cand.c_str(), at(s, p),
                   static_cast<int>(p + 1));
    }
    // The last letter has its own step because losing it may only undo a regular ending, and then
    // the candidate is marked as a false positive.
    const word_buf cand(s.substr(0, len - 1));
    const arl_rec* e = find(c, cand.view());
    if (e == nullptr) return;
    if (regular_last_letter(s))
        record(c, *e, 0, true, "%s (FALSE POS) (drop last %c %i)", cand.c_str(), at(s, len - 1),
               static_cast<int>(len));
    else
        record(c, *e, 0, false, "%s (drop last %c %i)", cand.c_str(), at(s, len - 1),
               static_cast<int>(len));
}

// ---- stage 3: a letter missing ----

void suggest_en_insertions(const en_call& c) {
    const std::string_view s = c.word;
    const std::size_t len = s.size();
    // Not the same as c.capitalised: it is also true for a word all in capitals, whose added first
    // letter must be a capital too.
    const bool first_upper = latin_upper(at(s, 0));
    for (unsigned char letter = 'a'; letter <= 'z'; ++letter) {
        word_buf cand;
        cand.add(first_upper ? raised(letter) : letter);
        cand.add(s);
        const arl_rec* e = find(c, cand.view());
        if (e == nullptr) continue;
        // "Ouse" with an h in front is first built as "HOuse" and becomes "House"; "OUSE" is not
        // capitalised in this sense and stays "HOUSE".
        if (c.capitalised) cand.set(1, lower(cand.at(1)));
        record(c, *e, 0, false, "%s (add %c 1)", cand.c_str(), letter);
    }
    // The letter goes in after position p, so the last round appends it to the word. The place
    // shown in the notes is p + 2, the added letter's own place counted from 1.
    for (std::size_t p = 0; p < len; ++p) {
        const bool upper = upper_by_neighbour(s, p);
        const bool last_gap = p + 1 == len;
        auto insert = [&](unsigned char added) {
            word_buf cand(s.substr(0, p + 1));
            cand.add(added);
            cand.add(s.substr(p + 1));
            return cand;
        };
        for (unsigned char letter = 'a'; letter <= 'z'; ++letter) {
            // A letter added after its equal gives the same word as one added before it, which the
            // previous position, or the step for the front of the word, has already tried. "leter"
            // thus gives "letter" once, from the t added after the e.
            if (same(letter, at(s, p))) continue;
            const word_buf cand = insert(upper ? raised(letter) : letter);
            const arl_rec* e = find(c, cand.view());
            if (e == nullptr) continue;
            // A plural s or an agent's r after the word: a regular form of it.
            const bool regular = last_gap && ((letter == 's' && !sibilant_before(s, len)) ||
                                              (letter == 'r' && lower_one_of(at(s, p), "e")));
            // "cat" to "cats" and "bake" to "baker" mean that the longer form is listed; the note
            // tells the reader that the word may well be right as it stands.
            if (regular)
                record(c, *e, 0, true, "%s (FALSE POS) (add %c %i)", cand.c_str(), letter,
                       static_cast<int>(p + 2));
            else
                record(c, *e, 0, false, "%s (add %c %i)", cand.c_str(), letter,
                       static_cast<int>(p + 2));
        }
        // A hyphen or an apostrophe is tried only inside the word, never after its last byte.
        if (last_gap) continue;
        const word_buf hyphen = insert('-');
        if (const arl_rec* e = find(c, hyphen.view()))
            record(c, *e, 0, false, "%s (add %c %i)", hyphen.c_str(), '-', static_cast<int>(p + 2));
        const word_buf apostrophe = insert('\'');
        if (const arl_rec* e = find(c, apostrophe.view())) {
            // True only for an apostrophe right before a final s, as in "dogs" to "dog's", where p
            // is 2 and the length 4.
            const bool possessive = p + 2 == len && lower_one_of(at(s, len - 1), "s");
            if (possessive)
                record(c, *e, 0, true, "%s (FALSE POS) (add apostrophe %i)", apostrophe.c_str(),
                       static_cast<int>(p + 2));
            else
                record(c, *e, 0, false, "%s (add apostrophe %i)", apostrophe.c_str(),
                       static_cast<int>(p + 2));
        }
    }
}

// ---- stage 4: a letter wrong ----

// Does changing the letter at p into `letter` turn a regular ending of the word into its partner
// (-ed into -er, -ize into -ise, ...)?
bool regular_ending_swap(std::string_view s, std::size_t p, unsigned char letter) {
    const std::size_t len = s.size();
    // Counted from 1 at the last letter, so that one table row fits words of any length: in
    // "realize" the z at p = 5 has from_end 2.
    const std::size_t from_end = len - p;
    for (const en_ending_swap& swap : gl_en_ending_swaps) {
        if (swap.from_end != from_end || len <= swap.longer_than) continue;
        if (!ends_with_nocase(s, swap.from)) continue;
        // Reads the partner ending at the same distance from its end: for "ise" and from_end 2
        // that is index 1, the s. A row's from_end must therefore lie between 1 and the length of
        // its new ending.
        if (!same(letter, static_cast<unsigned char>(swap.to[swap.to.size() - from_end]))) continue;
        // Some rows hold only when the letters before the old ending close with a sibilant.
        if (swap.after_sibilant && !sibilant_before(s, len - swap.from.size())) continue;
        return true;
    }
    return false;
}

void suggest_en_substitutions(const en_call& c) {
    const std::string_view s = c.word;
    for (std::size_t p = 0; p < s.size(); ++p) {
        // The first letter keeps its own capital here: in "House" the next letter is small, so
        // upper_by_neighbour alone would make the replacement small.
        const bool upper = (p == 0 && latin_upper(at(s, 0))) || upper_by_neighbour(s, p);
        for (unsigned char letter = 'a'; letter <= 'z'; ++letter) {
            if (same(letter, at(s, p))) continue;
            word_buf cand(s);
            cand.set(p, upper ? raised(letter) : letter);
            const arl_rec* e = find(c, cand.view());
            if (e == nullptr) continue;
            // A change of the first letter is never taken for a change of ending, however short
            // the word is.
            if (p != 0 && regular_ending_swap(s, p, letter))
                record(c, *e, 0, true, "%s (FALSE POS) (ch %c %i)", cand.c_str(), letter,
                       static_cast<int>(p + 1));
            else
                record(c, *e, 0, false, "%s (ch %c %i)", cand.c_str(), letter,
                       static_cast<int>(p + 1));
        }
    }
}

// ---- stages 5 and 6: letters in the wrong order ----

void suggest_en_swaps(const en_call& c) {
    const std::string_view s = c.word;
    for (std::size_t i = 0; i + 1 < s.size(); ++i) {
        // Swapping two equal letters would give the word itself back.
        if (same(at(s, i), at(s, i + 1))) continue;
        word_buf cand(s);
        cand.set(i, at(s, i + 1));
        cand.set(i + 1, at(s, i));
        const arl_rec* e = find(c, cand.view());
        if (e == nullptr) continue;
        // "Hte" becomes "tHe" after the swap and is put right as "The". The lookup comes first;
        // only the text shown to the user is changed here.
        if (i == 0 && c.capitalised) {
            cand.set(0, to_upper_cp1251(cand.at(0)));
            cand.set(1, lower(cand.at(1)));
        }
        // The first letter of the pair comes from the word and the second from the finished
        // candidate, so the note for "Hte" reads H-T 1-2.
        record(c, *e, 0, false, "%s (swap %c-%c %i-%i)", cand.c_str(), at(s, i), cand.at(i),
               static_cast<int>(i + 1), static_cast<int>(i + 2));
    }
}

// Tries x, y and z in place of the three letters at i; the caller must make sure that i + 2 is
// inside the word. rotated also sets the case right at the start of a capitalised word.
void try_triple(const en_call& c, std::size_t i, unsigned char x, unsigned char y,
                unsigned char z) {
    const std::string_view s = c.word;
    const word_buf cand = rotated(s, i, x, y, z, c.capitalised);
    const arl_rec* e = find(c, cand.view());
    if (e == nullptr) return;
    record(c, *e, 0, false, "%s (triple %c%c%c->%c%c%c %i-%i)", cand.c_str(), at(s, i),
           at(s, i + 1), at(s, i + 2), cand.at(i), cand.at(i + 1), cand.at(i + 2),
           static_cast<int>(i + 1), static_cast<int>(i + 3));
}

void suggest_en_triples(const en_call& c) {
    const std::string_view s = c.word;
    // Written as a sum because s.size() - 3 would wrap round for a two-letter word.
    for (std::size_t i = 0; i + 3 <= s.size(); ++i) {
        const unsigned char a = at(s, i), b = at(s, i + 1), z = at(s, i + 2);
        // With equal outer letters each different arrangement is a swap of two neighbours, which
        // suggest_en_swaps has tried already.
        if (same(a, z)) continue;
        // "abc" gives "cab", "cba" and "bca" in the three calls. The other two orders, "bac" and
        // "acb", are neighbour swaps. The tests on b skip an order that would repeat an earlier
        // one.
        try_triple(c, i, z, a, b);
        if (!same(a, b)) try_triple(c, i, z, b, a);
        if (!same(b, z)) try_triple(c, i, b, z, a);
    }
}

// ---- stages 7 and 8: something written twice ----

std::size_t latin_run_length(std::string_view s, std::size_t p) {
    // Case is ignored, and the letter at p counts itself, so the result is at least 1 for a
    // position inside the text.
    std::size_t n = 0;
    while (p + n < s.size() && same(at(s, p + n), at(s, p))) ++n;
    return n;
}

void suggest_en_repeated_group(const en_call& c) {
    const std::string_view s = c.word;
    const std::size_t len = s.size();
    if (len < 4) return;
    // n stays below half the length, so a word that is nothing but one group written twice, such
    // as "bonbon", is not cut: its length of 6 allows only n = 2.
    for (std::size_t n = 2; n < len / 2; ++n)
        for (std::size_t p = 0; p + 2 * n <= len; ++p) {
            // A run of three or more equal letters would also pass as a repeated group;
            // suggest_en_letter_runs deals with it.
            if (latin_run_length(s, p) >= 3 || !equal_nocase(s.substr(p, n), s.substr(p + n, n)))
                continue;
            word_buf cand(s.substr(0, p));
            // The first copy is left out. In "tomomorrow" with p = 1 and n = 2, "t" and the text
            // from index 3, "omorrow", make "tomorrow".
            cand.add(s.substr(p + n));
            if (const arl_rec* e = find(c, cand.view()))
                record(c, *e, 0, false, "%s (syllable %i-%i)", cand.c_str(),
                       static_cast<int>(p + 1), static_cast<int>(p + n));
        }
}

void suggest_en_letter_runs(const en_call& c) {
    const std::string_view s = c.word;
    // p moves on by one letter and does not jump over the run, so a run of four is also tried with
    // two letters left: "hellllo" gives "helo" at p = 2 and "hello" at p = 3.
    for (std::size_t p = 0; p + 3 <= s.size(); ++p) {
        const std::size_t n = latin_run_length(s, p);
        if (n < 3) continue;
        word_buf cand(s.substr(0, p));
        // Keeps the last letter of the run: "commming" with p = 2 and n = 3 becomes "co" and
        // "ming".
        cand.add(s.substr(p + n - 1));
        if (const arl_rec* e = find(c, cand.view()))
            record(c, *e, 0, false, "%s (repeated \"%c\" %i-%i)", cand.c_str(), at(s, p),
                   static_cast<int>(p + 1), static_cast<int>(p + n));
    }
}

// ---- stage 9: two words, or a prefix and a word ----

bool is_prefix(std::string_view first) {
    return std::any_of(gl_en_prefixes.begin(), gl_en_prefixes.end(),
                       [&](std::string_view p) { return equal_nocase(p, first); });
}

// The precision of a %.*s has to be an int. The parts printed this way are views into the word
// without a NUL of their own, so the precision is what stops the print at their end.
int len_of(std::string_view s) { return static_cast<int>(s.size()); }

// The rest of the word after a prefix: a listed word, or a regular derivative of one.
void prefix_analysis(const en_call& c, std::string_view prefix, std::string_view rest) {
    // One or two letters after a prefix are too little to count as its word.
    if (rest.size() < 3) return;
    if (const arl_rec* e = find(c, rest)) {
        record(c, *e, EN_PENALTY_ANALYSIS, true, "%.*s (FALSE POS, prefix %.*s + %.*s)",
               len_of(rest), rest.data(), len_of(prefix), prefix.data(), len_of(rest), rest.data());
        // A listed rest settles the matter, and its endings are not looked at.
        return;
    }
    std::string stem, rule;
    const arl_rec* stem_entry = nullptr;
    // On success issuffix has filled in the stem, the ending and the list entry; the entry is what
    // gives the candidate its rank, so it must not be read after a 0.
    if (issuffix(rest, stem, rule, &stem_entry) == 0) return;
    record(c, *stem_entry, EN_PENALTY_ANALYSIS, true,
           "%s (FALSE POS, prefix %.*s + %s + common suffix %s)", stem.c_str(), len_of(prefix),
           prefix.data(), stem.c_str(), rule.c_str());
}

// The source of a split: the part with the larger part rank, the second on a tie.
const arl_rec& rarer(const arl_rec& first, std::int32_t r1, const arl_rec& second,
                     std::int32_t r2) {
    // A larger rank means a less common word, so a pair is ranked by its weaker half: with ranks
    // 120 and 4000 the second part is the source.
    return r1 > r2 ? first : second;
}

// At least one part has to be in the list as it stands; the other may be a regular derivative. Two
// derivatives together give nothing.
void two_word_split(const en_call& c, std::string_view first, std::string_view second) {
    std::string stem, rule;
    const arl_rec* stem_entry = nullptr;
    const int k = len_of(first), n2 = len_of(second);
    if (const arl_rec* f1 = find(c, first)) {
        // The parts are compared by part_rank whatever the list, and the same numbers go into the
        // note; record then works out the candidate's own rank from the chosen entry.
        const std::int32_t r1 = part_rank(f1->key);
        if (const arl_rec* f2 = find(c, second)) {
            const std::int32_t r2 = part_rank(f2->key);
            record(c, rarer(*f1, r1, *f2, r2), EN_PENALTY_SPLIT, false,
                   "%.*s %.*s (split, %i & %i)", k, first.data(), n2, second.data(), r1, r2);
        } else if (issuffix(second, stem, rule, &stem_entry) != 0) {
            const std::int32_t rs = part_rank(stem_entry->key);
            record(c, rarer(*f1, r1, *stem_entry, rs), 0, false,
                   "%.*s %.*s (%i-letter word %.*s + %s + suffix %s, %i & %i)", k, first.data(), n2,
                   second.data(), k, k, first.data(), stem.c_str(), rule.c_str(), r1, rs);
        }
        // Once the first part is listed it is not also tried as a derivative, even if the second
        // part led to nothing.
        return;
    }
    if (issuffix(first, stem, rule, &stem_entry) == 0) return;
    const arl_rec* f2 = find(c, second);
    if (f2 == nullptr) return;
    const std::int32_t rs = part_rank(stem_entry->key), r2 = part_rank(f2->key);
    record(c, rarer(*stem_entry, rs, *f2, r2), EN_PENALTY_SPLIT, false,
           "%.*s %.*s (%s + suffix %s + %i-letter word %.*s, %i & %i)", k, first.data(), n2,
           second.data(), stem.c_str(), rule.c_str(), n2, n2, second.data(), rs, r2);
}

bool is_a(std::string_view part) { return part.size() == 1 && lower_one_of(at(part, 0), "a"); }

void suggest_en_splits(const en_call& c) {
    const std::string_view s = c.word;
    for (std::size_t k = 1; k < s.size(); ++k) {
        const std::string_view first = s.substr(0, k), second = s.substr(k);
        // A single letter is accepted as a word on either side only if it is "a"; otherwise nearly
        // every word would split off its first or last letter.
        if (second.size() == 1 && !is_a(second)) continue;
        if (second.size() == 2 && iscommontwo(second) == 0) continue;
        if (first.size() == 1 && !is_a(first)) continue;
        // Tested before the check of two-letter first parts, so a two-letter prefix need not be
        // among the common two-letter words. A first part that is a prefix is never offered as a
        // separate word.
        if (is_prefix(first)) {
            prefix_analysis(c, first, second);
            continue;
        }
        if (first.size() == 2 && iscommontwo(first) == 0) continue;
        two_word_split(c, first, second);
    }
}

// ---- stage 10: the word is a regular derivative ----

void suggest_en_suffix(const en_call& c) {
    std::string stem, rule;
    const arl_rec* stem_entry = nullptr;
    // A plain s is passed over here; suggest_en_drops already tries the word without its last
    // letter.
    if (issuffix(c.word, stem, rule, &stem_entry) == 0 || equal_nocase(rule, "s")) return;
    record(c, *stem_entry, EN_PENALTY_ANALYSIS, true, "%s (FALSE POS, %s + suffix %s)",
           stem.c_str(), stem.c_str(), rule.c_str());
}

// ---- stage 11: list words alike in length, ends and most letters ----

void suggest_en_extra(const en_call& c) {
    // Runs only with the option on and when no earlier stage kept a candidate, so it has to stay
    // the last stage. It compares the word with the whole list instead of looking up single
    // candidates, which makes it the costly one.
    if (OP[OPT_DEEP_SPELL].value == 0 || lar_ct != 0) return;
    const std::string_view s = c.word;
    if (s.size() <= 5 || s.find_first_of("'-") != std::string_view::npos) return;
    for (const arl_rec& e : c.list)
        if (extra_match(s, e.key))
            record(c, e, 0, false, "%s (EXTRA)", static_cast<const char*>(e.key));
}

// ---- output ----

// What spelling_sh shows of a candidate: the word or words before the note, or before the second
// note after a "FALSE POS" one, which stays.
std::string_view short_form(std::string_view text) {
    const std::size_t open = text.find('(');
    if (open == std::string_view::npos) return text;
    std::size_t end = open;
    // An F right after the bracket marks a "FALSE POS" note. "cat (FALSE POS) (drop last s 4)" is
    // cut to "cat (FALSE POS)"; a note that holds its whole explanation in one bracket has no
    // second one and is shown in full.
    if (at(text, open + 1) == 'F') {
        end = text.find('(', open + 1);
        if (end == std::string_view::npos) return text;
    }
    // The space before the bracket goes too: in "beginner (double ..." the bracket is at 9 and 8
    // bytes are kept. The test for 0 keeps the subtraction from wrapping round.
    return text.substr(0, end == 0 ? 0 : end - 1);
}

void write_en_suggestions(std::string_view word) {
    // Counts what the table holds, so it can be larger than the number of entries that fit into
    // the two texts below.
    gl_suggest_ct = static_cast<std::int32_t>(lar_ct);
    const std::span<lar_rec> cands(lar_ar.data(), lar_ct);
    // Stable, so candidates that compare equal stay in the order in which the stages found them.
    std::stable_sort(cands.begin(), cands.end(), sort_less<cmp_lar>{});
    for (std::size_t i = 0; i < cands.size(); ++i) {
        // The 32 extra bytes hold the number, the rank and the punctuation, at most 27 bytes,
        // beside a text of up to 255 bytes and the NUL.
        std::array<char, CANDIDATE_TEXT_BUF + 32> entry{};
        const int n = std::snprintf(entry.data(), entry.size(), "%i. %s (%i) ",
                                    static_cast<int>(i + 1), cands[i].text, cands[i].rank);
        const std::string_view entry_text(
            entry.data(), std::min(static_cast<std::size_t>(std::max(n, 0)), entry.size() - 1));
        const std::string_view shown = short_form(cands[i].text);
        // A candidate that reads the same as the word, case aside, is no help in the short list;
        // with this setting on it appears only in the long one.
        const bool left_out = gl_ALLWAYS_SUGGEST != 0 && equal_nocase(shown, word);
        // Both texts are checked before either is written, and the loop stops at the first
        // candidate that does not fit. Neither text gets a half entry, and no later, shorter
        // candidate takes the place of a better one.
        if (!fits_spelling(spelling_long, entry_text.size()) ||
            (!left_out && !fits_spelling(spelling_sh, shown.size() + SUG_SEPARATOR.size())))
            break;
        spelling_long.append(entry_text);
        if (!left_out) spelling_sh.append(shown).append(SUG_SEPARATOR);
    }
    if (gl_suggest_ct == 0) return;
    // Each long entry ends in a space and each short one in a separator; the last of each is taken
    // off.
    if (!spelling_long.empty()) spelling_long.pop_back();
    if (spelling_sh.ends_with(SUG_SEPARATOR))
        spelling_sh.resize(spelling_sh.size() - SUG_SEPARATOR.size());
}

}  // namespace

// Looks only at the first two bytes, so a longer text is judged by its beginning;
// suggest_en_splits passes parts of exactly two bytes.
int iscommontwo(std::string_view text) {
    if (text.size() < 2) return 0;
    const std::string_view two = text.substr(0, 2);
    return std::any_of(gl_en_common_two.begin(), gl_en_common_two.end(),
                       [&](std::string_view w) { return equal_nocase(w, two); })
               ? 1
               : 0;
}

int cmp_linked(std::string_view key, const arl_rec& entry) { return cmp_g<arl_rec>(key, entry); }

// The results are left in spelling_sh, spelling_long, gl_suggest_ct and false_positive, which each
// call overwrites. word must not point into either text, since both are emptied before it is read.
void spellcheck(std::string_view word, std::span<const arl_rec> list) {
    spelling_sh.clear();
    spelling_long.clear();
    gl_suggest_ct = 0;
    false_positive = 0;
    lar_clear();
    // Returning after the clearing leaves empty results rather than those of the previous word.
    // The upper limit also keeps the word with its added letters inside a word_buf.
    if (word.size() < 2 || word.size() > MAX_SUGGEST_WORD || list.empty()) return;
    // The main list is known by its address, not its content: a copy of wl_english would be ranked
    // through part_rank.
    en_call c{word, list, list.data() == m_glob[LIST_WL_ENGLISH].items, false};
    c.capitalised =
        latin_upper(at(word, 0)) && std::none_of(word.begin() + 1, word.end(), [](char ch) {
            return latin_upper(static_cast<unsigned char>(ch));
        });
    // The order of the stages matters: it decides between candidates that sort equal, and when the
    // table fills up it is the later stages that lose theirs.
    suggest_double_consonant(c);
    suggest_en_drops(c);
    suggest_en_insertions(c);
    suggest_en_substitutions(c);
    suggest_en_swaps(c);
    suggest_en_triples(c);
    suggest_en_repeated_group(c);
    suggest_en_letter_runs(c);
    suggest_en_splits(c);
    suggest_en_suffix(c);
    suggest_en_extra(c);
    write_en_suggestions(word);
}
