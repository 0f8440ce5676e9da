// SPDX-License-Identifier: GPL-2.0-or-later
// The phrase export: break marks, joined commas, phrases and pauses, titles, the context-table
// check, and the shell scripts run with stand-in tools.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/state.h"
#include "foundation/text/char_tables.h"
#include "foundation/text/tokens.h"
#include "platform/memory_backend.h"
#include "platform/message_box.h"
#include "speech/phrase_breaks.h"
#include "speech/phrase_export.h"
#include "speech/phrase_scripts.h"
#include "speech/state.h"
#include "tests/support/foundation_test.h"
#include "tests/support/literals.h"
#include "tests/support/temp_folder.h"
#include "tests/support/token_filler.h"

namespace {

using test::cp;

// Takes Bulgarian sentences through the phrase export, from token records to finished shell
// scripts, and checks the result of each stage. A sentence goes into the right-pane array
// sen_right, mark_breaks gives its records their marks, join_clauses changes those marks in place,
// and marked_text or build_phrases turns array and marks into review text or phrases. The marks
// are indexed in step with sen_right, so they must be taken again after each change of the text.
// Pauses, part sizes and scripts are tested from plain values, and the last test runs the scripts
// in a temporary folder.
void reset_phrase_state() {
    reset_speech_state();
    reset_foundation_state();
}

class PhraseExportTest : public test::StateTest<reset_phrase_state> {
protected:
    void SetUp() override {
        StateTest::SetUp();
        init_ascii_LETTERS_arrays(charset_settings{});
        smakeR();
    }
    // The text (UTF-8) in the right-pane array as the tokeniser cuts it.
    void text(std::string_view utf8) {
        // The rewind lets one test call text() several times: each sentence starts again at record
        // 0, which fixed indexes such as marks()[1] rely on.
        sen_rewind(sen_right);
        test::put_text(sen_right, cp(utf8));
    }
    // "едно", the separator, "две" and a full stop, each as given.
    void two_words(std::string_view sep, std::string_view first = "едно",
                   std::string_view second = "две") {
        // These records go in without the tokeniser, so a separator such as ",-, " arrives exactly
        // as written. A record holds the separator before a word and then the word: the second
        // word is record 1, and the full stop is record 2 with an empty word.
        const test::token_utf8 tokens[] = {{"", first}, {sep, second}, {".", ""}};
        test::put_tokens(sen_right, tokens);
    }
    std::vector<std::uint8_t> marks() { return mark_breaks(sen_right, phrase_break_options{}); }
    // join_clauses rewrites the vector it is given, so the marks from before the joining pass are
    // gone afterwards; a test that needs them calls marks() itself.
    std::vector<std::uint8_t> joined() {
        std::vector<std::uint8_t> m = marks();
        join_clauses(sen_right, m, nullptr);
        return m;
    }
    std::string review(const std::vector<std::uint8_t>& m) {
        return test::u8_of_cp(marked_text(sen_right, m, "\r\n"));
    }
};

TEST_F(PhraseExportTest, ManualMarkersSetTheMarkOfTheWordAfterThem) {
    // The signs of a marker count together, not just the first ones: ",-" joins, but a further
    // comma in ",-," makes it an ordinary BREAK_PUNCT, and ".-" is silent while ".-." is strong.
    // The last three rows are plain separators and show what a text without markers gets.
    const struct {
        const char* sep;    // between "едно" and "две"
        std::uint8_t mark;  // of the second word
    } cases[] = {
        {",- ", BREAK_JOINED}, {",/ ", BREAK_JOINED}, {",, ", BREAK_PUNCT},   {",-, ", BREAK_PUNCT},
        {",; ", BREAK_PUNCT},  {",. ", BREAK_STRONG}, {".-. ", BREAK_STRONG}, {".- ", BREAK_SILENT},
        {".+ ", BREAK_NONE},   {", ", BREAK_PUNCT},   {" ", BREAK_NONE},      {". ", BREAK_STRONG},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sep);
        two_words(c.sep);
        EXPECT_EQ(marks()[1], c.mark);
    }
}

