// SPDX-License-Identifier: GPL-2.0-or-later
// ui/corpus_filing.h: the maintainer's filing of the English phrase or sentence selected in the
// text pane, with its translation, into a corpus set, a sentence table or an English list: the
// nine filing menus (built once at start-up), the writer call of each menu command, the strip of
// filing buttons with their right clicks, the menu buttons, and "C", which toggles the case of the
// selection's first letter. The writing itself is the corpus writers', reached through hooks.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/window.h"

class CommandRouter;

// The commands of the filing menus' items; every id of the range files somewhere.
inline constexpr int FILING_FIRST = 8990;
inline constexpr int FILING_LAST = 9767;
// Ids up to this one file into a corpus set, the ones above into a sentence table.
inline constexpr int FILING_LAST_SET = 9692;

// The buttons that open the filing menus, and "C".
inline constexpr int ID_MENU_ADJ = 1296;    // "a-s"
inline constexpr int ID_MENU_C = 1297;      // "n-v"
inline constexpr int ID_MENU_ONE = 1315;    // "1-m"
inline constexpr int ID_MENU_DASE = 1354;   // "dase"
inline constexpr int ID_MENU_ADV = 1322;    // "ad"
inline constexpr int ID_CAPITALIZE = 1295;  // "C"

// "C" leaves a selection of more characters than this as it is.
inline constexpr std::size_t CAPITALIZE_MAX = 1'023;

// One call of a corpus writer: write_to_c(a = set, b = whole synset, c = lower case),
// write_to_cs(a = slot, b = group) or write_to_en(a = list); `none` files nothing.
struct filing_call {
    enum class Writer : std::uint8_t { none, c, cs, en };
    Writer writer = Writer::none;
    int a = 0;
    int b = 0;
    int c = 0;
    bool operator==(const filing_call&) const = default;
};

// One row of the command table: the ids first_id to last_id file into the sets first_set to
// last_set of c_glob, walked together; a whole-synset id files into the next set's synset (its
// first free slot) and does not advance. Unused whole-synset places are 0.
struct filing_row {
    int first_id;
    int last_id;
    int first_set;
    int last_set;
    int whole[6];
};
std::span<const filing_row> filing_rows();

// The writer call of a filing command: ids FILING_FIRST to FILING_LAST_SET by the rows above,
// the rest write_to_cs (plain group 0 from 9693, the aligned corpus 3 from 9715, custom 1 from
// 9724, the comma group 2 from 9746); `none` for any other id.
filing_call filing_call_of(int id);
// Whether the text pane's word lookup follows the command: the "not" sets (9145 to 9182) and
// 9260, the first set of r_misc.
bool lookup_after_filing(int id);

// A filing button: what its click and its right click file, and whether the text pane's word
// lookup follows each (a right click's with caller code 3). A button without a right click has
// `none` there.
struct filing_button {
    int id;
    std::u16string_view caption;
    filing_call click;
    bool click_lookup;
    filing_call right;
    bool right_lookup;
};
// The 29 whole-synset buttons, the 8 single-target buttons and the 15 English-list buttons.
std::span<const filing_button> filing_buttons();
const filing_button* find_filing_button(int id);

// ---- the menus ----

// One row of the filing menus (generated from resources/filing_menus.txt).
struct filing_menu_row {
    enum Kind : std::uint8_t { item, column_item, separator };
    std::string_view menu;
    Kind kind;
    int id;
    std::u16string_view label;
};
std::span<const filing_menu_row> filing_menu_rows();

// The start-up routine of the filing menus: builds the nine menus from their rows, every column
// after a menu's first begun by an item with a column break.
void build_filing_menus();
// The menu a click on a menu button opens, and the one its right click opens; nullptr for any
// other button ("ad" has no right-click menu).
platform::Menu* filing_click_menu(int button);
platform::Menu* filing_right_click_menu(int button);

// ---- the commands ----

// "C": the first character of the text with its case changed: А-Я to а-я and а-я to А-Я by their
// fixed ranges, any other letter through the program's case tables; other characters unchanged.
std::u16string toggle_first_letter(std::u16string_view text);

// The right click of a filing button (through the window's right-click handling): its second
// target, then the word lookup with code 3 where the button has one.
void filing_right_click(int id);

// The filing commands 8990 to 9767, the filing buttons, the five menu buttons (the menu at the
// mouse pointer; the item chosen comes back as its command) and "C" (1 to CAPITALIZE_MAX
// characters selected in hReFocus: the first one's case toggled, the selection kept).
void add_filing_commands(CommandRouter& router);

// ---- hooks: the corpus writers ----

struct corpus_writer_hooks {
    // Each files the selected pair (or English word) and tells the user itself; false when
    // nothing was filed, always in the stand-ins.
    bool (*write_to_c)(int set, int whole_synset, int lower_case);
    bool (*write_to_cs)(int slot, int group);
    bool (*write_to_en)(int list);
};
corpus_writer_hooks corpus_writer_standins();
// The corpus editors (corpus/set_editor.h, sentence_editor.h, list_editor.h); a deletion is
// followed by the right pane's word lookup, so that the output panes show the corpus as it is now.
corpus_writer_hooks corpus_writers();

// ---- state (defined in ui/state.cpp) ----

extern platform::Menu hMenuVerbDa, hMenuVerbSe, hMenuVerb, hMenuC, hMenuAdj, hMenuAdv, hMenuOne,
    hMenuMisc, hMenuCs;
extern corpus_writer_hooks corpus_writer_hook;
