// SPDX-License-Identifier: GPL-2.0-or-later
// No form goes away unnoticed: every frequent word the built main list lacks is accounted for, and
// the build tells what a rebuilt list gained and lost.
#include "data/tools/list_changes.h"
#include "data/tools/tool_files.h"
#include "foundation/base/encoding.h"
#include "foundation/text/case_tables.h"
#include "foundation/text/strings.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The words of the frequency list whose absence from the main list must be explained one by one.
constexpr int CHECKED_FREQUENT_WORDS = 20'000;
// The words of the frequency list that the main list may not lose against the words it held when
// frequency_unheld.txt was written.
constexpr int GUARDED_FREQUENT_WORDS = 50'000;
// How many unexplained words a failure names.
constexpr std::size_t NAMED_LOSSES = 50;

const fs::path built_main_list = fs::path(SLOVO_START_FOLDER) / "alt" / "b_bulgarian.txt";

// The key the main list would hold a word of the frequency list (UTF-8) under: in small letters,
// Windows-1251; nothing for a word the code page cannot spell.
std::optional<std::string> main_list_key(std::string_view word_utf8) {
    const std::string word = utf8_to_cp1251(word_utf8);
    if (word.empty() || cp1251_to_utf8(word) != word_utf8) return std::nullopt;
    return lowered(word);
}

// Which of some words of the frequency list the built main list holds. Reading the list looks up
// only the keys the words ask for, which keeps the test fast.
class MainListHoldings {
public:
    explicit MainListHoldings(const std::vector<std::string>& words) {
        for (const std::string& word : words) {
            const std::optional<std::string> key = main_list_key(word);
            if (!key) continue;
            asked_.insert(*key);
            asked_.insert(*key + '.');
        }
        std::optional<std::string> text = tool::read_file(built_main_list);
        if (!text) {
            ADD_FAILURE() << "cannot read the built main list " << built_main_list;
            return;
        }
        for (char& c : *text) c = lower_char(c);  // the values are digits
        std::size_t pos = 0;
        while (pos < text->size()) {
            std::size_t end = text->find('\n', pos);
            if (end == std::string::npos) end = text->size();
            std::string_view line(text->data() + pos, end - pos);
            pos = end + 1;
            line = line.substr(0, line.find_first_of(" \r"));
            if (line.empty()) continue;
            ++entries_;
            if (const auto asked = asked_.find(std::string(line)); asked != asked_.end())
                held_.insert(*asked);
        }
    }

    int entries() const { return entries_; }

    // Whether the list holds the word, without regard to case. The frequency list was cut into
    // words without their final full stops, so an abbreviation the list holds with its full stop
    // ("проф." for "проф") counts as held.
    bool holds(std::string_view word_utf8) const {
        const std::optional<std::string> key = main_list_key(word_utf8);
        if (!key) return false;
        if (held_.contains(*key)) return true;
        return key->size() > 1 && key->back() != '.' && held_.contains(*key + '.');
    }

private:
    std::unordered_set<std::string> asked_;
    std::unordered_set<std::string> held_;
    int entries_ = 0;
};

// The first `count` words of the frequency list, as it writes them.
std::vector<std::string> frequent_words(std::size_t count = CHECKED_FREQUENT_WORDS) {
    std::vector<std::string> words;
    const std::optional<std::vector<tool::Line>> lines = tool::read_lines(SLOVO_FREQUENCY_LIST);
    if (!lines) {
        ADD_FAILURE() << "cannot read the frequency list " << SLOVO_FREQUENCY_LIST;
        return words;
    }
    for (const tool::Line& line : *lines) {
        if (words.size() == count) break;
        const std::string word = line.text.substr(0, line.text.find(' '));
        if (!word.empty()) words.push_back(word);
    }
    return words;
}

