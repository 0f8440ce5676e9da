// SPDX-License-Identifier: GPL-2.0-or-later
// fuzz/word_lists_fuzz.cpp: the word-list reader. Any bytes as a list text, read sorted or not,
// with or without digits in keys, give the same records and boxes from the plain file, the packed
// file and the built-in array. Any bytes as a packed file give the records of the text its stream
// unpacks to. Any bytes as a sentence table give the same pairs, or the same end of the program,
// plain and packed. A damaged packed file is named in a box and its plain copy read instead.
#include "foundation/store/codec.h"
#include "foundation/store/packed_check.h"
#include "foundation/store/state.h"
#include "foundation/store/word_lists.h"
#include "fuzz/fuzz_support.h"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::string_view PLAIN_NAME = "list.txt";
constexpr std::string_view PACKED_NAME = "_list.d";

// What a list read gave: its records (key, value or nothing), the boxes it showed, and the end of
// the program it called for, if any.
struct Read {
    std::vector<std::pair<std::string, std::optional<std::string>>> records;
    std::vector<std::u16string> boxes;
    std::optional<std::string> fatal;
    bool operator==(const Read&) const = default;
};

// The built-in array the hook hands out for PLAIN_NAME.
std::string builtin_array;

std::optional<std::string_view> builtin_list(std::string_view plain_name) {
    if (plain_name != PLAIN_NAME) return std::nullopt;
    return std::string_view(builtin_array);
}

// Only the files given are there; nothing is left of an earlier read.
void lay_out(std::optional<std::string_view> plain, std::optional<std::string_view> packed) {
    std::filesystem::remove(PLAIN_NAME);
    std::filesystem::remove(PACKED_NAME);
    if (plain) fuzz::write_bytes(PLAIN_NAME, *plain);
    if (packed) fuzz::write_bytes(PACKED_NAME, *packed);
}

// Every line takes one record at most, so the pools never run out.
template <typename Pool, typename Reader, typename Keep>
Read read_with(Pool& pool, std::size_t room, Reader reader, Keep keep) {
    reset_store_state();
    fuzz::forget_boxes();
    find_builtin_list = builtin_list;
    pool.resize(room);
    Read got;
    try {
        const int n = reader(std::span(pool));
        FUZZ_CHECK(n >= 0 && static_cast<std::size_t>(n) <= room);
        for (const auto& r : std::span(pool).first(static_cast<std::size_t>(n))) keep(got, r);
    } catch (const platform::FatalExit& e) {
        got.fatal = e.message;
    }
    for (const platform::MessageBoxRecord& b : platform::memory_backend().boxes())
        got.boxes.push_back(b.text);
    return got;
}

Read read_list(std::size_t room, ListFlags flags) {
    return read_with(
        arl, room, [&](std::span<arl_rec> items) { return fl_to_list(items, PLAIN_NAME, flags); },
        [](Read& got, const arl_rec& r) {
            got.records.emplace_back(r.key,
                                     r.value ? std::optional<std::string>(r.value) : std::nullopt);
        });
}

Read read_sentences(std::size_t room, ListFlags flags) {
    return read_with(
        arl3, room,
        [&](std::span<arl3_rec> items) { return fl_to_list3(items, PLAIN_NAME, flags); },
        [](Read& got, const arl3_rec& r) {
            got.records.emplace_back(std::string(r.en) + r.en_end, std::string(r.bg) + r.bg_end);
        });
}

void check_sources(std::string_view text, ListFlags flags) {
    const std::size_t room = text.size() + 2;
    const std::string container = pack_container(text);

    lay_out(text, std::nullopt);
    const Read plain = read_list(room, flags);
    FUZZ_CHECK(!plain.fatal);
    lay_out(std::nullopt, container);
    flags.packed = true;
    FUZZ_CHECK(read_list(room, flags) == plain);
    if (container.size() >= static_cast<std::size_t>(BUILTIN_LIST_MIN_SIZE)) {
        lay_out(std::nullopt, std::nullopt);
        builtin_array = container;
        FUZZ_CHECK(read_list(room, flags) == plain);
        builtin_array.clear();
        // Neither the plain nor the packed file is made where it was missing.
        FUZZ_CHECK(!std::filesystem::exists(PLAIN_NAME) && !std::filesystem::exists(PACKED_NAME));
    }
}

// A packed file is used only when it is whole: then it gives the records of the text its stream
// (all before the last blank) unpacks to, without a box. Otherwise one box names it as damaged and
// the plain copy beside it is read instead, as it is for a packed file that gives no text. A seal
// written for the file changes nothing; a seal of other bytes always finds it damaged.
void check_damaged_container(std::string_view container) {
    const std::size_t blank = container.rfind(' ');
    const std::string_view stream =
        blank == std::string_view::npos ? std::string_view{} : container.substr(0, blank);
    std::string text(static_cast<std::size_t>(max_unpacked_length(stream.size())), '\0');
    text.resize(static_cast<std::size_t>(malloc_de2(stream, text).written));
    const std::string copy = "copy 1\n";
    const std::string seal_name = seal_name_of(PACKED_NAME);
    const std::u16string damaged = u"The word list list.txt is damaged (";

    const std::size_t room = text.size() + copy.size() + 2;
    lay_out(text, std::nullopt);
    const Read unpacked = read_list(room, {});
    lay_out(copy, std::nullopt);
    const Read plain_copy = read_list(room, {});
    lay_out(std::nullopt, container);
    const Read packed = read_list(room, {.packed = true});
    FUZZ_CHECK(!packed.fatal);
    const bool whole = packed.boxes.empty();
    if (whole) {
        FUZZ_CHECK(packed.records == unpacked.records);
    } else {
        FUZZ_CHECK(packed.boxes.size() == 1 && packed.boxes[0].starts_with(damaged) &&
                   packed.records.empty());
    }

    lay_out(copy, container);
    fuzz::write_bytes(seal_name, seal_text(seal_of(container)));
    const Read sealed = read_list(room, {.packed = true});
    // A packed file that gives no text (an empty one) gives way to its plain copy too.
    FUZZ_CHECK(whole ? sealed.records == unpacked.records ||
                           (unpacked.records.empty() && sealed.records == plain_copy.records)
                     : sealed.records == plain_copy.records);
    FUZZ_CHECK(sealed.boxes == packed.boxes);

    fuzz::write_bytes(seal_name, seal_text(seal_of(std::string(container) + "x")));
    const Read other_seal = read_list(room, {.packed = true});
    FUZZ_CHECK(other_seal.records == plain_copy.records && other_seal.boxes.size() == 1 &&
               other_seal.boxes[0].starts_with(damaged));
    std::filesystem::remove(seal_name);
}

void check_sentence_table(std::string_view text) {
    const std::size_t room = text.size() + 2;
    lay_out(text, std::nullopt);
    const Read plain = read_sentences(room, {.sorted = true, .digits = true});
    lay_out(std::nullopt, pack_container(text));
    FUZZ_CHECK(read_sentences(room, {.sorted = true, .digits = true, .packed = true}) == plain);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::throw_on_fatal_exit();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input = fuzz::bytes_of(data, size);
    const fuzz::InFolder in_folder(fuzz::private_folder());
    for (const bool sorted : {false, true})
        for (const bool digits : {false, true})
            check_sources(input, {.sorted = sorted, .digits = digits});
    check_damaged_container(input);
    check_sentence_table(input);
    reset_store_state();
    fuzz::forget_boxes();
    return 0;
}
