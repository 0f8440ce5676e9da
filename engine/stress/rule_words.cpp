// SPDX-License-Identifier: GPL-2.0-or-later
#include "engine/stress/rule_words.h"

#include <algorithm>

#include "engine/stress/homograph_tables.h"
#include "foundation/base/encoding.h"
#include "foundation/text/char_tables.h"
#include "foundation/text/sort_keys.h"
#include "foundation/text/strings.h"
#include "foundation/text/token_patterns.h"
#include "grammar/agreement_words.h"
#include "morphology/analysis.h"

#include "homograph_tables.inc"

namespace {

// A capitalised word shorter than this, inside a clause, reads as a name ("Иван", "Мария").
constexpr std::size_t RW_NAME_LIKE_BELOW = 7;

}  // namespace

// Each pattern is converted once, when the list is built, because the matchers read records in
// Windows-1251, where a Cyrillic letter is one byte. The order given is kept.
pattern_list::pattern_list(std::initializer_list<std::string_view> utf8) {
    patterns_.reserve(utf8.size());
    for (const std::string_view p : utf8) patterns_.push_back(utf8_to_cp1251(p));
}

// The patterns are tried in the order given and the first match ends the search; an empty list
// matches nothing.
bool pattern_list::any_iz2(sen_pos p) const {
    return std::any_of(patterns_.begin(), patterns_.end(),
                       [p](const std::string& x) { return iz2(p, x.c_str()) != 0; });
}

// The static is converted on the first call and lives until the program ends, so callers may hold
// the reference.
const std::string& feminine_determiners() {
    static const std::string p = utf8_to_cp1251(agreement_words::FEMININE_DETERMINERS);
    return p;
}

const std::string& masculine_determiners() {
    static const std::string p = utf8_to_cp1251(agreement_words::MASCULINE_DETERMINERS);
    return p;
}

const std::string& neuter_determiners() {
    static const std::string p = utf8_to_cp1251(agreement_words::NEUTER_DETERMINERS);
    return p;
}

// k indexes the window arrays unchecked, so it must lie within the words kept behind. The size
// counts bytes, one per letter: "Мария" with 5 passes, a word of 7 does not.
bool looks_like_a_name(const stress_window& w, int k) {
    const auto at = static_cast<std::size_t>(k);
    const std::string_view word = w.w_minus[at];
    if (word.empty() || !is_member(ascii_cyrillic_upper, word[0]) ||
        word.size() >= RW_NAME_LIKE_BELOW)
        return false;
    const std::string_view sep = w.s_minus[at];
    const bool after_comma = sep.size() >= 2 && sep[0] == ',' && white_only(sep.substr(1, 1)) != 0;
    // With k = 1, two words before W0 put W-1 inside the clause. With one word, W-1 opens it and
    // needs the comma.
    return w.before > k || after_comma;
}

bool noun_could_agree_instead(const stress_window& w) {
    // Nouns of the dictionary that after an agreeing word mostly stand for something else: a
    // preposition, an adverb, a verb form (data/homographs/rule_words.txt).
    const std::string& next = w.bare_plus[1];
    // The bare spelling is looked up, since a stress mark would be part of the key. A negative row
    // means the table has no such noun.
    return w.after >= 1 && !next.empty() && TypeHasAscii(next, ascii_noun) >= 0 &&
           std::none_of(hd_data::words_rw_other_nouns.begin(), hd_data::words_rw_other_nouns.end(),
                        [&next](const char* x) { return compare_nocase(next, x) == 0; });
}
