// SPDX-License-Identifier: GPL-2.0-or-later
#include "ui/entry_buttons.h"

#include <algorithm>
#include <cstdlib>
#include <span>

#include "dictionary/entry_fix.h"
#include "dictionary/inflection_stubs.h"
#include "dictionary/status_lines.h"
#include "dictionary/workbench.h"
#include "foundation/base/encoding.h"
#include "foundation/base/options.h"
#include "foundation/base/run_state.h"
#include "foundation/base/system.h"
#include "ui/window_handles.h"
#include "foundation/panes/pane_colour.h"
#include "foundation/panes/pane_text.h"
#include "platform/backend.h"
#include "ui/dictionary_menus.h"
#include "ui/dictionary_window.h"
#include "ui/menus.h"
#include "ui/type_chooser.h"
#include "ui/window_state.h"

namespace {

using platform::Pane;

// The insertions whose text is fixed.
struct fixed_insertion {
    // Command id of the button or Insert item; dictionary_insertion compares it with the incoming
    // command, and add_entry_button_commands registers it.
    int id;
    std::u16string_view text;
    bool ansi = false;
    // Counted from where the insertion leaves the caret. " [] " has four characters, so 2 steps
    // back over the blank and "]" and the next keystroke lands between the brackets.
    int caret_back = 0;
    bool capitalize_first = false;
};
// dictionary_insertion searches this table before it tries a menu label. That order matters for
// 8953 and 8964 to 8968, which also fall in the label_item range and would otherwise type their
// menu label.
constexpr fixed_insertion FIXED_INSERTIONS[] = {
    // the phonetic letters
    {1064, u"\u04D9"},  // ә
    {1065, u"\u0254"},  // ɔ
    {1066, u"\u014B"},  // ŋ
    {1067, u"\u03B8"},  // θ
    {1068, u"\u0283"},  // ʃ
    {1069, u"\u028C"},  // ʌ
    {1070, u"\u00E6"},  // æ
    {1071, u"\u025B"},  // ɛ
    {1072, u"\u0292"},  // ʒ
    {1073, u"\u00F0"},  // ð
    // the stressed vowels: à, è, ò, then ъ, у, и, ю, я with a combining grave accent
    {1124, u"\u00E0"},
    {1128, u"\u00E8"},
    {1125, u"\u00F2"},
    {1126, u"ъ\u0300"},
    {1127, u"у\u0300"},
    {1129, u"и\u0300"},
    {1130, u"ю\u0300"},
    {1132, u"я\u0300"},
    // labels and marks
    {1083, u" adj ", true},
    {1084, u" n ", true},
    {1085, u" v ", true},
    {1090, u" adv ", true},
    {1086, u" # ", true},
    {1087, u" # n ", true},
    {1088, u" # v ", true},
    {1089, u" # adj ", true},
    {1102, u" @ ", true},
    {1096, u" (also ", true},
    // brackets and punctuation: the caret goes back inside a pair
    {1116, u" [] ", true, 2},
    {1155, u" ['] ", true, 2},
    {1117, u" () ", true, 2},
    {1156, u" \"\" ", true, 2},
    {1120, u" (M)", true},
    {1150, u"\u2122 ", true},  // ™
    {1121, u",", true},
    {1152, u", ", true},
    {1149, u"'", true},
    {1123, u"; ", true},
    {1151, u":", true},
    {1135, u"/", true},
    {1157, u"n геогр. ", false, 0, true},
    // the Insert items that do not type their label
    {8880, u" мин."},
    {8953, u" (antonym: ) ", true, 2},
    {8964, u"  same as ", true},
    {8965, u" (toponym) ", true},
    {8966, u"Забележка: "},
    {8967, u"напр. "},
    {8968, u" се счита за правописна грешка на "},
};

// The Insert items that type a reference to the word last taken from the input list.
struct word_reference {
    int id;
    std::u16string_view before;
    std::u16string_view after;
};
// The typed text is `before`, the last taken word, then `after`. With "colour" as that word, 8954
// gives " US (UK colour) ". Ids 1091 and 8956 share one text, and the 895x ids lie in the
// label_item range, so this table too must be searched before the labels.
constexpr word_reference WORD_REFERENCES[] = {
    {1091, u" alt. spelling of ", u" (M)"},
    {8956, u" alt. spelling of ", u" (M)"},
    {8954, u" US (UK ", u") "},
    {8955, u" UK (US ", u") "},
    {8957, u" UK spelling of ", u" (M)"},
    {8958, u" US spelling of ", u" (M)"},
};

// The Chars items run the buttons of their characters.
struct item_button {
    int item;
    // What this holds depends on the table: a button id in CHAR_ITEMS, a sub-menu index in
    // LABEL_MENUS, and in TYPE_LABELS a paradigm row that goes through IncID before it is a
    // command.
    int button;
};
constexpr item_button CHAR_ITEMS[] = {
    {8936, 1064}, {8937, 1065}, {8935, 1070}, {8940, 1068}, {8941, 1069}, {8938, 1066},
    {8943, 1072}, {8939, 1067}, {8942, 1071}, {8944, 1073}, {8945, 1124}, {8949, 1128},
    {8947, 1125}, {8950, 1129}, {8946, 1126}, {8948, 1127}, {8951, 1130}, {8952, 1132},
};

// The label buttons pop up the Insert menu's sub-menus: POS, Начин, Област, Връзки.
constexpr item_button LABEL_MENUS[] = {{1115, 0}, {1118, 1}, {1159, 2}, {1122, 4}};

// The type labels: the button, then the paradigm row whose name it gives the word.
constexpr item_button TYPE_LABELS[] = {{1113, 495}, {1174, 496}, {1175, 497},
                                       {1114, 498}, {1119, 500}, {1176, 501}};
// "add2", which files the lookup box's entry into "file2.txt".
constexpr int ADD_TO_FILE2_BUTTON = 1045;

constexpr int ID_WORD = 1158;
constexpr int ID_COPY_WORD = 1164;
constexpr int ID_CAP_WORD = 1160;
constexpr int ID_CUT_END = 1177;
constexpr int ID_RESTORE_LINE = 1170;
constexpr int ID_PREVIOUS_LINE = 1169;
constexpr int ID_PLURAL_OF = 1097;
constexpr int ID_OR = 1094;
constexpr int ID_SUFFIX_STUB = 1092;
constexpr int ID_PREFIX_STUB = 1093;
// This id and the next sit in the gap that label_item leaves between 8835 and 8838, because their
// text is built from the lookup box's token and not from the menu label.
constexpr int ID_PAST_ITEM = 8836;
constexpr int ID_PRESENT_PARTICIPLE_ITEM = 8837;

// The Insert items that type their label between blanks.
bool label_item(int id) {
    // The gaps are deliberate exclusions: 8836 and 8837 build a verb reference, and 8935 to 8952
    // are the Chars items, which run buttons. Some ids inside the last range have their own text
    // in the tables above, so a true result here does not by itself mean that the label is typed.
    return (id >= 8802 && id <= 8835) || (id >= 8838 && id <= 8934) || (id >= 8953 && id <= 8989);
}

// Picks the route for a menu label: ASCII text can go through the 8-bit call, while a label with
// even one Cyrillic letter must go as wide text.
bool all_ascii(std::u16string_view text) {
    return std::all_of(text.begin(), text.end(), [](char16_t c) { return c < 0x80; });
}

// The result is a view into the menu row's label, not a copy. The first command row with the id
// wins; rows of another type are passed over even when their id matches.
std::optional<std::u16string_view> item_label(int id) {
    for (const MenuRow& row : dictionary_menu_rows()) {
        if (row.type != MenuRow::command || row.id != id) continue;
        // A tab separates the label from what follows it in the menu row, and that part must not
        // be typed. Without a tab, find gives npos and substr keeps the whole label.
        return row.label.substr(0, row.label.find(u'\t'));
    }
    return std::nullopt;
}

// Cuts by count only and knows no spelling: "walked" less 2 is "walk", but "stopped" less 2 is
// "stopp". A token shorter than `n` gives an empty string, which also keeps the unsigned
// subtraction from wrapping round.
std::u16string without_last(std::u16string_view token, std::size_t n) {
    return std::u16string(token.size() < n ? std::u16string_view()
                                           : token.substr(0, token.size() - n));
}

// The token split into two dictionary words with a hyphen, or the token itself.
std::u16string hyphen_split(std::u16string_view token) {
    std::string split;
    get_hyphen_info(split, utf16_to_cp1251(token));
    // An empty answer means that no split was found, so the token is returned from its original
    // UTF-16 form and not from the code page copy.
    return split.empty() ? std::u16string(token) : cp1251_to_utf16(split);
}

// Turns empty text into "no insertion", so that insert_into_focus is not called and the focused
// pane is left as it was, capitals and caret included.
std::optional<insertion> wide_insertion(std::u16string text) {
    if (text.empty()) return std::nullopt;
    return insertion{std::move(text)};
}

std::u16string first_token_of_box() {
    return platform::is_window(hAddReShort) ? GetREFirstToken(hAddReShort) : std::u16string();
}

// The order matters: the first letter is capitalized before the text goes in, and the caret can
// move back only after the insertion has placed it. When hReFocus is not a Pane the cast gives
// null, and nothing is typed.
void insert_into_focus(const insertion& what) {
    auto* pane = dynamic_cast<Pane*>(hReFocus);
    if (!platform::is_window(pane)) return;
    if (what.capitalize_first) CapitalizeRE(pane, true);
    if (what.ansi)
        ACPtoRE(pane, utf16_to_cp1251(what.text));
    else
        WideToRE(pane, what.text);
    if (what.caret_back > 0) MoveCarret(pane, -what.caret_back);
}

void run_insertion(int command) {
    // Held in a local string because insertion_inputs keeps only views; the token has to live
    // until dictionary_insertion has built its own text.
    const std::u16string token = first_token_of_box();
    const insertion_inputs inputs{token, glob_one_copyW, glob_line_copyW, glob_previous_line_copyW};
    if (const std::optional<insertion> what = dictionary_insertion(command, inputs))
        insert_into_focus(*what);
}

// The word is read from the box at the time of the call, so capitalize_box can call this last and
// put the re-cased word on the clipboard.
void copy_word() { CopyToClipboard(first_token_of_box()); }

// Switches the case of the box's first character, so for a letter with both cases a second press
// undoes the first. The character goes through a selection of 0 to 1. As one character replaces
// one, the saved selection still fits the text and can be put back as it was.
void capitalize_box() {
    Pane* box = hAddReShort;
    if (!platform::is_window(box) || box->length() == 0) return;
    const platform::Range kept = box->selection();
    box->set_selection(0, 1);
    const std::u16string first = box->text_range(0, 1);
    if (!first.empty()) box->replace_selection(std::u16string(1, switched_case(first[0])), true);
    box->set_selection(kept.start, kept.end);
    SetFocusKIV(box);
    copy_word();
}

void cut_box() {
    Pane* box = hAddReShort;
    if (!platform::is_window(box)) return;
    // Read before replace_box_text changes the box. With a selection, its start counts as the
    // caret.
    const std::int32_t caret = box->selection().start;
    // Only the cut first token is passed on as the new text, so the rest of an entry in the box is
    // not carried over.
    replace_box_text(*box, cut_word(GetREFirstToken(box), caret));
    SetFocusKIV(box);
}

void browse_input_file() {
    if (!maintainer_mode()) return;
    platform::FileDialogRequest request;
    request.filters = {{u"Text Files (*.txt)", u"*.txt"}, {u"All Files (*.*)", u"*.*"}};
    request.default_suffix = u"txt";
    // getenv gives null when HOME is not set; the request then keeps its default folder.
    if (const char* home = std::getenv("HOME")) request.folder = utf8_to_utf16(home);
    const std::optional<std::u16string> chosen = platform::choose_file(hMain, request);
    // A cancelled dialog and a path over the limit both leave the field as it was. A path of
    // exactly INPUT_FILE_PATH_MAX characters is still accepted.
    if (!chosen || chosen->size() > INPUT_FILE_PATH_MAX || !platform::is_window(hAddReInputFile))
        return;
    hAddReInputFile->set_text(*chosen);
}

}  // namespace

