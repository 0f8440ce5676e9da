// SPDX-License-Identifier: GPL-2.0-or-later
// A full check on the start folder the build assembles: a paragraph of real Bulgarian with three
// misspellings.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "engine/check_hooks.h"
#include "engine/full_check.h"
#include "engine/state.h"
#include "engine/token_checks.h"
#include "engine/translate_text.h"
#include "foundation/base/encoding.h"
#include "foundation/base/options.h"
#include "foundation/base/run_state.h"
#include "ui/window_handles.h"
#include "foundation/store/ranks.h"
#include "foundation/store/word_store.h"
#include "morphology/full_form_file.h"
#include "morphology/full_forms.h"
#include "speller/main_list_index.h"
#include "morphology/analysis.h"
#include "platform/memory_pane.h"
#include "speller/state.h"
#include "speller/word_check.h"
#include "tests/engine/engine_fixture.h"
#include "tests/support/files.h"
#include "tests/support/foundation_test.h"
#include "tests/support/literals.h"
#include "tests/support/test_list.h"
#include "session/startup.h"
#include "session/state.h"

namespace {

namespace fs = std::filesystem;

class RealCheck : public test::StateTest<test::reset_session_and_engine> {
protected:
    void SetUp() override {
        StateTest::SetUp();
        outer_ = fs::current_path();
        fs::current_path(start_);
        start_without_windows();
        install_full_check();
        gl_TEXT_COLORING = 1;
        hBigReRight = &source;
    }
    void TearDown() override {
        fs::current_path(outer_);
        StateTest::TearDown();
    }

