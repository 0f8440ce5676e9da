// SPDX-License-Identifier: GPL-2.0-or-later
// tests/morphology/full_form_fixture.h: a full-form table built the way start-up builds it, from
// lemma lines written into a temporary data folder.
#pragma once
#include "foundation/text/char_tables.h"
#include "foundation/files/settings.h"
#include "foundation/text/sort_keys.h"
#include "foundation/state.h"
#include "morphology/full_forms.h"
#include "morphology/paradigms.h"
#include "morphology/state.h"
#include "platform/fatal.h"
#include "platform/memory_backend.h"
#include "tests/support/literals.h"
#include "tests/support/paradigm_table.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <algorithm>
#include <fstream>
#include <span>
#include <tuple>
#include <string>
#include <string_view>
#include <vector>

namespace test {

inline void write_bytes(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string trailer_text(const lemma_list_trailer& t) {
    return " " + std::to_string(t.record_count) + " " + std::to_string(t.string_bytes) + " " +
           std::to_string(t.unpacked_length) + " " + std::to_string(t.group_bytes);
}

// The group texts of a sorted table that is not grouped yet (its strings in bgmul_strings), made
// the way the build once wrote them into the table: for each run of records whose forms are equal
// without regard to case, "(lemma row-name label suf:slot)" per record joined by ", ", as many
// whole items as MAX_GROUP_TEXT holds; "(none)" for a run of one. One text per run, in order: what
// bgmul_group must give for the record the grouped table keeps of each run.
inline std::vector<std::string> group_texts_of_runs(std::span<const bgmul_rec> sorted) {
    std::vector<std::string> out;
    for (std::size_t first = 0, last = 0; first < sorted.size(); first = last) {
        last = first + 1;
        while (last < sorted.size() &&
               compare_nocase(bgmul_form(sorted[last]), bgmul_form(sorted[first])) == 0)
            ++last;
        if (last - first < 2) {
            out.emplace_back("(none)");
            continue;
        }
        std::string text;
        for (std::size_t k = first; k < last; ++k) {
            const bgtype_rec& row = bgtype_ar[static_cast<std::size_t>(sorted[k].type)];
            const std::string item = "(" + std::string(bgmul_lemma(sorted[k])) + " " + row.name +
                                     " " + (row.pos_label != nullptr ? row.pos_label : "") +
                                     " suf:" + std::to_string(sorted[k].slot) + ")";
            if ((text.empty() ? 0 : text.size() + 2) + item.size() > MAX_GROUP_TEXT) break;
            if (!text.empty()) text += ", ";
            text += item;
        }
        out.push_back(text);
    }
    return out;
}

// The group text of every record of bgmul_bottom, "(none)" for none.
inline std::vector<std::string> group_texts_of_table() {
    std::vector<std::string> out;
    out.reserve(bgmul_bottom.size());
    for (const bgmul_rec& r : bgmul_bottom)
        out.emplace_back(bgmul_group(r) == nullptr ? "(none)" : bgmul_group(r));
    return out;
}

// The boxes shown so far, as "caption: text" in UTF-8.
inline std::vector<std::string> boxes() {
    std::vector<std::string> out;
    for (const platform::MessageBoxRecord& b : platform::memory_backend().boxes())
        out.push_back(u8(b.caption) + ": " + u8(b.text));
    return out;
}

// One analysis of a form, set up by hand: form and lemma in UTF-8, the row and slot of the lemma's
// paradigm.
struct hand_analysis {
    std::string form;
    std::string lemma;
    int row;
    int slot;
};

// The analysis as a line of the maintainer's dump: "form lemma row slot" in Windows-1251.
inline std::string dump_line(const hand_analysis& a) {
    return cp(a.form) + " " + cp(a.lemma) + " " + std::to_string(a.row) + " " +
           std::to_string(a.slot) + "\n";
}

class FullFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        reset_foundation_state();
        reset_morphology_state();
        platform::memory_backend().reset();
        previous_handler_ = platform::set_fatal_handler(platform::throwing_fatal_handler);
        complete_paradigm_table();
        char pattern[] = "/tmp/full_forms_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        data_folder_ = pattern;
        std::filesystem::create_directory(folder());
    }
    void TearDown() override {
        platform::set_fatal_handler(previous_handler_);
        std::filesystem::remove_all(data_folder_);
        reset_morphology_state();
        reset_foundation_state();
        platform::memory_backend().reset();
    }

