// SPDX-License-Identifier: GPL-2.0-or-later
// make_speech_lists: writes the read-aloud's replacement lists into a data folder.
//
//   make_speech_lists tables_folder stress_folder out_folder [--start <start folder>]
//       [--values <file>] [--unmarked-values <file>]
//       [--english <en_50k.txt> --ipa <ipa.txt> --synthesiser <espeak-ng>]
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
// b_audio_replace_eng holds, with --english (and --start), the English words the read-aloud says
// from a Bulgarian spelling: the first ENGLISH_WORDS words of the English frequency list that the
// start folder's dictionary b_en_bg has no transcription for, and the built-in function words and
// contractions (gl_fixed07, gl_fixed05); each valued by the synthesiser's American IPA, written
// through ipa.txt as the dictionary's transcriptions are and turned into stressed Bulgarian
// letters as the read-aloud turns a transcription. A word whose IPA holds a symbol ipa.txt lacks
// is left out and named. The synthesiser's data are GPL-3.0-or-later: the list only ever ships as
// a separate data file. Without --english the list is written empty.
// --values writes the entries of the lists whose values are read as written (b_audio_replace,
// b_audio_replace_num), --unmarked-values those whose values are read without their stress marks
// (b_audio_replace_latin; not b_audio_replace_eng), each as UTF-8 "key<TAB>value" lines: the words
// the audio set must hold.
#include "data/tools/list_files.h"
#include "data/tools/tool_files.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "data/english/freedict.h"
#include "data/speech/speech_words.h"
#include "foundation/base/encoding.h"
#include "foundation/store/builtin_tables.h"
#include "foundation/store/word_store.h"
#include "foundation/text/sort_keys.h"
#include "stress/word/latin_spelling.h"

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

// ---- the English words ----

// The English words of the frequency list looked at.
constexpr std::size_t ENGLISH_WORDS = 3'000;

bool is_cyrillic_letter(char c) { return static_cast<unsigned char>(c) >= 0xC0; }

bool is_latin_small(char c) { return c >= 'a' && c <= 'z'; }

// A word the read-aloud reads as a Latin word: a small Latin letter first (the tokeniser parts a
// leading apostrophe from the word), then letters and apostrophes.
bool plain_english(std::string_view word) {
    return !word.empty() && is_latin_small(word[0]) &&
           std::all_of(word.begin(), word.end(),
                       [](char c) { return is_latin_small(c) || c == '\''; });
}

// The words b_audio_replace_eng is made for, in order, each once.
std::vector<std::string> english_words(const fs::path& frequency) {
    const std::optional<std::string> text = tool::read_file(frequency);
    if (!text) tool::stop(frequency.string(), "cannot read the file");
    std::vector<std::string> words;
    std::set<std::string> seen;
    const auto add = [&](std::string word) {
        word = lowered(word);
        if (plain_english(word) && seen.insert(word).second) words.push_back(word);
    };
    std::size_t taken = 0;
    for (const tool::Line& line : tool::split_lines(*text)) {
        if (taken++ == ENGLISH_WORDS) break;
        const std::string word = line.text.substr(0, line.text.find(' '));
        // The dictionary's value begins with the word's transcription when it has one.
        if (!list_value(LIST_B_EN_BG, word).starts_with('[')) add(word);
    }
    for (const char* w : gl_fixed07) add(w);
    for (const char* w : gl_fixed05) add(w);
    return words;
}

// Runs the synthesiser on the words, one a line, and returns its IPA lines; nothing when it could
// not be run or did not give one line a word.
std::optional<std::vector<std::string>> synthesiser_ipa(const fs::path& synthesiser,
                                                        const std::vector<std::string>& words,
                                                        const fs::path& work) {
    const fs::path input = work / "english_words.txt";
    const fs::path output = work / "english_ipa.txt";
    std::string text;
    for (const std::string& w : words) text += w + '\n';
    if (!tool::write_file(input, text)) return std::nullopt;
    // Read from its standard input the synthesiser ends a clause at every line break; from a file
    // named with -f it would join the lines.
    const std::vector<std::string> args = {synthesiser.string(), "-v", "en-us", "-q", "--ipa"};
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, input.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    const int error = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) return std::nullopt;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    const std::optional<std::string> ipa = tool::read_file(output);
    if (!ipa) return std::nullopt;
    std::vector<std::string> lines;
    for (const tool::Line& line : tool::split_lines(*ipa))
        lines.emplace_back(tool::trim(line.text));
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    if (lines.size() != words.size()) return std::nullopt;
    return lines;
}

