// SPDX-License-Identifier: GPL-2.0-or-later
// The live stress colouring looks up every token of the right pane in the context stress tables,
// and the check engine asks the two- and three-word table at its stress rules: both over every
// token of a 20,000-token text of real Bulgarian words, with tables of 100,000, 10,000 and 1,000
// entries made from windows of that text (so a share of the tokens find one). The lookup runs
// with logging off; target: at least 10,000 tokens a second, and no allocation for either.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "bench/counted_text.h"
#include "foundation/store/builtin_tables.h"
#include "foundation/store/word_store.h"
#include "foundation/text/char_tables.h"
#include "foundation/text/sort_keys.h"
#include "foundation/text/tokens.h"
#include "stress/context/conc_lookup.h"
#include "stress/context/concat_no.h"

namespace {

constexpr std::size_t TOKENS = 20'000;

bool fill_text() {
    static const bool filled = [] {
        sort_fixed_lists();  // the clause breaks search gl_fixed_koito
        return bench::fill_right_pane(TOKENS);
    }();
    return filled;
}

// Keys and values of `n` entries: windows of one to four words of the text with the separators
// between them ("_" for a blank) and n-grams of two and three words, each with the target
// marked on its first letter; an eighth carry a condition digit.
struct tables {
    std::vector<std::string> keys;
    std::vector<std::string> values;
    std::vector<arl_rec> records;
};

void make_table(tables& t, std::size_t n, bool ngrams, std::uint32_t seed) {
    std::mt19937 gen(seed);
    const std::ptrdiff_t count = sen_count(sen_right);
    t.keys.clear();
    t.values.clear();
    while (t.keys.size() < n) {
        const std::ptrdiff_t at = static_cast<std::ptrdiff_t>(gen() % (count - 4));
        const int words =
            ngrams ? 2 + static_cast<int>(gen() % 2) : 1 + static_cast<int>(gen() % 4);
        const int target = 1 + static_cast<int>(gen() % static_cast<unsigned>(words));
        std::string key(1, static_cast<char>('0' + target));
        for (int w = 0; w < words; ++w) {
            const sen_rec& r = sen_read(sen_right, at + w);
            if (w > 0) key += ngrams ? std::string("_") : std::string(r.sep);
            key += r.word;
        }
        std::replace(key.begin(), key.end(), ' ', '_');
        std::string value = sen_read(sen_right, at + target - 1).word;
        value.insert(value.begin(), '`');
        if (!ngrams && gen() % 8 == 0) value.insert(value.begin(), '1');
        t.keys.push_back(std::move(key));
        t.values.push_back(std::move(value));
    }
    t.records.clear();
    for (std::size_t i = 0; i < t.keys.size(); ++i)
        t.records.push_back({t.keys[i].c_str(), t.values[i].c_str()});
    std::sort(t.records.begin(), t.records.end(), sort_less<cmp_alpha2>{});
}

void install(int list, tables& t) {
    b_glob_rec& d = b_glob[static_cast<std::size_t>(list)];
    d.items = t.records.data();
    d.count = static_cast<std::int32_t>(t.records.size());
}

template <class Call>
void run(benchmark::State& state, bool ngrams, Call call) {
    if (!fill_text()) {
        state.SkipWithError("no frequency list at " SLOVO_FREQUENCY_LIST);
        return;
    }
    static tables table;
    make_table(table, static_cast<std::size_t>(state.range(0)), ngrams, 7);
    install(ngrams ? LIST_B_STR_CONCAT_NO : LIST_B_STR_CONCAT, table);
    const std::ptrdiff_t n = sen_count(sen_right);
    std::size_t found = 0;
    std::string form;
    form.reserve(CONC_FORM_MAX + 1);
    for (std::ptrdiff_t i = 0; i < n; ++i) found += call({&sen_right, i}, form);  // warm-up
    found = 0;
    const std::size_t allocated_before = bench::allocations.load();
    for (auto _ : state) {
        for (std::ptrdiff_t i = 0; i < n; ++i) found += call({&sen_right, i}, form);
        benchmark::DoNotOptimize(found);
    }
    const std::size_t allocated = bench::allocations.load() - allocated_before;
    const double calls = static_cast<double>(state.iterations()) * static_cast<double>(n);
    state.counters["tokens/s"] =
        benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["allocs/call"] = static_cast<double>(allocated) / calls;
    state.counters["found"] = static_cast<double>(found) / calls;
    b_glob_rec& d =
        b_glob[static_cast<std::size_t>(ngrams ? LIST_B_STR_CONCAT_NO : LIST_B_STR_CONCAT)];
    d.items = nullptr;
    d.count = 0;
}

std::size_t lookup(sen_pos token, std::string& form) {
    char risk = 0;
    return get_stress_from_conc(token, form, &risk, 0) != nullptr ? 1 : 0;
}

// The neighbours as the check engine passes them: the words of the records around the token.
std::size_t ngram(sen_pos token, std::string&) {
    const std::ptrdiff_t i = token.index;
    const std::ptrdiff_t count = sen_count(sen_right);
    const int before = static_cast<int>(std::min<std::ptrdiff_t>(2, i));
    const int after = static_cast<int>(std::min<std::ptrdiff_t>(2, count - 1 - i));
    return is_tsen_in_concat_NO(before, after, sen_read(sen_right, i - 2).word,
                                sen_read(sen_right, i - 1).word, sen_read(sen_right, i).word,
                                sen_read(sen_right, i + 1).word,
                                sen_read(sen_right, i + 2).word) != nullptr
               ? 1
               : 0;
}

void BM_ConcLookup(benchmark::State& state) { run(state, false, lookup); }
BENCHMARK(BM_ConcLookup)->Arg(100'000)->Arg(10'000)->Arg(1'000)->Unit(benchmark::kMillisecond);
void BM_ConcatNo(benchmark::State& state) { run(state, true, ngram); }
BENCHMARK(BM_ConcatNo)->Arg(100'000)->Arg(10'000)->Arg(1'000)->Unit(benchmark::kMillisecond);

}  // namespace
