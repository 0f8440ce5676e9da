// SPDX-License-Identifier: GPL-2.0-or-later
#include "ui/dictionary_window.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "dictionary/lookup_key.h"
#include "engine/translate_text.h"
#include "foundation/base/encoding.h"
#include "foundation/base/file_handles.h"
#include "foundation/base/messages.h"
#include "foundation/base/options.h"
#include "foundation/base/run_state.h"
#include "ui/window_handles.h"
#include "foundation/files/folders.h"
#include "foundation/files/output_files.h"
#include "foundation/files/output_names.h"
#include "foundation/files/run_counter.h"
#include "foundation/panes/pane_text.h"
#include "foundation/store/word_lists.h"
#include "foundation/store/word_store.h"
#include "foundation/text/char_tables.h"
#include "platform/backend.h"
#include "platform/message_box.h"
#include "session/startup.h"
#include "speech/pronounce.h"
#include "ui/check_path.h"
#include "ui/context_menus.h"
#include "ui/menus.h"
#include "ui/scanned_pages.h"
#include "ui/templates.h"
#include "ui/text_files.h"
#include "ui/translation_viewer.h"
#include "ui/type_chooser.h"
#include "ui/window_state.h"

// These handles are null until create_dictionary_window fills them, and reset_dictionary_window
// clears them again. Code that uses them must therefore test them first.
platform::Window* hAddLabel = nullptr;
platform::Pane* hAddReInputFile = nullptr;
platform::Window* hAddBigTrans = nullptr;
// Set by create_dictionary_window to Tahoma, 8 points, weight 500, for the accented-vowel buttons.
platform::Font hFontGrave;

