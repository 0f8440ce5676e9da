// SPDX-License-Identifier: GPL-2.0-or-later
// make_speech_lists: writes the read-aloud's replacement lists into a data folder.
//
//   make_speech_lists tables_folder stress_folder out_folder [--start <start folder>]
//       [--values <file>] [--unmarked-values <file>]
//
// From the UTF-8 tables of tables_folder ("key<TAB>value" lines, "#" lines are notes):
// b_audio_replace.tsv (abbreviations and units), b_audio_replace_num.tsv (numbers with endings
// that are no ordinals) and b_audio_replace_latin.tsv (Latin words). A value word of two or more
// syllables without a stress mark gets one: in the first two lists the stress the program's own
// stress lists of stress_folder give (b_stress_file3, b_S_single, b_stress_file32, in that order),
// else, with --start, the stress of the word's form in the paradigm of its lemma (the start
// folder's main list, full-form table and stress lists, loaded as start-up loads them); a word
// none of them stresses stays as written and is named on standard output. In the Latin list a
// word is stressed on its last syllable but one (a word of one syllable on its vowel). Each list
// is written plain ("<name>.txt") and packed ("_<name>.d" and its seal) into out_folder, as
// Windows-1251 "key value" lines with CR LF, sorted as the list store sorts a list.
// --values writes the entries of the lists whose values are read as written (b_audio_replace,
// b_audio_replace_num), --unmarked-values those whose values are read without their stress marks
// (b_audio_replace_latin), each as UTF-8 "key<TAB>value" lines: the words the audio set must hold.
#include "data/tools/list_files.h"
#include "data/tools/tool_files.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/speech/speech_words.h"
#include "foundation/base/encoding.h"
#include "foundation/text/sort_keys.h"

namespace fs = std::filesystem;

namespace {

constexpr char STRESS = '`';

bool is_value_vowel(char c) {
    static const std::string vowels = utf8_to_cp1251("аеиоуъюяАЕИОУЪЮЯ");
    return vowels.find(c) != std::string::npos;
}

std::size_t value_vowel_count(std::string_view word) {
    return static_cast<std::size_t>(std::count_if(word.begin(), word.end(), is_value_vowel));
}

std::string lowered(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(to_lower_cp1251(static_cast<unsigned char>(c)));
    return out;
}

using StressMap = std::map<std::string, std::string>;

// The "key value" lines of a stress list file: the stressed spelling of each key (a lemma's key
// without its row), the first list and the first line first.
void add_stress_list(const fs::path& path, StressMap& stresses) {
    const std::optional<std::vector<tool::Line>> lines = tool::read_lines(path);
    if (!lines) tool::stop(path.string(), "cannot read the stress list");
    for (const tool::Line& line : *lines) {
        const std::size_t blank = line.text.find(' ');
        if (blank == std::string::npos) continue;
        // A lemma's key names its paradigm row after "_": "абанос_7 абан`ос".
        std::string key = lowered(line.text.substr(0, blank));
        key = key.substr(0, key.find('_'));
        std::string value(tool::trim(std::string_view(line.text).substr(blank + 1)));
        std::string plain = value;
        std::erase(plain, STRESS);
        if (lowered(plain) != key) continue;
        stresses.emplace(key, lowered(value));
    }
}

// The stressed spelling of a word form from its lemma's paradigm, lower case; empty when the
// program's stress data do not stress it.
std::string stressed_from_paradigm(const std::string& word) {
    const std::optional<SplitWord> split = split_spoken(lowered(word));
    if (!split || split->stressed_spelling.find(STRESS) == std::string::npos) return {};
    return lowered(split->stressed_spelling);
}

// The word with the stress the lists give, else (with the start folder loaded) the stress of its
// paradigm, the case of each letter kept; as written when neither stresses it.
std::string stressed_from_lists(const std::string& word, const StressMap& stresses, bool paradigms,
                                std::vector<std::string>& unstressed) {
    if (word.find(STRESS) != std::string::npos || value_vowel_count(word) < 2) return word;
    const auto found = stresses.find(lowered(word));
    std::string out = found != stresses.end() ? found->second
                      : paradigms             ? stressed_from_paradigm(word)
                                              : std::string();
    if (out.empty()) {
        unstressed.push_back(word);
        return word;
    }
    // Copy the case of each letter of the word onto the stressed spelling.
    std::size_t w = 0;
    for (char& c : out) {
        if (c == STRESS) continue;
        c = word[w++];
    }
    return out;
}

// The word stressed on its last syllable but one, a word of one syllable on its vowel.
std::string stressed_on_penultimate(const std::string& word) {
    const std::size_t vowels = value_vowel_count(word);
    if (word.find(STRESS) != std::string::npos || vowels == 0) return word;
    const std::size_t from_end = vowels == 1 ? 1 : 2;
    std::size_t seen = 0;
    for (std::size_t i = word.size(); i-- > 0;) {
        if (!is_value_vowel(word[i])) continue;
        if (++seen == from_end) return word.substr(0, i) + STRESS + word.substr(i);
    }
    return word;
}

template <class Stress>
std::string stressed_value(std::string_view value, Stress stress) {
    std::string out;
    std::size_t at = 0;
    while (at <= value.size()) {
        const std::size_t blank = std::min(value.find(' ', at), value.size());
        if (blank > at) {
            if (!out.empty()) out += ' ';
            out += stress(std::string(value.substr(at, blank - at)));
        }
        at = blank + 1;
    }
    return out;
}

using Entries = std::vector<std::pair<std::string, std::string>>;

Entries read_entries(const fs::path& path) {
    const std::optional<tool::TextTable> table = tool::read_table(path);
    if (!table) tool::stop(path.string(), "cannot read the table");
    Entries entries;
    for (const tool::Line& line : table->lines) {
        const std::string where = tool::at_line(path.string(), line.number);
        const std::size_t tab = line.text.find('\t');
        if (tab == std::string::npos) tool::stop(where, "no tab between the key and the value");
        const std::string_view key = tool::trim(std::string_view(line.text).substr(0, tab));
        const std::string_view value = tool::trim(std::string_view(line.text).substr(tab + 1));
        if (key.empty() || value.empty() || key.find(' ') != std::string_view::npos)
            tool::stop(where, "a key of one word and a value are needed");
        const std::string cp_key = utf8_to_cp1251(key);
        const std::string cp_value = utf8_to_cp1251(value);
        if (cp1251_to_utf8(cp_key) != key || cp1251_to_utf8(cp_value) != value)
            tool::stop(where, "a character the code page does not hold");
        for (const auto& [other, unused] : entries)
            if (compare_nocase(other, cp_key) == 0) tool::stop(where, "the key is listed twice");
        entries.emplace_back(cp_key, cp_value);
    }
    return entries;
}

std::string list_text(Entries entries) {
    std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
        return compare_nocase(a.first, b.first) < 0;
    });
    std::string text;
    for (const auto& [key, value] : entries) text += key + ' ' + value + "\r\n";
    return text;
}

