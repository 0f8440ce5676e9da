// SPDX-License-Identifier: GPL-2.0-or-later
#include "morphology/type_classes.h"

#include "foundation/files/settings.h"
#include "tests/morphology/full_form_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace {

using test::cp;

// Analyses set up one by one: "form lemma row slot" lines read through the maintainer's dump, so a
// form can get any mix of readings. Rows: 0, 20 masculine nouns, 3 the noun row "1c" (its
// dictionary form is slot 3), 103 feminine, 160 adjective, 253 and 260 verbs, 480 adverbs,
// 487 "206" (men's names), 498 "name", 502 "alltowns".
class TypeClassesTest : public test::FullFormTest {};

int only_adverb(std::string_view w) { return IsOnlyType(w, 480); }
int only_row_minus_one(std::string_view w) { return IsOnlyType(w, -1); }
int only_row_beyond_16_bits(std::string_view w) { return IsOnlyType(w, 480 + 65536); }
int only_noun(std::string_view w) { return IsOnlyAsciiType(w, ascii_noun); }

TEST_F(TypeClassesTest, EveryReadingMustPass) {
    load_analyses({
        "adv adv 480 0",
        "advadj x 160 0",
        "advadj y 480 0",
        "nn x 0 1",
        "nn y 103 0",
        "nv x 0 1",
        "nv y 253 0",
        "vv v 253 7",
        "vv v 253 8",
        "vvn v 253 7",
        "vvn v 253 8",
        "vvn n 0 1",
        "vw v 253 7",
        "vw w 260 7",
        "sofia Sofia 502 0",
        // A name spelled like a common noun shares its record.
        "bor Bor 498 0",
        "bor bor 0 0",
        "ivan Ivan 487 0",
        "ivanp Ivan 487 0",
        "ivanp Ivan 502 0",
    });
    struct class_case {
        const char* name;
        int (*query)(std::string_view);
        const char* form;
        int expected;
    };
    const class_case cases[] = {
        {"only the adverb row", only_adverb, "adv", 1},
        {"adverb and adjective", only_adverb, "advadj", 0},
        {"a row number outside the table", only_row_minus_one, "adv", 0},
        {"a row number that only its low 16 bits match", only_row_beyond_16_bits, "adv", 0},
        {"two noun rows", only_noun, "nn", 1},
        {"noun and verb", only_noun, "nv", 0},
        {"two slots of one verb", IsTypeVerbOnly, "vv", 1},
        {"two verbs", IsTypeVerbOnly, "vw", 1},
        {"a noun reading added", IsTypeVerbOnly, "vvn", 0},
        {"town", IsTypeProperOnly, "sofia", 1},
        {"name and common noun in one record", IsTypeProperOnly, "Bor", 0},
        {"name in other case", IsTypeProperOnly, "IVAN", 1},
        {"personal name", IsTypeNameOnly, "ivan", 1},
        {"personal name that is also a town", IsTypeNameOnly, "ivanp", 0},
        {"town is no personal name", IsTypeNameOnly, "sofia", 0},
    };
    for (const class_case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.query(c.form), c.expected);
    }

    for (int (*query)(std::string_view) : {only_adverb, only_noun, IsTypeProperOnly, IsTypeNameOnly,
                                           IsTypeVerbOnly, IsLemmaProperOnly})
        EXPECT_EQ(query("gone"), 0);
}

TEST_F(TypeClassesTest, LemmaProperOnlyLooksAtDictionaryForms) {
    load_analyses({
        "pl Pl 498 0", "pl pl 0 1",    // name as lemma, common noun in another slot
        "pc Pc 498 0", "pc pc 0 0",    // common noun as lemma
        "nn x 0 1", "nn y 103 1",      // no reading in its lemma slot
        "cn x 0 1",                    // one common reading, not the lemma
        "p1c P 498 0", "p1c x 3 0",    // row "1c": slot 0 is not its dictionary form
        "p1c3 P 498 0", "p1c3 x 3 3",  // ... slot 3 is
    });
    struct lemma_case {
        const char* name;
        const char* form;
        int expected;
    };
    const lemma_case cases[] = {
        {"proper lemma, common form in another slot", "pl", 1},
        {"common noun in its dictionary form", "pc", 0},
        {"no reading in its dictionary form", "nn", 1},
        {"one common reading, whatever its slot", "cn", 0},
        {"the lemma slot is the row's own", "p1c", 1},
        {"row 1c in its lemma slot", "p1c3", 0},
    };
    for (const lemma_case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsLemmaProperOnly(c.form), c.expected);
    }
}

}  // namespace
