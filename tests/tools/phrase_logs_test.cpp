// SPDX-License-Identifier: GPL-2.0-or-later
// The single-word phrase studies on token arrays made in the tests, with the PHRASE logs opened
// as temporary files.
#include "tools/phrase_logs.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "foundation/base/memory.h"
#include "foundation/text/paradigm_rows.h"
#include "foundation/files/folders.h"
#include "foundation/text/token_context.h"
#include "morphology/analysis.h"
#include "platform/memory_pane.h"
#include "tests/stress/context/conc_fixture.h"
#include "tests/support/files.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_list.h"
#include "tests/tools/phrase_start_fixture.h"
#include "tools/phrase_study.h"
#include "tools/state.h"
#include "tools/text_study.h"

namespace {

using test::cp;
using test::u8_of_cp;

// What a log holds so far, in UTF-8.
std::string text_of(std::FILE* log) {
    std::fflush(log);
    std::rewind(log);
    std::string out;
    char buffer[4096];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, log)) > 0) out.append(buffer, n);
    std::fseek(log, 0, SEEK_END);
    return u8_of_cp(out);
}

std::size_t lines_of(std::FILE* log) {
    const std::string t = text_of(log);
    std::size_t n = 0;
    for (std::size_t at = t.find("\r\n"); at != std::string::npos; at = t.find("\r\n", at + 2)) ++n;
    return n;
}

class PhraseLogs : public test::ConcTest {
protected:
    void SetUp() override {
        reset_tools_state();
        ConcTest::SetUp();
        test::set_option("LOAD_BG", 1);
        for (std::FILE** log :
             {&gl_fl_spell_log_PHRASE, &gl_fl_spell_log_PHRASE_ALL, &gl_fl_spell_log_PHRASE_COMMA,
              &gl_fl_spell_log_PHRASE_END, &gl_fl_spell_log_PHRASE_END2,
              &gl_fl_spell_log_PHRASE_COPRUS, &gl_fl_spell_log_PHRASE_SESI})
            *log = std::tmpfile();
        gl_fn_bulk3 = "book.txt";
    }
    void TearDown() override {
        for (std::FILE* log :
             {gl_fl_spell_log_PHRASE, gl_fl_spell_log_PHRASE_ALL, gl_fl_spell_log_PHRASE_COMMA,
              gl_fl_spell_log_PHRASE_END, gl_fl_spell_log_PHRASE_END2,
              gl_fl_spell_log_PHRASE_COPRUS, gl_fl_spell_log_PHRASE_SESI})
            if (log != nullptr) std::fclose(log);
        ConcTest::TearDown();
        reset_tools_state();
    }
    static void text(const std::string& utf8) {
        smakeR();
        test::put_text(sen_right, cp(utf8));
    }
    static std::string repeated(const char* utf8, int n) {
        std::string out;
        for (int i = 0; i < n; ++i) out += std::string(i == 0 ? "" : " ") + utf8;
        return out;
    }
};

TEST_F(PhraseLogs, TheFirstLineEndsWithTheTagAndTheCountClosesTheLog) {
    const struct {
        int n;
        const char* closing;
    } cases[] = {{9, ""}, {10, "10+ (10)\r\n"}, {199, "100+ (199)\r\n"}, {200, "200+ (200)\r\n"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.n);
        std::FILE* all = gl_fl_spell_log_PHRASE_ALL = std::tmpfile();
        // The first record is never an occurrence. The small array holds them all.
        sen_rewind(sen_small);
        test::put_text(sen_small, cp("дума " + repeated("дума", c.n)));
        PUNC_phrase(sen_small, cp("дума"));
        const std::string t = text_of(all);
        EXPECT_EQ(lines_of(all), static_cast<std::size_t>(c.n + (c.closing[0] != 0 ? 1 : 0)));
        const std::string first = t.substr(0, t.find("\r\n"));
        EXPECT_TRUE(first.ends_with(" book.txt")) << first;
        EXPECT_FALSE(first.starts_with("- "));
        const std::size_t second = t.find("\r\n") + 2;
        EXPECT_EQ(t.substr(second, 2), "- ");
        EXPECT_TRUE(t.ends_with(std::string(c.closing) == "" ? "\t\r\n" : c.closing));
        std::fclose(all);
    }
    gl_fl_spell_log_PHRASE_ALL = nullptr;
}