namespace {

using platform::Pane;
using platform::PaneEvent;
using platform::Rect;
using platform::Window;

// The event masks of the panes: what each asks its owner to hear.
constexpr std::uint32_t ADD_MOUSE = platform::EVENT_MOUSE;
// The change event is what starts live_lookup, and the drop event is what lets a file be dropped
// on the box.
constexpr std::uint32_t LOOKUP_BOX_EVENTS = platform::EVENT_CHANGE | platform::EVENT_MOUSE |
                                            platform::EVENT_SELECTION | platform::EVENT_DROP_FILES;
// The second box also looks up as the user types, but it takes no dropped files.
constexpr std::uint32_t LOOKUP_COPY_EVENTS =
    platform::EVENT_CHANGE | platform::EVENT_MOUSE | platform::EVENT_SELECTION;

// The ten panes: id, handle, background, events.
struct add_pane_row {
    // One row holds all that creation needs for a pane.
    int id;
    std::string_view name;
    // The address of the global handle, not its value. The one table can thus fill the handles at
    // creation, find a pane by its id and clear the handles at reset.
    Pane** handle;
    std::uint32_t background;
    // The mask in force once the window is built. Code that silences a pane puts back the mask it
    // found, not this one.
    std::uint32_t events;
};
const add_pane_row ADD_PANES[] = {
    {ID_LOOKUP_BOX, "IDC_ADD_RE_SHORT", &hAddReShort, bkgcolor1, LOOKUP_BOX_EVENTS},
    {ID_LOOKUP_COPY, "IDC_ADD_RE_SHORT_COPY", &hAddReShortCopy, bkgcolor1, LOOKUP_COPY_EVENTS},
    {ID_DICTIONARY_PANE, "IDC_ADD_RE_DICTIONARY", &hAddReDictionary, bkgcolor1, ADD_MOUSE},
    {ID_OUTPUT_PANE, "IDC_ADD_RE_SHORT3", &hAddReShort3, bkgcolor3, ADD_MOUSE},
    {ID_SAVED_PANE, "IDC_ADD_RE_SAVED", &hAddReSaved, bkgcolor1,
     ADD_MOUSE | platform::EVENT_SELECTION},
    {ID_NOTES_PANE, "IDC_ADD_RE_HYPHEN", &hAddReHyphen, bkgcolor2, ADD_MOUSE},
    {ID_LONG_PANE, "IDC_ADD_RE_LONG", &hAddReLong, bkgcolor2, ADD_MOUSE},
    {ID_BG_PANE, "IDC_ADD_RE_BG", &hAddReBg, bkgcolor2, ADD_MOUSE},
    {ID_INPUT_LIST, "IDC_ADD_RE_SHORT2", &hAddReShort2, bkgcolor2,
     ADD_MOUSE | platform::EVENT_DROP_FILES},
    {ID_INPUT_FILE, "IDC_ADD_RE_INPUT_FILE", &hAddReInputFile, bkgcolor2, ADD_MOUSE},
};

// The order the right click tests the panes in.
constexpr int RIGHT_CLICK_ORDER[] = {
    ID_INPUT_FILE, ID_LOOKUP_BOX, ID_LOOKUP_COPY, ID_INPUT_LIST, ID_OUTPUT_PANE,
    ID_NOTES_PANE, ID_LONG_PANE,  ID_BG_PANE,     ID_SAVED_PANE, ID_DICTIONARY_PANE};

// The check boxes set from their settings at creation.
struct add_box_setting {
    int id;
    int option;
};
// A setting other than 0 checks its box. They are read once, when the window is created.
const add_box_setting ADD_BOX_SETTINGS[] = {
    {1143, OPT_AUTO_INTERNET_ONELOOK}, {1153, OPT_AUTO_INTERNET_WIKTIONARY},
    {1145, OPT_AUTO_INTERNET_GOOGLE},  {1146, OPT_AUTO_INTERNET_GOOGLE_BG},
    {1168, OPT_AUTO_INTERNET_E},       {1166, OPT_UPDATE_DEFINITION_AFTER_ADD},
    {ID_SENTENCE, OPT_SENTENCE},
};

// The buttons that take the pane font, and the accented-vowel buttons that take the grave one.
constexpr int PANE_FONT_BUTTONS[] = {1064, 1065, 1066, 1067, 1068, 1069, 1070, 1071, 1072,
                                     1073, 1083, 1084, 1085, 1086, 1087, 1088, 1089, 1090,
                                     1091, 1092, 1093, 1094, 1096, 1097, 1102, 1121, 1123,
                                     1135, 1149, 1151, 1152, 1156, 1157, 1177};
// These get hFontGrave whatever hFont is, unlike the buttons above, which keep the template's font
// while hFont has no size.
constexpr int GRAVE_FONT_BUTTONS[] = {1124, 1125, 1126, 1127, 1128, 1129, 1130, 1132};

// The buttons of the top-right group, which move with box 1079.
constexpr int TOP_RIGHT_BUTTONS[] = {ID_MULTISEARCH_TOKEN, ID_MULTISEARCH,   ID_SHOW_MAIN_BUTTON,
                                     ID_SHOW_LIVE_BUTTON,  ID_GLOBAL_CANCEL, ID_EXPORT,
                                     ID_BIG_TRANS,         ID_SENTENCE};

// The window's layout keeps these margins in pixels: between the two halves, under the bottom
// panes and at the right edge.
constexpr int ADD_GAP = 3;
constexpr int ADD_BOTTOM_MARGIN = 3;

// Shown only when the file could be opened and holds nothing.
constexpr std::u16string_view INPUT_LIST_EMPTY =
    u"<drag and drop a file here>\r\n<input_tokens.txt if not empty loads automatically>";

// The dictionary window's editing controls, shown and hidden together.
struct add_named_control {
    int id;
    std::string_view name;
};
// Button 1064 must stay in this group, because dictionary_edit_mode tells the mode by its
// visibility. The input list belongs to the group too but has a handle of its own, so
// ShowHideDicEditControls treats it apart.
const add_named_control DICTIONARY_EDIT_GROUP[] = {
    {1064, "IDC_ADD_TRANS_SIR"},
    {1065, "IDC_ADD_TRANS_O"},
    {1070, "IDC_ADD_TRANS_AE"},
    {1066, "IDC_ADD_TRANS_NG"},
    {1068, "IDC_ADD_TRANS_SH"},
    {1067, "IDC_ADD_TRANS_TH"},
    {1069, "IDC_ADD_TRANS_A"},
    {1071, "IDC_ADD_TRANS_E"},
    {1072, "IDC_ADD_TRANS_Z"},
    {1073, "IDC_ADD_TRANS_D"},
    {1124, "IDC_ADD_A_GRAVE"},
    {1126, "IDC_ADD_U_GRAVE"},
    {1125, "IDC_ADD_O_GRAVE"},
    {1127, "IDC_ADD_Y_GRAVE"},
    {1128, "IDC_ADD_E_GRAVE"},
    {1129, "IDC_ADD_I_GRAVE"},
    {1130, "IDC_ADD_IY_GRAVE"},
    {1132, "IDC_ADD_IA_GRAVE"},
    {1083, "IDC_ADD_ADJ"},
    {1090, "IDC_ADD_ADV"},
    {1084, "IDC_ADD_N"},
    {1085, "IDC_ADD_V"},
    {1086, "IDC_ADD_NUMBER"},
    {1102, "IDC_ADD_ATSIGN"},
    {1089, "IDC_ADD_NUMBER_ADJ"},
    {1087, "IDC_ADD_NUMBER_N"},
    {1088, "IDC_ADD_NUMBER_V"},
    {1154, "IDC_ADD_FIX"},
    {1082, "IDC_ADD_CLEAR_SHORT2"},
    {1049, "IDC_ADD_DEFINE"},
    {1158, "IDC_ADD_WORD"},
    {1169, "IDC_ADD_PREVIOUS"},
    {1170, "IDC_ADD_RESTORE"},
    {1164, "IDC_ADD_COPY_WORD"},
    {1160, "IDC_ADD_CAPITALIZE"},
    {1091, "IDC_ADD_ALTSPELL"},
    {1096, "IDC_ADD_ALSO"},
    {1094, "IDC_ADD_OR"},
    {1097, "IDC_ADD_PL_OF"},
    {1092, "IDC_ADD_SUFFIX"},
    {1093, "IDC_ADD_PREFIX"},
    {1115, "IDC_ADD_POS"},
    {1118, "IDC_ADD_MANNER"},
    {1159, "IDC_ADD_SUBJECTS2"},
    {1122, "IDC_ADD_REL"},
    {1120, "IDC_ADD_M"},
    {1157, "IDC_ADD_GEOGR"},
    {1116, "IDC_ADD_SQUARE_BRACKETS1"},
    {1155, "IDC_ADD_SQUARE_BRACKETS2"},
    {1117, "IDC_ADD_PARENTHESES"},
    {1150, "IDC_ADD_TM"},
    {1044, "IDC_ADD_ADD"},
    {1057, "IDC_ADD_ADD_KEEP"},
    {1045, "IDC_ADD_ADD_ALTERNATIVE"},
    {1056, "IDC_ADD_ADD_ALTERNATIVE_KEEP"},
    {1080, "IDC_ADD_RESTORE_RESTORE"},
    {1081, "IDC_ADD_RESTORE_PREVIOUS"},
    {1075, "IDC_ADD_LOAD_FILE1"},
    {1058, "IDC_ADD_EMPTY_FILE1"},
    {1055, "IDC_ADD_SAVE_FILE1"},
    {1076, "IDC_ADD_LOAD_FILE2"},
    {1060, "IDC_ADD_EMPTY_FILE2"},
    {1074, "IDC_ADD_SAVE_FILE2"},
    {1053, "IDC_ADD_ADDLINE"},
    {1052, "IDC_ADD_ADDWORD"},
    {1146, "IDC_ADD_AUTO_INTERNET_GOOGLE_BG"},
    {1145, "IDC_ADD_AUTO_INTERNET_GOOGLE"},
    {1143, "IDC_ADD_AUTO_INTERNET_ONELOOK"},
    {1153, "IDC_ADD_AUTO_INTERNET_WIKTIONARY"},
    {1168, "IDC_ADD_AUTO_INTERNET_E"},
    {1104, "IDC_ADD_AUTO"},
    {1105, "IDC_ADD_ONE"},
    {1106, "IDC_ADD_S_PL"},
    {1107, "IDC_ADD_S_3RD"},
    {1108, "IDC_ADD_S_BOTH"},
    {1046, "IDC_ADD_EXPORT"},
    {1166, "IDC_ADD_UPDATE_DEFINITION_AFTER_ADD"},
    {1121, "IDC_ADD_COMMA"},
    {1149, "IDC_ADD_PRIME"},
    {1152, "IDC_ADD_COMMA2"},
    {1123, "IDC_ADD_SEMICOLON"},
    {1151, "IDC_ADD_COLON"},
    {1156, "IDC_ADD_QUOTATIONMARK"},
    {1135, "IDC_ADD_SLASH"},
    {1172, "IDC_ADD_AU"},
    {1176, "IDC_ADD_TRANS"},
    {1113, "IDC_ADD_ABBR"},
    {1114, "IDC_ADD_NAME"},
    {1119, "IDC_ADD_PROPR"},
    {1174, "IDC_ADD_PLACE"},
    {1175, "IDC_ADD_CULT"},
    {1177, "IDC_ADD_CUTEND"},
};

Window* add_control(Window* dialog, int id) {
    // Both a missing window and a missing control give nullptr, so callers need one test only.
    return platform::is_window(dialog) ? dialog->child(id) : nullptr;
}

Pane* add_pane_of(int id) {
    for (const add_pane_row& p : ADD_PANES) {
        // The id decides alone: a known pane whose window is not there gives nullptr and the
        // search goes no further.
        if (p.id == id) return platform::is_window(*p.handle) ? *p.handle : nullptr;
    }
    return nullptr;
}

std::u16string add_option_text(std::string_view key) {
    // The settings are searched in order and the first with this key wins. An unknown key gives an
    // empty text, which then becomes the control's caption.
    for (const opt_rec& o : OP) {
        if (o.key == key) return cp1251_to_utf16(o.str);
    }
    return {};
}

void add_enable(Window* dialog, int id, bool on) {
    if (Window* c = add_control(dialog, id)) c->set_enabled(on);
}

// Sets a pane's text with its notifications silenced.
void add_set_quietly(Pane& pane, std::u16string_view text) {
    // With the mask at 0 the new text raises no change event, so filling a lookup box this way
    // does not start live_lookup. The mask found before is put back, whatever it was.
    const std::uint32_t mask = pane.set_event_mask(0);
    pane.set_text(text);
    pane.set_event_mask(mask);
}

// Maintainer mode: "input_tokens.txt" (made when missing) fills the input list, or the list says
// how to fill it.
void fill_input_list() {
    if (!platform::is_window(hAddReShort2)) return;
    const std::u16string path = dir_alt + u"/input_tokens.txt";
    errno = 0;
    // The mode "a+b" makes a missing file but never cuts an existing one short, and it allows
    // reading.
    const FilePtr file(std::fopen(fs_pathw(path).c_str(), "a+b"));
    if (!file) {
        // errno is kept at once, since building the text below may change it.
        const int error = errno;
        const std::string text =
            "\r\nCannot open input_tokens.txt, reason: " + std::string(std::strerror(error)) +
            ", (errno = " + std::to_string(error) + ")\r\n";
        platform::message_box(hMain, cp1251_to_utf16(text), u"Oops!", platform::MB_OK);
        return;
    }
    // Where reading starts after an open for appending is not fixed by the C standard, so the
    // position is set.
    std::fseek(file.get(), 0, SEEK_SET);
    std::string content;
    char block[4096];
    std::size_t n = 0;
    while ((n = std::fread(block, 1, sizeof block, file.get())) > 0) content.append(block, n);
    // Set quietly, since this is the program's own filling and not the user's typing.
    add_set_quietly(*hAddReShort2,
                    content.empty() ? std::u16string(INPUT_LIST_EMPTY) : cp1251_to_utf16(content));
}

// The open search log shown whole in the dictionary pane, scrolled to its end; the file position
// ends at the file's end.
void show_open_search_log() {
    // The log stays open between calls, so its position can be anywhere; the reading starts from
    // the front.
    std::fseek(fl_searchlog.get(), 0, SEEK_SET);
    std::string content;
    char block[4096];
    std::size_t n = 0;
    while ((n = std::fread(block, 1, sizeof block, fl_searchlog.get())) > 0)
        content.append(block, n);
    if (platform::is_window(hAddReDictionary)) {
        add_set_quietly(*hAddReDictionary, cp1251_to_utf16(content));
        hAddReDictionary->set_selection(-1, -1);
        hAddReDictionary->scroll_to_end();
    }
    // A stream open for both reading and writing needs a seek between the two. This one also makes
    // the next write go to the end.
    std::fseek(fl_searchlog.get(), 0, SEEK_END);
}

std::u16string search_log_path() { return dir_alt + u"/search_log.txt"; }

// "search_log.txt" opened for reading and writing, never made: shown, and kept open; when it
// cannot be opened nothing is logged in this run.
void open_search_log() {
    // Closed in a step of its own: inside reset(fopen(...)) the new open would run before the old
    // handle is closed.
    fl_searchlog.reset();
    // The mode "r+b" fails on a missing file, so at start-up no log comes into being.
    // show_search_log opens with "a+b", which makes one.
    fl_searchlog.reset(std::fopen(fs_pathw(search_log_path()).c_str(), "r+b"));
    if (!fl_searchlog) {
        // With the flag at 1 close_search_log writes nothing.
        nologfile_fg = 1;
        return;
    }
    nologfile_fg = 0;
    show_open_search_log();
}

void add_move_by(Window* c, int dx, int dy) {
    // Callers pass the result of add_control straight in, so a control that is not there is simply
    // skipped.
    if (c == nullptr) return;
    Rect r = c->geometry();
    r.x += dx;
    r.y += dy;
    c->set_geometry(r);
}

// The first UTF-16 unit whose low or high byte is 0x38 (as the bytes lie in memory, low first)
// is the letter и at a low byte, followed by a combining grave accent.
bool begins_i_grave(std::u16string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        // The letter и is U+0438, so its low byte is 0x38. The first such unit settles the answer:
        // "ми" with U+0300 after it is true, but with the digit 8 (U+0038) in front the answer is
        // false, whatever follows.
        if ((c & 0xFF) == 0x38) return c == u'и' && i + 1 < text.size() && text[i + 1] == 0x0300;
        // A unit from U+3800 to U+38FF has the byte on its high side and ends the search too.
        if ((c >> 8) == 0x38) return false;
    }
    return false;
}

