// SPDX-License-Identifier: GPL-2.0-or-later
// The dictionary articles of both languages, with article sets written by the maintainer's tool
// into a temporary data folder: the streamed article, its copy and log line, the masked index,
// the lemma variants, the labels, the ready-made articles and the start-up routines.
#include "dictionary/rtf_articles.h"

#include "data/tools/rtf_index_writer.h"
#include "foundation/base/run_state.h"
#include "foundation/files/article_index.h"
#include "foundation/files/run_counter.h"
#include "platform/memory_backend.h"
#include "tests/dictionary/dictionary_fixture.h"
#include "tests/support/files.h"
#include "tests/support/temp_folder.h"

#include <filesystem>
#include <vector>

namespace {

namespace fs = std::filesystem;
using test::cp;
using test::u8;

// Runs English and Bulgarian article lookups against real files and checks what they leave behind.
// A test builds a set, writes its big file under a temporary data folder and installs its index as
// the loaded list. It then calls rtf_word or rtf_bg_word and compares the return value with the
// pane's text, the log and the copies in audio_rtf. Settings, counters and lists are globals, so
// the set has to be installed and the switches set before the lookup. Test articles are
// one-paragraph RTF documents, and their closing \par is why the expected pane text ends in a line
// break.
std::string article(std::string_view text) {
    return "{\\rtf1\\ansi " + std::string(text) + "\\par}";
}

class RtfArticles : public test::DictionaryTest {
protected:
    // Both languages are switched on and both ready-made folders exist, so a test only has to take
    // away what it wants missing. The copy folder audio_rtf is not created here, which lets tests
    // read its absence as proof that nothing was logged or copied.
    void SetUp() override {
        DictionaryTest::SetUp();
        dir_alt = folder_.path().u16string();
        OP[OPT_LOAD_ENGLISH_RTF].value = 1;
        OP[OPT_LOAD_BULGARIAN_RTF].value = 1;
        // Lookups number their log lines and copies from this counter, so expected names begin at
        // 000001.
        gl_rtf_index = 1;
        fs::create_directories(data() / "audio_rtf_new");
        fs::create_directories(data() / "rtf_bg_new");
    }

    fs::path data() const { return folder_.path(); }

    // The tool's set written into the data folder, its index installed as the loaded list.
    std::string write_set(bool english, const std::vector<tool::rtf_article>& articles) {
        // The index text holds one line per article, the key, a blank and the masked place. Blanks
        // inside a headword are stored as underscores, so the first blank is where the key ends.
        const tool::rtf_article_set set = tool::build_rtf_article_set(articles);
        const fs::path big = data() / (english ? "RTF_BIG" : "RTF_BG_BIG");
        fs::create_directories(big);
        test::write_file(big / "rtf", set.big_file);
        test::TestList& list = english ? english_index_ : bulgarian_index_;
        // Starts from an empty list, so a second call for the same language replaces the earlier
        // index instead of adding to it.
        list = test::TestList();
        std::size_t from = 0;
        while (from < set.index_text.size()) {
            const std::size_t end = set.index_text.find("\r\n", from);
            const std::string line = set.index_text.substr(from, end - from);
            const std::size_t blank = line.find(' ');
            list.add(line.substr(0, blank), line.substr(blank + 1));
            // Steps over the two characters of the line end; the loop relies on the last line
            // having one too.
            from = end + 2;
        }
        list.install(b_glob[english ? LIST_B_ENGLISH_RTF : LIST_B_BULGARIAN_RTF]);
        // The caller gets the big file's bytes to work out offsets relative to its real size.
        return set.big_file;
    }
    void english_set() {
        write_set(true, {{"cat", article("cat: a small animal")},
                         {"happy", article("happy: glad")},
                         {"it", article("it: that thing")},
                         {"o", article("o: a letter")}});
    }
    std::string log() const { return test::read_file(data() / "audio_rtf" / "___date_rtf.txt"); }
    bool copy_exists(std::string_view utf8_name) const {
        return fs::exists(data() / "audio_rtf" / fs::path(std::string(utf8_name)));
    }

