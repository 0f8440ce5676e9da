// SPDX-License-Identifier: GPL-2.0-or-later
#include "grammar/interjections.h"

#include "foundation/store/builtin_tables.h"
#include "foundation/text/cp_literal.h"
#include "foundation/text/paradigm_rows.h"
#include "foundation/text/sort_keys.h"
#include "morphology/analysis.h"
#include "morphology/verb_slots.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {

using pronoun = cp_literal<16>;

// The relative pronouns of each participle class, 1 to 4. The typographic apostrophe of "к’вото"
// is byte 0x92, which the literals do not take: it is written in after them.
constexpr pronoun typographic(pronoun p) {
    // Only the first p.size characters are looked at, and the swap is one byte for one byte, so
    // the size stays right.
    for (std::size_t i = 0; i < p.size; ++i)
        if (p.text[i] == '\'') p.text[i] = '\x92';
    return p;
}

// A row's index is the participle class less one, so the order of the rows must not change. Rows
// with fewer than five pronouns end in default entries, which koito_ANAT_match skips by their zero
// size.
const std::array<std::array<pronoun, 5>, 4> RELATIVE_PRONOUNS = {{
    {cp1251<16>("който"), cp1251<16>("чийто"), cp1251<16>("какъвто"), cp1251<16>("когото")},
    {cp1251<16>("която"), cp1251<16>("чиято"), cp1251<16>("каквато")},
    {cp1251<16>("което"), cp1251<16>("чието"), cp1251<16>("каквото"),
     typographic(cp1251<16>("к'вото")), cp1251<16>("к'вото")},
    {cp1251<16>("които"), cp1251<16>("чиито"), cp1251<16>("каквито")},
}};

}  // namespace

int is_mezhdumetie(std::string_view word) {
    if (TypeHas(word, ROW_190) != 0) return 1;
    return find_sorted<cmp_simple>(word, gl_interjections) != nullptr ? 1 : 0;
}

int is_auxiliary_participle(std::string_view participle) {
    return find_sorted<cmp_simple>(participle, gl_auxiliary_participles) != nullptr ? 1 : 0;
}

int koito_ANAT_match(std::string_view participle, std::string_view pronoun_word) {
    // This comes before the class is asked for, so an auxiliary participle gets 0 even when its
    // form would fall in classes 1 to 4.
    if (is_auxiliary_participle(participle) != 0) return 0;
    const int cls = TypeVerbANAT_NECHLENUVANO(participle);
    // The range test guards the index below: class 3 reads row 2, the neuter one, while class 0
    // would turn into a huge unsigned index.
    if (cls < 1 || cls > static_cast<int>(RELATIVE_PRONOUNS.size())) return 0;
    const auto& row = RELATIVE_PRONOUNS[static_cast<std::size_t>(cls - 1)];
    return std::any_of(row.begin(), row.end(),
                       [&](const pronoun& p) {
                           return p.size != 0 && equal_nocase(pronoun_word, p.view());
                       })
               ? 1
               : 0;
}
