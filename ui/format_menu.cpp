// SPDX-License-Identifier: GPL-2.0-or-later
#include "ui/format_menu.h"

#include <cstdint>

#include "foundation/base/encoding.h"
#include "foundation/base/messages.h"
#include "foundation/base/run_state.h"
#include "ui/window_handles.h"
#include "foundation/panes/pane_text.h"
#include "foundation/text/case_tables.h"
#include "platform/backend.h"
#include "platform/pane.h"
#include "ui/window_state.h"

namespace {

// The Bulgarian capitals А to Я and the small letters а to я.
constexpr char16_t CAPITAL_A = 0x0410;
// The Bulgarian alphabet is one unbroken run here, so two comparisons tell a capital or a small
// letter; Ё (0x0401) and ё (0x0451) lie outside both runs and go through the case table.
constexpr char16_t CAPITAL_YA = 0x042F;
constexpr char16_t SMALL_A = 0x0430;
constexpr char16_t SMALL_YA = 0x044F;
// Both runs keep the same order, so one distance serves every letter: А 0x0410 + 0x20 = а 0x0430,
// Я 0x042F + 0x20 = я 0x044F.
constexpr char16_t CASE_OFFSET = 0x20;
// The small font of the bottom pane.
constexpr int BOTTOM_SMALL_POINTS = 8;
constexpr int BOTTOM_SMALL_WEIGHT = 500;

// The letter through the program's case table of Windows-1251; a character the code page lacks
// stays as it is.
char16_t through_case_table(char16_t c, bool upper) {
    // The conversion has to return some byte even for a character Windows-1251 lacks; converting
    // it back and comparing tells a real letter from a substitute.
    const unsigned char byte = utf16_to_cp1251(c);
    if (cp1251_to_utf16(byte) != c) return c;
    return cp1251_to_utf16(upper ? to_upper_cp1251(byte) : to_lower_cp1251(byte));
}

// Runs the change on the text pane with its notifications off, then gives it the focus.
template <class Change>
void on_text_pane(Change change) {
    if (!platform::is_window(hBigReRight)) return;
    // The mask is handed back below, so the pane's listener hears nothing of this change but hears
    // the next ones.
    const std::uint32_t mask = hBigReRight->set_event_mask(0);
    change(*hBigReRight);
    hBigReRight->set_event_mask(mask);
    SetFocusKIV(hBigReRight);
}

}  // namespace

std::u16string lower_case_text(std::u16string_view text) {
    std::u16string out(text);
    for (char16_t& c : out) {
        // Б 0x0411 becomes б 0x0431; a letter already small skips both branches, and what is left
        // goes through the table.
        if (c >= CAPITAL_A && c <= CAPITAL_YA)
            c = static_cast<char16_t>(c + CASE_OFFSET);
        else if (c < SMALL_A || c > SMALL_YA)
            c = through_case_table(c, false);
    }
    return out;
}

std::u16string upper_case_text(std::u16string_view text) {
    std::u16string out(text);
    for (char16_t& c : out) {
        if (c >= SMALL_A && c <= SMALL_YA)
            c = static_cast<char16_t>(c - CASE_OFFSET);
        else if (c < CAPITAL_A || c > CAPITAL_YA)
            c = through_case_table(c, true);
    }
    return out;
}

void change_selection_case(bool upper) {
    // hReFocus can also hold a window that is no pane, such as a type box of the input dialog; the
    // cast then gives nullptr.
    auto* pane = dynamic_cast<platform::Pane*>(hReFocus);
    if (!platform::is_window(pane)) return;
    // Every way out from here on must put the mask back, the refusal below included, or the pane
    // stays silent.
    const std::uint32_t mask = pane->set_event_mask(0);
    const platform::Range sel = pane->selection();
    const auto n = static_cast<std::size_t>(sel.end - sel.start);
    // 4,095 characters is the longest selection accepted.
    if (n == 0 || n >= CASE_SELECTION_MAX) {
        oops_box(nullptr, n == 0
                              ? u"Не сте избрали текст. Опитайте пак."
                              : u"Избраният текст е твърде дълъг (> 4096 символа). Опитайте пак.");
        pane->set_event_mask(mask);
        return;
    }
    const std::u16string text = pane->text_range(sel.start, sel.end);
    WideToREUndo(pane, upper ? upper_case_text(text) : lower_case_text(text));
    // Each character is replaced by exactly one, so the old range still covers the changed text.
    pane->set_selection(sel.start, sel.end);
    pane->set_event_mask(mask);
}

