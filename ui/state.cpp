// SPDX-License-Identifier: GPL-2.0-or-later
// ui/state.cpp: the check path's, the result pane's and the context menus' hooks, each defined with
// its start value, the right-click and corpus-filing menus, the corpus writers' hooks, and the
// reset of everything.
#include "ui/state.h"

#include "dictionary/selection_lookup.h"
#include "engine/translate_text.h"
#include "vocabtest/state.h"
#include "ui/bgtext_window.h"
#include "ui/char_table.h"
#include "ui/window_handles.h"
#include "ui/check_path.h"
#include "ui/context_menus.h"
#include "ui/corpus_filing.h"
#include "ui/dictionary_menus.h"
#include "ui/dictionary_window.h"
#include "ui/dictionary_workbench.h"
#include "ui/find_replace.h"
#include "ui/info_window.h"
#include "ui/input_dialog.h"
#include "ui/machine_window.h"
#include "ui/result_clicks.h"
#include "ui/scanned_pages.h"
#include "ui/settings.h"
#include "ui/speech_commands.h"
#include "ui/text_files.h"
#include "ui/test_window.h"
#include "ui/translation_viewer.h"
#include "ui/type_chooser.h"
#include "ui/web_search.h"
#include "ui/window_state.h"

// -- the check path and the result pane: the real engine, every later service not available --
check_engine_call check_engine = translate_text;
check_path_hooks check_path_hook = check_path_standins();
namespace {
// The word lookup is the find window's share of it until the dictionary window comes.
click_hooks state_click_hooks() {
    click_hooks hooks = click_standins();
    hooks.GetCleanToken = lookup_for_find_window;
    return hooks;
}
}  // namespace
click_hooks click_hook = state_click_hooks();
scanned_page_hooks scanned_page_hook = scanned_page_standins();
namespace {
// The edit menu's find outside the text window opens the find window.
context_menu_hooks state_context_menu_hooks() {
    context_menu_hooks hooks = context_menu_standins();
    hooks.vocabulary_find = find_dialog_from_menu;
    return hooks;
}
}  // namespace
context_menu_hooks context_menu_hook = state_context_menu_hooks();
// -- the right-click menus, built at start-up --
platform::Menu hMenuPopupEdit, hMenuPopupAll, hMenuPopupSpecialChars, hMenuPopupRussianChars;
// -- the dictionary window's Insert menu while its bar is without it --
platform::MenuItem hMenuPopupInsert;
// -- the corpus-filing menus, built at start-up, and the corpus editors they call --
platform::Menu hMenuVerbDa, hMenuVerbSe, hMenuVerb, hMenuC, hMenuAdj, hMenuAdv, hMenuOne, hMenuMisc,
    hMenuCs;
corpus_writer_hooks corpus_writer_hook = corpus_writers();
platform::Menu hMenuPopupBgType, hMenuPopupBgMale, hMenuPopupBgFemale, hMenuPopupBgNeutral,
    hMenuPopupBgVerb, hMenuPopupBgAdj;
// -- the text pane's text as last loaded or saved --
kept_text text_pane_kept;

void reset_ui_state() {
    check_engine = translate_text;
    check_path_hook = check_path_standins();
    click_hook = state_click_hooks();
    reset_selection_lookup();
    scanned_page_hook = scanned_page_standins();
    context_menu_hook = state_context_menu_hooks();
    for (platform::Menu* m :
         {&hMenuPopupEdit, &hMenuPopupAll, &hMenuPopupSpecialChars, &hMenuPopupRussianChars,
          &hMenuPopupBgType, &hMenuPopupBgMale, &hMenuPopupBgFemale, &hMenuPopupBgNeutral,
          &hMenuPopupBgVerb, &hMenuPopupBgAdj})
        m->clear();
    hMenuPopupInsert = {};
    reset_translation_viewer();
    for (platform::Menu* m : {&hMenuVerbDa, &hMenuVerbSe, &hMenuVerb, &hMenuC, &hMenuAdj, &hMenuAdv,
                              &hMenuOne, &hMenuMisc, &hMenuCs})
        m->clear();
    corpus_writer_hook = corpus_writers();
    reset_find_replace();
    reset_info_window();
    reset_settings();
    close_char_table();
    reset_machine_window();
    reset_test_window();
    reset_bgtext_window();
    reset_input_dialog();
    reset_dictionary_window();
    reset_speech_commands();
    reset_dictionary_workbench();
    reset_scanned_pages();
    reset_window_state();
    text_pane_kept = {};

    reset_vocabtest_state();
    // Last: the windows above close through their handles.
    reset_window_handles();
}
