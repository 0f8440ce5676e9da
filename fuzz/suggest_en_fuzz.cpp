// SPDX-License-Identifier: GPL-2.0-or-later
// fuzz/suggest_en_fuzz.cpp: the English suggestion generator on any bytes, against the English
// lists the build ships, loaded once per process as a normal start loads them. The first byte of
// the input sets gl_ALLWAYS_SUGGEST (bit 0) and DEEP_SPELL (bit 1); the rest is the word. Both
// outputs stay within SPELLING_SIZE - 1 bytes; a word outside 2 to MAX_SUGGEST_WORD bytes gets
// nothing; no count, no text; at most LAR_MAX candidates; a second call gives the same outputs.
#include "foundation/base/options.h"
#include "foundation/state.h"
#include "foundation/store/builtin_data.h"
#include "foundation/store/word_lists.h"
#include "foundation/store/word_store.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/suggestion_outputs.h"
#include "speller/state.h"
#include "speller/suggest_en.h"
#include "data/tools/shipped_store.h"

#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace {

// Room for every shipped list, as the start folder's settings give it.
constexpr std::int32_t SHIPPED_ROOM = 4'000'000;

void load_shipped_lists() {
    reset_foundation_state();
    reset_speller_state();
    register_builtin_lists();
    OP[OPT_MAX_TOKENS_IN_ALL_DICTIONARIES].value = SHIPPED_ROOM;
    arl = zeroed_pool<arl_rec>(SHIPPED_ROOM);
    // The sentence tables take the room a start without settings gives them.
    OP[OPT_MAX_TOKENS_IN_SENTENCE_DICTIONARIES].value = shipped_sentence_dictionaries();
    arl3 = zeroed_pool<arl3_rec>(
        static_cast<std::size_t>(OP[OPT_MAX_TOKENS_IN_SENTENCE_DICTIONARIES].value));
    const fuzz::InFolder in_data(std::filesystem::path(SLOVO_START_FOLDER) / "alt");
    fill_arl_arrays(1);
    fuzz::forget_boxes();
    // Against empty lists the run would test little: a slip in a common word must find it.
    FUZZ_CHECK(m_glob[LIST_WL_ENGLISH].count > 10'000);
    spellcheck("helo", list_records(m_glob[LIST_WL_ENGLISH]));
    FUZZ_CHECK(spelling_sh.find("hello") != std::string::npos);
    reset_speller_state();
}

using Outputs = fuzz::suggestion_outputs;

Outputs suggest(std::span<const arl_rec> list, std::string_view word) {
    reset_speller_state();
    fuzz::forget_boxes();
    spellcheck(word, list);
    return Outputs::taken();
}

void check_suggestions(std::span<const arl_rec> list, std::string_view word) {
    const Outputs got = suggest(list, word);
    FUZZ_CHECK(got.sh.size() <= SPELLING_SIZE - 1 && got.long_list.size() <= SPELLING_SIZE - 1);
    FUZZ_CHECK(got.count >= 0 && static_cast<std::size_t>(got.count) <= LAR_MAX);
    if (got.count == 0) FUZZ_CHECK(got.sh.empty() && got.long_list.empty());
    if (word.size() < 2 || word.size() > MAX_SUGGEST_WORD) FUZZ_CHECK(got == Outputs{});
    FUZZ_CHECK(suggest(list, word) == got);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::throw_on_fatal_exit();
    load_shipped_lists();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    gl_ALLWAYS_SUGGEST = data[0] & 1;
    OP[OPT_DEEP_SPELL].value = (data[0] >> 1) & 1;
    const std::string_view word = fuzz::bytes_of(data + 1, size - 1);
    for (const int list : {LIST_WL_ENGLISH, LIST_WL_ENGLISH2})
        check_suggestions(list_records(m_glob[static_cast<std::size_t>(list)]), word);
    return 0;
}
