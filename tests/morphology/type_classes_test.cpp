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

// Analyses set up one by one, so a form can get any mix of readings. Rows: "1" masculine nouns,
// the noun row "1c" (its dictionary form is slot 3), "41" feminine, "76" adjective, "145az" and
// "1451da_" verbs, "188" adverbs, "206" men's names, "name", "alltowns".
class TypeClassesTest : public test::FullFormTest {};

int only_adverb(std::string_view w) { return IsOnlyType(w, ROW_ADVERB); }
int only_row_minus_one(std::string_view w) { return IsOnlyType(w, -1); }
int only_row_beyond_16_bits(std::string_view w) { return IsOnlyType(w, ROW_ADVERB + 65536); }
int only_noun(std::string_view w) { return IsOnlyAsciiType(w, ascii_noun); }

TEST_F(TypeClassesTest, EveryReadingMustPass) {
    load_analyses({
        {"adv", "adv", ROW_ADVERB, 0},
        {"advadj", "x", ROW_76, 0},
        {"advadj", "y", ROW_ADVERB, 0},
        {"nn", "x", ROW_1, 1},
        {"nn", "y", ROW_41, 0},
        {"nv", "x", ROW_1, 1},
        {"nv", "y", ROW_145AZ, 0},
        {"vv", "v", ROW_145AZ, 7},
        {"vv", "v", ROW_145AZ, 8},
        {"vvn", "v", ROW_145AZ, 7},
        {"vvn", "v", ROW_145AZ, 8},
        {"vvn", "n", ROW_1, 1},
        {"vw", "v", ROW_145AZ, 7},
        {"vw", "w", ROW_1451DA_, 7},
        {"sofia", "Sofia", ROW_ALLTOWNS, 0},
        // A name spelled like a common noun shares its record.
        {"bor", "Bor", ROW_NAME, 0},
        {"bor", "bor", ROW_1, 0},
        {"ivan", "Ivan", ROW_206, 0},
        {"ivanp", "Ivan", ROW_206, 0},
        {"ivanp", "Ivan", ROW_ALLTOWNS, 0},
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
        {"pl", "Pl", ROW_NAME, 0},
        {"pl", "pl", ROW_1, 1},  // name as lemma, common noun in another slot
        {"pc", "Pc", ROW_NAME, 0},
        {"pc", "pc", ROW_1, 0},  // common noun as lemma
        {"nn", "x", ROW_1, 1},
        {"nn", "y", ROW_41, 1},  // no reading in its lemma slot
        {"cn", "x", ROW_1, 1},   // one common reading, not the lemma
        {"p1c", "P", ROW_NAME, 0},
        {"p1c", "x", ROW_1C, 0},  // row "1c": slot 0 is not its dictionary form
        {"p1c3", "P", ROW_NAME, 0},
        {"p1c3", "x", ROW_1C, 3},  // ... slot 3 is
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
