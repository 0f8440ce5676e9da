// SPDX-License-Identifier: GPL-2.0-or-later
// data/lemmas/make_main_list.cpp: build-time tool that writes the main word list b_bulgarian, plain
// and packed, from the full-form table of the lemma list and a word frequency list.
//
//   make_main_list <data folder> <frequency list> <output folder> <data report>
//
// The data folder holds the lemma-list files in "bgtypes2"; the table is built from them exactly
// as start-up builds it, so the list holds every form of the table once, in the table's order,
// which is the order the list reader checks (without regard to case). A form that several
// analyses share is written as its first analysis spells it: a word that is a common word and a
// name as well ("роза", "Роза") is listed as the common word.
//
// The frequency list (UTF-8, "word count" a line, most frequent first) gives the 5,000 most
// frequent forms of the list their position among them, 1 to 5000, as the value; the rank rule
// reads a value v as the rank 5000 - v. A line that is not "word count", or a count larger than the
// one before it, stops the tool with "file:line: reason". Words the table does not hold are passed
// over.
//
// Beside it goes the corpus list b_bulgarian_corpus, plain and packed: every word of the frequency
// list with a Cyrillic letter and its count, "word count" a line, in the reader's order; the rank
// rule reads a word's rank from it first.
//
// So that no form goes away unnoticed, the tool says what the new list gained and lost against the
// main list the output folder held before (the first few dozen forms of each, sorted), and the
// entry count the data report (REPORT.md) gives beside the new one when they differ. A report it
// cannot read or whose count it cannot find is a one-line note; it never stops the build. Nothing
// is said when nothing changed.
//
// The frequency list is CC BY-SA 4.0 and so are the lists made from it: they go into the data
// folder of the start folder as separate files and are never compiled into the program.
#include "data/tools/full_form_table.h"
#include "data/tools/list_changes.h"
#include "data/tools/list_files.h"
#include "data/tools/tool_files.h"
#include "foundation/base/encoding.h"
#include "foundation/store/ranks.h"
#include "foundation/store/word_store.h"
#include "foundation/text/sort_keys.h"
#include "morphology/analysis.h"
#include "morphology/full_forms.h"
#include "morphology/inflection.h"
#include "morphology/paradigms.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using tool::EXIT_BAD_INPUT;
using tool::fail;
using tool::read_file;
using tool::write_file;
// Values 1 to RANK_BASE keep every rank the rule gives between 4999 and 0.
constexpr int RANKED_FORMS = RANK_BASE;

struct counted_word {
    std::string word;  // Windows-1251
    long long count = 0;
};

// The lines of the frequency list in its order, each word in Windows-1251; nothing when a line is
// malformed or out of order, after saying which. A word the code page cannot spell exactly is
// passed over.
std::optional<std::vector<counted_word>> read_frequency(const std::string& path,
                                                        std::string_view text) {
    std::vector<counted_word> words;
    long long previous_count = -1;
    for (const tool::Line& numbered : tool::split_lines(text)) {
        const std::string_view line = numbered.text;
        const std::string where = tool::at_line(path, numbered.number);
        const std::size_t blank = line.find(' ');
        if (blank == 0 || blank == std::string_view::npos) {
            fail(where, "not \"word count\"");
            return std::nullopt;
        }
        const std::string_view digits = line.substr(blank + 1);
        long long count = 0;
        const auto [rest, error] =
            std::from_chars(digits.data(), digits.data() + digits.size(), count);
        if (error != std::errc() || rest != digits.data() + digits.size() || count < 0) {
            fail(where, "the count is not a decimal number");
            return std::nullopt;
        }
        if (previous_count >= 0 && count > previous_count) {
            fail(where,
                 "a count larger than the one before it: the list must go from the most "
                 "frequent word down");
            return std::nullopt;
        }
        previous_count = count;
        const std::string_view word_utf8 = line.substr(0, blank);
        std::string word = utf8_to_cp1251(word_utf8);
        if (cp1251_to_utf8(word) != word_utf8) continue;
        words.push_back({std::move(word), count});
    }
    return words;
}

