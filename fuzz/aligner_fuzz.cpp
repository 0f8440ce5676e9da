// SPDX-License-Identifier: GPL-2.0-or-later
// fuzz/aligner_fuzz.cpp: the aligner's stepping over the English text of the right pane. Input:
// the context width (first byte, 1 to 40), the step setting (second byte, 0 to 15; 12 steps by
// whole context windows), the mode and test pass (third byte, bits 0-1 and 2), the selected token
// (fourth byte), then the text, cut into the right-pane array as a filler cuts it.
// A context window lies around its anchor inside the text; a step moves on by at least one token,
// so a plan gives at most one anchor per token from its first on and a run ends; the first
// window anchor lies inside the text; a pane position finds the first token at or after it; an
// anchor's relative place lies between 0 and 1; the selected tokens repeat themselves.
#include "corpus/aligner.h"
#include "corpus/anchor_window.h"
#include "foundation/base/options.h"
#include "foundation/text/tokens.h"
#include "fuzz/fuzz_support.h"
#include "tests/support/token_filler.h"

#include <span>
#include <string_view>

namespace {

constexpr std::int32_t MAX_WORDS = 4'000;

void check_tokens(std::span<const sen_rec> en, const aligner_call& call, std::ptrdiff_t selected,
                  int skip_ct, int wide) {
    const auto n = static_cast<std::ptrdiff_t>(en.size());
    for (std::ptrdiff_t a = 0; a < n; ++a) {
        const context_window w = anchor_window(en, a, wide);
        FUZZ_CHECK(w.first >= 0 && w.first <= a && a <= w.last && w.last < n);
        FUZZ_CHECK(w.length >= 1 && w.length <= w.last - w.first + 1);
        FUZZ_CHECK(window_step(en, a, wide) >= 1);
        const double place = relative_position(en, a);
        FUZZ_CHECK(place >= 0.0 && place <= 1.0);
        FUZZ_CHECK(repeats_selection(en, a, a, n - a));
        const std::ptrdiff_t found = token_at_or_after(en, en[static_cast<std::size_t>(a)].offset);
        FUZZ_CHECK(found <= a && en[static_cast<std::size_t>(found)].offset ==
                                     en[static_cast<std::size_t>(a)].offset);
    }
    const std::ptrdiff_t first = first_window_anchor(en, wide);
    FUZZ_CHECK(n < 2 ? first == n : first >= 1 && first < n);
    const anchor_plan plan = plan_anchors(call, en, selected, skip_ct, wide);
    FUZZ_CHECK(plan.step >= 1 && plan.end <= n);
    const int anchors = planned_anchors(en, plan, wide);
    FUZZ_CHECK(anchors >= 0 && anchors <= std::max<std::ptrdiff_t>(plan.end - plan.first, 0));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::set_up_reader();
    OP[OPT_MAX_WORDS_IN_FILE].value = MAX_WORDS;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 4) return 0;
    fuzz::forget_boxes();
    const int wide = 1 + data[0] % 40;
    const int skip_ct = data[1] % 16;
    aligner_call call;
    call.mode = data[2] & 3U;
    call.test = (data[2] & 4U) != 0;
    const std::string_view text = fuzz::bytes_of(data + 4, size - 4);
    // The right-pane array, made on first use and rewound for each text, keeps what fits of it.
    smakeR();
    test::put_text(sen_right, text);
    const std::span<const sen_rec> en(sen_right.floor,
                                      static_cast<std::size_t>(sen_count(sen_right)));
    const std::ptrdiff_t selected =
        en.empty() ? 0 : static_cast<std::ptrdiff_t>(data[3] % en.size());
    check_tokens(en, call, selected, skip_ct, wide);
    return 0;
}
