// SPDX-License-Identifier: GPL-2.0-or-later
// The six grammar warning passes on hand-made analyses: the hits each finds in a token array, and
// the block each writes into a report pane.
#include "grammar/warning_passes.h"

#include <gtest/gtest.h>

#include "foundation/store/word_store.h"
#include "platform/memory_pane.h"
#include "tests/grammar/grammar_fixture.h"
#include "tests/support/pane_runs.h"

namespace {

using test::cp;
using test::u8_of_cp;

// A hit as "found|suggestions" in UTF-8.
std::vector<std::string> texts(const std::vector<grammar_hit>& hits) {
    std::vector<std::string> out;
    // The bar keeps the two fields apart, so a word that slipped from the found text into the
    // suggestions would fail the comparison, though the joined words would read the same.
    for (const grammar_hit& h : hits) out.push_back(u8_of_cp(h.found + "|" + h.suggestions));
    return out;
}

using Strings = std::vector<std::string>;

// The sentences of these tests draw on the small tables loaded below, so changing a form, a type
// or a slot there can turn a hit into a miss in a test far down.
class WarningPasses : public test::GrammarTest {
protected:
    void SetUp() override {
        GrammarTest::SetUp();
        using namespace test;
        // A row holds form, lemma, type and slot. The slots steer the passes: 18 is the imperative
        // ("пиши"), 21 the risky participle ("писалия") and 27 the plural participle that agrees
        // with "са" ("писали"). "спалия" stands twice, as verb and as noun, which is what makes
        // its hit grey.
        load_analyses({
            {"е", "съм", VERB_AZ, 2},
            {"беше", "съм", VERB_AZ, 13},
            {"би", "съм", VERB_AZ, 14},
            {"са", "съм", VERB_AZ, 5},
            {"били", "съм", VERB_AZ, 27},
            {"човек", "човек", NOUN_M, 0},
            {"пише", "пиша", VERB_AZ, 2},
            {"чете", "чета", VERB_AZ, 2},
            {"пиши", "пиша", VERB_AZ, 18},
            {"вий", "вия", VERB_AZ, 18},
            {"писали", "пиша", VERB_AZ, 27},
            {"писалия", "пиша", VERB_AZ, 21},
            {"милия", "мия", VERB_AZ, 21},
            {"спалия", "спя", VERB_AZ, 21},
            {"спалия", "спалия", NOUN_M, 1},
            {"на", "на", PREPOSITION, 0},
            {"и", "и", CONJUNCTION, 0},
        });
        // "писалия" is in this list as well as among the analyses, so the checker knows it as a
        // word. The participle test needs that to show that suggestions are forced.
        main_.install(b_glob[LIST_B_BULGARIAN]);
    }

    // Takes any pass's search function. The text is filled into sen_small at each call, so an
    // expectation doesn't depend on the sentence before it.
    template <typename Find>
    Strings hits(Find find, std::string_view text) {
        fill(sen_small, text);
        return texts(find(sen_small));
    }

