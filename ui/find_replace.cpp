// SPDX-License-Identifier: GPL-2.0-or-later
#include "ui/find_replace.h"

#include <algorithm>
#include <string>

#include "foundation/base/encoding.h"
#include "foundation/base/options.h"
#include "foundation/base/ui_texts.h"
#include "ui/window_handles.h"
#include "foundation/text/strings.h"
#include "foundation/text/tokens.h"
#include "platform/backend.h"
#include "platform/message_box.h"
#include "ui/context_menus.h"
#include "ui/result_clicks.h"
#include "ui/templates.h"
#include "ui/window_state.h"

// Runs a find and replace dialog that works on a text pane elsewhere in the program. The opening
// functions create the window and fill the shared control handles, and repl_command then sends its
// buttons to find, replace or replace all. Find selects a match and records where to go on,
// Replace changes the selection only if it matches the key and then finds again, and Replace all
// repeats Replace while a match is found. All three get their pane from repl_target. Closing
// clears the handles before the window is destroyed, so callers test hRepl to learn whether the
// dialog is open.
platform::Pane* hReplReRepl = nullptr;
platform::Window *hReplWhole = nullptr, *hReplCase = nullptr, *hReplUp = nullptr,
                 *hReplLab = nullptr;
// Where the next search begins: the end of the last match when going down, its start when going
// up, and 0 after a failed search. An empty selection in the pane overrides it with the caret.
std::int32_t gl_repl_start = 0;
// True while the last search left a match selected; it is the loop condition of Replace all.
bool gl_repl_found = false;
// Counts one pass of Replace all, not the whole run: the second pass starts again from 0.
std::int32_t gl_replall_ct = 0;
// When set, it takes precedence over the other targets in repl_target. It is a plain pointer that
// owns nothing and is cleared when the dialog is created or closed.
platform::Pane* gl_repl_viewer_pane = nullptr;

