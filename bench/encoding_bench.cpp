// SPDX-License-Identifier: GPL-2.0-or-later
// Every text shown in a pane or read back from one crosses the code-page conversion.
#include <benchmark/benchmark.h>

#include <string>

#include "foundation/base/encoding.h"

namespace {

std::string sample_text(std::size_t bytes) {
    // "Проверка на правописа, 2026 г." in Windows-1251, repeated.
    const std::string piece =
        "\xCF\xF0\xEE\xE2\xE5\xF0\xEA\xE0 \xED\xE0 \xEF\xF0\xE0\xE2\xEE\xEF\xE8\xF1\xE0, 2026 "
        "\xE3.\r\n";
    std::string s;
    while (s.size() < bytes) s += piece;
    // The loop stops at the first whole piece at or past the size, so the surplus is cut here: 100
    // bytes would build 128 from 32-byte pieces and drop 28. A cut inside a piece still leaves
    // whole characters, as Windows-1251 has one byte for each.
    s.resize(bytes);
    return s;
}

void BM_Cp1251ToUtf16(benchmark::State& state) {
    const std::string text = sample_text(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(cp1251_to_utf16(text));
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Cp1251ToUtf16)->Arg(1 << 10)->Arg(1 << 20);

void BM_Utf16ToCp1251(benchmark::State& state) {
    // Converted before the loop, so that only the way back is timed.
    const std::u16string text =
        cp1251_to_utf16(sample_text(static_cast<std::size_t>(state.range(0))));
    for (auto _ : state) benchmark::DoNotOptimize(utf16_to_cp1251(text));
    // Counts the Windows-1251 bytes, half the UTF-16 size, so the rate compares directly with
    // BM_Cp1251ToUtf16.
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Utf16ToCp1251)->Arg(1 << 10)->Arg(1 << 20);

void BM_Utf8RoundTrip(benchmark::State& state) {
    const std::string text = sample_text(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(utf8_to_cp1251(cp1251_to_utf8(text)));
    // Each byte counts once though it is converted twice, so the rate is that of the pair.
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Utf8RoundTrip)->Arg(1 << 20);

}  // namespace
