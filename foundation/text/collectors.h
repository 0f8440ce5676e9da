// SPDX-License-Identifier: GPL-2.0-or-later
// foundation/text/collectors.h: frequency collectors that count strings into sorted {string, count}
// lists.
#pragma once
#include <array>
#include <span>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "foundation/base/records.h"
#include "platform/pane.h"

// A collector counts how often each string of a stream occurs, in memory the settings bound.
// Incoming strings are only copied into a pending area; a full section is sorted and turned into
// counted records; the records are merged, and their strings compacted, only when the record
// space runs short or when the collector is finished. So counting a text of a million words needs
// no search per word.
//
// Three families: G, a single collector; G3, numbered collectors of which the engine uses 1;
// G4, numbered collectors each created by its first user with capacities of its own (MAX4, AVER4).
// After a finisher, the records from g_floor to g_nd (g_floor3[n] to g_nd3[n], g_floor4[n] to
// g_nd4[n]) are the result; adding after a finisher goes on counting into the same records until
// the collector is emptied. Collectors are not re-entrant.

inline constexpr int G3_COUNT = 20;
inline constexpr int G4_COUNT = 100;
// The pending array holds the section size plus this many string pointers.
inline constexpr std::int64_t G_PENDING_SPARE = 1'000;
// The pending arena holds the average length times the section size plus this margin.
inline constexpr std::int64_t G_PENDING_MARGIN = 524'288;
inline constexpr std::int64_t G4_PENDING_MARGIN = 65'536;
// New strings enter the record arena only while it is filled below its size less the length
// limit and this margin.
inline constexpr std::int64_t G_ARENA_MARGIN = 1'000;
// A capacity lowered after failed allocations to this or below ends the program.
inline constexpr std::int32_t G_LOWEST_CAPACITY = 9'999;

enum class GFamily : std::uint8_t { g, g3, g4 };

// One collector: its pending strings and its counted records, each an array of pointers or
// records and an arena of the strings they point at.
struct g_list {
    GFamily family = GFamily::g;
    int number = 0;
    // pending strings of the current section
    const char** tok_floor = nullptr;
    const char** tok_nd = nullptr;
    std::size_t tok_max = 0;       // pointers the array holds
    std::size_t section_size = 0;  // a full section is merged
    char* maltok = nullptr;
    char* maltok_offset = nullptr;
    std::size_t maltok_size = 0;
    // counted records
    g_rec* g_floor = nullptr;
    g_rec* g_nd = nullptr;
    std::size_t g_max = 0;
    char* malg = nullptr;
    char* malg_offset = nullptr;
    std::size_t malg_size = 0;
    std::int64_t malg_limit = 0;  // from malg; may be below 0 for a tiny arena
    std::size_t max_len = 0;      // longer strings are not counted
    // an overflow that compaction cannot cure is one with no section merged since the last
    std::uint32_t section_ct = 0;
    std::uint32_t section_ct_overflow = 0;
    // the maintainer's merge report of G4
    std::uint32_t loop = 0;
    std::uint32_t old_count = 0;
    std::uint32_t base = 0;
};

// ---- create ----

// Makes G and G3 number n from MAX_UNIQUE_TOKENS, TOKENS_IN_SECTION, AVER_LEN and
// MAX_TOKEN_LENGTH; a second call only empties. When the record array cannot be allocated its
// capacity is lowered by a sixteenth and tried again, the lowered value replacing
// MAX_UNIQUE_TOKENS; at G_LOWEST_CAPACITY or below, and for every other failed allocation, the
// program ends through mallocexit.
void gmake1();
void gmake3(int n);
// Makes G4 number n on its first call from MAX4[n], AVER4[n], TOKENS_IN_SECTION4 and
// MAX_TOKEN_LENGTH4; empties it on later calls. Its record arena and record array lower MAX4[n]
// the same way; in maintainer mode each lowering asks "... reduced to: %d. Continue?" and No ends
// the program through mallocexit.
void gmake4(int n);
// Start-up: every entry of MAX4 to MAX_UNIQUE_TOKENS4 and of AVER4 to AVER_LEN.
void set_gmake4_limits();

// ---- empty, keeping the memory ----

void ResetGmake();
void ResetGmake3(int n);
// Creates G4 number n when it does not exist yet.
void ResetGmake4(int n);

// ---- add ----

