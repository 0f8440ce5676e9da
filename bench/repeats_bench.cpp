// SPDX-License-Identifier: GPL-2.0-or-later
// repeats_bench: the repetition export (export_duplicate_strings with the default settings:
// every 50th token examined, repeats of more than 9 words written) over the tokens of a full
// check of 1 MiB of real Bulgarian prose on the real start folder, beside that full check, in
// processor time: the export may take at most twice what the check takes.
//
// The text: the Bulgarian fortunes of Debian's fortunes-bg (GPL), their "%" lines dropped,
// repeated up to 1 MiB at a line end, so its repeats are many and long.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

#include "bench/fortunes.h"
#include "bench/outside_program.h"
#include "engine/full_check.h"
#include "engine/token_count.h"
#include "engine/translate_text.h"
#include "foundation/base/encoding.h"
#include "foundation/base/options.h"
#include "ui/window_handles.h"
#include "foundation/files/output_names.h"
#include "platform/memory_pane.h"
#include "session/startup.h"
#include "tools/exports.h"

namespace {

constexpr std::size_t TEXT_BYTES = 1 << 20;
constexpr double EXPORT_LIMIT = 2.0;
constexpr int RUNS = 3;

platform::Window window;
platform::MemoryPane source{&window, 1171};
platform::MemoryPane report{&window, 1170};

void check_pane() {
    std::string buffer;
    translate_text(&source, &report, nullptr, buffer, 0, nullptr, nullptr, 0, "",
                   check_windows{.source = check_source::text_pane});
    benchmark::DoNotOptimize(tok_end);
}

void export_repeats() { export_duplicate_strings(tok_floor, tok_end, nullptr); }

template <class Run>
double best_seconds(Run run) {
    double best = 1e30;
    for (int i = 0; i < RUNS; ++i) {
        const double from = bench::process_cpu_seconds();
        run();
        best = std::min(best, bench::process_cpu_seconds() - from);
    }
    return best;
}

void BM_export_duplicate_strings(benchmark::State& state) {
    for (auto _ : state) export_repeats();
}
BENCHMARK(BM_export_duplicate_strings)->Unit(benchmark::kMillisecond)->Iterations(RUNS);

}  // namespace

int main(int argc, char** argv) {
    const std::string prose_utf8 = bench::read_fortunes();
    if (prose_utf8.empty()) {
        std::printf("No fortunes in %s: install fortunes-bg\n", bench::FORTUNES_FOLDER);
        return 1;
    }
    const std::string text = bench::repeated_to(utf8_to_cp1251(prose_utf8), TEXT_BYTES);

    std::filesystem::current_path(SLOVO_START_FOLDER);
    start_without_windows();
    install_full_check();
    gl_STRESS_MODE = 0;
    hBigReRight = &source;
    source.set_text(cp1251_to_utf16(text));
    // The file goes beside a dropped file of a scratch folder, not into the start folder.
    const std::filesystem::path scratch =
        std::filesystem::temp_directory_path() / ("repeats_bench_" + std::to_string(::getpid()));
    std::filesystem::create_directories(scratch);
    gl_droppedW = (scratch / "fortunes.txt").u16string();
    gl_dropped = utf16_to_cp1251(gl_droppedW);

    const double check = best_seconds(check_pane);
    const auto tokens = static_cast<long long>(tok_end - tok_floor);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    const double exporting = best_seconds(export_repeats);
    const auto written = std::filesystem::file_size(scratch / "_REPEATED_fortunes.txt");
    std::filesystem::remove_all(scratch);
    std::printf("Text: %zu bytes of fortunes-bg prose, %lld tokens\n", text.size(), tokens);
    std::printf("full check, the best of %d runs: %.3f s of processor time\n", RUNS, check);
    std::printf(
        "export_duplicate_strings, defaults, the best of %d runs: %.3f s (%.2f times the check; "
        "at most %.0f wanted: %s), %llu bytes written\n",
        RUNS, exporting, exporting / check, EXPORT_LIMIT,
        exporting <= EXPORT_LIMIT * check ? "reached" : "NOT reached",
        static_cast<unsigned long long>(written));
    return 0;
}
