// SPDX-License-Identifier: GPL-2.0-or-later
#include "ui/right_clicks.h"

#include <algorithm>

#include "corpus/sets/summaries.h"
#include "foundation/base/messages.h"
#include "foundation/base/options.h"
#include "foundation/base/run_state.h"
#include "ui/window_handles.h"
#include "foundation/panes/pane_text.h"
#include "foundation/store/ranks.h"
#include "foundation/text/strings.h"
#include "platform/backend.h"
#include "stress/context/conc_record.h"
#include "ui/concat_commands.h"
#include "ui/context_menus.h"
#include "ui/corpus_filing.h"
#include "ui/result_clicks.h"
#include "ui/splitters.h"
#include "ui/web_search.h"
#include "ui/window_state.h"

namespace {

using platform::Pane;
using platform::Window;

// Most of these ids are buttons in RC_BUTTON_ACTIONS; RC_INPUT_DIALOG and RC_DICTIONARY_ITEM are
// only sent to hBig as commands, and RC_HARD serves as both.
constexpr int RC_MIN = 1350;
constexpr int RC_REFRESH = 1263;
constexpr int RC_COLOR_RARE = 1268;
constexpr int RC_HARD = 1274;
constexpr int RC_COLORING = 1265;
constexpr int RC_LABEL_UP = 1276;
constexpr int RC_INPUT_DIALOG = 9824;
constexpr int RC_DICTIONARY_ITEM = 9823;

// The caller codes of the word lookups of the right clicks.
constexpr int RC_LOOKUP_CAPITALIZE = 3;
constexpr int RC_LOOKUP_REFRESH = 16;
constexpr int RC_LOOKUP_HARD = 17;

constexpr std::u16string_view RC_NO_TEXT = u"Не сте избрали текст. Опитайте пак.";
constexpr std::u16string_view RC_TEXT_TOO_LONG =
    u"Текстът, които искате да добавите е прекалено дълъг.";

// The lookup reads hBigReRight whichever pane holds the focus, and goes through the hook so that
// it can be replaced while there is no lookup.
void rc_lookup(int code) { click_hook.GetCleanToken(hBigReRight, code); }

// The bottom pane follows its caret while it shows translations or contexts.
void rc_scroll_bottom() {
    if (gl_MACHINE_TRANSLATION == 1 || gl_SHOW_CONTEXT == 1 || gl_CORPUS_TRANSLATION == 1)
        scroll_to_caret(hBigReBot);
}

// Keeps the start of the selection as the caret. A pane whose window is closed is skipped, so
// callers may pass panes without checking them.
void rc_collapse_selection(Pane* pane) {
    if (!platform::is_window(pane)) return;
    const std::int32_t start = pane->selection().start;
    pane->set_selection(start, start);
}

// "инфо" and "h": the corpus translations of the selected English text, appended to the bottom
// pane (or the result pane) and selected there.
void rc_translation_line(int id) {
    // The focus goes back before any of the early returns, so a click that shows nothing still
    // leaves the user in the former pane.
    SetFocusKIV(hReFocus);
    if (gl_MACHINE_TRANSLATION == 0 && gl_SHOW_CONTEXT == 0 && gl_CORPUS_TRANSLATION == 0 &&
        gl_PRINT_DOWN == 0)
        return;
    // gl_PRINT_DOWN alone picks the pane; the three mode flags above only decide whether the line
    // is shown at all.
    Pane* out = gl_PRINT_DOWN != 0 ? hBigReBot : hBigReLeft;
    if (!platform::is_window(out) || !platform::is_window(hBigReRight)) return;
    const platform::Range r = hBigReRight->selection();
    const auto length = static_cast<std::size_t>(r.end - r.start);
    if (length == 0) {
        oops_box(hBig, RC_NO_TEXT);
        return;
    }
    // The limit applies to the raw selection, before line breaks and extra spaces are cleaned out
    // of it.
    if (length > TRANSLATION_LINE_MAX) {
        oops_box(hBig, RC_TEXT_TOO_LONG);
        return;
    }
    const translation_key key =
        translation_key_of(REtoACP_SELECTION(hBigReRight, TRANSLATION_LINE_MAX + 1));
    // This test must come before the one for an empty key: a double tab leaves the key empty too,
    // and the user would get no message.
    if (key.double_tab) {
        double_tab_box_once();
        return;
    }
    if (key.key.empty()) return;
    for (Pane* p : {hInfoReTop, hInfoReBot, hMachineRe, hBigReBot}) rc_collapse_selection(p);
    std::string line;
    concatenate_c_words(key.key, line, true, false, false);
    // The backticks go before the cut, so they take up none of the permitted length.
    remove_char(line, '`');
    line = cut_translation_line(std::move(line));
    // The end is taken before the text is appended, since it is where the new line will start.
    // With 200 characters in the pane and a line of 30 bytes, 200 to 230 is selected; this counts
    // one character for each byte of the line.
    const std::int32_t start = SelectReEnd(out).end;
    KivShowMessage(out, line, 2);
    out->set_selection(start, start + static_cast<std::int32_t>(line.size()));
    // "инфо" ends here; "h" goes on to send its own id as a command and then look the selection
    // up.
    if (id != RC_HARD) return;
    hBig->command(RC_HARD);
    rc_lookup(RC_LOOKUP_HARD);
    rc_scroll_bottom();
}

// Only the width and height of quick_window_size are used, so the window keeps its position.
// size_big comes last because it has to work from the new geometry.
void rc_quick_size() {
    const platform::Rect size = quick_window_size(platform::desktop_area().width);
    const platform::Rect now = hBig->geometry();
    hBig->set_geometry({now.x, now.y, size.width, size.height});
    hBig->raise();
    size_big(hBig);
}

// "N": the scanned page, with the info window out of the way.
void rc_scanned_page(int list_active, int list_inactive) {
    // The focus target is kept from before the info window is minimised and written back to
    // hReFocus afterwards, or null if it is no longer a window. Without an info window hReFocus is
    // left as it was.
    Window* target = SetFocusKIV(hReFocus);
    if (platform::is_window(hInfo)) {
        hInfo->minimise();
        hReFocus = platform::is_window(target) ? target : nullptr;
    }
    show_scanned_page(gl_BIG_ACTIVE != 0 ? list_active : list_inactive);
}

void rc_stress_entry(int kind) {
    copy_concat(concat_windows(), kind, 1);
    SetFocusKIV(hReFocus);
    // hReFocus can be any window, so the cast passes null when it is closed or is not a pane.
    scroll_to_caret(dynamic_cast<Pane*>(platform::is_window(hReFocus) ? hReFocus : nullptr));
}

// How a button's hit test treats the target: left alone, the button becomes hReFocus (the old one
// hReFocusPrev), or the button shows its filing menu and becomes hReFocus.
enum class rc_hit : std::uint8_t { stays, becomes_target, filing_menu };

// One right click on a button: the button and what it does.
struct rc_button_action {
    int id;
    rc_hit hit;
    // Null for the filing menus, where showing the menu during the hit test is the whole action.
    void (*act)(int id);
};

constexpr rc_button_action filing(int id) {
    return {id, rc_hit::becomes_target, filing_right_click};
}
constexpr rc_button_action filing_menu(int id) { return {id, rc_hit::filing_menu, nullptr}; }

// In the order the window tests them; the first whose button holds the point acts.
const rc_button_action RC_BUTTON_ACTIONS[] = {
    filing(1275),
    filing(1294),
    filing(1317),
    filing(1283),
    filing(1284),
    filing(1292),
    filing(1300),
    filing(1299),
    filing(1304),
    filing(1290),
    filing(1301),
    filing(1305),
    filing(1298),
    filing(1310),
    filing(1303),
    filing(1318),
    filing(1307),
    filing(1312),
    filing(1288),
    filing(1306),
    filing(1289),
    filing(1308),
    filing(1291),
    filing(1309),
    filing(1302),
    filing(1273),
    filing(1293),
    filing_menu(ID_MENU_ADJ),
    filing_menu(ID_MENU_C),
    filing_menu(ID_MENU_ONE),
    filing_menu(ID_MENU_DASE),
    filing(1277),
    filing(1278),
    filing(1280),
    filing(1281),
    filing(1279),
    filing(1282),
    filing(1321),
    {ID_CAPITALIZE, rc_hit::becomes_target,
     [](int) {
         // The hit test has already made the button hReFocus, so the pane the user came from is
         // now in hReFocusPrev.
         SetFocusKIV(hReFocusPrev);
         rc_lookup(RC_LOOKUP_CAPITALIZE);
         rc_scroll_bottom();
     }},
    filing(1355),
    filing(1358),
    filing(1356),
    filing(1366),
    filing(1364),
    filing(1363),
    filing(1361),
    filing(1365),
    filing(1360),
    {RC_MIN, rc_hit::stays,
     [](int) {
         hBig->command(RC_INPUT_DIALOG);
         // Checked after the command, since the input pane may exist only once the command has
         // run.
         if (platform::is_window(hInputRe1)) SetFocusKIV(hInputRe1);
     }},
    {1324, rc_hit::stays, [](int) { rc_stress_entry(1); }},
    {1325, rc_hit::stays, [](int) { rc_stress_entry(2); }},
    {1326, rc_hit::stays, [](int) { rc_stress_entry(3); }},
    {RC_REFRESH, rc_hit::stays,
     [](int) {
         // The flag is 1 only for the length of this lookup; left set, it would carry over into
         // later ones.
         gl_inc_method = 1;
         rc_lookup(RC_LOOKUP_REFRESH);
         gl_inc_method = 0;
         rc_scroll_bottom();
     }},
    {RC_COLOR_RARE, rc_hit::stays,
     [](int) {
         SetFocusKIV(hReFocus);
         // The menu item takes precedence; only when the menu lacks it does the click show or hide
         // hAdd directly.
         if (platform::find_menu_item(hBig->menu(), RC_DICTIONARY_ITEM) != nullptr) {
             hBig->command(RC_DICTIONARY_ITEM);
         } else if (platform::is_window(hAdd)) {
             hAdd->set_visible(!hAdd->visible());
         }
     }},
    {ID_INFO, rc_hit::stays, rc_translation_line},
    {RC_HARD, rc_hit::stays, rc_translation_line},
    {RC_COLORING, rc_hit::stays,
     [](int) {
         // The ratio takes effect only through the size_big call that follows.
         gl_big_left_ratio = 0.5;
         size_big(hBig);
     }},
    {RC_LABEL_UP, rc_hit::stays, [](int) { hBig->command(ID_CANCEL); }},
    {ID_TRANSLATE, rc_hit::stays, [](int) { rc_quick_size(); }},
    {ID_PAGE, rc_hit::stays, [](int) { rc_scanned_page(1, 5); }},
    {ID_PAGE2, rc_hit::stays, [](int) { rc_scanned_page(3, 7); }},
    {ID_DICTIONARY_SEARCH, rc_hit::stays, second_link_search},
    {ID_SEARCH_NEWSPAPER, rc_hit::stays, second_link_search},
    {ID_SEARCH_BROADCASTER, rc_hit::stays, second_link_search},
    {ID_SEARCH, rc_hit::stays, second_link_search},
    {ID_SEARCH_NEWS, rc_hit::stays, second_link_search},
    {ID_SEARCH_BG, rc_hit::stays, second_link_search},
    {ID_WIKI_DICTIONARY, rc_hit::stays, second_link_search},
    {ID_ENCYCLOPEDIA, rc_hit::stays, second_link_search},
    {ID_SEARCH_IMAGES, rc_hit::stays, second_link_search},
    {ID_ENCYCLOPEDIA_BG, rc_hit::stays, second_link_search},
    {ID_LINK1, rc_hit::stays, second_link_search},
    {ID_LINK2, rc_hit::stays, second_link_search},
    {ID_LINK3, rc_hit::stays, second_link_search},
    {ID_LINK4, rc_hit::stays, second_link_search},
    {ID_LINK5, rc_hit::stays, second_link_search},
};

// A menu button shows its menu where it is shown only: hidden outside maintainer mode, it opens
// no filing menu, which would rewrite corpus files.
int rc_filing_menu_hit(int id, int x, int y) {
    // Returning 0 for a missing menu or a hidden button lets the search go on to the next entry of
    // the table.
    Window* button = hBig->child(id);
    platform::Menu* menu = filing_right_click_menu(id);
    if (menu == nullptr || !platform::is_window(button) || !button->visible()) return 0;
    return IsThisRETheContext(hBig, button, *menu, x, y);
}

// Nonzero means the button was hit. The test also has effects, moving hReFocus or opening a menu,
// so it is not a plain query and should run once for each button and click.
int rc_hit_test(const rc_button_action& b, int x, int y) {
    switch (b.hit) {
        case rc_hit::stays:
            return IsThisRETheContextNoMenu2(hBig, hBig->child(b.id), x, y);
        case rc_hit::becomes_target:
            return IsThisRETheContextNoMenu(hBig, hBig->child(b.id), x, y);
        case rc_hit::filing_menu:
            return rc_filing_menu_hit(b.id, x, y);
    }
    return 0;
}

// The action runs after the hit test and relies on the focus state that test left behind. The
// result tells the caller whether the click was used up.
bool rc_right_click_on_button(int x, int y) {
    for (const rc_button_action& b : RC_BUTTON_ACTIONS) {
        if (rc_hit_test(b, x, y) == 0) continue;
        if (b.act != nullptr) b.act(b.id);
        // Refresh's lookup lets the tests go on, and no later button holds the point.
        return b.id != RC_REFRESH;
    }
    return false;
}

}  // namespace