TEST_F(PhraseExportTest, AfterAnyPunctuationPosleOpensAPhraseWithoutAMark) {
    text("Дойде, после си отиде");
    // A plain ", " gives BREAK_PUNCT in the table above; here the word after the comma turns it
    // into BREAK_SILENT. Without the comma the same word changes nothing.
    EXPECT_EQ(marks()[1], BREAK_SILENT);
    text("Дойде после");
    EXPECT_EQ(marks()[1], BREAK_NONE);
}

TEST_F(PhraseExportTest, TheEndOfTheTextIsAStrongBreak) {
    text("Една дума.");
    const auto m = marks();
    // "Една", "дума", then the record of the final full stop with no word.
    ASSERT_EQ(sen_count(sen_right), 3);
    // The words are records 0 and 1, so index 2 is the wordless record: its separator still gets a
    // mark although no word follows it.
    EXPECT_EQ(m[2], BREAK_STRONG);
}

TEST_F(PhraseExportTest, AnAddressAfterACommaIsJoinedAndShownAsCommaDash) {
    text("Благодаря, сър.");
    const auto m = joined();
    EXPECT_EQ(m[1], BREAK_JOINED);
    // The joined mark is written as ",- ", the same marker that mark_breaks reads as BREAK_JOINED,
    // so the review text can be read back without losing the join.
    EXPECT_EQ(review(m), "Благодаря,- сър.");
}

TEST_F(PhraseExportTest, OnlyACommaAndOneBlankCanBeJoined) {
    // Two blanks, a line end, or the user's forced break keep the break.
    for (const char* t : {"Благодаря,  сър.", "Благодаря,\rсър.", "Благодаря,, сър."}) {
        SCOPED_TRACE(t);
        text(t);
        EXPECT_EQ(joined()[1], BREAK_PUNCT);
    }
    // The user's joined comma stays joined with the joining pass off.
    two_words(",- ", "Благодаря", "сър");
    EXPECT_EQ(marks()[1], BREAK_JOINED);
}

TEST_F(PhraseExportTest, AClauseJoinedInOneSweepIsTestedWholeInTheNext) {
    // Sweep 1 joins "че идвам" to "Казах му"; only the whole two-clause sentence then lets the
    // causal tail "защото искам" join.
    text("Казах му, че идвам, защото искам.");
    // joined() calls join_clauses once, so the sweeps repeat inside that call; a caller need not
    // loop.
    const auto m = joined();
    EXPECT_EQ(review(m), "Казах му,- че идвам,- защото искам.");
}

TEST_F(PhraseExportTest, TheReviewFileMarksABreakWithoutPunctuation) {
    text("Дойде, после си отиде");
    // The marker ".-" is put in front of the separator and the user's own ", " stays, which gives
    // ".-, " as a whole.
    EXPECT_EQ(review(marks()), "Дойде.-, после си отиде");
    // Read back, the marker gives the same mark.
    two_words(".-, ", "Дойде", "после");
    EXPECT_EQ(marks()[1], BREAK_SILENT);
}

TEST_F(PhraseExportTest, ANewClauseTwoWordsIntoASentenceIsBrokenOnlyWhenTheUserSaysSo) {
    // "и което" right after a sentence began two words earlier ("Той видя"): the user decides,
    // and only in the export of the whole pane of the active text window with questions on.
    const struct {
        const char* name;
        bool whole, silent, active;
        int answer;
        bool asked;
        std::uint8_t mark;
    } cases[] = {
        {"yes", true, false, true, platform::IDYES, true, BREAK_SILENT},
        {"no", true, false, true, platform::IDNO, true, BREAK_NONE},
        {"selection", false, false, true, platform::IDYES, false, BREAK_NONE},
        {"quiet mode", true, true, true, platform::IDYES, false, BREAK_NONE},
        {"window not active", true, false, false, platform::IDYES, false, BREAK_NONE},
    };
    // Each of the last three rows turns one condition away from the "yes" row, and each alone is
    // enough to stop the question and leave BREAK_NONE.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        text("Край. Той видя и което искаше, взе.");
        test::mem().reset();
        test::mem().script_answers({c.answer});
        // The options are given by position: whole pane, quiet mode, active window. The answer has
        // to be scripted before this call, since the question is asked inside it.
        const auto m = mark_breaks(sen_right, {c.whole, c.silent, c.active});
        EXPECT_EQ(m[3], c.mark);  // "и"
        // ASSERT, because boxes()[0] is read below and must not be touched when no box came.
        ASSERT_EQ(boxes().size(), c.asked ? 1u : 0u);
        if (c.asked) {
            // The question quotes the text between bars, from the separator that opened the
            // sentence to the word after "и", so the user can see where the cut would fall.
            EXPECT_EQ(test::u8(boxes()[0].text),
                      "Две думи преди - да разкъсам ли?\r\n\r\n|. Той видя и което|");
        }
    }
    // Further into the sentence the clause breaks without a question.
    text("Край. Той видя нещо и което искаше, взе.");
    test::mem().reset();
    // The added "нещо" puts three words before "и" and moves it from record 3 to record 4. The
    // options are those of the "yes" row, yet no box comes.
    EXPECT_EQ(mark_breaks(sen_right, {true, false, true})[4], BREAK_SILENT);
    EXPECT_TRUE(boxes().empty());
}

