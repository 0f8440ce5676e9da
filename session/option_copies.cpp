// SPDX-License-Identifier: GPL-2.0-or-later
#include "session/option_copies.h"

#include "foundation/base/options.h"
#include "foundation/base/run_state.h"
#include "foundation/store/word_store.h"
#include "foundation/text/collectors.h"
#include "morphology/paradigms.h"
#include "session/work_buffer.h"

namespace {

// Puts the one value in both value fields, so the global starts the same in either mode. An entry
// whose two values differ, as gl_SHOW_CONTROLS with 0 and 1, has to be written out in braces
// instead.
constexpr start_value row(std::string_view name, auto* global, std::int32_t value) {
    return {name, global, value, value};
}

// In the order start-up sets them; gl_SHOW_CONTROLS alone depends on maintainer mode.
const start_value START_VALUES[] = {
    row("gl_SPELLING_MODE", &gl_SPELLING_MODE, 1),
    row("gl_SHOW_ONCE", &gl_SHOW_ONCE, 0),
    row("gl_SEN_ONLY", &gl_SEN_ONLY, 0),
    row("gl_REMOVE_STRESS_AND_PHRASES", &gl_REMOVE_STRESS_AND_PHRASES, 0),
    row("gl_MACH_FAST", &gl_MACH_FAST, 1),
    row("gl_MACHINE_ON", &gl_MACHINE_ON, 1),
    row("gl_SEARCH_IN_C_NO_BG", &gl_SEARCH_IN_C_NO_BG, 0),
    row("gl_SEARCH_IN_C_FROM_LEFT", &gl_SEARCH_IN_C_FROM_LEFT, 0),
    row("gl_SEARCH_IN_C_LIMITED", &gl_SEARCH_IN_C_LIMITED, 1),
    row("gl_CORPUS_COLOR", &gl_CORPUS_COLOR, 1),
    row("gl_CORPUS_ACTIVE", &gl_CORPUS_ACTIVE, 1),
    row("gl_AUDIO_TEXT_ONLY", &gl_AUDIO_TEXT_ONLY, 0),
    row("gl_AUDIO_GER", &gl_AUDIO_GER, 0),
    row("gl_AUDIO_SKIP", &gl_AUDIO_SKIP, 0),
    row("gl_AUDIO_REPEAT", &gl_AUDIO_REPEAT, 0),
    row("gl_AUDIO_NOLATIN", &gl_AUDIO_NOLATIN, 1),
    row("gl_AUDIO_OGG_WITHOUT_H", &gl_AUDIO_OGG_WITHOUT_H, 0),
    row("gl_CORPUS_FILE_INDEX", &gl_CORPUS_FILE_INDEX, 1),
    row("gl_CORPUS_DEBUG_FILES", &gl_CORPUS_DEBUG_FILES, 0),
    {"gl_SHOW_CONTROLS", &gl_SHOW_CONTROLS, 0, 1},
    row("gl_fg_c_folder_missing", &gl_fg_c_folder_missing, 0),
    row("gl_ct_added_to_last_set", &gl_ct_added_to_last_set, 0),
    row("gl_ct_max_added_to_c", &gl_ct_max_added_to_c, CORPUS_ADDITIONS_AT_START),
    row("fg_from_dropped", &fg_from_dropped, 0),
    row("fg_from_clipboard", &fg_from_clipboard, 0),
    row("fg_from_add", &fg_from_add, 0),
    row("fg_rtf_running", &fg_rtf_running, 0),
    row("fg_audio_running", &fg_audio_running, 0),
    row("fg_BG_in_c_running", &fg_BG_in_c_running, 0),
    row("gl_fg_wav7", &gl_fg_wav7, 1),
    row("gl_fg_stress_crc", &gl_fg_stress_crc, 0),
    row("gl_ct_open_files", &gl_ct_open_files, 0),
    row("bgtypesct", &bgtypesct, BGTYPE_ROWS),
};

}  // namespace

// Reads the global as it stands now, not its start value. The globals differ in type, so each is
// widened to one common return type.
std::int64_t start_value::get() const {
    return std::visit([](auto* g) { return static_cast<std::int64_t>(*g); }, global);
}

void start_value::set(std::int32_t v) const {
    // The variant's pointer type decides the cast: decltype(*g) is a reference, and must be
    // stripped to convert v to the global's own type. Only the global changes, so the row itself
    // can stay const.
    std::visit([v](auto* g) { *g = static_cast<std::remove_reference_t<decltype(*g)>>(v); },
               global);
}

std::span<const start_value> start_values() { return START_VALUES; }

// A repeated call also puts running flags and counters such as fg_rtf_running and gl_ct_open_files
// back to 0 and empties bf_GL, so it must not come in the middle of work.
void copy_option_globals() {
    for (const option_copy& c : option_copies()) c.set(OP[c.option].value);
    set_gmake4_limits();
    const bool maintainer = maintainer_mode();
    // Runs after the option copies, so a global found in both tables would end with its start
    // value. The mode is read once, before the loop, and holds for all rows.
    for (const start_value& s : start_values()) s.set(maintainer ? s.maintainer_value : s.value);
    bf_GL.clear();
}
