// SPDX-License-Identifier: GPL-2.0-or-later
#include "ui/context_menus.h"

#include <algorithm>
#include <optional>

#include "foundation/base/encoding.h"
#include "foundation/base/file_handles.h"
#include "foundation/base/run_state.h"
#include "foundation/base/system.h"
#include "ui/window_handles.h"
#include "foundation/files/output_names.h"
#include "foundation/files/safe_save.h"
#include "foundation/panes/pane_colour.h"
#include "foundation/panes/pane_text.h"
#include "foundation/text/strings.h"
#include "platform/backend.h"
#include "platform/message_box.h"
#include "session/messages.h"
#include "ui/command_routing.h"
#include "ui/concat_commands.h"
#include "ui/menus.h"
#include "ui/text_files.h"
#include "ui/web_search.h"
#include "ui/window_state.h"

namespace {

using platform::Pane;
using platform::Window;

// Builds the right-click menus, shows them and carries out what is chosen. A hit test puts the
// clicked control in hReFocus, the menu's choice is posted to the owner window as a command, and
// ContextMenu then runs it on hReFocus. Commands that work through the text window's buttons are
// taken out first; the rest go to cm_pane_command and need a pane. The target travels only through
// hReFocus, so it must be set before the posted command is handled.
constexpr int CM_FIND_REPLACE_BUTTON = 1241;  // the text window's "Find+replace"
constexpr int CM_TEST_FIND_REPLACE = 1326;    // the vocabulary test window's "Find+replace"
constexpr std::u16string_view CM_RTF_NAME = u"FILE.rtf";

// The program's own copy or cut of a selection: the clipboard watcher then skips the change.
// An empty selection changes no clipboard, so the flag stays as it was for the user's next copy.
void cm_own_copy(Pane& pane, bool cut) {
    const platform::Range r = pane.selection();
    if (r.start == r.end) return;
    // Cleared before the pane touches the clipboard, since the cut or copy itself is the change to
    // be skipped.
    isCopyTranslate_gl = false;
    if (cut)
        pane.cut();
    else
        pane.copy();
}

// "Copy and Google": the selection through the clipboard, searched as the buttons search.
void cm_clipboard_search(Pane& pane, bool bulgarian_pages) {
    cm_own_copy(pane, false);
    const std::optional<std::u16string> copied = platform::clipboard_text();
    if (!copied) return;
    // The limit is applied to the raw clipboard text, before search_text works on it. A clipboard
    // of 3000 units is searched by its first 1023; a shorter one is taken whole.
    const std::u16string text = search_text(
        std::u16string_view(*copied).substr(0, std::min(copied->size(), CLIPBOARD_SEARCH_MAX)));
    open_web_address(context_search_address(text, bulgarian_pages));
}

void cm_save_rtf(Pane& pane) {
    const std::u16string path = start_dir + std::u16string(CM_RTF_NAME);
    SavedFile file(fs_pathw(path), utf16_to_cp1251(path));
    if (!file) return;
    StreamSaveRtf(file.get(), &pane);
    // A failed commit leaves here, so neither text_pane_saved nor the box reports a save that did
    // not happen.
    if (!file.commit()) return;
    if (&pane == hBigReRight) text_pane_saved();
    saved_file_box(nullptr, path);
}

// "Save All as UTF-8 / ANSI file": FIXED beside the current file or in the start folder, and the
// correction log beside it when the log is kept. Each is put in place only when written whole.
void cm_save_fixed(Pane& pane, SaveForm form) {
    std::string name;
    SavedFile out = generate_file_from_dropped_or_predifined("FIXED", &name);
    if (!out) return;
    SavedFile log;
    // The log is optional: when it is not kept, is empty or cannot be opened, log stays false and
    // FIXED is saved without it.
    if (gl_SPELL_CHECKER_LOG != 0 && !gl_log.empty())
        log = generate_file_from_dropped_or_predifined("LOG");
    if (pane.length() > 0) {
        const std::string bytes = encode_saved_text(pane.text(), form, current_save_flags());
        std::fwrite(bytes.data(), 1, bytes.size(), out.get());
        if (log) {
            const std::string text = correction_log_text(file_dropped() ? gl_dropped : "", gl_log,
                                                         gl_log_ct, gl_log_ct2);
            std::fwrite(text.data(), 1, text.size(), log.get());
        }
    }
    // FIXED is committed first, and when that fails the function leaves before the log is
    // committed, so a new log is not put beside a FIXED that was not replaced.
    if (!out.commit()) return;
    if (&pane == hBigReRight) text_pane_saved();
    if (log) log.commit();
    // name was filled in by the call that opened FIXED and is Windows-1251, so it is converted
    // before it joins the UTF-16 folder.
    const std::u16string shown = file_dropped() ? gl_dropped_folderW + cp1251_to_utf16(name)
                                                : start_dir + cp1251_to_utf16(name);
    saved_file_box(nullptr, shown);
}

// Undo and Redo without a notification, the keyboard then in the pane.
void cm_undo_redo(Pane& pane, bool redo) {
    // Mask 0 keeps the pane from announcing the change, which in the text pane would start a
    // check. The old mask has to be put back on the way out, or later typing would go unnoticed
    // too.
    const std::uint32_t mask = pane.set_event_mask(0);
    if (redo)
        pane.redo();
    else
        pane.undo();
    pane.set_event_mask(mask);
    platform::set_focus(&pane);
}

void cm_clear(Pane& pane) {
    const std::uint32_t mask = pane.set_event_mask(0);
    pane.set_text(u"");
    pane.set_event_mask(mask);
}

void cm_colour_red(Pane& pane) {
    const std::uint32_t mask = pane.set_event_mask(0);
    const platform::Range r = pane.selection();
    if (r.start != r.end)
        ColorRangeOnNoHide(&pane, r.start, r.end, platform::FORMAT_COLOUR, CONTEXT_RED, 0);
    pane.set_event_mask(mask);
}

void cm_find_and_replace(Pane& pane) {
    if (platform::is_window(hBig) && pane.parent() == hBig) {
        hBig->command(CM_FIND_REPLACE_BUTTON);
    } else if (platform::is_window(hTest) && pane.parent() == hTest) {
        // The number has to go to hTest itself: in the text window 1326 is a different command,
        // one of the context stress buttons.
        hTest->command(CM_TEST_FIND_REPLACE);
    } else if (maintainer_mode()) {
        context_menu_hook.vocabulary_find();
    }
}

// The commands that need a pane as their target.
void cm_pane_command(int id, Pane& pane) {
    switch (id) {
        case ID_CM_CUT:
            cm_own_copy(pane, true);
            return;
        case ID_CM_COPY:
            cm_own_copy(pane, false);
            return;
        case ID_CM_COPY_TRANSLATE:
            // Copies directly instead of through cm_own_copy, so isCopyTranslate_gl is left alone
            // and the clipboard watcher is not told to skip this copy.
            pane.copy();
            if (platform::is_window(SetFocusKIV(hAddReShort))) hAddReShort->set_selection(-1, -1);
            return;
        case ID_CM_SEARCH:
        case ID_CM_SEARCH_BG:
            cm_clipboard_search(pane, id == ID_CM_SEARCH_BG);
            return;
        case ID_CM_PASTE:
            pane.paste();
            return;
        case ID_CM_CLEAR_PASTE:
            // Unlike cm_clear, this leaves the event mask as it is, so the emptying and the paste
            // are announced as far as the pane's mask allows.
            pane.set_text(u"");
            pane.paste();
            return;
        case ID_CM_CLEAR:
            cm_clear(pane);
            return;
        case ID_CM_RED:
            cm_colour_red(pane);
            return;
        case ID_CM_FIND:
            cm_find_and_replace(pane);
            return;
        case ID_CM_SELECT_ALL:
            pane.set_selection(0, -1);
            return;
        case ID_CM_SAVE_RTF:
            cm_save_rtf(pane);
            return;
        case ID_CM_SAVE_UTF8:
        case ID_CM_SAVE_ANSI:
            cm_save_fixed(pane, id == ID_CM_SAVE_UTF8 ? SaveForm::utf8 : SaveForm::windows1251);
            return;
        case ID_CM_UNDO:
        case ID_CM_REDO:
            cm_undo_redo(pane, id == ID_CM_REDO);
            return;
        default:
            break;
    }
    // Ids without a case end here. Those from 8105 on insert their character at the selection; one
    // without a matching menu row gives 0 and inserts nothing.
    if (const char16_t c = context_menu_character(id); c != 0) WideToRE(&pane, {&c, 1});
}

}  // namespace