    platform::Window window;
    platform::MemoryPane source{&window, 1171};
    platform::MemoryPane report{&window, 1170};
    // The checks are the text pane's.
    check_windows windows{.source = check_source::text_pane};
    // The folder the program starts in.
    fs::path start_ = SLOVO_START_FOLDER;

private:
    fs::path outer_;
};

// A paragraph of real Bulgarian with three misspellings, and the line of the report that counts
// them.
constexpr std::string_view THREE_MISSPELLINGS =
    "Вчера сутрента отидохме на пазара и купихме пресни зеленчоци, хляб и сирене. Времето "
    "беше хубаво, затова се разхдихме из парка до обяд и после се прибрахме у дома.";
constexpr std::string_view THREE_UNKNOWN_WORDS = "3 НЕПОЗНАТИ ДУМИ (3 срещания):";

TEST_F(RealCheck, ThreeMisspellingsAreListedWithTheirCorrectionsAndColoured) {
    const struct {
        const char* typed;
        const char* meant;
    } misspelt[] = {
        {"зеленчоци", "зеленчуци"}, {"разхдихме", "разходихме"}, {"сутрента", "сутринта"}};
    const std::string paragraph(THREE_MISSPELLINGS);
    source.set_text(test::u16(paragraph));
    std::string buffer;
    translate_text(&source, &report, nullptr, buffer, 0, nullptr, nullptr, 0, "", windows);

    std::istringstream lines(test::u8(report.text()));
    std::vector<std::string> listed;
    for (std::string line; std::getline(lines, line, '\r');)
        for (const auto& m : misspelt)
            if (line.starts_with(std::string(m.typed) + " -> ")) listed.push_back(line);
    ASSERT_EQ(listed.size(), 3u) << test::u8(report.text());
    for (const auto& m : misspelt) {
        SCOPED_TRACE(m.typed);
        const auto line = std::find_if(listed.begin(), listed.end(), [&](const std::string& l) {
            return l.starts_with(std::string(m.typed) + " ");
        });
        ASSERT_NE(line, listed.end());
        EXPECT_NE(line->find(m.meant), std::string::npos) << *line;
        const std::size_t at = test::u16(paragraph).find(test::u16(m.typed));
        const platform::CharFormat f = source.format_at(static_cast<std::int32_t>(at + 1));
        EXPECT_EQ(f.colour, COLOUR_UNKNOWN);
        EXPECT_TRUE(f.bold);
    }
    EXPECT_NE(test::u8(report.text()).find(THREE_UNKNOWN_WORDS), std::string::npos)
        << "exactly those three: " << test::u8(report.text());
}

// Start-up leaves the lists only other commands read in their files; a check, plain and in stress
// mode, reads none of them, so that the first check never pays for reading one.
TEST_F(RealCheck, AChecksPathReadsNoneOfTheListsStartUpLeftInTheirFiles) {
    ASSERT_FALSE(waiting_lists.empty()) << "start-up read every list";
    EXPECT_EQ(lists_read_late(), 0u);
    const std::string text = std::string(THREE_MISSPELLINGS) +
                             " Глава XIV, стр. 12: „Кой?“ — каза той; 3,5 кг, 10.12.2024 г.";
    for (const int stress_mode : {0, 1}) {
        SCOPED_TRACE(stress_mode);
        gl_STRESS_MODE = static_cast<std::int8_t>(stress_mode);
        source.set_text(test::u16(text));
        std::string buffer;
        translate_text(&source, &report, nullptr, buffer, 0, nullptr, nullptr, 0, "", windows);
        EXPECT_FALSE(report.text().empty());
        EXPECT_EQ(lists_read_late(), 0u);
    }
    gl_STRESS_MODE = 0;
}

// Start-up keeps only the keys of the English definitions: a check looks English words up in them
// and reads the definitions at the first word it lists with one, and that check lists as one with
// the definitions read before it.
TEST_F(RealCheck, TheFirstEnglishWordListedWithItsDefinitionReadsTheDefinitionsAndListsAsBefore) {
    const m_glob_rec& d = m_glob[LIST_WL_ENGLISH2];
    ASSERT_NE(d.items.waiting(), 0u) << "start-up kept the keys only";
    ASSERT_TRUE(list_holds_key(d, "osteophyte"));
    EXPECT_EQ(lists_read_late(), 0u);
    platform::MemoryPane saved{&window, 1172};
    // The main window's check lists the tokens.
    gl_SPELLING_MODE = 0;
    check_windows listing = windows;
    listing.listing = true;
    listing.saved = &saved;
    const std::string text =
        std::string(THREE_MISSPELLINGS) + " Лекарят видя osteophyte и реши да prognosticate.";
    std::vector<std::u16string> lists;
    for (int run = 0; run < 2; ++run) {
        saved.set_text(u"");
        source.set_text(test::u16(text));
        std::string buffer;
        translate_text(&source, &report, nullptr, buffer, 0, nullptr, nullptr, 0, "", listing);
        lists.push_back(saved.text());
        EXPECT_EQ(lists_read_late(), 1u) << "the definitions, once";
    }
    EXPECT_NE(test::u8(lists[0]).find("(1) n # small abnormal bony outgrowth"), std::string::npos)
        << test::u8(lists[0]);
    EXPECT_EQ(lists[0], lists[1]);
}

// Start-up reads the prefixes of the main list's keys from its ready file, so that a user's first
// check does not pay for them (the searches among keys that begin alike: a misspelling's
// candidates, the words a pair may join into), and they are the prefixes of the keys.
TEST_F(RealCheck, StartUpReadsThePrefixesOfTheMainListsKeysBeforeTheFirstCheck) {
    ASSERT_EQ(gl_main_list_index.count, b_glob[LIST_B_BULGARIAN].count) << "indexed at start-up";
    ASSERT_TRUE(gl_main_list_index.prefixes_made);
    const b_glob_rec& d = b_glob[LIST_B_BULGARIAN];
    EXPECT_TRUE(gl_main_list_index.prefixes ==
                key_prefixes(static_cast<std::size_t>(d.count),
                             [&](std::size_t n) -> const char* { return d.items[n].key; }));
    source.set_text(test::u16(std::string(THREE_MISSPELLINGS)));
    std::string buffer;
    translate_text(&source, &report, nullptr, buffer, 0, nullptr, nullptr, 0, "", windows);
    EXPECT_NE(test::u8(report.text()).find(THREE_UNKNOWN_WORDS), std::string::npos);
}

// The build makes the main list of the full-form table's forms, record for record, so the two
// indexes of their keys are one.
TEST_F(RealCheck, TheMainListAndTheFullFormTableKeepOneIndexOfTheirKeys) {
    const lowered_index* forms = full_form_index();
    ASSERT_NE(forms, nullptr);
    ASSERT_EQ(b_glob[LIST_B_BULGARIAN].count, bgmul_ct);
    EXPECT_EQ(gl_main_list_index.keys.slots().data(), forms->slots().data());
    for (const char* word : {"сирене", "СИРЕНЕ", "разходихме", "София", "разхдихме", "zzz"}) {
        SCOPED_TRACE(word);
        const std::string w = test::cp(word);
        const arl_rec* entry = find_in_main_list(w);
        EXPECT_EQ(entry, find_in_list(b_glob[LIST_B_BULGARIAN], w)) << "as the bisection finds it";
        EXPECT_EQ(entry != nullptr, find_bgmul(w) != nullptr);
    }
}

// The full-form table's forms of one analysis are the main list's keys, record for record: start-up
// reads them once, with the main list, and the table points into the list's text.
TEST_F(RealCheck, TheFullFormTableReadsTheFormsItSharesWithTheMainListOnce) {
    const b_glob_rec& d = b_glob[LIST_B_BULGARIAN];
    ASSERT_EQ(d.count, bgmul_ct);
    EXPECT_EQ(bgmul_shared, static_cast<const char*>(d.items[0].key));
    std::size_t shared = 0;
    for (std::size_t n = 0; n < static_cast<std::size_t>(bgmul_ct); ++n) {
        const bgmul_rec& r = bgmul_bottom[n];
        if (r.count >= 2) continue;
        ASSERT_EQ(bgmul_form(r), static_cast<const char*>(d.items[n].key)) << n;
        ++shared;
    }
    EXPECT_GT(shared, static_cast<std::size_t>(bgmul_ct) / 2);
}

// A copy of the start folder, so that a test may change its files while the program runs on them.
class RealCheckOnACopy : public RealCheck {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/real_check_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        copy_ = pattern;
        fs::copy(SLOVO_START_FOLDER, copy_, fs::copy_options::recursive);
        start_ = copy_;
        RealCheck::SetUp();
    }
    void TearDown() override {
        RealCheck::TearDown();
        fs::remove_all(copy_);
    }