// Gives each of the first RANKED_FORMS records of the table that the frequency list names its
// position, in value (indexed like bgmul_bottom).
std::vector<int> frequency_values(const std::vector<counted_word>& words) {
    std::vector<int> value(bgmul_bottom.size(), 0);
    int ranked = 0;
    for (const counted_word& w : words) {
        if (ranked == RANKED_FORMS) break;
        const bgmul_rec* rec = find_bgmul(w.word);
        if (rec == nullptr) continue;
        int& v = value[static_cast<std::size_t>(rec - bgmul_bottom.data())];
        if (v == 0) v = ++ranked;
    }
    return value;
}

// The corpus list: every Bulgarian word of the frequency list (one with a Cyrillic letter) with
// its count, in the order the list reader checks (without regard to case); of words that differ
// only in case the more frequent one is kept.
std::string corpus_list(std::vector<counted_word> words) {
    std::erase_if(words, [](const counted_word& w) {
        return std::none_of(w.word.begin(), w.word.end(),
                            [](char c) { return static_cast<unsigned char>(c) >= 0xC0; });
    });
    std::stable_sort(words.begin(), words.end(), [](const counted_word& a, const counted_word& b) {
        return compare_nocase(a.word, b.word) < 0;
    });
    std::string text;
    const std::string* previous = nullptr;
    for (const counted_word& w : words) {
        if (previous != nullptr && compare_nocase(*previous, w.word) == 0) continue;
        previous = &w.word;
        text += w.word + ' ' + std::to_string(w.count) + "\r\n";
    }
    return text;
}

// Writes a list plain and packed into the folder; false after saying what failed.
bool write_list(const std::filesystem::path& folder, int list, const std::string& text) {
    const std::string name(make_b_glob()[static_cast<std::size_t>(list)].name);
    if (const auto failed = tool::write_list_files(folder, name, text)) {
        fail(failed->string(), "cannot write the file");
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5)
        return tool::usage(
            "make_main_list <data folder> <frequency list> <output folder> <data report>");
    const std::filesystem::path data_folder = argv[1];
    const std::string frequency_path = argv[2];
    const std::filesystem::path out_folder = argv[3];
    const std::string report_path = argv[4];

    if (const int fault = tool::load_full_form_table(data_folder); fault != 0) return fault;

    const std::optional<std::string> frequency_text = read_file(frequency_path);
    if (!frequency_text) return fail(frequency_path, "cannot read the file");
    const std::optional<std::vector<counted_word>> words =
        read_frequency(frequency_path, *frequency_text);
    if (!words) return EXIT_BAD_INPUT;
    const std::vector<int> value = frequency_values(*words);

    std::string text;
    text.reserve(bgmul_bottom.size() * 16);
    for (std::size_t i = 0; i < bgmul_bottom.size(); ++i) {
        text += tool::first_spelling(bgmul_bottom[i]);
        if (value[i] != 0) {
            text += ' ';
            text += std::to_string(value[i]);
        }
        text += "\r\n";
    }

    const std::string main_name(make_b_glob()[static_cast<std::size_t>(LIST_B_BULGARIAN)].name);
    const std::filesystem::path main_path = out_folder / (main_name + ".txt");
    std::optional<std::string> previous;
    std::error_code missing;
    if (std::filesystem::exists(main_path, missing)) {
        previous = read_file(main_path);
        if (!previous) std::printf("%s: cannot read the list built before\n", main_path.c_str());
    }
    const std::string note = tool::list_change_note(main_name, previous, text,
                                                    static_cast<long long>(bgmul_bottom.size()),
                                                    read_file(report_path), report_path);
    std::fputs(note.c_str(), stdout);

    std::filesystem::create_directories(out_folder);
    if (!write_list(out_folder, LIST_B_BULGARIAN, text) ||
        !write_list(out_folder, LIST_B_BULGARIAN_CORPUS, corpus_list(*words)))
        return EXIT_BAD_INPUT;
    return 0;
}
