// SPDX-License-Identifier: GPL-2.0-or-later
// speech/syllables.cpp: a word split into syllables by the cluster tables.
#include "speech/syllables.h"

#include <algorithm>
#include <array>

#include "foundation/base/encoding.h"
#include "foundation/base/messages.h"
#include "foundation/base/options.h"
#include "foundation/store/builtin_tables.h"
#include "foundation/store/word_store.h"
#include "foundation/text/case_tables.h"
#include "foundation/text/char_tables.h"
#include "foundation/text/cp_literal.h"
#include "foundation/text/sort_keys.h"

namespace {

// Turns a word into syllables parted by blanks, one byte per letter. generate_syllables normalises
// a copy, cuts off a known prefix or the leading digits, and gives the rest to walk_syllables. The
// walk goes from vowel to vowel and asks consonants_left where to cut a cluster and
// vowels_stay_together whether to cut between two vowels. Normalising has to come first, because
// the later steps compare with lower-case, rewritten spellings. The main word list is consulted at
// several stages, so its contents influence the split.
constexpr auto Y = cp1251("й");
constexpr auto SOFT = cp1251("ь");
constexpr auto SHT = cp1251("шт");

// This is the vowel table of the splitter. The pair rules for й and ь in vowels_stay_together
// apply only as far as this table counts those letters as vowels.
bool syl_vowel(char c) { return is_member(ascii_cyrillic_vowel10, c); }
bool syl_letter(char c) { return is_member(ascii_cyrillic_rus, c); }
bool syl_consonant(char c) { return is_member(ascii_cyrillic_conson, c); }
bool syl_digit(char c) { return is_member(ascii_digit, c); }

bool main_list_holds(std::string_view word) { return list_holds(LIST_B_BULGARIAN, word); }

// Every occurrence of from, left to right, becomes to (of any length).
void replace_every(std::string& word, std::string_view from, std::string_view to) {
    // The search goes on behind the inserted text, so a replacement is not itself searched again.
    // The pattern must not be empty: an empty one is found at each position and the loop would not
    // end.
    std::size_t at = 0;
    while ((at = word.find(from, at)) != std::string::npos) {
        word.replace(at, from.size(), to);
        at += to.size();
    }
}

bool starts_with_any(std::string_view text, std::initializer_list<std::string_view> heads) {
    return std::any_of(heads.begin(), heads.end(),
                       [&](std::string_view h) { return text.starts_with(h); });
}

void normalize_j(std::string& w) {
    // The pairs that merge into one letter go first, so the loop below sees only the й that are
    // left: "майа" is already "мая" by then.
    replace_every(w, cp1251("йу").view(), cp1251("ю").view());
    replace_every(w, cp1251("йа").view(), cp1251("я").view());
    replace_every(w, cp1251("ый").view(), cp1251("ы").view());
    replace_ii(w, cp1251("йи").view(), cp1251("ий").view());
    const char i_letter = cp1251("и").text[0];
    for (std::size_t k = 0; k < w.size(); ++k) {
        if (w[k] != Y.text[0]) continue;
        const bool after_consonant = k > 0 && syl_consonant(w[k - 1]);
        const bool before_consonant = k + 1 < w.size() && syl_consonant(w[k + 1]);
        // й becomes и where no vowel is beside it to carry it: last after a consonant, between two
        // consonants, or first before a consonant. A word that is й alone meets none of these and
        // stays.
        if ((k + 1 == w.size() && after_consonant) || (after_consonant && before_consonant) ||
            (k == 0 && before_consonant))
            w[k] = i_letter;
    }
    replace_ii2(w, cp1251("йя").view(), cp1251("ия").view());
}

void normalize_soft_sign(std::string& w) {
    const char hard = cp1251("ъ").text[0];
    for (std::size_t k = 0; k < w.size(); ++k) {
        if (w[k] != SOFT.text[0]) continue;
        // Between consonants ь becomes ъ only if the main list holds the word with that one letter
        // changed. Otherwise the ь stays.
        if (k > 0 && k + 1 < w.size() && syl_consonant(w[k - 1]) && syl_consonant(w[k + 1])) {
            std::string changed = w;
            changed[k] = hard;
            if (main_list_holds(changed)) w = std::move(changed);
        } else if (k == 0 && (w.size() == 1 || w[1] != cp1251("о").text[0])) {
            w[k] = hard;
        }
    }
    // Applied pair by pair in this order to the whole word: "шофьор" becomes "шофйор". normalize_j
    // has already run, so it does not see a й made here.
    static constexpr std::array<std::array<cp_literal<8>, 2>, 9> rewrites = {{
        {cp1251<8>("ьа"), cp1251<8>("я")},
        {cp1251<8>("ьи"), cp1251<8>("ъй")},
        {cp1251<8>("ьй"), cp1251<8>("ъй")},
        {cp1251<8>("ье"), cp1251<8>("йе")},
        {cp1251<8>("ьу"), cp1251<8>("ю")},
        {cp1251<8>("ьъ"), cp1251<8>("йъ")},
        {cp1251<8>("ью"), cp1251<8>("ю")},
        {cp1251<8>("ья"), cp1251<8>("я")},
        {cp1251<8>("ьо"), cp1251<8>("йо")},
    }};
    for (const auto& [from, to] : rewrites) replace_every(w, from.view(), to.view());
}

// The prefix split off the word, or 0: the first of gl_syl_pref1 that the word begins with and
// outgrows by more than two characters; else the first of gl_syl_pref2 that it begins with and
// outgrows by more than one, whose rest is a known word (main list or second parts) and no
// ending of gl_syl_pref22.
std::size_t prefix_length(std::string_view w) {
    for (const char* p : gl_syl_pref1) {
        const std::string_view prefix(p);
        // The first match in table order wins, so the order matters when one entry begins another.
        // A three-letter prefix needs a word of at least six letters.
        if (w.starts_with(prefix) && w.size() > prefix.size() + 2) return prefix.size();
    }
    for (const char* p : gl_syl_pref2) {
        const std::string_view prefix(p);
        // A failed condition only moves on to the next entry. Here a three-letter prefix needs at
        // least five letters, which leaves two for the rest.
        if (!w.starts_with(prefix) || w.size() <= prefix.size() + 1) continue;
        const std::string_view rest = w.substr(prefix.size());
        if (in_fixed(gl_syl_pref22, rest)) continue;
        if (main_list_holds(rest) || list_holds(LIST_B_BULGARIAN_SECONDPART, rest))
            return prefix.size();
    }
    return 0;
}

// How many consonants of the cluster stay with the syllable on its left; `after` is the text
// right after the cluster.
std::size_t consonants_left(std::string_view cluster, std::string_view after) {
    const std::size_t n = cluster.size();
    // Before "уай" or "уей" a short cluster goes wholly to the left: in "ъпуей" the п stays with
    // ъ, giving "ъп" and "уей".
    if (n <= 3 && starts_with_any(after, {cp1251("уай").view(), cp1251("уей").view()})) return n;
    if (n == 2 && in_fixed(gl_syl, cluster)) return 1;
    if (n == 3 && in_fixed(gl_syl31, cluster)) return 1;
    if (n == 3 && in_fixed(gl_syl32, cluster)) return 2;
    if (n == 4 && in_fixed(gl_syl41, cluster)) return 1;
    if (n == 4 && in_fixed(gl_syl42, cluster)) return 2;
    if (n == 4 && in_fixed(gl_syl43, cluster)) return 3;
    if (n == 5 && in_fixed(gl_syl52, cluster)) return 2;
    if (n == 5 && in_fixed(gl_syl53, cluster)) return 3;
    if (n == 5 && in_fixed(gl_syl54, cluster)) return 4;
    // A cluster that no table settles keeps k at 0 and begins the next syllable whole, as a single
    // consonant does here.
    std::size_t k = 0;
    if (n >= 2 && n <= SYLLABLE_BULK_CLUSTER_MAX && !in_fixed(gl_syl_good, cluster))
        for (std::size_t j = 1; j < n; ++j) {
            const std::string split =
                std::string(cluster.substr(0, j)) + "-" + std::string(cluster.substr(j));
            // The split is looked up with a hyphen at the cut. For "нстр" a table entry "нс-тр" is
            // found at j = 2, so two consonants stay left. Positions of several matches add up,
            // and the result is capped at the cluster's length.
            if (in_fixed(gl_syl_bulk, split)) k += j;
        }
    return std::min(k, n);
}

// Whether two vowels at i and i + 1 of the rest stay in one syllable.
bool vowels_stay_together(std::string_view r, std::size_t i) {
    // Position i + 1 must exist; the walk checks that before it calls.
    const std::string_view at = r.substr(i);
    if (r[i] == SOFT.text[0]) return true;
    // "ийо" is the exception that lets й go with the о: the pair "ий" is refused here and "йо" is
    // accepted further down, which gives "и" and "йо".
    if (r[i + 1] == Y.text[0] && !at.starts_with(cp1251("ийо").view())) return true;
    if (starts_with_any(at, {cp1251("уай").view(), cp1251("уей").view()})) return true;
    // Position 0 is the start of the rest, after any prefix or digits, and not necessarily the
    // start of the word.
    if (i == 0 &&
        starts_with_any(
            at, {cp1251("йо").view(), cp1251("уо").view(), cp1251("уа").view(), cp1251("уе").view(),
                 cp1251("уъ").view(), cp1251("еъ").view(), cp1251("йе").view(), cp1251("йъ").view(),
                 cp1251("оу").view(), cp1251("уу").view(), cp1251("уи").view()}))
        return true;
    if (i > 0 && at.starts_with(cp1251("йо").view()) &&
        (r[i - 1] == cp1251("и").text[0] || r[i - 1] == '-'))
        return true;
    return r[i] == Y.text[0] && i > 0 && !syl_vowel(r[i - 1]);
}

// Appends the piece from b up to x and a blank to out, which belongs to the caller. word is kept
// only for the message. An empty piece still adds its blank, which is why the walk handles
// separators with nothing before them separately.
struct SyllableWriter {
    std::string_view word;
    std::string& out;
    void write(std::string_view rest, std::size_t b, std::size_t x) {
        if (b == x && maintainer_mode())
            oops_box(nullptr, u"Problem - zero token added |" + cp1251_to_utf16(word) + u"| |" +
                                  cp1251_to_utf16(rest.substr(b)) + u"|");
        out.append(rest.substr(b, x - b));
        out.push_back(' ');
    }
};

// The walk over the rest of the word, writing each syllable and a blank.
void walk_syllables(std::string_view r, SyllableWriter& writer) {
    const std::size_t n = r.size();
    // b is where the unwritten syllable starts and i is the letter being looked at. All before b
    // has been written or dropped as a separator.
    std::size_t b = 0;
    std::size_t i = 0;
    // Writes the syllable up to x; the next one starts at x, or after a separator at x.
    const auto split_at = [&](std::size_t x) {
        writer.write(r, b, x);
        b = (x < n && !syl_letter(r[x]) && !syl_digit(r[x])) ? x + 1 : x;
    };
    while (i < n) {
        const char c = r[i];
        if (syl_vowel(c) && i + 1 < n && !syl_vowel(r[i + 1])) {
            std::size_t j = i + 1;
            while (j < n && syl_letter(r[j]) && !syl_vowel(r[j])) ++j;
            // No vowel follows the cluster before the end or a non-letter, so all its consonants
            // close this syllable.
            if (j == n || !syl_letter(r[j])) {
                split_at(j);
                i = j + 1;
                continue;
            }
            // In "масло" the vowel is at i = 1 and the cluster is "сл". With one consonant kept
            // left x is 3, giving "мас" and "ло"; with none x is 2, giving "ма" and "сло".
            const std::size_t x = i + 1 + consonants_left(r.substr(i + 1, j - i - 1), r.substr(j));
            split_at(x);
            i = std::max(x, i + 1);
        } else if (syl_vowel(c) && i + 1 < n && syl_vowel(r[i + 1])) {
            if (vowels_stay_together(r, i)) {
                ++i;
                continue;
            }
            split_at(i + 1);
            i = i + 1;
        } else if (syl_digit(c) && i + 1 < n && !syl_digit(r[i + 1])) {
            split_at(i + 1);
            i = i + 1;
        } else if (!syl_letter(c) && !syl_digit(c)) {
            // b < i means a syllable ends here, and b == i that the separator has nothing before
            // it and is dropped without an empty piece. If b is already past i, split_at has
            // stepped over this separator and only i moves.
            if (b < i)
                split_at(i);
            else if (b == i)
                ++b;
            ++i;
        } else {
            ++i;
        }
    }
    // Takes what follows the last cut, such as a final open syllable or a rest with no vowel at
    // all.
    if (b < n) {
        writer.out.append(r.substr(b));
        writer.out.push_back(' ');
    }
}

}  // namespace

