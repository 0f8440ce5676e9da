// SPDX-License-Identifier: GPL-2.0-or-later
// ui/dictionary_workbench.h: the dictionary window's editing workbench: the input list taken
// word by word or line by line into the two lookup boxes (with the automatic web searches of the
// ticked boxes), the lines taken brought back, the panes cleared, the search of a string in every
// definition or headword, the two word files with their numbered copies and backups, the Export
// of file1 into a new dictionary list, and the web-search buttons of the window's left edge.
#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

class CommandRouter;

// The commands.
inline constexpr int ID_ADD_ADDWORD = 1052;               // "+word"
inline constexpr int ID_ADD_ADDLINE = 1053;               // "+"
inline constexpr int ID_ADD_RESTORE_RESTORE = 1080;       // "restore"
inline constexpr int ID_ADD_RESTORE_PREVIOUS = 1081;      // "prev."
inline constexpr int ID_ADD_CLEAR = 1059;                 // "clr"
inline constexpr int ID_ADD_CLEAR_SHORT2 = 1082;          // "clr2"
inline constexpr int ID_ADD_ADD = 1044;                   // "add1"
inline constexpr int ID_ADD_ADD_KEEP = 1057;              // "keep1"
inline constexpr int ID_ADD_ADD_ALTERNATIVE = 1045;       // "add2"
inline constexpr int ID_ADD_ADD_ALTERNATIVE_KEEP = 1056;  // "keep2"
inline constexpr int ID_ADD_ADD_KEY = 40041;              // F12, as "add1"
inline constexpr int ID_ADD_LOAD_FILE1 = 1075;
inline constexpr int ID_ADD_SAVE_FILE1 = 1055;
inline constexpr int ID_ADD_EMPTY_FILE1 = 1058;
inline constexpr int ID_ADD_LOAD_FILE2 = 1076;
inline constexpr int ID_ADD_SAVE_FILE2 = 1074;
inline constexpr int ID_ADD_EMPTY_FILE2 = 1060;
// The check boxes of the automatic web searches.
inline constexpr int ID_ADD_AUTO_INTERNET_ONELOOK = 1143;
inline constexpr int ID_ADD_AUTO_INTERNET_WIKTIONARY = 1153;
inline constexpr int ID_ADD_AUTO_INTERNET_GOOGLE = 1145;
inline constexpr int ID_ADD_AUTO_INTERNET_GOOGLE_BG = 1146;
inline constexpr int ID_ADD_AUTO_INTERNET_E = 1168;

// The web-search buttons of the left edge, and the maintainer's Ctrl+Enter, as "ol".
inline constexpr int ID_ADD_ONELOOK = 1131;  // "ol"
inline constexpr int ID_ADD_ONELOOK_KEY = 40035;
inline constexpr int ID_ADD_WIKTIONARY = 1133;    // "wk"
inline constexpr int ID_ADD_WIKIPEDIA = 1134;     // "W"
inline constexpr int ID_ADD_WIKIPEDIA_BG = 1161;  // "Wb"
inline constexpr int ID_ADD_IMAGES = 1136;        // "img"
inline constexpr int ID_ADD_GOOGLE = 1137;        // "G"
inline constexpr int ID_ADD_GOOGLE_BG = 1163;     // "Gb"
inline constexpr int ID_ADD_NEWS = 1139;          // "Gn"
inline constexpr int ID_ADD_NEWSPAPER = 1141;     // "nyt"
inline constexpr int ID_ADD_BROADCASTER = 1142;   // "bbc"
inline constexpr int ID_ADD_LINK1 = 1167;         // LINKL1, template LINK1
inline constexpr int ID_ADD_LINK2 = 1140;
inline constexpr int ID_ADD_LINK3 = 1138;
inline constexpr int ID_ADD_LINK4 = 1162;

inline constexpr std::u16string_view EMPTY_SEARCH_BOX =
    u"The search box is empty, enter some string and try again";

// ---- the input list ----

// "+word" (whole_line false) and "+" (true): the first word or line of the input list into the
// lookup box, its word into the second box and onto the clipboard; the line leaves the list.
void take_next_input(bool whole_line);
// "restore" (previous false) and "prev." (true).
void restore_taken_line(bool previous);
// "clr": the nine panes and the status label emptied.
void clear_dictionary_panes();
// "clr2": the lookup box reduced to its first word, whose scanned page (dictionary 0) opens.
void keep_first_token();

// The addresses of the automatic searches of a taken word, in the order of the boxes, for the
// ticked ones; the web searches and the template take the word with blanks for its underscores
// once the web search is ticked. A LINKAUTO1 template without "XXXXX" gives no address.
std::vector<std::u16string> auto_search_addresses(std::u16string_view word, bool onelook,
                                                  bool wiktionary, bool google, bool google_bg,
                                                  bool template_e);

// ---- the search ----

// "multi": the second box's text in every definition (in_headwords false) or headword.
void multi_search_command(bool in_headwords);

// ---- the web-search buttons ----

// A programmable button's address: every "XXXXX" of the template replaced by the encoded query;
// empty for a template without "XXXXX".
std::u16string web_link_address(std::u16string_view link_template, std::u16string_view query);
// A web-search button (or Ctrl+Enter) on the focused pane hReFocus: its query (the selection, or
// a first word) into the button's address, opened only when it is an http or https address.
void dictionary_web_search(int id);

// ---- the word files ----

// The word file of 1 ("file1.txt") or 2 ("file2.txt"), and its folders of numbered copies
// ("file1", "file2") and backups ("file1_OLD", "file2_OLD"), all in the data folder.
std::u16string word_file_base(int file);
std::filesystem::path word_file_path(int file);
std::filesystem::path snapshot_folder(int file);
std::filesystem::path backup_folder(int file);

// The additions (1044 and F12, 1057 for file1; 1045, 1056 for file2): the lookup box's text
// filed as one line of the word file, its word among the user's new words, a numbered copy of
// the whole file in its folder, the file shown in the pane; take_next empties the box and runs
// "+". A failed write leaves the file as it was and stops there.
void add_to_word_file(int file, bool take_next);
// "load1", "load2": the file into the pane (file1 with its substitutes as IPA), after asking when
// the pane holds text that was never saved.
void load_word_file(int file);
// "save1", "save2": the pane's text as the whole file, written whole or not at all.
void save_word_file(int file);
// "e1", "e2": the file copied into its backup folder (created when missing), then emptied with
// the pane.
void empty_word_file(int file);
// "Export": file1 merged into the dictionary list, written as a new list "b_en_bg0.txt" after a
// byte copy of the old one; nothing is written without file1's text or the list itself.
void export_dictionary();

// One file of the Export's merge: its base name, whether it is sorted when out of order, its
// tag (the larger wins), and, after a merge, its first record in the pool and its count.
struct b2_rec {
    std::string_view name;
    bool sorted;
    std::int32_t tag;
    std::int32_t items;
    std::int32_t count;
};

// Registers every command here on the router.
void add_workbench_commands(CommandRouter& router);

// ---- state (defined in ui/dictionary_workbench.cpp) ----

// The base list and the additions of the Export, in reading order.
extern std::array<b2_rec, 2> b2;
// Forgets what the word-file pane held when it was last saved.
void reset_dictionary_workbench();
