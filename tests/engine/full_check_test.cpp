// SPDX-License-Identifier: GPL-2.0-or-later
// The full check with small lists: what each token does, the lists' headings, colours and
// verdicts, and the files it writes.
#include "engine/full_check.h"

#include "engine/output_files.h"
#include "engine/separator_list.h"
#include "engine/token_checks.h"
#include "engine/word_lists.h"
#include "foundation/files/output_names.h"
#include "foundation/store/word_store.h"
#include "speller/word_verdict.h"
#include "tests/engine/engine_fixture.h"
#include "tests/support/temp_folder.h"
#include "platform/message_box.h"
#include "tests/support/message_boxes.h"
#include "tests/support/test_list.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

using test::cp;
using test::u16;
using test::u8_of_cp;

// What the fake checker says of the next word, and how often it was asked.
lensug_result fake_result;
// Handed out together with fake_result on each call of fake_checker; a test sets both before it
// plans a word, and SetUp clears them.
std::string fake_suggestion;
int fake_calls = 0;

// The word itself is ignored: the answer is whatever the test stored beforehand, so a plan depends
// on the token rules and not on a real speller. The count lets a test show that a word did not
// reach the checker.
void fake_checker(std::string_view, lensug_result& result, std::string& suggestion) {
    ++fake_calls;
    result = fake_result;
    suggestion = fake_suggestion;
}

// Tests of single tokens go through plan and the fake checker and need no run. Tests of whole runs
// call install_full_check first, then put a text in the right pane and read the report from the
// left one.
class FullCheck : public test::EngineTest {
protected:
    // The base set-up has to come first, because it resets the engine's state and makes the
    // windows; the options and heading texts set below would be lost if it ran after them.
    void SetUp() override {
        EngineTest::SetUp();
        main_.set_visible(true);
        gl_PRINT_FILTERED = 1;
        gl_TEXT_COLORING = 1;
        fake_result = {};
        fake_suggestion.clear();
        fake_calls = 0;
        gmake1();
        gmake3(1);
        // Headings are put together from these texts, with separate slots for plural and singular,
        // such as 97 and 98 for unknown words and 99 and 100 for risky ones. Tests that compare
        // whole headings rely on exactly these strings.
        for (const auto& [slot, text] :
             {std::pair{92, u"срещания"}, std::pair{94, u"РАЗЛИЧНИ МЕЖДУДУМИЯ"},
              std::pair{95, u"МЕЖДУДУМИЕ"}, std::pair{97, u"НЕПОЗНАТИ ДУМИ"},
              std::pair{98, u"НЕПОЗНАТА ДУМА"}, std::pair{99, u"РИСКОВИ"},
              std::pair{100, u"РИСКОВА"}})
            gl_lang[static_cast<std::size_t>(slot)] = text;
    }

    // Plans one word with an empty separator as a token of the right pane. The code page form is
    // kept in word_ and not in a local, so it still exists after the return; the next call
    // overwrites it.
    token_plan plan(const char* word, token_neighbours around = {}) {
        word_ = cp(word);
        return plan_token("", word_, around, windows_for(right), fake_checker);
    }

    // Joins the parts of each planned line and turns the result into UTF-8, so a test compares the
    // wording alone and leaves out how the parts are formatted.
    static std::vector<std::string> lines_of(const token_plan& p) {
        std::vector<std::string> out;
        for (const planned_line& l : p.lines) {
            std::string text;
            for (const owned_part& part : l.parts) text += part.text;
            out.push_back(u8_of_cp(text));
        }
        return out;
    }

    std::string word_;
};