void replace_ii(std::string& word, std::string_view pattern, std::string_view replacement) {
    // Equal lengths keep all positions valid while replacing. The search resumes one character
    // further on, so overlapping matches are tested against the text as already changed.
    if (pattern.empty() || pattern.size() != replacement.size()) return;
    for (std::size_t at = word.find(pattern); at != std::string::npos;
         at = word.find(pattern, at + 1))
        if (at == 0 || !syl_vowel(word[at - 1])) word.replace(at, pattern.size(), replacement);
}

void replace_ii2(std::string& word, std::string_view pattern, std::string_view replacement) {
    if (pattern.empty() || pattern.size() != replacement.size()) return;
    for (std::size_t at = word.find(pattern); at != std::string::npos;
         at = word.find(pattern, at + 1))
        if (at == 0 || syl_consonant(word[at - 1])) word.replace(at, pattern.size(), replacement);
}

void normalize_word(std::string& w) {
    // Must come before the list lookups, so that they see the word without marks.
    std::erase_if(w, [](char c) { return c == '\'' || c == '`' || c == '\x92'; });
    for (char& c : w) c = lower_char(c);
    // Comes before the shrinking below, which would otherwise reduce "йй" to one й.
    replace_ii2(w, cp1251("йй").view(), cp1251("ий").view());
    if (!main_list_holds(w)) w.erase(std::unique(w.begin(), w.end()), w.end());
    if (w.find(Y.text[0]) != std::string::npos) normalize_j(w);
    if (w.find(SOFT.text[0]) != std::string::npos) normalize_soft_sign(w);
    // The list is asked again because the spelling may have changed since the first lookup.
    if (!main_list_holds(w)) replace_every(w, SHT.view(), cp1251("щ").view());
    // An unlisted "штадт" is "щадт" by now, four letters, and becomes "щат". Three-letter words
    // are left alone. The ending is the condition, but each "дт" in the word is replaced.
    if (w.size() > 3 && w.ends_with(cp1251("дт").view()))
        replace_every(w, cp1251("дт").view(), cp1251("т").view());
}

