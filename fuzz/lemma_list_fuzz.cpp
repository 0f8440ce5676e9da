// SPDX-License-Identifier: GPL-2.0-or-later
// fuzz/lemma_list_fuzz.cpp: the lemma-list loader on a data folder that holds the input. The
// first byte of the input chooses what the rest is (its value modulo 4, so "0" to "3" in a seed):
// 0 "_a2.txt", 1 "_a3.d", 2 the maintainer's dump: any bytes build a consistent full-form table
// or end the program as a broken data folder does; 3 lemma lines, written with the four numbers
// the program's own count gives them: the plain and the packed file are never taken for damaged
// and build the same table, unless shorter than any lemma list. The paradigm table is made once; an
// input makes one or two loads.
#include "foundation/base/options.h"
#include "foundation/base/state.h"
#include "foundation/state.h"
#include "foundation/store/codec.h"
#include "foundation/text/sort_keys.h"
#include "fuzz/fuzz_support.h"
#include "morphology/full_form_file.h"
#include "morphology/full_forms.h"
#include "morphology/state.h"
#include "tests/support/paradigm_table.h"

#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace {

namespace fs = std::filesystem;

using Record = std::tuple<std::string, std::string, std::string, int, int, int>;

// What a load gave: the records of the table, the boxes it showed, and the end of the program it
// called for, if any.
struct Load {
    std::vector<Record> table;
    std::vector<std::u16string> boxes;
    std::optional<std::string> fatal;
    bool operator==(const Load&) const = default;
};

fs::path lemma_folder() { return fuzz::private_folder() / BGTYPES_FOLDER; }

// The settings a load reads, as a fresh run has them.
struct load_settings {
    std::int32_t load_bg = 0;
    std::int32_t maintainer_code = 0;
    std::int32_t regkey = 0;
};
load_settings fresh_settings;

// The paradigm table and the settings are made once for the whole run: a load only reads them.
void start_fuzzing() {
    reset_foundation_state();
    reset_morphology_state();
    test::complete_paradigm_table();
    fresh_settings = {OP[OPT_LOAD_BG].value, OPCOMMON[OPTC_MAINTAINER_CODE].value,
                      OP[OPT_REGKEY].value};
}

// Everything a load writes, as a fresh run has it.
void start_run() {
    restart(bgmul_bottom, bgmul_groups, bgmul_ct, gl_a2_ct, gl_fg_bulg_cut, a3hex, bgmul_strings,
            bgmul_text, bgmul_lemma_bytes, bgmul_file);
    ++bgmul_generation;
    OP[OPT_LOAD_BG].value = fresh_settings.load_bg;
    OPCOMMON[OPTC_MAINTAINER_CODE].value = fresh_settings.maintainer_code;
    OP[OPT_REGKEY].value = fresh_settings.regkey;
    fuzz::forget_boxes();
}

// One record per form, its count and group text telling its analyses; from the lemma list the
// forms stand in order without regard to case.
void check_table(bool sorted) {
    FUZZ_CHECK(bgmul_ct == static_cast<int>(bgmul_bottom.size()));
    for (std::size_t i = 0; i < bgmul_bottom.size(); ++i) {
        const bgmul_rec& r = bgmul_bottom[i];
        FUZZ_CHECK(bgmul_strings != nullptr);
        if (bgmul_file == nullptr) {
            FUZZ_CHECK(r.form_at < bgmul_text.size() && r.lemma_at < bgmul_text.size());
            FUZZ_CHECK(r.form_at >= OTHER_ANALYSIS_BYTES * bgmul_other_count(r));
            for (std::size_t k = 0; k < bgmul_other_count(r); ++k) {
                const bgmul_other o = bgmul_other_at(bgmul_strings, r, k);
                FUZZ_CHECK(o.lemma_at < bgmul_text.size() && o.type < bgtypesct);
            }
        }
        FUZZ_CHECK(r.type < bgtypesct);
        FUZZ_CHECK(r.count >= 1 && (bgmul_group(r) != nullptr) == (r.count >= 2));
        if (bgmul_group(r) != nullptr) FUZZ_CHECK(std::strlen(bgmul_group(r)) <= MAX_GROUP_TEXT);
        if (sorted && i > 0)
            FUZZ_CHECK(compare_nocase(bgmul_form(bgmul_bottom[i - 1]), bgmul_form(r)) < 0);
    }
}