    test::TempFolder folder_{"rtf_articles"};
    test::TestList english_index_, bulgarian_index_;
    platform::MemoryPane pane_{&window};
};

// The set is never opened explicitly: the lookup does it, as gl_rtf_opened shows. The copy must
// match the article byte for byte, while the pane holds the decoded text. The counter moves from 1
// to 2 even though no number is printed in the name.
TEST_F(RtfArticles, AFoundArticleIsStreamedLoggedAndCopied) {
    english_set();
    ASSERT_EQ(rtf_word(&pane_, "cat"), 1);
    EXPECT_EQ(text_of(pane_), "cat: a small animal\n");
    EXPECT_EQ(log(), "cat -\r\n");
    EXPECT_EQ(test::read_file(data() / "audio_rtf" / "cat -.rtf"), article("cat: a small animal"));
    EXPECT_EQ(gl_rtf_opened, 1);
    EXPECT_EQ(gl_rtf_index, 2u);
}

// The number has six digits and two blanks after it, and the log line and the copy of one lookup
// share it. The same word therefore gets two files instead of overwriting the first.
TEST_F(RtfArticles, WithTheIndexOnTwoLookupsGiveTwoNumberedCopies) {
    english_set();
    gl_AUDIO_OGG_INDEX = 1;
    EXPECT_EQ(rtf_word(&pane_, "cat"), 1);
    EXPECT_EQ(rtf_word(&pane_, "cat"), 1);
    EXPECT_EQ(log(), "000001  cat -\r\n000002  cat -\r\n");
    EXPECT_TRUE(copy_exists("000001  cat -.rtf"));
    EXPECT_TRUE(copy_exists("000002  cat -.rtf"));
}

TEST_F(RtfArticles, TheIndexUnmasksToWhereTheToolLaidEachArticle) {
    // The four articles cover a plain key, a Cyrillic key, a headword with a blank and a length of
    // 70,000, which does not fit in 16 bits.
    const std::vector<tool::rtf_article> articles{{"cat", article("cat")},
                                                  {cp("котка"), article("котка")},
                                                  {"ice cream", article("ice cream")},
                                                  {"z", std::string(70'000, 'z')}};
    const tool::rtf_article_set set = tool::build_rtf_article_set(articles);
    std::size_t lines = 0;
    for (std::size_t from = 0; from < set.index_text.size(); ++lines) {
        const std::size_t end = set.index_text.find("\r\n", from);
        const std::string line = set.index_text.substr(from, end - from);
        const std::size_t blank = line.find(' ');
        const std::string key = line.substr(0, blank);
        // The key takes part in unmasking, so it is passed as the index stores it, underscores
        // included; only the comparison with the headword below turns them back into blanks.
        const std::optional<article_place> place =
            unmask_article_place(key, line.substr(blank + 1));
        ASSERT_TRUE(place) << line;
        std::string headword = key;
        std::replace(headword.begin(), headword.end(), '_', ' ');
        bool matched = false;
        for (const tool::rtf_article& a : articles)
            if (a.headword == headword) {
                EXPECT_EQ(set.big_file.substr(place->offset, place->length), a.rtf) << line;
                // The place must also not be readable as it stands: for an article at offset 0
                // with length 20, the index must not say "0 20".
                EXPECT_NE(line.substr(blank + 1),
                          std::to_string(place->offset) + " " + std::to_string(place->length))
                    << "stored plain: " << line;
                matched = true;
            }
        EXPECT_TRUE(matched) << line;
        from = end + 2;
    }
    EXPECT_EQ(lines, articles.size());
    // Text that is not a masked place is refused with an empty result, not turned into a wrong
    // offset.
    EXPECT_FALSE(unmask_article_place("cat", "12345"));
}

// A read is cut at the end of the big file. For "cat" the place starts five bytes before the end
// and asks for 1000, so the copy holds those five bytes. For "dog" it starts ten bytes past the
// end, so the copy is empty, yet the lookup still returns 1 because the index has the word.
TEST_F(RtfArticles, AnOffsetPastTheEndGivesAShorterArticle) {
    const std::string big = write_set(true, {{"cat", article("cat")}});
    english_index_ = test::TestList();
    // Places are masked with the same key they are listed under, since the lookup unmasks them
    // with that key.
    english_index_.add("cat", mask_article_place("cat", {big.size() - 5, 1000}));
    english_index_.add("dog", mask_article_place("dog", {big.size() + 10, 1000}));
    english_index_.install(b_glob[LIST_B_ENGLISH_RTF]);
    EXPECT_EQ(rtf_word(&pane_, "cat"), 1);
    EXPECT_EQ(test::read_file(data() / "audio_rtf" / "cat -.rtf"), big.substr(big.size() - 5));
    EXPECT_EQ(rtf_word(&pane_, "dog"), 1);
    EXPECT_EQ(test::read_file(data() / "audio_rtf" / "dog -.rtf"), "");
}

// When the word itself has no article, a base form is tried, and the log names it in brackets
// after the word that was asked for. A word with no usable variant is logged with a leading
// underscore and returns 0.
TEST_F(RtfArticles, TheLemmaSearchFindsOneVariant) {
    english_set();
    en_bg({{"clock", "часовник"}});
    gl_TEST_SEARCH_IN_BULK_LEMMA = 1;
    struct Case {
        const char* word;
        int shown;
        const char* text;
        const char* log_line;
    };
    const Case cases[] = {
        {"happily", 1, "happy: glad\n", "happily (happy) --"},
        {"it's", 1, "it: that thing\n", "it's (it) --"},
        {"o'clock", 0, "", "_ o'clock -"},  // "clock" is no contraction: no "o"
        {"happiness", 1, "happy: glad\n", "happiness (happy) --"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        // The pane and the log are emptied for each case, because a miss leaves the pane as it was
        // and the log grows with each logged lookup.
        pane_.set_text(u"");
        fs::remove(data() / "audio_rtf" / "___date_rtf.txt");
        EXPECT_EQ(rtf_word(&pane_, c.word), c.shown);
        EXPECT_EQ(text_of(pane_), c.text);
        EXPECT_EQ(log(), std::string(c.log_line) + "\r\n");
    }
    EXPECT_TRUE(copy_exists("_ o'clock -"));  // the marker of a missing word
}

// The same word that finds "happy" with the lemma search on gives nothing here. Neither the log
// nor the folder is created, and the counter stays at 1.
TEST_F(RtfArticles, WithoutTheLemmaSearchAMissingWordLeavesNoTrace) {
    english_set();
    EXPECT_EQ(rtf_word(&pane_, "happily"), 0);
    EXPECT_FALSE(fs::exists(data() / "audio_rtf"));
    EXPECT_EQ(gl_rtf_index, 1u);
}

// The label comes from the word asked for, not from the base form whose article is shown:
// "happily" takes its translation from the hard list although the article is "happy". A word in
// hard alone gets (H), one also in hard3 gets (Hh), and gl_AUDIO_OGG_WITHOUT_H drops the mark but
// keeps the translation.
TEST_F(RtfArticles, LabelsOfHardWords) {
    english_set();
    gl_TEST_SEARCH_IN_BULK_LEMMA = 1;
    set("hard", {{"happily", "щастливо"}, {"cat", "котка"}});
    set("hard3", {{"cat", std::nullopt}});
    EXPECT_EQ(rtf_word(&pane_, "happily"), 1);
    EXPECT_EQ(rtf_word(&pane_, "cat"), 1);
    gl_AUDIO_OGG_WITHOUT_H = 1;
    EXPECT_EQ(rtf_word(&pane_, "happily"), 1);
    EXPECT_EQ(test::u8_of_cp(log()),
              "happily (happy) щастливо (H)\r\ncat котка (Hh)\r\nhappily (happy) щастливо\r\n");
}

TEST_F(RtfArticles, AWordThatCouldLeaveTheFolderReadsNoFileOutsideIt) {
    english_set();
    // The folder "a" has to exist for the path to resolve. From audio_rtf_new, "a/../../x" climbs
    // to the data folder, where x.rtf is waiting, so a result of 0 means the word was refused and
    // not that the file was missing.
    fs::create_directories(data() / "audio_rtf_new" / "a");
    test::write_file(data() / "x.rtf", article("outside"));
    test::write_file(data() / "audio_rtf_new" / "a" / "b.rtf", article("nested"));
    for (const char* word : {"a/../../x", "a/b", "a\\b"}) {
        SCOPED_TRACE(word);
        EXPECT_EQ(rtf_word(&pane_, word), 0);
        EXPECT_EQ(text_of(pane_), "");
    }
    write_set(false, {{cp("котка"), article("kotka")}});
    // The Bulgarian word begins with Cyrillic letters because rtf_bg_word turns a Latin word away
    // before it looks at any file.
    fs::create_directories(data() / "rtf_bg_new" / "ко");
    EXPECT_EQ(rtf_bg_word(&pane_, cp("ко/../../x")), 0);
    EXPECT_EQ(text_of(pane_), "");
}

// The word is not in the index, so the text can only come from audio_rtf_new. The missing
// audio_rtf folder shows that neither a log line nor a copy was made.
TEST_F(RtfArticles, AReadyMadeArticleComesFirstAndIsNotLogged) {
    english_set();
    test::write_file(data() / "audio_rtf_new" / "unlisted.rtf", article("ready"));
    EXPECT_EQ(rtf_word(&pane_, "unlisted"), 1);
    EXPECT_EQ(text_of(pane_), "ready\n");
    EXPECT_FALSE(fs::exists(data() / "audio_rtf"));
}

TEST_F(RtfArticles, BothSettingsOffReadAndWriteNothing) {
    english_set();
    write_set(false, {{cp("котка"), article("котка")}});
    OP[OPT_LOAD_ENGLISH_RTF].value = 0;
    OP[OPT_LOAD_BULGARIAN_RTF].value = 0;
    EXPECT_EQ(rtf_word(&pane_, "cat"), 0);
    EXPECT_EQ(rtf_bg_word(&pane_, cp("котка")), 0);
    EXPECT_EQ(text_of(pane_), "");
    EXPECT_FALSE(fs::exists(data() / "audio_rtf"));
}

// The Bulgarian set does list "cat", so the 0 comes from the alphabet and not from a missing
// entry. A Bulgarian miss would also have left an empty copy, which the last check rules out.
TEST_F(RtfArticles, TheWrongAlphabetReturnsAtOnce) {
    english_set();
    write_set(false, {{"cat", article("cat")}});
    EXPECT_EQ(rtf_word(&pane_, cp("котка")), 0);
    EXPECT_EQ(rtf_bg_word(&pane_, "cat"), 0);
    EXPECT_FALSE(fs::exists(data() / "audio_rtf"));
}

// "cat" is in the index and the big file is in place, yet the missing ready-made folder alone ends
// the lookup with one message box.
TEST_F(RtfArticles, AMissingReadyFolderStopsEveryEnglishLookup) {
    english_set();
    fs::remove(data() / "audio_rtf_new");
    EXPECT_EQ(rtf_word(&pane_, "cat"), 0);
    const auto& boxes = platform::memory_backend().boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(u8(boxes[0].text), "Папката \"audio_rtf_new\" липсва!");
    EXPECT_EQ(u8(boxes[0].caption), "Oops!");
}

TEST_F(RtfArticles, ABulgarianArticleGoesToTheMachineTranslationWindowsPane) {
    // The article's own text is in cp1251 here because the pane's decoded text is compared; tests
    // that only compare bytes or expect no text can leave it in UTF-8.
    write_set(false, {{cp("котка"), article(cp("котка: домашно животно"))}});
    platform::Window machine;
    platform::MemoryPane machine_pane(&machine);
    EXPECT_EQ(rtf_bg_word(&machine_pane, cp("котка"), article_target::machine_window), 1);
    EXPECT_TRUE(machine.visible());
    EXPECT_EQ(machine.raise_count(), 1);
    // A Bulgarian article ends with one more line break than an English one, and the selection is
    // set back to the start. Its copy carries the bare word, without the " -" label, and no log is
    // kept.
    EXPECT_EQ(text_of(machine_pane), "котка: домашно животно\n\n");
    EXPECT_EQ(machine_pane.selection().start, 0);
    EXPECT_TRUE(copy_exists("котка.rtf"));
    EXPECT_FALSE(fs::exists(data() / "audio_rtf" / "___date_rtf.txt"));
}

// Unlike an English miss, a Bulgarian one still creates its copy, with no bytes in it. A file in
// audio_rtf is therefore no proof that an article was found.
TEST_F(RtfArticles, ABulgarianWordWithoutEntryLeavesAnEmptyCopy) {
    write_set(false, {{cp("котка"), article("котка")}});
    EXPECT_EQ(rtf_bg_word(&pane_, cp("куче")), 0);
    EXPECT_EQ(text_of(pane_), "");
    ASSERT_TRUE(copy_exists("куче.rtf"));
    EXPECT_EQ(test::read_file(data() / "audio_rtf" / fs::path("куче.rtf")), "");
}

// Emptying the copy folder removes files but leaves subfolders. Opening sets one flag per
// language, and a missing set folder clears the flag and shows a message.
TEST_F(RtfArticles, StartUpOpensTheSetsAndEmptiesTheCopyFolder) {
    english_set();
    write_set(false, {{cp("котка"), article("котка")}});
    fs::create_directories(data() / "audio_rtf" / "keep");
    test::write_file(data() / "audio_rtf" / "old.rtf", "x");
    empty_rtf_folder_now();
    EXPECT_FALSE(fs::exists(data() / "audio_rtf" / "old.rtf"));
    EXPECT_TRUE(fs::exists(data() / "audio_rtf" / "keep"));
    open_rtf_now();
    open_bg_rtf_now();
    EXPECT_EQ(gl_rtf_opened, 1);
    EXPECT_EQ(gl_bg_rtf_opened, 1);
    fs::remove_all(data() / "RTF_BIG");
    // The sets are closed first so that the second open starts from closed files and has to find
    // the folder again.
    close_rtf_files();
    open_rtf_now();
    EXPECT_EQ(gl_rtf_opened, 0);
    const auto& boxes = platform::memory_backend().boxes();
    // One box in all also shows that the earlier, successful opens raised none.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(u8(boxes[0].text), "Папката \"RTF_BIG\" липсва!");
}

}  // namespace
