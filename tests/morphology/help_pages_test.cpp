// SPDX-License-Identifier: GPL-2.0-or-later
// The writer of the help pages of the inflection types (data/tools/help_pages.h) on a small
// fixture: a type with an example of its own, one that takes the first lemma of the lemma list,
// one with neither, the slot names, the escaping and the page itself.
#include "data/tools/help_pages.h"

#include "foundation/base/encoding.h"
#include "foundation/state.h"
#include "morphology/paradigms.h"
#include "morphology/state.h"
#include "tests/support/literals.h"
#include "tests/support/paradigm_table.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using help_pages::Form;
using help_pages::Page;
using help_pages::TypeRow;

// Type 1 appears in both the examples and the lemma list, so it shows which source wins. Type 41
// has only lemmas and type 54 has nothing, which covers the two fallbacks.
class HelpPages : public ::testing::Test {
protected:
    void SetUp() override {
        reset_foundation_state();
        reset_morphology_state();
        test::complete_paradigm_table();
        std::string fault;
        auto read = help_pages::read_examples("# type example\n1 град\n\n145az чета\n", &fault);
        // A fatal failure here leaves SetUp and keeps the test body from running, so the
        // dereference below happens only after a successful read.
        ASSERT_TRUE(read) << fault;
        examples_ = *read;
        // Windows-1251, as the lemma list is.
        lemmas_ = help_pages::first_lemmas(test::cp("книга 41\nжена 41\nгради 1\n"));
    }
    // Undoes the setup in reverse order, morphology before foundation, so that no state is carried
    // into the next test.
    void TearDown() override {
        reset_morphology_state();
        reset_foundation_state();
    }

    std::map<std::string, std::string> examples_;
    // Type 41 has two lemmas in the list and keeps the first, "книга"; the later "жена" must not
    // replace it.
    std::map<std::string, std::string> lemmas_;
};

// Slots 1 and 5 of type 1 both make "града", and both stay in the list: forms are kept per slot
// and not merged by their text.
TEST_F(HelpPages, ATypeWithAnExampleShowsItsFormsWithTheirSlotNames) {
    const TypeRow row = help_pages::type_row(ROW_1, examples_, lemmas_);
    EXPECT_EQ(row.name, "1");
    EXPECT_EQ(row.example, "град") << "the chooser's example goes before the lemma list";
    const std::vector<Form> forms = {
        {"град", "ед.ч."},    {"града", "ед.ч., непълен член"},  {"градът", "ед.ч., пълен член"},
        {"градове", "мн.ч."}, {"градовете", "мн.ч., членувано"}, {"града", "бройна форма"},
    };
    ASSERT_EQ(row.forms.size(), forms.size()) << "the slot without a form is left out";
    for (std::size_t i = 0; i < forms.size(); ++i) {
        EXPECT_EQ(row.forms[i].text, forms[i].text) << i;
        EXPECT_EQ(row.forms[i].slot, forms[i].slot) << i;
    }
}

TEST_F(HelpPages, ATypeWithoutAnExampleTakesItsFirstLemmaOfTheList) {
    const TypeRow row = help_pages::type_row(ROW_41, examples_, lemmas_);
    EXPECT_EQ(row.name, "41");
    EXPECT_EQ(row.example, "книга");
    ASSERT_EQ(row.forms.size(), 4U);
    EXPECT_EQ(row.forms[1].text, "книгата");
    EXPECT_EQ(row.forms[1].slot, "ед.ч., членувано");
    EXPECT_EQ(row.forms[3].text, "книгите");

    // Neither input knows type 54. The row still comes back with its name; only the example and
    // the forms are empty.
    const TypeRow none = help_pages::type_row(ROW_54, examples_, lemmas_);
    EXPECT_EQ(none.name, "54");
    EXPECT_TRUE(none.example.empty()) << "no example and no lemma";
    EXPECT_TRUE(none.forms.empty());
}

TEST_F(HelpPages, VerbSlotsAreNamedByTheirBlockAndWrongFormsAreLeftOut) {
    // Person and number follow from the place inside a block: "четох" is slot 6, so slot 7 is the
    // next person of the same tense, the second singular.
    EXPECT_EQ(help_pages::slot_name(ROW_145AZ, 0), "сег.вр., 1л., ед.ч.");
    EXPECT_EQ(help_pages::slot_name(ROW_145AZ, 7), "мин.св.вр., 2л., ед.ч.");
    EXPECT_EQ(help_pages::slot_name(ROW_145AZ, 18), "повелит. наклонение, ед.ч.");
    EXPECT_EQ(help_pages::slot_name(ROW_145AZ, 56), "деепричастие");
    EXPECT_EQ(help_pages::slot_name(ROW_145AZ, 60), "") << "a slot the program has no name for";
    const TypeRow row = help_pages::type_row(ROW_145AZ, examples_, lemmas_);
    ASSERT_FALSE(row.forms.empty());
    EXPECT_EQ(row.forms[0].text, "чета");
    EXPECT_EQ(row.forms[1].text, "четеш");
    // GetBgForm does build "четялия" from slot 30, so having an ending is not enough for a slot to
    // be listed here.
    for (const Form& f : row.forms) EXPECT_NE(f.text, "четялия") << "a form kept out of the table";
}