// ---- the menus ----

void build_context_menus() {
    MenuContext c;
    c.english = gl_ENGLISH_VERSION != 0;
    c.maintainer = maintainer_mode();
    c.loaded = list_loaded_by_name;
    hMenuPopupEdit = build_context_menu(c);
    // The same context serves both menus, so the flag may be set only after the edit menu has been
    // built.
    c.general_menu = true;
    hMenuPopupAll = build_context_menu(c);
    // Emptiness decides below which variable a sub-menu goes to, so both must be cleared first; on
    // a second build the first sub-menu would otherwise land in the Russian one.
    hMenuPopupSpecialChars.clear();
    hMenuPopupRussianChars.clear();
    // Sub-menus are told apart by position alone: the first in the edit menu fills
    // hMenuPopupSpecialChars, a later one hMenuPopupRussianChars. Changing their order in the menu
    // tree swaps the two.
    for (const platform::MenuItem& item : hMenuPopupEdit) {
        if (item.type != platform::MenuItem::Type::submenu) continue;
        (hMenuPopupSpecialChars.empty() ? hMenuPopupSpecialChars : hMenuPopupRussianChars) =
            item.items;
    }
}

char16_t context_menu_character(int id) {
    if (id < ID_CM_FIRST_CHARACTER || id > CONTEXT_MENU_LAST) return 0;
    // The inserted character comes from the menu row itself, so a changed label changes what is
    // inserted. Only the label's first UTF-16 unit is used.
    for (const MenuRow& row : context_menu_rows()) {
        if (row.type == MenuRow::command && row.id == id && !row.label.empty())
            return row.label.front();
    }
    return 0;
}