// A text of the lookup box with и and a grave accent is written back as it is, one undo step,
// its selection and first visible line kept; its change notification is off meanwhile.
void rewrite_i_grave(Pane& box) {
    const std::u16string text = box.text();
    if (!begins_i_grave(text)) return;
    // The box is being rewritten from within its own change event. With the notification on, the
    // rewriting would start live_lookup again.
    const std::uint32_t mask = box.set_event_mask(0);
    replace_box_text(box, text);
    box.set_event_mask(mask);
}

// The first box's non-Latin text goes into the second box, without a second lookup.
void mirror_into_copy(Pane& source, std::size_t bytes) {
    // Only the first box is mirrored; a change in the second must not write back into itself.
    // Longer texts are not mirrored either.
    if (&source != hAddReShort || bytes > LOOKUP_COPY_MAX_BYTES) return;
    const std::string ansi = utf16_to_cp1251(REtoWideCRLF(&source, SIZE_MAX));
    // For a text of blanks only, the search returns npos and min turns that into the size, so that
    // substr gives an empty view instead of throwing.
    const std::size_t first = std::min(ansi.find_first_not_of(" \t"), ansi.size());
    const std::string_view text = std::string_view(ansi).substr(first);
    // Latin text leaves the second box as it is. A text of blanks only is empty by now and does
    // not count as Latin, so it clears the box.
    if (counts_as_latin(text) || !platform::is_window(hAddReShortCopy)) return;
    add_set_quietly(*hAddReShortCopy, cp1251_to_utf16(text).substr(0, LOOKUP_COPY_MAX_UNITS));
}