    fs::path copy_;
};

// Regression: the full-form table file stayed mapped while the program ran, and the first check
// after the file was cut (a build writing it again in place) ended the program with SIGBUS.
TEST_F(RealCheckOnACopy, ACheckAfterTheFullFormTableFileWasCutFinishesAsBefore) {
    ASSERT_NE(bgmul_file, nullptr) << "start-up did not read " << FULL_FORM_TABLE_FILE;
    const fs::path table = copy_ / DATA_FOLDER / BGTYPES_FOLDER / FULL_FORM_TABLE_FILE;
    const auto cut_then_check = [&](std::uintmax_t size) {
        fs::resize_file(table, size);
        source.set_text(test::u16(std::string(THREE_MISSPELLINGS)));
        std::string buffer;
        translate_text(&source, &report, nullptr, buffer, 0, nullptr, nullptr, 0, "", windows);
        const bool same = test::u8(report.text()).find(THREE_UNKNOWN_WORDS) != std::string::npos;
        std::_Exit(same ? 0 : 3);
    };
    EXPECT_EXIT(cut_then_check(fs::file_size(table) / 2), testing::ExitedWithCode(0), "")
        << "cut to half";
    EXPECT_EXIT(cut_then_check(0), testing::ExitedWithCode(0), "") << "cut to nothing";
}