// Tries the sources from the most specific to the most general: fixed texts, word references, the
// computed cases, then the menu label. Moving the label step forward would change what the ids
// shared with the label range type.
std::optional<insertion> dictionary_insertion(int command, const insertion_inputs& in) {
    for (const fixed_insertion& f : FIXED_INSERTIONS) {
        if (f.id == command)
            return insertion{std::u16string(f.text), f.ansi, f.caret_back, f.capitalize_first};
    }
    for (const word_reference& r : WORD_REFERENCES) {
        if (r.id == command)
            return insertion{std::u16string(r.before) + std::u16string(in.last_word) +
                             std::u16string(r.after)};
    }
    switch (command) {
        case ID_PLURAL_OF:
            // This case and the next do not test for an empty token, so they then type the bare
            // frame, here " pl. of ".
            return insertion{u" pl. of " + std::u16string(in.first_token)};
        case ID_OR:
            return insertion{u" (or " + hyphen_split(in.first_token) + u") "};
        case ID_PAST_ITEM:
            // Drops two letters, as for a regular "-ed" form: "walked" gives " @ pt/pp of walk
            // (M)".
            return insertion{u" @ pt/pp of " + without_last(in.first_token, 2) + u" (M)"};
        case ID_PRESENT_PARTICIPLE_ITEM:
            // Drops three letters for "-ing": "walking" gives " @ prp of walk (M)".
            return insertion{u" @ prp of " + without_last(in.first_token, 3) + u" (M)"};
        case ID_SUFFIX_STUB:
        case ID_PREFIX_STUB: {
            if (in.first_token.empty()) return std::nullopt;
            std::u16string stub;
            if (command == ID_SUFFIX_STUB) {
                // The suffix stub depends on the whole text of the lookup box as well as on the
                // token. The prefix stub below uses the token alone.
                GetSuffixStem(stub, in.first_token, lookup_box_text());
            } else {
                GetPrefixStem(stub, in.first_token);
                // Only the prefix command has this fallback. An empty suffix stub goes through
                // wide_insertion and types nothing.
                if (stub.empty()) return insertion{u" pref ", true};
            }
            return wide_insertion(std::move(stub));
        }
        case ID_WORD:
            return wide_insertion(std::u16string(in.first_token));
        case ID_RESTORE_LINE:
            return wide_insertion(std::u16string(in.taken_line));
        case ID_PREVIOUS_LINE:
            return wide_insertion(std::u16string(in.previous_line));
        default:
            break;
    }
    // Ends the search for commands outside the label ranges, so that a menu row with some other id
    // cannot have its label typed by accident.
    if (!label_item(command)) return std::nullopt;
    const std::optional<std::u16string_view> label = item_label(command);
    if (!label) return std::nullopt;
    return insertion{u" " + std::u16string(*label) + u" ", all_ascii(*label)};
}