TEST_F(FullCheck, NumbersAreListedAndNeverChecked) {
    const struct {
        const char* word;
        const char* line;
    } cases[] = {
        {"2024", "2024 (number)"},
        {"12-15", "12-15 (number)"},
        {"3,14", "3,14 (number with 1 decimal separator , )"},
        {"1.5", "1.5 (number with 1 decimal separator . )"},
        {"192.168.1.1", "192.168.1.1 (number with 3 decimal separators . IP?)"},
        {"1.000,50", "1.000,50 (number with mixed decimal separators: 1 . and 1 , )"},
        {"abc123", "abc123 (has digit(s), skipped)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        const token_plan p = plan(c.word);
        EXPECT_EQ(lines_of(p), std::vector<std::string>{c.line});
        EXPECT_EQ(p.collect, collect_to::none);
    }
    // The count covers all the words above, so a single one passed on to the checker would fail
    // here.
    EXPECT_EQ(fake_calls, 0);
    // Latin letters with digits are coloured as skipped in the text.
    const token_plan skipped = plan("abc123");
    ASSERT_EQ(skipped.paints.size(), 1u);
    EXPECT_EQ(skipped.paints[0].colour, COLOUR_NUMBER);
}

TEST_F(FullCheck, UnknownBulgarianWordsAreColouredByKindAndCollected) {
    // Of the three words tested, "кво" alone is in an installed list, and it alone gets the risky
    // colour; the other two differ in the capital letter, which gives the colour for names.
    test::TestList single{{"кво", std::nullopt}};
    single.install(b_glob[LIST_B_S_SINGLE]);
    test::TestList bulk{{"ора", std::nullopt}, {"тежа", std::nullopt}};
    bulk.install(b_glob[LIST_B_S3_BULK]);
    fake_suggestion = cp(" -> дума");
    fake_result.colour = COL_SUGGESTIONS;
    const struct {
        const char* word;
        std::uint32_t colour;
    } cases[] = {
        {"дцма", COLOUR_UNKNOWN},
        {"Дцма", COLOUR_UNKNOWN_NAME},
        {"кво", COLOUR_UNKNOWN_RISKY},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        const token_plan p = plan(c.word);
        ASSERT_FALSE(p.paints.empty());
        EXPECT_EQ(p.paints[0].colour, c.colour);
        EXPECT_EQ(p.collect, collect_to::g);
        EXPECT_EQ(u8_of_cp(p.collected), c.word);
        // The suggestion brings its own " -> ", so the line is the word followed directly by the
        // checker's text.
        EXPECT_EQ(lines_of(p), std::vector<std::string>{std::string(c.word) + " -> дума"});
    }
}

TEST_F(FullCheck, AMisspeltWordOfAKnownExpressionIsLeftAlone) {
    // An expression is one key with its words joined by underscores, so the words around a token
    // decide whether it is found: "ала" followed by "бала" makes the first key.
    test::TestList concat{{"ала_бала", std::nullopt}, {"тара_ала_бала", std::nullopt}};
    concat.install(b_glob[LIST_B_BULGARIAN_CONCAT]);
    fake_result.colour = COL_RISKY;
    const std::string next = cp("бала");
    const std::string before = cp("тара");
    // The first neighbour is the word that follows. With "бала" there the misspelt "ала" is part
    // of a known expression and gets no colour, no line and no place in a list, although the
    // checker answered COL_RISKY.
    const token_plan with_next = plan("ала", {next, {}, {}, {}, {}, {}});
    EXPECT_TRUE(with_next.paints.empty());
    EXPECT_TRUE(with_next.lines.empty());
    EXPECT_EQ(with_next.collect, collect_to::none);
    // Here the third neighbour, the word just before, is "тара". Neither "тара_ала" nor "ала_нещо"
    // is a key, so the word is collected like any other unknown one.
    const token_plan with_both = plan("ала", {cp("нещо"), {}, before, {}, {}, {}});
    EXPECT_EQ(with_both.collect, collect_to::g) << "no expression: collected";
    word_ = cp("бала");
    const std::string ala = cp("ала");
    // The third and fourth neighbours are the word before and the one before that, so "бала" is
    // looked at as the last word of "тара ала бала".
    const token_plan two_back =
        plan_token("", word_, {{}, {}, ala, before, {}, {}}, windows_for(right), fake_checker);
    EXPECT_EQ(two_back.collect, collect_to::none);
}

// The token pass leaves the words around a token unread: they are read from the text after the
// word and from the records before it only when the word may be part of an expression.
TEST_F(FullCheck, TheWordsAroundAnExpressionAreReadFromTheTextAndTheRecordsBefore) {
    test::TestList concat{{"ала_бала", std::nullopt}, {"тара_ала_бала", std::nullopt}};
    concat.install(b_glob[LIST_B_BULGARIAN_CONCAT]);
    fake_result.colour = COL_RISKY;
    // Builds neighbours with no words filled in, just the places to read them from: the text with
    // the offset where the word ends, and the two records before it, null where there is none.
    const auto unread = [](const std::string& text, std::size_t word_end, const sen_rec* previous,
                           const sen_rec* before_previous) {
        token_neighbours around;
        around.unread = token_neighbours::unread_words{text, word_end, previous, before_previous};
        return around;
    };
    const std::string ala_bala = cp("ала бала");
    // The offset 3 is the end of "ала", as the code page uses one byte for each letter; reading on
    // from there passes the blank and finds "бала".
    EXPECT_EQ(plan("ала", unread(ala_bala, 3, nullptr, nullptr)).collect, collect_to::none)
        << "the next word read from the text";
    const std::string ala_nesto = cp("ала нещо");
    EXPECT_EQ(plan("ала", unread(ala_nesto, 3, nullptr, nullptr)).collect, collect_to::g);
    const std::string ala_dot_bala = cp("ала. бала");
    EXPECT_EQ(plan("ала", unread(ala_dot_bala, 3, nullptr, nullptr)).collect, collect_to::g)
        << "a mark between the words ends the expression";
    const std::string tara = cp("тара"), ala = cp("ала"), bala = cp("бала");
    // A record holds the word, the separator before it and its offset: in "тара ала бала" the
    // second word starts at 5, after four letters and a blank.
    const sen_rec tara_rec{tara.c_str(), "", 0}, ala_rec{ala.c_str(), " ", 5};
    // The text ends with the word at offset 4, so nothing follows it and the match can come only
    // from the records.
    EXPECT_EQ(plan("бала", unread(bala, 4, &ala_rec, &tara_rec)).collect, collect_to::none)
        << "the words before read from their records";
    // The same word without records is collected, which shows that the records made the difference
    // above.
    EXPECT_EQ(plan("бала", unread(bala, 4, nullptr, nullptr)).collect, collect_to::g);
}

TEST_F(FullCheck, RareKnownWordsAreColouredByRank) {
    gl_COLOR_RARE = 1;
    // The threshold is the lowest rank in the table, so 4996 itself already counts as rare, and
    // each of the next three ranks has its own colour. The checker gives the rank as text.
    gl_RANK_RARE = 4'996;
    fake_result.known = 1;
    const struct {
        const char* value;
        std::uint32_t colour;
    } cases[] = {{"4996", 0x007F00}, {"4997", 0xB34517}, {"4998", 0xFF9800}, {"4999", 0xFFE600}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        fake_result.value = c.value;
        const token_plan p = plan("дума");
        ASSERT_EQ(p.paints.size(), 1u);
        EXPECT_EQ(p.paints[0].colour, c.colour);
        EXPECT_EQ(p.collect, collect_to::none);
    }
    // Rank 100 lies below the threshold of 4996, so the known word gets no paint at all.
    fake_result.value = "100";
    EXPECT_TRUE(plan("дума").paints.empty()) << "a common word stays black";
}

TEST_F(FullCheck, TheEnglishEditionGivesEveryWordTheLatinHandling) {
    gl_ENGLISH_VERSION = 1;
    gl_PARSE_LATIN_WORDS = 1;
    // The Cyrillic word is not collected even though the fake checker would call it unknown, since
    // it is not asked; the Latin word goes to the separate list g3 and does not reach the checker
    // either.
    EXPECT_EQ(plan("дума").collect, collect_to::none);
    EXPECT_EQ(fake_calls, 0);
    const token_plan latin = plan("qwzx");
    EXPECT_EQ(latin.collect, collect_to::g3);
    EXPECT_EQ(fake_calls, 0);
}

TEST_F(FullCheck, SeparatorsAreListedWithTheirLineEndsShown) {
    // A separator that is just a line end would be invisible and becomes NL. A single line end
    // after a mark stays as it is, while two after a comma are each written as NL on a line of
    // their own.
    EXPECT_EQ(separator_listing("\r\n"), "NL");
    EXPECT_EQ(separator_listing(".\r\n"), ".\r\n");
    EXPECT_EQ(separator_listing(",\r\n\r\n"), ",\r\nNL\r\nNL");
    EXPECT_EQ(separator_listing(", "), ", ");
}

TEST_F(FullCheck, UnknownListHeadings) {
    // The heading counts the plain unknown words as n less the risky ones: 4 with 1 risky gives 3
    // in the plural and 1 in the singular. A count of 0 takes the plural, and one word seen once
    // gets no heading.
    const struct {
        int n;
        int risky;
        std::uint32_t first_count;
        const char* heading;
    } cases[] = {
        {1, 0, 1, ""},
        {1, 0, 2, "1 НЕПОЗНАТА ДУМА (2 срещания):"},
        {3, 0, 1, "3 НЕПОЗНАТИ ДУМИ (3 срещания):"},
        {3, 2, 1, "1 НЕПОЗНАТА ДУМА & 2 РИСКОВИ (3 срещания):"},
        {4, 1, 1, "3 НЕПОЗНАТИ ДУМИ & 1 РИСКОВА (3 срещания):"},
        {3, 3, 1, "0 НЕПОЗНАТИ ДУМИ & 3 РИСКОВИ (3 срещания):"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.heading);
        // With a single word the total must equal that word's own count; the other rows use a
        // fixed total of 3.
        const std::uint64_t occurrences = c.n == 1 ? c.first_count : 3;
        EXPECT_EQ(unknown_list_heading(c.n, occurrences, c.risky, c.first_count), u16(c.heading));
    }
}

TEST_F(FullCheck, EnglishWordsAreColouredByRank) {
    // The values are ranks stored as text. 7999 and 8000 stand on the two sides of a colour limit,
    // and "valueless" checks that an entry without a rank is coloured like the commonest words.
    test::TestList english{{"seventh", "7999"}, {"eighth", "8000"},          {"ninth", "97243"},
                           {"tenth", "499999"}, {"valueless", std::nullopt}, {"ox", "5"},
                           {"London", "300"}};
    english.install(m_glob[LIST_WL_ENGLISH]);
    // "qwerty", "zx" and "Qwerty" are not in the list, and there the capital letter changes the
    // colour. It also matters for a listed word: "London" at rank 300 differs from "ox" at rank 5
    // and "seventh" at rank 7999, which share one colour.
    const struct {
        const char* word;
        std::uint32_t colour;
    } cases[] = {
        {"seventh", 0x005000},   {"eighth", 0x007F00}, {"ninth", 0x6699CC}, {"tenth", 0x6699CC},
        {"valueless", 0x005000}, {"qwerty", 0x2A00FF}, {"ox", 0x005000},    {"zx", 0x2A00FF},
        {"London", 0x00E800},    {"Qwerty", 0xFF55FF},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(english_list_word_colour(c.word), c.colour);
    }
}

TEST_F(FullCheck, SeparatorVerdicts) {
    // Separators are given in their displayed form, where a dot in mid-line is a line end
    // character and › a tab. The count can decide the verdict: "›[" is good when seen once and an
    // error when seen twice.
    const struct {
        const char* display;
        bool novel;
        std::uint32_t count;
        const char* verdict;
        int klass;
    } cases[] = {
        {"  ", false, 1, " ->   (space)| \t (tab) ", sep_error_corrected},
        {", ", false, 1, " -> (good)", sep_good},
        {".", false, 1, " -> .  (dot+space) |   (space)", sep_error_corrected},
        {" „", false, 1, " ->  \" (risk - STYLE)", sep_risk},
        {"@#", false, 1, " -> unknown", sep_unknown},
        {".·›[* ", true, 1, " -> (good *)", sep_good},
        {"»… ", true, 1, " -> (good »)", sep_good},
        {".··>›", true, 1, " -> (good CHAPTER)", sep_good_marker},
        {"›[", true, 1, " -> (good - Kodirane)", sep_good},
        {"›[", true, 2, " -> (error - Kodirane)", sep_error},
        {" ,", true, 1, " -> (wrong sequence)", sep_error},
        {"·····x", true, 1, " -> (risk - 5 or more new LINES)", sep_risk_named},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.display);
        // The text and the class are checked apart, because two verdicts may share a class while
        // their wording differs, as the several good ones do.
        const separator_verdict v = judge_separator(cp(c.display), c.novel, c.count);
        EXPECT_EQ(u8_of_cp(v.text), c.verdict);
        EXPECT_EQ(v.klass, c.klass);
    }
    // Each of the three characters becomes one visible sign, so carriage return and line feed show
    // as two dots; this is the form that judge_separator is given above.
    EXPECT_EQ(u8_of_cp(separator_display("\r\n\t")), "··›");
}

