// SPDX-License-Identifier: GPL-2.0-or-later
#include "ui/concat_commands.h"

#include "foundation/base/run_state.h"
#include "ui/window_handles.h"
#include "stress/context/conc_record.h"
#include "ui/window_state.h"

namespace {

// Binds the text window's context stress commands to copy_concat, passing the mode second and a 1
// third when the command comes from a button. Each handler calls concat_windows as it runs, not at
// registration, so it works on the windows and focus of that moment. copy_and_add also reads the
// cancel toggle gl_cancel and resets it.
constexpr int ID_CONCAT_CHANGE = 1324;
constexpr int ID_CONCAT_CLITIC = 1325;
constexpr int ID_CONCAT_SAME = 1326;
constexpr int ID_CONCAT_CHANGE_ALL = 8509;
constexpr int ID_CONCAT_CLITIC_ALL = 8510;
constexpr int ID_CONCAT_SAME_ALL = 8511;
constexpr int ID_COPY_AND_ADD = 8087;
constexpr int ID_AFTER_COPY_AND_ADD = 8201;

}  // namespace

void add_concat_commands(CommandRouter& router) {
    router.add(ID_CONCAT_CHANGE, [] { copy_concat(concat_windows(), 1, 1); });
    router.add(ID_CONCAT_CLITIC, [] { copy_concat(concat_windows(), 2, 1); });
    router.add(ID_CONCAT_SAME, [] { copy_concat(concat_windows(), 3, 1); });
    router.add(ID_CONCAT_CHANGE_ALL, [] { copy_concat(concat_windows(), 1, 0); });
    router.add(ID_CONCAT_CLITIC_ALL, [] { copy_concat(concat_windows(), 2, 0); });
    router.add(ID_CONCAT_SAME_ALL, [] { copy_concat(concat_windows(), 3, 0); });
    router.add(ID_COPY_AND_ADD, copy_and_add);
}

conc_windows concat_windows() {
    conc_windows w;
    // hReFocus can hold any control; one that is no pane gives null here, as a missing window
    // does.
    w.focused = platform::is_window(hReFocus) ? dynamic_cast<platform::Pane*>(hReFocus) : nullptr;
    w.text = hBig;
    w.label_up = hBigLabelUp;
    w.status = hBigLabel;
    w.info = {hInfo, hInfoReTop, hInfoReBot};
    return w;
}

void copy_and_add() {
    if (gl_cancel == 0) {
        copy_concat(concat_windows(), 4, 0);
        return;
    }
    copy_concat(concat_windows(), 1, 0);
    // The toggle is cleared only after this dispatch, so command 8201 still runs with gl_cancel
    // set.
    text_window_commands().dispatch(ID_AFTER_COPY_AND_ADD);
    gl_cancel = 0;
    if (platform::is_window(hBigLabelUp)) hBigLabelUp->set_caption(u"");
}
