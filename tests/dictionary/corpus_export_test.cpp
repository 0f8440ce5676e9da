// SPDX-License-Identifier: GPL-2.0-or-later
// The corpus-dictionary export over the start folder's morphology, a small aligned table and
// corpus sets of the test's own, everything written into a temporary data folder: the entry
// names, the RTF files and their folders, the batch's files and the lines they get.
#include "dictionary/corpus_export.h"
#include "dictionary/corpus_export_batch.h"
#include "foundation/base/options.h"
#include "foundation/base/run_state.h"
#include "foundation/files/folders.h"
#include "foundation/store/word_store.h"
#include "platform/memory_backend.h"
#include "platform/memory_pane.h"
#include "tests/engine/engine_fixture.h"
#include "tests/support/files.h"
#include "tests/support/literals.h"
#include "tests/support/mini_corpus.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using test::cp;

// ---- the entry name ----

TEST(CorpusEntryName, ASummaryThatMakesTheNameTooLongIsCutToEndWithTheEllipsis) {
    // The summary is the part that gives way: the word in front and the sign and counts behind
    // stay whole. The last row is eight bytes over the limit.
    struct row {
        const char* name;
        std::size_t summary_length;
        bool cut;
    };
    const std::string word = "water [wota]";
    const std::string tail = " + 3-4";
    // "water [wota]" (13 bytes here), two blanks, the summary and the tail: 122 at 101.
    const std::size_t fits = EXPORT_NAME_MAX - word.size() - 2 - tail.size();
    for (const row& r : {row{"fits exactly", fits, false}, row{"one too many", fits + 1, true},
                         row{"a name of 130", fits + 8, true}}) {
        SCOPED_TRACE(r.name);
        const std::string summary(r.summary_length, 'n');
        // The rank of 12,000 and the hard flag are passed but do not show, because a name with a
        // summary has no place for them.
        const std::string name = corpus_entry_name(word, summary, '+', 3, 4, 12'000, false);
        EXPECT_EQ(name.size(),
                  r.cut ? EXPORT_NAME_MAX : word.size() + 2 + r.summary_length + tail.size());
        EXPECT_TRUE(name.starts_with(word + "  nnn"));
        EXPECT_TRUE(name.ends_with(tail));
        // The byte just before the tail is the last one of the summary part: the one-byte ellipsis
        // after a cut, otherwise still an "n".
        EXPECT_EQ(name[name.size() - tail.size() - 1] == EXPORT_ELLIPSIS, r.cut);
    }
}

TEST(CorpusEntryName, WithoutASummaryTheNameGivesRankHardMarkAndCounts) {
    // The rank is given in whole thousands, rounded down: 45,678 becomes 45, and 999 becomes 0 on
    // the next line, where the exclamation mark stands for the hard flag.
    EXPECT_EQ(corpus_entry_name("xyzzy", "", '-', 0, 0, 45'678, false), "__xyzzy 45 - 0-0");
    EXPECT_EQ(corpus_entry_name("water", "", '+', 2, 5, 999, true), "__water 0! + 2-5");
    // Without a summary the two underscores count towards the limit, so a long word loses two more
    // letters, and the rank and counts fall off the end.
    const std::string long_word(130, 'w');
    EXPECT_EQ(corpus_entry_name(long_word, "", '-', 0, 0, 0, false),
              "__" + std::string(EXPORT_NAME_MAX - 2, 'w'));
    // a word too long for any summary: the name is simply cut
    EXPECT_EQ(corpus_entry_name(long_word, "n1", '-', 0, 0, 0, false),
              long_word.substr(0, EXPORT_NAME_MAX));
}

// ---- the bucket files ----

TEST(CorpusExportBuckets, TheTopShareLineGoesWhereTheTotalShareAndRanksSayAtTheirLimits) {
    // The share is handed over apart from the counts and need not agree with them: 3 of 21 would
    // be 14.3 per cent, while that row tests exactly 15. This lets a row sit right on a limit.
    struct row {
        const char* name;
        int total;
        double share;
        std::vector<std::uint32_t> counts;
        std::vector<int> buckets;
    };
    // With a share of 100, totals of 1 and 20 go to buckets 8 and 23; from 21 on the share
    // decides. Buckets 0 to 7 all take 4.9, but at 15 the first four drop out and 10 joins. From
    // 10 upwards a higher share reaches further: 35 gets to 14 and 95 to 22. The last row, with
    // 19, 9, 9 and 4 behind its first count, gets none of the buckets from 30 on.
    const std::vector<row> rows = {
        {"no citation", 0, 0, {}, {}},
        {"one citation", 1, 100, {1}, {8, 23}},
        {"twenty citations", 20, 100, {20}, {8, 23}},
        {"21 and a share just below 5", 21, 4.9, {1, 1}, {0, 1, 2, 3, 4, 5, 6, 7}},
        {"21 and a share of exactly 15", 21, 15, {3, 2}, {4, 5, 6, 7, 10}},
        {"the ranks of a well-spread word",
         100,
         95,
         {95, 70, 40, 30, 20, 9, 8, 7, 6, 1, 0, 0, 0, 0, 0},
         {10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 30, 31, 32, 33,
          34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50}},
        {"ranks just below their steps", 100, 35, {35, 19, 9, 9, 4, 0, 0, 4}, {10, 11, 12, 13, 14}},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        std::vector<g_rec> ranked;
        for (std::uint32_t c : r.counts) ranked.push_back({"a", c});
        EXPECT_EQ(top_share_buckets(r.total, r.share, ranked), r.buckets);
    }
}

TEST(CorpusExportBuckets, TheTotalsLineGoesToTheRecognisedShareBucketsFromTwentyCitations) {
    // Below 20 citations there is no bucket even for a share of 0. The buckets are nested and
    // their upper limits are exclusive: 9.99 goes to 61 and the four after it, exactly 10 leaves
    // 61 out, and exactly 50 leaves the last one too.
    EXPECT_EQ(recognised_buckets(19, 0), std::vector<int>{});
    EXPECT_EQ(recognised_buckets(20, 9.99), (std::vector<int>{61, 62, 63, 64, 65}));
    EXPECT_EQ(recognised_buckets(20, 10), (std::vector<int>{62, 63, 64, 65}));
    EXPECT_EQ(recognised_buckets(500, 49.9), std::vector<int>{65});
    EXPECT_EQ(recognised_buckets(500, 50), std::vector<int>{});
}

// ---- the export ----

class CorpusExport : public test::RealStartTest, public test::MiniCorpus {
protected:
    // The counts are set to 0 after the base set-up, so that the citations come from this
    // fixture's table alone. Both sentences of that table hold "вода", which the corpus set file
    // gives as a translation of "water", so the default word has two citations and both are
    // recognised.
    void SetUp() override {
        RealStartTest::SetUp();
        for (c_glob_rec& d : c_glob) d.count = 0;
        for (cs_glob_rec& d : cs_glob_bulk) d.count = 0;
        data_ = std::make_unique<test::TempFolder>("corpus_export");
        dir_altA = data_->path().string();
        table({"001.1_The_water_is_cold", "002.1_Fresh_water"},
              {"1 Водата е студена. 0", "1 Прясна вода. 0"});
        file("c_c11", "water", "вода");
        setup_.output = &output_;
        setup_.statistics = &statistics_;
    }
    void TearDown() override {
        // The global tables point into pairs_ and texts_, which die with the fixture, so their
        // counts must be 0 before the next test runs.
        for (cs_glob_rec& d : cs_glob_bulk) d.count = 0;
        data_.reset();
        RealStartTest::TearDown();
    }

    // Aligned table n (the first unless said): English keys and Bulgarian sides (UTF-8), in
    // this order.
    void table(const std::vector<const char*>& en, const std::vector<const char*>& bg,
               std::size_t n = 0) {
        // A second call for the same table replaces its pairs. The strings of the first call stay
        // in texts_ until the fixture ends, which does no harm to the new pairs.
        std::vector<arl3_rec>& pairs = pairs_[n];
        pairs.clear();
        // Both lists are walked by the length of the English one, so the Bulgarian list must be at
        // least as long.
        for (std::size_t i = 0; i < en.size(); ++i) {
            // The record keeps bare pointers into texts_. A deque does not move its elements when
            // it grows at the end, so pointers taken earlier stay valid; in a vector, growth would
            // move short strings and leave them dangling.
            const char* e = texts_.emplace_back(cp(en[i])).c_str();
            pairs.push_back({e, texts_.emplace_back(cp(bg[i])).c_str(), '.', '.'});
        }
        // The address is taken after the loop because push_back may move the vector's storage.
        cs_glob_bulk[n].items = pairs.data();
        cs_glob_bulk[n].count = static_cast<std::int32_t>(pairs.size());
    }

    fs::path data(const char* relative) const { return data_->path() / relative; }

    // Runs the batch over the words, one a line: the batch's result.
    corpus_export_batch_result batch(const std::string& list) {
        // The list is written as it stands, without conversion, so a test decides its line ends
        // and blank lines itself. The results go to a folder named after the list file with the
        // suffix added, where result_file() looks for them.
        test::write_file(data("words.txt"), list);
        return export_word_list(data("words.txt").string(), setup_);
    }
    std::string result_file(std::string_view name) const {
        return test::read_file(data_->path() / ("words.txt" + std::string(EXPORT_BATCH_SUFFIX)) /
                               std::string(name));
    }

    std::unique_ptr<test::TempFolder> data_;
    std::deque<std::string> texts_;
    // One vector for each global table, so that filling one table leaves the pointers of the
    // others valid.
    std::array<std::vector<arl3_rec>, gl_cs_bulk_ct> pairs_;
    platform::MemoryPane output_;
    platform::MemoryPane statistics_;
    corpus_export_setup setup_;
};

// The list has four lines but counts as three words, since the blank one is skipped. The third
// word tries to climb out of the folder: its slash becomes an underscore, which makes "../x" the
// plain file name ".._x".
TEST_F(CorpusExport, TheBatchOpensItsFilesAndWritesAnEntryPerWordInsideTheDataFolder) {
    const fs::path before = fs::current_path();
    const corpus_export_batch_result r = batch("water\r\nxyzzy\r\n\r\n../x\r\n");
    EXPECT_EQ(fs::current_path(), before);
    EXPECT_TRUE(r.started);
    EXPECT_EQ(r.words, 3);
    const std::set<std::string> files = test::names_in(data("words.txt_res"));
    // Bucket numbers have gaps, and a number without a file name gets no file. The 55 are the
    // numbers that do have one, which is why _bucket_09.txt must be missing.
    EXPECT_EQ(files.size(), static_cast<std::size_t>(EXPORT_BATCH_FILES) + 55);
    EXPECT_TRUE(files.contains("_summary.txt"));
    EXPECT_TRUE(files.contains("_bucket_92.txt"));
    EXPECT_FALSE(files.contains("_bucket_09.txt"));
    // "/" and ".." never leave the folder
    EXPECT_EQ(test::names_in(data("rtf")),
              (std::set<std::string>{".._x.rtf", "water.rtf", "xyzzy.rtf"}));
    EXPECT_FALSE(fs::exists(data("x.rtf")));
    EXPECT_FALSE(fs::exists(data_->path().parent_path() / "x.rtf"));
    const std::set<std::string> named = test::names_in(data("rtf_"));
    ASSERT_EQ(named.size(), 3u);
    for (const std::string& n : named) EXPECT_EQ(n.find('/'), std::string::npos) << n;
    // words no list holds: the rank of an unlisted word in thousands, no dictionary entry
    EXPECT_TRUE(named.contains("__.._x 600 - 0-0.rtf")) << *named.begin();
    EXPECT_TRUE(named.contains("__xyzzy 600 - 0-0.rtf")) << *named.begin();
    const std::string summary = result_file("_summary.txt");
    // A word without any candidate is marked BAD in the summary.
    EXPECT_NE(summary.find("xyzzy BAD\r\n\r\n"), std::string::npos) << summary;
    EXPECT_EQ(summary.find("water BAD"), std::string::npos) << "water has a candidate";
    // every line of the headers file is the word's header
    EXPECT_TRUE(result_file("_headers.txt").starts_with("water  "));
}

TEST_F(CorpusExport, AStopBetweenWordsEndsTheBatchWithItsFilesClosed) {
    gl_cancel = 1;  // left from an earlier run: not this batch's
    // The event is queued before the call and runs when the batch handles its waiting events. The
    // flag set above must be cleared by then, and this second one is seen before the first word is
    // exported. Its files already exist at that point, but the rtf folder does not.
    platform::memory_backend().post_event([] { gl_cancel = 1; });
    const corpus_export_batch_result r = batch("water\r\nmilk\r\n");
    EXPECT_TRUE(r.started);
    EXPECT_TRUE(r.cancelled);
    EXPECT_EQ(r.words, 0);
    // The batch clears the flag on its way out, so the stop does not carry over to the next run.
    EXPECT_EQ(gl_cancel, 0);
    EXPECT_FALSE(fs::exists(data("rtf")));
    EXPECT_EQ(test::names_in(data("words.txt_res")).size(),
              static_cast<std::size_t>(EXPORT_BATCH_FILES) + 55);
    EXPECT_EQ(result_file("_summary.txt"), "");
}

TEST_F(CorpusExport, AListThatCannotBeReadStartsNothing) {
    // The list is missing from the folder, so the call must give up before it makes the result
    // folder.
    const corpus_export_batch_result r = export_word_list(data("none.txt").string(), setup_);
    EXPECT_FALSE(r.started);
    EXPECT_FALSE(fs::exists(data("none.txt_res")));
}

// Every file of the batch open in a folder of the test, read back after the call.
class ExportFiles {
public:
    explicit ExportFiles(const fs::path& folder) : folder_(folder) {
        fs::create_directories(folder);
        // Files are opened under the names the export itself gives. A bucket number with an empty
        // name is skipped here and again in files().
        for (int i = 0; i < EXPORT_BATCH_FILES; ++i) open(export_batch_file_name(i));
        for (int i = 0; i < static_cast<int>(EXPORT_BUCKETS); ++i)
            if (const std::string name = export_bucket_file_name(i); !name.empty()) open(name);
    }
    // The struct borrows its handles: they stay owned by files_ and are closed when this object
    // goes, so it must outlive the export call that uses them.
    corpus_export_files files() const {
        corpus_export_files f;
        f.log_summary = at("_summary.txt");
        f.log_complete = at("_totals_complete.txt");
        f.log_capped = at("_totals_capped.txt");
        f.pairs_left1 = at("_pairs_left1.txt");
        f.pairs_left2 = at("_pairs_left2.txt");
        f.pairs_right1 = at("_pairs_right1.txt");
        f.pairs_right2 = at("_pairs_right2.txt");
        f.log_files = at("_files.txt");
        f.line_extra = at("_line_extra.txt");
        f.line_translations = at("_line_translations.txt");
        f.context_long = at("_context_long.txt");
        f.context_short = at("_context_short.txt");
        f.ctx_left1 = at("_context_left1.txt");
        f.ctx_right1 = at("_context_right1.txt");
        f.header_dump = at("_headers.txt");
        for (int i = 0; i < static_cast<int>(EXPORT_BUCKETS); ++i)
            if (const std::string name = export_bucket_file_name(i); !name.empty())
                f.buckets[static_cast<std::size_t>(i)] = at(name);
        return f;
    }
    // The file's text in UTF-8 (the export flushes every line).
    std::string operator[](std::string_view name) const {
        // The export writes in the code page, so the bytes are converted before they are compared
        // with the UTF-8 literals. Reading works while the handle is still open.
        return test::u8_of_cp(test::read_file(folder_ / std::string(name)));
    }
    std::string bucket(int i) const { return (*this)[export_bucket_file_name(i)]; }

private:
    void open(std::string_view name) {
        // Binary mode keeps the \r\n pairs as the export wrote them, so the expected texts can be
        // compared byte for byte.
        files_.emplace(std::string(name),
                       FilePtr(std::fopen((folder_ / std::string(name)).c_str(), "wb")));
    }
    // map::at throws for a name that was not opened, so a name misspelt in files() fails the test
    // instead of passing a null handle.
    std::FILE* at(std::string_view name) const { return files_.at(std::string(name)).get(); }

    fs::path folder_;
    std::map<std::string, FilePtr> files_;
};

TEST_F(CorpusExport, AWordWithCitationsGetsItsLinesInEveryFileAndTwoEntries) {
    ExportFiles out(data("out"));
    // The totals start above zero to show that a call adds to them: hits go from 10 to 12, grey
    // stays at 3 because both citations are recognised, and the table runs go from 4 to 5.
    corpus_export_totals totals{10, 3, 4};
    EXPECT_EQ(search_EN_in_bulk2(cp("water"), setup_, out.files(), totals), 1);
    EXPECT_EQ(totals.hits, 12);
    EXPECT_EQ(totals.grey, 3);
    EXPECT_EQ(totals.table_runs, 5);

    // The percentage is taken from the running totals and not from this word: 3 of 12 is 25.
    EXPECT_NE(out["_summary.txt"].find("all 12, missing 3, ct 5, 25.000%\r\n"), std::string::npos)
        << out["_summary.txt"];
    EXPECT_NE(out["_summary.txt"].find("water 2 (2-0)/2 100.00%, missing:0\r\n"),
              std::string::npos);
    EXPECT_NE(out["_summary.txt"].find("water вода 2 100.00%\r\n"), std::string::npos);
    EXPECT_EQ(out["_totals_complete.txt"], "water 2 (2-0)/2 100.00%, missing:0\r\n");
    EXPECT_EQ(out["_totals_capped.txt"], "");
    EXPECT_EQ(out["_line_translations.txt"], "water вода2/100 :0/0|2/2:0 2/2:0\r\n");
    // the extra line keeps the translations and adds the glosses (none here)
    EXPECT_EQ(out["_line_extra.txt"], out["_line_translations.txt"]);
    // The word before "water" differs in the two sentences, so there are two pairs of one. On the
    // right there is one pair, because "Fresh_water" ends with the word.
    EXPECT_EQ(out["_pairs_left1.txt"], "Fresh_water 1\r\nThe_water 1\r\n");
    EXPECT_EQ(out["_pairs_right1.txt"], "water_is 1\r\n");
    EXPECT_EQ(out["_context_left1.txt"], "water |Fresh| 1\r\nwater |The| 1\r\n");
    // A group opens with two numbers and then lists neighbours with their counts. "Fresh" and
    // "The" stand before the word, "is" follows it, "cold" comes second after it, and "is_cold" is
    // the two together. The groups of 0/0 found no neighbour.
    EXPECT_EQ(out["_context_long.txt"],
              "water 2/2 Fresh1 The1 |1/1 is1 |0/0 |1/1 cold1 |0/0 |1/1 is_cold1\r\n");
    EXPECT_EQ(out["_context_short.txt"], out["_context_long.txt"]);
    // Two citations fall in the range of 1 to 20, so the line goes to buckets 8 and 23, as in the
    // bucket test above.
    EXPECT_EQ(out.bucket(8), "water  100% of 2  (1 bg)  вода2\r\n");
    EXPECT_EQ(out.bucket(23), out.bucket(8));
    EXPECT_EQ(out.bucket(10), "") << "a word of few citations is not ranked by its share";
    // The orphans are the lemmas of the Bulgarian sides that are not candidates for the word, here
    // one from each sentence.
    EXPECT_EQ(out.bucket(90), "water пресен1 студен1\r\n");
    EXPECT_TRUE(out["_headers.txt"].starts_with("water  ")) << out["_headers.txt"];

    // Two orphan lists are written, and a list takes its file name from its measuring line. The
    // empty one has no such line, which leaves just the extension.
    EXPECT_EQ(test::names_in(data("rtf_BG_MISSING")),
              (std::set<std::string>{".txt", "001_water  2(100)(0) пресен1 студен1.txt"}));
    // The name goes to the code page and back, the same way the export's own text travels before
    // it becomes a file name.
    EXPECT_EQ(test::u8_of_cp(
                  test::read_file(data("rtf_BG_MISSING") /
                                  test::u8_of_cp(cp("001_water  2(100)(0) пресен1 студен1.txt")))),
              "пресен 1\r\nстуден 1\r\n");

    // The named entry, beside the plain one, has the generated line.
    const std::set<std::string> named = test::names_in(data("rtf_"));
    ASSERT_EQ(named.size(), 1u);
    EXPECT_TRUE(named.begin()->ends_with(" 2-2.rtf")) << *named.begin();
    EXPECT_TRUE(named.begin()->starts_with("water")) << *named.begin();
    const std::string plain = test::read_file(data("rtf/water.rtf"));
    const std::string full = test::read_file(data("rtf_") / *named.begin());
    EXPECT_EQ(plain.find("Slovo Dictionary"), std::string::npos);
    EXPECT_NE(full.find("Slovo Dictionary, "), std::string::npos);
    EXPECT_NE(full.find(", v4.88"), std::string::npos);
    // The folder for hard words is not made, since "water" is not in the hard list here.
    EXPECT_FALSE(fs::exists(data("rtf_!")));
}

// Pairs of one sentence each in a file of their own, so that no per-file cap cuts them.
std::vector<const char*> keys(int n) {
    // The ids differ before the full stop, which is the part that tells the files apart. There are
    // ten entries, so n must be between 0 and 10.
    static const char* const all[] = {"001.1_The_water_is_cold", "002.1_The_water_is_cold",
                                      "003.1_The_water_is_cold", "004.1_The_water_is_cold",
                                      "005.1_The_water_is_cold", "006.1_The_water_is_cold",
                                      "007.1_The_water_is_cold", "008.1_The_water_is_cold",
                                      "009.1_The_water_is_cold", "00a.1_The_water_is_cold"};
    return {all, all + n};
}

TEST_F(CorpusExport, AnOrphanAsFrequentAsTheTopCandidateMakesAGapLineFromTenCitations) {
    // "Студен" occurs in both Bulgarian texts, so its count equals the number of pairs, while
    // "вода" is counted in the first with_water pairs only. That lets a row set the two counts
    // apart.
    struct row {
        const char* name;
        int pairs;
        int with_water;  // the first pairs say "вода", the others only "студено"
        const char* gap;
        bool few;
    };
    // Nine citations give no line although the orphan is as frequent as the candidate. At ten, an
    // equal count is enough for bucket 80. With "вода" met twice against 10 for the orphan, the
    // same line goes to bucket 81 as well.
    const row rows[] = {
        {"nine citations", 9, 9, "", false},
        {"ten citations, the orphan as frequent", 10, 10, "water вода 10 студен 10\r\n", false},
        {"the top candidate met twice", 10, 2, "water вода 2 студен 10\r\n", true},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        std::vector<const char*> bg;
        for (int i = 0; i < r.pairs; ++i)
            bg.push_back(i < r.with_water ? "1 Водата е студена. 0" : "1 Студено е. 0");
        table(keys(r.pairs), bg);
        // Each row writes into a folder of its own, so the lines of one row cannot be read as
        // those of another.
        ExportFiles out(data(r.name));
        corpus_export_totals totals;
        search_EN_in_bulk2(cp("water"), setup_, out.files(), totals);
        EXPECT_EQ(out.bucket(80), r.gap);
        EXPECT_EQ(out.bucket(81), r.few ? r.gap : "");
    }
}

// The running grey count grows at every table end by the grey count of the call so far.
TEST_F(CorpusExport, TwoTablesAddTheGreyCountOfBothAfterTheSecond) {
    table({"001.1_The_water_is_cold", "002.1_Salt_water"}, {"1 Водата е студена. 0", "1 Сол. 0"});
    // This fills the second table. The first one must hold pairs as well, because the export does
    // nothing when that one is empty.
    table({"001.1_Fresh_water"}, {"1 Нещо друго. 0"}, 1);
    ExportFiles out(data("out"));
    corpus_export_totals totals;
    EXPECT_EQ(search_EN_in_bulk2(cp("water"), setup_, out.files(), totals), 1);
    EXPECT_EQ(totals.hits, 3);
    // After the first table the call has met one grey citation and adds 1. After the second it has
    // met two and adds 2, which makes 3 although only two citations are grey.
    EXPECT_EQ(totals.grey, 1 + 2);
    EXPECT_EQ(totals.table_runs, 2);
    // One citation of three has the candidate, 33 per cent, and the other two make 67. The parts
    // of the two tables are joined by a hyphen.
    EXPECT_EQ(out["_line_translations.txt"], "water вода1/33 :2/67|1/2:0 2/2:0-1/1:0 1/1:0\r\n");
}

TEST_F(CorpusExport, APerFileCapOfNoneSkipsEveryPairWithOneMarkPerFile) {
    // Both settings are needed here: the switch turns the per-file cap on, and the 0 lets no pair
    // of a file through.
    gl_RTF_FILE_LIMIT_MANY = 0;
    gl_SEARCH_IN_C_LIMITED = 1;
    table({"001.1_The_water_is_cold", "001.2_Cold_water", "002.1_Fresh_water"},
          {"1 Водата е студена. 0", "1 Студена вода. 0", "1 Прясна вода. 0"});
    ExportFiles out(data("out"));
    corpus_export_totals totals;
    EXPECT_EQ(search_EN_in_bulk2(cp("water"), setup_, out.files(), totals), 0);
    const std::string text = test::u8(output_.text());
    std::size_t marks = 0;
    // The search goes on one character further, not past the whole mark, because two marks in a
    // row may share the \r between them.
    for (std::size_t at = text.find("\r0+\r"); at != std::string::npos;
         at = text.find("\r0+\r", at + 1))
        ++marks;
    // File 001 has two sentences with the word and file 002 has one, so three pairs are skipped
    // but two marks are printed.
    EXPECT_EQ(marks, 2u) << text;
    EXPECT_EQ(totals.hits, 0);
    // no citation yet: the share of the running totals is 0, not a division by zero
    EXPECT_NE(out["_summary.txt"].find("all 0, missing 0, ct 1, 0.000%\r\n"), std::string::npos)
        << out["_summary.txt"];
    EXPECT_EQ(out.bucket(8), "");
    // The set of names is a temporary, but it lives until the whole expression has been evaluated,
    // so the iterator is still valid when the file is read.
    EXPECT_EQ(test::read_file(data("rtf_") / *test::names_in(data("rtf_")).begin())
                  .find("Slovo Dictionary"),
              std::string::npos)
        << "no generated line without a citation";
}

// Orphan lemmas in Cyrillic take two bytes each in a file name here: a long measuring line still
// names a file the system can make.
TEST_F(CorpusExport, ALongOrphanListStillNamesAFile) {
    table({"001.1_The_water_report"},
          {"1 Правителството обсъжда икономиката, образованието, здравеопазването, "
           "земеделието, промишлеността, транспорта, енергетиката, туризма, културата и "
           "водата. 0"});
    ExportFiles out(data("out"));
    corpus_export_totals totals;
    EXPECT_EQ(search_EN_in_bulk2(cp("water"), setup_, out.files(), totals), 1);
    EXPECT_EQ(out["_summary.txt"].find("cannot create"), std::string::npos) << out["_summary.txt"];
    bool long_one = false;
    // 255 bytes is the usual limit for one file name on Linux file systems. The second condition
    // asks for more than 200, so that a name which simply dropped the list would not pass.
    for (const std::string& name : test::names_in(data("rtf_BG_MISSING"))) {
        EXPECT_LE(name.size(), 255u);
        long_one = long_one || (name.starts_with("001_water  1(100)(0) ") && name.size() > 200);
    }
    EXPECT_TRUE(long_one) << "the list names its file";
}

TEST_F(CorpusExport, AnOrphanFileThatCannotBeMadeIsLoggedAndTheEntryStillWritten) {
    // Without citations both orphan lists are empty, so both files would be named ".txt"; a
    // folder of that name stands in the way.
    table({"001.1_Fresh_milk"}, {"1 Прясно мляко. 0"});
    fs::create_directories(data("rtf_BG_MISSING/.txt"));
    // Only the summary log is set. The export runs with the other files left out, as the tests
    // further down do when they pass an empty struct.
    corpus_export_files files;
    const fs::path log = data("summary.txt");
    FilePtr summary(std::fopen(log.c_str(), "wb"));
    files.log_summary = summary.get();
    corpus_export_totals totals;
    EXPECT_EQ(search_EN_in_bulk2(cp("water"), setup_, files, totals), 0);
    // Closing the log flushes it, so what is read next is complete.
    summary.reset();
    EXPECT_NE(test::read_file(log).find("water: cannot create rtf_BG_MISSING/.txt\r\n"),
              std::string::npos)
        << test::read_file(log);
    // The failure costs just the orphan file; the word's entry is written all the same.
    EXPECT_TRUE(fs::exists(data("rtf/water.rtf")));
}

TEST_F(CorpusExport, AHardWordGetsASecondCopyOfItsNamedEntry) {
    // This puts "water" on the hard list. The extra entry is then an exact copy, with the same
    // name and the same bytes, in a folder of its own.
    file("hard", "water");
    corpus_export_totals totals;
    search_EN_in_bulk2(cp("water"), setup_, {}, totals);
    const std::set<std::string> named = test::names_in(data("rtf_"));
    ASSERT_EQ(named.size(), 1u);
    EXPECT_EQ(test::names_in(data("rtf_!")), named);
    EXPECT_EQ(test::read_file(data("rtf_!") / *named.begin()),
              test::read_file(data("rtf_") / *named.begin()));
}

TEST_F(CorpusExport, AnEmptyFirstTableExportsNothing) {
    // The check comes before anything is touched: the pane keeps its text, no folder is made and
    // the running totals stay at their starting values.
    cs_glob_bulk[0].count = 0;
    output_.set_text(u"kept");
    corpus_export_totals totals{5, 1, 2};
    EXPECT_EQ(search_EN_in_bulk2(cp("water"), setup_, {}, totals), 0);
    EXPECT_EQ(output_.text(), u"kept");
    EXPECT_FALSE(fs::exists(data("rtf")));
    EXPECT_EQ(totals.hits, 5);
    EXPECT_EQ(totals.table_runs, 2);
}

TEST_F(CorpusExport, ThePanesGetTheirEventMasksBack) {
    // The two panes get different masks, so a mask given back to the wrong pane would show.
    output_.set_event_mask(platform::EVENT_CHANGE | platform::EVENT_SELECTION);
    statistics_.set_event_mask(platform::EVENT_MOUSE);
    corpus_export_totals totals;
    search_EN_in_bulk2(cp("water"), setup_, {}, totals);
    EXPECT_EQ(output_.event_mask(), platform::EVENT_CHANGE | platform::EVENT_SELECTION);
    EXPECT_EQ(statistics_.event_mask(), platform::EVENT_MOUSE);
}

}  // namespace