// Shifts by the fixed distance between the cases in each Unicode block: 32 for А-я, Latin and
// Greek, 80 for Ѐ-џ, so Ё (0x0401) becomes ё (0x0451). Characters without a partner at that
// distance come back unchanged, such as digits, ß and ÿ.
char16_t switched_case(char16_t c) {
    if (c >= u'А' && c <= u'Я') return static_cast<char16_t>(c + 32);
    if (c >= u'а' && c <= u'я') return static_cast<char16_t>(c - 32);
    const auto in = [c](char16_t a, char16_t b) { return c >= a && c <= b; };
    // Latin, Latin-1 (but × and ÷), Cyrillic Ѐ-Џ, Greek
    if (in(u'A', u'Z') || (in(0xC0, 0xDE) && c != 0xD7)) return static_cast<char16_t>(c + 32);
    if (in(u'a', u'z') || (in(0xE0, 0xFE) && c != 0xF7)) return static_cast<char16_t>(c - 32);
    if (in(0x0400, 0x040F)) return static_cast<char16_t>(c + 80);
    if (in(0x0450, 0x045F)) return static_cast<char16_t>(c - 80);
    // 0x03A2 is an unassigned gap among the Greek capitals.
    if (in(0x0391, 0x03A9) && c != 0x03A2) return static_cast<char16_t>(c + 32);
    // Final sigma (0x03C2) less 32 would land on that gap, so it stays as it is.
    if (in(0x03B1, 0x03C9) && c != 0x03C2) return static_cast<char16_t>(c - 32);
    return c;
}