// The class frequency_misses.txt gives each word ("word class: note" a line).
std::map<std::string, std::string> judged_misses() {
    std::map<std::string, std::string> classes;
    const std::optional<tool::TextTable> table = tool::read_table(SLOVO_FREQUENCY_MISSES);
    if (!table) {
        ADD_FAILURE() << "cannot read " << SLOVO_FREQUENCY_MISSES;
        return classes;
    }
    for (const tool::Line& line : table->lines) {
        const std::string_view text = tool::trim(line.text);
        const std::size_t blank = text.find(' ');
        std::string_view kind =
            blank == std::string_view::npos ? std::string_view() : text.substr(blank + 1);
        kind = kind.substr(0, kind.find_first_of(" :"));
        if (kind.empty()) {
            ADD_FAILURE() << tool::at_line(SLOVO_FREQUENCY_MISSES, line.number)
                          << ": not \"word class: note\"";
            continue;
        }
        classes.emplace(std::string(text.substr(0, blank)), std::string(kind));
    }
    return classes;
}

// The words expected_losses.txt records ("word: reason" a line); a line without a word or a
// reason fails the test with its place.
std::unordered_set<std::string> expected_losses() {
    std::unordered_set<std::string> words;
    const std::optional<tool::TextTable> table = tool::read_table(SLOVO_EXPECTED_LOSSES);
    if (!table) {
        ADD_FAILURE() << "cannot read " << SLOVO_EXPECTED_LOSSES;
        return words;
    }
    for (const tool::Line& line : table->lines) {
        const std::size_t colon = line.text.find(':');
        const std::string_view text = line.text;
        const std::string_view word =
            tool::trim(text.substr(0, colon == std::string_view::npos ? 0 : colon));
        if (colon == std::string_view::npos || word.empty() ||
            tool::trim(text.substr(colon + 1)).empty()) {
            ADD_FAILURE() << tool::at_line(SLOVO_EXPECTED_LOSSES, line.number)
                          << ": not \"word: reason\"";
            continue;
        }
        words.emplace(word);
    }
    return words;
}

// The words of frequency_unheld.txt, one a line.
std::unordered_set<std::string> unheld_words() {
    std::unordered_set<std::string> words;
    const std::optional<tool::TextTable> table = tool::read_table(SLOVO_FREQUENCY_UNHELD);
    if (!table) {
        ADD_FAILURE() << "cannot read " << SLOVO_FREQUENCY_UNHELD;
        return words;
    }
    for (const tool::Line& line : table->lines) {
        const std::string_view word = tool::trim(line.text);
        if (word.empty() || word.find(' ') != std::string_view::npos) {
            ADD_FAILURE() << tool::at_line(SLOVO_FREQUENCY_UNHELD, line.number) << ": not one word";
            continue;
        }
        words.emplace(word);
    }
    return words;
}

// "n words: a, b, c …", the first NAMED_LOSSES of them named.
std::string named_words(const std::vector<std::string>& words) {
    std::string text = std::to_string(words.size()) + " words:";
    for (std::size_t i = 0; i < words.size() && i < NAMED_LOSSES; ++i)
        text += (i == 0 ? " " : ", ") + words[i];
    if (words.size() > NAMED_LOSSES) text += " …";
    return text;
}

TEST(MainListLosses, EveryFrequentWordTheMainListLacksIsJudgedOrAnExpectedLoss) {
    const std::vector<std::string> words = frequent_words();
    ASSERT_EQ(words.size(), static_cast<std::size_t>(CHECKED_FREQUENT_WORDS));
    const MainListHoldings list(words);
    ASSERT_GT(list.entries(), 0);
    const std::map<std::string, std::string> classes = judged_misses();
    const std::unordered_set<std::string> expected = expected_losses();

    std::vector<std::string> unexplained;
    for (const std::string& word : words) {
        if (list.holds(word) || expected.contains(word)) continue;
        const auto judged = classes.find(word);
        if (judged == classes.end() || judged->second == "added") unexplained.push_back(word);
    }
    EXPECT_TRUE(unexplained.empty())
        << "The main list no longer holds these words of the frequency list's first "
        << CHECKED_FREQUENT_WORDS << ", and nothing says why: " << named_words(unexplained)
        << "\nBring each back, or record it in " << SLOVO_EXPECTED_LOSSES
        << " as \"word: reason\" (or give it its class in " << SLOVO_FREQUENCY_MISSES << ").";
}