namespace {

// The owner of the dialog. hRepl is only a raw pointer to the same window and must be cleared
// whenever this is reset.
std::unique_ptr<platform::Window> repl_window;

// The slots are indexes into gl_lang, so the label texts follow the interface language.
constexpr int REPL_SLOT_POSITION = 81;
constexpr int REPL_SLOT_WORD = 82;
constexpr int REPL_SLOT_COUNT_FROM = 83;
constexpr int REPL_SLOT_TO_END = 84;
constexpr int REPL_SLOT_TO_START = 85;
constexpr int REPL_SLOT_GO_ON = 86;
constexpr int REPL_SLOT_REST = 87;
constexpr int REPL_SLOT_NOT_DOWN = 88;
constexpr int REPL_SLOT_NOT_UP = 89;
constexpr int REPL_SLOT_TITLE = 80;
constexpr int REPL_LINES_ABOVE_MATCH = 10;
// The selections the word lookup takes.
constexpr int LOOKUP_SELECTION_MIN = 1;
// Both limits are inclusive.
constexpr int LOOKUP_SELECTION_MAX = 255;

std::u16string repl_number(long long n) {
    const std::string s = std::to_string(n);
    // Copying char by char is enough because to_string yields only digits and a minus sign.
    return std::u16string(s.begin(), s.end());
}

std::u16string repl_slot(int slot) {
    return std::u16string(gl_lang[static_cast<std::size_t>(slot)]);
}

// "%s %d %s %d" of two slots and two numbers.
std::u16string repl_two_numbers(int slot1, long long n1, int slot2, long long n2) {
    return repl_slot(slot1) + u" " + repl_number(n1) + u" " + repl_slot(slot2) + u" " +
           repl_number(n2);
}

void repl_set_label(std::u16string_view text) {
    if (platform::is_window(hReplLab)) hReplLab->set_caption(text);
}

bool repl_checked(const platform::Window* box) {
    // A missing check box counts as not ticked, so searches fall back to downward, any case and
    // partial words.
    return platform::is_window(box) && box->checked();
}

int repl_flags() {
    int flags = 0;
    if (repl_checked(hReplWhole)) flags |= FIND_WHOLE_WORD;
    if (repl_checked(hReplCase)) flags |= FIND_MATCH_CASE;
    return flags;
}

// The last match that ends at or before `before`; -1 when there is none.
int repl_find_up(std::u16string_view text, std::u16string_view key, int before, int flags) {
    // Scans forward from the start of the text and keeps the last hit that fits. Ends rise
    // together with starts because the key's length is fixed, so the first hit that ends too late
    // stops the loop. For "ababab", key "ab" and before 4, the hits at 0 and 2 fit, the one at 4
    // ends at 6, and the result is 2.
    int last = -1;
    for (int at = find_text(text, key, 0, flags);
         at >= 0 && at + static_cast<int>(key.size()) <= before;
         at = find_text(text, key, at + 1, flags))
        last = at;
    return last;
}

std::u16string repl_find_text() {
    return platform::is_window(hReplReFind) ? hReplReFind->text() : std::u16string();
}

// Scrolls the pane so that the line of `pos` stands ten lines below the top.
void repl_scroll_to(platform::Pane& pane, std::int32_t pos) {
    const std::u16string before = pane.text_range(0, pos);
    // Counts the carriage returns before `pos`, so lines that exist only through wrapping are not
    // included.
    const auto line = static_cast<std::int32_t>(std::count(before.begin(), before.end(), u'\r'));
    pane.scroll_to_top();
    pane.scroll_lines(line - REPL_LINES_ABOVE_MATCH);
}

// The selection of the pane read as the system's text, its line breaks turned into blanks;
// nothing unless it holds 2 to 127 characters.
std::optional<std::u16string> repl_selection_for_find(const platform::Pane* pane) {
    if (pane == nullptr || !platform::is_window(pane)) return std::nullopt;
    const platform::Range r = pane->selection();
    const int n = r.end - r.start;
    if (n < REPL_SELECTION_MIN || n > REPL_SELECTION_MAX) return std::nullopt;
    // The round trip through the 8-bit code page means that characters outside it do not come back
    // unchanged in the search text.
    std::string text = utf16_to_cp1251(pane->text_range(r.start, r.end));
    replace_EOLs_with_spaces(text);
    return cp1251_to_utf16(text);
}

void repl_command(int id) {
    switch (id) {
        case ID_REPL_FIND_NEXT:
            repl_find_next();
            return;
        case ID_REPL_REPLACE:
            repl_replace();
            return;
        case ID_REPL_REPLACE_ALL:
            repl_replace_all();
            return;
        case ID_REPL_CANCEL:
            close_find_dialog();
            return;
        default:
            // Other ids, such as choices from the shared edit menu that repl_context_menu shows,
            // go on to the common handler.
            ContextMenu(id);
            return;
    }
}

// A right click over either box shows the shared edit menu there.
bool repl_context_menu(int x, int y) {
    for (platform::Pane* box : {hReplReFind, hReplReRepl}) {
        if (platform::is_window(box) && IsThisRETheContext(hRepl, box, hMenuPopupAll, x, y) != 0)
            return true;
    }
    return false;
}

// Fills the handles from the dialog's control ids. The two casts give null when the control is
// missing or is not a Pane, which is why the loop tests each box.
void repl_take_controls(platform::Window& dialog) {
    hReplReFind = dynamic_cast<platform::Pane*>(dialog.child(1232));
    hReplReRepl = dynamic_cast<platform::Pane*>(dialog.child(1233));
    hReplWhole = dialog.child(1237);
    hReplCase = dialog.child(1238);
    hReplUp = dialog.child(1239);
    hReplCopy = dialog.child(1362);
    hReplLab = dialog.child(1242);
    for (platform::Pane* box : {hReplReFind, hReplReRepl}) {
        if (box == nullptr) continue;
        box->set_background(bkgcolor1);
        box->set_listener([](platform::Pane& pane, platform::PaneEvent event) {
            // Releasing the mouse in a box makes it the focused pane. close_find_dialog has to
            // undo this, or hReFocus would point into a destroyed window.
            if (event == platform::PaneEvent::button_up) hReFocus = &pane;
        });
        box->set_event_mask(platform::EVENT_MOUSE);
    }
}

// Makes the window with this title, hidden, at the desktop's origin.
void create_find_dialog(std::u16string_view title) {
    repl_window = create_dialog(TEMPLATE_FIND_REPLACE);
    hRepl = repl_window.get();
    gl_repl_start = 0;
    gl_replall_ct = 0;
    gl_repl_found = false;
    // Cleared on creation, so a caller that wants a viewer pane as the target must set it after
    // this function returns.
    gl_repl_viewer_pane = nullptr;
    hRepl->set_caption(title);
    repl_take_controls(*hRepl);
    hRepl->set_command_handler(repl_command);
    hRepl->set_close_handler(close_find_dialog);
    hRepl->set_context_menu_handler(repl_context_menu);
}

}  // namespace