TEST_F(RealCheck, AnAdjectiveBehindAPrefixOfDegreeIsAccepted) {
    ASSERT_NE(OP[OPT_LOAD_BG].value, 0);
    const std::string word = "суперкрасива";
    {
        lensug_result r;
        std::array<char, GLSUG_SIZE> text{};
        get_lensug(test::cp(word), text, r);
        ASSERT_EQ(r.known, 0) << "the main list does not hold it";
    }
    source.set_text(test::u16("Тя е " + word + " и " + "полуотворена" + " днес."));
    std::string buffer;
    translate_text(&source, &report, nullptr, buffer, 0, nullptr, nullptr, 0, "", windows);
    EXPECT_EQ(test::u8(report.text()).find(word), std::string::npos) << test::u8(report.text());
    EXPECT_EQ(source.format_at(6).colour, 0u);
}

class OneWordEntry : public RealCheck {
protected:
    void SetUp() override {
        RealCheck::SetUp();
        real_main_list_ = b_glob[LIST_B_BULGARIAN];
        OP[OPT_SPELL_CHECKER].value = 0;
        for (platform::MemoryPane* p : {&paradigms, &long_pane, &hyphen}) p->set_text(u"old");
        windows.paradigms = &paradigms;
        windows.long_text = &long_pane;
        windows.hyphenation = &hyphen;
    }
    void TearDown() override {
        b_glob[LIST_B_BULGARIAN] = real_main_list_;
        RealCheck::TearDown();
    }
    void check(const char* word) {
        source.set_text(test::u16(word));
        std::string buffer;
        translate_text(&source, &report, nullptr, buffer, 0, nullptr, nullptr, 0, "", windows);
    }
    // The main list in place of the real one.
    void main_list(test::TestList list) {
        main_ = std::move(list);
        main_.install(b_glob[LIST_B_BULGARIAN]);
    }
    // The first word of each line of the report.
    std::vector<std::string> report_keys() const {
        std::vector<std::string> keys;
        const std::string text = test::u8(report.text());
        for (std::size_t at = 0; at < text.size();) {
            const std::size_t end = std::min(text.find('\r', at), text.size());
            const std::string line = text.substr(at, end - at);
            keys.push_back(line.substr(0, line.find(' ')));
            at = end + 1;
        }
        return keys;
    }

    b_glob_rec real_main_list_{};
    test::TestList main_;
    platform::MemoryPane paradigms{&window, 1111};
    platform::MemoryPane long_pane{&window, 1112};
    platform::MemoryPane hyphen{&window, 1113};
};

TEST_F(OneWordEntry, TheParadigmsOfTheWordGoToTheParadigmPane) {
    main_list({{"къс", std::nullopt}, {"къща", std::nullopt}, {"къщата", std::nullopt}});
    check("къща");
    const std::string shown = test::u8(paradigms.text());
    EXPECT_NE(shown.find("к`ъщата  - ед.ч., членувано"), std::string::npos) << shown;
    EXPECT_EQ(shown.find("old"), std::string::npos) << shown;
    EXPECT_EQ(test::u8(long_pane.text()).find("old"), std::string::npos);
    EXPECT_EQ(test::u8(hyphen.text()).find("old"), std::string::npos);
    EXPECT_EQ(report_keys(), (std::vector<std::string>{"къс", "къща", "къщата"}));
}

TEST_F(OneWordEntry, TheSpellCheckerEditionOnlyEmptiesTheParadigmPane) {
    OP[OPT_SPELL_CHECKER].value = 1;
    check("къща");
    EXPECT_EQ(paradigms.text(), u"");
}

TEST_F(OneWordEntry, AMissingParadigmPaneIsPassedOver) {
    main_list({{"къс", std::nullopt}, {"къща", std::nullopt}, {"къщата", std::nullopt}});
    windows.paradigms = nullptr;
    check("къща");
    EXPECT_EQ(paradigms.text(), u"old");
    EXPECT_EQ(report_keys(), (std::vector<std::string>{"къс", "къща", "къщата"}));
}

