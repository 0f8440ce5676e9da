// SPDX-License-Identifier: GPL-2.0-or-later
// speech_data_bench: the build step that makes the audio sets, run at the default size into a
// temporary folder; prints its seconds and the megabytes it writes beside the targets of 60 s on
// eight cores and 40 MB of start folder growth.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

constexpr double TARGET_SECONDS = 60.0;
constexpr double TARGET_MB = 40.0;

// Walks the whole tree but adds up file sizes only, so directories and disk block rounding do not
// count. The folder must exist, or the iterator throws.
std::uintmax_t bytes_below(const fs::path& folder) {
    std::uintmax_t total = 0;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file()) total += entry.file_size();
    return total;
}

void BM_SpeechDataDefaultTier(benchmark::State& state) {
    // The shell's && chain returns nonzero as soon as one tool is missing; checked before the
    // scratch folder is made, so a skip leaves nothing behind.
    if (std::system("command -v espeak-ng >/dev/null && command -v sox >/dev/null && "
                    "command -v opusenc >/dev/null") != 0) {
        state.SkipWithError("espeak-ng, sox or opusenc is missing");
        return;
    }
    const fs::path out =
        fs::temp_directory_path() / ("speech_data_bench_" + std::to_string(getpid()));
    double seconds = 0;
    double mb = 0;
    for (auto _ : state) {
        // Emptied first, since leftovers would be counted in the megabytes.
        fs::remove_all(out);
        fs::create_directories(out);
        // Single quotes keep a path with spaces as one argument to the shell.
        const std::string command = std::string("'") + MAKE_SPEECH_DATA + "' '" + SLOVO_SET8_NAMES +
                                    "' '" + SLOVO_START_ALT + "/wl_english.txt' '" + out.string() +
                                    "' " + SLOVO_SPEECH_WORDS + " --start '" + SLOVO_SPEECH_START +
                                    "' --frequency '" + SLOVO_SPEECH_FREQUENCY + "' --words " +
                                    SLOVO_SPEECH_BG_WORDS + " --fixed-keys '" +
                                    SLOVO_SPEECH_FIXED_KEYS + "' > /dev/null";
        const auto started = std::chrono::steady_clock::now();
        const int status = std::system(command.c_str());
        // Stops before the folder is walked, so counting bytes does not add to the seconds.
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        if (status != 0) {
            state.SkipWithError("make_speech_data failed");
            break;
        }
        // Decimal megabytes: 40,000,000 bytes give 40.0.
        mb = static_cast<double>(bytes_below(out)) / 1e6;
    }
    // Reached after a failed run too, as the loop is left by break; the megabytes are then still
    // 0.
    fs::remove_all(out);
    state.counters["seconds"] = seconds;
    state.counters["MB"] = mb;
    std::printf(
        "speech data, default tier (%s English words, %s Bulgarian words): %.1f s (target %.0f s "
        "on 8 cores), %.1f MB (target %.0f MB)\n",
        SLOVO_SPEECH_WORDS, SLOVO_SPEECH_BG_WORDS, seconds, TARGET_SECONDS, mb, TARGET_MB);
}
// Wall time, because the work happens in child processes, whose processor time this thread's clock
// does not include.
BENCHMARK(BM_SpeechDataDefaultTier)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
