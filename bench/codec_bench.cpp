// SPDX-License-Identifier: GPL-2.0-or-later
// The built-in word lists unpack at every start, some millions of bytes.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "foundation/store/codec.h"

namespace {

// A Windows-1251 Bulgarian word list of about `bytes` bytes: forms made of common syllables,
// a third of them with a rank, CR LF line ends.
std::string bulgarian_word_list(std::size_t bytes) {
    const std::vector<std::string> syllables = {
        "\xED\xE0", "\xF2\xEE", "\xF0\xE0", "\xED\xE5", "\xE2\xE0", "\xEB\xE8", "\xEA\xEE",
        "\xF1\xF2", "\xF0\xE5", "\xE4\xE0", "\xED\xE8", "\xFA\xF2", "\xE6\xE8", "\xF6\xFF"};
    const std::vector<std::string> endings = {"", "\xF2\xE0", "\xE8\xF2\xE5", "\xE8\xFF\xF2",
                                              "\xEE\xE2\xE5"};
    std::mt19937 gen(2026);
    std::string list;
    while (list.size() < bytes) {
        const int n = 1 + static_cast<int>(gen() % 4);
        for (int k = 0; k < n; ++k) list += syllables[gen() % syllables.size()];
        list += endings[gen() % endings.size()];
        if (gen() % 3 == 0) {
            list += ' ';
            list += std::to_string(gen() % 100000);
        }
        list += "\r\n";
    }
    return list;
}

void BM_UnpackWordList(benchmark::State& state) {
    const std::string list = bulgarian_word_list(static_cast<std::size_t>(state.range(0)));
    const std::string packed = pack_container(list);
    std::string out(list.size() + 4, '\0');
    for (auto _ : state) {
        const Unpacked u = unpack_container(packed, out);
        benchmark::DoNotOptimize(u);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(list.size()));
}
BENCHMARK(BM_UnpackWordList)->Arg(1 << 20)->Arg(4 << 20);

}  // namespace