// Finds the word that covers a position and relies on offsets in ascending order. With offsets 0,
// 5 and 9, start 5 and start 7 both give 1. A start before the first offset gives -1, and one
// beyond the last gives the word count.
int repl_word_number(std::int32_t start) {
    if (!platform::is_window(hBig)) return 0;
    const std::ptrdiff_t n = sen_count(sen_right);
    if (n == 0) return 0;
    for (std::ptrdiff_t i = 0; i < n; ++i) {
        const std::int32_t at = sen_read(sen_right, i).offset;
        if (at == start) return static_cast<int>(i);
        if (at > start) return static_cast<int>(i - 1);
    }
    return static_cast<int>(n);
}

std::optional<int> caret_word_number(std::int32_t caret) {
    // No word list at all is kept apart from an empty one: the caller leaves the label alone for
    // nullopt but shows the number 0 for an empty list.
    if (sen_right.floor == nullptr) return std::nullopt;
    if (!platform::is_window(hBig)) return 0;
    const std::ptrdiff_t n = sen_count(sen_right);
    if (n == 0) return 0;
    int last = -1;
    // Stops at the first word that begins after the caret, so the last index kept is the word the
    // caret stands in; -1 remains when the caret is before the first word.
    for (std::ptrdiff_t i = 0; i < n && sen_read(sen_right, i).offset <= caret; ++i)
        last = static_cast<int>(i);
    return last;
}

// Chooses the spot beside the text window and clear of the info window where there is room. On a
// desktop 1920 wide, a dialog of 400 goes to x 1470, but with a text window ending at 1400 there
// are 520 free, and it goes to 1405.
ReplPlace find_dialog_place(const platform::Rect& desktop, int width, int height,
                            const platform::Rect* text_window, const platform::Rect* info_window) {
    ReplPlace p;
    p.x = desktop.right() - width - 50;
    if (text_window != nullptr && width < desktop.right() - text_window->right())
        p.x = text_window->right() + 5;
    // Without an info window, or with one at the top edge or above it, the dialog goes a third of
    // the way down: 360 when the desktop's bottom is 1080.
    if (info_window == nullptr || info_window->y < 1) {
        p.y = desktop.bottom() / 3;
        return p;
    }
    const int top = info_window->y;
    const int bottom = info_window->bottom();
    const int below = desktop.bottom() - bottom;
    // The side with more room wins. An info window from 700 to 900 on a desktop of 1080 leaves 180
    // below and 700 above, so a dialog 300 high goes to y 400. If even the larger side is too
    // small, the dialog is held to that edge of the desktop and overlaps the info window.
    if (below >= top) {
        p.y = below >= height ? bottom : desktop.bottom() - height;
    } else {
        p.y = top >= height ? top - height : 0;
    }
    return p;
}

// The result can be null, for instance when the focused window in maintainer mode is not a Pane,
// so callers test it before use.
platform::Pane* repl_target() {
    if (gl_repl_viewer_pane != nullptr) return gl_repl_viewer_pane;
    if (maintainer_mode()) return dynamic_cast<platform::Pane*>(hReFocus);
    return hBigReRight;
}

