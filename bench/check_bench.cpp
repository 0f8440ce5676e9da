// SPDX-License-Identifier: GPL-2.0-or-later
// check_bench: a full check of 1 MiB of real Bulgarian prose on the real start folder (normal
// mode, the text coloured), on an in-memory text pane, in words per second of processor time with
// the peak memory of the process; beside it hunspell -l -d bg_BG on the same text with its
// dictionary load taken off (its peak memory its own process's), and both counts of unknown
// words. The first check of the process, which builds what the checks look words up in, is
// timed apart from the best of the later ones: a user's first check must get through the text at
// least three times as fast as hunspell, the later ones at least four and a half times, and the
// process may peak at 80 MB. Then the same text with one word in twelve misspelt by one letter: a
// word may cost at most twice as much then. Then a text whose misspellings never repeat, made from
// the same text by bench/make_misspelt_text.py (one edit in 8 % of the words, every misspelling
// different), checked by both: at least twice hunspell's rate wanted. And a stressed-text pass
// over the same text on the same pane (the pass of stress mode with automatic stress), beside the
// full check: a word may cost it at most three times what the check spends. Last, one check of
// the prose repeated to 900,000 words: the process may then peak at 150 MB.
//
// The text: the Bulgarian fortunes of Debian's fortunes-bg (GPL), their "%" lines dropped,
// repeated up to 1 MiB at a line end.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "bench/fortunes.h"
#include "bench/outside_program.h"
#include "engine/full_check.h"
#include "engine/state.h"
#include "engine/token_count.h"
#include "engine/translate_text.h"
#include "foundation/base/encoding.h"
#include "foundation/base/options.h"
#include "ui/window_handles.h"
#include "foundation/text/collectors.h"
#include "foundation/text/tokens.h"
#include "platform/memory_pane.h"
#include "session/startup.h"

namespace {

constexpr std::size_t TEXT_BYTES = 1 << 20;
constexpr double FIRST_CHECK_LEAD = 3.0;
constexpr double REQUIRED_LEAD = 4.5;
// On the text whose misspellings never repeat.
constexpr double MISSPELT_LEAD = 2.0;
// The peak memory of the process after the checks of the text, in MB of 10^6 bytes.
constexpr double MOST_PEAK_MB = 80;
constexpr double STRESS_PASS_LIMIT = 3.0;
// The long text, in words, and the peak the process may reach once it is checked, in MB.
constexpr std::uint64_t LONG_TEXT_WORDS = 900'000;
constexpr double MOST_LONG_PEAK_MB = 150;
constexpr int RUNS = 3;

std::string text;  // the prose repeated to 1 MiB, in Windows-1251
std::uint64_t words = 0;
platform::Window window;
platform::MemoryPane source{&window, 1171};
platform::MemoryPane report{&window, 1170};

void check_pane() {
    std::string buffer;
    translate_text(&source, &report, nullptr, buffer, 0, nullptr, nullptr, 0, "",
                   check_windows{.source = check_source::text_pane});
    benchmark::DoNotOptimize(tok_end);
}

// The stressed-text pass over the pane's text; processor seconds.
double stress_pass_seconds() {
    std::string buffer;
    std::string out;
    const double from = bench::process_cpu_seconds();
    translate_text(&source, &report, nullptr, buffer, 0, nullptr, &out, 0, "debug_stress1",
                   check_windows{.source = check_source::text_pane});
    benchmark::DoNotOptimize(out);
    return bench::process_cpu_seconds() - from;
}

// The occurrences of unknown words the last check collected.
std::uint64_t unknown_occurrences() {
    std::uint64_t n = 0;
    for (const g_rec* r = g_floor; r != nullptr && r != g_nd; ++r) n += r->count;
    return n;
}

void BM_full_check(benchmark::State& state) {
    for (auto _ : state) check_pane();
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(words));
}
BENCHMARK(BM_full_check)->Unit(benchmark::kMillisecond)->Iterations(RUNS);

// One word in this many, of four letters or more, gets one letter changed: about 8 % of the words.
constexpr std::size_t MISSPELT_EVERY = 12;