// A main list of 130 keys with "къща" at `index`: the keys before it "ка000" on, those after it
// "л000" on, each a line of five letters. The neighbourhood reaches 110 lines either side.
TEST_F(OneWordEntry, TheReportPaneShowsTheWordFifteenLinesFromTheTop) {
    const struct {
        int index;
        int line;
        int top;
    } cases[] = {{60, 60, 45},   {15, 15, 0},    {5, 5, 0},
                 {109, 109, 94}, {110, 110, 95}, {125, 110, 95}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        test::TestList list;
        for (int i = 0; i < 130; ++i) {
            char key[16];
            std::snprintf(key, sizeof key, "%03d", i < c.index ? i : i - c.index - 1);
            list.add(i == c.index ? test::cp("къща")
                                  : test::cp(i < c.index ? "ка" : "л") + std::string(key),
                     std::nullopt);
        }
        main_list(std::move(list));
        check("къща");
        EXPECT_EQ(report.first_line(), c.top);
        const auto at = static_cast<std::int32_t>(6 * c.line);
        ASSERT_EQ(report.text_range(at, at + 4), u"къща");
        EXPECT_EQ(report.format_at(at).colour, 0x0000FFu);
    }
}

}  // namespace

namespace {

// The full check runs the grammar passes in its punctuation stretch: a likely wrong "са".
TEST_F(RealCheck, TheGrammarPassesReportAWrongSa) {
    source.set_text(test::u16("Книгите са продават навсякъде, а децата ги четат вечер."));
    gl_CHECK_PUNCTUATION = 1;
    std::string buffer;
    translate_text(&source, &report, nullptr, buffer, 0, nullptr, nullptr, 0, "", windows);
    const std::string text = test::u8(report.text());
    EXPECT_NE(text.find("потенциално несъгласувани форми на съм (са/бяха/били и пр.)\r"
                        "са продават -> се продават | си продават | да продават | с продават | "
                        "са, продават\r\r"),
              std::string::npos)
        << text;
}

}  // namespace

