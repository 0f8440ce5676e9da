// SPDX-License-Identifier: GPL-2.0-or-later
#include "grammar/noun_agreement.h"

#include "foundation/store/builtin_tables.h"
#include "foundation/text/char_tables.h"
#include "foundation/text/cp_literal.h"
#include "foundation/text/sort_keys.h"
#include "grammar/interjections.h"
#include "morphology/analysis.h"
#include "morphology/noun_facts.h"
#include "morphology/type_classes.h"
#include "morphology/verb_slots.h"

#include <span>
#include <string_view>

namespace {

// Compared byte for byte, apart from the case-blind lists.
constexpr auto ANGEL = cp1251("ангел");
constexpr auto GIDA = cp1251("гида");

// The participle classes 1 to 4 in order.
std::span<const char*> stressed_nouns(int cls) {
    // The default branch takes class 4 and also anything outside 1 to 4, so a caller has to check
    // the range first, as noun_ANAT_match does.
    switch (cls) {
        case 1:
            return gl_stressed_nouns_1;
        case 2:
            return gl_stressed_nouns_2;
        case 3:
            return gl_stressed_nouns_3;
        default:
            return gl_stressed_nouns_4;
    }
}

// The pair table's participles are separated by blanks.
bool paired(std::string_view noun, std::string_view participle) {
    const arl_rec* r = find_sorted<cmp_g<arl_rec>>(noun, gl_noun_participle_pairs);
    if (r == nullptr) return false;
    std::string_view rest = r->value;
    // With a value of "x yy" the first blank is at 1: "x" is compared, two characters are dropped,
    // then "yy" is compared whole, since substr with npos takes all that is left.
    while (!rest.empty()) {
        const std::size_t blank = rest.find(' ');
        if (equal_nocase(rest.substr(0, blank), participle)) return true;
        if (blank == std::string_view::npos) break;
        rest.remove_prefix(blank + 1);
    }
    return false;
}

bool accepted(std::string_view noun, std::string_view participle, int row) {
    // One condition is enough. The row matters only to the first and the participle only to the
    // last.
    return IsOnlyType(noun, row) != 0 || noun == ANGEL.view() || noun == GIDA.view() ||
           in_fixed(gl_noun_participle_accepted, noun) || paired(noun, participle);
}

}  // namespace

int noun_ANAT_match(std::string_view noun, std::string_view participle) {
    const int row = TypeHasAscii(noun, ascii_noun);
    // Without a noun row there is no gender or number to compare, so the list chosen by the
    // participle's class decides alone.
    if (row == -1) {
        const int cls = TypeVerbANAT_NECHLENUVANO(participle);
        return cls >= 1 && cls <= 4 && in_fixed(stressed_nouns(cls), noun) ? 1 : 0;
    }
    if (!accepted(noun, participle, row) || is_auxiliary_participle(participle) != 0) return 0;
    grammar_facts facts{};
    // When no facts can be had the answer is 0, not a comparison with the zeroed struct.
    if (GetNounInfo(facts, row, noun) == 0) return 0;
    const int cls = TypeVerbANAT_NECHLENUVANO(participle);
    // Number is settled before gender: a plural feminine noun fails with class 2 and agrees only
    // with class 4. A singular noun never agrees with class 4, which the gender tests below leave
    // out.
    if (facts.plural != 0) return cls == 4 ? 1 : 0;
    return (cls == 1 && facts.gender == GENDER_MASCULINE) ||
                   (cls == 2 && facts.gender == GENDER_FEMININE) ||
                   (cls == 3 && facts.gender == GENDER_NEUTER)
               ? 1
               : 0;
}