// The entries of b_audio_replace_eng: each word with its spelling in stressed Bulgarian letters.
Entries english_entries(const fs::path& frequency, const fs::path& ipa_path,
                        const fs::path& synthesiser, const fs::path& work) {
    const english::IpaTable table = english::read_ipa_table(ipa_path.string());
    std::vector<std::string> words = english_words(frequency);
    const std::optional<std::vector<std::string>> ipa = synthesiser_ipa(synthesiser, words, work);
    if (!ipa) tool::stop(synthesiser.string(), "the synthesiser gave no IPA line for each word");
    Entries entries;
    std::vector<std::string> left_out;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::optional<std::string> t = english::written_ipa((*ipa)[i], table);
        std::string bulgarian;
        if (t && !t->empty()) transcription_to_bg_translit(*t, bulgarian);
        if (bulgarian.empty() || !std::all_of(bulgarian.begin(), bulgarian.end(), [](char c) {
                return c == STRESS || c == '\'' || is_value_vowel(c) || is_cyrillic_letter(c);
            })) {
            left_out.push_back(words[i] + " /" + (*ipa)[i] + "/");
            continue;
        }
        entries.emplace_back(words[i], bulgarian);
    }
    std::printf("English words left out (%zu):", left_out.size());
    for (const std::string& w : left_out) std::printf(" %s", w.c_str());
    std::printf("\n");
    return entries;
}

}  // namespace

int main(int argc, char** argv) {
    constexpr std::string_view USAGE =
        "make_speech_lists tables_folder stress_folder out_folder [--start <start folder>] "
        "[--values <file>] [--unmarked-values <file>] [--english <en_50k.txt> --ipa <ipa.txt> "
        "--synthesiser <espeak-ng>]";
    if (argc < 4 || argc % 2 != 0) return tool::usage(USAGE);
    const fs::path tables = fs::absolute(argv[1]);
    const fs::path stress_folder = fs::absolute(argv[2]);
    const fs::path out = fs::absolute(argv[3]);
    fs::path start;
    fs::path values_path;
    fs::path unmarked_path;
    fs::path english_frequency;
    fs::path ipa_path;
    fs::path synthesiser;
    for (int i = 4; i + 1 < argc; i += 2) {
        const std::string_view option = argv[i];
        const fs::path value = fs::absolute(argv[i + 1]);
        if (option == "--start")
            start = value;
        else if (option == "--values")
            values_path = value;
        else if (option == "--unmarked-values")
            unmarked_path = value;
        else if (option == "--english")
            english_frequency = value;
        else if (option == "--ipa")
            ipa_path = value;
        else if (option == "--synthesiser")
            synthesiser = argv[i + 1];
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
    Entries english;
    if (!english_frequency.empty()) {
        if (!paradigms || ipa_path.empty() || synthesiser.empty()) return tool::usage(USAGE);
        const fs::path work =
            fs::temp_directory_path() / ("make_speech_lists_" + std::to_string(::getpid()));
        std::error_code error;
        fs::create_directories(work, error);
        english = english_entries(english_frequency, ipa_path, synthesiser, work);
        fs::remove_all(work, error);
    }
    // The English words are not recorded whole: their syllables would take set 8 far past its
    // size; the read-aloud says them by the syllables set 8 has.
    write_list(out, "b_audio_replace_eng", english);
    write_values(values_path, values);
    write_values(unmarked_path, unmarked_values);

    std::sort(unstressed.begin(), unstressed.end());
    unstressed.erase(std::unique(unstressed.begin(), unstressed.end()), unstressed.end());
    std::printf("value words the stress lists do not hold (%zu):", unstressed.size());
    for (const std::string& w : unstressed) std::printf(" %s", cp1251_to_utf8(w).c_str());
    std::printf("\n");
    return 0;
}
