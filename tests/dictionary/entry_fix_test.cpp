// SPDX-License-Identifier: GPL-2.0-or-later
// The fix of an entry typed in the lookup box: its three tables, the blanks, the headword sign and
// the completeness label.
#include "dictionary/entry_fix.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(EntryFix, EachTableAndTheLabelDoTheirShare) {
    const std::u16string report =
        u"err\r\nThank you for reporting! We really appreciate your help! We will contact you "
        u"only if we have any questions about your report!\r\ne-mail:\r\n\r\nComment:";
    const struct {
        const char* name;
        std::u16string text;
        std::u16string fixed;
    } cases[] = {
        {"the headword sign, the last stop and the label", u"cat [kæt] ~ food.",
         u"cat [kæt] CAT food (M)"},
        {"a comma gets its blank", u"a,b", u"a, b"},
        {"a comma with its blank stays", u"a, b", u"a, b"},
        {"a doubled comma loses its first", u"a, ,b", u"a, b"},
        {"slang after the last bracket", u"go [gou] sl word", u"go [gou] жарг. word (M)"},
        {"slang before a bracket stays", u"sl x [ab]", u"sl x [ab] (M)"},
        {"a line break becomes a blank", u"a\r\nb", u"a b"},
        {"a pasted report is blanked out", report + u" cat [kæt] кот", u"cat [kæt] кот (M)"},
        {"a label in small letters counts", u"cat [kæt] кот (m2)", u"cat [kæt] кот (m2)"},
        {"an empty bracket is no transcription", u"x [] y", u"x [] y"},
        {"a first bracket with a label", u"[B] cat [kæt]", u"[B] cat [kæt]"},
        {"[A…] is a label", u"[Am] cat", u"[Am] cat"},
        {"but [AD…] is not", u"[AD 1999] cat", u"[AD 1999] cat (M)"},
        {"nor [ABB…]", u"[ABBR] cat", u"[ABBR] cat (M)"},
        {"a sense number loses its semicolon", u"1. one; 2. two", u"1. one 2. two"},
        {"a hash gets a blank before it", u"a#b", u"a #b"},
        {"typographic quotes", u"\u201Chi\u201D", u"\"hi\""},
        {"IPA look-alikes", u"[\u0259\u03B7]", u"[\u04D9\u014B] (M)"},
        {"plural at the start", u"pl mice", u"pl. mice"},
        {"a Bulgarian abbreviation", u"юрид. термин", u"юр. термин"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fixed_entry out = fix_entry_text(c.text, u"CAT");
        EXPECT_EQ(out.text, c.fixed);
        EXPECT_GT(out.matches, 0);
    }
}

TEST(EntryFix, ATextMatchingNothingCountsNoMatch) {
    // The caller writes back only a text in which something was found, so neither the collapsed
    // blanks nor the dropped stop reach the box.
    EXPECT_EQ(fix_entry_text(u"plain  words.", u"PLAIN").matches, 0);
    EXPECT_EQ(fix_entry_text(u"", u"").matches, 0);
}

TEST(EntryFix, SixtyCharactersAfterTheBracketAreShortAndSixtyOneLong) {
    const std::u16string head = u"w [w]";
    // The blank after "]" counts among the characters after it.
    EXPECT_EQ(fix_entry_text(head + u" " + std::u16string(59, u'a'), u"W").text,
              head + u" " + std::u16string(59, u'a') + u" (M)");
    EXPECT_EQ(fix_entry_text(head + u" " + std::u16string(60, u'a'), u"W").text,
              head + u" " + std::u16string(60, u'a') + u" (E)");
}

TEST(EntryFix, TheTextGrowsAsFarAsTheHeadwordsNeed) {
    // Each sign grows the text by the headword and two blanks: far past the 5,000 characters a
    // fixed buffer would leave.
    const fixed_entry out = fix_entry_text(std::u16string(6000, u'~'), u"ABCDEFGHIJ");
    EXPECT_EQ(out.matches, 6000);
    EXPECT_EQ(out.text.size(), 6000u * 11 - 1);
    EXPECT_TRUE(out.text.starts_with(u"ABCDEFGHIJ ABCDEFGHIJ "));
}

TEST(EntryFix, TheHeadwordIsUpperCasedAsWindows1251Text) {
    EXPECT_EQ(fix_headword(u"ябълка"), u"ЯБЪЛКА");
    EXPECT_EQ(fix_headword(u"cat"), u"CAT");
}

}  // namespace
