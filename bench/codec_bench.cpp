// SPDX-License-Identifier: GPL-2.0-or-later
// The built-in word lists unpack at every start, some millions of bytes.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <string>

#include "foundation/store/codec.h"
#include "tests/support/synthetic_lists.h"

namespace {

// Packs a synthetic word list once, then times only its repeated unpacking into one reused buffer.
void BM_UnpackWordList(benchmark::State& state) {
    const std::string list = test::synthetic_word_list(
        test::COMMON_SYLLABLES, {.bytes = static_cast<std::size_t>(state.range(0))});
    const std::string packed = pack_container(list);
    // Allocated before the loop, so its cost stays out of the timing; it holds the list plus four
    // bytes.
    std::string out(list.size() + 4, '\0');
    for (auto _ : state) {
        const Unpacked u = unpack_container(packed, out);
        benchmark::DoNotOptimize(u);
        benchmark::DoNotOptimize(out.data());
    }
    // The rate counts unpacked bytes, not the smaller or larger packed size.
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(list.size()));
}
BENCHMARK(BM_UnpackWordList)->Arg(1 << 20)->Arg(4 << 20);

}  // namespace
