// SPDX-License-Identifier: GPL-2.0-or-later
// morphology/full_form_file.h: the full-form table as the build writes it beside the packed lemma
// list it is made from, so that start-up reads the finished table instead of making and sorting
// every form of the lemma list again.
#pragma once
#include "foundation/files/summed_words.h"
#include "morphology/full_form_records.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The table file, in the lemma list's folder.
inline constexpr std::string_view FULL_FORM_TABLE_FILE = "_a3_table.d";
// Raised whenever the layout of the file or the making of the table (its records, the analyses
// its group texts are made from) changes: a file of another version is not read.
inline constexpr std::uint64_t FULL_FORM_TABLE_VERSION = 6;

// The bytes of a table file for the grouped table `table` (bgmul_bottom's order and shape), whose
// lemmas all point into lemma_text, made from lemma_lines lines of the packed lemma list whose
// whole file is `packed`; the file also names the paradigm table in use and holds the slots of
// the index of the forms, which the first lookup of a form then need not build. `shared_forms`,
// when given, are the main list's keys as its ready file lays them out (each with its NUL, one a
// record of the table, in its order): they go last among the strings, as they are, and every form
// of one analysis that is its record's key is read there, so that a start-up that has those keys
// already need not read them again. Nothing when a lemma lies outside lemma_text or a part passes
// the 32-bit offsets of the file.
std::optional<std::string> full_form_file_bytes(std::span<const bgmul_rec> table,
                                                std::span<const char> lemma_text, int lemma_lines,
                                                std::string_view packed,
                                                std::string_view shared_forms = {});

// Sets the checksum in the header of a table file's bytes to what the bytes after the header give,
// so that a test can make a file that passes the checksum and reach what is checked after it.
// Bytes shorter than the header stay as they are.
void reseal_full_form_file(std::string& bytes);

// Why a table file is not read: `damaged` when the file is not what it claims to be (cut, filled
// with other bytes, its numbers or checksum wrong), which the user is told of; otherwise it is
// sound but made for another lemma list, paradigm table or version of the program.
struct full_form_file_fault {
    std::string reason;
    bool damaged = false;
};

// Reads the table file `file` as the table of the packed lemma list whose whole file is `packed`:
// on success fills bgmul_bottom (the records read straight into it), bgmul_ct and gl_a2_ct,
// keeps the file's strings in bgmul_file, which bgmul_strings then points at, and returns nothing.
// The forms the file shares with the main list are not read when `main_keys` holds exactly their
// bytes (its size and their sum): bgmul_shared then points into main_keys, which must stay as they
// are for as long as the table does. Otherwise leaves the table as it was and returns why the
// file cannot stand for that table: missing, shorter or longer than its numbers state, of another
// version, made for another paradigm table or from another lemma list, a record (or another
// analysis of its form) with a row, slot or string the table cannot have, or its bytes do not give
// its checksum. The file is read whole, never mapped, so that the table stays whole however the
// file changes later.
std::optional<full_form_file_fault> load_full_form_file(
    const std::filesystem::path& file, std::string_view packed,
    std::optional<std::string_view> main_keys = std::nullopt);

// Where a table file holds the slots of the index of its forms: read only when the index is first
// used, and checked then by their own sum, which the file's checksum covers.
struct full_form_index_place {
    summed_words_place place;
    std::uint64_t generation = 0;  // bgmul_generation of the table they index
};

// The slots of the index of the forms of the current table, read from its file now, and nothing
// kept of them after; empty when the table has none, is another table than theirs, or the file
// no longer holds them as it did.
index_slots take_form_index_slots();

// The bytes of a table file read into memory (from std::aligned_alloc).
struct FreeTableBytes {
    void operator()(char* bytes) const noexcept { std::free(bytes); }
};
using full_form_bytes = std::unique_ptr<char[], FreeTableBytes>;

// ---- state (defined in morphology/state.cpp) ----

// The strings of the table file (lemma text, forms and the other analyses of forms), the store of
// bgmul_bottom, when start-up read the table from it; else empty.
extern full_form_bytes bgmul_file;
// Where the table file holds the slots of the index of the forms (lowered_index, keyed by each
// record's form) of the table of that generation, until the first lookup of a form takes them;
// no slots when the table came from elsewhere.
extern full_form_index_place bgmul_form_index;
