// SPDX-License-Identifier: GPL-2.0-or-later
// read_aloud_bench: the read-aloud of a text of 10,000 real Bulgarian words (the frequency list's
// words, drawn as often as they are counted, a sentence end after every twelfth), and of a text
// full of numbers, dates, clock times and abbreviations, on the real start folder with set 8 in
// memory: words per second, and seconds of WAV written per second of work, which must be at least
// 20 for each text.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "bench/frequency_words.h"
#include "bench/outside_program.h"
#include "engine/translate_text.h"
#include "foundation/base/encoding.h"
#include "foundation/store/word_store.h"
#include "foundation/text/tokens.h"
#include "platform/memory_pane.h"
#include "session/speech_hooks.h"
#include "session/startup.h"
#include "speech/audio.h"
#include "speech/read_aloud.h"
#include "speech/wav.h"

namespace fs = std::filesystem;

namespace {

constexpr std::size_t WORDS = 10'000;
constexpr std::size_t SENTENCE_WORDS = 12;
constexpr double REQUIRED_RATE = 20.0;
constexpr int RUNS = 3;
constexpr double WAV_BYTES_PER_SECOND = 48'000.0 * 2;

fs::path output;
std::ptrdiff_t records = 0;

// The text: real words by their counts, fixed seed.
std::string make_text() {
    std::vector<std::string> words;
    std::vector<double> counts;
    bench::read_frequency_list(words, counts);
    std::mt19937 random(12345);
    std::discrete_distribution<std::size_t> draw(counts.begin(), counts.end());
    std::string text;
    for (std::size_t i = 0; i < WORDS; ++i) {
        std::string word = words[draw(random)];
        text += word;
        text += (i + 1) % SENTENCE_WORDS == 0 ? ". " : " ";
    }
    return text;
}

// The text full of numbers: NUMBER_SENTENCES times a sentence of years, centuries, clock times,
// digit groups, fractions, ordinals, Roman numerals and abbreviations.
constexpr int NUMBER_SENTENCES = 300;
constexpr const char* NUMBER_SENTENCE =
    "През 1989 г. в 12:30 ч. дойдоха 12 345 души, т.е. 3,14 пъти повече от 2-ма в XX век; "
    "на 7:45 и 25:30 бяха 19-и, а пр. Хр. и сл. Хр. т. г. Утре б. пр. 0123 и 100-ина. ";

std::string make_number_text() {
    std::string text;
    for (int i = 0; i < NUMBER_SENTENCES; ++i) text += utf8_to_cp1251(NUMBER_SENTENCE);
    return text;
}

// The sample bytes of every WAV of the output folder.
double wav_seconds() {
    std::uintmax_t bytes = 0;
    for (const fs::directory_entry& e : fs::directory_iterator(output))
        if (e.path().extension() == ".wav") bytes += e.file_size() - WAV_HEADER_SIZE;
    return static_cast<double>(bytes) / WAV_BYTES_PER_SECOND;
}

bool read_once() {
    fs::remove_all(output);
    fs::create_directories(output);
    reading_request request;
    request.output_folder = output;
    const reading_result result = read_records(sen_right, {0, records}, request);
    return !result.canceled && !result.declined && !result.first_wav.empty();
}

void BM_read_aloud(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(read_once());
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(WORDS));
}
BENCHMARK(BM_read_aloud)->Unit(benchmark::kMillisecond)->Iterations(RUNS);

// Tokenises the text into the right pane's array as the reading of the text pane does.
void tokenise(const std::string& text) {
    platform::MemoryPane pane;
    pane.set_text(cp1251_to_utf16(text));
    std::string buffer;
    translate_text(&pane, nullptr, nullptr, buffer, 0, nullptr, nullptr, 1, "",
                   check_windows{.source = check_source::text_pane});
    records = sen_count(sen_right);
}

// The best of RUNS readings of the tokenised text, printed with its verdict: whether the rate was
// reached.
bool measure(const char* what, std::size_t words) {
    double best = 1e30;
    double seconds_of_wav = 0;
    for (int run = 0; run < RUNS; ++run) {
        const double from = bench::process_cpu_seconds();
        if (!read_once()) {
            std::printf("%s: the reading wrote no WAV\n", what);
            return false;
        }
        best = std::min(best, bench::process_cpu_seconds() - from);
        seconds_of_wav = wav_seconds();
    }
    const double rate = seconds_of_wav / std::max(best, 1e-9);
    std::printf(
        "%s: %zu words (%td records) in %.3f s: %.0f words/s; %.1f s of WAV, %.1f s of WAV "
        "per second of work (at least %.0f wanted): %s\n",
        what, words, records, best, static_cast<double>(words) / best, seconds_of_wav, rate,
        REQUIRED_RATE, rate >= REQUIRED_RATE ? "reached" : "NOT reached");
    return rate >= REQUIRED_RATE;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string text = make_text();
    fs::current_path(SLOVO_START_FOLDER);
    install_speech_start_hooks();
    start_without_windows();
    if (descriptor(LIST_B_ENGLISH_AO82).count == 0 || !gl_audio_fl[8]) {
        std::printf("The start folder has no set 8: build the speech data first\n");
        return 1;
    }
    // The start-up hook the speech output fills: set 8 into memory.
    if (fill_gl_BIG8(nullptr) != 1) {
        std::printf("Set 8 could not be read into memory\n");
        return 1;
    }
    tokenise(text);
    output = fs::temp_directory_path() / ("read_aloud_bench_" + std::to_string(::getpid()));

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    const bool words_reached = measure("real words", WORDS);
    const std::string numbers = make_number_text();
    std::size_t number_words = 0;
    for (std::size_t at = 0; (at = numbers.find(' ', at)) != std::string::npos; ++at)
        ++number_words;
    tokenise(numbers);
    const bool numbers_reached = measure("numbers, dates and abbreviations", number_words);
    fs::remove_all(output);
    return words_reached && numbers_reached ? 0 : 2;
}
