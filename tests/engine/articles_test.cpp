// SPDX-License-Identifier: GPL-2.0-or-later
// The article categories of the punctuation phase on the start folder the build assembles: they
// read the real morphology.
#include "engine/punctuation/articles.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/finding_colour.h"
#include "engine/translate_text.h"
#include "foundation/base/options.h"
#include "foundation/base/run_state.h"
#include "ui/window_handles.h"
#include "platform/memory_pane.h"
#include "tests/engine/engine_fixture.h"
#include "tests/support/literals.h"

namespace {

using article_walk = punctuation_category (*)(const reporter_context&);

// One row of a table test. The whole output of the walk is compared with found, so a row with ""
// demands silence and a second, unexpected finding makes a row fail as well.
struct article_case {
    const char* name;
    const char* text;
    const char* found;  // the findings' lines, each ending in "\n"; "" for none
};

// Runs one article walk at a time over a text. The text goes into source_, the check splits it
// into tokens, and the walk reads those tokens through context(). The walks return their findings
// as values, so most tests never look at report_.
class RealArticles : public test::RealStartTest {
protected:
    void SetUp() override {
        RealStartTest::SetUp();
        // The global points into this fixture, so it is valid only while the fixture lives and has
        // to be set again for each test.
        hBigReRight = &source_;
    }

    // The category the walk finds in the UTF-8 text, tokenised as a check of the text window
    // tokenises it.
    punctuation_category find(article_walk walk, std::string_view utf8) {
        source_.set_text(test::u16(utf8));
        std::string buffer;
        // The check has to come before the walk, because context() is built over the tokens of the
        // last check. The check is also handed report_, so after this call that pane can hold the
        // check's own output.
        translate_text(&source_, &report_, nullptr, buffer, 0, nullptr, nullptr, 1, "",
                       check_windows{.source = check_source::text_pane});
        return walk(context());
    }

    // Built anew for each use, so that a walk sees the tokens of the text checked last and not
    // those of an earlier case.
    reporter_context context() { return test::context_over_tokens(&report_, &source_); }

    // The findings' lines in UTF-8, each ending in "\n".
    std::string lines(article_walk walk, std::string_view utf8) {
        std::string out;
        for (const punctuation_finding& f : find(walk, utf8).findings) {
            // The parts are joined with nothing between them, so the blanks and the arrow in an
            // expected line must come from the parts themselves.
            for (const finding_part& p : f.parts) out += test::u8_of_cp(p.text);
            out += "\n";
        }
        return out;
    }

    // Each row is tokenised and walked on its own, so rows do not depend on their order. A row
    // that differs does not stop the ones after it, and the trace names the row that failed.
    void expect_cases(article_walk walk, const std::vector<article_case>& cases) {
        for (const article_case& c : cases) {
            SCOPED_TRACE(c.name);
            EXPECT_EQ(lines(walk, c.text), c.found) << c.text;
        }
    }