void write_list(const fs::path& folder, std::string_view name, const Entries& entries) {
    if (const auto failed = tool::write_list_files(folder, name, list_text(entries)))
        tool::stop(failed->string(), "cannot write the file");
    std::printf("%.*s: %zu entries\n", static_cast<int>(name.size()), name.data(), entries.size());
}

// Appends the entries as UTF-8 "key<TAB>value" lines.
void add_values(std::string& text, const Entries& entries) {
    for (const auto& [key, value] : entries)
        text += cp1251_to_utf8(key) + '\t' + cp1251_to_utf8(value) + '\n';
}

void write_values(const fs::path& path, const std::string& text) {
    if (!path.empty() && !tool::write_file(path, text))
        tool::stop(path.string(), "cannot write the file");
}

}  // namespace

int main(int argc, char** argv) {
    constexpr std::string_view USAGE =
        "make_speech_lists tables_folder stress_folder out_folder [--start <start folder>] "
        "[--values <file>] [--unmarked-values <file>]";
    if (argc < 4 || argc % 2 != 0) return tool::usage(USAGE);
    const fs::path tables = fs::absolute(argv[1]);
    const fs::path stress_folder = fs::absolute(argv[2]);
    const fs::path out = fs::absolute(argv[3]);
    fs::path start;
    fs::path values_path;
    fs::path unmarked_path;
    for (int i = 4; i + 1 < argc; i += 2) {
        const std::string_view option = argv[i];
        const fs::path value = fs::absolute(argv[i + 1]);
        if (option == "--start")
            start = value;
        else if (option == "--values")
            values_path = value;
        else if (option == "--unmarked-values")
            unmarked_path = value;
        else
            return tool::usage(USAGE);
    }
    StressMap stresses;
    for (const char* list : {"b_stress_file3.txt", "b_S_single.txt", "b_stress_file32.txt"})
        add_stress_list(stress_folder / list, stresses);
    const bool paradigms = !start.empty();
    if (paradigms && !load_start_words(start)) tool::stop(start.string(), "cannot load the lists");

    std::vector<std::string> unstressed;
    const auto from_lists = [&](const std::string& w) {
        return stressed_from_lists(w, stresses, paradigms, unstressed);
    };
    std::string values;
    for (const char* name : {"b_audio_replace", "b_audio_replace_num"}) {
        Entries entries = read_entries(tables / (std::string(name) + ".tsv"));
        for (auto& [key, value] : entries) value = stressed_value(value, from_lists);
        write_list(out, name, entries);
        add_values(values, entries);
    }
    Entries latin = read_entries(tables / "b_audio_replace_latin.tsv");
    for (auto& [key, value] : latin) value = stressed_value(value, stressed_on_penultimate);
    write_list(out, "b_audio_replace_latin", latin);
    std::string unmarked_values;
    add_values(unmarked_values, latin);
    write_values(values_path, values);
    write_values(unmarked_path, unmarked_values);

    std::sort(unstressed.begin(), unstressed.end());
    unstressed.erase(std::unique(unstressed.begin(), unstressed.end()), unstressed.end());
    std::printf("value words the stress lists do not hold (%zu):", unstressed.size());
    for (const std::string& w : unstressed) std::printf(" %s", cp1251_to_utf8(w).c_str());
    std::printf("\n");
    return 0;
}