void drop_on_lookup_box(Pane& box) {
    const std::vector<std::u16string>& paths = box.dropped_files();
    if (paths.empty()) return;
    // When the text window and its right pane exist they take the file; otherwise it goes into the
    // lookup box itself.
    if (platform::is_window(hBig) && platform::is_window(hBigReRight)) {
        hBig->raise();
        // Each switch is set twice, as the check box and as its gl_ variable, and the two must be
        // changed together.
        if (Window* c = add_control(hBig, ID_ACTIVE)) c->set_checked(true);
        gl_BIG_ACTIVE = 1;
        if (Window* c = add_control(hBig, ID_REAL_TIME)) c->set_checked(false);
        gl_REAL_TIME = 0;
        if (Window* c = add_control(hBig, ID_CLIPBOARD)) c->set_checked(false);
        gl_TRANSLATE_CLIPBOARD = 0;
        // Of several files dropped at once only the first is used.
        dropped_file(hBigReRight, paths.front());
        return;
    }
    dropped_file(&box, paths.front());
}

// The limit counts the closing NUL, so gl_dropped keeps at most 259 bytes.
constexpr std::size_t DROPPED_PATH_MAX = 260;

void drop_on_input_list(Pane& list) {
    const std::vector<std::u16string>& paths = list.dropped_files();
    if (paths.empty()) return;
    // The positions belong to the former list, so they start again at 0 with the new one.
    gl_search_start = gl_word_start = 0;
    // The name is stored before the file is opened, so it changes even when the open then fails
    // and the list keeps its text.
    gl_dropped = utf16_to_cp1251(paths.front()).substr(0, DROPPED_PATH_MAX - 1);
    const FilePtr file(std::fopen(fs_pathw(paths.front()).c_str(), "rb"));
    if (!file) return;
    // The list is silent while the file streams in, and gets its own mask back afterwards.
    const std::uint32_t mask = list.set_event_mask(0);
    StreamFileIntoRichEdit(file.get(), &list);
    list.set_event_mask(mask);
    list.scroll_to_top();
}

}  // namespace

std::span<const int> dictionary_edit_group_ids() {
    // Built on the first call and kept for the rest of the run, so the returned span stays valid.
    static const std::vector<int> ids = [] {
        std::vector<int> out;
        for (const add_named_control& c : DICTIONARY_EDIT_GROUP) out.push_back(c.id);
        return out;
    }();
    return ids;
}

