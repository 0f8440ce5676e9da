// SPDX-License-Identifier: GPL-2.0-or-later
// bench/bench_support.h: what the speller benchmarks share whatever the language: misspellings
// made by one random edit, processor time, an outside program run on the same words, and the
// figures of ranked suggestions, ours and hunspell's.
#pragma once
#include "bench/outside_program.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace bench {

struct misspelling {
    std::string typed;  // Windows-1251
    std::string meant;
};

// `n` misspellings, each one random edit of a word of `source` (a letter dropped, one of
// `letters` added or put for a letter, or two neighbours swapped) that gives no word `listed`
// takes; the same seed gives the same words.
template <class Listed>
std::vector<misspelling> make_misspellings_of(const std::vector<std::string>& source,
                                              const std::string& letters, Listed listed,
                                              std::size_t n, std::uint32_t seed) {
    std::vector<misspelling> out;
    if (source.empty()) return out;
    std::mt19937 random(seed);
    auto below = [&](std::size_t k) { return static_cast<std::size_t>(random() % k); };
    while (out.size() < n) {
        const std::string& meant = source[below(source.size())];
        std::string typed = meant;
        const std::size_t p = below(meant.size());
        switch (below(4)) {
            case 0:
                typed.erase(p, 1);
                break;
            case 1:
                typed.insert(typed.begin() + static_cast<std::ptrdiff_t>(p),
                             letters[below(letters.size())]);
                break;
            case 2:
                typed[p] = letters[below(letters.size())];
                break;
            default:
                if (p + 1 < typed.size()) std::swap(typed[p], typed[p + 1]);
                break;
        }
        if (typed == meant || typed.size() < 2 || listed(typed)) continue;
        out.push_back({typed, meant});
    }
    return out;
}

// Takes "--name=value" or "--name" out of argv; its value ("" for a bare flag), or nothing.
inline std::optional<std::string> take_option(int& argc, char** argv, std::string_view name) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (!a.starts_with(name)) continue;
        std::optional<std::string> value;
        if (a.size() == name.size())
            value = "";
        else if (a[name.size()] == '=')
            value = std::string(a.substr(name.size() + 1));
        else
            continue;
        for (int j = i; j + 1 < argc; ++j) argv[j] = argv[j + 1];
        --argc;
        return value;
    }
    return std::nullopt;
}

// ---- ranked suggestions, ours and hunspell's, for the same misspellings ----

// How fast and how well a speller suggests: words a second, and how many of the words got the
// word meant first, among the first five, or no suggestion at all.
struct figures {
    double per_second = 0;
    std::size_t first = 0;
    std::size_t top5 = 0;
    std::size_t none = 0;
};

inline void count(figures& f, const std::vector<std::string>& suggestions,
                  const std::string& meant) {
    std::size_t at = 0;
    while (at < suggestions.size() && suggestions[at] != meant) ++at;
    if (suggestions.empty()) ++f.none;
    if (at == 0 && !suggestions.empty()) ++f.first;
    if (at < 5 && at < suggestions.size()) ++f.top5;
}

inline std::vector<std::string> split(std::string_view list, std::string_view separator) {
    std::vector<std::string> out;
    if (list.empty()) return out;
    for (std::size_t from = 0;;) {
        const std::size_t at = list.find(separator, from);
        out.emplace_back(list.substr(from, at == std::string_view::npos ? at : at - from));
        if (at == std::string_view::npos) return out;
        from = at + separator.size();
    }
}

inline void print_figures(const std::string& who, const figures& f, std::size_t words,
                          const std::string& speed_note = "") {
    const double n = static_cast<double>(words);
    std::printf("%s: %.0f words/s%s, first %.1f%%, among the first five %.1f%%, none %.1f%%\n",
                who.c_str(), f.per_second, speed_note.c_str(),
                100.0 * static_cast<double>(f.first) / n, 100.0 * static_cast<double>(f.top5) / n,
                100.0 * static_cast<double>(f.none) / n);
}

// What hunspell's pipe mode said of one input line: its suggestions, and whether it took the line
// as correct.
struct pipe_answer {
    std::vector<std::string> suggestions;
    bool accepted = false;
};

// The answers of hunspell's pipe mode, one per input line. hunspell answers each line with a
// result line for every word it finds in it ("& word n offset: s1, s2", "# word offset" for none,
// "*", "+ root" or "-" for a correct word) and then an empty line; a line it splits into several
// words ("по-добрре" is "по" and "добрре") gets the suggestions of its misspelt words one after
// the other, and counts as taken when its first word was.
inline std::vector<pipe_answer> parse_pipe_answers(const std::string& text) {
    std::vector<pipe_answer> out;
    std::istringstream lines(text);
    std::string line;
    std::getline(lines, line);  // the first line names the program
    pipe_answer answer;
    bool open = false;  // result lines of the current input line were read
    while (std::getline(lines, line)) {
        if (line.empty()) {
            if (open) out.push_back(std::move(answer));
            answer = {};
            open = false;
            continue;
        }
        if (!open) answer.accepted = line[0] == '*' || line[0] == '+' || line[0] == '-';
        open = true;
        if (line[0] == '&') {
            const std::size_t colon = line.find(": ");
            if (colon != std::string::npos)
                for (std::string& s : split(line.substr(colon + 2), ", "))
                    answer.suggestions.push_back(std::move(s));
        }
    }
    if (open) out.push_back(std::move(answer));
    return out;
}