// ---- the hit tests ----

bool point_in_client(const Window* control, int x, int y) {
    if (!platform::is_window(control)) return false;
    const platform::Rect r = control->screen_rect();
    return x >= r.x && x < r.right() && y >= r.y && y < r.bottom();
}

int IsThisRETheContext(Window* owner, Window* pane, platform::Menu& menu, int x, int y) {
    if (!point_in_client(pane, x, y)) return 0;
    CreatePopupMenuRE(owner, pane, menu, x, y);
    // Set after the menu call has returned, and the pane is tested again because it may have
    // closed while the menu was open. The chosen command is only posted, so it still finds this
    // new target.
    hReFocus = platform::is_window(pane) ? pane : nullptr;
    return 1;
}

int IsThisRETheContextNoMenu(Window* owner, Window* control, int x, int y) {
    if (IsThisRETheContextNoMenu2(owner, control, x, y) == 0) return 0;
    // The old target must be saved before the next line overwrites it.
    hReFocusPrev = hReFocus;
    hReFocus = control;
    return 1;
}

int IsThisRETheContextNoMenu2(Window* /*owner*/, Window* control, int x, int y) {
    if (!platform::is_window(control) || !control->visible()) return 0;
    return point_in_client(control, x, y) ? 1 : 0;
}

void CreatePopupMenuRE(Window* owner, Window* pane, platform::Menu& menu, int x, int y) {
    const Pane* target = platform::is_window(pane) ? dynamic_cast<const Pane*>(pane) : nullptr;
    // The menu object is reused for later clicks, so the state is written both ways each time;
    // otherwise Undo would stay grey after one pane with nothing to undo. A target that is not a
    // pane greys it as well.
    if (platform::MenuItem* undo = platform::find_menu_item(menu, ID_CM_UNDO))
        undo->enabled = target != nullptr && target->can_undo();
    const int chosen = platform::popup_menu(owner, menu, x, y);
    // Zero means the menu was closed without a choice.
    if (chosen == 0) return;
    // The command comes once the menu has closed and the hit test has set its target.
    platform::post_event([owner, chosen] {
        // The event runs later, when the owner may already have closed, so it is tested again
        // here.
        if (platform::is_window(owner)) owner->command(chosen);
    });
}

// ---- the commands ----

void ContextMenu(int id) {
    if (id < CONTEXT_MENU_FIRST || id > CONTEXT_MENU_LAST || !platform::is_window(hReFocus)) return;
    // These run the text window's buttons on the target, whether that window is open or not.
    switch (id) {
        case ID_CM_COPY_AND_ADD:
            copy_and_add();
            return;
        case ID_CM_TRANSLATE:
            web_button(ID_TRANSLATE);
            return;
        case ID_CM_ENCYCLOPEDIA:
            web_button(ID_ENCYCLOPEDIA);
            return;
        case ID_CM_WIKI_DICTIONARY:
            web_button(ID_WIKI_DICTIONARY);
            return;
        case ID_CM_IMAGES:
            web_button(ID_SEARCH_IMAGES);
            return;
        default:
            break;
    }
    // IsThisRETheContextNoMenu can make any visible control the target; for one that is no pane
    // the remaining commands do nothing.
    if (auto* pane = dynamic_cast<Pane*>(hReFocus)) cm_pane_command(id, *pane);
}

void add_context_menu_commands(CommandRouter& router) {
    // Registers all 55 ids from 8084 to 8138. The id is captured by value because the loop
    // variable is gone by the time a handler runs.
    for (int id = CONTEXT_MENU_FIRST; id <= CONTEXT_MENU_LAST; ++id)
        router.add(id, [id] { ContextMenu(id); });
}

context_menu_hooks context_menu_standins() {
    return {[] {}};
}