TEST_F(FullCheck, TheSeparatorListDropsTheSeparatorAfterTheLastWord) {
    gl_MEZHDUDUMIE_LIST = 1;
    install_full_check();
    // Three words give two separators of a point and a blank, plus the closing point. The heading
    // must say 2 occurrences, and "|.|" would appear if the closing one were listed.
    put(right, "Едно. Две. Три.");
    full_check(right);
    const std::string report = test::u8(left.text());
    EXPECT_NE(report.find("1 МЕЖДУДУМИЕ (2 срещания):"), std::string::npos) << report;
    EXPECT_NE(report.find("|. |  2 -> (good)"), std::string::npos) << report;
    EXPECT_EQ(report.find("|.|"), std::string::npos) << report;
    // The blank and the two points with a blank make two different separators, each seen once. An
    // entry seen once has no count in its line, unlike the 2 in the text before.
    put(right, "Едно две.. Три.");
    full_check(right);
    const std::string one = test::u8(left.text());
    EXPECT_NE(one.find("2 РАЗЛИЧНИ МЕЖДУДУМИЯ (2 срещания):"), std::string::npos) << one;
    EXPECT_NE(one.find("|.. | -> (error)"), std::string::npos) << one;
}

TEST_F(FullCheck, CharacterDescriptionIsCutAfter480Bytes) {
    // A character of the code page is shown with its one byte; one outside it is shown as the byte
    // 7F followed by its UTF-8 bytes.
    EXPECT_EQ(character_description(u"a\u0101"), "[a 61] [\x7F C4 81]");
    // Each character takes 13 bytes: its description passes 480 bytes at the 37th.
    const std::u16string forty(40, u'\u4E00');
    const std::string cut = character_description(forty);
    // Each description is 12 bytes and a blank, so 37 of them with 36 blanks between make 37 * 12
    // + 36 = 480. The cut therefore falls right after a closing bracket and leaves no broken
    // description.
    EXPECT_EQ(cut.size(), 480u);
    EXPECT_EQ(cut.back(), ']');
}

