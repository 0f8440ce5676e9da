// SPDX-License-Identifier: GPL-2.0-or-later
// tests/corpus/editor_fixture.h: the corpus editors in a temporary data folder: sets, sentence
// tables and English lists placed in pools of their own with a given reserve after each, the text
// window's panes in memory, the maintainer's answers scripted.
#pragma once
#include "corpus/filing_steps.h"
#include "ui/window_handles.h"
#include "foundation/files/run_counter.h"
#include "foundation/store/word_store.h"
#include "foundation/text/char_tables.h"
#include "foundation/text/sort_keys.h"
#include "platform/memory_backend.h"
#include "platform/memory_pane.h"
#include "tests/morphology/full_form_fixture.h"
#include "tests/support/files.h"
#include "tests/support/literals.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace test {

// An entry: key and value in UTF-8 (no value: nullopt).
using entry = std::pair<const char*, std::optional<const char*>>;
// A sentence pair: English with its mark, Bulgarian with its mark (0: none) in UTF-8.
struct pair_text {
    const char* en;
    char en_end;
    const char* bg;
    char bg_end;
};

class EditorTest : public FullFormTest {
protected:
    static constexpr std::size_t POOL = 4'000;

    void SetUp() override {
        FullFormTest::SetUp();
        init_ascii_LETTERS_arrays(charset_settings{});
        dir_alt = data_.path().u16string();
        pool_.assign(POOL, arl_rec{nullptr, nullptr});
        pool3_.assign(POOL, arl3_rec{nullptr, nullptr, 0, 0});
        hBig = &big_;
        hBigReRight = &right_;
        hBigReLeft = &left_;
        hBigReBot = &bottom_;
        hBigLabel = &status_;
    }

    // The text window of the fixture, the only one open.
    filing_windows windows() {
        filing_windows w;
        w.text = &big_;
        w.text_right = &right_;
        w.text_left = &left_;
        w.text_bottom = &bottom_;
        return w;
    }

    static int set_number(std::string_view name) {
        for (int n = 0; n < C_GLOB_CT; ++n)
            if (c_glob[static_cast<std::size_t>(n)].name == name) return n;
        ADD_FAILURE() << "no set " << name;
        return 0;
    }

    // Places the entries, sorted as the loader sorts them, with `reserve` free entries after them.
    template <class Desc>
    void place(Desc& d, std::vector<entry> entries, std::int32_t reserve) {
        d.items = pool_.data() + next_;
        for (const auto& [key, value] : entries)
            pool_[next_++] = {keep(cp(key)), value ? keep(cp(*value)) : nullptr};
        d.count = static_cast<std::int32_t>(entries.size());
        d.room = d.count + reserve;
        const std::span<arl_rec> records = list_records(d);
        std::stable_sort(records.begin(), records.end(), sort_less<cmp_alpha2>{});
        next_ += static_cast<std::size_t>(reserve);
    }
    void place_set(std::string_view name, std::vector<entry> entries, std::int32_t reserve = 20) {
        place(c_glob[static_cast<std::size_t>(set_number(name))], std::move(entries), reserve);
    }
    void place_table(cs_glob_rec& d, std::vector<pair_text> pairs, std::int32_t reserve = 20) {
        d.items = pool3_.data() + next3_;
        for (const pair_text& p : pairs)
            pool3_[next3_++] = {keep(cp(p.en)), p.bg ? keep(cp(p.bg)) : nullptr, p.en_end,
                                p.bg_end};
        d.count = static_cast<std::int32_t>(pairs.size());
        d.room = d.count + reserve;
        next3_ += static_cast<std::size_t>(reserve);
    }

    // Entries in list order: "key" or "key value" in UTF-8.
    template <class Desc>
    static std::vector<std::string> entries(const Desc& d) {
        std::vector<std::string> out;
        for (const arl_rec& r : list_records(d))
            out.push_back(u8_of_cp(r.key) + (r.value ? " " + u8_of_cp(r.value) : ""));
        return out;
    }
    static std::vector<std::string> set_entries(std::string_view name) {
        return entries(c_glob[static_cast<std::size_t>(set_number(name))]);
    }

    // Sets the pane's text and selects all of it, or the part `part` of it.
    static void select(platform::MemoryPane& pane, std::string_view utf8,
                       std::string_view part = {}) {
        const std::u16string text = u16(utf8);
        pane.set_text(text);
        if (part.empty()) {
            pane.set_selection(0, static_cast<std::int32_t>(text.size()));
            return;
        }
        const auto at = static_cast<std::int32_t>(text.find(u16(part)));
        pane.set_selection(at, at + static_cast<std::int32_t>(u16(part).size()));
    }

    static const std::vector<platform::MessageBoxRecord>& boxes() {
        return platform::memory_backend().boxes();
    }
    static void answers(std::vector<int> list) {
        platform::memory_backend().script_answers(std::move(list));
    }
    // Every box shown so far as its UTF-8 text.
    static std::vector<std::string> box_texts() {
        std::vector<std::string> out;
        for (const auto& b : platform::memory_backend().boxes()) out.push_back(u8(b.text));
        return out;
    }
    static std::string last_box() {
        const auto texts = box_texts();
        return texts.empty() ? std::string() : texts.back();
    }

    // A file of the data folder (path below it), UTF-8; "(none)" when it is missing.
    std::string data_file(const std::string& path) const {
        const auto full = data_.path() / path;
        return std::filesystem::exists(full) ? u8_of_cp(read_file(full)) : "(none)";
    }
    void write_data_file(const std::string& path, std::string_view utf8) const {
        std::filesystem::create_directories((data_.path() / path).parent_path());
        write_file(data_.path() / path, cp(utf8));
    }
    std::string status() const { return u8(status_.caption()); }

    TempFolder data_{"corpus_editors"};
    platform::Window big_;
    platform::MemoryPane right_{&big_, 1171};
    platform::MemoryPane left_{&big_, 1170};
    platform::MemoryPane bottom_{&big_, 1173};
    platform::Window status_{&big_, 1179};

private:
    const char* keep(std::string text) { return strings_.emplace_back(std::move(text)).c_str(); }

    std::deque<std::string> strings_;
    std::vector<arl_rec> pool_;
    std::vector<arl3_rec> pool3_;
    std::size_t next_ = 0;
    std::size_t next3_ = 0;
};

}  // namespace test
