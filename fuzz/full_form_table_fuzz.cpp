// SPDX-License-Identifier: GPL-2.0-or-later
// fuzz/full_form_table_fuzz.cpp: the full-form table file "_a3_table.d" as start-up reads it,
// beside a small packed lemma list the harness makes once. The first byte of the input chooses
// what the rest is (its value modulo 4, so "0" to "3" in a seed): 0 the whole file; 1 a sound
// file with the rest written over it from the offset its first two bytes give; 2 the same, the
// file then given the checksum of its new bytes, so that what is checked after the checksum is
// reached; 3 the whole file, loaded as start-up loads it. A file is read only when it stands for
// the lemma list's table (its slots of the index of the forms are read, and checked by their own
// sum, only when the index is first used), and then every string of every record, and every
// other analysis of its form, lies inside it;
// any other file leaves the table as it was, and start-up then makes the lemma list's own table
// after at most one box, which names the file.
#include "foundation/base/options.h"
#include "foundation/base/state.h"
#include "foundation/state.h"
#include "foundation/store/codec.h"
#include "fuzz/fuzz_support.h"
#include "morphology/analysis.h"
#include "morphology/full_form_file.h"
#include "morphology/full_forms.h"
#include "morphology/state.h"
#include "tests/support/full_form_table.h"
#include "tests/support/paradigm_table.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;

using table_record = test::full_form_record_text;

// Lemmas of several rows, a form two lemmas share and a name that differs from a noun only in
// case: group texts, counts above 1, lemmas of many records. In Windows-1251.
constexpr std::string_view TABLE_LEMMAS =
    "\xEC\xE8\xF0\xE0 41\n"
    "\xEC\xE8\xF0 1b\n"
    "\xF7\xE5\xF2\xE0 145az\n"
    "\xE3\xF0\xE0\xE4 1\n"
    "\xC1\xEE\xF0 name\n"
    "\xE1\xEE\xF0 1b\n"
    "\xE2\xF7\xE5\xF0\xE0 188\n"
    "\xE4\xED\xE5\xF1 188\n"
    "\xF3\xF2\xF0\xE5 188\n"
    "\xF1\xE5\xE3\xE0 188\n"
    "\xEF\xEE\xF1\xEB\xE5 188\n"
    "\xE2\xE8\xED\xE0\xE3\xE8 188\n"
    "\xED\xE8\xEA\xEE\xE3\xE0 188\n"
    "\xF7\xE5\xF1\xF2\xEE 188\n"
    "\xF0\xFF\xE4\xEA\xEE 188\n";

struct table_setup {
    std::string packed;              // the packed lemma list, "_a3.d"
    std::string sound;               // the table file made from it
    std::vector<table_record> made;  // the table the lemma list makes
    std::size_t slots_at = 0;        // where its slots of the index of the forms begin
};
table_setup setup;

fs::path table_folder() { return fuzz::private_folder() / BGTYPES_FOLDER; }

// Everything a load writes, as a fresh run has it; the paradigm table is made once.
std::int32_t fresh_load_bg = 0;
void start_table_run() {
    restart(bgmul_bottom, bgmul_groups, bgmul_ct, gl_a2_ct, gl_fg_bulg_cut, bgmul_strings,
            bgmul_text, bgmul_lemma_bytes, bgmul_file, bgmul_form_index);
    ++bgmul_generation;
    OP[OPT_LOAD_BG].value = fresh_load_bg;
    a3hex = setup.packed;
    fuzz::forget_boxes();
}

void make_setup() {
    reset_foundation_state();
    reset_morphology_state();
    test::complete_paradigm_table();
    fresh_load_bg = OP[OPT_LOAD_BG].value;
    const lemma_list_trailer t = make_lemma_list_trailer(TABLE_LEMMAS);
    setup.packed = *malloc_co(TABLE_LEMMAS) + " " + std::to_string(t.record_count) + " " +
                   std::to_string(t.string_bytes) + " " + std::to_string(t.unpacked_length) + " " +
                   std::to_string(t.group_bytes);
    fs::create_directories(table_folder());
    fuzz::write_bytes(table_folder() / LEMMA_PACKED_FILE, setup.packed);
    start_table_run();
    load_bgmul_from_lemma_list(fuzz::private_folder());
    FUZZ_CHECK(bgmul_ct > 0 && platform::memory_backend().boxes().empty());
    setup.made = test::full_form_table_text();
    setup.sound = *full_form_file_bytes(bgmul_bottom, bgmul_lemma_text(), gl_a2_ct, setup.packed);
    start_table_run();
    // Where the sound file keeps the slots of its index, as a load of it tells.
    fuzz::write_bytes(table_folder() / FULL_FORM_TABLE_FILE, setup.sound);
    FUZZ_CHECK(!load_full_form_file(table_folder() / FULL_FORM_TABLE_FILE, setup.packed));
    setup.slots_at = static_cast<std::size_t>(bgmul_form_index.place.offset);
    FUZZ_CHECK(setup.slots_at > 0 && setup.slots_at < setup.sound.size());
    start_table_run();
}

// A string that starts inside the file and ends with a NUL inside it.
bool inside(const char* s, const char* file, std::size_t size) {
    if (s < file || s >= file + size) return false;
    return std::memchr(s, '\0', static_cast<std::size_t>(file + size - s)) != nullptr;
}

