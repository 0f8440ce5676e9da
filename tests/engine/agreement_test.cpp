// SPDX-License-Identifier: GPL-2.0-or-later
// The adjective and noun agreement check on the start folder the build assembles: the real
// morphology, the real pronoun list and the tables of phrases it passes over; and the grammar
// passes before it, which like it need the Bulgarian dictionary.
#include "engine/punctuation/agreement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/finding_colour.h"
#include "engine/translate_text.h"
#include "foundation/base/options.h"
#include "foundation/store/builtin_tables.h"
#include "foundation/store/word_store.h"
#include "foundation/text/sort_keys.h"
#include "foundation/text/token_patterns.h"
#include "grammar/warning_passes.h"
#include "morphology/analysis.h"
#include "platform/memory_backend.h"
#include "tests/engine/engine_fixture.h"
#include "tests/support/literals.h"

namespace {

using test::cp;
using test::u16;

// Gives sentences to the agreement check and compares the whole report, so that a missing finding
// and one too many both fail. Most tests go through report(), which prepares the text, runs the
// check and writes its findings as one category under the heading below. Others run the grammar
// passes as well, or a full translate_text, to check the order of the output and the effect of the
// Bulgarian dictionary option. The last two tests read the data the check relies on, its phrase
// tables and the pronoun list, and not the check itself.
constexpr const char* AGREEMENT_HEADING =
    "потенциално несъгласувани прилагателно и съществително\r";

// Each finding in the lines brings its own line end, and the one added here closes the category
// with an empty line. With no findings even the heading is left out, so the cases then expect an
// empty text.
std::string agreement_found(const std::string& lines) { return AGREEMENT_HEADING + lines + "\r"; }

class RealAgreement : public test::RealReporterTest {
protected:
    void SetUp() override {
        RealReporterTest::SetUp();
        // The check needs both switches, so they are set here and the test for the options turns
        // off one at a time.
        gl_FIND_CONCORD = 1;
        OP[OPT_LOAD_BG].value = 1;
    }

    // What the check writes for the text, in UTF-8.
    std::string report(std::string_view utf8) {
        // The text reaches the check only through the context, so it is made first. The cases
        // compare the whole pane, and each call has to begin with an empty report.
        reporter_context ctx = context(utf8);
        write_category(ctx, adjective_noun_agreement(ctx));
        return test::u8(report_.text());
    }

