// SPDX-License-Identifier: GPL-2.0-or-later
// foundation/files/output_names.h: output names after the dropped file, and safe file names.
#pragma once
#include "foundation/files/output_files.h"
#include "foundation/files/safe_save.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// The longest name the naming rule builds, in characters (a 260-byte buffer with its NUL). A
// longer name is refused: the routines that create a file report it as a file that cannot be
// created, the others give the empty text.
inline constexpr std::size_t OUTPUT_NAME_MAX = 259;

// The name file_name_without_folder_from_gl_dropped gives while no file is dropped.
inline constexpr std::string_view NO_DROPPED_NAME = "_FILE.txt";

// Begins the save (SavedFile, open for reading and writing, empty) of the output of prefix P
// (FREQ, COPY, LOG, ...) by the dropped_output_name rule: "P_N" in the dropped file's folder (N its
// name with extension) while gl_droppedW is not empty, else "P.txt" in the start folder. The
// caller writes it and commits it; until then an older output of that name stays as it was. A
// trailing "\" of gl_dropped is removed in place. When the dropped file's folder cannot be
// entered, the box "Cannot change to folder ..." (owned by the main window) and the file goes to
// the folder that was current. When the file cannot be created, the box "Cannot open ..." (owned by
// the main window) and a save that is not open; the program goes on. The current folder is the same
// afterwards. name_out, when given, receives the bare name.
SavedFile generate_file_from_dropped_or_predifined(std::string_view P,
                                                   std::string* name_out = nullptr);

// The same with the extension E (without its dot): "P_N.E" beside the dropped file, "P.E" in
// the start folder.
SavedFile generate_file_from_dropped_or_predifined_extension(std::string_view P, std::string_view E,
                                                             std::string* name_out = nullptr);

// The numbering variant, beside the dropped file: N beginning with P (case ignored) and "_" gives
// "P2" and the rest of N from that "_" on; N beginning with P and a number k other than 0 gives
// "P", k + 1 and the rest of N after the number; any other N gives "P_N". With nothing dropped it
// makes "P.txt" in the start folder as the first routine does. Boxes and result as the first.
SavedFile generate_file_from_dropped_or_predifined2(std::string_view P,
                                                    std::string* name_out = nullptr);

// The name of the rule's file without creating it or changing folder: the dropped file's folder
// with its separator, then "P_N"; with nothing dropped "P.txt", a name relative to the start
// folder. The empty text when the name would be longer than OUTPUT_NAME_MAX.
std::string get_file_name_from_dropped_or_predifined(std::string_view P);

// "P_N", or N alone without a prefix; NO_DROPPED_NAME while nothing is dropped. The empty text
// when the name would be longer than OUTPUT_NAME_MAX.
std::string file_name_without_folder_from_gl_dropped(std::optional<std::string_view> P = {});

// Make a bare name safe on every system the files travel to, in place (the name may grow by one
// character). A name that is a reserved device name ("con", "prn", "aux", "nul", "com0" to "com9",
// "lpt0" to "lpt9", "conin$", "conout$", case ignored, blanks after it ignored) gets "_" (or "^")
// appended; one that is such a name and an extension ("nul.txt", "nul .txt") gets "_" (or "^") in
// place of its first dot; each blank or dot the name ends with becomes "_" (or "^"); every control
// byte and every byte ascii_filename excludes is replaced: by "_" in fix_file_name; in
// fix_file_name2 "?" by byte 129, ":" by 166, "|" by 175, any other by 127; in fix_file_name3
// "?" by 129, ":" by 157, "|" by 175, "*" by 143, '"' by 161, "/" by 165, any other by 127.
// The three give different names for the same word: fix_file_name serves the per-word audio,
// search and export files, fix_file_name3 the per-word files of the context-stress logs.
void fix_file_name(std::string& name);
void fix_file_name2(std::string& name);
void fix_file_name3(std::string& name);
// Whether a file counts as dropped (gl_droppedW is not empty).
bool file_dropped();

// The full path, Windows-1251 (at most OUTPUT_NAME_MAX characters) and UTF-16, of the file last
// dropped or opened into the text window; a file counts as dropped while gl_droppedW is not
// empty. Paths are program paths: "\" or "/" separate folders.
extern std::string gl_dropped;
extern std::u16string gl_droppedW;
// That file's folder, with its trailing separator (empty until a file with a folder is loaded).
extern std::string gl_dropped_folder;
extern std::u16string gl_dropped_folderW;
// The working folder at launch, UTF-16, with a trailing separator; set once at start-up.
extern std::u16string start_dir;