TEST_F(PhraseLogs, PhraseSortsByTheSeparatorBeforeTheTarget) {
    text("едно, дума две,  дума. Три. дума");
    PUNC_phrase(sen_right, cp("дума"));
    EXPECT_EQ(lines_of(gl_fl_spell_log_PHRASE_COMMA), 1u);
    // A comma and two blanks is no comma form: it goes on to the sentence-end test.
    EXPECT_EQ(lines_of(gl_fl_spell_log_PHRASE_END) + lines_of(gl_fl_spell_log_PHRASE_END2), 2u);
    EXPECT_TRUE(text_of(gl_fl_spell_log_PHRASE_COMMA).starts_with("едно дума \t"));
}

TEST_F(PhraseLogs, WithoutTheMainLogNothingIsWritten) {
    std::fclose(gl_fl_spell_log_PHRASE);
    gl_fl_spell_log_PHRASE = nullptr;
    text("едно, дума две дума");
    PUNC_phrase(sen_right, cp("дума"));
    PUNC_phrase_CHUVALA(sen_right, cp("дума"));
    EXPECT_EQ(text_of(gl_fl_spell_log_PHRASE_ALL), "");
    EXPECT_EQ(text_of(gl_fl_spell_log_PHRASE_COMMA), "");
}

TEST_F(PhraseLogs, ChuvalaPassesOverATargetAfterACommaAndFilesTheRestInTheCorpus) {
    text("едно, дума се дума три дума");
    PUNC_phrase_CHUVALA(sen_right, cp("дума"));
    EXPECT_EQ(lines_of(gl_fl_spell_log_PHRASE_ALL), 2u);
    EXPECT_EQ(lines_of(gl_fl_spell_log_PHRASE_SESI), 1u);
    EXPECT_TRUE(text_of(gl_fl_spell_log_PHRASE_SESI).starts_with("дума се дума \t"));
    // Each context, the first followed by an empty line.
    const std::string corpus = text_of(gl_fl_spell_log_PHRASE_COPRUS);
    EXPECT_NE(corpus.find("\r\n\r\n"), std::string::npos) << corpus;
    EXPECT_EQ(lines_of(gl_fl_spell_log_PHRASE_COPRUS), 3u);
}

class PhraseCutCorpus : public PhraseLogs {
protected:
    void SetUp() override {
        PhraseLogs::SetUp();
        list_a_.install(m_glob[PHRASE_LIST_A]);
        gl_dir_res = results_.path().string();
    }
    test::TempFolder results_{"phrase_cut"};
    test::TestList list_a_{{"ябълка", std::nullopt}};
};

TEST_F(PhraseCutCorpus, TheCutKeepsTheStretchesAroundTheOccurrences) {
    text("ябълка едно две. " + repeated("x", 20) + " три ябълка четири. " + repeated("y", 20) +
         " ябълка");
    EXPECT_EQ(PUNC_phrase_from_a_CUT_CORPUS(sen_right), 0);
    const std::string cut = u8_of_cp(test::read_file(results_.path() / "book.txt"));
    // The first record counts; three stretches, each closed by one bar.
    EXPECT_EQ(std::count(cut.begin(), cut.end(), '|'), 3) << cut;
    EXPECT_TRUE(cut.starts_with("ябълка")) << cut;
    EXPECT_EQ(gl_PUNC_phrase_corpus_ct, 3);
    EXPECT_EQ(lines_of(gl_fl_spell_log_PHRASE_ALL), 3u);
}