TEST(MainListLosses, NoWordOfTheFirstFiftyThousandIsLost) {
    const std::vector<std::string> words = frequent_words(GUARDED_FREQUENT_WORDS);
    ASSERT_EQ(words.size(), static_cast<std::size_t>(GUARDED_FREQUENT_WORDS));
    const MainListHoldings list(words);
    ASSERT_GT(list.entries(), 0);
    const std::map<std::string, std::string> classes = judged_misses();
    const std::unordered_set<std::string> expected = expected_losses();
    const std::unordered_set<std::string> unheld = unheld_words();
    ASSERT_FALSE(unheld.empty());

    std::vector<std::string> lost;
    std::vector<std::string> held_now;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        const bool recorded = unheld.contains(word);
        if (list.holds(word)) {
            if (recorded && i >= CHECKED_FREQUENT_WORDS) held_now.push_back(word);
            continue;
        }
        if (recorded || expected.contains(word)) continue;
        const auto judged = classes.find(word);
        if (judged == classes.end() || judged->second == "added") lost.push_back(word);
    }
    EXPECT_TRUE(lost.empty())
        << "The main list no longer holds these words of the frequency list's first "
        << GUARDED_FREQUENT_WORDS << ": " << named_words(lost)
        << "\nBring each back, or record it in " << SLOVO_EXPECTED_LOSSES
        << " as \"word: reason\".";
    EXPECT_TRUE(held_now.empty()) << "The main list now holds these words that "
                                  << SLOVO_FREQUENCY_UNHELD
                                  << " records as not held: " << named_words(held_now)
                                  << "\nDrop them from it.";
}

TEST(MainListLosses, EveryWordJudgedAddedIsStillHeld) {
    std::vector<std::string> added;
    for (const auto& [word, kind] : judged_misses())
        if (kind == "added") added.push_back(word);
    ASSERT_FALSE(added.empty());
    const MainListHoldings list(added);
    ASSERT_GT(list.entries(), 0);
    std::vector<std::string> gone;
    for (const std::string& word : added)
        if (!list.holds(word)) gone.push_back(word);
    EXPECT_TRUE(gone.empty())
        << SLOVO_FREQUENCY_MISSES << " says the main list holds these words (\"added\"), but it "
        << "no longer does: " << named_words(gone)
        << "\nBring each back, or give it the class that says why it is missing and record the "
           "loss in "
        << SLOVO_EXPECTED_LOSSES << ".";
}

// The list files are Windows-1251; the cases are written in UTF-8 for reading.
std::string cp1251(std::string_view utf8) { return utf8_to_cp1251(utf8); }

std::vector<std::string> in_utf8(const std::vector<std::string>& forms) {
    std::vector<std::string> out;
    for (const std::string& f : forms) out.push_back(cp1251_to_utf8(f));
    return out;
}

TEST(MainListChanges, GainsAndLossesDisregardCaseAndValues) {
    struct Case {
        const char* before;
        const char* after;
        std::vector<std::string> gained;
        std::vector<std::string> lost;
    };
    const Case cases[] = {
        {"", "", {}, {}},
        {"", "вода\r\n", {"вода"}, {}},
        {"вода\r\nгора\r\n", "гора\r\n", {}, {"вода"}},
        // A new value (rank) or another spelling of the same form changes no form.
        {"Роза 12\r\nвода\r\n", "роза\r\nвода 3\r\n", {}, {}},
        // Lines without CR, and a last line without LF.
        {"ябълка\nвода\nгора", "вода\nгора\nдърво", {"дърво"}, {"ябълка"}},
        // Sorted by the form in small letters, whatever order the file has.
        {"а\r\n", "ябълка\r\nБор\r\nа\r\nвода\r\n", {"Бор", "вода", "ябълка"}, {}},
        {"проф.\r\nсвален\r\nсвалена\r\n", "проф\r\nсвалена\r\n", {"проф"}, {"проф.", "свален"}},
    };
    for (const Case& c : cases) {
        const tool::ListChanges changes = tool::list_changes(cp1251(c.before), cp1251(c.after));
        EXPECT_EQ(in_utf8(changes.gained), c.gained) << c.before << " -> " << c.after;
        EXPECT_EQ(in_utf8(changes.lost), c.lost) << c.before << " -> " << c.after;
    }
}

