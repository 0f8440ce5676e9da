// SPDX-License-Identifier: GPL-2.0-or-later
#include "bench/outside_program.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

extern char** environ;

namespace bench {

std::optional<std::filesystem::path> find_program(const char* name) {
    const char* path = std::getenv("PATH");
    if (path == nullptr) return std::nullopt;
    std::stringstream folders(path);
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        const std::filesystem::path candidate = std::filesystem::path(folder) / name;
        if (!folder.empty() && access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return std::nullopt;
}

outside_run run(const std::filesystem::path& program, const std::vector<std::string>& args,
                const std::filesystem::path& input) {
    outside_run result;
    int out[2];
    // Closed on exec, so that a program run from another thread at the same time holds no end of
    // this pipe (the child's standard output is a copy made for it).
    if (pipe2(out, O_CLOEXEC) != 0) return result;
    // Spawned, not forked: a forked child counts the pages it shares with this process in its
    // peak memory until it runs the program, and the benchmark's are many.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, input.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, out[1]);
    std::vector<char*> argv;
    std::string name = program.string();
    argv.push_back(name.data());
    std::vector<std::string> copies = args;
    for (std::string& a : copies) argv.push_back(a.data());
    argv.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        close(out[0]);
        close(out[1]);
        return result;
    }
    close(out[1]);
    std::string text;
    char buffer[65536];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(n));
    close(out[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    result.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    result.cpu_seconds =
        static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
        1e-6 * static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec);
    result.peak_kib = usage.ru_maxrss;
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) result.output = std::move(text);
    return result;
}

double hunspell_list_rate(const std::string& utf8_text, std::size_t words, int runs,
                          std::size_t& flagged, long* peak_kib) {
    const std::optional<std::filesystem::path> program = find_program("hunspell");
    if (!program) {
        std::printf("hunspell was not found: no comparison figures\n");
        return 0;
    }
    const std::filesystem::path all =
        std::filesystem::temp_directory_path() / ("hunspell_rate_" + std::to_string(getpid()));
    const std::filesystem::path one = all.string() + "_one";
    {
        std::ofstream a(all, std::ios::binary), o(one, std::ios::binary);
        a << utf8_text;
        o << utf8_text.substr(0, utf8_text.find('\n')) << '\n';
    }
    const std::vector<std::string> args = {"-l", "-d", "bg_BG", "-i", "utf-8"};
    // The fastest run on the text less the fastest load: what another process on the machine
    // adds to a run is never taken for hunspell's own speed (the best rate of single pairs would
    // prefer the pair whose load happened to be slowed).
    double fastest_text = 0;
    double fastest_load = 0;
    int done = 0;
    for (int r = 0; r < runs; ++r) {
        const outside_run startup = run(*program, args, one);
        const outside_run output = run(*program, args, all);
        if (!startup.output || !output.output) break;
        if (peak_kib != nullptr) *peak_kib = std::max(*peak_kib, output.peak_kib);
        flagged = static_cast<std::size_t>(
            std::count(output.output->begin(), output.output->end(), '\n'));
        fastest_text = done == 0 ? output.cpu_seconds : std::min(fastest_text, output.cpu_seconds);
        fastest_load =
            done == 0 ? startup.cpu_seconds : std::min(fastest_load, startup.cpu_seconds);
        ++done;
    }
    std::filesystem::remove(all);
    std::filesystem::remove(one);
    if (done == 0) {
        std::printf("hunspell did not run with the dictionary bg_BG: no comparison\n");
        return 0;
    }
    return static_cast<double>(words) / std::max(1e-9, fastest_text - fastest_load);
}

}  // namespace bench