void ShowHideDicEditControls(platform::Window* dialog, bool show) {
    if (!platform::is_window(dialog)) return;
    for (const add_named_control& c : DICTIONARY_EDIT_GROUP) {
        if (Window* w = KIV_GetDlgItem(dialog, c.id, c.name)) w->set_visible(show);
    }
    // The input list is shown and hidden with the group, although it is not in the table.
    if (platform::is_window(hAddReShort2)) hAddReShort2->set_visible(show);
}

std::u16string dictionary_statistics() {
    int words = 0, one = 0, underscore = 0, hyphen = 0;
    for (const arl_rec& r : list_records(b_glob[LIST_B_EN_BG])) {
        // A null key is read as an empty one. It has neither mark, so it counts among the words
        // and under "one".
        const std::string_view key = r.key != nullptr ? r.key : "";
        ++words;
        const bool has_underscore = key.find('_') != std::string_view::npos;
        const auto hyphens = std::count(key.begin(), key.end(), '-');
        // The groups can overlap and need not add up to the total: "table" counts under "one",
        // "ice_cream" under "_", "well-known" under "-", "x_y-z" under both marks, and
        // "mother-in-law", with two hyphens, in the total only.
        if (!has_underscore && hyphens == 0) ++one;
        if (has_underscore) ++underscore;
        if (hyphens == 1) ++hyphen;
    }
    const std::string text = "en_bg: " + std::to_string(words) + " words, one " +
                             std::to_string(one) + ", _ " + std::to_string(underscore) + ", - " +
                             std::to_string(hyphen) + ", " + std::to_string(arl_nd);
    return utf8_to_utf16(text);
}

platform::Window* create_dictionary_window(platform::Menu menu_bar) {
    // main_window owns the dialog. hMain, hAdd and the returned pointer are three plain pointers
    // to the same window.
    main_window = create_dialog(TEMPLATE_DICTIONARY);
    Window* add = main_window.get();
    hMain = hAdd = add;
    const bool maintainer = maintainer_mode();
    // 1, 2. the title and the menu bar
    add->set_caption(KIVtitle);
    add->set_menu(std::move(menu_bar));
    // 4. the check boxes
    for (const add_box_setting& b : ADD_BOX_SETTINGS) {
        // A control missing from the template is passed over; the other boxes are still set.
        if (Window* c = add_control(add, b.id)) c->set_checked(option_value(b.option) != 0);
    }
    // 6. the handles
    for (const add_pane_row& p : ADD_PANES)
        *p.handle = dynamic_cast<Pane*>(KIV_GetDlgItem(add, p.id, p.name));
    hAddLabel = KIV_GetDlgItem(add, ID_STATUS_LABEL, "IDC_ADD_LABEL_BOT");
    hAddBigTrans = KIV_GetDlgItem(add, ID_BIG_TRANS, "IDC_ADD_BIG_TRANS");
    hAddSentence = KIV_GetDlgItem(add, ID_SENTENCE, "IDC_ADD_SENTENCE");
    hAddUpdateDefAfterAdd = KIV_GetDlgItem(add, 1166, "IDC_ADD_UPDATE_DEFINITION_AFTER_ADD");
    // 5. the audio button, without English audio
    if (Window* c = add_control(add, ID_AUDIO_BUTTON)) c->set_visible(word_audio_loaded());
    // 7.
    if (!maintainer) add_enable(add, ID_BROWSE_INPUT_FILE, false);
    // 8, 11. backgrounds, fonts, events; the lookup box wraps
    for (const add_pane_row& p : ADD_PANES) {
        // The handles were filled just above. A control that is not a pane gave nullptr in the
        // cast and is skipped here.
        Pane* pane = *p.handle;
        if (!platform::is_window(pane)) continue;
        pane->set_background(p.background);
        if (hFont.points > 0) pane->set_font(hFont);
        // From here on the pane reports to dictionary_pane_event, so the texts this function puts
        // into panes further down are set quietly.
        pane->set_event_mask(p.events);
        pane->set_listener(dictionary_pane_event);
    }
    if (platform::is_window(hAddReDictionary)) hAddReDictionary->set_read_only(true);
    for (Pane* box : {hAddReShortCopy, hAddReInputFile}) {
        if (platform::is_window(box)) box->set_single_line(true);
    }
    if (platform::is_window(hAddReShort)) hAddReShort->set_wrap(true);
    // 9. the batch input file
    const std::u16string input_file = input_file_path();
    if (platform::is_window(hAddReInputFile)) add_set_quietly(*hAddReInputFile, input_file);
    // The batch input file's path is kept here as well as in its pane.
    dir_fl = input_file;
    // 10, 12. the fonts of the buttons; captions from the settings
    hFontGrave = {std::u16string(u"Tahoma"), 8, 500};
    for (int id : PANE_FONT_BUTTONS) {
        // While hFont has no size the buttons keep the font of the template.
        if (Window* c = add_control(add, id); c != nullptr && hFont.points > 0) c->set_font(hFont);
    }
    for (int id : GRAVE_FONT_BUTTONS) {
        if (Window* c = add_control(add, id)) c->set_font(hFontGrave);
    }
    // Rows without a caption setting keep the caption they were made with.
    for (const control_row& row : controls_of(TEMPLATE_DICTIONARY)) {
        if (row.caption_option.empty()) continue;
        if (Window* c = add_control(add, row.id))
            c->set_caption(add_option_text(row.caption_option));
    }
    // 13, 14. the input list of the maintainer
    gl_search_start = 0;
    if (maintainer) fill_input_list();
    // 15. the search log
    open_search_log();
    // 16. tooltips
    for (const control_row& row : controls_of(TEMPLATE_DICTIONARY)) {
        if (Window* c = add_control(add, row.id); c != nullptr && !row.tooltip.empty())
            c->set_tooltip(row.tooltip);
    }
    // 17. the word files' buttons
    add_enable(add, 1074, false);
    // By the names in DICTIONARY_EDIT_GROUP, the save and empty buttons of file 2 start disabled,
    // and those of file 1 enabled.
    add_enable(add, 1060, false);
    add_enable(add, 1055, true);
    add_enable(add, 1058, true);
    // 18. the editing group
    if (!(maintainer && option_value(OPT_START_DICTIONARY_EDIT_MODE) == 1))
        ShowHideDicEditControls(add, false);
    // 19. the statistics
    set_caption(hAddLabel, dictionary_statistics());
    // 21. the normal face's word-file pane starts higher
    if (!maintainer && platform::is_window(hAddReSaved)) {
        // The top edge goes up and the height grows by the same amount, so the bottom edge stays
        // where it was.
        Rect r = hAddReSaved->geometry();
        r.y -= SAVED_PANE_RAISE;
        r.height += SAVED_PANE_RAISE;
        hAddReSaved->set_geometry(r);
    }
    // 22. the top-left corner, as high as the bottom panes and a menu bar
    {
        const Rect g = add->geometry();
        const Rect client = add->client_rect();
        const int bottom = platform::is_window(hAddReBg) ? hAddReBg->geometry().bottom() : 0;
        // The outer height less the client height is what the frame takes up. It is added to the
        // bottom of the lower panes, with room for a menu bar.
        const int height = bottom + (g.height - client.height) + ADD_MENU_ROOM + 2;
        // The window moves to 0, 0 but its right edge stays: at x = 100 with a width of 900 it
        // becomes 1000 wide.
        add->set_geometry({0, 0, g.right(), height});
        // Called by hand, because the resize handler is attached only further down.
        size_add(add);
    }
    // 23. the normal face's notes pane covers the hidden input list
    if (!maintainer && platform::is_window(hAddReHyphen)) {
        if (Window* browse = add_control(add, ID_BROWSE_INPUT_FILE)) {
            Rect r = hAddReHyphen->geometry();
            // The right edge is taken before x changes, since it follows from x and the width. The
            // pane then grows to the left only.
            const int right = r.right();
            r.x = browse->geometry().right() + NOTES_PANE_GAP;
            r.width = right - r.x;
            hAddReHyphen->set_geometry(r);
        }
    }
    // The handlers come after the layout, so the moves above do not run them.
    add->set_resize_handler([add] { size_add(add); });
    add->set_activate_handler(dictionary_window_activate);
    add->set_context_menu_handler(dictionary_right_click);
    // 24. the focus
    SetFocusKIV(hAddReShort);
    return add;
}