// The sizes are about two thirds of the desktop width in 16:9: 1280 gives 853, 1536 gives 1024,
// and 1920 gets the default of 1280.
platform::Rect quick_window_size(int desktop_width) {
    if (desktop_width == 1280) return {0, 0, 853, 480};
    if (desktop_width == 1536) return {0, 0, 1024, 576};
    return {0, 0, 1280, 720};
}

// Turns a selection into a lookup key with underscores for spaces: "give up" becomes "give_up".
// Line breaks become spaces first. Double tabs must be looked for before single tabs are turned
// into spaces, or they could no longer be told apart.
translation_key translation_key_of(std::string_view selection) {
    translation_key out;
    std::string text(selection);
    for (char& c : text) {
        if (c == '\r' || c == '\n') c = ' ';
    }
    if (text.find("\t\t") != std::string::npos) {
        out.double_tab = true;
        return out;
    }
    for (char& c : text) {
        if (c == '\t') c = ' ';
        // 0x92 is the curly apostrophe in the Windows code pages; the key uses the plain one.
        if (c == '\x92') c = '\'';
    }
    remove_extra_spaces(text);
    std::replace(text.begin(), text.end(), ' ', '_');
    const char first = text.empty() ? '\0' : text.front();
    // A selection that does not begin with an unaccented Latin letter, such as a digit or a
    // Cyrillic word, gives an empty key, as does an empty one.
    if (!((first >= 'A' && first <= 'Z') || (first >= 'a' && first <= 'z'))) return out;
    out.key = std::move(text);
    return out;
}