// Reads the file as start-up reads it and checks what the read gave.
void read_table_file(const std::string& bytes, bool sealed_by_hand) {
    fuzz::write_bytes(table_folder() / FULL_FORM_TABLE_FILE, bytes);
    start_table_run();
    const std::optional<full_form_file_fault> fault =
        load_full_form_file(table_folder() / FULL_FORM_TABLE_FILE, setup.packed);
    if (fault) {
        FUZZ_CHECK(bgmul_file == nullptr && bgmul_bottom.empty() && bgmul_ct == 0);
        FUZZ_CHECK(!fault->reason.empty());
        FUZZ_CHECK(bytes != setup.sound);
        return;
    }
    // Without a checksum made by hand only the sound file passes, whatever its slots of the index
    // hold: they are read, and checked by their own sum, when the index is first used.
    const bool sound_table = bytes.size() == setup.sound.size() &&
                             std::string_view(bytes).substr(0, setup.slots_at) ==
                                 std::string_view(setup.sound).substr(0, setup.slots_at);
    if (!sealed_by_hand) FUZZ_CHECK(sound_table);
    if (sound_table) FUZZ_CHECK(test::full_form_table_text() == setup.made);
    if (sound_table && bytes != setup.sound) FUZZ_CHECK(take_form_index_slots().empty());
    FUZZ_CHECK(bgmul_file != nullptr);
    FUZZ_CHECK(bgmul_ct == static_cast<int>(bgmul_bottom.size()) && bgmul_ct > 0);
    const char* const file = bgmul_file.get();
    FUZZ_CHECK(bgmul_strings == file);
    for (const bgmul_rec& r : bgmul_bottom) {
        FUZZ_CHECK(inside(bgmul_form(r), file, bytes.size()));
        FUZZ_CHECK(inside(bgmul_lemma(r), file, bytes.size()));
        FUZZ_CHECK(r.type >= 0 && r.type < bgtypesct && r.slot >= 0);
        // The other analyses of the form lie before it, with lemmas and rows of the table, and
        // the group text made of them stays within its limit.
        const std::size_t others = bgmul_other_count(r);
        FUZZ_CHECK(r.form_at >= OTHER_ANALYSIS_BYTES * others);
        for (std::size_t k = 0; k < others; ++k) {
            const bgmul_other o = bgmul_other_at(file, r, k);
            FUZZ_CHECK(inside(file + o.lemma_at, file, bytes.size()) && o.type < bgtypesct);
        }
        FUZZ_CHECK((bgmul_group(r) != nullptr) == (r.count >= 2));
        if (bgmul_group(r) != nullptr) FUZZ_CHECK(std::strlen(bgmul_group(r)) <= MAX_GROUP_TEXT);
    }
    // Lookups in a table of any order end; they find only what the table holds.
    for (const bgmul_rec& r : bgmul_bottom) {
        const bgmul_rec* found = find_bgmul(bgmul_form(r));
        FUZZ_CHECK(found == nullptr ||
                   (found >= bgmul_bottom.data() && found < bgmul_bottom.data() + bgmul_ct));
    }
}

// Start-up with the file beside the lemma list: the lemma list's table, whatever the file holds.
void start_up_with(const std::string& bytes) {
    fuzz::write_bytes(table_folder() / FULL_FORM_TABLE_FILE, bytes);
    start_table_run();
    load_bgmul(fuzz::private_folder());
    FUZZ_CHECK(test::full_form_table_text() == setup.made);
    const auto& boxes = platform::memory_backend().boxes();
    FUZZ_CHECK(boxes.size() <= 1);
    if (!boxes.empty()) {
        FUZZ_CHECK(bytes != setup.sound);
        FUZZ_CHECK(boxes.front().text.find(u"_a3_table.d") != std::u16string::npos);
    }
}

// The sound file with `patch` written over it from `offset` (at most its end), longer where the
// patch runs past the end.
std::string patched(std::size_t offset, std::string_view patch) {
    std::string bytes = setup.sound;
    offset = std::min(offset, bytes.size());
    if (offset + patch.size() > bytes.size()) bytes.resize(offset + patch.size());
    bytes.replace(offset, patch.size(), patch);
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::throw_on_fatal_exit();
    make_setup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view rest = fuzz::bytes_of(data + 1, size - 1);
    const auto patch_of = [&] {
        // Two bytes of offset, so that every place of the file can be reached.
        const std::size_t offset =
            rest.size() < 2
                ? 0
                : static_cast<std::size_t>(static_cast<unsigned char>(rest[0])) |
                      static_cast<std::size_t>(static_cast<unsigned char>(rest[1])) << 8;
        return patched(offset, rest.substr(std::min<std::size_t>(rest.size(), 2)));
    };
    switch (data[0] % 4) {
        case 0:
            read_table_file(std::string(rest), false);
            break;
        case 1:
            read_table_file(patch_of(), false);
            break;
        case 2: {
            std::string bytes = patch_of();
            reseal_full_form_file(bytes);
            read_table_file(bytes, true);
            break;
        }
        default:
            start_up_with(std::string(rest));
            break;
    }
    start_table_run();
    return 0;
}
