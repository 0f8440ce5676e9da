// SPDX-License-Identifier: GPL-2.0-or-later
// fuzz/stress_writeback_fuzz.cpp: the text window's check path in stress mode with automatic
// stress, on the real data, for any text typed into its pane. The first byte chooses: bit 0 the
// cancel state, bits 1-7 where the first stress pass puts a stress mark (every n-th byte of its
// output, none for 0), as the stressed-text pass will. The pane then holds the typed text with
// every character, stress marks aside (in the cancel state, less its e-book markup and soft
// hyphens); when the run changed it, one Undo gives the typed text back exactly.
#include "engine/translate_text.h"
#include "foundation/base/encoding.h"
#include "foundation/base/options.h"
#include "foundation/base/run_state.h"
#include "ui/window_handles.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/real_start.h"
#include "platform/memory_pane.h"
#include "speech/markup_cleaner.h"
#include "speech/sfb_markup.h"
#include "ui/check_path.h"
#include "ui/state.h"
#include "ui/windows.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

std::filesystem::path data_folder;

std::size_t mark_every = 0;

// The real engine; its first stress pass also puts a stress mark before every mark_every-th
// byte of what it writes.
check_outcome engine_that_stresses(platform::Pane* source, platform::Pane* report,
                                   platform::Window* label, std::string& text, std::int8_t given,
                                   std::u16string* textW, std::string* out, std::int8_t no_check,
                                   std::string_view tag, const check_windows& windows) {
    const check_outcome done =
        translate_text(source, report, label, text, given, textW, out, no_check, tag, windows);
    if (out == nullptr || tag != "debug_stress1" || mark_every == 0) return done;
    std::string marked;
    for (std::size_t i = 0; i < out->size(); ++i) {
        if (i % mark_every == mark_every - 1) marked += '`';
        marked += (*out)[i];
    }
    *out = std::move(marked);
    return done;
}

// What the pane may hold after the run, stress marks aside: the typed text, except that in the
// cancel state the part the run works on (before the first "\t$id = ") loses its e-book markup
// and soft hyphens first.
std::u16string typed_as_prepared(const std::u16string& typed) {
    if (gl_cancel == 0) return typed;
    const std::string read = utf16_to_cp1251_default(typed, MISSING_CHAR);
    const std::size_t cut = std::min(read.find("\t$id = "), read.size());
    std::string part = read.substr(0, cut);
    const bool tags = remove_sfb_tags(part);
    const bool images = remove_sfb_img_suX(part, 0);
    if (!tags && !images) return typed;
    return stressed_back_to_pane(part, std::u16string_view(typed).substr(0, cut)) +
           typed.substr(cut);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    data_folder = fuzz::start_on_real_folder();
    create_main_window();
    create_text_window();
    check_engine = engine_that_stresses;
    // The windows go before the objects they live among are destroyed at the end of the run.
    std::atexit([] { reset_ui_state(); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    fuzz::forget_boxes();
    const fuzz::InFolder in_data(data_folder);
    gl_STRESS_MODE = 1;
    gl_AUTO_STRESS = 1;
    gl_REMOVE_STRESS_AND_PHRASES = 0;
    gl_SEN_ONLY = 0;
    gl_cancel = (data[0] & 1U) != 0 ? 1 : 0;
    mark_every = static_cast<std::size_t>(data[0] >> 1U);
    const std::u16string typed = fuzz::pane_text_of(fuzz::bytes_of(data + 1, size - 1));

    auto& pane = *static_cast<platform::MemoryPane*>(hBigReRight);
    pane.set_event_mask(0);
    pane.set_text(u"");
    pane.set_event_mask(platform::EVENT_CHANGE);
    pane.user_types(typed);  // the change starts the run
    FUZZ_CHECK(!check_run_in_progress() && gl_translate_text_running == 0);
    // The run works on the text before the first "\t$id = "; what follows stays as typed.
    FUZZ_CHECK(fuzz::stress_skeleton(pane.text()) ==
               fuzz::stress_skeleton(typed_as_prepared(typed)));
    if (pane.text() != typed) {
        pane.set_event_mask(0);
        FUZZ_CHECK(pane.undo());
        FUZZ_CHECK(pane.text() == typed);
    }
    return 0;
}