enum class Source { lemma_list, dump };

// Loads the data folder holding only the files given, from a fresh run; the table's records are
// kept when asked for.
Load load(const std::vector<std::pair<std::string_view, std::string_view>>& files,
          Source source = Source::lemma_list, bool keep_table = false) {
    fs::remove_all(lemma_folder());
    fs::create_directories(lemma_folder());
    for (const auto& [name, bytes] : files) fuzz::write_bytes(lemma_folder() / name, bytes);
    start_run();
    if (source == Source::dump) {
        OPCOMMON[OPTC_MAINTAINER_CODE].value = 4711;
        OP[OPT_REGKEY].value = 4711;
    }
    Load got;
    try {
        load_bgmul(fuzz::private_folder());
        check_table(source == Source::lemma_list);
        if (keep_table)
            for (const bgmul_rec& r : bgmul_bottom)
                got.table.emplace_back(
                    bgmul_form(r), bgmul_lemma(r), bgmul_group(r) ? bgmul_group(r) : "",
                    static_cast<int>(r.count), static_cast<int>(r.type), static_cast<int>(r.slot));
    } catch (const platform::FatalExit& e) {
        got.fatal = e.message;
    }
    for (const platform::MessageBoxRecord& b : platform::memory_backend().boxes())
        got.boxes.push_back(b.text);
    return got;
}

std::string trailer_of(std::string_view text) {
    start_run();
    const lemma_list_trailer t = make_lemma_list_trailer(text);
    return " " + std::to_string(t.record_count) + " " + std::to_string(t.string_bytes) + " " +
           std::to_string(t.unpacked_length) + " " + std::to_string(t.group_bytes);
}

bool damage_reported(const Load& l) {
    for (const std::u16string& box : l.boxes)
        if (box.find(u"is damaged") != std::u16string::npos) return true;
    return false;
}

void check_counted_lines(std::string_view text) {
    const std::string trailer = trailer_of(text);
    const std::string plain_data = std::string(text) + trailer;
    const Load plain = load({{LEMMA_PLAIN_FILE, plain_data}}, Source::lemma_list, true);
    // Only data too short for any lemma list is damaged; the built-in copy, here none, is then
    // the last source, and the program ends.
    const bool short_plain = plain_data.size() < LEMMA_DATA_MIN_SIZE;
    FUZZ_CHECK(damage_reported(plain) == short_plain);
    FUZZ_CHECK(plain.fatal.has_value() == short_plain);

    const std::optional<std::string> stream = malloc_co(text);
    if (!stream) return;
    const std::string packed_data = *stream + trailer;
    const Load packed = load({{LEMMA_PACKED_FILE, packed_data}}, Source::lemma_list, true);
    const bool short_packed = packed_data.size() < LEMMA_DATA_MIN_SIZE;
    FUZZ_CHECK(damage_reported(packed) == short_packed);
    FUZZ_CHECK(packed.fatal.has_value() == short_packed);
    if (!plain.fatal && !packed.fatal) FUZZ_CHECK(packed == plain);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::throw_on_fatal_exit();
    start_fuzzing();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view rest = fuzz::bytes_of(data + 1, size - 1);
    switch (data[0] % 4) {
        case 0:
            load({{LEMMA_PLAIN_FILE, rest}});
            break;
        case 1:
            load({{LEMMA_PACKED_FILE, rest}});
            break;
        case 2:
            load({{FULL_FORM_DUMP_FILE, rest}}, Source::dump);
            break;
        default:
            check_counted_lines(rest);
            break;
    }
    start_run();
    return 0;
}
