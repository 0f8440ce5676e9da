// SPDX-License-Identifier: GPL-2.0-or-later
// Any text submitted to the check engine: the token count leaves it as it was; a tokenise-only
// run on the right pane and on another pane stores records in text order, each word and
// separator at most SEN_CUT bytes, each record with a word or a separator, no more than the
// array holds, and ends them with empty records; the run clears its guard and gives ascii_valid
// back as it found it.
#include "engine/state.h"
#include "engine/token_count.h"
#include "engine/translate_text.h"
#include "foundation/base/encoding.h"
#include "foundation/base/options.h"
#include "foundation/base/run_state.h"
#include "ui/window_handles.h"
#include "foundation/text/collectors.h"
#include "foundation/text/tokens.h"
#include "fuzz/fuzz_support.h"
#include "platform/memory_pane.h"

#include <cstring>
#include <string>

namespace {

// Small enough that a long input fills the right-pane array.
constexpr std::int32_t MAX_WORDS = 2'200;

platform::MemoryPane right;
platform::MemoryPane other;

void check_records(std::int32_t text_end) {
    std::int32_t last = 0;
    for (const sen_rec* r = tok_floor; r != tok_end; ++r) {
        FUZZ_CHECK(std::strlen(r->word) <= SEN_CUT && std::strlen(r->sep) <= SEN_CUT);
        FUZZ_CHECK(r->word[0] != '\0' || r->sep[0] != '\0');
        FUZZ_CHECK(r->offset >= last && r->offset <= text_end);
        last = r->offset;
    }
    FUZZ_CHECK(tok_end->word == glZero && tok_end->sep == glZero);
}

void tokenise(platform::MemoryPane& pane, const std::u16string& text) {
    pane.set_text(text);
    const ascii_letters_array before = ascii_valid;
    std::string buffer;
    translate_text(&pane, nullptr, nullptr, buffer, 0, nullptr, nullptr, 1, "",
                   check_windows{.source = check_source::text_pane});
    FUZZ_CHECK(gl_translate_text_running == 0);
    FUZZ_CHECK(ascii_valid == before);
    check_records(pane.length());
    const auto stored = static_cast<std::size_t>(tok_end - tok_floor);
    FUZZ_CHECK(stored <= (&pane == &right ? MAX_WORDS - SEN_RIGHT_RESERVED : SEN_SMALL_TOKENS));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::throw_on_fatal_exit();
    fuzz::build_character_tables();
    OP[OPT_MAX_WORDS_IN_FILE].value = MAX_WORDS;
    set_gmake4_limits();
    hBigReRight = &right;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::forget_boxes();
    const std::string text(fuzz::bytes_of(data, size));
    const std::string copy = text;
    get_token_count_in_string(text);
    FUZZ_CHECK(text == copy);
    // A pane holds no NUL and only lone CR line ends; the input's bytes become its characters.
    std::u16string pane_text = cp1251_to_utf16(text);
    for (char16_t& c : pane_text)
        if (c == u'\0' || c == u'\n') c = u' ';
    tokenise(right, pane_text);
    tokenise(other, pane_text);
    return 0;
}