// Cuts an overlong line at the last ", " or "; " that fits, dropping the separator. If the limit
// were 5, "a, b; c" would find separators at 1 and 4 and become "a, b". A long line with no
// separator in range comes back empty.
std::string cut_translation_line(std::string line) {
    if (line.size() <= TRANSLATION_LINE_MAX) return line;
    std::size_t end = 0;
    for (std::size_t at = 0; at + 1 < line.size() && at <= TRANSLATION_LINE_MAX; ++at) {
        if ((line[at] == ',' || line[at] == ';') && line[at + 1] == ' ') end = at;
    }
    line.resize(end);
    return line;
}

// Returns true when a pane's menu or a button took the click. The panes are tried before the
// buttons, and the first match ends the search.
bool text_window_right_click(int x, int y) {
    if (!platform::is_window(hBig)) return false;
    if (IsThisRETheContext(hBig, hBigReLeft, hMenuPopupAll, x, y) != 0) return true;
    if (fg_rtf_running != 0 && point_in_client(hBigReRight, x, y)) {
        // The click stops the citation search instead of showing the menu.
        set_caption(hBigLabel, u"CANCELED!");
        // Only the request is recorded here. Control then goes on to the bottom pane and the
        // buttons, so stopping the search does not by itself make the result true.
        gl_cancel_rtf = 1;
        hReFocus = hBigReRight;
    } else if (IsThisRETheContext(hBig, hBigReRight, hMenuPopupAll, x, y) != 0) {
        return true;
    }
    if (IsThisRETheContext(hBig, hBigReBot, hMenuPopupAll, x, y) != 0) return true;
    return rc_right_click_on_button(x, y);
}