    // Both panes take the address of window_, so it is declared before them: members are built in
    // this order and destroyed in the reverse one.
    platform::Window window_;
    platform::MemoryPane source_{&window_, 1171};
    platform::MemoryPane report_{&window_, 1170};
};

// Many rows differ from a neighbour in one thing, which shows what decides. "Първия ден" is a time
// adverbial and stays silent, while "Първия отбор" is found. A later "го" makes the opening word
// an object, for which the short article is right, but a "му" met first stops the search and the
// finding stays. A finding shows the opening word with the one after it, and only the article of
// the first changes.
TEST_F(RealArticles, ASentenceThatOpensWithAShortArticleGetsTheFullOne) {
    expect_cases(
        find_sentence_start_short_article,
        {
            {"after a full stop", "Дума. Отбора спечели.", "Отбора спечели -> Отборът спечели\n"},
            {"the first word of the text", "Отбора спечели.",
             "Отбора спечели -> Отборът спечели\n"},
            {"after a question mark", "Къде? Отбора спечели.",
             "Отбора спечели -> Отборът спечели\n"},
            {"an adjective", "Дума. Новия стол е тук.", "Новия стол -> Новият стол\n"},
            {"a fronted object", "Отбора го видяха.", ""},
            {"го later, over commas", "Отбора, казват, го видяха.", ""},
            {"му ends the search for го", "Отбора, казват, му го дадоха.",
             "Отбора, казват -> Отборът, казват\n"},
            {"three dots go on with the sentence", "Дума... Отбора спечели.", ""},
            {"the ellipsis character ends it", "Дума… Отбора спечели.",
             "Отбора спечели -> Отборът спечели\n"},
            {"after an initial", "Иван Д. Отбора спечели.", ""},
            {"inside a sentence", "Дума и отбора спечели.", ""},
            {"a one-word sentence", "Дума. Отбора! Дума.", ""},
            {"a time adverbial", "Първия ден мина.", ""},
            {"an ordinal before another noun", "Първия отбор спечели.",
             "Първия отбор -> Първият отбор\n"},
            {"се before и", "Отбора се и смее.", ""},
            {"се at the sentence end", "Дума. Отбора се. Дума.", ""},
            {"се before a verb", "Отбора се радва.", "Отбора се -> Отборът се\n"},
            {"моя of a woman", "Моя приятелка дойде.", ""},
            {"моя of a man", "Моя приятел дойде.", "Моя приятел -> Моят приятел\n"},
            {"a fixed phrase", "Тома Аквински пише.", ""},
            {"one article form for both", "Бащата дойде. Съдията дойде.", ""},
        });
}

// Checks the colour of a finding, not its words. A word that can only be a noun with the short
// article is found in either state of the option, and so is one whose several readings are settled
// as an adjective. Only the word left in doubt depends on the option.
TEST_F(RealArticles, AWordOfSeveralReadingsIsFoundInGreyOnlyWithFindArticles) {
    const auto colours = [&](const char* text) {
        std::vector<std::uint32_t> out;
        // Takes the colour of the first part, which is the found text, and relies on a finding
        // having at least one part. An empty result therefore means no finding at all.
        for (const punctuation_finding& f : find(find_sentence_start_short_article, text).findings)
            out.push_back(f.parts.front().colour);
        return out;
    };
    using colours_t = std::vector<std::uint32_t>;
    // "Плача": "плач" with the short article, or "I cry".
    ASSERT_EQ(gl_FIND_ARTICLES, 1) << "start-up turns it on";
    EXPECT_EQ(colours("Плача изпълни стаята."), colours_t{COLOUR_UNCERTAIN});
    EXPECT_EQ(colours("Отбора спечели."), colours_t{COLOUR_FOUND});
    // "червения" has a noun, an adjective and a verb reading, and is taken as the adjective.
    EXPECT_EQ(colours("Червения стол е тук."), colours_t{COLOUR_FOUND});
    // With the option off the doubtful finding must vanish altogether, not just change its colour,
    // while the two certain ones keep theirs.
    gl_FIND_ARTICLES = 0;
    EXPECT_EQ(colours("Плача изпълни стаята."), colours_t{});
    EXPECT_EQ(colours("Отбора спечели."), colours_t{COLOUR_FOUND});
    EXPECT_EQ(colours("Червения стол е тук."), colours_t{COLOUR_FOUND});
}

// The line break is shown as a blank in the finding, so the faulty letter gets a part of its own.
// "Отбора\rспечели" comes back as "Отбор", "а", " спечели" and then the suggestion. Both walks
// have to split the word in the same way.
TEST_F(RealArticles, ALineBreakAfterTheWordMarksItsLastLetter) {
    const struct {
        const char* name;
        article_walk walk;
        const char* text;
        std::vector<std::string> parts;  // UTF-8
    } cases[] = {
        {"at a sentence start",
         find_sentence_start_short_article,
         "Дума. Отбора\rспечели.",
         {"Отбор", "а", " спечели", " -> Отборът спечели"}},
        {"before a form of съм",
         find_short_article_before_sam,
         "Мисля, че стола\rе счупен.",
         {"стол", "а", " е", " -> столът е"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const punctuation_category category = find(c.walk, c.text);
        // Stops here when there is not exactly one finding, since the next line reads the first.
        ASSERT_EQ(category.findings.size(), 1u);
        const std::vector<finding_part>& parts = category.findings[0].parts;
        // The loop below indexes c.parts and the four colours with the same k, so the number of
        // parts must match before it starts.
        ASSERT_EQ(parts.size(), c.parts.size());
        const std::uint32_t colours[] = {COLOUR_FOUND, COLOUR_FAULT_CHAR, COLOUR_FOUND,
                                         COLOUR_SUGGESTION};
        for (std::size_t k = 0; k < parts.size(); ++k) {
            EXPECT_EQ(test::u8_of_cp(parts[k].text), c.parts[k]);
            EXPECT_EQ(parts[k].colour, colours[k]) << k;
            // Of four parts, those with k from 0 to 2 are the found text and are bold; k = 3 is
            // the suggestion and is plain.
            EXPECT_EQ(parts[k].effect, k + 1 < parts.size() ? Effect::bold : Effect::plain) << k;
        }
        // These walks report the fault in the finding alone and ask for no colouring of the
        // checked text.
        EXPECT_TRUE(category.findings[0].marks.empty());
    }
}

// The same three blocks are walked with the subtitle flag on and off. In the first block only the
// number and the time line stand before "Отбора", and no full stop does, so the word opens a
// sentence only if those are known to be subtitle matter.
TEST_F(RealArticles, ASubtitleBlockOpensASentenceOnlyInASubtitleText) {
    constexpr const char* text =
        "1\r00:00:01,000 --> 00:00:02,000\rОтбора спечели.\r\r"
        "2\r00:00:03,000 --> 00:00:04,000\rМисля, че\r\r"
        "3\r00:00:05,000 --> 00:00:06,000\rстола е тук.";
    gl_fg_subtitle = 1;
    EXPECT_EQ(lines(find_sentence_start_short_article, text),
              "Отбора спечели -> Отборът спечели\n");
    // The sentence goes on from the block before: its last word, not the time, stands before.
    EXPECT_EQ(lines(find_short_article_before_sam, text), "стола е -> столът е\n");
    // With the flag off both walks fall silent on the unchanged text, which shows that the two
    // findings above come from the flag.
    gl_fg_subtitle = 0;
    EXPECT_EQ(lines(find_sentence_start_short_article, text), "");
    EXPECT_EQ(lines(find_short_article_before_sam, text), "");
}

// A finding normally shows the preposition and the word after it. When a line break parts them,
// the preposition is left out and the noun is shown with the word that follows: "столът до ->
// стола до". With a break on both sides only "столът -> стола" remains. The rows with "без" and
// "като" show that a word which can also open a clause is no preposition there, so the full
// article is left alone.
TEST_F(RealArticles, APrepositionTakesTheShortArticle) {
    expect_cases(find_preposition_full_article,
                 {
                     {"a noun", "Седнах на столът.", "на столът -> на стола\n"},
                     {"the short article", "Седнах на стола.", ""},
                     {"an adjective", "Седнах на новият стол.", "на новият -> на новия\n"},
                     {"без before a clause with да", "Без отборът да знае, решиха.", ""},
                     {"без alone", "Без отборът решиха.", "Без отборът -> Без отбора\n"},
                     {"тъй като", "Тъй като отборът спечели, пием.", ""},
                     {"като before a verb", "Пием, като отборът спечели.", ""},
                     {"a line break after the preposition", "Седнах на\rстолът до масата.",
                      "столът до -> стола до\n"},
                     {"and one after the noun", "Седнах на\rстолът\rвчера.", "столът -> стола\n"},
                 });
}

// The form of "съм" must be a real link between subject and noun. "Видял е стола" is a perfect
// tense whose noun is an object, and in "Той си взе стола" the "си" is a pronoun, so neither is
// reported, while "Ти си героя" is. Line breaks shorten the finding as they do for prepositions.
TEST_F(RealArticles, AFormOfSamTakesTheFullArticleAfterIt) {
    expect_cases(
        find_short_article_after_sam,
        {
            {"a noun", "Това е стола.", "е стола -> е столът\n"},
            {"the perfect tense", "Видял е стола.", ""},
            {"one article form for both", "Това е бащата.", ""},
            {"моя at the sentence end", "Това е моя.", ""},
            {"моя of a woman", "Тя е моя приятелка.", ""},
            {"моя of a man", "Това е моя приятел.", "е моя -> е моят\n"},
            {"си after ти", "Ти си героя.", "си героя -> си героят\n"},
            {"си as a pronoun", "Той си взе стола.", ""},
            {"a plural form", "Те са героя.", ""},
            {"an exception", "Това е дълга история.", ""},
            {"a capitalised word", "Това е Тома.", ""},
            {"a line break after the form", "Това е\rстола днес.", "стола днес -> столът днес\n"},
            {"and one after the noun", "Това е\rстола\rвчера.", "стола -> столът\n"},
        });
}

// What stands before the noun decides here. A preposition, a number, a verb or "колко" gives the
// short form another reason, so the walk is silent. It also leaves out the first word of a
// sentence, the place that the sentence-start walk looks at.
TEST_F(RealArticles, AFormOfSamTakesTheFullArticleBeforeIt) {
    expect_cases(find_short_article_before_sam,
                 {
                     {"a noun", "Мисля, че стола е счупен.", "стола е -> столът е\n"},
                     {"after a preposition", "Виждам, че на стола е котката.", ""},
                     {"after a number", "Мисля, че 2 стола е малко.", ""},
                     {"after a verb", "Видях стола е счупен.", ""},
                     {"after колко", "Мисля, че колко стола е ясно.", ""},
                     {"the first word", "Стола е счупен.", ""},
                     {"after a full stop", "Дума. Стола е счупен.", ""},
                     {"an exception", "Мисля, че дълга е ясна.", ""},
                 });
}

TEST_F(RealArticles, EachCategoryIsWrittenUnderItsName) {
    const struct {
        article_walk walk;
        const char* text;
        const char* report;  // UTF-8
    } cases[] = {
        {find_preposition_full_article, "Седнах на столът.",
         "<предлог><пълен член>\rна столът -> на стола\r\r"},
        {find_short_article_after_sam, "Това е стола.",
         "непълен член след форма на \"съм\" (невинаги е грешка!)\rе стола -> е столът\r\r"},
        {find_short_article_before_sam, "Мисля, че стола е счупен.",
         "непълен член пред форма на \"съм\" (невинаги е грешка!)\rстола е -> столът е\r\r"},
        {find_sentence_start_short_article, "Отбора спечели.",
         "непълен член в начало на изречение (невинаги е грешка!)\rОтбора спечели -> Отборът "
         "спечели\r\r"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const punctuation_category category = find(c.walk, c.text);
        // Emptied after find() and before write_category(), because the check inside find() was
        // given the same pane. Only the category's own output may be left for the comparison.
        report_.set_text(u"");
        reporter_context ctx = context();
        write_category(ctx, category);
        // The heading and the finding each end in "\r", and the second "\r" at the end is the
        // empty line that closes a category.
        EXPECT_EQ(test::u8(report_.text()), c.report);
    }
}

}  // namespace
