// SPDX-License-Identifier: GPL-2.0-or-later
#include "stress/word/suggestion_guess.h"

#include "foundation/base/encoding.h"
#include "foundation/base/messages.h"
#include "foundation/base/options.h"
#include "foundation/store/builtin_tables.h"
#include "foundation/text/case_tables.h"
#include "foundation/text/char_tables.h"
#include "foundation/text/sort_keys.h"
#include "speller/state.h"
#include "stress/word/option_flip.h"
#include "speller/suggestion_text.h"
#include "speller/word_check.h"
#include "stress/word/inflected_stress.h"
#include "stress/word/reduction_rules.h"
#include "stress/word/stress_marks.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>

// Replacing this pointer changes only guess_stress_from_suggestion; print_suggestions_for_one_word
// calls get_lensug directly and keeps its own verdict.
suggestion_check gl_suggestion_check = get_lensug;

namespace {

constexpr std::size_t CANDIDATE_CUT = 127;
// The alternatives of a suggestion text begin after " -> ".
constexpr std::size_t ALTERNATIVES_AT = 4;

// The names describe the candidate as seen from the word: inserted means the candidate has a
// letter more, deleted a letter less. appended and truncated are the same two cases at the end of
// the word.
enum class edit { none, appended, truncated, inserted, deleted, replaced };

// The first alternative without a blank: the candidate. Empty when a note or the end of the text
// comes first.
bool find_candidate(std::string_view text, std::string& candidate) {
    std::size_t at = ALTERNATIVES_AT;
    while (at < text.size() && text[at] != '(') {
        // A separator that is not found is npos, the largest value, so the minimum falls back to
        // the end of the text. In " -> ab cd | abe (x)" the first alternative has a blank, the
        // search resumes behind the bar, and "abe" is taken up to its note.
        const std::size_t bar = text.find(" | ", at);
        const std::size_t note = text.find(" (", at);
        const std::size_t end = std::min({bar, note, text.size()});
        const std::string_view alternative = text.substr(at, end - at);
        if (alternative.find(' ') == std::string_view::npos) {
            candidate = alternative.substr(0, CANDIDATE_CUT);
            return true;
        }
        std::size_t next = text.size();
        if (end == note) {
            // A rejected alternative followed by a note is left by jumping past the next bar, so
            // that words inside the note are not taken for alternatives.
            next = text.find('|', end);
            if (next == std::string_view::npos) return false;
            ++next;
        } else if (end == bar) {
            next = bar + 2;
        }
        while (next < text.size() && text[next] == ' ') ++next;
        at = next;
    }
    return false;
}

// How the candidate differs from the word at the first byte i where they differ.
edit classify(std::string_view word, std::string_view cand, std::size_t& i) {
    i = 0;
    while (i < word.size() && i < cand.size() && word[i] == cand[i]) ++i;
    if (i == word.size()) return edit::appended;
    if (i == cand.size()) return edit::truncated;
    const std::string head(word.substr(0, i));
    // The three rebuilt spellings have different lengths, one more, one less and equal to the
    // word, so at most one can match. For the word "cat" and the candidate "cart", i is 2 and "ca"
    // + "r" + "t" gives inserted. The first difference is found with regard to case, the rebuilt
    // spellings are compared without it.
    if (equal_nocase(head + cand[i] + std::string(word.substr(i)), cand)) return edit::inserted;
    if (equal_nocase(head + std::string(word.substr(i + 1)), cand)) return edit::deleted;
    if (equal_nocase(head + cand[i] + std::string(word.substr(i + 1)), cand)) return edit::replaced;
    return edit::none;
}

// The last stressed vowel of the candidate's stressed form; 0 when it is no known form or has no
// mark, with the box when the mark stands before no vowel.
int candidate_stress(std::string_view cand) {
    std::string stressed;
    if (get_stress_from_nonlemma(cand, stressed) == -1 ||
        stressed.find(STRESS_MARK) == std::string::npos)
        return 0;
    const int s = get_last_stress(stressed);
    if (s == 0) oops_box(nullptr, u"DDD");
    return s;
}

int stress_from_candidate(std::string_view word, std::string_view cand) {
    const int n = get_ct_stress(word);
    const int m = get_ct_stress(cand);
    // Equal vowel counts are enough to take over the candidate's syllable; the letters are not
    // compared. Below this line the counts differ, so the one differing letter adds or removes a
    // vowel, and 0 sends the caller on to the ending rules.
    if (m == n) return candidate_stress(cand);
    const std::size_t a = word.size();
    const std::size_t b = cand.size();
    if ((a > b ? a - b : b - a) > 1) return 0;
    std::size_t i = 0;
    const edit kind = classify(word, cand, i);
    if (kind == edit::none) return 0;
    const int s = candidate_stress(cand);
    if (s == 0) return 0;
    if (kind == edit::truncated) return s;
    if (kind == edit::appended) return s > n ? n : s;
    const auto v = static_cast<std::size_t>(get_stressed_char_from_syl(cand, s));
    // A difference before the stressed vowel shifts its number. For the word "trava" and the
    // candidate "tarava" stressed on syllable 3, i is 1 and v is 5, so the extra vowel is taken
    // off and the answer is 2. A difference behind the stressed vowel leaves s as it is.
    if (i < v) {
        if (kind == edit::inserted) return s - 1;
        if (kind == edit::deleted) return s + 1;
        if (n < m) return s > 1 ? s - 1 : s;
        return s + 1;
    }
    if (i == v) {
        if (kind == edit::inserted) return s < n ? s + 1 : n;
        if (kind == edit::deleted) return s + 1;
        return 0;
    }
    return s;
}

// One row of the ending table: its least length, the answer (n - k, or n lowered by k before the
// middle is chosen) and an ending that keeps it from applying.
struct ending_rule {
    int least = 0;
    bool lowers = false;
    int k = 0;
    std::string_view unless;
};

// The value reads as least length, answer, exception. "6 -1 ab" gives least 6, k 1 and unless
// "ab"; "4 lower 1" sets lowers with k 1. The minus is skipped so that k stays positive, because
// the caller subtracts it. unless points into the value, which must outlive the rule.
ending_rule parse_rule(std::string_view value) {
    ending_rule r;
    const char* end = value.data() + value.size();
    const char* at = std::from_chars(value.data(), end, r.least).ptr;
    while (at < end && *at == ' ') ++at;
    const std::string_view rest(at, static_cast<std::size_t>(end - at));
    if (rest.starts_with("lower ")) {
        r.lowers = true;
        at += 6;
    } else if (!rest.empty() && rest.front() == '-') {
        ++at;
    }
    at = std::from_chars(at, end, r.k).ptr;
    while (at < end && *at == ' ') ++at;
    r.unless = std::string_view(at, static_cast<std::size_t>(end - at));
    return r;
}

bool contains_nocase(std::string_view word, std::string_view part) {
    // The bound is written as a sum because word.size() - part.size() would wrap around for a part
    // longer than the word.
    for (std::size_t at = 0; at + part.size() <= word.size(); ++at)
        if (equal_nocase(word.substr(at, part.size()), part)) return true;
    return false;
}

// The test comes before the conversion, since a zero or negative syllable, as when a rule takes
// off more than the word has, would otherwise turn into 0 or a huge unsigned number.
unsigned int at_least_one(int syllable) {
    return syllable < 1 ? 1U : static_cast<unsigned>(syllable);
}

unsigned int stress_from_ending(std::string_view word) {
    int n = get_ct_stress(word);
    const builtin_table* table = find_builtin_table("gl_guess_suffix_rules");
    if (table != nullptr) {
        // The first row that matches decides, so the order of the table matters. A key with a
        // leading asterisk matches anywhere in the word and ignores the exception. With four
        // vowels and k 1 a plain row answers 3; a lowering row makes n 3 and goes on to the
        // middle, 3 / 2 + 1 = 2.
        for (const pair_given& row : table->pairs_given) {
            const ending_rule r = parse_rule(row.value);
            if (word.size() < static_cast<std::size_t>(r.least)) continue;
            const std::string_view key(row.key);
            const bool matches = key.starts_with('*')
                                     ? contains_nocase(word, key.substr(1))
                                     : ends_with_nocase(word, key) &&
                                           (r.unless.empty() || !ends_with_nocase(word, r.unless));
            if (!matches) continue;
            if (!r.lowers) return at_least_one(n - r.k);
            n -= r.k;
            break;
        }
    }
    // n may already be lowered by a rule here. For two syllables the middle formula would give 2,
    // so this case moves the stress to the first when the second vowel is ъ not preceded by у.
    // second > 0 also protects the read of the byte before it.
    if (n == 2) {
        const int second = get_stressed_char_from_syl(word, 2);
        constexpr char small_hard = '\xFA';  // ъ
        constexpr char small_u = '\xF3';     // у
        if (second > 0 &&
            static_cast<char>(to_lower_cp1251(static_cast<unsigned char>(word[second]))) ==
                small_hard &&
            static_cast<char>(to_lower_cp1251(static_cast<unsigned char>(word[second - 1]))) !=
                small_u)
            return 1;
    }
    return at_least_one(fix_stress(word, n / 2 + 1));
}

}  // namespace