    // Where the UTF-8 text first stands in the report.
    std::int32_t in_report(std::string_view utf8) const {
        // Counts UTF-16 units, as the pane's positions do. A text that is not found gives -1.
        return static_cast<std::int32_t>(report_.text().find(u16(utf8)));
    }
};

TEST_F(RealAgreement, AnAdjectiveOfAnotherGenderOrNumberBeforeItsNounIsReported) {
    // Each reported pair has a counterpart that must stay silent. The counted form "стола" follows
    // a plural adjective correctly after a numeral, also with two adjectives between them. A comma
    // ends the pair, a pronoun such as "мое" is passed over, and "велики четвъртък" and "уважаеми
    // господин" are set phrases. Two findings share one heading.
    const struct {
        const char* name;
        const char* text;
        std::string report;
    } cases[] = {
        {"feminine before masculine", "Видях хубава стол вчера.",
         agreement_found("хубава стол -> no suggestions\r")},
        {"the same gender", "Видях хубав стол вчера.", ""},
        {"neuter before feminine", "Купих ново маса вчера.",
         agreement_found("ново маса -> no suggestions\r")},
        {"a comma between", "Видях хубава, стол вчера.", ""},
        {"a counted form after a numeral", "Купих два големи стола вчера.", ""},
        {"a counted form after няколко", "Купих няколко големи стола вчера.", ""},
        {"a fixed phrase", "Беше велики четвъртък вчера.", ""},
        {"a form of address", "Благодаря, уважаеми господин Петров.", ""},
        {"a neuter pronoun", "Това е мое стол.", ""},
        {"a plural adjective before a plural noun", "Видях хубави столове вчера.", ""},
        {"at the text's start", "хубава стол", agreement_found("хубава стол -> no suggestions\r")},
        {"after a counting word three records back", "Купих пет нови големи стола.", ""},
        {"two findings", "Видях хубава стол и нова стол вчера.",
         agreement_found("хубава стол -> no suggestions\rнова стол -> no suggestions\r")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(report(c.text), c.report) << c.text;
    }
    // No pattern the check tried is malformed: none shows its box.
    EXPECT_TRUE(platform::memory_backend().modal_captions().empty());
}

TEST_F(RealAgreement, TheLineIsColouredAndALineBreakMarksTheAdjectivesLastLetter) {
    ASSERT_EQ(report("Видях хубава стол вчера."),
              agreement_found("хубава стол -> no suggestions\r"));
    const std::int32_t line = in_report("хубава стол");
    EXPECT_EQ(report_.format_at(line), (platform::CharFormat{COLOUR_FOUND, true, false}));
    // "хубава стол" has 6 + 1 + 4 units, so offset 10 is its last letter: the whole pair is bold
    // and in one colour.
    EXPECT_EQ(report_.format_at(line + 10), (platform::CharFormat{COLOUR_FOUND, true, false}));
    const std::int32_t arrow = in_report(" -> no suggestions");
    // One is added to step over the blank, so the format read is that of the arrow itself.
    EXPECT_EQ(report_.format_at(arrow + 1), (platform::CharFormat{gl_col_nosug, false, false}));
    // The checked text is left as it was, also with text colouring on.
    gl_TEXT_COLORING = 1;
    ASSERT_EQ(report("Видях хубава стол вчера."),
              agreement_found("хубава стол -> no suggestions\r"));
    // The noun in the checked text must look like the text's first letter, which belongs to no
    // finding.
    EXPECT_EQ(source_.format_at(static_cast<std::int32_t>(source_.text().find(u"стол"))),
              source_.format_at(0));

    // The line break stands where the blank was. The report still writes the pair on one line,
    // with a blank, so the offsets below count as before.
    ASSERT_EQ(report("Видях хубава\rстол вчера."),
              agreement_found("хубава стол -> no suggestions\r"));
    const std::int32_t broken = in_report("хубава стол");
    EXPECT_EQ(report_.format_at(broken + 4), (platform::CharFormat{COLOUR_FOUND, true, false}));
    // Offset 5 is the last letter of "хубава", the one before the break. Its neighbours, the
    // letter at 4 and the noun's first letter at 7, keep the normal colour.
    EXPECT_EQ(report_.format_at(broken + 5),
              (platform::CharFormat{COLOUR_FAULT_CHAR, true, false}));
    EXPECT_EQ(report_.format_at(broken + 7), (platform::CharFormat{COLOUR_FOUND, true, false}));
}

TEST_F(RealAgreement, TheOptionAndTheBulgarianDictionaryTurnTheCheckOff) {
    gl_FIND_CONCORD = 0;
    EXPECT_EQ(report("Видях хубава стол вчера."), "");
    gl_FIND_CONCORD = 1;
    // The option for the check is on again here, so the empty report comes from the missing
    // dictionary alone.
    OP[OPT_LOAD_BG].value = 0;
    EXPECT_EQ(report("Видях хубава стол вчера."), "");
}

// The grammar passes and the agreement check, run one after the other as the punctuation phase
// runs them, write nothing while LOAD_BG is off.
TEST_F(RealAgreement, WithoutTheBulgarianDictionaryNeitherThePassesNorTheCheckWrite) {
    // The first sentence holds a fault for the grammar passes and the last one a fault for the
    // agreement check, so one text covers both.
    constexpr std::string_view TEXT =
        "Книгите са продават навсякъде. Утре ще дойде ще донесе книгата. Видях хубава стол.";
    const auto run = [&] {
        // The passes are given sen_right and not the context, so the context has to be made before
        // them for this text to be in place.
        reporter_context ctx = context(TEXT);
        run_grammar_passes(sen_right, &report_);
        write_category(ctx, adjective_noun_agreement(ctx));
        return test::u8(report_.text());
    };
    // The first run shows that the text does give findings from both. Without it, the empty result
    // at the end would prove nothing.
    const std::string on = run();
    EXPECT_NE(on.find("са продават"), std::string::npos) << on;
    EXPECT_NE(on.find("хубава стол -> no suggestions"), std::string::npos) << on;
    OP[OPT_LOAD_BG].value = 0;
    EXPECT_EQ(run(), "");
}

// In a full check the agreement check writes after the grammar passes.
TEST_F(RealAgreement, AFullCheckWritesTheCheckAfterTheGrammarPasses) {
    source_.set_text(u16("Книгите са продават навсякъде. Видях хубава стол вчера."));
    std::string buffer;
    translate_text(&source_, &report_, nullptr, buffer, 0, nullptr, nullptr, 0, "", text_pane_);
    const std::string full = test::u8(report_.text());
    const std::size_t pass = full.find("са продават");
    // The heading is searched together with its first finding, so the position is that of the
    // check's own category.
    const std::size_t check =
        full.find(AGREEMENT_HEADING + std::string("хубава стол -> no suggestions\r"));
    // Both must be found before they are compared, since "not found" is the largest position and
    // could make the order look right.
    ASSERT_NE(pass, std::string::npos) << full;
    ASSERT_NE(check, std::string::npos) << full;
    EXPECT_LT(pass, check);
}

// Every token pattern of the tables the check reads is well formed.
TEST_F(RealAgreement, EveryPhraseOfTheTablesIsAWellFormedPattern) {
    std::vector<const char*> patterns;
    const auto add = [&](const auto& table) {
        // The tables differ in size and so in type, which is why the lambda takes any table and
        // copies its pointers into one list.
        patterns.insert(patterns.end(), table.begin(), table.end());
    };
    add(gl_agree_pair_phrases);
    add(gl_agree_following_phrases);
    add(gl_agree_before_phrases);
    add(gl_agree_distance_phrases);
    add(gl_agree_three_word_phrases);
    // In this table the pattern is the record's value, so it cannot go through add().
    for (const arl_rec& e : gl_agree_phrase_before) patterns.push_back(e.value);
    // One term for each of the six tables, 58 patterns in all. A phrase added to a table needs its
    // term changed here, and a table that came out empty would be noticed.
    EXPECT_EQ(patterns.size(), 36u + 3 + 12 + 2 + 2 + 3);
    for (const char* p : patterns)
        EXPECT_EQ(check_token_pattern(p).kind, PatternFault::none) << test::u8_of_cp(p);
}

// The pronoun list holds every form the pronoun rows make of the lemma list's pronouns, and
// nothing else.
TEST_F(RealAgreement, ThePronounListHoldsTheFormsOfThePronouns) {
    // A sample of what the list must hold: full and short forms, forms with the article, and one
    // with a hyphen. The loop at the end goes the other way and looks at every form in the list.
    for (const char* w : {"моя", "моето", "нашите", "някакви", "ни", "му", "всичките", "кой-годе",
                          "себе", "тя", "нещата", "нечия"})
        EXPECT_TRUE(list_holds(LIST_B_BULGARIAN_PRONOUN, cp(w))) << w;
    // An adjective, a noun, a numeral and a preposition, which must all be absent.
    for (const char* w : {"хубава", "стол", "един", "в"})
        EXPECT_FALSE(list_holds(LIST_B_BULGARIAN_PRONOUN, cp(w))) << w;
    const b_glob_rec& list = b_glob[LIST_B_BULGARIAN_PRONOUN];
    // An empty list would let the loop below pass without checking a single form.
    ASSERT_GT(list.count, 0);
    // The names of the inflection types that count as pronouns. They are compared as text with the
    // type name of each analysis, so a new pronoun type has to be added here too.
    const std::vector<std::string_view> pronoun_types = {
        "901", "902", "903", "90",  "91",  "92",  "93",  "95",  "96",  "97",  "98",  "99",
        "100", "101", "102", "104", "105", "106", "107", "108", "109", "110", "111", "112",
        "113", "114", "115", "116", "117", "118", "119", "120", "121", "122", "123", "124",
        "125", "126", "127", "128", "129", "130", "301", "302", "303", "304"};
    for (const arl_rec& r : list_records(list)) {
        const bgmul_rec* rec = find_bgmul(r.key);
        // Stops the test at a form the morphology does not know, because the next step uses the
        // record.
        ASSERT_NE(rec, nullptr) << test::u8_of_cp(r.key);
        // One spelling can have several analyses, such as a pronoun and another part of speech, so
        // the callback answers for each of them whether its type is a pronoun's.
        const bool pronoun = walk_analyses(*rec, [&](const bg_analysis& a) {
            return std::find(pronoun_types.begin(), pronoun_types.end(), a.type_name) !=
                   pronoun_types.end();
        });
        EXPECT_TRUE(pronoun) << test::u8_of_cp(r.key);
    }
}

}  // namespace