std::u16string cut_word(std::u16string_view word, std::int32_t caret) {
    // The first test also makes the cast valid, since a negative caret never reaches it. For
    // "running", caret 3 gives "run", while caret 0, 7 or beyond falls through and gives "runnin".
    if (caret > 0 && static_cast<std::size_t>(caret) < word.size())
        return std::u16string(word.substr(0, static_cast<std::size_t>(caret)));
    return without_last(word, 1);
}

void fix_lookup_box() {
    // Stays 1 for the whole operation and is cleared on the last line. A new early return in
    // between would leave it set.
    fg_from_add = 1;
    Pane* box = hAddReShort;
    if (platform::is_window(box) && box->length() > 0) {
        const fixed_entry fixed =
            fix_entry_text(REtoWideCRLF(box, SIZE_MAX), fix_headword(GetREFirstToken(box)));
        // With no match the box is not written to, so its text and focus stay untouched; the
        // scrolling below happens either way.
        if (fixed.matches > 0) {
            replace_box_text(*box, fixed.text);
            SetFocusKIV(box);
        }
        if (platform::is_window(box)) box->scroll_to_top();
    }
    if (platform::is_window(hAddReSaved)) hAddReSaved->scroll_to_end();
    fg_from_add = 0;
}

// Registration order matters here: the fixed, reference and computed ids go in first, and the menu
// loop then adds only label ids that the router does not have yet. Handlers capture copies of
// their ids and rows, so they do not depend on the loop variables.
void add_entry_button_commands(CommandRouter& router) {
    for (const fixed_insertion& f : FIXED_INSERTIONS)
        router.add(f.id, [id = f.id] { run_insertion(id); });
    for (const word_reference& r : WORD_REFERENCES)
        router.add(r.id, [id = r.id] { run_insertion(id); });
    for (const int id : {ID_PLURAL_OF, ID_OR, ID_PAST_ITEM, ID_PRESENT_PARTICIPLE_ITEM, ID_WORD,
                         ID_SUFFIX_STUB, ID_PREFIX_STUB, ID_RESTORE_LINE, ID_PREVIOUS_LINE})
        router.add(id, [id] { run_insertion(id); });
    for (const MenuRow& row : dictionary_menu_rows()) {
        // Without the has() test, Insert items such as 8953 or 8954, already added from the
        // tables, would be registered a second time.
        if (row.type == MenuRow::command && label_item(row.id) && !router.has(row.id))
            router.add(row.id, [id = row.id] { run_insertion(id); });
    }
    for (const item_button& c : CHAR_ITEMS)
        router.add(c.item, [button = c.button] { hMain->command(button); });
    for (const item_button& m : LABEL_MENUS)
        router.add(m.item, [m] { popup_label_menu(m.item, static_cast<std::size_t>(m.button)); });
    for (const item_button& t : TYPE_LABELS) {
        router.add(t.item, [row = t.button] {
            // The type command has to run first, because the add that follows files the entry as
            // it then stands. hMain is tested again in between, since the first command has run
            // other handlers.
            hMain->command(IncID(row));
            if (platform::is_window(hMain)) hMain->command(ADD_TO_FILE2_BUTTON);
        });
    }
    router.add(ID_COPY_WORD, copy_word);
    router.add(ID_CAP_WORD, capitalize_box);
    router.add(ID_CUT_END, cut_box);
    router.add(ID_FIX, fix_lookup_box);
    router.add(ID_BROWSE_INPUT_FILE, browse_input_file);
}