void repl_find_next() {
    platform::Pane* target = repl_target();
    const std::u16string key = repl_find_text();
    if (key.empty() || target == nullptr || !platform::is_window(target)) return;
    const std::uint32_t mask = target->event_mask();
    // Selection events are off while the match is selected, so the pane's listener does not take
    // it for a selection made by the user. The early return stands above this line, so both
    // outcomes reach the restore at the end.
    target->set_event_mask(mask & ~platform::EVENT_SELECTION);
    const platform::Range sel = target->selection();
    // An empty selection means a caret, and the search starts there. With text selected, usually
    // the last match, it goes on from the stored position.
    if (sel.start == sel.end) gl_repl_start = sel.start;
    const bool up = repl_checked(hReplUp);
    const std::u16string text = target->text();
    const int at = up ? repl_find_up(text, key, gl_repl_start, repl_flags())
                      : find_text(text, key, gl_repl_start, repl_flags());
    if (at < 0) {
        gl_repl_start = 0;
        gl_repl_found = false;
        repl_set_label(repl_slot(up ? REPL_SLOT_NOT_UP : REPL_SLOT_NOT_DOWN));
    } else {
        gl_repl_found = true;
        const int end = at + static_cast<int>(key.size());
        // For a match of "cat" at 10, the next downward search starts at 13, and the next upward
        // one accepts only matches that end at or before 10.
        gl_repl_start = up ? at : end;
        const int word = repl_word_number(at);
        // Without a word list there is no meaningful word number, so the label keeps its text.
        if (sen_right.floor != nullptr)
            repl_set_label(repl_two_numbers(REPL_SLOT_POSITION, at, REPL_SLOT_WORD, word));
        // This selection is what repl_replace examines on the next press; it keeps no other record
        // of the match.
        target->set_selection(at, end);
        target->hide_selection(false);
        repl_scroll_to(*target, at);
    }
    target->set_event_mask(mask);
}

// When the selection is not a match, this acts as Find next, so the first press finds and the
// second replaces.
void repl_replace() {
    platform::Pane* target = repl_target();
    if (target != nullptr && platform::is_window(target)) {
        const platform::Range sel = target->selection();
        const std::u16string selected = target->text_range(sel.start, sel.end);
        const std::u16string key = repl_find_text();
        const int case_flag = repl_checked(hReplCase) ? FIND_MATCH_CASE : 0;
        // Equal length plus a match at 0 means that the whole selection is the key. The whole-word
        // option is left out because the selected text alone does not show its neighbours.
        if (!key.empty() && selected.size() == key.size() &&
            find_text(selected, key, 0, case_flag) == 0) {
            const std::uint32_t mask = target->event_mask();
            target->set_event_mask(mask & ~platform::EVENT_CHANGE);
            const std::u16string by =
                platform::is_window(hReplReRepl) ? hReplReRepl->text() : std::u16string();
            target->replace_selection(by, true);
            target->set_event_mask(mask | platform::EVENT_CHANGE);
            // Going up, the caret returns to the front of the new text. repl_find_next then sees
            // an empty selection, starts from it and accepts only matches that end before the
            // replacement.
            if (repl_checked(hReplUp)) target->set_selection(sel.start, sel.start);
        }
    }
    repl_find_next();
}

