// SPDX-License-Identifier: GPL-2.0-or-later
// read_rules_bench: a text full of numbers, dates, clock times and abbreviations read aloud by the
// word rules with the real lists and the shipped set 8 in memory; the counter "realtime" is the
// seconds of speech written per second of reading, beside the target of 20.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "bench/start_store.h"
#include "engine/tokeniser.h"
#include "foundation/base/encoding.h"
#include "foundation/store/word_store.h"
#include "foundation/text/tokens.h"
#include "speech/audio.h"
#include "speech/pauses.h"
#include "speech/pieces.h"
#include "speech/read_rules.h"
#include "tests/support/rule_walk.h"

namespace {

constexpr double TARGET_REALTIME = 20.0;
// 16-bit mono samples at 48 kHz.
constexpr double BYTES_PER_SECOND = 96'000.0;
constexpr int SENTENCES = 200;

constexpr const char* SENTENCE =
    "През 1989 г. в 12:30 ч. дойдоха 12 345 души, т.е. 3,14 пъти повече от 2-ма в XX век; "
    "на 7:45 и 25:30 бяха 19-и, а пр. Хр. и сл. Хр. т. г. Утре б. пр. 0123 и 100-ина. ";

void BM_ReadNumbersAloud(benchmark::State& state) {
    bench::load_start_store(SLOVO_START_FOLDER);
    if (descriptor(LIST_B_ENGLISH_AO82).count == 0 || fill_gl_BIG8(nullptr) != 1) {
        state.SkipWithError("no speech data in this build");
        return;
    }
    smakeR();
    std::string text;
    for (int i = 0; i < SENTENCES; ++i) text += utf8_to_cp1251(SENTENCE);
    pass1_request request;
    request.array = &sen_right;
    run_pass1(text, request);
    double speech_seconds = 0;
    double reading_seconds = 0;
    for (auto _ : state) {
        gl_fl_audio8.reset(std::fopen("/dev/null", "wb"));
        gl_len_audio8 = 0;
        const auto started = std::chrono::steady_clock::now();
        test::read_with_rules(sen_right, nullptr);
        reading_seconds +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        speech_seconds += static_cast<double>(gl_len_audio8) / BYTES_PER_SECOND;
    }
    gl_fl_audio8.reset();
    state.counters["realtime"] = speech_seconds / reading_seconds;
    state.counters["target"] = TARGET_REALTIME;
}
BENCHMARK(BM_ReadNumbersAloud)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