int generate_syllables(std::string_view word, std::string& out) {
    out.clear();
    // The word is looked up exactly as given, before it is normalised.
    if (list_holds(LIST_B_AUDIO_REPLACE, word)) return -1;
    std::string w(word.substr(0, SYLLABLE_WORD_MAX));
    if (w.empty()) return -1;
    normalize_word(w);
    if (w.empty()) return -1;
    // rest is a view into w, so w must not change from here on.
    std::string_view rest(w);
    const std::size_t prefix = prefix_length(w);
    if (prefix > 0) {
        out.append(rest.substr(0, prefix));
        out.push_back(' ');
        rest.remove_prefix(prefix);
    } else {
        // Reached only when no prefix was found. For "5-ти" the "5" is written, the hyphen is
        // skipped and "ти" remains; for "5-" nothing remains and the written digits are taken
        // back.
        const auto first_other =
            std::find_if(rest.begin(), rest.end(), [](char c) { return !syl_digit(c); });
        if (first_other == rest.end()) return -1;
        const auto digits = static_cast<std::size_t>(first_other - rest.begin());
        if (digits > 0) {
            out.append(rest.substr(0, digits));
            out.push_back(' ');
            rest.remove_prefix(digits);
            if (!rest.empty() && rest.front() == '-') rest.remove_prefix(1);
            if (rest.empty()) {
                out.clear();
                return -1;
            }
        }
    }
    // Tests what is left after the prefix or digits, so the part already written has to be cleared
    // on refusal.
    if (in_fixed(gl_syl_whole, rest) ||
        (rest.find('.') != std::string_view::npos && rest.find('-') == std::string_view::npos &&
         main_list_holds(rest))) {
        out.clear();
        return -1;
    }
    SyllableWriter writer{word, out};
    walk_syllables(rest, writer);
    // Happens when the word consists of separators only, such as "-".
    if (out.empty()) {
        oops_box(nullptr, u"Problem - nothing in buffer |" + cp1251_to_utf16(word) + u"|");
        return -1;
    }
    // Each piece was written with a blank after it; the last one goes, so that the reader does not
    // see an empty syllable at the end.
    out.pop_back();
    return 1;
}