TEST_F(PhraseCutCorpus, TouchingContextsMakeOneStretch) {
    text("ябълка едно ябълка две");
    PUNC_phrase_from_a_CUT_CORPUS(sen_right);
    EXPECT_EQ(u8_of_cp(test::read_file(results_.path() / "book.txt")), "ябълка едно ябълка две |");
    // The corpus log's first context is followed by an empty line.
    EXPECT_TRUE(
        text_of(gl_fl_spell_log_PHRASE_COPRUS).starts_with("ябълка едно ябълка две\r\n\r\n"))
        << text_of(gl_fl_spell_log_PHRASE_COPRUS);
}

TEST_F(PhraseCutCorpus, TheBookBeingStudiedIsNeverOverwritten) {
    const std::filesystem::path book = results_.path() / "book.txt";
    test::write_file(book, "the book");
    gl_fl_bulk3 = std::fopen(book.c_str(), "rb");
    text("ябълка едно");
    PUNC_phrase_from_a_CUT_CORPUS(sen_right);
    std::fclose(gl_fl_bulk3);
    gl_fl_bulk3 = nullptr;
    EXPECT_EQ(test::read_file(book), "the book");
    EXPECT_EQ(platform::memory_backend().boxes().size(), 1u);
}

TEST_F(PhraseCutCorpus, RecordsPastTheMarksAreNeitherStudiedNorCut) {
    // A fresh right-pane array with room for more records than the marks hold.
    kiv_free(sen_right.block);
    kiv_free(sen_right.words);
    kiv_free(sen_right.seps);
    sen_right = sen_array{};
    constexpr std::ptrdiff_t marks = static_cast<std::ptrdiff_t>(PHRASE_CORPUS_MARKS);
    test::set_option("MAX_WORDS_IN_FILE", static_cast<std::int32_t>(marks + 10'000));
    smakeR();
    // "ябълка" three records before the last one studied, and one record after it; "x" elsewhere.
    const std::string apple = cp("ябълка");
    for (std::ptrdiff_t i = 0; i < marks + 5; ++i) {
        const bool occurrence = i == marks - 3 || i == marks + 1;
        ASSERT_TRUE(sen_put(sen_right, i == 0 ? "" : " ", occurrence ? apple : "x",
                            static_cast<std::int32_t>(2 * i)));
    }
    sen_end_text(sen_right, static_cast<std::int32_t>(2 * (marks + 5)));
    PUNC_phrase_from_a_CUT_CORPUS(sen_right);
    EXPECT_EQ(lines_of(gl_fl_spell_log_PHRASE_ALL), 1u);
    EXPECT_EQ(gl_PUNC_phrase_corpus_ct, 1);
    // The context reaches past the last record studied; the cut stops before it.
    const std::string cut = u8_of_cp(test::read_file(results_.path() / "book.txt"));
    EXPECT_TRUE(cut.ends_with(" ябълка x x |"))
        << cut.substr(cut.size() > 40 ? cut.size() - 40 : 0);
    EXPECT_EQ(std::count(cut.begin(), cut.end(), '|'), 1);
}

// Every PHRASE log, by the end of its name.
struct named_log {
    const char* name;
    std::FILE** log;
};
const named_log LOGS[] = {
    {"PHRASE", &gl_fl_spell_log_PHRASE},      {"ALL", &gl_fl_spell_log_PHRASE_ALL},
    {"COMMA", &gl_fl_spell_log_PHRASE_COMMA}, {"END", &gl_fl_spell_log_PHRASE_END},
    {"END2", &gl_fl_spell_log_PHRASE_END2},   {"GO", &gl_fl_spell_log_PHRASE_GO},
    {"KOITO", &gl_fl_spell_log_PHRASE_KOITO}, {"SESI", &gl_fl_spell_log_PHRASE_SESI},
    {"TOI", &gl_fl_spell_log_PHRASE_TOI},     {"VERB", &gl_fl_spell_log_PHRASE_VERB},
    {"NAME", &gl_fl_spell_log_PHRASE_NAME},   {"CHLEN", &gl_fl_spell_log_PHRASE_CHLEN},
    {"PREP", &gl_fl_spell_log_PHRASE_PREP},   {"I", &gl_fl_spell_log_PHRASE_I},
    {"NOBG", &gl_fl_spell_log_PHRASE_NOBG},   {"CHLEN2", &gl_fl_spell_log_PHRASE_CHLEN2}};

// The single-word studies with the start folder the build assembles.
class PhraseLogsStart : public test::PhraseStartTest {
protected:
    void SetUp() override {
        PhraseStartTest::SetUp();
        open_logs();
    }
    void TearDown() override {
        close_logs();
        PhraseStartTest::TearDown();
    }
    static void open_logs() {
        for (const named_log& l : LOGS) *l.log = std::tmpfile();
    }
    static void close_logs() {
        for (const named_log& l : LOGS) {
            if (*l.log != nullptr) std::fclose(*l.log);
            *l.log = nullptr;
        }
    }
    // Fresh logs and the UTF-8 text in the right-pane array.
    static void text(const char* utf8) {
        close_logs();
        open_logs();
        smakeR();
        test::put_text(sen_right, cp(utf8));
    }
    // The logs other than the one of every occurrence that got a line.
    static std::vector<std::string> written() {
        std::vector<std::string> out;
        for (const named_log& l : LOGS)
            if (*l.log != gl_fl_spell_log_PHRASE_ALL && lines_of(*l.log) > 0) out.push_back(l.name);
        return out;
    }
};

TEST_F(PhraseLogsStart, PhraseLooksPastLiOrAnAdverbOnlyWhenTheyAreJoinedToTheWordBefore) {
    const struct {
        const char* text;
        const char* log;
    } cases[] = {
        {"той ли дума", "TOI"},
        {"той, ли дума", "PHRASE"},
        {"той тук дума", "TOI"},
        {"той, тук дума", "PHRASE"},
        {"кой ли дума", "KOITO"},
        {"кой, ли дума", "PHRASE"},
        // "който" and its kin are seen past an adverb only, not past "ли".
        {"който тук дума", "KOITO"},
        {"който ли дума", "PHRASE"},
        {"момчето ли дума", "CHLEN2"},
        {"момчето, ли дума", "PHRASE"},
        // A capitalised word the table does not know, and a first name.
        {"Зъбчовски тук дума", "NOBG"},
        {"Зъбчовски, тук дума", "PHRASE"},
        {"Мария ли дума", "NAME"},
        {"Мария, ли дума", "PHRASE"},
        // With no word two before there is nothing to look at.
        {"ли дума", "PHRASE"},
    };
    ASSERT_NE(TypeHas(cp("тук"), ROW_ADVERB), 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        text(c.text);
        PUNC_phrase(sen_right, cp("дума"));
        EXPECT_EQ(written(), std::vector<std::string>{c.log});
        EXPECT_EQ(lines_of(gl_fl_spell_log_PHRASE_ALL), 1u);
    }
}

class PhraseDali : public PhraseLogsStart {};

TEST_F(PhraseDali, AVerbOfLookingAndAnImperativeArePassedOver) {
    const struct {
        const char* text;
        std::size_t filed;
    } cases[] = {
        // The first lemma is listed.
        {"той погледна го дали", 0},
        // An imperative.
        {"ти вземи го дали", 0},
        // Of two lemmas the second is listed; of three ("питая", "пия", "питам") the third.
        {"той питал го дали", 0},
        {"той пита го дали", 0},
        {"той чака го дали", 1},
        {"той му го дали", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        text(c.text);
        PUNC_phrase_DALI(sen_right, cp("дали"));
        EXPECT_EQ(lines_of(gl_fl_spell_log_PHRASE) + lines_of(gl_fl_spell_log_PHRASE_ALL), c.filed);
    }
}

}  // namespace