void size_add(platform::Window* window) {
    // The saved pane anchors the whole layout: its left and top edges are read and never moved,
    // which gives the same result when the same size comes again.
    if (!platform::is_window(window) || !platform::is_window(hAddReSaved)) return;
    const Rect client = window->client_rect();
    Rect saved = hAddReSaved->geometry();
    // The max calls keep widths and heights from turning negative when the window is very small.
    const int width = std::max(0, client.right() - saved.x);
    const int left_width = static_cast<int>(width * ADD_LEFT_SHARE);
    const int right_edge = saved.x + left_width;
    // The left half: each pane keeps its left edge and reaches the same right edge.
    for (Pane* p : {hAddReShort, hAddReShort3, hAddReHyphen}) {
        if (!platform::is_window(p)) continue;
        Rect r = p->geometry();
        r.width = std::max(0, right_edge - r.x);
        p->set_geometry(r);
    }
    // The height between the top of the saved pane and the bottom margin. The saved pane takes its
    // share, and the two bottom panes get what remains under the gap.
    const int below = std::max(0, client.bottom() - ADD_BOTTOM_MARGIN - saved.y);
    saved.width = left_width;
    saved.height = static_cast<int>(below * ADD_SAVED_SHARE);
    hAddReSaved->set_geometry(saved);
    const int bottom_y = saved.bottom() + ADD_GAP;
    const int bottom_height = std::max(0, client.bottom() - ADD_BOTTOM_MARGIN - bottom_y);
    // The two bottom panes share the left half with two pixels between them. With a left_width of
    // 401, half is 200: the first is 199 wide, the second begins at 201 and is 200 wide, ending at
    // 401.
    const int half = left_width / 2;
    if (platform::is_window(hAddReBg))
        hAddReBg->set_geometry({saved.x, bottom_y, std::max(0, half - 1), bottom_height});
    if (platform::is_window(hAddReLong))
        hAddReLong->set_geometry(
            {saved.x + half + 1, bottom_y, std::max(0, left_width - half - 1), bottom_height});
    // The right half: the dictionary pane, box 1079 with its buttons, the label.
    const int right_x = right_edge + ADD_GAP;
    const int right_width = std::max(0, client.right() - ADD_GAP - right_x);
    if (platform::is_window(hAddReShortCopy)) {
        // The shift is measured from where the box stands now and applied to the buttons as well,
        // so the group keeps its spacing and a repeated call with the same size moves nothing.
        const int dx = right_x - hAddReShortCopy->geometry().x;
        add_move_by(hAddReShortCopy, dx, 0);
        for (int id : TOP_RIGHT_BUTTONS) add_move_by(add_control(window, id), dx, 0);
    }
    if (platform::is_window(hAddReDictionary)) {
        Rect r = hAddReDictionary->geometry();
        r.x = right_x;
        r.width = right_width;
        // The top edge stays and only the bottom follows the window.
        r.height = std::max(0, client.bottom() - ADD_DICTIONARY_BOTTOM - r.y);
        hAddReDictionary->set_geometry(r);
    }
    if (platform::is_window(hAddLabel)) {
        Rect r = hAddLabel->geometry();
        r.x = right_x + 2;
        r.y = client.bottom() - ADD_LABEL_BOTTOM;
        r.width = std::max(0, right_width - 2);
        hAddLabel->set_geometry(r);
    }
}