    std::filesystem::path folder() const { return data_folder_ / BGTYPES_FOLDER; }

    // Lemma lines (UTF-8) with LF ends, in Windows-1251.
    static std::string lemma_text(std::string_view utf8_lines) { return cp(utf8_lines); }

    // Writes "_a2.txt": the lemma text and the trailer the program's own count gives it.
    void write_plain(const std::string& text) {
        write_bytes(folder() / LEMMA_PLAIN_FILE,
                    text + trailer_text(make_lemma_list_trailer(text)));
        // Counting shows its own boxes for unknown type names; the tests look at the loader's.
        platform::memory_backend().reset();
    }
    // Builds the table from lemma lines the way start-up does.
    void load(std::string_view utf8_lines) {
        write_plain(lemma_text(utf8_lines));
        load_bgmul(data_folder_);
    }

    // Sets up analyses one by one, read through the maintainer's dump, so a form can get any mix
    // of readings.
    void load_analyses(std::vector<hand_analysis> analyses) {
        OPCOMMON[OPTC_MAINTAINER_CODE].value = 4711;
        OP[OPT_REGKEY].value = 4711;
        // A dump shorter than 100 bytes is refused: pad a short one with forms no test asks for.
        std::size_t bytes = 0;
        for (const hand_analysis& a : analyses) bytes += dump_line(a).size();
        for (int i = 0; bytes < 100; ++i) {
            analyses.push_back({"zzfiller" + std::to_string(i), "zz", ROW_ADVERB, 0});
            bytes += dump_line(analyses.back()).size();
        }
        // The dump must come in the table's order: form without regard to case (in the
        // program's encoding, where Cyrillic sorts after the Latin fillers), row, slot.
        std::stable_sort(analyses.begin(), analyses.end(), [](const auto& a, const auto& b) {
            if (const int c = compare_nocase(cp(a.form), cp(b.form)); c != 0) return c < 0;
            return std::tie(a.row, a.slot) < std::tie(b.row, b.slot);
        });
        std::string body;
        for (const hand_analysis& a : analyses) body += dump_line(a);
        // The first line carries what the dump's records make, counted as the program counts it.
        std::vector<char> store;
        full_form_records records;
        for (const hand_analysis& a : analyses) {
            const std::string form = cp(a.form);
            const std::string lemma = cp(a.lemma);
            const auto form_at = static_cast<std::uint32_t>(store.size());
            const auto lemma_at = static_cast<std::uint32_t>(form_at + form.size() + 1);
            store.insert(store.end(), form.c_str(), form.c_str() + form.size() + 1);
            store.insert(store.end(), lemma.c_str(), lemma.c_str() + lemma.size() + 1);
            records.push_back({form_at, lemma_at, 1, a.row, a.slot});
        }
        // The records' strings stand for the table's while they are counted.
        const char* const table_strings = bgmul_strings;
        bgmul_strings = store.data();
        const std::int64_t group_bytes = calculate_bgmul_malloc(records);
        bgmul_strings = table_strings;
        write_bytes(folder() / FULL_FORM_DUMP_FILE, std::to_string(analyses.size()) + " " +
                                                        std::to_string(group_bytes) + "\n" + body);
        load_bgmul(data_folder_);
        ASSERT_TRUE(platform::memory_backend().boxes().empty());
    }

    std::filesystem::path data_folder_;

private:
    platform::FatalHandler previous_handler_ = nullptr;
};

}  // namespace test
