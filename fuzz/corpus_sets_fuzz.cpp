// SPDX-License-Identifier: GPL-2.0-or-later
// fuzz/corpus_sets_fuzz.cpp: a corpus set or a sentence table as start-up loads it from the corpus
// folder. The first byte chooses: bit 0 a sentence table, else a corpus set; bit 1 the file is
// read as it stands instead of sorted. The rest is the file. Every key of a sorted corpus set is
// found again by the queries' lookup without regard to case, with a record of that key. A
// sentence table, or the end of the program it calls for, once read and written back line by
// line as the filing writes it, reads back as the same pairs.
#include "corpus/sets/catalogue.h"
#include "corpus/sentence_editor.h"
#include "foundation/store/state.h"
#include "foundation/store/word_lists.h"
#include "foundation/store/word_store.h"
#include "fuzz/fuzz_support.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace {

constexpr std::string_view FILE_NAME = "set.txt";

using Pair = std::tuple<std::string, char, std::string, char>;

// The pairs of the table in FILE_NAME, or nothing when reading it ends the program.
std::optional<std::vector<Pair>> read_table(std::size_t room, bool sorted) {
    reset_store_state();
    fuzz::forget_boxes();
    arl3.resize(room);
    try {
        const int n = fl_to_list3(std::span(arl3), FILE_NAME, {.sorted = sorted, .digits = true});
        FUZZ_CHECK(n >= 0 && static_cast<std::size_t>(n) <= room);
        std::vector<Pair> pairs;
        for (const arl3_rec& r : std::span(arl3).first(static_cast<std::size_t>(n)))
            pairs.emplace_back(r.en, r.en_end, r.bg == nullptr ? "" : r.bg, r.bg_end);
        return pairs;
    } catch (const platform::FatalExit&) {
        return std::nullopt;
    }
}

void check_sentence_table(std::string_view text, bool sorted) {
    const std::size_t room = text.size() + 2;
    fuzz::write_bytes(FILE_NAME, text);
    const std::optional<std::vector<Pair>> first = read_table(room, sorted);
    if (!first) return;
    std::string written;
    for (const arl3_rec& r : std::span(arl3).first(first->size()))
        written += sentence_line(r) + "\r\n";
    fuzz::write_bytes(FILE_NAME, written);
    const std::optional<std::vector<Pair>> again = read_table(written.size() + 2, sorted);
    FUZZ_CHECK(again.has_value());
    FUZZ_CHECK(*again == *first);
}

void check_corpus_set(std::string_view text, bool sorted) {
    reset_store_state();
    fuzz::forget_boxes();
    const std::size_t room = text.size() + 2;
    arl.resize(room);
    fuzz::write_bytes(FILE_NAME, text);
    const int n = fl_to_list(std::span(arl), FILE_NAME, {.sorted = sorted, .digits = true});
    FUZZ_CHECK(n >= 0 && static_cast<std::size_t>(n) <= room);
    c_glob_rec& set = c_glob[0];
    set.items = arl.data();
    set.count = n;
    set.room = n;
    if (!sorted) return;
    for (const arl_rec& r : std::span(arl).first(static_cast<std::size_t>(n))) {
        const std::string_view key = static_cast<const char*>(r.key);
        const arl_rec* found = find_in_set(0, key);
        FUZZ_CHECK(found != nullptr);
        FUZZ_CHECK(compare_nocase(key, found->key) == 0);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::set_up_reader();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const fuzz::InFolder in(fuzz::private_folder());
    const std::string_view text = fuzz::bytes_of(data + 1, size - 1);
    const bool sorted = (data[0] & 2U) == 0;
    if ((data[0] & 1U) != 0)
        check_sentence_table(text, sorted);
    else
        check_corpus_set(text, sorted);
    return 0;
}