void repl_replace_all() {
    platform::Pane* target = repl_target();
    if (target == nullptr || !platform::is_window(target)) return;
    const std::uint32_t mask = target->event_mask();
    // Switched off here for the whole run. The calls inside save and restore a mask that already
    // lacks selection events, so they stay off until the last line puts back the original.
    target->set_event_mask(mask & ~platform::EVENT_SELECTION);
    const std::int32_t start = target->selection().start;
    const bool up = repl_checked(hReplUp);
    // One pass: Replace while a match is selected; `limit` (when given) ends the pass at the
    // first match that starts there or later, and moves with the replacements before it.
    auto pass = [target](std::optional<std::int32_t> limit) {
        gl_replall_ct = 0;
        while (gl_repl_found && !repl_find_text().empty()) {
            const platform::Range sel = target->selection();
            // Leaves the match selected but unreplaced, since it lies in the part that the first
            // pass has dealt with.
            if (limit && sel.start >= *limit) break;
            const std::int32_t before = target->length();
            repl_replace();
            // Keeps the limit on the same spot in the text: with a limit of 100, replacing "cat"
            // by "horse" before it adds two characters and moves it to 102.
            if (limit) *limit += target->length() - before;
            ++gl_replall_ct;
        }
    };
    // Has to be cleared first, because repl_find_next returns on an empty key without touching it,
    // and a true value from an earlier search would otherwise remain.
    gl_repl_found = false;
    repl_find_next();
    pass(std::nullopt);
    const std::u16string label = repl_two_numbers(
        REPL_SLOT_COUNT_FROM, start, up ? REPL_SLOT_TO_START : REPL_SLOT_TO_END, gl_replall_ct);
    repl_set_label(label);
    // An upward run ends at the top and offers no second pass. A downward run offers one only if
    // it began after position 0, since otherwise the whole text has been covered.
    if (up) {
        platform::message_box(hRepl, label, u"Done!", platform::MB_ICONINFORMATION);
    } else if (start > 0) {
        const int answer = platform::message_box(hRepl, label + repl_slot(REPL_SLOT_GO_ON), u"",
                                                 platform::MB_ICONQUESTION | platform::MB_YESNO);
        if (answer == platform::IDYES) {
            // An empty selection at 0 makes repl_find_next start from the top instead of from the
            // stored position.
            target->set_selection(0, 0);
            gl_repl_found = false;
            repl_find_next();
            // The first pass replaced everything from `start` on: the second ends there.
            pass(start);
            const std::u16string rest =
                repl_slot(REPL_SLOT_REST) + u" " + repl_number(gl_replall_ct);
            repl_set_label(rest);
            platform::message_box(hRepl, rest, u"Done!", platform::MB_ICONINFORMATION);
        }
    }
    target->set_event_mask(mask);
}

// Returns a dialog that is already open as it stands, with its title, place and target unchanged.
platform::Window* open_find_dialog(std::u16string_view title, const platform::Window* beside) {
    if (platform::is_window(hRepl)) return hRepl;
    create_find_dialog(title);
    const platform::Rect desktop = platform::desktop_area();
    const platform::Rect size = hRepl->geometry();
    // A hidden window does not count as a neighbour; the dialog then goes near the right edge of
    // the desktop.
    const bool by_window = platform::is_window(beside) && beside->visible();
    const platform::Rect window = by_window ? beside->geometry() : platform::Rect{};
    const platform::Rect info = platform::is_window(hInfo) ? hInfo->geometry() : platform::Rect{};
    const ReplPlace place =
        find_dialog_place(desktop, size.width, size.height, by_window ? &window : nullptr,
                          platform::is_window(hInfo) ? &info : nullptr);
    hRepl->set_style(platform::STYLE_TOPMOST);
    // The place is set while the window is still hidden, so it does not show at the origin first.
    hRepl->set_geometry({place.x, place.y, size.width, size.height});
    hRepl->set_visible(true);
    return hRepl;
}

// Serves both the Cancel button and the window's own close handler; a second call finds hRepl null
// and does nothing.
void close_find_dialog() {
    if (!platform::is_window(hRepl)) return;
    // Must run while hRepl still points to the living window, because the parent test needs it.
    if (hReFocus != nullptr && platform::is_child_of(hReFocus, hRepl)) hReFocus = nullptr;
    hRepl = nullptr;
    gl_repl_viewer_pane = nullptr;
    hReplReFind = hReplReRepl = nullptr;
    hReplWhole = hReplCase = hReplUp = hReplCopy = hReplLab = nullptr;
    // Comes last, so code that runs during the destruction already sees the dialog as closed and
    // finds no stale handles.
    repl_window.reset();
}