void choose_window_font() {
    const std::optional<platform::Font> chosen =
        platform::choose_font(platform::is_window(hBig) ? hBig : nullptr, hFont);
    if (!chosen) return;
    // Only hFont takes the choice: hFontLeft, hFontRight and the other kept fonts stay, and
    // choose_pane_font still starts from those.
    hFont = *chosen;
    for (platform::Pane* p : {hBigReLeft, hBigReRight, hBigReBot, hInfoReTop, hInfoReBot})
        if (platform::is_window(p)) p->set_font(hFont);
}

void choose_pane_font() {
    auto* pane = dynamic_cast<platform::Pane*>(hReFocus);
    if (!platform::is_window(pane)) return;
    // A reference, so the assignment after the dialog writes to the very global the dialog started
    // from; a pane not listed shares hFont.
    platform::Font& kept = pane == hBigReLeft    ? hFontLeft
                           : pane == hBigReRight ? hFontRight
                           : pane == hBigReBot   ? hFontBot
                           : pane == hInfoReTop  ? hFontInfoTop
                           : pane == hInfoReBot  ? hFontInfoBot
                                                 : hFont;
    const std::optional<platform::Font> chosen =
        platform::choose_font(platform::is_window(hBig) ? hBig : nullptr, kept);
    if (!chosen) return;
    kept = *chosen;
    pane->set_font(kept);
}

void minimise_windows() {
    for (platform::Window* w : {hBig, hAdd, hInfo})
        if (platform::is_window(w) && w->visible()) w->minimise();
}

// The handlers read the window globals when a command runs, so they may be registered before a
// window exists.
void add_format_commands(CommandRouter& router) {
    router.add(ID_MINIMISE_LABEL, minimise_windows);
    router.add(ID_FONT, choose_window_font);
    router.add(ID_PANE_FONT, choose_pane_font);
    // An 8-point font for the bottom pane; its kept font stays, so the pane's own font dialog
    // starts from that one.
    router.add(ID_BOTTOM_SIZE_8, [] {
        if (platform::is_window(hBigReBot))
            hBigReBot->set_font(
                {u"Microsoft Sans Serif", BOTTOM_SMALL_POINTS, BOTTOM_SMALL_WEIGHT});
    });
    router.add(ID_LOWER_CASE, [] { change_selection_case(false); });
    router.add(ID_UPPER_CASE, [] { change_selection_case(true); });
    router.add(ID_UNDO_BUTTON, [] { on_text_pane([](platform::Pane& p) { p.undo(); }); });
    router.add(ID_REDO_BUTTON, [] { on_text_pane([](platform::Pane& p) { p.redo(); }); });
    router.add(ID_PASTE_BUTTON, [] {
        if (!platform::is_window(hBig) || !platform::is_window(hBigReRight)) return;
        hBig->command(ID_CLEAR);
        // The search positions and the log belong to the text just cleared, so they go back to
        // zero before the new text arrives.
        gl_search_start = gl_word_start = 0;
        gl_log_ct2 = gl_log_ct = 0;
        gl_log.clear();
        // Set before the text goes in, because the pane's change notification comes during the
        // insertion.
        fg_from_clipboard = 1;
        // Adds the change event to the mask and leaves its other bits, so that the pasted text is
        // reported to the listener.
        hBigReRight->set_event_mask(hBigReRight->event_mask() | platform::EVENT_CHANGE);
        // With no text on the clipboard the pane stays cleared and the counters stay at zero.
        if (const std::optional<std::u16string> text = platform::clipboard_text())
            hBigReRight->replace_selection(*text, true);
    });
}
