// SPDX-License-Identifier: GPL-2.0-or-later
// bench/outside_program.h: a peer program run for comparison figures, found on PATH and started
// with its arguments as a list, never through a shell.
#pragma once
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

}  // namespace bench