// Latin text is text that begins with a Latin letter or has one at the start of a later word.
// "дума word" counts, while "думаword" does not, because there the Latin letter follows a Cyrillic
// one.
bool counts_as_latin(std::string_view text) {
    const auto latin = [](char c) { return ascii_latin[static_cast<unsigned char>(c)] != 0; };
    if (text.empty()) return false;
    if (latin(text.front())) return true;
    // Starting at 1 is safe for text[i - 1], and position 0 has been tested above.
    for (std::size_t i = 1; i < text.size(); ++i) {
        if (!latin(text[i])) continue;
        switch (static_cast<unsigned char>(text[i - 1])) {
            case ' ':
            case '"':
            // The opening curly quotation mark in cp1251.
            case 0x93:
            case '\t':
            case '\n':
            case '\r':
                return true;
            default:
                break;
        }
    }
    return false;
}

void live_lookup(platform::Pane& source) {
    const std::u16string whole = REtoWideCRLF(&source, SIZE_MAX);
    const std::size_t bytes = utf16_to_cp1251(whole).size();
    // An emptied box starts no lookup and leaves the other panes as they are. At most the tray
    // balloon is cleared.
    if (bytes == 0) {
        if (gl_icon_exists != 0 && gl_TRANSLATE_IN_TRAY_BALLOON != 0)
            platform::show_tray_message(u"");
        return;
    }
    // The button is off while the check runs and comes back on the last line. The return for an
    // empty box lies before this, so it cannot leave the button disabled.
    if (platform::is_window(hAddBigTrans)) hAddBigTrans->set_enabled(false);
    if (option_value(OPT_SPELL_CHECKER) == 0) {
        mirror_into_copy(source, bytes);
        if (platform::is_window(hAddReShort)) rewrite_i_grave(*hAddReShort);
    }
    // Taken after the rewriting above and before the check, so that the user's caret and scroll
    // position can be put back when the check is done.
    const platform::Range selection = source.selection();
    const std::int32_t first = source.first_visible_line();
    std::string text;
    std::u16string textW;
    after_check(check_engine(&source, hAddReDictionary, hAddLabel, text, 0, &textW, nullptr, 0,
                             "debug_IDC_ADD_RE_SHORT",
                             windows_around_check(&source, hAddReDictionary)));
    // Without "изреч." the lookup box takes only the English road: a Bulgarian word is told it
    // was not found rather than left with blank panes.
    if (&source == hAddReShort && !(platform::is_window(hAddSentence) && hAddSentence->checked()))
        if (const std::u16string line = lookup_box_nothing_found(whole); !line.empty())
            WideToREKillNoFocusDef(hAddReDictionary, line);
    // Tested once more, because the whole check has run since the pane was last used.
    if (platform::is_window(&source)) {
        source.set_selection(selection.start, selection.end);
        source.scroll_lines(first - source.first_visible_line());
    }
    if (platform::is_window(hAddBigTrans)) hAddBigTrans->set_enabled(true);
}

void dictionary_pane_event(platform::Pane& pane, platform::PaneEvent event) {
    switch (event) {
        case PaneEvent::button_up:
            // Remembers the pane last clicked, so that a button or command pressed afterwards
            // knows which text it is meant for.
            hReFocus = &pane;
            break;
        case PaneEvent::double_click:
            // A double click on the lookup box is the fix command.
            if (&pane == hAddReShort && platform::is_window(hMain)) hMain->command(ID_FIX);
            break;
        case PaneEvent::change:
            // Only the two lookup boxes look up as they change; the same event from another pane
            // is ignored.
            if (&pane == hAddReShort || &pane == hAddReShortCopy) live_lookup(pane);
            break;
        case PaneEvent::drop_files:
            if (&pane == hAddReShort) drop_on_lookup_box(pane);
            if (&pane == hAddReShort2) drop_on_input_list(pane);
            break;
        default:
            break;
    }
}

bool dictionary_right_click(int x, int y) {
    Window* add = hMain;
    if (!platform::is_window(add)) return false;
    // The Edit menu serves each pane, except the lookup box in Dictionary Edit Mode, which gets
    // the type menu below.
    platform::Menu* menu = &hMenuPopupEdit;
    const Window* phonetic = add_control(add, ID_PHONETIC_FIRST);
    if (phonetic != nullptr && phonetic->visible() &&
        IsThisRETheContextNoMenu(add, hAddReShort, x, y) != 0)
        menu = &hMenuPopupBgType;
    // The two buttons are tested before the panes. Each has an action of its own on a right click
    // and shows no menu.
    if (IsThisRETheContextNoMenu(add, add_control(add, ID_INSERT_M), x, y) != 0) {
        // The insertion is meant for the pane that was in use before, so hReFocus goes back to it
        // first.
        hReFocus = hReFocusPrev;
        // hReFocus may be something other than a pane. The cast then gives nullptr and nothing is
        // inserted, but the click still counts as handled.
        if (auto* target = dynamic_cast<Pane*>(hReFocus); platform::is_window(target))
            target->replace_selection(u" (M2)", true);
        return true;
    }
    if (IsThisRETheContextNoMenu(add, add_control(add, ID_SECOND_PAGES), x, y) != 0) {
        hReFocus = hReFocusPrev;
        if (platform::is_window(hAddReShort))
            scanned_page_lists().show_nov(GetREFirstToken(hAddReShort), 1);
        return true;
    }
    // The first pane that takes the click ends the search, so the order decides where panes
    // overlap.
    for (int id : RIGHT_CLICK_ORDER) {
        Pane* pane = add_pane_of(id);
        // A hidden pane (the input list outside Dictionary Edit Mode) does not take the click
        // from the pane that covers it.
        if (pane == nullptr || !pane->visible()) continue;
        if (IsThisRETheContext(add, pane, *menu, x, y) != 0) return true;
    }
    // Tells the caller that neither a button nor a pane here took the click.
    return false;
}