namespace {

// The report of a full check of the text, with the last exit's lookup or without it.
std::u16string real_report_of(platform::MemoryPane& source, platform::MemoryPane& report,
                              std::string_view utf8, bool lookup) {
    install_full_check();
    if (!lookup) gl_full_check_phases.lookup = nullptr;
    source.set_text(test::u16(utf8));
    report.set_text(u"");
    std::string buffer;
    translate_text(&source, &report, nullptr, buffer, 0, nullptr, nullptr, 0, "",
                   check_windows{.source = check_source::text_pane});
    EXPECT_EQ(gl_translate_text_running, 0);
    return report.text();
}

// Without a main list or a dictionary table there is no neighbourhood to show: a one-word check
// keeps what its word lists wrote.
TEST_F(RealCheck, AOneWordCheckKeepsItsReportWithoutTheListsToShow) {
    const b_glob_rec main = b_glob[LIST_B_BULGARIAN];
    const b_glob_rec en_bg = b_glob[LIST_B_EN_BG];
    const m_glob_rec english2 = m_glob[LIST_WL_ENGLISH2];
    const m_glob_rec english = m_glob[LIST_WL_ENGLISH];
    test::TestList empty;
    empty.install(b_glob[LIST_B_BULGARIAN]);
    empty.install(b_glob[LIST_B_EN_BG]);
    empty.install(m_glob[LIST_WL_ENGLISH2]);
    empty.install(m_glob[LIST_WL_ENGLISH]);
    for (const char* word : {"house", "къща"}) {
        SCOPED_TRACE(word);
        const std::u16string without = real_report_of(source, report, word, false);
        EXPECT_FALSE(without.empty());
        EXPECT_EQ(real_report_of(source, report, word, true), without);
    }
    b_glob[LIST_B_BULGARIAN] = main;
    b_glob[LIST_B_EN_BG] = en_bg;
    m_glob[LIST_WL_ENGLISH2] = english2;
    m_glob[LIST_WL_ENGLISH] = english;
}

TEST_F(RealCheck, ARareEnglishWordIsColouredByItsRank) {
    ASSERT_EQ(GetRankInt("aardvark"), 40'768);
    gl_COLOR_RARE = 1;
    const std::string text = "The aardvark sleeps.";
    real_report_of(source, report, text, true);
    const auto at = static_cast<std::int32_t>(text.find("aardvark"));
    EXPECT_EQ(source.format_at(at + 4).colour, 0xFF9800u);
    EXPECT_TRUE(source.format_at(at + 7).bold);
    EXPECT_EQ(source.format_at(at + 7).colour, 0xFF9800u);
}

TEST_F(RealCheck, ARepeatedSentenceGoesToTheStartFoldersFileAndTheBottomPane) {
    const fs::path written = start_ / "_REPEATED.txt";
    fs::remove(written);
    platform::MemoryPane bottom{&window, 1173};
    windows.bottom = &bottom;
    gl_REPEATED_PARTS = 1;
    const std::string sentence =
        "Всяка сутрин старият рибар излизаше с лодката си в морето преди изгрев.";
    const std::string paragraph =
        sentence + " Днес вятърът беше силен и вълните заливаха брега. " + sentence;
    source.set_text(test::u16(paragraph));
    std::string buffer;
    translate_text(&source, &report, nullptr, buffer, 0, nullptr, nullptr, 0, "", windows);
    const std::string entries = test::read_file(written);
    fs::remove(written);
    EXPECT_TRUE(entries.starts_with("ct:12, word: 0 to 11 -- ")) << entries;
    EXPECT_EQ(entries.find("ct:", 1), std::string::npos) << "one entry only";
    EXPECT_NE(test::u8(bottom.text()).find("ct:12, word: 0 to 11 -- "), std::string::npos);
}

}  // namespace

namespace {

// A text of one token goes to the lookups at the end of the check; one that no entry of their
// list begins as (a line of dialogue, a number, an empty pane) keeps the report of its check,
// and the dictionary is never listed from its start for it.
TEST_F(RealCheck, AOneTokenTextThatNoEntryBeginsAsKeepsTheReportOfItsCheck) {
    gl_CHECK_PUNCTUATION = 1;
    const struct {
        const char* text;
        const char* shows;  // in the report
        bool listed;        // a dictionary neighbourhood in place of the check's report
    } cases[] = {
        {"- Пестя.", "1 words found (8 characters)", false},
        {"- Чудесно.", "1 words found (10 characters)", false},
        {"- Да.", "1 words found (5 characters)", false},
        {"Пестя.", "1 words found (6 characters)", false},
        // The line check itself: an unknown word and a blank before the full stop.
        {"- Пестяя.", "Пестяя -> Пестя", false},
        {"- Пестя .", "Пестя . -> Пестя.", false},
        {"Той мълча.\r- Да.", "3 words found (16 characters)", false},
        {"- Пестя.\r- Чудесно.\rТой мълча.", "4 words found (30 characters)", false},
        {"", "0 words found (0 characters)", false},
        {"123", "1 words found (3 characters)", false},
        {"'tis", "1 words found (4 characters)", false},
        {"ёлка", "1 words found (4 characters)", false},
        // The lookups' own texts keep their neighbourhoods, found or not.
        {"къща", "\rкъща ", true},
        {"house", "house [", true},
        {"hous", "house [", true},
        {"a", "a_few [", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string shown = test::u8(real_report_of(source, report, c.text, true));
        EXPECT_NE(shown.find(c.shows), std::string::npos) << shown;
        EXPECT_EQ(shown.find(" words found (") != std::string::npos, !c.listed) << shown;
        if (!c.listed) {
            EXPECT_EQ(shown.find("a_few"), std::string::npos) << shown;
            EXPECT_EQ(shown.find("а-ха"), std::string::npos) << shown;
        }
    }
}

}  // namespace
