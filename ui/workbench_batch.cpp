// SPDX-License-Identifier: GPL-2.0-or-later
#include "ui/workbench_batch.h"

#include "dictionary/batch_definitions.h"
#include "dictionary/inflection_filer.h"
#include "dictionary/inflection_stubs.h"
#include "ui/window_handles.h"
#include "foundation/panes/pane_text.h"
#include "ui/dictionary_window.h"
#include "ui/dictionary_workbench.h"
#include "ui/window_state.h"

#include <string>

namespace {

// Puts the workbench's batch commands on the main window's router and carries out the two stub
// commands itself. A stub command takes the first token of the lookup box, asks for its stem and
// writes that into the pane last focused. "Go" and the filer buttons only gather the workbench's
// panes and hand them to the batch code.
platform::Pane* focused_pane() {
    auto* pane = dynamic_cast<platform::Pane*>(hReFocus);
    return platform::is_window(pane) ? pane : nullptr;
}

// A box run of "Go" empties the panes first through "clr".
void clear_workbench() { main_window_commands().dispatch(ID_ADD_CLEAR); }

}  // namespace

void insert_suffix_stub() {
    const std::u16string token = GetREFirstToken(hAddReShort);
    if (token.empty()) return;
    std::u16string stub;
    GetSuffixStem(stub, token, lookup_box_text());
    if (!stub.empty()) WideToRE(focused_pane(), stub);
}

void insert_prefix_stub() {
    const std::u16string token = GetREFirstToken(hAddReShort);
    if (token.empty()) return;
    std::u16string stub;
    GetPrefixStem(stub, token);
    if (stub.empty())
        ACPtoRE(focused_pane(), " pref ");
    else
        WideToRE(focused_pane(), stub);
}

// The pane handles are read inside the lambdas, when a command runs, so a handle set after this
// call is still picked up.
void add_workbench_batch_commands(CommandRouter& router) {
    router.add(ID_ADD_DEFINE, [] {
        batch_definitions({hAddReShort, hAddReLong, hAddReBg, hAddReHyphen, hAddReInputFile, hMain},
                          clear_workbench);
    });
    router.add(ID_ADD_SUFFIX, insert_suffix_stub);
    router.add(ID_ADD_PREFIX, insert_prefix_stub);
    // The id is captured by value because the loop variable is gone by the time a button is
    // pressed.
    for (const int id : {FILER_AUTO, FILER_ONE, FILER_S_PL, FILER_S_3RD, FILER_S_BOTH})
        router.add(id, [id] {
            inflection_filer(id, {hAddReShort2, hAddReLong, hAddReSaved, hMain});
        });
}
