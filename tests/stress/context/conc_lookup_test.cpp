// SPDX-License-Identifier: GPL-2.0-or-later
#include "stress/context/conc_lookup.h"

#include "foundation/base/file_handles.h"
#include "foundation/files/folders.h"
#include "foundation/text/token_context.h"
#include "tests/stress/context/conc_fixture.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using test::cp;
using test::u8_of_cp;

// Checks get_stress_from_conc, which finds the stressed form of a token by matching the words and
// separators around it against tables of phrase keys. The ConcLookup fixture fills the tables, and
// its look() puts a text into a token array, queries one index and returns the hit as a found.
// ReviewLogs adds temporary log files and a result folder, to check what the same lookup writes
// when its log argument is 1. Indexes count tokens from 0, while the digit that opens a key counts
// the target's place in the key from 1.
struct found {
    std::string key;  // UTF-8; empty when nothing applied
    std::string form;
    char risk = 0;
    // Comparing all fields makes a wrong risk byte fail a row even when key and form are right.
    bool operator==(const found&) const = default;
};

// Lets GoogleTest print a mismatch readably; it must stay in the namespace of found to be picked
// up.
std::ostream& operator<<(std::ostream& os, const found& f) {
    return os << "{" << f.key << ", " << f.form << ", " << (f.risk != 0 ? "@" : "-") << "}";
}

class ConcLookup : public test::ConcTest {
protected:
    void SetUp() override {
        ConcTest::SetUp();
        // A value may open with a condition digit, then "@" for risk, then the form: "1@пар`и" has
        // both. Several keys fit the same text on purpose, so that the rows can tell which window
        // won.
        lists_.put(LIST_B_STR_CONCAT, {
                                          {"1пари_няма", "п`ари"},
                                          {"2нямам_пари", "пар`и"},
                                          {"1пари,", "пар`и"},
                                          {"1пари", "п`ари"},
                                          {"2много\u00A0пари", "п`ари"},
                                          {"2много›пари", "п`ари"},
                                          {"2много¶пари", "п`ари"},
                                          {"2много”пари", "п`ари"},
                                          {"2много,,пари", "п`ари"},
                                          {"2много_пари", "п`ари"},
                                          {"2много,_—_пари", "п`ари"},
                                          {"3има_много_пари", "0пар`и"},
                                          {"2имам_пари", "2пар`и"},
                                          {"2искам_пари", "7пар`и"},
                                          {"2пак_пари", "@п`ари"},
                                          {"2малко_пари", "1@пар`и"},
                                          {"1не_знам", "не"},
                                          {"1в_къщи", "в"},
                                          {"2стари_пари", std::nullopt},
                                          {"4аз_нямам_никакви_пари_вкъщи", "пар`и"},
                                      });
        // "2стари_пари" is also in the first table, without a value. That empty entry must hide
        // this one, so "Стари пари" falls back to "1пари"; "2твои_пари" is only here and is found.
        lists_.put(LIST_B_STR_CONCAT_ERR, {{"2стари_пари", "пар`и"}, {"2твои_пари", "пар`и"}});
        lists_.put(LIST_B_S_LOG_CONC, {{"2мои_пари", "пар`и"}});
        // The log tests expect the "+" names and the _CHANGE logs for hits on "пари" with the
        // other form, "пар`и".
        lists_.put(LIST_B_S3_PREFER, {{"пари", "п`ари"}});
    }

    // Without a log, the lookup through the shapes of the tables' keys finds the same.
    static found look(sen_array& a, std::string_view text, std::ptrdiff_t index, int log = 0) {
        // put() empties the array before filling it, so no tokens of an earlier row remain.
        put(a, text);
        const found plain = look_up(a, index, log, nullptr);
        // The comparison is skipped when logging, because a second lookup would write its lines
        // and files again and upset the counts in the log tests.
        if (log == 0) {
            const conc_key_shapes shapes;
            EXPECT_EQ(look_up(a, index, log, &shapes), plain) << "through the shapes";
        }
        return plain;
    }