void find_replace_button() {
    open_find_dialog(gl_lang[REPL_SLOT_TITLE], hBig);
    if (platform::is_window(hBigReRight)) {
        const std::int32_t caret = hBigReRight->selection().start;
        // The label is written only when there is a word list; otherwise it keeps what it showed.
        if (const std::optional<int> word = caret_word_number(caret))
            repl_set_label(repl_two_numbers(REPL_SLOT_POSITION, caret, REPL_SLOT_WORD, *word));
    }
    const platform::Pane* source = option_value(OPT_SPELL_CHECKER) != 0
                                       ? hBigReRight
                                       : dynamic_cast<const platform::Pane*>(hReFocus);
    // Without a usable selection the find box keeps its text, so an earlier key can be used again.
    if (const auto text = repl_selection_for_find(source); text && hReplReFind != nullptr)
        hReplReFind->set_text(*text);
    platform::set_focus(hReplReFind);
}

void find_dialog_from_menu() {
    const auto* source = dynamic_cast<const platform::Pane*>(hReFocus);
    // Taken before the dialog opens, so that a change of focus during the opening cannot alter
    // which text is searched for.
    const std::optional<std::u16string> text = repl_selection_for_find(source);
    open_find_dialog(u"Търсене", hTest);
    if (text && hReplReFind != nullptr) hReplReFind->set_text(*text);
    platform::set_focus(hReplReFind);
}

// Carries a looked-up word into the find box, but only from the right text pane and only while the
// dialog is open with its copy box ticked.
void repl_copy_lookup_key(const platform::Pane* source, std::u16string_view key) {
    if (source == nullptr || source != hBigReRight || !platform::is_window(hRepl) ||
        !repl_checked(hReplCopy) || !platform::is_window(hReplReFind))
        return;
    // set_event_mask returns the old mask, so the box can be filled without raising events and
    // then get its mask back.
    const std::uint32_t mask = hReplReFind->set_event_mask(0);
    hReplReFind->set_text(key);
    hReplReFind->set_event_mask(mask);
}

void lookup_for_find_window(platform::Pane* source, int) {
    if (source == nullptr || !platform::is_window(source) || gl_BIG_ACTIVE == 0) return;
    const platform::Range r = source->selection();
    const int n = r.end - r.start;
    if (n < LOOKUP_SELECTION_MIN || n > LOOKUP_SELECTION_MAX) return;
    std::string key = utf16_to_cp1251(source->text_range(r.start, r.end));
    while (!key.empty() && (key.back() == '\r' || key.back() == '\n')) key.pop_back();
    // A selection made up of line breaks alone is empty by now and must not wipe the find box.
    if (key.empty()) return;
    remove_extra_spaces(key);
    repl_copy_lookup_key(source, cp1251_to_utf16(key));
}

void find_dialog_from_viewer(platform::Pane* pane) {
    if (!platform::is_window(hRepl)) {
        create_find_dialog(u"Търсене");
        // Has to follow create_find_dialog, which clears this pointer.
        gl_repl_viewer_pane = pane;
        const platform::Rect desktop = platform::desktop_area();
        const platform::Rect size = hRepl->geometry();
        hRepl->set_geometry(
            {desktop.width - size.width - 50, desktop.height / 3, size.width, size.height});
        hRepl->set_visible(true);
    } else if (gl_repl_viewer_pane != nullptr) {
        // Only a dialog already tied to a viewer is moved to the new pane. One opened from
        // elsewhere keeps its own target.
        gl_repl_viewer_pane = pane;
    }
    repl_set_label(repl_slot(REPL_SLOT_POSITION) + u" " + repl_number(gl_repl_start));
    platform::set_focus(hReplReFind);
}

// Closing alone leaves the search position, the found flag and the count as they were, so they are
// cleared here as well.
void reset_find_replace() {
    close_find_dialog();
    gl_repl_start = 0;
    gl_repl_found = false;
    gl_replall_ct = 0;
}
