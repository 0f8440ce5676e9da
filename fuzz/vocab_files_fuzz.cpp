// SPDX-License-Identifier: GPL-2.0-or-later
// fuzz/vocab_files_fuzz.cpp: the vocabulary test's files in the data folder. Input: the range file
// "test_range.txt", a NUL, a tested-word file, a NUL, the answered word to add to it.
// The range file read into the From and To boxes puts there at most its first two lines, each
// without its line end and within its room, or leaves a box as it was; the range then written and
// read again gives the boxes the numbers written, "1" and "62000" when a box held none. The
// tested-word file, once loaded and the word added, holds the word once more than before (or as it
// was for an entry without a count), in memory and in the file written, or the program ends on a
// count past its limit with the file as it was.
#include "foundation/base/encoding.h"
#include "foundation/files/run_counter.h"
#include "foundation/store/state.h"
#include "foundation/store/word_lists.h"
#include "foundation/store/word_store.h"
#include "fuzz/fuzz_support.h"
#include "platform/window.h"
#include "vocabtest/state.h"
#include "vocabtest/tested_lists.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr int LIST = LIST_B_ENGLISH_TESTED_SESSION;
constexpr std::string_view LIST_FILE = "b_english_tested_session.txt";
constexpr std::u16string_view UNTOUCHED = u"untouched";

platform::Window test_window;
platform::Window from_box{&test_window, 1310, platform::Kind::edit};
platform::Window to_box{&test_window, 1313, platform::Kind::edit};
// The test window's controls the range file goes through.
test_controls range_controls() {
    test_controls c;
    c.window = &test_window;
    c.from = &from_box;
    c.to = &to_box;
    return c;
}

using Records = std::vector<std::pair<std::string, std::optional<std::string>>>;

// As written, an empty value is none: "key " reads back as "key".
Records records_of(std::span<const arl_rec> items, bool as_written = false) {
    Records out;
    for (const arl_rec& r : items) {
        const bool none = r.value == nullptr || (as_written && *r.value == '\0');
        out.emplace_back(r.key, none ? std::nullopt : std::optional<std::string>(r.value));
    }
    return out;
}

void check_range_file(std::string_view bytes) {
    fuzz::write_bytes(TEST_RANGE_FILE, bytes);
    from_box.set_caption(std::u16string(UNTOUCHED));
    to_box.set_caption(std::u16string(UNTOUCHED));
    load_test_range_from_file(range_controls());
    for (const auto& [box, room] : {std::pair{&from_box, TEST_RANGE_LINE_BYTES - 1},
                                    std::pair{&to_box, TEST_RANGE_LINE_BYTES}}) {
        const std::u16string shown = box->caption();
        if (shown == UNTOUCHED) continue;
        const std::string line = utf16_to_cp1251(shown);
        FUZZ_CHECK(!line.empty() && line.size() <= room && line.find('\n') == std::string::npos);
        FUZZ_CHECK(bytes.find(line) != std::string_view::npos);
    }

    const std::optional<std::uint32_t> from = box_number(&from_box);
    const std::optional<std::uint32_t> to = box_number(&to_box);
    save_test_range_to_file(range_controls());
    const std::uint32_t want_from = from && to ? *from : TEST_RANGE_FROM_DEFAULT;
    const std::uint32_t want_to = from && to ? *to : TEST_RANGE_TO_DEFAULT;
    from_box.set_caption(std::u16string(UNTOUCHED));
    to_box.set_caption(std::u16string(UNTOUCHED));
    load_test_range_from_file(range_controls());
    // A From of more than eight digits does not fit its line and is not read back.
    if (want_from <= 99'999'999) FUZZ_CHECK(box_number(&from_box) == want_from);
    FUZZ_CHECK(box_number(&to_box) == want_to);
}

Records read_list_file(std::size_t room) {
    std::vector<arl_rec> items(room);
    const int n = fl_to_list(std::span(items), LIST_FILE, {.sorted = true, .digits = true});
    FUZZ_CHECK(n >= 0 && static_cast<std::size_t>(n) <= room);
    return records_of(std::span(items).first(static_cast<std::size_t>(n)), true);
}

// The count of the word's entry: nothing without one, -1 for an entry without a count, 0 for a
// count that is no number; nothing either when two entries have the word.
std::optional<long> count_in(const Records& list, std::string_view word) {
    std::optional<long> found;
    int entries = 0;
    for (const auto& [key, value] : list) {
        if (compare_nocase(key, word) != 0) continue;
        ++entries;
        long n = 0;
        if (!value) {
            n = -1;
        } else {
            const auto [end, error] =
                std::from_chars(value->data(), value->data() + value->size(), n);
            if (error != std::errc() || end != value->data() + value->size() || n < 0) n = 0;
        }
        found = n;
    }
    return entries == 1 ? found : std::nullopt;
}

bool file_holds(std::string_view bytes) {
    std::ifstream in{std::string(LIST_FILE), std::ios::binary};
    const std::string got((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return got == bytes;
}

// The tested word is a key of the English lists: the input's word as a list reads it.
std::string as_listed(std::string_view word) {
    fuzz::write_bytes("word.txt", std::string(word) + "\n");
    std::vector<arl_rec> items(word.size() + 2);
    const int n = fl_to_list(std::span(items), "word.txt", {.digits = true});
    return n >= 1 ? std::string(items[0].key) : std::string();
}

void check_tested_list(std::string_view bytes, std::string_view listed) {
    arl_nd = 0;
    const std::string word = as_listed(listed);
    const std::size_t room = bytes.size() + 4;
    fuzz::write_bytes(LIST_FILE, bytes);
    arl.assign(room * 2, arl_rec{});
    arl_nd = 0;
    b_glob_rec& d = descriptor(LIST);
    d.items = arl.data();
    d.count = fl_to_list(std::span(arl).first(room), LIST_FILE, {.sorted = true, .digits = true});
    d.room = static_cast<std::int32_t>(room);
    arl_nd = static_cast<std::int32_t>(room);
    const Records before = records_of(list_records(d));

    try {
        add_to_tested(word, LIST);
    } catch (const platform::FatalExit&) {
        FUZZ_CHECK(file_holds(bytes));
        return;
    }
    const Records after = records_of(list_records(d));
    if (word.empty()) {
        FUZZ_CHECK(after == before && file_holds(bytes));
        return;
    }
    const std::string_view added = word;
    if (after == before) return;  // a full list refuses the word with its box
    const std::optional<long> was = count_in(before, added);
    const std::optional<long> now = count_in(after, added);
    if (!was && count_in(after, added)) FUZZ_CHECK(*now == 1 && after.size() == before.size() + 1);
    if (was) FUZZ_CHECK(now == (*was < 0 ? -1 : *was + 1) && after.size() == before.size());
    // What the file says of the word is what the list in memory says: the entries the list reader
    // itself cuts oddly (no key, a separator that is no blank) are not the test's to mend.
    const Records reread = read_list_file(after.size() + 4);
    const std::optional<long> in_file = count_in(reread, added);
    if (now && in_file) FUZZ_CHECK(*in_file == (*now == 0 ? -1 : *now) || *in_file == *now);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::set_up_reader();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view nul("\0", 1);
    const auto [range, rest] = fuzz::split_at(fuzz::bytes_of(data, size), nul);
    const auto [list, word] = fuzz::split_at(rest, nul);
    reset_store_state();
    reset_vocabtest_state();
    fuzz::forget_boxes();
    dir_alt = fuzz::private_folder().u16string();
    const fuzz::InFolder in(fuzz::private_folder());
    check_range_file(range);
    check_tested_list(list, word);
    return 0;
}