// The text with one letter of every MISSPELT_EVERY-th word (counted over the whole text) changed
// into another small Cyrillic letter: a misspelling of one edit, as a typist makes them.
std::string misspelt(std::string text) {
    const auto letter = [](char c) { return static_cast<unsigned char>(c) >= 0xC0; };
    std::size_t word = 0;
    for (std::size_t i = 0; i < text.size();) {
        if (!letter(text[i])) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < text.size() && letter(text[end])) ++end;
        if (word++ % MISSPELT_EVERY == 0 && end - i >= 4) {
            char& c = text[i + (end - i) / 2];
            const auto small = static_cast<unsigned char>(c) >= 0xE0;
            const unsigned base = small ? 0xE0 : 0xC0;
            c = static_cast<char>(base + (static_cast<unsigned char>(c) - base + 7) % 32);
        }
        i = end;
    }
    return text;
}

// Processor seconds of the best of RUNS checks of the pane's text.
double best_seconds() {
    double best = 1e30;
    for (int run = 0; run < RUNS; ++run) {
        const double from = bench::process_cpu_seconds();
        check_pane();
        best = std::min(best, bench::process_cpu_seconds() - from);
    }
    return best;
}

// The text with one edit in 8 % of its words, every misspelling different, as
// bench/make_misspelt_text.py makes it (UTF-8 in and out); empty, after saying why, when it cannot
// be made.
std::string distinct_misspellings(const std::string& utf8_text) {
    const std::optional<std::filesystem::path> python = bench::find_program("python3");
    if (!python) {
        std::printf("python3 was not found: no text with distinct misspellings\n");
        return {};
    }
    const std::filesystem::path folder = std::filesystem::temp_directory_path();
    const std::string stem = "check_bench_" + std::to_string(getpid());
    const std::filesystem::path in = folder / (stem + "_in"), out = folder / (stem + "_out");
    std::ofstream(in, std::ios::binary) << utf8_text;
    const bench::outside_run made =
        bench::run(*python, {SLOVO_MISSPELT_SCRIPT, in.string(), out.string()}, "/dev/null");
    std::string text;
    if (made.output) {
        std::ifstream f(out, std::ios::binary);
        text.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
        std::printf("text with distinct misspellings: %s", made.output->c_str());
    } else {
        std::printf("%s did not run: no text with distinct misspellings\n", SLOVO_MISSPELT_SCRIPT);
    }
    std::filesystem::remove(in);
    std::filesystem::remove(out);
    return text;
}

long peak_kib() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

double mb(double bytes) { return bytes / 1e6; }

// The bytes of [p, p + bytes) whose pages are resident.
std::size_t resident_bytes(const void* p, std::size_t bytes) {
    if (p == nullptr || bytes == 0) return 0;
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto from = reinterpret_cast<std::uintptr_t>(p) / page * page;
    const auto to = (reinterpret_cast<std::uintptr_t>(p) + bytes + page - 1) / page * page;
    std::vector<unsigned char> in((to - from) / page);
    if (mincore(reinterpret_cast<void*>(from), to - from, in.data()) != 0) return 0;
    return static_cast<std::size_t>(
               std::count_if(in.begin(), in.end(), [](unsigned char c) { return (c & 1) != 0; })) *
           page;
}

std::size_t resident_array(const sen_array& a) {
    return resident_bytes(a.block, a.records * sizeof(sen_rec)) +
           resident_bytes(a.words, a.words_size) + resident_bytes(a.seps, a.seps_size);
}

std::size_t resident_collector(const g_list& c) {
    return resident_bytes(c.tok_floor, c.tok_max * sizeof(char*)) +
           resident_bytes(c.maltok, c.maltok_size) +
           resident_bytes(c.g_floor, c.g_max * sizeof(g_rec)) + resident_bytes(c.malg, c.malg_size);
}

// Where the memory of the process lies now: the token arrays and collectors the checks write
// (their resident pages), and the C library's heap (in use, and held free).
void print_memory_breakdown(long start_kib) {
    std::size_t collectors = resident_collector(collector_g);
    for (const g_list& c : collectors_g3) collectors += resident_collector(c);
    for (const g_list& c : collectors_g4) collectors += resident_collector(c);
    const struct mallinfo2 heap = mallinfo2();
    std::printf(
        "resident now: right-pane array %.1f MB (records %.1f MB), Bulgarian-text array %.1f MB, "
        "collectors %.1f MB; C heap in use %.1f MB (%.1f MB of it in blocks of their own), held "
        "free %.1f MB; growth of the peak over the start-up's %.1f MB: %.1f MB\n",
        mb(static_cast<double>(resident_array(sen_right))),
        mb(static_cast<double>(
            resident_bytes(sen_right.block, sen_right.records * sizeof(sen_rec)))),
        mb(static_cast<double>(resident_array(sen_bulgarian))), mb(static_cast<double>(collectors)),
        mb(static_cast<double>(heap.uordblks + heap.hblkhd)), mb(static_cast<double>(heap.hblkhd)),
        mb(static_cast<double>(heap.fordblks)), mb(static_cast<double>(start_kib) * 1024),
        mb(static_cast<double>(peak_kib() - start_kib) * 1024));
}

}  // namespace