TEST_F(PhraseExportTest, AGroupOfTooManyClausesIsToldOnceAndKeepsItsMarks) {
    // A box for every boundary past the limit once buried a long book in boxes.
    std::string t;
    // One-word clauses make the count simple: with the closing "край" there are several boundaries
    // past CLS_LIMIT, so a box for each of them would show up in the count below.
    for (std::size_t i = 0; i < CLS_LIMIT + 5; ++i) t += "дума, ";
    text(t + "край.");
    auto m = joined();
    // Only boxes with the limit's own text are counted, each comparison adding 0 or 1, so a box
    // about something else would not upset the result.
    std::size_t told = 0;
    for (const auto& b : boxes())
        told += b.text == u"More than CLS_LIMIT clauses! The result will be broken!";
    EXPECT_EQ(told, 1u);
    EXPECT_EQ(m[CLS_LIMIT + 2], BREAK_PUNCT);  // a boundary past the limit keeps its mark
}

TEST_F(PhraseExportTest, PhrasesAreCutAtTheMarksAndNumbersBecomeAWord) {
    text("Роден през 1944, той живя дълго.");
    // The comma is the only cut. Words are tied with underscores, the digits 1944 are replaced by
    // "число", and neither the comma nor the full stop gets into the phrase text.
    const auto phrases = build_phrases(sen_right, marks(), false);
    ASSERT_EQ(phrases.size(), 2u);
    EXPECT_EQ(test::u8_of_cp(phrases[0].text), "Роден_през_число");
    EXPECT_EQ(test::u8_of_cp(phrases[1].text), "той_живя_дълго");
}

TEST_F(PhraseExportTest, ALongWordIsAPhraseOfItsOwnCutToTheLimit) {
    const std::string longword(300, 'a');
    sen_rewind(sen_right);
    test::put_text(sen_right, "one " + longword + " two");
    const auto phrases = build_phrases(sen_right, marks(), false);
    ASSERT_EQ(phrases.size(), 3u);
    EXPECT_EQ(phrases[0].text, "one");
    // No punctuation stands between "one" and the long word, so this break comes from the length
    // alone. The flag keeps that fact, and pause_after takes such a flag to choose the pause.
    EXPECT_TRUE(phrases[0].forced);
    EXPECT_EQ(phrases[1].text.size(), PHRASE_CUT);
    // The length from before the cut is kept beside the shortened text, so a caller can still tell
    // that letters were lost.
    EXPECT_EQ(phrases[1].length_before_cut, 300u);
    EXPECT_EQ(phrases[2].text, "two");
}