TEST_F(FullCheck, WordsOutsideTheCodePageAreListedWithBothRenderings) {
    install_full_check();
    // "āb" comes later in the text but occurs twice, so it must be numbered before "café", which
    // occurs once: the list goes by count and not by place.
    const std::u16string text = u"дума caf\u00E9 \u0101b \u0101b";
    right.set_text(text);
    std::u16string textW;
    full_check(right, &textW);
    const std::string report = test::u8(left.text());
    EXPECT_NE(report.find("1. āb  2"), std::string::npos) << report;
    EXPECT_NE(report.find("ANSI2: ab"), std::string::npos) << report;
    EXPECT_NE(report.find("[\x7F C4 81]"), std::string::npos) << report;
    EXPECT_NE(report.find("2. café  1"), std::string::npos) << report;
}

TEST_F(FullCheck, TextSuggestionColours) {
    EXPECT_EQ(text_suggestion_colour(12, true, -1), 0x807F7Fu);
    EXPECT_EQ(text_suggestion_colour(9, true, -1), 0x271FCAu);
    EXPECT_EQ(text_suggestion_colour(3, false, 1), 0x807F7Fu);
    // This call and the next differ only in the last argument, 5 against -1, and give different
    // colours. With true as the second argument, 12 and 9 differ in the same way while the last
    // argument stays -1.
    EXPECT_EQ(text_suggestion_colour(1, false, 5), 0x2A00FFu);
    EXPECT_EQ(text_suggestion_colour(1, false, -1), 0x271FCAu);
}

TEST_F(FullCheck, OcrTurnsLookAlikesCyrillic) {
    // The Latin letters are added outside cp so that the mix is visible in the source; on screen
    // they look the same as the Cyrillic ones.
    EXPECT_EQ(u8_of_cp(ocr_word(cp("т") + "o" + cp("в") + "a")), "това");
    // The change is made for whole words: W, r and d have no Cyrillic twin, so the "o" stays Latin
    // too. All four letters of "COPY" have one, so it is changed although it is also an English
    // word.
    EXPECT_EQ(ocr_word("Word"), "Word");
    EXPECT_EQ(u8_of_cp(ocr_word("COPY")), "СОРУ");
}

TEST_F(FullCheck, AutoNeverSplitsAHyphenatedWord) {
    // The first suggestion would break the word at its hyphen, so the word is kept as it was; the
    // second suggestion is not tried in its place.
    EXPECT_EQ(u8_of_cp(replacement_from(cp("добре-дошъл"), cp(" -> добре дошъл | добре-дошли"))),
              "добре-дошъл");
    // The note in brackets is not part of the replacement, and a suggestion may itself bring a
    // hyphen.
    EXPECT_EQ(u8_of_cp(replacement_from(cp("вьв"), cp(" -> във-във (note)"))), "във-във");
    EXPECT_EQ(u8_of_cp(replacement_from(cp("вьв"), cp(" -> no suggestions"))), "вьв");
    // A hyphen at the very end does not make a hyphenated word, so here the suggestion with a
    // blank is taken.
    EXPECT_EQ(u8_of_cp(replacement_from(cp("добре-"), cp(" -> добре дошъл"))), "добре дошъл");
}