// The suggestions of parse_pipe_answers alone.
inline std::vector<std::vector<std::string>> parse_pipe_output(const std::string& text) {
    std::vector<std::vector<std::string>> out;
    for (pipe_answer& a : parse_pipe_answers(text)) out.push_back(std::move(a.suggestions));
    return out;
}

// hunspell's answers to the typed words (UTF-8, one a line) through "-d dictionary -a", the words
// shared among `processes` runs of it at once; for each word its suggestions and whether it took
// the word as correct. Nothing, after saying why, when it cannot be run.
inline std::optional<std::vector<pipe_answer>> hunspell_answers(
    const std::string& dictionary, const std::vector<std::string>& typed, unsigned processes) {
    const std::optional<std::filesystem::path> program = find_program("hunspell");
    if (!program) {
        std::printf("hunspell was not found: no comparison figures\n");
        return std::nullopt;
    }
    processes = std::max(1u, std::min<unsigned>(processes, static_cast<unsigned>(typed.size())));
    const std::filesystem::path folder = std::filesystem::temp_directory_path();
    const std::string stem = "hunspell_answers_" + dictionary + "_" + std::to_string(getpid());
    const std::vector<std::string> args = {"-d", dictionary, "-a", "-i", "utf-8"};
    std::vector<std::optional<std::string>> outputs(processes);
    std::vector<std::thread> runs;
    const std::size_t share = (typed.size() + processes - 1) / processes;
    for (unsigned k = 0; k < processes; ++k) {
        const std::filesystem::path input = folder / (stem + "_" + std::to_string(k));
        {
            std::ofstream in(input, std::ios::binary);
            for (std::size_t i = k * share; i < std::min(typed.size(), (k + 1) * share); ++i)
                in << '^' << typed[i] << '\n';
        }
        runs.emplace_back([&, k, input] {
            outputs[k] = run(*program, args, input).output;
            std::filesystem::remove(input);
        });
    }
    for (std::thread& t : runs) t.join();
    std::vector<pipe_answer> answers;
    for (const std::optional<std::string>& output : outputs) {
        if (!output) {
            std::printf("hunspell did not run with the dictionary %s: no comparison figures\n",
                        dictionary.c_str());
            return std::nullopt;
        }
        for (pipe_answer& a : parse_pipe_answers(*output)) answers.push_back(std::move(a));
    }
    if (answers.size() != typed.size()) {
        std::printf("hunspell gave %zu results for %zu words: no comparison figures\n",
                    answers.size(), typed.size());
        return std::nullopt;
    }
    return answers;
}

// hunspell -a with the dictionary, as an outside process, on the typed words (UTF-8), scored
// against the words meant; the time of a run on one word (the dictionary's load) is taken off.
// Its figures, or nothing after saying why when it cannot be run.
inline std::optional<figures> hunspell_suggestions(const std::string& dictionary,
                                                   const std::vector<std::string>& typed,
                                                   const std::vector<std::string>& meant) {
    const std::optional<std::filesystem::path> program = find_program("hunspell");
    if (!program) {
        std::printf("hunspell was not found: no comparison figures\n");
        return std::nullopt;
    }
    const std::filesystem::path folder = std::filesystem::temp_directory_path();
    const std::filesystem::path all =
        folder / ("suggest_bench_" + dictionary + "_" + std::to_string(getpid()));
    const std::filesystem::path one = all.string() + "_one";
    {
        std::ofstream a(all, std::ios::binary), o(one, std::ios::binary);
        // "^" makes hunspell read the rest of the line as text, whatever its first character.
        for (const std::string& t : typed) a << '^' << t << '\n';
        o << '^' << typed.front() << '\n';
    }
    const std::vector<std::string> args = {"-d", dictionary, "-a", "-i", "utf-8"};
    const outside_run startup = run(*program, args, one);
    const outside_run output = run(*program, args, all);
    std::filesystem::remove(all);
    std::filesystem::remove(one);
    if (!startup.output || !output.output) {
        std::printf("hunspell did not run with the dictionary %s: no comparison figures\n",
                    dictionary.c_str());
        return std::nullopt;
    }
    const std::vector<std::vector<std::string>> results = parse_pipe_output(*output.output);
    if (results.size() != typed.size()) {
        std::printf("hunspell gave %zu results for %zu words: no comparison figures\n",
                    results.size(), typed.size());
        return std::nullopt;
    }
    figures f;
    for (std::size_t i = 0; i < typed.size(); ++i) count(f, results[i], meant[i]);
    f.per_second =
        static_cast<double>(typed.size()) / std::max(1e-9, output.seconds - startup.seconds);
    char note[80];
    std::snprintf(note, sizeof note, " (dictionary load of %.2f s taken off)", startup.seconds);
    print_figures("hunspell -d " + dictionary, f, typed.size(), note);
    return f;
}

}  // namespace bench