unsigned int guess_stress_from_suggestion(std::string_view word) {
    // The buffer is cleared first so that a check that writes nothing cannot leave an older word's
    // suggestions to be read as this word's.
    glSug.fill('\0');
    {
        const option_flip always(gl_ALLWAYS_SUGGEST, 1);
        lensug_result unused;
        gl_suggestion_check(word, glSug, unused);
    }
    const std::string_view text(glSug.data(),
                                std::find(glSug.begin(), glSug.end(), '\0') - glSug.begin());
    if (!text.empty() && !sug_has_no_suggestions(text)) {
        std::string candidate;
        if (find_candidate(text, candidate)) {
            // Only the first candidate is tried: a 0 here goes straight to the ending and not to
            // the next alternative.
            const int r = stress_from_candidate(word, candidate);
            if (r != 0) return at_least_one(fix_stress(word, r));
        }
    }
    return stress_from_ending(word);
}

int guess_stress_from_suggestion_outer(std::string_view word, std::string& out) {
    // The word is copied before out is written, so the view may point into out itself.
    const std::string work(word.substr(0, CANDIDATE_CUT));
    out = work;
    const int whole = get_ct_stress(work);
    for (std::size_t from = 0; from < work.size(); ++from) {
        const std::string_view tail = std::string_view(work).substr(from);
        const unsigned int g = guess_stress_from_suggestion(tail);
        if (g != 0) {
            // The guess counts syllables from the start of the tail, so the vowels before the tail
            // are added. With four in the word, three in the tail and a guess of 2, the mark goes
            // on syllable 3.
            add_stress2(out, static_cast<int>(g) + (whole - get_ct_stress(tail)));
            return 1;
        }
    }
    return 0;
}
