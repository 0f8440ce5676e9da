// SPDX-License-Identifier: GPL-2.0-or-later
// The checks of a maintainer's start over small stress and speech tables: each finding with its
// text, icon and caption, in order; the run counter that paces the word checks; the progress; and
// the start-up step, which shows nothing outside maintainer mode.
#include <gtest/gtest.h>

#include <filesystem>
#include <list>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "foundation/base/options.h"
#include "foundation/store/builtin_tables.h"
#include "foundation/store/word_store.h"
#include "foundation/text/char_tables.h"
#include "platform/message_box.h"
#include "tests/support/foundation_test.h"
#include "tests/ui/real_start_fixture.h"
#include "tests/support/literals.h"
#include "session/startup.h"
#include "ui/maintainer_checks.h"
#include "ui/state.h"

namespace {

using test::cp;

// Records of a fixture table: Windows-1251 keys and values that outlive the test's lists; a
// value of nullptr is a key alone.
class Table {
public:
    // Keys and values are converted to the code page and kept in texts_, while the records hold
    // bare pointers into it. Since texts_ is a list, adding a row does not move earlier strings. A
    // copied Table would still point into the original's strings.
    Table(std::initializer_list<std::pair<const char*, const char*>> rows) {
        for (const auto& [key, value] : rows) {
            texts_.push_back(cp(key));
            const char* k = texts_.back().c_str();
            const char* v = nullptr;
            if (value != nullptr) {
                texts_.push_back(cp(value));
                v = texts_.back().c_str();
            }
            records_.push_back({k, v});
        }
    }
    // The span is valid while the Table lives, so the tests keep their tables in named variables
    // until the checks have run.
    std::span<const arl_rec> records() const { return records_; }

private:
    std::list<std::string> texts_;
    std::vector<arl_rec> records_;
};

class MaintainerChecks : public test::StateTest<reset_ui_state> {
protected:
    void SetUp() override {
        test::StateTest<reset_ui_state>::SetUp();
        init_ascii_LETTERS_arrays(charset_settings{});
        sort_fixed_lists();
        // 41 is not a multiple of 20, so the checks held back for each twentieth run stay silent
        // unless a test sets another number.
        input_.run_counter = 41;
    }
    // The findings' texts in UTF-8, in order.
    std::vector<std::string> texts() {
        // Running this performs the checks. The whole findings are added to findings_ as well,
        // which is not emptied between calls, so tests that read icons or captions do so after the
        // first call.
        std::vector<std::string> out;
        maintainer_checks(input_, [&](const check_finding& f) {
            out.push_back(test::u8_of_cp(f.text));
            findings_.push_back(f);
        });
        return out;
    }
    // It holds views of the tables and not copies of them.
    maintainer_check_input input_;
    std::vector<check_finding> findings_;
};

// The two-word table is walked twice. A null value is reported in the first pass, and the word
// check of the second has nothing to compare, so one finding is expected and not two.
TEST_F(MaintainerChecks, AKeyAloneInTheTwoWordTableLacksItsCommentInTheFirstPassOnly) {
    const Table no({{"2котка_спи", nullptr}});
    input_.concat_no = no.records();
    EXPECT_EQ(texts(), std::vector<std::string>{"Missing comment in stress_concat_NO! 2котка_спи"});
    ASSERT_EQ(findings_.size(), 1U);
    EXPECT_EQ(findings_[0].icon, platform::MB_ICONERROR);
    EXPECT_EQ(findings_[0].caption, "Oops!");
}

TEST_F(MaintainerChecks, OnlyTheListedKeysMayHoldLatinLetters) {
    // The listed key passes in small letters and in capitals, but one more letter makes it an
    // unlisted key. The first and third rows differ only in case and still give no duplicate
    // finding; another key stands between them, unlike the neighbours in the next test. The last
    // row gives two findings: its value has a Latin y, and with that letter it no longer equals
    // the first word.
    const Table no({{"2а_не_privateer", "н`е"},
                    {"2а_не_privateerx", "н`е"},
                    {"2А_НЕ_PRIVATEER", "н`е"},
                    {"1котка_спи", "к`отка y"}});
    input_.concat_no = no.records();
    EXPECT_EQ(texts(),
              (std::vector<std::string>{"Latin in TOKEN in stress_concat_NO! 2а_не_privateerx",
                                        "Latin in COMMENT in stress_concat_NO! 1котка_спи",
                                        "Wrong index or word in stress_concat_NO! 1котка_спи"}));
}

TEST_F(MaintainerChecks, TheTwoWordTablesRecordsAreCheckedWordByWord) {
    const Table no({{"2котка_спи", "сп`и"},   // passes
                    {"2котка_Спи", "сп`и"},   // duplicate, case aside; passes
                    {"1котка_спи", "к`уче"},  // wrong word
                    {"3котка_спи", "сп`и"},   // no third word: no word check
                    {"0котка_спи", "сп`и"},   // digit 0: no target
                    {"2под_пот", "#п`от"},    // an allowed pair, after a flag
                    {"1без_бес", "б`ес"},     // allowed for this table
                    {"2а_б", "##"},           // only flags: no word check
                    {"котка_спи", "сп`и"},    // no digit
                    {"1котка", "к`отка"}});   // a single word
    input_.concat_no = no.records();
    // Findings come pass by pass, not row by row. The first pass gives the duplicate and the
    // missing digit; the second gives the wrong word, the missing digit again and the single word,
    // which is why "котка_спи" appears twice. For the wrong word, digit 1 picks "котка", while
    // "к`уче" without its stress mark is "куче".
    EXPECT_EQ(texts(), (std::vector<std::string>{
                           "DUPL in same file B_STR_CONCAT_NO.TXT 2котка_Спи\r\n",
                           "Token not starting with number in stress_concat_NO котка_спи\r\n",
                           "Wrong index or word in stress_concat_NO! 1котка_спи",
                           "Token not starting with number in stress_concat_NO котка_спи\r\n",
                           "Single word is in stress_concat_NO! 1котка к`отка"}));
}

TEST_F(MaintainerChecks, TheContextTablesWordChecksRunOnEveryTwentiethRunOnly) {
    // On a run that checks words, the first row fails and "1ключ" is a single word. The four rows
    // between them pass the comparison: their flags, stress marks, digits and hyphens must not be
    // taken for a different word.
    const Table concat({{"1котка_спи", "к`уче"},
                        {"1котка_спи_", "1@к`отка"},
                        {"1e4_спи", "e4"},
                        {"1с_теб", "с`ъс"},
                        {"1c3-d5_x", "c3-d5x"},
                        {"1ключ", "кл`юч"},
                        {"2котка", nullptr},
                        {"котка", "к`отка"}});
    input_.concat = concat.records();
    // These two findings need no word comparison, so they come on run 41 as well as on run 40.
    const std::vector<std::string> every_run = {
        "Missing comment in stress_concat 2котка\r\n",
        "Token not starting with number in stress_concat котка\r\n"};
    EXPECT_EQ(texts(), every_run);
    // The movability finding depends on the stress tables, which these tests leave empty.
    input_.run_counter = 40;
    // Run 40 is a multiple of 20, so the word checks join in. The findings then follow the order
    // of the rows, which puts the two word findings before the two that come on both runs.
    std::vector<std::string> found;
    for (const std::string& f : texts())
        if (!f.starts_with("Word in stress_concat not is_stress_movable!")) found.push_back(f);
    EXPECT_EQ(found, (std::vector<std::string>{
                         "Wrong index or word in stress_concat!\r\n\r\n 1котка_спи к`уче (start: "
                         "котка) (clean_fix: куче)",
                         "Single word is in stress_concat! 1ключ кл`юч",
                         "Missing comment in stress_concat 2котка\r\n",
                         "Token not starting with number in stress_concat котка\r\n"}));
}

TEST_F(MaintainerChecks, ALongFindingIsCutToTheBufferOfItsBox) {
    std::string key = "1";
    // The key is 201 characters long, so the message passes the limit and the stored text must
    // have exactly the size of the cut. The Latin key draws two findings, where the Cyrillic key
    // alone in the first test drew one.
    for (int i = 0; i < 200; ++i) key += "x";
    const Table no({{key.c_str(), nullptr}});
    input_.concat_no = no.records();
    const std::vector<std::string> found = texts();
    ASSERT_EQ(found.size(), 2U);
    EXPECT_EQ(findings_[0].text.size(), CHECK_FINDING_CUT);
    EXPECT_TRUE(found[0].starts_with("Missing comment in stress_concat_NO! 1xxx"));
}

TEST_F(MaintainerChecks, TheErrorTableAndTheLatinSpeechTable) {
    // The x is no digit, the second row has no value and the third passes.
    const Table err({{"x_грешка", "коментар"}, {"2а_б", nullptr}, {"2в_г", "коментар"}});
    // "And" repeats its neighbour case aside and also ends with a space, so it gives two findings.
    // An empty value, as for "the", is reported as lacking stress, while a null one, as for "ok",
    // is a missing comment. "des" has no stress mark either and still passes. In "xyz" the mark
    // stands before a consonant.
    const Table latin({{"and", "`енд"},
                       {"And", "`енд "},
                       {"the", ""},
                       {"de", "д`ъ"},
                       {"des", "де"},
                       {"home", "х`оум_"},
                       {"jo`b", "дж`об"},
                       {"ok", nullptr},
                       {"xyz", "кс`ks"}});
    input_.concat_err = err.records();
    input_.audio_latin = latin.records();
    EXPECT_EQ(texts(), (std::vector<std::string>{
                           "Token not starting with number in stress_concat_ERR x_грешка\r\n",
                           "Missing comment in stress_concat_ERR 2а_б\r\n",
                           "DUPL in same file audio_replace_latin And\r\n",
                           "audio_replace_latin comment ENDING WITH SPACE And\r\n",
                           "missing stress in audio_replace_latin the \r\n",
                           "UNDERSCORE in comment in audio_replace_latin home\r\n",
                           "stress in word in audio_replace_latin jo`b\r\n",
                           "missing comment in audio_replace_latin ok\r\n",
                           "wrong stress in audio_replace_latin xyz\r\n"}));
}

TEST_F(MaintainerChecks, TheSettingsFindingsComeFirstAsWarnings) {
    // 60 is a multiple of 20, which the reminder needs. The two numbers below are one above their
    // limits, so the later calls with 1580000 and 200000 show that the limits themselves still
    // pass.
    input_.run_counter = 60;
    input_.full_forms = 1580001;
    input_.english_a_or_b = true;
    input_.max_unique_tokens = 200001;
    const std::vector<std::string> found = texts();
    EXPECT_EQ(found, (std::vector<std::string>{
                         "(REMINDING EVERY 20 RUNS) csb_11_(9_end).1.txt is MISSING, restore it "
                         "and restart the progam",
                         "a.txt or b.txt not empty!",
                         "MAX_UNIQUE_TOKENS > 200000, fix it unless you make stats for the whole "
                         "corpus!"}));
    EXPECT_EQ(findings_[0].caption, "Oops!");
    EXPECT_EQ(findings_[1].caption, "Warning!");
    // This loop has to stand before the next call of texts(), which would add to findings_.
    for (const check_finding& f : findings_) EXPECT_EQ(f.icon, platform::MB_ICONWARNING);
    // Not on another run, not with fewer forms, not with the table loaded, not at the limits.
    input_ = {};
    input_.run_counter = 61;
    input_.full_forms = 1580001;
    EXPECT_TRUE(texts().empty());
    input_.run_counter = 60;
    input_.full_forms = 1580000;
    input_.max_unique_tokens = 200000;
    EXPECT_TRUE(texts().empty());
    input_.full_forms = 1580001;
    // The count of forms is above the limit and the run is a twentieth one, so the loaded table is
    // the one thing that silences the reminder.
    input_.first_corpus_table = true;
    EXPECT_TRUE(texts().empty());
}

TEST_F(MaintainerChecks, ProgressComesEveryThousandAndEveryFiveThousandRecords) {
    std::vector<std::string> keys;
    for (int i = 0; i < 5000; ++i) keys.push_back("1w" + std::to_string(100000 + i));
    std::vector<arl_rec> records;
    // The pointers are taken after keys is complete, because a growing vector would move its
    // strings.
    for (const std::string& k : keys) records.push_back({k.c_str(), "@"});
    // Both tables share the same 5000 records, so the progress lines differ by table only in how
    // often they come.
    input_.concat_no = records;
    input_.concat = records;
    std::vector<std::string> seen;
    maintainer_checks(
        input_, [](const check_finding&) {},
        [&](std::size_t index, std::size_t count, const char* key) {
            seen.push_back(std::to_string(index) + "/" + std::to_string(count) + " " + key);
        });
    // The index counts from 0, so the thousandth record is 999. The two-word table reports five
    // times, at 999 to 4999, and in one of its two passes only. The context table reports once, at
    // its 5000th record, which makes the last line appear twice.
    EXPECT_EQ(seen, (std::vector<std::string>{"999/5000 1w100999", "1999/5000 1w101999",
                                              "2999/5000 1w102999", "3999/5000 1w103999",
                                              "4999/5000 1w104999", "4999/5000 1w104999"}));
}

}  // namespace

// The tables the build ships in the start folder (the two- and three-word and the context stress
// tables; no Latin speech table is shipped) pass every table check on a twentieth run.
class ShippedTablesChecks : public test::RealStartTest {};

TEST_F(ShippedTablesChecks, TheShippedStressAndSpeechTablesGiveNoFindingOnRunForty) {
    maintainer_check_input in = loaded_check_input();
    // Without these checks an empty table would pass below with nothing examined.
    EXPECT_FALSE(in.concat_no.empty());
    EXPECT_FALSE(in.concat.empty());
    // Only the tables: the settings' warnings are not asked for here.
    in.run_counter = 40;
    // Run 40 is also a run of the forms reminder, so the count is set to 0 to keep it quiet.
    in.full_forms = 0;
    in.english_a_or_b = false;
    in.max_unique_tokens = 0;
    std::vector<std::string> found;
    maintainer_checks(in, [&](const check_finding& f) { found.push_back(test::u8_of_cp(f.text)); });
    // The message is built only on failure, when found has a first element.
    EXPECT_TRUE(found.empty()) << found.size() << " findings, the first: " << found.front();
}