TEST_F(FullCheck, TheReplacementContextMarksTheWord) {
    put(right, "a b\rc d e f g h i j k l m n");
    tokenise(right);
    // Counting from 0, "h" is token 7. It gets five words before it, "c" to "g", and six after it,
    // "i" to "n".
    const sen_rec* at = tok_floor + 7;  // "h"
    // Token 2 has just two words before it, so the context starts at the first token without
    // reading before tok_floor. The line end in front of the word is shown as ¶.
    EXPECT_EQ(u8_of_cp(replacement_context(tok_floor, tok_end, at)), "c d e f g |h| i j k l m n");
    EXPECT_EQ(u8_of_cp(replacement_context(tok_floor, tok_end, tok_floor + 2)),
              "a b¶|c| d e f g h i");
}

TEST_F(FullCheck, AFileThatCannotBeCreatedIsReportedAndTheCheckCompletes) {
    test::TempFolder folder("full_check_files");
    // File names are appended directly to start_dir, so it must end in a slash.
    start_dir = folder.path().u16string() + u"/";
    // A folder with the file's name makes the creation fail while OCR.txt beside it can still be
    // written, so one failure is tested without stopping the other output.
    std::filesystem::create_directory(folder.path() / "AUTO.txt");  // not a file it can write
    gl_AUTO_SPELL = 1;
    gl_AUTO_OCR = 1;
    install_full_check();
    put(right, "това e Word");
    full_check(right);
    std::size_t cannot = 0;
    // Each comparison adds 0 or 1, so this is the number of boxes that name AUTO; exactly one must
    // come up, however many words would have gone into the file.
    for (const auto& b : boxes()) cannot += test::u8(b.text).find("AUTO") != std::string::npos;
    EXPECT_EQ(cannot, 1u);
    // The file is in the code page, hence the conversion before the comparison. Its content and
    // the line in the saved pane show that the run went on after the failure.
    std::ifstream ocr(folder.path() / "OCR.txt", std::ios::binary);
    const std::string written((std::istreambuf_iterator<char>(ocr)), {});
    EXPECT_EQ(u8_of_cp(written), "това е Word");
    EXPECT_NE(test::u8(saved.text()).find("DONE! 3 words found"), std::string::npos);
}

TEST_F(FullCheck, ACheckOfTwoOrMoreWordsEmptiesTheUndoOfBothPanes) {
    install_full_check();
    for (const auto& [text, emptied] :
         {std::pair{"Имам много пари.", true}, std::pair{"пари", false}}) {
        SCOPED_TRACE(text);
        put(right, text);
        // Typing gives the right pane something to undo, and the replacement below, made with its
        // undo argument set, does so for the left one; without them empty undo lists would prove
        // nothing.
        right.user_types(u" ");
        left.set_selection(-1, -1);
        left.replace_selection(u"стар отчет", true);
        full_check(right);
        EXPECT_EQ(right.can_undo(), !emptied);
        if (emptied) {
            EXPECT_FALSE(left.can_undo());
        }
    }
}

TEST_F(FullCheck, PhaseDRecognisesSubtitleTextsFromFourRecords) {
    install_full_check();
    put(right, "1\r00:00:01,000 --> 00:00:02,000\rдума");
    full_check(right);
    EXPECT_EQ(gl_fg_subtitle, 1);
    // This text follows a subtitle text on purpose: the flag is still 1 from that run, so a 0
    // shows that a check resets it as well as leaving it unset.
    put(right, "1 --> 2");
    full_check(right);
    EXPECT_EQ(gl_fg_subtitle, 0) << "three records";
}

}  // namespace

namespace {

// Runs the whole check with stress marking on and reads the result from the colours in the right
// pane. The word lists a test installs decide which words get a stress, so each test brings its
// own.
class LiveStress : public FullCheck {
protected:
    void SetUp() override {
        FullCheck::SetUp();
        gl_STRESS_MODE = 1;
        install_full_check();
    }
    // Gives the colour of the first occurrence of the word, or of the letter `from` places into
    // it. The word must occur in the text, and the pane must hold that same text, or the offset
    // means nothing.
    std::uint32_t colour_at(const char* text, const char* word, int from = 0) {
        const std::u16string t = u16(text);
        const std::size_t at = t.find(u16(word));
        return right.format_at(static_cast<std::int32_t>(at) + from).colour;
    }
};

TEST_F(LiveStress, TheTwoWordLookupReadsAcrossACommaOnlyWhenItIsMarked) {
    // The number in front of a key is how many words it joins, and in the value the grave accent
    // stands before the stressed letter, here the last of "вода".
    test::TestList table{{"2дума_вода", "@@вод`а"}};
    table.install(b_glob[LIST_B_STR_CONCAT_NO]);
    const struct {
        const char* text;
        bool coloured;
    } cases[] = {
        {"дума вода", true},  {"дума, вода", false}, {"дума,- вода", true},
        {"дума,/вода", true}, {"дума,+вода", true},  {"дума. вода", false},
    };
    // A blank, or a comma followed by -, / or +, lets the lookup join the two words; a plain comma
    // or a full stop parts them, and then both the word and its letter keep colour 0.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        put(right, c.text);
        full_check(right);
        EXPECT_EQ(colour_at(c.text, "вода"), c.coloured ? 0xFF55FFu : 0u);
        // Offset 3 is the fourth letter of "вода", the one the table marks as stressed, which gets
        // a colour of its own inside the coloured word.
        EXPECT_EQ(colour_at(c.text, "вода", 3), c.coloured ? 0x888888u : 0u) << "the stress";
    }
}

