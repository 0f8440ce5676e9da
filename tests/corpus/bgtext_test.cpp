// SPDX-License-Identifier: GPL-2.0-or-later
// The Bulgarian text beside the English one: its tokens, progress and statistics in the
// Bulgarian-text array, the array's limits, and the pairs of files folders hold, loaded into two
// panes in memory (one folder, or a tree walked with its report).
#include "corpus/bgtext.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "foundation/base/encoding.h"
#include "foundation/base/messages.h"
#include "foundation/base/options.h"
#include "foundation/base/run_state.h"
#include "foundation/files/folders.h"
#include "foundation/files/output_names.h"
#include "foundation/text/char_tables.h"
#include "foundation/text/collectors.h"
#include "foundation/text/tokens.h"
#include "platform/backend.h"
#include "platform/memory_pane.h"
#include "platform/window.h"
#include "session/state.h"
#include "tests/support/files.h"
#include "tests/support/foundation_test.h"
#include "tests/support/literals.h"
#include "tests/support/options.h"
#include "tests/support/temp_folder.h"
#include "tools/exports.h"

namespace {

namespace fs = std::filesystem;
using test::cp;
using test::u16;
using test::u8_of_cp;

// The percent sign stands for the value of the setting, which full_box() puts in.
constexpr std::u16string_view FULL_BOX =
    u"The option \"MAX_WORDS_IN_FILE\" (%) is not big enough. Put a bigger value in settings.txt "
    u"and try again.\r\n";

std::u16string full_box(int max) {
    std::u16string text(FULL_BOX);
    const std::string n = std::to_string(max);
    // Just the first percent sign is replaced, so the wording must hold one and have no other
    // before it. The digits are ASCII and can be widened to UTF-16 one by one.
    text.replace(text.find(u'%'), 1, std::u16string(n.begin(), n.end()));
    return text;
}

// A label that keeps every caption it was given.
class CaptionLog : public platform::Window {
public:
    using Window::Window;
    // The caption is kept before it is passed on, so captions holds the whole sequence while
    // caption() gives the latest one.
    void set_caption(std::u16string_view text) override {
        captions.emplace_back(text);
        Window::set_caption(text);
    }
    std::vector<std::u16string> captions;
};

// One record of the array in a form that can be compared and printed. The separator is the text
// before the word, and the offset is that of the word, not of its separator.
struct bg_token {
    std::string sep;
    std::string word;
    std::int32_t offset;
    bool operator==(const bg_token&) const = default;
};

// GoogleTest prints a record through this operator when a comparison fails. It must stay in the
// namespace of bg_token to be found.
std::ostream& operator<<(std::ostream& out, const bg_token& t) {
    return out << "{\"" << t.sep << "\", \"" << t.word << "\", " << t.offset << "}";
}

// The words are joined by single blanks with none after the last, because trailing blanks would
// add a record without a word.
std::string repeated_word(int n, std::string_view word = "дом") {
    std::string text;
    for (int i = 0; i < n; ++i) {
        if (i > 0) text += ' ';
        text += word;
    }
    return text;
}

// Runs translate_bgtext() on a pane in memory and reads its results back from where the program
// keeps them: the records in the global sen_bulgarian, the progress and statistics in the label.
// The array is shared, so a second call within a test replaces what the first one left.
class BgTokens : public test::StateTest<reset_session_state> {
protected:
    void SetUp() override {
        StateTest::SetUp();
        init_ascii_LETTERS_arrays(charset_settings{});
        set_gmake4_limits();
        // Room for the longest text tokenised in full here, 2,500 words. Tests of the limits set a
        // smaller value of their own.
        test::set_option("MAX_WORDS_IN_FILE", 5'000);
    }

    // This pane has no listener, so setting its text does not start the tokeniser and the call has
    // to follow.
    void tokenise(std::string_view utf8) {
        pane_.set_text(u16(utf8));
        translate_bgtext(pane_, &label_);
    }
    // The records up to the end record, in UTF-8.
    static std::vector<bg_token> tokens() {
        std::vector<bg_token> out;
        // The count leaves out the end record, which the tests look at separately through nd.
        for (std::ptrdiff_t i = 0; i < sen_count(sen_bulgarian); ++i) {
            const sen_rec& r = sen_bulgarian.floor[i];
            out.push_back(
                {u8_of_cp(std::string(sen_sep(r))), u8_of_cp(std::string(sen_word(r))), r.offset});
        }
        return out;
    }
    std::string label() const { return test::u8(label_.caption()); }

    platform::Window window_;
    platform::MemoryPane pane_{&window_, 1303};
    CaptionLog label_{&window_, 1304, platform::Kind::label};
};

TEST_F(BgTokens, TheTextIsCutIntoSeparatorsAndWords) {
    struct row {
        const char* name;
        const char* text;
        std::vector<bg_token> expected;
    };
    // Offsets count characters of the pane, not UTF-8 bytes. In "През 1990г. и 12. ден" the year
    // starts at 5 and keeps its full stop, so "и" is at 12. The number at 14 loses its full stop
    // to the next separator, which puts "ден" at 18. A last record without a word has the length
    // of the text as its offset.
    const std::vector<row> rows = {
        {"one Latin word is not tokenised", "house", {}},
        {"one Cyrillic word", "дом", {{"", "дом", 0}}},
        {"a year keeps its full stop, a number loses it",
         "През 1990г. и 12. ден",
         {{"", "През", 0}, {" ", "1990г.", 5}, {" ", "и", 12}, {" ", "12", 14}, {". ", "ден", 18}}},
        {"a decimal comma stays in the word, a comma before a blank does not",
         "3,14 и 3, 4",
         {{"", "3,14", 0}, {" ", "и", 5}, {" ", "3", 7}, {", ", "4", 10}}},
        {"one-letter tags stay whole in the separators",
         "<i>дом</i> къща",
         {{"<i>", "дом", 3}, {"</i> ", "къща", 11}}},
        {"blanks before the text leave the offsets where the pane has them",
         "   дом къща",
         {{"", "дом", 3}, {" ", "къща", 7}}},
        {"blanks after the text give a last record without a word",
         "дом къща  \r",
         {{"", "дом", 0}, {" ", "къща", 4}, {"  \r", "", 11}}},
        {"two hyphens end a word and start the next one's separator",
         "дом--къща",
         {{"", "дом", 0}, {"--", "къща", 5}}},
        {"a word in apostrophes loses both", "'дом' и", {{"'", "дом", 1}, {"' ", "и", 6}}},
        {"an apostrophe after s or after a word ending in in stays",
         "boys' goin' дом",
         {{"", "boys'", 0}, {" ", "goin'", 6}, {" ", "дом", 12}}},
        {"a soft hyphen is a separator and no warning",
         "до\u00ADм къща",
         {{"", "до", 0}, {"\u00AD", "м", 3}, {" ", "къща", 5}}},
        {"the curly quotes separate words",
         "„Дом“ и къща.",
         {{"„", "Дом", 1}, {"“ ", "и", 6}, {" ", "къща", 8}, {".", "", 13}}},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        tokenise(r.text);
        EXPECT_EQ(tokens(), r.expected);
        // The end record and its followers are empty.
        for (std::size_t i = 0; i <= SEN_LARGE_FOLLOWERS; ++i) {
            // Index 0 is the end record itself, and the followers come after it. The rows share
            // one array, so records of a longer row before must not show here.
            EXPECT_EQ(sen_bulgarian.nd[i].word[0], '\0');
            EXPECT_EQ(sen_bulgarian.nd[i].sep[0], '\0');
        }
    }
    EXPECT_TRUE(boxes().empty());
}

// The tokeniser made the curly quotes word characters for every later tokeniser of the program.
TEST_F(BgTokens, TheQuotesAreWhatTheyWereAfterARun) {
    // The two bytes are given opposite values. A run that left both at one fixed value, instead of
    // putting back what it found, would fail one of the checks.
    ascii_valid[0x84] = 0;
    ascii_valid[0x93] = 1;
    tokenise("„Дом“ и къща.");
    EXPECT_EQ(ascii_valid[0x84], 0);
    EXPECT_EQ(ascii_valid[0x93], 1);
    EXPECT_EQ(ascii_valid[0x94], 0);
}

TEST_F(BgTokens, AnotherTextReplacesTheLastOneAndAnUntokenisedTextLeavesTheArrayEmpty) {
    tokenise("дом къща");
    ASSERT_EQ(sen_count(sen_bulgarian), 2);
    // A single Latin word gives no records, but the run must still clear those of the text before.
    tokenise("house");
    EXPECT_EQ(sen_count(sen_bulgarian), 0);
    EXPECT_EQ(sen_bulgarian.floor[0].word[0], '\0') << "the old records do not show";
}

TEST_F(BgTokens, TheLabelGivesCountsAndAverageLengthsOfTwoRecordsOrMore) {
    tokenise("дом");
    EXPECT_TRUE(label_.captions.empty()) << "one record: no statistics";
    tokenise("дом къща");
    // The word average is (3 + 4) / 2 = 3.5. The first separator is empty and is left out of the
    // other average, which is one blank over one separator.
    EXPECT_EQ(label(), "100.00%  2 / ~ 2, average word length: 3.500; aver. space length: 1.000");
    // The first separator is not empty: every record's separator counts.
    tokenise("„Дом“ и къща.");
    // The separators hold 1 + 2 + 1 + 1 = 5 characters, and 5 / 4 = 1.25. The full stop at the end
    // makes a fourth record without a word, so the count passes the estimate of 3.
    EXPECT_EQ(label(), "100.00%  4 / ~ 3, average word length: 1.750; aver. space length: 1.250");
}

TEST_F(BgTokens, OnlyTwoRecordsOrMoreEmptyTheUndoHistory) {
    pane_.set_text(u16("дом"));
    pane_.set_selection(3, 3);
    // The letter goes in as an edit that can be undone. The text is then "дома", still one record,
    // and the history survives the run.
    pane_.replace_selection(u"а", true);
    ASSERT_TRUE(pane_.can_undo());
    translate_bgtext(pane_, &label_);
    EXPECT_TRUE(pane_.can_undo());
    // The second word makes two records, and from there on the run drops the history.
    pane_.replace_selection(u" къща", true);
    translate_bgtext(pane_, &label_);
    EXPECT_FALSE(pane_.can_undo());
}

TEST_F(BgTokens, TheTextLosesItsColoursAndItsSelectionShows) {
    // The text is set directly and not through tokenise(), since the format and the hidden
    // selection must be in place before the run.
    pane_.set_text(u16("дом къща"));
    pane_.set_format(0, 3, platform::FORMAT_COLOUR | platform::FORMAT_BOLD,
                     {0x0000FF, true, false, false, platform::DEFAULT_SIZE_TWIPS, 0});
    pane_.set_selection(1, 2);
    pane_.hide_selection(true);
    translate_bgtext(pane_, &label_);
    EXPECT_EQ(pane_.format_at(1), platform::CharFormat{});
    EXPECT_EQ(pane_.selection(), (platform::Range{1, 2}));
    EXPECT_FALSE(pane_.selection_hidden());
    // While the main window's check runs, the colours stay.
    pane_.set_format(0, 3, platform::FORMAT_COLOUR, {0x0000FF});
    fg_from_add = 1;
    translate_bgtext(pane_, &label_);
    EXPECT_EQ(pane_.format_at(1).colour, 0x0000FFU);
}

TEST_F(BgTokens, ALongTextShowsItsProgressFourBulletsAPercent) {
    tokenise(repeated_word(500));
    EXPECT_EQ(label_.captions.size(), 1U) << "500 expected tokens: the statistics alone";
    // The log would otherwise still hold the caption of the shorter text and spoil the count.
    label_.captions.clear();
    tokenise(repeated_word(2'500));
    const std::string bullets = "\xE2\x80\xA2";  // 0x95 in Windows-1251
    auto bar = [&](int n) {
        std::string b;
        for (int i = 0; i < n; ++i) b += bullets;
        return b;
    };
    // Records 0, 100 and so on up to 2,400 give 25 captions, and the statistics are the 26th.
    ASSERT_EQ(label_.captions.size(), 26U) << "every 100 records from the first, then the last";
    EXPECT_EQ(test::u8(label_.captions[0]), "0.00%  0 / ~ 2500  ");
    EXPECT_EQ(test::u8(label_.captions[1]), "4.00%  100 / ~ 2500  " + bar(16));
    EXPECT_EQ(test::u8(label_.captions[2]), "8.00%  200 / ~ 2500  " + bar(32));
    // At four bullets a percent, 8 % gives 32. At 12 % ten percent are taken off, and the
    // remaining 2 give 8.
    EXPECT_EQ(test::u8(label_.captions[3]), "12.00%  300 / ~ 2500  " + bar(8))
        << "the bar starts again every ten percent";
    EXPECT_EQ(label(),
              "100.00%  2500 / ~ 2500, average word length: 3.000; aver. space length: 1.000");
}

TEST_F(BgTokens, EventsArePumpedEveryRespondTokenRecords) {
    respond_token = 10;
    std::vector<std::ptrdiff_t> seen;
    // The event waits in the queue until the tokeniser pumps it, and so records how far the array
    // had got by then. It is posted once, so the pump after 20 records adds nothing to the list.
    platform::post_event([&] { seen.push_back(sen_count(sen_bulgarian)); });
    tokenise(repeated_word(25));
    EXPECT_EQ(seen, std::vector<std::ptrdiff_t>{10});
}

TEST_F(BgTokens, ALongSeparatorIsCutWhereItsBufferEnds) {
    tokenise("дом" + std::string(20'000, ' ') + "къща");
    ASSERT_EQ(sen_count(sen_bulgarian), 2);
    // The array and the label cut at different points: the array keeps SEN_CUT characters of the
    // separator, while the average below counts 16,443 of the 20,000 blanks.
    EXPECT_EQ(sen_sep(sen_bulgarian.floor[1]).size(), SEN_CUT) << "the array's own cut";
    // Neither cut moves the word: its offset is still 3 letters plus 20,000 blanks.
    EXPECT_EQ(sen_bulgarian.floor[1].offset, 20'003);
    EXPECT_EQ(label(),
              "100.00%  2 / ~ 2, average word length: 3.500; aver. space length: 16443.000");
}

// A text of more records than the array holds used to end the program.
TEST_F(BgTokens, AFullArrayEndsTheTextAtTheLastRecordThatFitsAndTheProgramGoesOn) {
    test::set_option("MAX_WORDS_IN_FILE", 1'100);
    smake2();
    tokenise(repeated_word(100));
    ASSERT_EQ(boxes().size(), 1U);
    EXPECT_EQ(boxes()[0].text, full_box(1'100));
    EXPECT_EQ(boxes()[0].caption, u"Oops!");
    // Of the setting, 1,026 records are not available to the text, which leaves 1,100 - 1,026 = 74
    // of the 100 words.
    const std::ptrdiff_t fit = 1'100 - 1'026;
    EXPECT_EQ(sen_count(sen_bulgarian), fit);
    // The last record that fits holds its whole word, and the end record and its followers still
    // have room after it.
    EXPECT_EQ(sen_word(sen_bulgarian.floor[fit - 1]), cp("дом"));
    for (std::size_t i = 0; i <= SEN_LARGE_FOLLOWERS; ++i)
        EXPECT_EQ(sen_bulgarian.nd[i].word[0], '\0');
    // As many words as fit: no box.
    platform::memory_backend().reset();
    // Exactly 74 words is the limit case: the array is full, but no word is left over to complain
    // about.
    tokenise(repeated_word(static_cast<int>(fit)));
    EXPECT_TRUE(boxes().empty());
    EXPECT_EQ(sen_count(sen_bulgarian), fit);
}

TEST_F(BgTokens, WordsBeyondTheWordHeapEndTheTextTheSameWay) {
    smake2();
    // The size is lowered after smake2(), so that the words run out long before the records do. A
    // word of three letters takes four bytes with its closing zero, and 40 / 4 = 10.
    sen_bulgarian.words_size = 40;  // room for ten words of three letters
    tokenise(repeated_word(30));
    ASSERT_EQ(boxes().size(), 1U);
    EXPECT_EQ(boxes()[0].text, full_box(5'000));
    EXPECT_EQ(sen_count(sen_bulgarian), 10);
}

TEST_F(BgTokens, ASettingTooSmallForTheArrayGivesTheBoxAndNoTokens) {
    // Both values are below the 1,026 records that a text cannot use, so not a single word would
    // fit.
    for (const int max : {1'024, 1'025}) {
        SCOPED_TRACE(max);
        // The boxes of the round before have to go, because each round expects exactly one.
        platform::memory_backend().reset();
        test::set_option("MAX_WORDS_IN_FILE", max);
        tokenise("дом къща");
        ASSERT_EQ(boxes().size(), 1U);
        EXPECT_EQ(boxes()[0].text, full_box(max));
        // No memory is taken in this case, and counting the records of the empty array must still
        // give 0.
        EXPECT_EQ(sen_bulgarian.block, nullptr);
        EXPECT_EQ(sen_count(sen_bulgarian), 0);
    }
}

TEST_F(BgTokens, TheWordsGoToTheExportSlot) {
    tokenise("дом къща дом");
    // The slot holds each different word once with its number of occurrences: three tokens become
    // two entries, and "дом" has a count of 2.
    ASSERT_EQ(g_nd4[EXPORT_SLOT_BULGARIAN] - g_floor4[EXPORT_SLOT_BULGARIAN], 2);
    EXPECT_EQ(std::string(g_floor4[EXPORT_SLOT_BULGARIAN][0].str), cp("дом"));
    EXPECT_EQ(g_floor4[EXPORT_SLOT_BULGARIAN][0].count, 2U);
}

// ---- pairs of files in folders ----

constexpr std::string_view BOM = "\xEF\xBB\xBF";

// Adds two panes in two windows and a temporary folder for the pair files. The change listener of
// the Bulgarian pane runs the tokeniser, so loading a file fills sen_bulgarian without a further
// call. The English listener counts its notices. Each test starts with the temporary folder as the
// current one, against which it can check where a command ends up.
class PairFolders : public BgTokens {
protected:
    void SetUp() override {
        BgTokens::SetUp();
        bulgarian_.set_listener([this](platform::Pane& p, platform::PaneEvent e) {
            if (e == platform::PaneEvent::change) translate_bgtext(p, &label_);
        });
        english_.set_listener([this](platform::Pane&, platform::PaneEvent e) {
            if (e == platform::PaneEvent::change) ++english_changes_;
        });
        fs::current_path(temp_.path());
    }

    // The bytes are written as given, so the caller decides on the encoding.
    fs::path file(const fs::path& relative, std::string_view bytes) {
        const fs::path p = temp_.path() / relative;
        test::write_file(p, bytes);
        return p;
    }
    // The loader takes its paths in Windows-1251, and the expected messages are built from the
    // same form.
    std::string folder(const fs::path& relative) const {
        return utf16_to_cp1251((temp_.path() / relative).u16string());
    }
    std::string english_text() const { return test::u8(english_.text()); }
    std::string bulgarian_text() const { return test::u8(bulgarian_.text()); }
    std::string report(const fs::path& relative) const {
        return test::read_file(temp_.path() / relative / "__report.txt");
    }

    platform::Window text_window_;
    platform::MemoryPane english_{&text_window_, 1171};
    platform::Window bg_window_;
    platform::MemoryPane bulgarian_{&bg_window_, 1303};
    int english_changes_ = 0;
    test::TempFolder temp_{"bgtext_pairs"};
};

TEST_F(PairFolders, TheFirstNonEmptyFileOfEachPrefixInNameOrderIsTaken) {
    file("p/EN_b.txt", "second");
    file("p/en_c.txt", "not a pair file");
    file("p/EN_a.txt", "first\r\nline");
    file("p/EN_0.txt", "");
    file("p/BG_x.txt", cp("дом къща"));
    file("p/BG_y.txt", cp("друг"));
    std::string path = folder("p");
    // In name order EN_0.txt comes first but is empty, so EN_a.txt is taken and EN_b.txt is passed
    // over. The prefix is matched with its capitals, which rules out en_c.txt.
    dir_to_list_bulk2(path, english_, bulgarian_);
    // The path is changed in place: it comes back with a slash at its end.
    EXPECT_EQ(path, folder("p") + "/");
    EXPECT_EQ(english_text(), "first\rline");
    EXPECT_EQ(bulgarian_text(), "дом къща");
    // The number is the size of the file in bytes: 5 + 2 + 4 = 11. The pane has one character
    // less, because "\r\n" became "\r".
    EXPECT_EQ(test::u8(text_window_.caption()), " " + folder("p") + "/EN_a.txt  11");
    EXPECT_EQ(test::u8(bg_window_.caption()), " " + folder("p") + "/BG_x.txt  8");
    // BG_ sorts before EN_, so the English file comes second and its name is the one that stays.
    EXPECT_EQ(gl_dropped, folder("p") + "/EN_a.txt") << "the file loaded last";
    EXPECT_EQ(gl_isFromFile, 1);
    EXPECT_EQ(gl_0D0A, 1);
    EXPECT_EQ(gl_fg_ansi, 1);
    // This function leaves the program in the folder it read, unlike open_folder_pair(), which
    // goes back.
    EXPECT_EQ(fs::current_path(), temp_.path() / "p");
    EXPECT_TRUE(boxes().empty());
    // With the first flag set an EN_ name finds no place any more, whereas a BG_ name with neither
    // flag set goes to the Bulgarian side.
    EXPECT_EQ(pair_place_of("EN_x", true, false), pair_place::none);
    EXPECT_EQ(pair_place_of("BG_x", false, false), pair_place::bulgarian);
}

TEST_F(PairFolders, EachEncodingReachesThePaneAsItsText) {
    struct row {
        const char* name;
        std::string bytes;
        const char* text;
    };
    // The four byte pairs are the UTF-8 forms of "а", "е", "о" and "и". They also stand in the
    // second row, which is recognised without a byte-order mark. The first row has no Cyrillic at
    // all and shows the mark at work.
    const std::vector<row> rows = {
        {"a byte-order mark without Cyrillic", std::string(BOM) + "plain words", "plain words"},
        {"Cyrillic UTF-8", "аеои дом", "аеои дом"},
        {"Windows-1251", cp("дом къща"), "дом къща"},
        {"RTF", "{\\rtf1\\ansi rtf words}", "rtf words"},
        {"a Windows-1251 text with the four byte pairs is UTF-8",
         "\xD0\xB0\xD0\xB5\xD0\xBE\xD0\xB8", "аеои"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        // The folder is emptied so that the file of the row before cannot be mixed with the new
        // one.
        fs::remove_all(temp_.path() / "e");
        file("e/BG_1.txt", r.bytes);
        std::string path = folder("e");
        dir_to_list_bulk2(path, english_, bulgarian_);
        EXPECT_EQ(bulgarian_text(), r.text);
        // The load made "e" the current folder, and the next round removes it, so the test steps
        // out first.
        fs::current_path(temp_.path());
    }
}

TEST_F(PairFolders, TheCommandTokenisesWhatItLoadsAndLeavesTheNoticesAsTheyWere) {
    file("p/EN_a.txt", "{\\rtf1\\ansi one two}");
    file("p/BG_a.txt", "{\\rtf1\\ansi \\'e4\\'ee\\'ec \\'ea\\'fa\\'f9\\'e0}");
    // Both masks leave out change notices. The listeners must be reached all the same, and the
    // masks must be back in place at the end.
    english_.set_event_mask(platform::EVENT_SELECTION);
    bulgarian_.set_event_mask(platform::EVENT_SELECTION);
    open_folder_pair(folder("p"), english_, bulgarian_);
    // One notice, not two: the text must not be announced again by the load itself.
    EXPECT_EQ(english_changes_, 1);
    EXPECT_EQ(tokens(), (std::vector<bg_token>{{"", "дом", 0}, {" ", "къща", 4}}))
        << "an RTF stream sends no change notice: the windows hear of the texts all the same";
    EXPECT_EQ(english_.text(), u"one two");
    EXPECT_EQ(english_.event_mask(), platform::EVENT_SELECTION);
    EXPECT_EQ(bulgarian_.event_mask(), platform::EVENT_SELECTION);
    EXPECT_EQ(fs::current_path(), temp_.path()) << "the folder it started in";
    // The report is created in the starting folder even when there is nothing to tell, and it is
    // closed by the end.
    EXPECT_TRUE(fs::exists(temp_.path() / "__report.txt"));
    EXPECT_EQ(report(""), "");
    EXPECT_EQ(gl_fl_stat, nullptr);
}

// A folder that could not be entered ended the program.
TEST_F(PairFolders, AFolderThatCannotBeEnteredIsToldAndTheProgramGoesOn) {
    std::string path = folder("missing");
    dir_to_list_bulk2(path, english_, bulgarian_);
    ASSERT_EQ(boxes().size(), 1U);
    EXPECT_EQ(test::u8(boxes()[0].text),
              "\r\nCannot change to folder " + folder("missing") +
                  ", reason: No such file or directory, (errno = 2)\r\n");
}

TEST_F(PairFolders, ATreeThatCannotBeEnteredIsAReportLine) {
    gl_CORPUS_FILE_INDEX = 1;
    // During a tree walk the message goes to the report and not into a box. The result folder
    // stands beside the missing one, so it can be made although there is nothing to walk.
    walk_folder_pairs(folder("missing"), 0, english_, bulgarian_, &label_);
    EXPECT_EQ(report("missing_res"), "\r\nCannot change to folder " + folder("missing") +
                                         ", reason: No such file or directory, (errno = 2)\r\n");
    EXPECT_EQ(fs::current_path(), temp_.path());
}

TEST_F(PairFolders, AFileThatCannotBeReadIsToldAndEndsTheFolder) {
    // Permissions do not hold the superuser back, so the failure this test needs would not happen.
    if (::geteuid() == 0) GTEST_SKIP() << "the superuser reads every file";
    const fs::path locked = file("p/BG_a.txt", cp("дом"));
    file("p/EN_a.txt", "house");
    // BG_a.txt comes first in name order, so the failure is met before EN_a.txt is loaded.
    fs::permissions(locked, fs::perms::none);
    std::string path = folder("p");
    dir_to_list_bulk2(path, english_, bulgarian_);
    ASSERT_EQ(boxes().size(), 1U);
    EXPECT_EQ(test::u8(boxes()[0].text), "\r\nCannot open " + folder("p") +
                                             "/BG_a.txt, reason: Permission denied, (errno = "
                                             "13).\r\n");
    EXPECT_EQ(english_text(), "") << "the folder is left";
    fs::permissions(locked, fs::perms::owner_all);
}

TEST_F(PairFolders, ATreeRunReportsEveryFolderAndGoesOnPastOneItCannotEnter) {
    if (::geteuid() == 0) GTEST_SKIP() << "the superuser enters every folder";
    file("t/EN_top.txt", "top");
    file("t/a/EN_a.txt", "in a");
    file("t/a/BG_skip.txt", "");
    file("t/b/EN_b.txt", "in b");
    fs::create_directories(temp_.path() / "t/a_locked");
    fs::permissions(temp_.path() / "t/a_locked", fs::perms::none);
    gl_CORPUS_FILE_INDEX = 7;
    // The slash at the end must not get into the name of the result folder, which is "t_res"
    // beside the tree.
    walk_folder_pairs(folder("t") + "/", 1, english_, bulgarian_, &label_);
    // The permissions come back before the first check, so a failed assertion cannot leave a
    // folder that the clean-up is unable to enter.
    fs::permissions(temp_.path() / "t/a_locked", fs::perms::owner_all);
    const std::string t = folder("t");
    EXPECT_EQ(gl_dir_res, t + "_res");
    // A folder writes its files and its total before the walk goes down into its subfolders, in
    // name order. Sizes and counts are for one folder alone: 3 bytes in the top one, 4 in "a". The
    // empty BG_skip.txt is neither listed nor counted. The locked folder has its reason where the
    // "Entering dir" line would be, and "b" follows as usual.
    EXPECT_EQ(report("t_res"), t +
                                   "/   EN_top.txt   3\r\n"
                                   "\r\nFolder Size 3  File count: 1  " +
                                   t +
                                   "/\r\n\r\n"
                                   "(7) Entering dir: " +
                                   t + "/a\r\n" + t +
                                   "/a/   EN_a.txt   4\r\n"
                                   "\r\nFolder Size 4  File count: 1  " +
                                   t +
                                   "/a/\r\n\r\n"
                                   "\r\nCannot change to folder " +
                                   t +
                                   "/a_locked, reason: Permission denied, "
                                   "(errno = 13)\r\n"
                                   "(7) Entering dir: " +
                                   t + "/b\r\n" + t +
                                   "/b/   EN_b.txt   4\r\n"
                                   "\r\nFolder Size 4  File count: 1  " +
                                   t + "/b/\r\n\r\n");
    EXPECT_EQ(english_text(), "in b");
    // The index in brackets stays at 7 from folder to folder, since none of them gave both sides
    // of a pair.
    EXPECT_EQ(gl_CORPUS_FILE_INDEX, 7) << "no pair was aligned";
    ASSERT_EQ(boxes().size(), 1U);
    EXPECT_EQ(test::u8(boxes()[0].text), "The result will be written in \"" + t + "_res\".\n");
    EXPECT_EQ(boxes()[0].caption, u"In a few moments..");
    EXPECT_EQ(fs::current_path(), temp_.path());
}

TEST_F(PairFolders, AFileOfATreeThatCannotBeReadIsAReportLine) {
    if (::geteuid() == 0) GTEST_SKIP() << "the superuser reads every file";
    const fs::path locked = file("t/EN_a.txt", "house");
    fs::permissions(locked, fs::perms::none);
    walk_folder_pairs(folder("t"), 1, english_, bulgarian_, &label_);
    fs::permissions(locked, fs::perms::owner_all);
    const std::string t = folder("t");
    // The file is listed with its size before it is opened, so it counts in the total although it
    // could not be read. Outside a tree the same failure gives a box and ends the folder.
    EXPECT_EQ(report("t_res"), t +
                                   "/   EN_a.txt   5\r\n"
                                   "\r\nCannot open " +
                                   t +
                                   "/EN_a.txt, reason: Permission denied, (errno = 13).\r\n"
                                   "\r\nFolder Size 5  File count: 1  " +
                                   t + "/\r\n\r\n");
    EXPECT_EQ(boxes().size(), 1U) << "the box that names the result folder alone";
}

TEST_F(PairFolders, StopEndsTheWalkAtTheNextEntryAndIsClearedAfterwards) {
    file("t/a/EN_a.txt", "in a");
    file("t/b/EN_b.txt", "in b");
    // The user presses "Stop" while the first English file is loaded.
    english_.set_listener([](platform::Pane&, platform::PaneEvent e) {
        // The flag is set by a posted event, which arrives when the program next pumps its queue,
        // as a press of the button would.
        if (e == platform::PaneEvent::change) platform::post_event([] { gl_cancel = 1; });
    });
    gl_CORPUS_FILE_INDEX = 1;
    walk_folder_pairs(folder("t"), 0, english_, bulgarian_, &label_);
    EXPECT_EQ(english_text(), "in a");
    // The flag is cleared at the end, or the next walk would stop at once.
    EXPECT_EQ(gl_cancel, 0);
    EXPECT_EQ(gl_fl_stat, nullptr);
    const std::string t = folder("t");
    // The folder in progress is finished with its total, so the report does not break off in the
    // middle. The top folder has no files of its own and reports zeros.
    EXPECT_EQ(report("t_res"), "\r\nFolder Size 0  File count: 0  " + t +
                                   "/\r\n\r\n"
                                   "(1) Entering dir: " +
                                   t + "/a\r\n" + t +
                                   "/a/   EN_a.txt   4\r\n"
                                   "\r\nFolder Size 4  File count: 1  " +
                                   t + "/a/\r\n\r\n")
        << "the walk stops before it enters b";
}

TEST_F(PairFolders, TheTestRunOnLoadedTextsWritesBesideTheirFolder) {
    gl_dropped = folder("d") + "/BG_x.txt";
    fs::create_directories(temp_.path() / "d");
    // The results folder is named after the folder of the loaded file with "_res" added, and
    // becomes the current one.
    EXPECT_TRUE(enter_loaded_pair_results(&bg_window_));
    EXPECT_EQ(fs::current_path(), temp_.path() / "d_res");
    EXPECT_EQ(gl_dir_res, folder("d_res"));

    gl_dropped = "/BG_x.txt";
    EXPECT_TRUE(enter_loaded_pair_results(&bg_window_));
    EXPECT_EQ(fs::current_path(), fs::path("/")) << "a file of the root folder";

    // Going back first makes the next check meaningful: a bare file name has no folder to write
    // beside, so the call fails and the current folder must stay.
    fs::current_path(temp_.path());
    gl_dropped = "BG_x.txt";
    EXPECT_FALSE(enter_loaded_pair_results(&bg_window_));
    EXPECT_EQ(fs::current_path(), temp_.path());

    // The parent "none" does not exist, so the results folder cannot be made in it. The slash
    // after the file name is dropped from gl_dropped even though the call fails.
    gl_dropped = folder("none/deeper") + "/BG_x.txt/";
    EXPECT_FALSE(enter_loaded_pair_results(&bg_window_));
    EXPECT_EQ(gl_dropped, folder("none/deeper") + "/BG_x.txt");
    // This is the one box of the whole test, so the bare file name above was refused without a
    // message.
    ASSERT_EQ(boxes().size(), 1U);
    EXPECT_EQ(test::u8(boxes()[0].text), "Cannot change to folder " + folder("none/deeper_res") +
                                             ", reason: No such file or directory, (errno = 2)\n");
    EXPECT_EQ(boxes()[0].owner, &bg_window_);
    EXPECT_EQ(fs::current_path(), temp_.path());
}

}  // namespace