    static found look_up(sen_array& a, std::ptrdiff_t index, int log,
                         const conc_key_shapes* shapes) {
        // The marker text shows that a lookup without a hit leaves the caller's form untouched. A
        // hit must overwrite it, or "stale" would turn up in the comparison.
        std::string form = "stale";
        char risk = 0;
        const arl_rec* r = get_stress_from_conc({&a, index}, form, &risk, log, shapes);
        if (r == nullptr) {
            EXPECT_EQ(form, "stale");
            return {};
        }
        return {u8_of_cp(r->key), u8_of_cp(form), risk};
    }
};

TEST_F(ConcLookup, WindowsFromLongestToShortest) {
    // A refused entry does not end the search. For "Той има много пари вкъщи." the key
    // "3има_много_пари" fits, but its condition fails, so the shorter "2много_пари" applies. In
    // "Малко пари вкъщи" the refused "1@" entry must also leave the risk byte at 0.
    const struct {
        const char* name;
        bool small;
        const char* text;
        std::ptrdiff_t index;
        found expected;
    } cases[] = {
        {"token at the start of its array", false, "Пари няма.", 0, {"1пари_няма", "п`ари"}},
        {"last word of a text without punctuation",
         false,
         "Нямам пари",
         1,
         {"2нямам_пари", "пар`и"}},
        {"word and comma before the word alone", false, "Пари, пари.", 0, {"1пари,", "пар`и"}},
        {"a lone no-break space stays", false, "много\u00A0пари", 1, {"2много\u00A0пари", "п`ари"}},
        {"a lone tab becomes 0x9B", false, "много\tпари", 1, {"2много›пари", "п`ари"}},
        {"a lone line end becomes 0xB6", false, "много\nпари", 1, {"2много¶пари", "п`ари"}},
        {"a run of line ends becomes one 0xB6",
         false,
         "много\r\n\r\nпари",
         1,
         {"2много¶пари", "п`ари"}},
        {"a lone closing quote stays", false, "много”пари", 1, {"2много”пари", "п`ари"}},
        {",, alone between two words stays", false, "много,,пари", 1, {"2много,,пари", "п`ари"}},
        {",, before a blank is dropped", false, "много,, пари", 1, {"2много_пари", "п`ари"}},
        {"two blanks are not one _", false, "много  пари", 1, {"1пари", "п`ари"}},
        {"a failed condition lets a shorter entry apply",
         false,
         "Той има много пари вкъщи.",
         3,
         {"2много_пари", "п`ари"}},
        {"condition 2 holds", false, "Имам пари.", 1, {"2имам_пари", "пар`и"}},
        {"condition 7 never holds", false, "Искам пари.", 1, {"1пари", "п`ари"}},
        {"no condition holds on the small array", true, "Имам пари.", 1, {"1пари", "п`ари"}},
        {"@ sets the risk byte", false, "Пак пари.", 1, {"2пак_пари", "п`ари", '@'}},
        {"1@ needs its condition, then sets the risk byte",
         false,
         "Малко пари.",
         1,
         {"2малко_пари", "пар`и", '@'}},
        {"1@ whose condition fails leaves the risk byte",
         false,
         "Малко пари вкъщи",
         1,
         {"1пари", "п`ари"}},
        {"не gets its half stress", false, "Не знам.", 0, {"1не_знам", "н'е"}},
        {"в stays as it is", false, "В къщи.", 0, {"1в_къщи", "в"}},
        {"an inert entry ends its window before the second table",
         false,
         "Стари пари",
         1,
         {"1пари", "п`ари"}},
        {"the second table", false, "Твои пари", 1, {"2твои_пари", "пар`и"}},
        {"the user's table", false, "Мои пари", 1, {"2мои_пари", "пар`и"}},
        {"marks in the text are not in keys", false, "Нямам пар'и", 1, {"2нямам_пари", "пар`и"}},
        {"nothing known", false, "Чужди думи", 1, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(look(c.small ? sen_small : sen_right, c.text, c.index), c.expected);
    }
    // None of the lookups above may have raised a message box.
    EXPECT_TRUE(test::boxes().empty());
}

// A lone hyphen would be a word of its own to the test's tokeniser: the tokens are given.
TEST_F(ConcLookup, BlankHyphenBecomesEmDash) {
    // Each pair is the separator before a word and the word itself. From ", - " the key keeps the
    // comma, turns the blanks into "_" and the hyphen into a dash.
    test::put_tokens(sen_right, {{"", "много"}, {", - ", "пари"}});
    std::string form;
    // A null risk pointer is allowed for callers that do not need the risk byte.
    const arl_rec* r = get_stress_from_conc({&sen_right, 1}, form, nullptr, 0);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(u8_of_cp(r->key), "2много,_—_пари");
}

TEST_F(ConcLookup, TokensThatAreNotLookedUp) {
    put(sen_right, "Нямам пари");
    std::string form = "stale";
    EXPECT_EQ(get_stress_from_conc({&sen_right, 2}, form, nullptr, 0), nullptr);  // end record
    EXPECT_EQ(get_stress_from_conc({&sen_right, -1}, form, nullptr, 0), nullptr);
    EXPECT_EQ(get_stress_from_conc({nullptr, 0}, form, nullptr, 0), nullptr);
    EXPECT_EQ(get_stress_from_conc({&sen_bulgarian, 0}, form, nullptr, 0), nullptr);
    // The trailing separator's record has no word.
    put(sen_right, "Нямам пари!");
    // The "!" after the last word gets a record of its own at index 2, with a separator but no
    // word.
    EXPECT_EQ(get_stress_from_conc({&sen_right, 2}, form, nullptr, 0), nullptr);
    EXPECT_EQ(form, "stale");
    // The same text one token earlier gives a hit, so the refusal above comes from the index and
    // not from the text.
    ASSERT_NE(get_stress_from_conc({&sen_right, 1}, form, nullptr, 0), nullptr);
    EXPECT_EQ(u8_of_cp(form), "пар`и");
}

// A file of its own for each review log, read back whole.
class ReviewLogs : public ConcLookup {
protected:
    void SetUp() override {
        ConcLookup::SetUp();
        // Temporary files are open for both writing and reading, so text_of can read back what the
        // lookup wrote without reopening them.
        gl_fl_new_conc.reset(std::tmpfile());
        gl_fl_new_conc_CHANGE.reset(std::tmpfile());
        gl_fl_new_conc5.reset(std::tmpfile());
        gl_fl_new_conc5_CHANGE.reset(std::tmpfile());
        fs::create_directory(temp_.path() / "res");
        gl_dir_res = (temp_.path() / "res").string();
    }
    static std::string text_of(const FilePtr& f) {
        // The stream was last written to, so it has to be flushed and repositioned before reading.
        // Starting from the beginning also allows the same log to be read twice in one test.
        std::fflush(f.get());
        std::rewind(f.get());
        std::string out;
        // c is an int so that a byte 0xFF in the text is not taken for EOF.
        for (int c; (c = std::fgetc(f.get())) != EOF;) out += static_cast<char>(c);
        return u8_of_cp(out);
    }
    static std::string read(const fs::path& p) {
        // Binary mode keeps the line ends as written. A file that is absent reads as an empty
        // string, so the caller's comparison fails rather than this function.
        std::ifstream in(p, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return u8_of_cp(s.str());
    }
    fs::path res(std::string_view utf8_relative) const {
        return temp_.path() / "res" / fs_path(cp(utf8_relative));
    }
    // Lines of the log, each cut before its snippet.
    static std::string heads(const std::string& log) {
        std::string out;
        std::istringstream in(log);
        for (std::string line; std::getline(in, line);) {
            // getline removes only the "\n"; the "\r" that remains shows that the line ended in
            // "\r\n".
            EXPECT_TRUE(line.ends_with("\r")) << line;
            // The blank matters: "+ FAIL9 3има_много_пари" has a 9 without a blank before it, so
            // the cut does not fall there.
            EXPECT_NE(line.find(" 9"), std::string::npos) << line;  // the snippet follows
            out += line.substr(0, line.find(" 9")) + "\n";
        }
        return out;
    }

    test::TempFolder temp_{"conc_logs"};
};

TEST_F(ReviewLogs, HitsGoToTheFilesOfTheirWindowLength) {
    // The five-word key goes to the conc5 logs, the shorter ones to the other pair. The fifth
    // lookup repeats the third with logging off and must add no line.
    EXPECT_EQ(look(sen_right, "Аз нямам никакви пари вкъщи.", 3, 1).key,
              "4аз_нямам_никакви_пари_вкъщи");
    EXPECT_EQ(look(sen_right, "Имам пари.", 1, 1).key, "2имам_пари");
    EXPECT_EQ(look(sen_right, "Пари няма.", 0, 1).key, "1пари_няма");
    EXPECT_EQ(look(sen_right, "Той има много пари вкъщи.", 3, 1).key, "2много_пари");
    EXPECT_EQ(look(sen_right, "Пари няма.", 0, 0).key, "1пари_няма");  // logging off

    // The window as the text writes it, its closing full stop included.
    EXPECT_EQ(heads(text_of(gl_fl_new_conc5)), "4Аз_нямам_никакви_пари_вкъщи. пар`и\n");
    EXPECT_EQ(heads(text_of(gl_fl_new_conc5_CHANGE)), "4Аз_нямам_никакви_пари_вкъщи. пар`и\n");
    // The refused three-word entry leaves a FAIL line ahead of the shorter hit that replaced it.
    // "2много_пари" has no full stop because its window ends before "вкъщи".
    EXPECT_EQ(heads(text_of(gl_fl_new_conc)),
              "2Имам_пари. 2пар`и\n1Пари_няма. п`ари\n+ FAIL9 3има_много_пари 0пар`и\n"
              "2много_пари п`ари\n");
    // The refused entry also has the form "пар`и", but it was not applied and so must not appear
    // here.
    EXPECT_EQ(heads(text_of(gl_fl_new_conc_CHANGE)), "2Имам_пари. 2пар`и\n");
    EXPECT_NE(text_of(gl_fl_new_conc).find("|Пари|"), std::string::npos);  // the marked target
}

TEST_F(ReviewLogs, PerWordFilesUnderTheResultFolder) {
    // The repeated lookup tells appending from overwriting: s1/пари.txt must hold three lines and
    // the s- file two.
    look(sen_right, "Имам пари.", 1, 1);
    look(sen_right, "Пари няма.", 0, 1);
    look(sen_right, "Пари няма.", 0, 1);
    const std::string line = read(res("s1/пари.txt"));
    EXPECT_TRUE(line.starts_with("2Имам_пари. 2пар`и ")) << line;
    EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 3);
    // The first five names belong to the "пар`и" hit and carry "+" or lie under s+. The last two
    // belong to "п`ари".
    for (const char* file :
         {"s/пари/пар`и+/2Имам_пари. 2пар`и.txt", "s2/пари_пар`и+/2Имам_пари. 2пар`и.txt",
          "s3/пари/пари_2пар`и+.txt", "s+/пари/пари_2пар`и.txt",
          "s/пари/п`ари/1Пари_няма. п`ари.txt", "s-/пари/пари_п`ари.txt"}) {
        SCOPED_TRACE(file);
        EXPECT_TRUE(fs::is_regular_file(res(file)));
    }
    const std::string twice = read(res("s-/пари/пари_п`ари.txt"));
    EXPECT_EQ(std::count(twice.begin(), twice.end(), '\n'), 2);
}

// A value that spells a path must not place a file outside the result folder.
TEST_F(ReviewLogs, NoValueLeavesTheResultFolder) {
    // The first value mixes both kinds of slash with "..", and the second is nothing but "..",
    // since each could otherwise act as a path step.
    lists_.put(LIST_B_STR_CONCAT, {{"1пари", "../../`ох\\..\\x"}, {"1думи", ".."}});
    look(sen_right, "Пари", 0, 1);
    look(sen_right, "Думи", 0, 1);
    std::size_t files = 0;
    // The walk starts one level above res, so that an entry placed beside that folder is noticed
    // too.
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(temp_.path())) {
        const fs::path relative = fs::relative(e.path(), temp_.path());
        EXPECT_EQ(*relative.begin(), "res") << relative;
        for (const fs::path& part : relative) EXPECT_NE(part, "..") << relative;
        files += e.is_regular_file() ? 1 : 0;
    }
    // Two lookups at five files each, in s1, s, s2, s3 and s+, as the previous test names them for
    // a form with "+". The count also shows that odd values are still logged and not dropped.
    EXPECT_EQ(files, 10u);
    // Here a bare ".." has become "^^", while "..+" keeps its dots because the added "+" makes it
    // an ordinary name.
    EXPECT_TRUE(fs::is_directory(res("s/^^/..+")));  // ".." as a folder name
    EXPECT_TRUE(fs::is_directory(res("s3/^^"))) << "\"..\" alone: its dots give way to the mark";
}

}  // namespace