TEST_F(LiveStress, NoWordIsShownAsAnImperativeInsideQuotationMarks) {
    // The word stands in the same three lists for both texts, so the change of colour comes from
    // the text: outside quotation marks it has the imperative's colour, inside them another.
    test::TestList imperative{{"пишете", std::nullopt}};
    imperative.install(b_glob[LIST_B_STR_VERB_IMPERATIVE]);
    test::TestList prefer{{"пишете", std::nullopt}};
    prefer.install(b_glob[LIST_B_S3_PREFER]);
    test::TestList bulk{{"пишете", std::nullopt}};
    bulk.install(b_glob[LIST_B_S3_BULK]);
    put(right, "Вие пишете.");
    full_check(right);
    EXPECT_EQ(colour_at("Вие пишете.", "пишете"), 0xFF8CADu);
    put(right, "Той каза „вие пишете“.");
    full_check(right);
    EXPECT_EQ(colour_at("Той каза „вие пишете“.", "пишете"), 0x271FCAu);
}

}  // namespace

namespace {

TEST_F(LiveStress, TheUnknownListCountsTheContextsOfTe) {
    gl_UNKNOWN_STRESS_LIST = 1;
    for (const auto& [slot, text] :
         {std::pair{116, u"ДУМИ С НЕОПРЕДЕЛЕНО УДАРЕНИЕ"},
          std::pair{117, u"ДУМА С НЕОПРЕДЕЛЕНО УДАРЕНИЕ"}, std::pair{118, u"думи с ударение"},
          std::pair{119, u"дума с ударение"}})
        gl_lang[static_cast<std::size_t>(slot)] = text;
    test::TestList manual{{"те", std::nullopt}};
    manual.install(b_glob[LIST_B_S3_MANUAL]);
    // The word occurs three times, twice after a comma and once after a dash, which gives the
    // total of 3 and the two contexts with 2 and 1 that are looked for below.
    put(right, "Казах, те дойдоха. Видях, те са тук — те ли са?");
    full_check(right);
    const std::string report = test::u8(left.text());
    const std::size_t te = report.find("\rте  3");
    ASSERT_NE(te, std::string::npos) << report;
    // Both searches start from the word's own line, so a match elsewhere in the report before it
    // does not count. Each context offers the two ways to mark the stress.
    const std::size_t comma = report.find("\r|, те |  2 -> , т`е  | , т'е \r", te);
    const std::size_t dash = report.find("\r|— те |  1 -> — т`е  | — т'е \r", te);
    EXPECT_NE(comma, std::string::npos) << report;
    EXPECT_NE(dash, std::string::npos) << report;
    // The context seen more often has to come first.
    EXPECT_LT(comma, dash);
    EXPECT_NE(report.find("1 ДУМА С НЕОПРЕДЕЛЕНО УДАРЕНИЕ (3/3 срещания)"), std::string::npos)
        << report;
}

}  // namespace