TEST_F(HelpPages, EachPageTakesItsPartsOfSpeech) {
    EXPECT_EQ(help_pages::page_of_row(ROW_1), Page::nouns_adjectives);
    EXPECT_EQ(help_pages::page_of_row(ROW_41), Page::nouns_adjectives);
    EXPECT_EQ(help_pages::page_of_row(ROW_54), Page::nouns_adjectives);
    EXPECT_EQ(help_pages::page_of_row(ROW_76), Page::nouns_adjectives);
    EXPECT_EQ(help_pages::page_of_row(ROW_78T), Page::nouns_adjectives);
    EXPECT_EQ(help_pages::page_of_row(ROW_145AZ), Page::verbs);
    EXPECT_FALSE(help_pages::page_of_row(ROW_ADVERB));
    EXPECT_FALSE(help_pages::page_of_row(ROW_203)) << "family names have a page of neither";
    EXPECT_FALSE(help_pages::page_of_row(-1));
    const std::vector<TypeRow> verbs = help_pages::page_rows(Page::verbs, examples_, lemmas_);
    ASSERT_FALSE(verbs.empty());
    // Type 142 has neither an example nor a lemma in this fixture, so its place at the front also
    // shows that such types are kept on the page.
    EXPECT_EQ(verbs.front().name, "142") << "table order";
}

TEST_F(HelpPages, AnExampleFitsATypeThatMakesItOfItself) {
    EXPECT_TRUE(help_pages::fits("град", ROW_1));
    EXPECT_TRUE(help_pages::fits("чета", ROW_145AZ));
    EXPECT_FALSE(help_pages::fits("град", ROW_41)) << "its lemma slot makes \"граа\"";
    EXPECT_FALSE(help_pages::fits("", ROW_1));
    // GetBgForm returns the lemma unchanged for a negative row, so a bare comparison of form and
    // word would accept this one.
    EXPECT_FALSE(help_pages::fits("град", -1));
}

TEST_F(HelpPages, ExamplesFileLinesAreTwoWords) {
    std::string fault;
    EXPECT_FALSE(help_pages::read_examples("1 град\n7 лъч месец\n", &fault));
    EXPECT_EQ(fault, "line 2: not \"type example\"");
}

TEST_F(HelpPages, TextIsEscaped) {
    // Each input character is escaped once. Replacing "&" after "<" would turn "&lt;" into
    // "&amp;lt;".
    EXPECT_EQ(help_pages::html_escape("a<b>&\"c'"), "a&lt;b&gt;&amp;&quot;c&#39;");
    EXPECT_EQ(help_pages::html_escape("къща"), "къща");
}

TEST_F(HelpPages, ThePageIsUtf8WithItsCharsetTitleAndOneTable) {
    const std::vector<TypeRow> rows = {help_pages::type_row(ROW_1, examples_, lemmas_),
                                       help_pages::type_row(ROW_41, examples_, lemmas_),
                                       help_pages::type_row(ROW_54, examples_, lemmas_),
                                       {"x<y", "a&b", {{"f", "s>t"}}}};
    const std::string html = help_pages::page_html(Page::nouns_adjectives, rows);
    EXPECT_TRUE(html.starts_with("<!DOCTYPE html>\n"));
    EXPECT_NE(html.find("<meta charset=\"utf-8\">"), std::string::npos);
    EXPECT_NE(html.find("<title>Таблица на съществителните и прилагателни типове</title>"),
              std::string::npos);
    // The round trip through UTF-16 must give back the same bytes, which stands for a check that
    // the page holds no malformed sequence.
    EXPECT_EQ(utf16_to_utf8(utf8_to_utf16(html)), html) << "valid UTF-8";
    EXPECT_NE(html.find("<tr><td>1</td><td>град</td><td>град <span class=\"slot\">(ед.ч.)</span>, "
                        "града <span class=\"slot\">(ед.ч., непълен член)</span>, "),
              std::string::npos);
    EXPECT_NE(html.find("<tr><td>41</td><td>книга</td><td>книга "), std::string::npos);
    EXPECT_NE(html.find("<tr><td>54</td><td>–</td><td>–</td></tr>"), std::string::npos)
        << "a type without an example";
    EXPECT_NE(html.find("<tr><td>x&lt;y</td><td>a&amp;b</td><td>f <span class=\"slot\">"
                        "(s&gt;t)</span></td></tr>"),
              std::string::npos);
    std::size_t tables = 0;
    // Searches for "<table" without the closing bracket, so a tag with attributes counts too; at +
    // 1 moves past the match just found.
    for (std::size_t at = html.find("<table"); at != std::string::npos;
         at = html.find("<table", at + 1))
        ++tables;
    EXPECT_EQ(tables, 1U);
    EXPECT_TRUE(html.ends_with("</table>\n</body>\n</html>\n"));

    // The title depends on the page asked for and not on its rows, so an empty list still gets it.
    const std::string verbs = help_pages::page_html(Page::verbs, {});
    EXPECT_NE(verbs.find("<title>Таблица на глаголните типове и спрежения</title>"),
              std::string::npos);
}

}  // namespace
