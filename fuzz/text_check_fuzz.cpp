// SPDX-License-Identifier: GPL-2.0-or-later
// fuzz/text_check_fuzz.cpp: the whole check of any text on the real data, in normal and in stress
// mode. The first byte chooses: bit 0 stress mode, bit 1 the UTF-16 copy handed to the check,
// bit 2 punctuation checking; the rest is the text. The check leaves the text of its pane as it
// was, clears its guard, gives ascii_valid back and stores its records in text order inside the
// text; the stressed-text pass on the same text writes it back with every character, stress
// marks aside.
#include "engine/translate_text.h"
#include "foundation/base/encoding.h"
#include "foundation/base/options.h"
#include "foundation/base/run_state.h"
#include "ui/window_handles.h"
#include "foundation/text/tokens.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/real_start.h"
#include "platform/memory_pane.h"

#include <algorithm>
#include <filesystem>
#include <string>

namespace {

std::filesystem::path data_folder;

platform::Window window;
platform::MemoryPane right{&window, 1171};
platform::MemoryPane report{&window, 1170};

void check_records(std::int32_t text_end) {
    std::int32_t last = 0;
    for (const sen_rec* r = tok_floor; r != tok_end; ++r) {
        FUZZ_CHECK(r->offset >= last && r->offset + sen_word_length(*r) <= text_end);
        last = r->offset + sen_word_length(*r);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    data_folder = fuzz::start_on_real_folder();
    hBigReRight = &right;
    hBigReLeft = &report;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    fuzz::forget_boxes();
    const fuzz::InFolder in_data(data_folder);
    const auto choice = static_cast<unsigned>(data[0]);
    gl_STRESS_MODE = (choice & 1U) != 0 ? 1 : 0;
    gl_CHECK_PUNCTUATION = (choice & 4U) != 0 ? 1 : 0;
    const std::u16string typed = fuzz::pane_text_of(fuzz::bytes_of(data + 1, size - 1));
    const std::string read = utf16_to_cp1251_default(typed, MISSING_CHAR);

    right.set_text(typed);
    const ascii_letters_array before = ascii_valid;
    std::string buffer;
    std::u16string textW;
    translate_text(&right, &report, nullptr, buffer, 0, (choice & 2U) != 0 ? &textW : nullptr,
                   nullptr, 0, "debug_IDC_BIG_RE_RIGHT",
                   check_windows{.source = check_source::text_pane});
    FUZZ_CHECK(gl_translate_text_running == 0);
    FUZZ_CHECK(ascii_valid == before);
    FUZZ_CHECK(right.text() == typed);
    check_records(right.length());

    std::string given = read;
    std::string out;
    translate_text(&right, &report, nullptr, given, 1, nullptr, &out, 0, "debug_stress1",
                   check_windows{.source = check_source::text_pane});
    FUZZ_CHECK(gl_translate_text_running == 0);
    FUZZ_CHECK(fuzz::stress_skeleton(out) == fuzz::stress_skeleton(read));
    return 0;
}