namespace {

// n distinct Cyrillic words that no list holds, separated by blanks.
std::string distinct_words(int n) {
    // The number i is written with three digits in base 15, one letter for each digit: 16 gives
    // "в", "в", "б". Words start to repeat at 15 * 15 * 15 = 3,375, so n must stay at or below
    // that.
    const std::u16string letters = u"бвгдзклмнпрстфх";
    std::u16string text;
    for (int i = 0; i < n; ++i) {
        std::u16string w = u"щ";
        for (int k = i, d = 0; d < 3; ++d, k /= static_cast<int>(letters.size()))
            w += letters[static_cast<std::size_t>(k) % letters.size()];
        // Forty-nine words end in a comma and the fiftieth in a full stop, so the text has
        // sentences of a bounded length.
        text += w + (i % 50 == 49 ? u"о. " : u"о, ");  // a text with punctuation
    }
    return test::u8(text);
}

TEST_F(LiveStress, TheAudioListAsksFrom2001Words) {
    test::TestList audio{{"дума", std::nullopt}};
    audio.install(b_glob[LIST_B_ENGLISH_AO82]);
    const std::u16string question = u16("липсващи в audio8 думи! Искате ли без списък?");
    // The two sizes stand on the two sides of the limit: 2,000 missing words are listed without a
    // question, 2,001 bring it up.
    for (const int n : {2'000, 2'001}) {
        SCOPED_TRACE(n);
        // The boxes of both rounds are kept in one list, so the count starts from the size it had
        // before this run.
        const std::size_t before = boxes().size();
        platform::memory_backend().script_answers({platform::IDYES});
        put(right, distinct_words(n));
        full_check(right);
        std::size_t asked = 0;
        for (std::size_t i = before; i < boxes().size(); ++i)
            asked += boxes()[i].caption == u"Warning!" && boxes()[i].text.ends_with(question);
        EXPECT_EQ(asked, n > 2'000 ? 1u : 0u);
        const bool listed =
            test::u8(left.text()).find(std::to_string(n) + " думи, липсващи в audio8") !=
            std::string::npos;
        // The scripted answer is Yes, which to this question means going on without the list; its
        // heading must then be absent for 2,001 words and present for 2,000.
        EXPECT_EQ(listed, n <= 2'000) << "Yes leaves the list out";
    }
}

}  // namespace

namespace {

TEST_F(LiveStress, OverAndUnderBeforeANumeralAreMarkedUnlessANounPhraseFollows) {
    // One text holds the three cases: "над" before a figure, "под" before a numeral with its noun,
    // and "под" before a numeral followed by "от". Only the first is to be marked.
    const char* text = "Чаках над 5 часа под една скала и под една от тях.";
    put(right, text);
    full_check(right);
    const std::u16string t = u16(text);
    const auto colour = [&](std::size_t at) {
        return right.format_at(static_cast<std::int32_t>(at)).colour;
    };
    const std::size_t over = t.find(u"над");
    // The mark covers the first two of the three letters, so each letter is checked by itself.
    EXPECT_EQ(colour(over), 0x2A00FFu);
    EXPECT_EQ(colour(over + 1), 0x2A00FFu);
    EXPECT_EQ(colour(over + 2), 0u) << "the last letter stays";
    EXPECT_EQ(colour(t.find(u"под")), 0u) << "под една скала";
    // The search from the end finds the second "под"; the line before found the first.
    EXPECT_EQ(colour(t.rfind(u"под")), 0u) << "под една от";
}

}  // namespace

namespace {

TEST_F(FullCheck, TheEnglishListGoesToTheFrequencyFilesInFileMode) {
    test::TempFolder folder("full_check_freq");
    start_dir = folder.path().u16string() + u"/";
    gl_lang[93] = u"НЕПОЗНАТИ ДУМИ НА ЛАТИНИЦА";
    gl_PARSE_LATIN_WORDS = 1;
    gl_SPELL_UPPERCASE = 1;
    // In this mode the pane keeps the heading with its totals, while the entries go to the file.
    gl_ENGLIST_GENARATE_FILE = 1;
    install_full_check();
    // Two different Latin words with three occurrences give the numbers in the heading; the
    // Cyrillic word between them must not be counted or written to the file.
    put(right, "qwe дума asd qwe");
    full_check(right);
    const std::string report = test::u8(left.text());
    EXPECT_NE(report.find("2 НЕПОЗНАТИ ДУМИ НА ЛАТИНИЦА (3 срещания):"), std::string::npos)
        << report;
    EXPECT_EQ(report.find("qwe  2"), std::string::npos) << "no entry lines in the pane";
    std::ifstream freq(folder.path() / "FREQ.txt", std::ios::binary);
    const std::string written((std::istreambuf_iterator<char>(freq)), {});
    // The more frequent word comes first, with one blank before its count and both line end
    // characters, which the binary mode of the stream leaves as they are.
    EXPECT_EQ(written, "qwe 2\r\nasd 1\r\n");
}

}  // namespace

namespace {

TEST_F(FullCheck, OneUnknownWordSeenOnceGetsOneLineWithoutAHeading) {
    gl_SPELL_UPPERCASE = 1;  // capitalised words are checked too
    install_full_check();
    // The number makes this a text of two tokens, so it does not take the way of a single
    // looked-up word, and as a number it does not add to the unknown ones.
    put(right, "Ъх 123");
    full_check(right);
    const std::u16string report = left.text();
    const std::size_t at = report.find(u"Ъх -> ");
    ASSERT_NE(at, std::u16string::npos) << test::u8(report);
    EXPECT_EQ(report.find(u"НЕПОЗНАТ"), std::u16string::npos) << test::u8(report);
    EXPECT_EQ(report.find(u"1. Ъх"), std::u16string::npos) << "not numbered";
    const platform::CharFormat f = left.format_at(static_cast<std::int32_t>(at));
    EXPECT_EQ(f.colour, 0x2A00FFu) << "a two-letter word is red even when capitalised";
    EXPECT_TRUE(f.bold);
}

}  // namespace

namespace {

// A word whose final stays undecided however it is stressed ("ора") shows its stress letter in
// the word's own colour; another word of the same rule ("тежа") in the plain stress colour.
TEST_F(LiveStress, AnUndecidedFinalShowsTheStressInTheWordsColour) {
    // Both words carry their stress on the last letter and stand in the same two lists, so the
    // difference in the stress colour comes from the words themselves.
    test::TestList single{{"ора", "ор`а"}, {"тежа", "теж`а"}};
    single.install(b_glob[LIST_B_S_SINGLE]);
    test::TestList bulk{{"ора", std::nullopt}, {"тежа", std::nullopt}};
    bulk.install(b_glob[LIST_B_S3_BULK]);
    const struct {
        const char* text;
        const char* word;
        std::uint32_t stress_colour;
    } cases[] = {{"Ще ора.", "ора", 0xFF55FFu}, {"Ще тежа.", "тежа", 0x2AAAFFu}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        put(right, c.text);
        full_check(right);
        EXPECT_EQ(colour_at(c.text, c.word), 0x2A00FFu);
        // The last letter is the stressed one: offset 2 in "ора" and 3 in "тежа".
        EXPECT_EQ(colour_at(c.text, c.word, static_cast<int>(u16(c.word).size()) - 1),
                  c.stress_colour);
    }
}

}  // namespace

namespace {

// Adds the report of words stressed from the context tables. It is made when the maintainer's code
// equals the REGKEY option and colouring is on, so SetUp gives both the same number and the
// inherited set-up turns colouring on.
class ContextReport : public LiveStress {
protected:
    void SetUp() override {
        LiveStress::SetUp();
        OPCOMMON[OPTC_MAINTAINER_CODE].value = 4711;
        test::set_option("REGKEY", 4711);
        concat_.install(b_glob[LIST_B_STR_CONCAT]);
        prefer_.install(b_glob[LIST_B_S3_PREFER]);
    }

    // Each key starts with the number of words it joins, the stressed word being the last:
    // "2много_пари" gives the stress of "пари" after "много". The lists are members so that they
    // last for the whole test.
    test::TestList concat_{{"1дома", "д`ома"},
                           {"2много_пари", "п`ари"},
                           {"4аз_имам_много_време", "вр`еме"},
                           {"5едно_две_три_четири_пет", "п`ет"}};
    test::TestList prefer_{{"пари", "п`ари"}};
};

TEST_F(ContextReport, ListsEveryTokenStressedFromTheTablesWithItsEntry) {
    const char* text =
        "Имам много пари. Отивам дома. Аз имам много време. Едно две три четири пет.";
    put(right, text);
    full_check(right);
    const std::u16string report = left.text();
    const std::u16string t = u16(text);
    // The number before each line is the number of words in the key and not a running count, which
    // is why the order here is 2, 1, 4, 5.
    const struct {
        const char* line;
        const char* word;
        std::uint32_t colour;
    } cases[] = {
        {"2. пари -> 2много_пари п`ари", "пари", 0xFF552Au},
        {"1. дома -> 1дома д`ома", "дома", 0x080808u},
        {"4. време -> 4аз_имам_много_време вр`еме", "време", 0x414141u},
        {"5. пет -> 5едно_две_три_четири_пет п`ет", "пет", 0x080808u},
    };
    std::size_t last = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // A line ends with the word's offset in the text: "пари" comes after "Имам " and "много ",
        // 5 + 6 characters, so its line ends in (11).
        const std::u16string expected =
            u16(c.line) + u" (" + u16(std::to_string(t.find(u16(c.word)))) + u")\r";
        const std::size_t at = report.find(u"\r" + expected);
        ASSERT_NE(at, std::u16string::npos) << test::u8(report);
        // Each line must lie after the one before it, which holds the report to the order of the
        // text.
        EXPECT_GT(at, last) << "in the order of the text";
        last = at;
        EXPECT_EQ(left.format_at(static_cast<std::int32_t>(at + 1)).colour, c.colour);
    }
    // The closing count is of the one-word keys that were used; "1дома" is the only one here.
    EXPECT_NE(report.find(u"\rЕДИНИЧНИ -> (1)\r", last), std::u16string::npos) << test::u8(report);
}

TEST_F(ContextReport, KeysOfFiveWordsAndMoreAreNumberedOnFromFive) {
    test::TestList concat{{"5едно_две_три_четири_пет", "п`ет"},
                          {"6едно_две_три_четири_пет_шест", "ш`ест"}};
    // Takes the place of the table that SetUp installed. It has no one-word key, so the closing
    // count below must be 0.
    concat.install(b_glob[LIST_B_STR_CONCAT]);
    put(right, "Едно две три четири пет шест.");
    full_check(right);
    const std::string report = test::u8(left.text());
    EXPECT_NE(report.find("\r5. пет -> "), std::string::npos) << report;
    EXPECT_NE(report.find("\r6. шест -> "), std::string::npos) << report;
    EXPECT_NE(report.find("\rЕДИНИЧНИ -> (0)\r"), std::string::npos) << report;
}

TEST_F(ContextReport, ShowsTheWordsAroundEvery500thToken) {
    const std::array<const char*, 10> words = {"ами", "бор", "вол", "гол", "дар",
                                               "жар", "зов", "кон", "лов", "мир"};
    std::string text;
    // The words repeat every ten tokens and the tenth ends a sentence, so tokens 500 and 1,000
    // have the same neighbours.
    for (int i = 0; i < 1'200; ++i)
        text += std::string(words[i % 10]) + (i % 10 == 9 ? ". " : ", ");
    put(right, text);
    full_check(right);
    const std::u16string report = left.text();
    // The middle word "ами" is token 500 counted from 0, with three words on each side and their
    // separators kept.
    const std::u16string around = u"\rкон, лов, мир. ами, бор, вол, гол\r";
    const std::size_t at = report.find(around);
    ASSERT_NE(at, std::u16string::npos) << test::u8(report);
    EXPECT_EQ(left.format_at(static_cast<std::int32_t>(at + 1)).colour, 0x888888u);
    const std::size_t second = report.find(around, at + 1);
    ASSERT_NE(second, std::u16string::npos) << "tokens 500 and 1,000";
    // A third context would need token 1,500, and the text ends at 1,200.
    EXPECT_EQ(report.find(around, second + 1), std::u16string::npos);
}

TEST_F(ContextReport, OnlyInMaintainerModeAndWithColouring) {
    // Each pair takes away one of the two conditions and keeps the other: first colouring is off
    // with the right code, then the code is wrong with colouring on.
    for (const auto& [regkey, colouring] : {std::pair{4711, 0}, std::pair{0, 1}}) {
        test::set_option("REGKEY", regkey);
        gl_TEXT_COLORING = static_cast<std::int8_t>(colouring);
        put(right, "Отивам дома.");
        full_check(right);
        EXPECT_EQ(left.text().find(u"ЕДИНИЧНИ"), std::u16string::npos);
    }
}

}  // namespace