// Adds one string. A string of digits and hyphens only (IsDigitsOnly) is not counted unless
// DIGITS_ONLY_TOKENS is set; nor is one longer than the length limit. A full section is merged.
void PutInG(std::string_view s);
void PutInG3(int n, std::string_view s);
// G4 number n is created first when it does not exist yet.
void PutInG4(int n, std::string_view s);
// As PutInG4 without the digits-only filter.
void PutInG4_digits(int n, std::string_view s);
// Appends a ready record after the existing ones, the string copied as it is. When the record
// array is full or the arena has no room for the string, the program ends with the collector's
// overflow message.
void PutInG4_ct(int n, std::string_view s, std::uint32_t count);

// ---- merge ----

// Merges the pending section into records: sorted, each run of equal strings appended as one
// record with the run's length as count. When the record space runs out, the section's records
// are dropped, the records merged and compacted, and the section merged again; when no section
// was merged since the last such overflow, compaction cannot help: the box "The available tokens
// excede the number specified by the "Max unique tokens" option ..." ("(SHORT 4 only!) ... "Max
// unique tokens 4" ..." for G4) and exit code 1.
void tok_to_g();
void tok_to_g3(int n);
void tok_to_g4(int n);
// Merges records of equal strings (exactly, or without regard to case for the _case forms) by
// adding their counts, then moves the strings down to the start of the record arena. The records
// are left in the order of their strings in the arena, not sorted.
void g_to_g();
void g_to_g_case();
void g_to_g3(int n);
void g_to_g_case3(int n);
void g_to_g4(int n);
void g_to_g_case4(int n);

// ---- finish (nothing happens to a collector with no records and no pending strings) ----

// Equal strings exactly; by count, larger first, then the string exactly (cmp_g_strcmp_ct_nm).
void FinishGmake();
// Equal strings without regard to case; by count, larger first, then the string without regard
// to case (cmp_g_strcasecmp_ct_nm). Which spelling of a merged string stays is not fixed.
void FinishGmakeCase();
// Equal strings exactly; by the string without regard to case, then count, larger first
// (cmp_g_strcasecmp_nm_ct2).
void FinishGmakeAlpha();
// Equal strings without regard to case; the order of FinishGmakeAlpha.
void FinishGmakeAlphaCase();
void FinishGmake3(int n);
void FinishGmakeCase3(int n);
void FinishGmakeAlpha3(int n);
void FinishGmakeAlphaCase3(int n);
void FinishGmake4(int n);
void FinishGmakeCase4(int n);
void FinishGmakeAlpha4(int n);
void FinishGmakeAlphaCase4(int n);

// The finished records of slot n of the 100-slot collector G4; empty while it has none.
std::span<const g_rec> slot_records(int n);

// Writes the records of G to the new file "raw" + name in the current folder, one line per
// record: its position from 1, the string, two blanks, the count and "c", then CR LF.
void write_raw(std::u16string_view name);

// Entry n of a field of the numbered collectors, under the array names callers use: g_nd4[n].
template <class T, T g_list::*Field, std::size_t N>
struct g_list_field {
    std::array<g_list, N>* lists;
    T& operator[](std::size_t n) const { return (*lists)[n].*Field; }
};

extern g_list collector_g;
extern std::array<g_list, G3_COUNT> collectors_g3;
extern std::array<g_list, G4_COUNT> collectors_g4;

// The result of G.
extern g_rec*& g_floor;
extern g_rec*& g_nd;
// The results of G3 and G4, and the pending strings of G4 (a collector holds something when
// either pair differs).
extern const g_list_field<g_rec*, &g_list::g_floor, G3_COUNT> g_floor3;
extern const g_list_field<g_rec*, &g_list::g_nd, G3_COUNT> g_nd3;
extern const g_list_field<g_rec*, &g_list::g_floor, G4_COUNT> g_floor4;
extern const g_list_field<g_rec*, &g_list::g_nd, G4_COUNT> g_nd4;
extern const g_list_field<const char**, &g_list::tok_floor, G4_COUNT> tok_floor4;
extern const g_list_field<const char**, &g_list::tok_nd, G4_COUNT> tok_nd4;

// Capacity in records and average string length of each G4 collector, read when it is created;
// a user may raise its AVER4 entry before that (the form generators use 60).
extern std::array<std::int32_t, G4_COUNT> MAX4;
extern std::array<std::int32_t, G4_COUNT> AVER4;
extern std::array<std::uint8_t, G4_COUNT> gl_fg_gmake4_created;
// The pane that, in maintainer mode, gets a line for each merge of a G4 collector (the windows
// set it while the one that shows it exists); nullptr for none.
extern platform::Pane* g4_merge_report_pane;