    test::TestList main_{{"тук", "1"}, {"ми", "2"},  {"каза", "3"}, {"писалия", "4"},
                         {"три", "5"}, {"пет", "6"}, {"те", "7"},   {"не", "8"}};
};

TEST_F(WarningPasses, SumPlusNounVerb) {
    // Two repairs are offered: "е" replaced by "с", and a comma after the noun. "Той" before the
    // pattern stays out of the found text.
    EXPECT_EQ(hits(find_sum_plus_noun_verb_hits, "Той е човек пише."),
              Strings{"е човек пише| -> с човек пише | е човек, пише"});
    // Only "е" may stand for "с".
    EXPECT_EQ(hits(find_sum_plus_noun_verb_hits, "беше човек пише"),
              Strings{"беше човек пише| -> беше човек, пише"});
    EXPECT_EQ(hits(find_sum_plus_noun_verb_hits, "то би човек пише"),
              Strings{"би човек пише| -> би човек, пише"});
    // A capital "Е" is matched too, and its replacement takes over the capital: "С човек пише".
    EXPECT_EQ(hits(find_sum_plus_noun_verb_hits, "Е човек пише"),
              Strings{"Е човек пише| -> С човек пише | Е човек, пише"});
    // The reasons for no hit, in order: "да" before the verb form, "би" as part of "може би", a
    // comma already after the noun, a noun with a capital, and no verb after the noun.
    for (const char* none :
         {"да е човек пише", "може би човек пише", "е човек, пише", "е Човек пише", "е човек"})
        EXPECT_EQ(hits(find_sum_plus_noun_verb_hits, none), Strings{}) << none;
}

TEST_F(WarningPasses, SaAndAVerbThatCannotFollowIt) {
    // Four suggestions replace "са" and the fifth keeps it and adds a comma. "те" doesn't enter
    // the found text.
    EXPECT_EQ(hits(find_sa_hits, "те са пише"),
              Strings{"са пише| -> се пише | си пише | да пише | с пише | са, пише"});
    // The case of "са" is carried over: one capital gives "Се", while "СА" in the next check gives
    // "СЕ". For the one-letter "С" the two come out alike.
    EXPECT_EQ(hits(find_sa_hits, "Са пише"),
              Strings{"Са пише| -> Се пише | Си пише | Да пише | С пише | Са, пише"});
    EXPECT_EQ(hits(find_sa_hits, "СА пише"),
              Strings{"СА пише| -> СЕ пише | СИ пише | ДА пише | С пише | СА, пише"});
    // "бяха" counts as a form that can't stand before "чете", but the replacements belong to "са",
    // so the line says there are no suggestions.
    EXPECT_EQ(hits(find_sa_hits, "бяха чете"), Strings{"бяха чете| -> no suggestions"});
    // "били" only in small letters; a plural participle agrees.
    for (const char* none : {"са писали", "Били пише", "са, пише", "са Пише", "са човек"})
        EXPECT_EQ(hits(find_sa_hits, none), Strings{}) << none;
    EXPECT_EQ(hits(find_sa_hits, "били пише"), Strings{"били пише| -> no suggestions"});
}

TEST_F(WarningPasses, AVerbBeforeSa) {
    // The mirror of the previous pass: the verb stays in front, the replacements go behind it, and
    // the comma falls between the two words.
    EXPECT_EQ(hits(find_sa2_hits, "пише са"),
              Strings{"пише са| -> пише се | пише си | пише да | пише с | пише, са"});
    EXPECT_EQ(hits(find_sa2_hits, "пише СА"),
              Strings{"пише СА| -> пише СЕ | пише СИ | пише ДА | пише С | пише, СА"});
    // Here "бяха" does get the comma as a suggestion, unlike in the pass for the opposite order,
    // where it gets none.
    EXPECT_EQ(hits(find_sa2_hits, "чете бяха"), Strings{"чете бяха| -> чете, бяха"});
    // "вий" is loaded as an imperative of "вия", yet before "сте" it is taken for a misspelt
    // "вие", and that replaces the usual suggestions.
    EXPECT_EQ(hits(find_sa2_hits, "вий сте"), Strings{"вий сте| -> вие сте"});
    for (const char* none : {"писали са", "Пише са", "пише, са", "човек са"})
        EXPECT_EQ(hits(find_sa2_hits, none), Strings{}) << none;
}

TEST_F(WarningPasses, TheLineBreakMarkIsOnTheLastLetterOfALongerFirstWord) {
    fill(sen_small, "са\rпише");
    std::vector<grammar_hit> h = find_sa_hits(sen_small);
    ASSERT_EQ(h.size(), 1u);
    // The mark is a position counted from 0: "са" has two letters, so the break after it marks the
    // "а" at 1.
    EXPECT_EQ(h[0].mark, 1);
    fill(sen_small, "е\rчовек пише");
    h = find_sum_plus_noun_verb_hits(sen_small);
    ASSERT_EQ(h.size(), 1u);
    // The break is there, but a first word of one letter gets no mark, so the result is -1, as for
    // a text without a break.
    EXPECT_EQ(h[0].mark, -1);
    fill(sen_small, "са пише");
    EXPECT_EQ(find_sa_hits(sen_small).at(0).mark, -1);
}

TEST_F(WarningPasses, RiskyParticiplesLeaveTheSuggestOptionAsFound) {
    // Both starting values are tried because the pass has to force the option while it runs. A
    // pass that put back a fixed 0 or 1 would go unnoticed with one of them.
    for (const std::int8_t before : {0, 1}) {
        gl_ALLWAYS_SUGGEST = before;
        // "милия" has the same slot as "писалия" but makes no hit in any of its three spellings,
        // so two hits are expected from five words.
        fill(sen_small, "писалия милия МИЛИЯ Милия спалия");
        const std::vector<grammar_hit> h = find_suffix21_hits(sen_small);
        EXPECT_EQ(gl_ALLWAYS_SUGGEST, before);
        // With suggestions forced the checker offers its alternatives even for a known word.
        EXPECT_EQ(texts(h), (Strings{"писалия| -> писали", "спалия| -> no suggestions"}));
        // Stops the test before h[1] is read if a hit is missing, since the comparison above lets
        // it go on.
        ASSERT_EQ(h.size(), 2u);
        EXPECT_EQ(h[0].found_colour, GRAMMAR_FOUND_COLOUR);
        EXPECT_EQ(h[0].suggestion_colour, GRAMMAR_SUGGESTION_COLOUR);
        // Not only a verb: grey.
        EXPECT_EQ(h[1].found_colour, GRAMMAR_GREY_COLOUR);
        EXPECT_EQ(h[1].suggestion_colour, GRAMMAR_GREY_COLOUR);
    }
}

TEST_F(WarningPasses, WrongImperatives) {
    EXPECT_EQ(hits(find_wrong_imperative_hits, "да пиши"), Strings{"да пиши| -> no suggestions"});
    EXPECT_EQ(hits(find_wrong_imperative_hits, "аз да пиши"),
              Strings{"аз да пиши| -> no suggestions"});
    // The found text keeps to the line of the imperative. "аз" is part of it in the check before,
    // and is dropped here because a break follows it.
    EXPECT_EQ(hits(find_wrong_imperative_hits, "аз\rда пиши"),
              Strings{"да пиши| -> no suggestions"});
    // "да" across the break still makes the hit though it is left out of the found text, which
    // takes the next word of the line instead. With breaks on both sides, as below, the imperative
    // stands alone.
    EXPECT_EQ(hits(find_wrong_imperative_hits, "да\rпиши сега"),
              Strings{"пиши сега| -> no suggestions"});
    EXPECT_EQ(hits(find_wrong_imperative_hits, "да\rпиши\rсега"),
              Strings{"пиши| -> no suggestions"});
    // "да вий" is passed over although "вий" has the imperative slot. The others fail on a missing
    // "да", a capital, a comma, or a form in another slot.
    for (const char* none : {"пиши ли", "да Пиши", "да вий", "да, пиши", "да пише", "пак пиши"})
        EXPECT_EQ(hits(find_wrong_imperative_hits, none), Strings{}) << none;
}

TEST_F(WarningPasses, WrongImperativeOnTheSecondTokenStartsWithTheFirstSeparator) {
    // The found text reaches back to the start of the array here, so the two blanks before "да"
    // belong to it.
    EXPECT_EQ(hits(find_wrong_imperative_hits, "  да пиши"),
              Strings{"  да пиши| -> no suggestions"});
}

TEST_F(WarningPasses, XYX) {
    EXPECT_EQ(hits(find_xyx_hits, "тук там тук"), Strings{"тук там тук| -> no suggestions"});
    // The break falls before the repeated word, so the found text is that word with its follower
    // "сега". In the next check the break comes earlier, and "там тук" is left.
    EXPECT_EQ(hits(find_xyx_hits, "тук там\rтук сега"), Strings{"тук сега| -> no suggestions"});
    EXPECT_EQ(hits(find_xyx_hits, "тук\rтам тук"), Strings{"там тук| -> no suggestions"});
    // A comma on either side breaks the pattern, "на" and "и" are loaded as a preposition and a
    // conjunction, and "тук тук тук" has no different word in the middle. The rest have the full
    // pattern and must still be left alone.
    for (const char* none :
         {"тук там, тук", "тук, там тук", "тук на тук", "тук и тук", "ми каза ми", "тук тук тук",
          "там сам там", "те са те", "три пет три", "не само не"})
        EXPECT_EQ(hits(find_xyx_hits, none), Strings{}) << none;
}

class WarningBlocks : public WarningPasses {
protected:
    platform::MemoryPane report_;
};

TEST_F(WarningBlocks, ABlockHasItsHeadingColouredLinesAndAnEmptyLine) {
    // Text already in the pane shows that a block is added behind it and doesn't replace it.
    report_.set_text(u"преди\r");
    fill(sen_right, "те са\rпише");
    PUNC_sa(sen_right, &report_);
    EXPECT_EQ(test::pane_lines(report_),
              (Strings{"преди", "потенциално несъгласувани форми на съм (са/бяха/били и пр.)",
                       "са пише -> се пише | си пише | да пише | с пише | са, пише", ""}));
    const Strings runs = test::pane_runs(report_);
    EXPECT_TRUE(test::has_run(
        runs, "FF00FF b:потенциално несъгласувани форми на съм (са/бяха/били и пр.)"));
    // The line break after "са" gives the mark 1, which splits the found text into three runs:
    // "с", the marked "а" in its own colour, and " пише" back in the first colour.
    EXPECT_TRUE(test::has_run(runs, "2A00FF b:с")) << testing::PrintToString(runs);
    EXPECT_TRUE(test::has_run(runs, "7F7FFF b:а"));
    EXPECT_TRUE(test::has_run(runs, "2A00FF b: пише"));
    EXPECT_TRUE(test::has_run(runs, "007F00: -> се пише | си пише | да пише | с пише | са, пише"));
}

TEST_F(WarningBlocks, NoHitOrNoBulgarianLeavesTheReportAsItWas) {
    report_.set_text(u"преди\r");
    fill(sen_right, "те пише тук");
    run_grammar_passes(sen_right, &report_);
    EXPECT_EQ(report_.text(), u"преди\r");
    // This text has hits for two passes, so an unchanged report can come from the option alone.
    // Switching the option on below, with the same text, must change the report.
    fill(sen_right, "тук там тук са пише");
    OP[OPT_LOAD_BG].value = 0;
    gl_ALLWAYS_SUGGEST = 0;
    run_grammar_passes(sen_right, &report_);
    EXPECT_EQ(report_.text(), u"преди\r");
    OP[OPT_LOAD_BG].value = 1;
    run_grammar_passes(sen_right, &report_);
    EXPECT_NE(report_.text(), u"преди\r");
    EXPECT_EQ(gl_ALLWAYS_SUGGEST, 0);
}

TEST_F(WarningBlocks, APassWalksTheArrayItIsGiven) {
    // The two arrays hold different hits. A pass that read one fixed array whatever it was given
    // would write the same line twice.
    fill(sen_small, "бяха чете");
    fill(sen_right, "са пише");
    PUNC_sa(sen_small, &report_);
    PUNC_sa(sen_right, &report_);
    EXPECT_EQ(test::pane_lines(report_),
              (Strings{"потенциално несъгласувани форми на съм (са/бяха/били и пр.)",
                       "бяха чете -> no suggestions", "",
                       "потенциално несъгласувани форми на съм (са/бяха/били и пр.)",
                       "са пише -> се пише | си пише | да пише | с пише | са, пише", ""}));
}

TEST_F(WarningBlocks, TheSixPassesInOrder) {
    // One sentence with a hit for each pass. In the text "пише са" comes before "са пише", and
    // "тук там тук" before "да пиши", but the headings come the other way round, so their order is
    // that of the passes and not of the text.
    fill(sen_right, "е човек пише, пише са, тук там тук, да пиши, писалия са пише");
    run_grammar_passes(sen_right, &report_);
    Strings headings;
    for (const std::string& line : test::pane_lines(report_))
        if (line.starts_with("потенциално") || line.starts_with("рискови"))
            headings.push_back(line);
    ASSERT_EQ(headings.size(), 6u) << testing::PrintToString(test::pane_lines(report_));
    EXPECT_TRUE(headings[0].starts_with("потенциално грешно \"е\""));
    EXPECT_TRUE(headings[1].starts_with("потенциално несъгласувани"));
    EXPECT_TRUE(headings[2].starts_with("потенциално грешно \"са\""));
    EXPECT_TRUE(headings[3].starts_with("рискови"));
    EXPECT_TRUE(headings[4].starts_with("потенциално грешна заповедна"));
    EXPECT_TRUE(headings[5].starts_with("потенциално грешен израз"));
}

// A pass's own entry point wired to another pass writes the other's block: each writes its own.
TEST_F(WarningBlocks, EachPassWritesItsOwnBlock) {
    const struct {
        const char* name;
        void (*pass)(const sen_array&, platform::Pane*);
        const char* heading;
    } passes[] = {
        {"sum", PUNC_sum_plus_noun_verb, "потенциално грешно \"е\""},
        {"sa", PUNC_sa, "потенциално несъгласувани"},
        {"sa2", PUNC_sa2, "потенциално грешно \"са\""},
        {"suffix21", PUNC_suffix21, "рискови"},
        {"imperative", PUNC_wrong_imperative, "потенциално грешна заповедна"},
        {"xyx", PUNC_XYX, "потенциално грешен израз"},
    };
    fill(sen_right, "е човек пише, пише са, тук там тук, да пиши, писалия са пише");
    for (const auto& p : passes) {
        SCOPED_TRACE(p.name);
        // The pane is emptied for each pass, so the first line is that pass's own heading.
        report_.set_text(u"");
        p.pass(sen_right, &report_);
        const Strings lines = test::pane_lines(report_);
        // A block has at least a heading, a hit and the empty line at its end. The check also
        // guards front() and back() against an empty list.
        ASSERT_GE(lines.size(), 3u);
        EXPECT_TRUE(lines.front().starts_with(p.heading)) << lines.front();
        EXPECT_EQ(lines.back(), "");
    }
}

}  // namespace