void dictionary_window_activate(bool active) {
    if (active) gl_SPELLING_MODE = 0;
}

bool lookup_box_from_clipboard(std::u16string_view text) {
    if (!platform::is_window(hAddReShort)) return false;
    // Not set quietly: the change event stays on, so the new text is looked up as if it had been
    // typed.
    hAddReShort->set_text(text);
    return true;
}

void show_big(platform::Window* source, std::u16string_view caption) {
    if (platform::is_window(hAddBigTrans)) hAddBigTrans->set_enabled(false);
    // Each way out must call this, or the button would stay disabled; the early returns below do
    // so too.
    const auto enable = [] {
        if (platform::is_window(hAddBigTrans)) hAddBigTrans->set_enabled(true);
    };
    auto* pane = dynamic_cast<Pane*>(source);
    if (!platform::is_window(pane)) {
        enable();
        return;
    }
    // Measured as RTF, so formatting counts towards the warning limit and not the visible letters
    // alone.
    const std::uint32_t size = StreamCheckSize(pane);
    if (size > SHOW_BIG_WARNING_SIZE) {
        const std::string question = "This is a huge text (" + std::to_string(size) +
                                     " RTF chars). \"Show Big\" could take a few minutes. "
                                     "Should I do it?";
        if (platform::message_box(hMain, utf8_to_utf16(question), u"Warning!",
                                  platform::MB_YESNO | platform::MB_ICONQUESTION) !=
            platform::IDYES) {
            enable();
            return;
        }
    }
    // An empty pane is not streamed; the viewer then gets an empty string.
    const std::string rtf = pane->length() > 0 ? StreamRichEditInfoString(pane) : std::string();
    show_in_viewer(rtf, caption);
    enable();
}

// Only raises the flag. Nothing is stopped at this point.
void global_cancel() { gl_cancel = 1; }

void hide_main_window() {
    set_caption(add_control(hLive, ID_LIVE_SHOW_MAIN), u"Show Main");
    // The window is hidden and not destroyed, so its handles and its panes' contents remain for
    // show_main_window.
    if (platform::is_window(hMain)) hMain->set_visible(false);
    if (platform::is_window(hBig)) hBig->set_menu_checked(ID_DICTIONARY_WINDOW, false);
}

// Raises the window as well, so a call while it is already visible brings it to the front. Both
// buttons that switch it then read "Hide Main".
void show_main_window() {
    if (!platform::is_window(hMain)) return;
    hMain->set_visible(true);
    hMain->raise();
    set_caption(add_control(hMain, ID_SHOW_MAIN_BUTTON), u"Hide Main");
    set_caption(add_control(hLive, ID_LIVE_SHOW_MAIN), u"Hide Main");
}

std::u16string lookup_box_text() {
    return hAddReShort != nullptr ? hAddReShort->text() : std::u16string();
}

void replace_box_text(platform::Pane& box, std::u16string_view text) {
    const platform::Range selection = box.selection();
    const std::int32_t first = box.first_visible_line();
    // The selecting and the replacing lie between begin and end, so one undo brings the former
    // text back.
    box.begin_undo_step();
    // The range 0 to -1 selects the whole text.
    box.set_selection(0, -1);
    box.replace_selection(text, true);
    box.end_undo_step();
    // The old positions are put back as plain numbers, so they mark the same place only as far as
    // the new text agrees with the old.
    box.set_selection(selection.start, selection.end);
    box.scroll_lines(first - box.first_visible_line());
}

void show_search_log() {
    // The log held open is closed first, so that one file never has two handles.
    fl_searchlog.reset();
    // Unlike the opening at start-up, this one makes the file when it is missing.
    fl_searchlog.reset(std::fopen(fs_pathw(search_log_path()).c_str(), "a+b"));
    if (!fl_searchlog) {
        nologfile_fg = 1;
        return;
    }
    show_open_search_log();
}

void close_search_log() {
    if (nologfile_fg == 0 && fl_searchlog) {
        // Texts of one or two bytes are not logged.
        if (previous_exact.size() > 2) {
            // Goes to the end explicitly, so the line is added behind the earlier ones and
            // overwrites none, whichever mode the log was opened in.
            std::fseek(fl_searchlog.get(), 0, SEEK_END);
            const std::string line = previous_exact + "\r\n";
            std::fwrite(line.data(), 1, line.size(), fl_searchlog.get());
            std::fflush(fl_searchlog.get());
        }
    }
    // The handle is closed even when nothing was written.
    fl_searchlog.reset();
}

void reset_dictionary_window() {
    // Clears the globals through the table, so a pane added there is covered without a change
    // here.
    for (const add_pane_row& p : ADD_PANES) *p.handle = nullptr;
    hAddLabel = nullptr;
    hAddBigTrans = nullptr;
    hAddSentence = nullptr;
    hAddUpdateDefAfterAdd = nullptr;
    hAdd = nullptr;
    hFontGrave = {};
    // Closes the log without writing previous_exact, which is cleared below. close_search_log has
    // to run first if that last text is to be kept.
    fl_searchlog.reset();
    nologfile_fg = 0;
    previous_exact.clear();
}