TEST_F(PhraseExportTest, PauseTableRows) {
    const struct {
        const char* name;
        const char* sep;
        // The flags separate rows that share a separator. A single blank gives clip "tt" with no
        // flag set, "z4" when the length limit forced the break and "z3" for a silent break; an
        // indented line gives "03" instead of "02" when a capital follows.
        bool forced, upper, silent;
        const char* code;
        const char* text;
        const char* clip;
    } cases[] = {
        {"comma", ", ", false, false, false, "0023", ", ", "z"},
        {"length limit", " ", true, false, false, "0023", "\r\n{{Audio=/w78/016.wav}}\r\n", "z4"},
        {"indented line before a capital", "\r\t", false, true, false, "03",
         "\r\n{{Audio=/w78/032.wav}}\r\n", "03"},
        {"indented line", "\r\t", false, false, false, "01", "\r\n{{Audio=/w78/02.wav}}\r\n", "02"},
        {"stars", "\r\r* * *\r\r", false, false, false, "15", "\r\n{{Audio=/w78/15.wav}}\r\n",
         "15"},
        {"sentence end", ". ", false, true, false, "008", " .  ", "t"},
        {"joined-and-stopped marker", ".-. ", false, false, false, "008", " . ", "t2"},
        {"break without punctuation", " ", false, false, true, "0023", ", ", "z3"},
        {"plain blank", " ", false, false, false, "02", "\r\n{{Audio=/w78/02.wav}}\r\n", "tt"},
        {"paragraph", "\r\r", false, false, false, "02", "\r\r", "pp"},
        {"line end", "\r", false, false, false, "01", "\r", "p"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The last argument is the folder put before the file name in the {{Audio=...}} lines;
        // rows whose pause is plain punctuation or line ends do not use it.
        const phrase_pause p = pause_after(cp(c.sep), c.forced, c.upper, c.silent, "/w78");
        EXPECT_EQ(p.code, c.code);
        EXPECT_EQ(p.text, c.text);
        EXPECT_EQ(p.clip, c.clip);
    }
}

TEST_F(PhraseExportTest, TitlesComeFromTheFirstLineAndItsIndentedLines) {
    // A line after the first belongs to the title only when a tab follows the line end, so "Роман"
    // in the first row is left out. The file title drops blanks and capitalises each word. In the
    // last row both titles stop at 35 characters: the file title gets as far as "Дев", while the
    // display title spends seven of them on blanks and ends after "седем ".
    const struct {
        const char* text;
        const char* file;
        const char* display;
    } cases[] = {
        {"Под игото\rРоман", "ПодИгото", "Под игото"},
        // The fourth indented line ends the title after its dash.
        {"Под игото\r\tРоман\r\tТом\r\tпърви\r\tчаст\rТекст", "ПодИгото-Роман-Том-Първи-",
         "Под игото - Роман - Том - първи -"},
        // A title is cut at its budget, even inside a word.
        {"едно две три четири пет шест седем осем девет", "ЕдноДвеТриЧетириПетШестСедемОсемДев",
         "едно две три четири пет шест седем "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        text(c.text);
        const phrase_titles t = titles_of(sen_right);
        EXPECT_EQ(test::u8_of_cp(t.file), c.file);
        EXPECT_EQ(test::u8_of_cp(t.display), c.display);
    }
}

TEST_F(PhraseExportTest, ContextTableCheck) {
    std::vector<std::string> keys = {cp("1аз съм"),
                                     cp("1аз съм"),
                                     cp("2без"),
                                     cp("3в"),
                                     cp("4две думи"),
                                     cp("x бе"),
                                     cp("5а б в г д е ж з и"),
                                     cp("без цифра и с девет думи една две три")};
    // The last key, without a value, is wrong in two more ways that its missing value hides.
    std::vector<std::string> values = {cp("1`аз"),     "",        cp("в"),  cp("1с"),
                                       cp("две думи"), cp("б`е"), cp("`а"), ""};
    std::vector<arl_rec> records;
    // The records are built from c_str() pointers, so both vectors are complete before this loop.
    // Key and value belong together by index, and an empty value is passed as null, which is how a
    // missing comment looks.
    for (std::size_t i = 0; i < keys.size(); ++i)
        records.push_back({keys[i].c_str(), values[i].empty() ? nullptr : values[i].c_str()});
    std::vector<std::string> found;
    for (const std::string& f : context_table_findings(records, false))
        found.push_back(test::u8_of_cp(f));
    // The second record gives two findings: a missing value hides the digit and word-count checks,
    // but not the duplicate check. The nine-word key fails against the limit of eight, and the
    // findings come in the order of the records.
    EXPECT_EQ(found,
              (std::vector<std::string>{
                  "DUPL in same file B_STR_CONCAT.TXT 1аз съм",
                  "COMMENT MISSING in B_STR_CONCAT.TXT 1аз съм",
                  "TOKEN NOT STARTING WITH DIGIT in B_STR_CONCAT.TXT x бе",
                  "MORE THAN 8 WORDS (9) IN CONCATENATION IN B_STR_CONCAT.TXT 5а б в г д е "
                  "ж з и",
                  "COMMENT MISSING in B_STR_CONCAT.TXT без цифра и с девет думи една две три",
              }));
    std::string k = cp("1три думи тук");
    std::string v = cp("а б в");
    // With true, the findings name the other table file and the value is limited to two words; "а
    // б в" has three. The three words of the key are no fault here.
    const std::vector<arl_rec> err = {{k.c_str(), v.c_str()}};
    ASSERT_EQ(context_table_findings(err, true).size(), 1u);
    EXPECT_EQ(test::u8_of_cp(context_table_findings(err, true)[0]),
              "MORE THAN 2 WORDS IN COMMENT IN B_STR_CONCAT_ERR.TXT 1три думи тук  а б в");
}

TEST(PhraseParts, TheFirstSplitCutsALongerTextIntoMoreParts) {
    // The size is the phrase count divided by the number of parts, rounded down, plus 10. The
    // first split makes 2 parts below 10,000 phrases, 3 below 15,000, 4 below 60,000 and 5 from
    // there on; the second split makes 2. So 10,000 gives 3,333 + 10 = 3,343. The extra ten more
    // than makes up for the rounding, so the parts cover all the phrases.
    const struct {
        std::size_t phrases;
        bool second;
        std::size_t part;
    } cases[] = {
        {1, false, 10},          {9'999, false, 5'009},  {10'000, false, 3'343},
        {14'999, false, 5'009},  {15'000, false, 3'760}, {59'999, false, 15'009},
        {60'000, false, 12'010}, {60'000, true, 30'010}, {9'999, true, 5'009},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.phrases);
        EXPECT_EQ(phrase_part_size(c.phrases, c.second), c.part);
    }
}

// ---- the scripts ----

std::string read_all(const std::filesystem::path& p) {
    // Binary mode keeps the bytes as they are. A file that cannot be opened gives an empty string,
    // so the searches in the result fail instead of reading rubbish.
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(PhraseScripts, GoldenLinesOfTheOldVoiceAndSpeakScripts) {
    phrase_script_values v;
    v.ttsdir = "/b/tts";
    v.folder = "kniga";
    v.dicdir = "/d";
    v.t = "Kniga";
    v.m = "kniga";
    v.d = "Kniga";
    v.pct = "01.5%";
    v.rate = 6;
    const phrase_script_settings s;
    // The whole script is compared, so a change of quoting, options or order shows here. The cd to
    // the script's own folder is what lets the bare file names work from anywhere, and the lines
    // that begin with # are expected text that runs nothing.
    EXPECT_EQ(
        old_voice_script(s, v, false),
        "#!/bin/sh\nset -eu\ncd -- \"$(dirname -- \"$0\")\"\n"
        "cp -f 'custom.dic' '/d'/\n"
        "# (cd '/d' && compdic): the synthesiser reads the spellings from the rendering file\n"
        "'espeak-ng' -v 'bg' -s 235 -p 20 -m -f 'Kniga_kniga.sqt.txt.espeak' --stdout | "
        "'opusenc' --bitrate 8 - '(стар_глас)Kniga_kniga.opus'\n"
        "'ffmpeg' -y -f lavfi -i color=c=black:s=256x144:r=1 -i '(стар_глас)Kniga_kniga.opus' "
        "-crf 0 -c:a copy -shortest '(стар глас)Kniga.mp4'\n"
        "# 'espeak-ng' -v 'bg' -s 225 -p 20 -m -f 'Kniga_kniga.sqt.txt.espeak' --stdout | "
        "'sox' -t wav - -r 8000 -c 1 -C 4 -t amr-nb 'Kniga_kniga.amr'\n");
    v.t = "Kniga";
    // Only the last pipeline is compared. The position comes from a second call, which works
    // because equal values give equal text; if the tool name were not found, substr would throw.
    EXPECT_EQ(selection_speak_script(s, v).substr(selection_speak_script(s, v).rfind("'espeak")),
              "'espeak-ng' -v 'bg' -s 235 -p 20 -m -f '_SELECTED.sqt.txt.espeak' --stdout | "
              "'ffplay' - -window_title 'Kniga' -nodisp -autoexit\n");
}

TEST(PhraseScripts, HostileTitlesReachTheToolsUnchangedAndRunNothing) {
    const test::TempFolder dir("phrase_scripts");
    const std::filesystem::path bin = dir.path() / "bin";
    std::filesystem::create_directories(bin);
    // Stand-in tools: each logs its arguments, one per line, and swallows its input.
    for (const char* tool : {"espeak-ng", "opusenc", "ffmpeg", "ffplay"}) {
        std::ofstream f(bin / tool);
        // The log is appended to, so the calls of all the scripts collect in one file. Reading the
        // input to its end keeps the program before it in a pipe from failing on a closed pipe.
        f << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> \"$LOG\"; done\ncat > "
             "/dev/null "
             "|| true\n";
        f.close();
        // The execute bit is needed: the shell's PATH search passes over a file that cannot be
        // executed and would go on to the next folder.
        std::filesystem::permissions(bin / tool, std::filesystem::perms::owner_all);
    }
    phrase_script_values v;
    v.ttsdir = dir.path().string();
    v.folder = "f";
    v.dicdir = (dir.path() / "dic").string();
    // The old voice script copies custom.dic to this folder under set -e, so both the folder and
    // the file written below must exist for the script to end with 0.
    std::filesystem::create_directories(dir.path() / "dic");
    // Blank, single quote, $( ) and backquotes are each special to the shell. Every touch names a
    // different file, so the checks at the end tell which substitution ran.
    v.t = "a b'c$(touch x)`touch y`";
    v.m = "m 'q$(touch z)";  // the dropped file's name
    v.d = "a-b";
    v.pct = "00.0%";
    const phrase_script_settings s;
    const std::filesystem::path work = dir.path() / "f";
    std::filesystem::create_directories(work);
    { std::ofstream(work / "custom.dic") << "x"; }
    const std::vector<std::pair<std::string, std::string>> scripts = {
        {"old.sh", old_voice_script(s, v, false)},   {"b.sh", voice_b_opus_script(s, v)},
        {"a.sh", voice_a_opus_script(s, v)},         {"flac.sh", voice_b_flac_script(s, v)},
        {"part.sh", part_script(s, v, 1, 3, false)}, {"kiv.sh", selection_speak_script(s, v)},
    };
    for (const auto& [name, body] : scripts) {
        SCOPED_TRACE(name);
        // Neither a batch file name nor the Windows code page command has a place in a script for
        // sh.
        EXPECT_EQ(body.find(".bat"), std::string::npos);
        EXPECT_EQ(body.find("chcp"), std::string::npos);
        { std::ofstream(work / name) << body; }
        // sh -n parses without running, so a quoting mistake shows up apart from a command that
        // fails.
        const std::string check = "sh -n '" + (work / name).string() + "'";
        EXPECT_EQ(std::system(check.c_str()), 0);
        const std::string run = "cd '" + work.string() + "' && PATH='" + bin.string() +
                                ":/usr/bin:/bin' LOG='" + (work / "log").string() + "' sh '" +
                                (work / name).string() + "'";
        EXPECT_EQ(std::system(run.c_str()), 0);
    }
    EXPECT_FALSE(std::filesystem::exists(work / "x"));
    EXPECT_FALSE(std::filesystem::exists(work / "y"));
    EXPECT_FALSE(std::filesystem::exists(work / "z"));
    const std::string log = read_all(work / "log");
    // Arguments are logged one to a line, so a match across the blanks and up to the line end
    // shows that the name arrived as one argument, not split or expanded.
    EXPECT_NE(log.find("(стар_глас)a b'c$(touch x)`touch y`_m 'q$(touch z).opus\n"),
              std::string::npos);
    EXPECT_NE(log.find("a b'c$(touch x)`touch y`\n"), std::string::npos);  // the player's title
    EXPECT_NE(log.find("a-b.mp4\n"), std::string::npos);
}

}  // namespace
