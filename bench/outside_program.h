// SPDX-License-Identifier: GPL-2.0-or-later
// bench/outside_program.h: a peer program run for comparison figures, found on PATH and started
// with its arguments as a list, never through a shell.
#pragma once
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace bench {

// The program of this name in a folder of PATH; nothing when there is none.
std::optional<std::filesystem::path> find_program(const char* name);

// What a run gave: its standard output (nothing when it could not be started or did not end with
// 0), its wall time, the processor time it took (user and system) and its peak resident memory.
struct outside_run {
    std::optional<std::string> output;
    double seconds = 0;
    double cpu_seconds = 0;
    long peak_kib = 0;
};

// Runs the program with the file as its standard input and its standard error dropped.
outside_run run(const std::filesystem::path& program, const std::vector<std::string>& args,
                const std::filesystem::path& input);

// The processor time of this process so far, in seconds: what a comparison with an outside
// program counts, so that other work on the machine does not tilt it.
inline double process_cpu_seconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// hunspell's words per second of processor time in list mode ("-l -d bg_BG -i utf-8") over the
// UTF-8 text of `words` words, with its start and dictionary load (a run on the text's first line
// alone) taken off: the fastest of `runs` runs on the text less the fastest load. `flagged` gets
// the number of lines it printed, and `peak_kib`, when given, its largest peak resident memory over
// the runs on the whole text. 0, and a line on standard output saying why, when it cannot run.
double hunspell_list_rate(const std::string& utf8_text, std::size_t words, int runs,
                          std::size_t& flagged, long* peak_kib = nullptr);

}  // namespace bench
