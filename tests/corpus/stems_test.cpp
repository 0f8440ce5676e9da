// SPDX-License-Identifier: GPL-2.0-or-later
// Which word a definition points to, and what kind of reference names it.
#include "corpus/stems.h"
#include "tests/support/literals.h"

#include <gtest/gtest.h>

namespace {

// Each row gives a definition, the stem expected from it and the kind of reference. Markers are
// tried in table order, not in the order they stand in the text: "same as big; pl. of bigs" gives
// "bigs", though "same as" comes first in the string.
TEST(Stems, TheFirstMarkerOfTheTableNamesTheStem) {
    const struct {
        const char* name;
        const char* definition;
        const char* stem;
        int kind;
    } cases[] = {
        {"plural", "pl. of mouse", "mouse", STEM_FORM},
        {"past ends at a full stop", "pt/pp of run.", "run", STEM_FORM},
        {"synonym ends at a comma", "same as colour, color", "colour", STEM_OTHER},
        {"spelling variant", "US spelling of color", "color", STEM_SPELLING},
        {"three-word marker without its blank", "n # alt. spelling of gray; a colour", "gray",
         STEM_SPELLING},
        {"marker with nothing after it", "alt. spelling of", "", STEM_OTHER},
        {"marker at the end after a blank", "v # alt. spelling of ", "", STEM_OTHER},
        {"bracket reference skips the marker only", "(see house)", "house", STEM_OTHER},
        {"an see takes no stem through n see", "a woman see her", "", STEM_OTHER},
        {"an see lets a later marker match", "an see = dog", "dog", STEM_OTHER},
        {"n see matches on its own", "n see cat", "cat", STEM_OTHER},
        {"table order wins over text order", "same as big; pl. of bigs", "bigs", STEM_FORM},
        {"first character always taken", "= ,x y", ",x", STEM_OTHER},
        {"Bulgarian gender form", "ж. р. от учител", "учител", STEM_OTHER},
        {"Bulgarian comparison", "сравн. ст. от добър)", "добър", STEM_FORM},
        {"no marker", "a small dog", "", STEM_OTHER},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting from a filled string shows that the rows without a stem empty the output and do
        // not leave the old word in it.
        std::string stem = "stale";
        // The function works on code page text, so the definition is converted on the way in and
        // the stem back to UTF-8 before it is compared.
        EXPECT_EQ(GetStem(test::cp(c.definition), stem), c.kind);
        EXPECT_EQ(test::u8_of_cp(stem), c.stem);
    }
}

TEST(Stems, AStemIsCutToItsBuffer) {
    std::string stem;
    GetStem("pl. of " + std::string(400, 'a'), stem);
    // The room includes one place for the end, hence the minus one.
    EXPECT_EQ(stem.size(), STEM_BUFFER - 1);
    // With a room of 4, three characters are kept, so "abcdef" becomes "abc" and replaces the long
    // stem of the call before.
    GetStem("pl. of abcdef", stem, 4);
    EXPECT_EQ(stem, "abc");
}

// GetStemLemma answers 1 or -1, not a STEM_ kind. "same as", which GetStem accepts as STEM_OTHER,
// is no marker here.
TEST(Stems, TheLemmaMarkersAreInflectionsAndSpellingsOnly) {
    const struct {
        const char* definition;
        const char* stem;
        int kind;
    } cases[] = {
        {"adj comparative of big", "big", 1},
        {"UK spelling of colour", "colour", 1},
        {"same as colour", "", -1},
        {"pt/pp of run", "run", 1},  // through its "pp of " part
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.definition);
        std::string stem;
        EXPECT_EQ(GetStemLemma(c.definition, stem), c.kind);
        EXPECT_EQ(stem, c.stem);
    }
}

}  // namespace