TEST(MainListChanges, ReportCountIsReadFromTheLemmaLinesLine) {
    const std::string report_line =
        "Lemma lines: 128831. Distinct forms generated: 840078; without regard to case: 837166, "
        "the entries of the main word list b_bulgarian, 5000 of which carry a frequency rank.";
    struct Case {
        std::string report;
        std::optional<long long> count;
    };
    const Case cases[] = {
        {"# Report\r\n\r\n" + report_line + "\r\nmore\r\n", 837166},
        {report_line, 837166},
        {"", std::nullopt},
        // The line is not there, or gives no number before the mark, or the number is elsewhere.
        {"Forms: 837166, the entries of the main word list b_bulgarian", std::nullopt},
        {"Lemma lines: 5. Distinct forms: many, the entries of the main word list", std::nullopt},
        {"Lemma lines: 128831. Distinct forms generated: 840078.", std::nullopt},
        {"Lemma lines: 1, the entries of the main word list 99999999999999999999999", 1},
        {"Lemma lines: 99999999999999999999999, the entries of the main word list", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tool::reported_entry_count(c.report), c.count) << c.report;
}

TEST(MainListChanges, BuildSaysNothingUnlessSomethingChanged) {
    const std::string report = "Lemma lines: 7. Forms: 3, the entries of the main word list x.\n";
    const std::string list = cp1251("вода\r\nгора 1\r\nдърво\r\n");
    EXPECT_EQ(tool::list_change_note("b_bulgarian", list, list, 3, report, "REPORT.md"), "");
    // The first build has no list before it.
    EXPECT_EQ(tool::list_change_note("b_bulgarian", std::nullopt, list, 3, report, "REPORT.md"),
              "");
}

TEST(MainListChanges, BuildNamesTheFormsGainedAndLostAndTheReportCount) {
    const std::string report = "Lemma lines: 7. Forms: 3, the entries of the main word list x.\n";
    const std::string before = cp1251("вода\r\nгора 1\r\nдърво\r\n");
    const std::string after = cp1251("вода\r\nгори\r\nдърво\r\nзима\r\n");
    EXPECT_EQ(tool::list_change_note("b_bulgarian", before, after, 4, report, "REPORT.md"),
              "b_bulgarian: 2 forms gained and 1 lost against the list built before\n"
              "  gained (2): гори, зима\n"
              "  lost (1): гора\n"
              "b_bulgarian: 4 entries; REPORT.md gives 3\n");
}

TEST(MainListChanges, BuildNamesOnlyTheFirstFewDozenForms) {
    std::string after;
    std::vector<std::string> forms;
    for (int i = 0; i < 100; ++i) {
        char form[8];
        std::snprintf(form, sizeof form, "w%03d", i);
        forms.emplace_back(form);
        after += std::string(form) + "\r\n";
    }
    const std::string note =
        tool::list_change_note("b_bulgarian", std::string(), after, 100, std::nullopt, "REPORT.md");
    std::string gained = "  gained (100): w000";
    for (std::size_t i = 1; i < tool::LIST_CHANGES_SHOWN; ++i) gained += ", " + forms[i];
    gained += " and " + std::to_string(100 - tool::LIST_CHANGES_SHOWN) + " more\n";
    EXPECT_EQ(note, "b_bulgarian: 100 forms gained and 0 lost against the list built before\n" +
                        gained +
                        "b_bulgarian: cannot read REPORT.md, so its entry count is not compared\n");
}

TEST(MainListChanges, AReportWithoutTheCountIsANoteOfOneLine) {
    const std::string list = "a\r\n";
    EXPECT_EQ(tool::list_change_note("b_bulgarian", list, list, 1, "# empty\n", "REPORT.md"),
              "b_bulgarian: no \"Lemma lines:\" line of REPORT.md gives the main list's entry "
              "count, so it is not compared\n");
}

}  // namespace
