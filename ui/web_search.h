// SPDX-License-Identifier: GPL-2.0-or-later
// ui/web_search.h: the text window's web searches: the strip of search buttons down its left
// edge, the five programmable address buttons, the machine-translation button, the two
// scanned-page buttons and the Help menu's search for a newer version. The searched text goes
// into every address percent-encoded as UTF-8, and an address is only ever handed to
// platform::open_document, never to a shell.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

class CommandRouter;

// The buttons and the menu command.
inline constexpr int ID_SEARCH_BG = 1209;           // "Gb"
inline constexpr int ID_SEARCH = 1210;              // "G"
inline constexpr int ID_PAGE = 1211;                // "N", page lists 0 and 4
inline constexpr int ID_TRANSLATE = 1214;           // "Gtr"
inline constexpr int ID_ENCYCLOPEDIA = 1215;        // "W"
inline constexpr int ID_SEARCH_NEWSPAPER = 1216;    // "nyt"
inline constexpr int ID_SEARCH_BROADCASTER = 1217;  // "bbc"
inline constexpr int ID_SEARCH_NEWS = 1218;         // "Gn"
inline constexpr int ID_WIKI_DICTIONARY = 1219;     // "wk"
inline constexpr int ID_ENCYCLOPEDIA_BG = 1220;     // "Wb"
inline constexpr int ID_DICTIONARY_SEARCH = 1221;   // "ol"
inline constexpr int ID_PAGE2 = 1222;               // "N", page lists 2 and 6
inline constexpr int ID_LINK3 = 1286;
inline constexpr int ID_SEARCH_IMAGES = 1287;  // "img"
inline constexpr int ID_LINK1 = 1311;
inline constexpr int ID_LINK2 = 1313;
inline constexpr int ID_LINK4 = 1314;
inline constexpr int ID_LINK5 = 1316;
inline constexpr int ID_NEW_VERSION = 9799;  // Help: look for a newer version

// A search takes a selection of at most this many characters.
inline constexpr std::size_t SEARCH_MAX_CHARS = 127;
// A search address is cut to this length.
inline constexpr std::size_t SEARCH_ADDRESS_MAX = 1024;
// A translation address is cut to this length.
inline constexpr std::size_t TRANSLATE_ADDRESS_MAX = 1'048'576;

// The placeholder of a LINK template that the searched text replaces.
inline constexpr std::u16string_view LINK_PLACEHOLDER = u"XXXXX";
// The user-interface text of an empty selection, by slot of gl_lang.
inline constexpr std::size_t LANG_SELECT_TEXT = 10;
inline constexpr std::u16string_view NO_FOCUS = u"NULL hReFocus - wrong!";
inline constexpr std::u16string_view NO_LINK =
    u"No link associated with this button, please put some link in settings.txt";

// ---- the texts and addresses ----

// The searched text of a selection: when it holds one of the vowels "аеоиуАЕОИ" or "Г", its
// apostrophes and grave accents go (they mark the stress of a Bulgarian word; an English word
// keeps its apostrophe); underscores become blanks; blanks at the ends go and every run of blanks
// inside becomes one.
std::u16string search_text(std::u16string_view selected);

// The text as UTF-8, every byte but a letter, a digit or one of "-._~" written as "%XX"; a lone
// surrogate counts as U+FFFD.
std::u16string percent_encoded(std::u16string_view text);

// The scheme and host of a web site from its common option (DICTIONARY_SEARCH_HOST,
// WEB_SEARCH_HOST, … of "settings_common.txt"), without the slashes it may end in.
std::u16string web_host(int option);

// The address of a search button (1209, 1210, 1215 to 1221, 1287) for the searched text: the host
// of its kind of site, its fixed path and query keys, the encoded text and, for 1216 and 1217,
// the encoded domain of NEWSPAPER_SITE or BROADCASTER_SITE. Cut to SEARCH_ADDRESS_MAX; empty for
// another id.
std::u16string search_address(int id, std::u16string_view text);

// A LINK template with every "XXXXX" replaced by the encoded searched text, cut to
// SEARCH_ADDRESS_MAX; a template without the placeholder stands as it is.
std::u16string link_address(std::u16string_view link_template, std::u16string_view text);

// The address of the right-click menus' web search of a text, on the WEB_SEARCH_HOST: the text
// as an exact phrase
// (between encoded quotation marks) when it holds a blank, else the text alone; Bulgarian-language
// pages only when asked. Cut to SEARCH_ADDRESS_MAX.
std::u16string context_search_address(std::u16string_view text, bool bulgarian_pages);

// Opens a page, a file or an address in the program the desktop chooses for it. When no browser
// or launcher can open it, the box "Failed to open <target>" says so, and the result is false.
bool open_or_tell(std::u16string_view target);
// True for an http or https address: the only kind the buttons open.
bool is_web_address(std::u16string_view address);
// Opens an http or https address; any other is refused with a box naming it (false).
bool open_web_address(std::u16string_view address);
// The box of an empty selection: "Първо изберете текст!" (user-interface text 10), no owner.
void no_selection_box();
// Gives the remembered pane hReFocus the keyboard focus; false, after the maintainer's box "NULL
// hReFocus - wrong!", when there is none.
bool focus_remembered_pane();

// The machine-translation address of a selection: underscores become blanks, double quotes
// apostrophes, a line break on its own a blank; the line breaks of a paragraph break (two or more
// in a row) are sent as "%0A" and the rest is encoded as percent_encoded does, behind the
// TRANSLATION_HOST; the address is cut to TRANSLATE_ADDRESS_MAX.
std::u16string translation_address(std::u16string_view selected);

// ---- the commands ----

// The search, translation and page buttons and the Help menu's 9799 (a web search for the
// edition's name in quotation marks). The page buttons are added only while one of their page
// lists holds pages, so that without them they stay greyed.
void add_web_search_commands(CommandRouter& router);

// The left click of a search or translation button (1209, 1210, 1214 to 1221, 1287) on hReFocus,
// whether or not the text window is open.
void web_button(int id);

// ---- the right clicks of the buttons ----

// A selection the second templates take: at least 2 and fewer than this many characters, of
// which at most SECOND_LINK_READ_CHARS are read.
inline constexpr std::size_t SECOND_LINK_REFUSED_CHARS = 1024;
inline constexpr std::size_t SECOND_LINK_READ_CHARS = 511;

// The option of a web button's second template (LINK1B to LINK5B, LINKBACK1 to LINKBACK10); -1
// for a button without one.
int second_link_option(int id);
// A web button's right click: the selection of hReFocus searched through its second template.
// A selection too short or too long gives "Първо изберете текст!" (user-interface text 10), an
// empty template the "No link" box, an address other than http or https is refused.
void second_link_search(int id);
// The scanned page of the selection of hReFocus in page list `list` (fewer than 64 characters,
// blanks squeezed, grave accents removed).
void show_scanned_page(int list);

// ---- hooks: the scanned dictionary pages of the dictionary, still to come ----

struct scanned_page_hooks {
    // The number of pages of page list `list` (0 to 7): 0 while there are none.
    int (*page_count)(int list);
    // Opens the page of list `list` on which the text falls; an empty text opens nothing.
    // Nothing while there are no pages.
    void (*show_nov)(std::u16string_view text, int list);
};
scanned_page_hooks scanned_page_standins();

// ---- state (defined in ui/state.cpp) ----

extern scanned_page_hooks scanned_page_hook;