int main(int argc, char** argv) {
    const std::string prose_utf8 = bench::read_fortunes();
    if (prose_utf8.empty()) {
        std::printf("No fortunes in %s: install fortunes-bg\n", bench::FORTUNES_FOLDER);
        return 1;
    }
    const std::string prose = utf8_to_cp1251(prose_utf8);
    text = bench::repeated_to(prose, TEXT_BYTES);

    // hunspell first, while this process is small: a child's peak memory counts this process's
    // until it runs its own program.
    // (Its rate per word now; in words once the program's tables can count them.)
    std::size_t flagged = 0;
    long hunspell_kib = 0;
    const double theirs_per_word =
        bench::hunspell_list_rate(cp1251_to_utf8(text), 1, RUNS, flagged, &hunspell_kib);

    // The text whose misspellings never repeat, and hunspell's rate on it.
    std::string misspelt_utf8 = distinct_misspellings(cp1251_to_utf8(text));
    std::size_t misspelt_flagged = 0;
    const double theirs_misspelt_per_word =
        misspelt_utf8.empty() ? 0
                              : bench::hunspell_list_rate(misspelt_utf8, 1, RUNS, misspelt_flagged);

    std::filesystem::current_path(SLOVO_START_FOLDER);
    start_without_windows();
    install_full_check();
    const long start_kib = peak_kib();
    gl_TEXT_COLORING = 1;
    gl_STRESS_MODE = 0;
    hBigReRight = &source;
    source.set_text(cp1251_to_utf16(text));
    words = get_token_count_in_string(text);
    const double theirs = theirs_per_word * static_cast<double>(words);
    std::printf("Text: %zu bytes of fortunes-bg prose, %llu words\n", text.size(),
                static_cast<unsigned long long>(words));
    // The first check of the process, as a user's first check after the start.
    const double first_from = bench::process_cpu_seconds();
    check_pane();
    const double first =
        static_cast<double>(words) / std::max(1e-9, bench::process_cpu_seconds() - first_from);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    double best = 0;
    for (int run = 0; run < RUNS; ++run) {
        const double from = bench::process_cpu_seconds();
        check_pane();
        best = std::max(
            best, static_cast<double>(words) / std::max(1e-9, bench::process_cpu_seconds() - from));
    }
    std::printf("Rates in words per second of processor time.\n");
    std::printf("first full check of the process, normal mode, colouring on: %.0f words/s\n",
                first);
    std::printf(
        "full check, normal mode, colouring on, the best of %d later runs: %.0f words/s, "
        "%llu unknown words\n",
        RUNS, best, static_cast<unsigned long long>(unknown_occurrences()));
    const double peak_mb = static_cast<double>(peak_kib()) * 1024 / 1e6;
    std::printf(
        "peak memory: %ld KiB (%ld KiB after start-up): %.1f MB (at most %.0f wanted: %s)\n",
        peak_kib(), start_kib, peak_mb, MOST_PEAK_MB,
        peak_mb <= MOST_PEAK_MB ? "reached" : "NOT reached");
    print_memory_breakdown(start_kib);
    // The same text with about 8 % of its words misspelt: what each word costs then.
    const std::size_t unknown_clean = unknown_occurrences();
    const double clean = best_seconds();
    source.set_text(cp1251_to_utf16(misspelt(text)));
    const double with_misspellings = best_seconds();
    std::printf(
        "the same text with one word in %zu misspelt: %.2f us a word against %.2f us (%.1f "
        "times; at most 2 wanted: %s), %llu unknown words against %zu\n",
        MISSPELT_EVERY, 1e6 * with_misspellings / static_cast<double>(words),
        1e6 * clean / static_cast<double>(words), with_misspellings / clean,
        with_misspellings <= 2 * clean ? "reached" : "NOT reached",
        static_cast<unsigned long long>(unknown_occurrences()), unknown_clean);
    // The text whose misspellings never repeat.
    double ours_misspelt = 0;
    std::uint64_t misspelt_words = 0;
    if (!misspelt_utf8.empty()) {
        const std::string misspelt_text = utf8_to_cp1251(misspelt_utf8);
        source.set_text(cp1251_to_utf16(misspelt_text));
        misspelt_words = get_token_count_in_string(misspelt_text);
        ours_misspelt = static_cast<double>(misspelt_words) / std::max(1e-9, best_seconds());
        std::string().swap(misspelt_utf8);
        std::printf(
            "the text with distinct misspellings, %llu words, the best of %d runs: %.0f words/s, "
            "%llu unknown words\n",
            static_cast<unsigned long long>(misspelt_words), RUNS, ours_misspelt,
            static_cast<unsigned long long>(unknown_occurrences()));
    }
    source.set_text(cp1251_to_utf16(text));
    double stressing = 1e30;
    for (int run = 0; run < RUNS; ++run) stressing = std::min(stressing, stress_pass_seconds());
    std::printf(
        "stressed-text pass, the same text and pane, the best of %d runs: %.0f words/s against the "
        "full check's %.0f words/s; a word costs %.2f times the check's processor time (at most "
        "%.0f wanted: %s)\n",
        RUNS, static_cast<double>(words) / std::max(1e-9, stressing),
        static_cast<double>(words) / std::max(1e-9, clean), stressing / clean, STRESS_PASS_LIMIT,
        stressing <= STRESS_PASS_LIMIT * clean ? "reached" : "NOT reached");
    // The prose repeated to some 900,000 words, checked once. Only the pane keeps the text, as the
    // window does: the bench's own copies are gone before the check.
    std::uint64_t long_words = 0;
    std::u16string long_text_w;
    {
        const std::string long_text = bench::repeated_to(
            prose, static_cast<std::size_t>(static_cast<double>(text.size()) *
                                            static_cast<double>(LONG_TEXT_WORDS) /
                                            static_cast<double>(words)));
        long_words = get_token_count_in_string(long_text);
        long_text_w = cp1251_to_utf16(long_text);
    }
    source.set_text(long_text_w);
    std::u16string().swap(long_text_w);
    const double long_from = bench::process_cpu_seconds();
    check_pane();
    const double long_seconds = bench::process_cpu_seconds() - long_from;
    const double long_peak_mb = static_cast<double>(peak_kib()) * 1024 / 1e6;
    std::printf(
        "one check of %llu words: %.0f words/s; peak memory %.1f MB (at most %.0f wanted: %s)\n",
        static_cast<unsigned long long>(long_words),
        static_cast<double>(long_words) / std::max(1e-9, long_seconds), long_peak_mb,
        MOST_LONG_PEAK_MB, long_peak_mb <= MOST_LONG_PEAK_MB ? "reached" : "NOT reached");
    print_memory_breakdown(start_kib);
    if (theirs == 0) return 0;
    std::printf(
        "hunspell -l -d bg_BG, the same text: %.0f words/s (dictionary load taken off), "
        "%zu words flagged, peak memory %ld KiB\n",
        theirs, flagged, hunspell_kib);
    std::printf("the first full check is %.1f times as fast (at least %.0f wanted): %s\n",
                first / theirs, FIRST_CHECK_LEAD,
                first >= FIRST_CHECK_LEAD * theirs ? "reached" : "NOT reached");
    std::printf("a later full check is %.1f times as fast (at least %.1f wanted): %s\n",
                best / theirs, REQUIRED_LEAD,
                best >= REQUIRED_LEAD * theirs ? "reached" : "NOT reached");
    if (ours_misspelt > 0 && theirs_misspelt_per_word > 0) {
        const double theirs_misspelt =
            theirs_misspelt_per_word * static_cast<double>(misspelt_words);
        std::printf(
            "hunspell -l -d bg_BG, the text with distinct misspellings: %.0f words/s, %zu words "
            "flagged\n",
            theirs_misspelt, misspelt_flagged);
        std::printf(
            "on the text with distinct misspellings the check is %.1f times as fast (at least %.0f "
            "wanted): %s\n",
            ours_misspelt / theirs_misspelt, MISSPELT_LEAD,
            ours_misspelt >= MISSPELT_LEAD * theirs_misspelt ? "reached" : "NOT reached");
    }
    return 0;
}
