// SPDX-License-Identifier: GPL-2.0-or-later
#include "foundation/store/ready_lists.h"

#include "foundation/base/file_handles.h"
#include "foundation/base/hashing.h"
#include "foundation/base/machine_bytes.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>

namespace {

// The file: a header of HEADER_WORDS 64-bit numbers, the records (RECORD_BYTES each: the places of
// the key and of the value in the text, NO_VALUE for none), the text, TEXT_SIZE bytes and the
// LIST_BUFFER_SLACK bytes after them, then INDEX_SLOTS 32-bit slots, then the key summary in
// SUMMARY_WORDS 64-bit words: a prefix a record, then the words of the letter triples. Numbers are
// stored as this machine stores them; the magic word read back tells a file of another byte order.
constexpr std::array<char, 8> MAGIC = {'R', 'E', 'A', 'D', 'Y', 'L', 'S', '\x01'};
enum header_word : std::size_t {
    MAGIC_WORD,
    VERSION,
    PACKED_SIZE,  // the seal of the packed file it stands for
    PACKED_CRC,
    UNPACKED_LENGTH,
    FLAGS,  // 1: sorted, 2: digits
    RECORDS,
    TEXT_SIZE,
    INDEX_SLOTS,    // slots of the keys' index after the text; 0: none
    INDEX_SUM,      // lane_checksum of those slots, read only when the index is first used
    SUMMARY_WORDS,  // words of the key summary after the slots; 0: none
    SUMMARY_SUM,    // lane_checksum of them, read with the slots
    BODY_HASH,      // see body_sum
    HEADER_WORDS
};
constexpr std::size_t HEADER_BYTES = HEADER_WORDS * 8;
constexpr std::size_t RECORD_BYTES = 8;
constexpr std::uint32_t NO_VALUE = std::numeric_limits<std::uint32_t>::max();
// Records are summed and made this many at a time, while their bytes are still in the cache: a
// whole number of the checksum's blocks.
constexpr std::size_t RECORDS_AT_ONCE = 4096;
static_assert(sizeof(arl_rec) >= RECORD_BYTES, "a record is made over its own file form");

std::uint64_t flag_bits(const ListFlags& flags) {
    return (flags.sorted ? 1u : 0u) | (flags.digits ? 2u : 0u);
}

// What BODY_HASH holds: the sums of the header words before it (INDEX_SUM among them), of the
// records and of the text, one after the other.
std::uint64_t body_sum(std::uint64_t header, std::uint64_t records, std::uint64_t text) {
    return mix_bits(header + mix_bits(records + mix_bits(text)));
}

template <class Number>
std::string_view bytes_of(std::span<const Number> numbers) {
    return {reinterpret_cast<const char*>(numbers.data()), numbers.size_bytes()};
}

}  // namespace

std::string ready_name_of(std::string_view packed_name) {
    std::string name(packed_name);
    if (name.ends_with(".d")) name.resize(name.size() - 2);
    return name + ".r";
}

std::optional<std::string> ready_list_bytes(std::span<const arl_rec> records,
                                            std::span<const char> text, const PackedSeal& seal,
                                            const ListFlags& flags,
                                            std::span<const std::uint32_t> index_slots,
                                            const key_summary* summary) {
    if (text.size() < static_cast<std::size_t>(LIST_BUFFER_SLACK) || text.size() >= NO_VALUE ||
        records.size() >= NO_VALUE ||
        (summary != nullptr && summary->prefixes.size() != records.size()))
        return std::nullopt;
    const char* const base = text.data();
    const auto place = [&](const char* p) -> std::optional<std::uint32_t> {
        if (p < base || p >= base + text.size()) return std::nullopt;
        return static_cast<std::uint32_t>(p - base);
    };
    std::string out;
    out.reserve(HEADER_BYTES + records.size() * RECORD_BYTES + text.size());
    out.append(MAGIC.data(), MAGIC.size());
    append_number<std::uint64_t>(out, READY_LIST_VERSION);
    append_number<std::uint64_t>(out, seal.packed_size);
    append_number<std::uint64_t>(out, seal.crc);
    append_number<std::uint64_t>(out, seal.unpacked_length);
    append_number<std::uint64_t>(out, flag_bits(flags));
    append_number<std::uint64_t>(out, records.size());
    append_number<std::uint64_t>(out, text.size() - LIST_BUFFER_SLACK);
    append_number<std::uint64_t>(out, index_slots.size());
    append_number<std::uint64_t>(out, lane_checksum(bytes_of(index_slots)));
    std::string summary_bytes;
    if (summary != nullptr) {
        summary_bytes = bytes_of(std::span<const std::uint64_t>(summary->prefixes));
        summary_bytes += bytes_of(std::span<const std::uint64_t>(summary->triples.words()));
    }
    append_number<std::uint64_t>(out, summary_bytes.size() / 8);
    append_number<std::uint64_t>(out, lane_checksum(summary_bytes));
    append_number<std::uint64_t>(out, 0);
    for (const arl_rec& r : records) {
        const std::optional<std::uint32_t> key = place(r.key);
        const std::optional<std::uint32_t> value =
            r.value == nullptr ? std::optional<std::uint32_t>(NO_VALUE) : place(r.value);
        if (!key || !value) return std::nullopt;
        append_number(out, *key);
        append_number(out, *value);
    }
    out.append(text.data(), text.size());
    out.append(bytes_of(index_slots));
    out.append(summary_bytes);
    const std::string_view all(out);
    const std::uint64_t sum =
        body_sum(lane_checksum(all.substr(0, 8 * BODY_HASH)),
                 lane_checksum(all.substr(HEADER_BYTES, records.size() * RECORD_BYTES)),
                 lane_checksum(std::string_view(text.data(), text.size())));
    std::memcpy(out.data() + 8 * BODY_HASH, &sum, sizeof sum);
    return out;
}

namespace {

// The header of the open ready file, its bytes in `bytes`, when it says the file stands for the
// packed file of that seal read with those flags, holds no more than `room` records and is as
// long as its numbers make it.
using ready_header = std::array<std::uint64_t, HEADER_WORDS>;
std::optional<ready_header> standing_header(const OpenFile& file,
                                            const std::optional<PackedSeal>& seal,
                                            const ListFlags& flags, std::size_t room,
                                            std::array<char, HEADER_BYTES>& bytes) {
    struct stat status {};
    if (!seal || !file || fstat(file.get(), &status) != 0) return std::nullopt;
    if (!read_at(file.get(), {{bytes.data(), bytes.size()}}, 0) ||
        std::memcmp(bytes.data(), MAGIC.data(), MAGIC.size()) != 0)
        return std::nullopt;
    ready_header h{};
    for (std::size_t w = 0; w < HEADER_WORDS; ++w)
        h[w] = number_at<std::uint64_t>(bytes.data() + 8 * w);
    const std::uint64_t records = h[RECORDS];
    const std::uint64_t text_size = h[TEXT_SIZE];
    if (h[VERSION] != READY_LIST_VERSION || h[PACKED_SIZE] != seal->packed_size ||
        h[PACKED_CRC] != seal->crc || h[UNPACKED_LENGTH] != seal->unpacked_length ||
        h[FLAGS] != flag_bits(flags) || records > room || records >= NO_VALUE ||
        text_size >= NO_VALUE || h[INDEX_SLOTS] >= NO_VALUE ||
        (h[SUMMARY_WORDS] != 0 && h[SUMMARY_WORDS] != records + key_letter_triples::WORDS) ||
        static_cast<std::uint64_t>(status.st_size) != HEADER_BYTES + records * RECORD_BYTES +
                                                          text_size + LIST_BUFFER_SLACK +
                                                          4 * h[INDEX_SLOTS] + 8 * h[SUMMARY_WORDS])
        return std::nullopt;
    return h;
}

OpenFile open_ready_file(const std::string& packed_name) {
    return OpenFile(open(ready_name_of(packed_name).c_str(), O_RDONLY | O_CLOEXEC));
}

}  // namespace

std::optional<std::size_t> ready_list_count(const std::string& packed_name,
                                            const std::optional<PackedSeal>& seal,
                                            const ListFlags& flags, std::size_t room) {
    const OpenFile file = open_ready_file(packed_name);
    std::array<char, HEADER_BYTES> bytes{};
    const std::optional<ready_header> h = standing_header(file, seal, flags, room, bytes);
    if (!h) return std::nullopt;
    return static_cast<std::size_t>((*h)[RECORDS]);
}

std::optional<ready_list> read_ready_list(const std::string& packed_name,
                                          const std::optional<PackedSeal>& seal,
                                          const ListFlags& flags, std::span<arl_rec> items) {
    const OpenFile file = open_ready_file(packed_name);
    std::array<char, HEADER_BYTES> header{};
    const std::optional<ready_header> standing =
        standing_header(file, seal, flags, items.size(), header);
    if (!standing) return std::nullopt;
    const ready_header& h = *standing;
    const std::uint64_t records = h[RECORDS];
    const std::uint64_t text_size = h[TEXT_SIZE];

    ready_list read{allocate_text(text_size), static_cast<std::size_t>(records), {}, {}};
    char* const text = read.text.buffer.get();
    const std::size_t text_bytes = text_size + LIST_BUFFER_SLACK;
    // The records as the file holds them are read into the end of the room of the records they
    // become (all of it while a record is no larger than its file form), and the text straight into
    // its buffer, in one read: record i is made over the bytes before the end of its own file form,
    // never over a later one.
    const std::size_t n = static_cast<std::size_t>(records);
    char* const room = reinterpret_cast<char*>(items.data());
    char* const stored = room + n * (sizeof(arl_rec) - RECORD_BYTES);
    // Every record of the room is emptied again: the pool's free records stay empty.
    const auto fail = [&]() -> std::optional<ready_list> {
        std::fill(items.begin(), items.begin() + static_cast<std::ptrdiff_t>(n), arl_rec{});
        return std::nullopt;
    };
    if (!read_at(file.get(), {{stored, n * RECORD_BYTES}, {text, text_bytes}}, HEADER_BYTES))
        return fail();
    // Summed a chunk at a time before its records are made over it.
    const list_str start = text;
    lane_hasher record_sum;
    for (std::size_t made = 0; made < n;) {
        const std::size_t end = std::min(n, made + RECORDS_AT_ONCE);
        record_sum.add(std::string_view(stored + made * RECORD_BYTES, (end - made) * RECORD_BYTES));
        for (; made < end; ++made) {
            const auto key = number_at<std::uint32_t>(stored + made * RECORD_BYTES);
            const auto value = number_at<std::uint32_t>(stored + made * RECORD_BYTES + 4);
            if (key >= text_bytes || (value != NO_VALUE && value >= text_bytes)) return fail();
            items[made] = {list_str::after(start, key),
                           value == NO_VALUE ? list_str{} : list_str::after(start, value)};
        }
    }
    if (body_sum(lane_checksum(std::string_view(header.data(), 8 * BODY_HASH)), record_sum.sum(),
                 lane_checksum(std::string_view(text, text_bytes))) != h[BODY_HASH])
        return fail();
    // The index slots and the key summary stay in the file until the index is first used.
    std::error_code error;
    const std::filesystem::path absolute =
        std::filesystem::absolute(ready_name_of(packed_name), error);
    const std::uint64_t slots_at = HEADER_BYTES + records * RECORD_BYTES + text_bytes;
    if (h[INDEX_SLOTS] != 0 && !error)
        read.index = summed_words_place{absolute, slots_at,
                                        static_cast<std::size_t>(h[INDEX_SLOTS]), h[INDEX_SUM]};
    if (h[SUMMARY_WORDS] != 0 && !error)
        read.summary =
            summed_words_place{absolute, slots_at + 4 * h[INDEX_SLOTS],
                               static_cast<std::size_t>(2 * h[SUMMARY_WORDS]), h[SUMMARY_SUM]};
    read.text.size = static_cast<std::size_t>(text_size);
    return read;
}

std::optional<key_summary> take_ready_key_summary(const arl_rec* items, std::size_t count) {
    const auto it = std::find_if(ready_indexes.begin(), ready_indexes.end(), [&](const auto& r) {
        return r.items == items && r.count == count;
    });
    constexpr std::size_t TRIPLES = key_letter_triples::WORDS;
    if (it == ready_indexes.end() || it->summary.words != 2 * (count + TRIPLES)) return {};
    const summed_words_place place = std::exchange(it->summary, {});
    // The prefixes are read over at once, so neither zeroed first nor on small pages; the triples
    // read after them are moved to their table.
    key_summary summary;
    summary.prefixes.resize(count + TRIPLES);
    if (!read_summed_words_into(place, {reinterpret_cast<char*>(summary.prefixes.data()),
                                        (count + TRIPLES) * sizeof(std::uint64_t)}))
        return {};
    std::copy_n(summary.prefixes.begin() + static_cast<std::ptrdiff_t>(count), TRIPLES,
                summary.triples.words().begin());
    summary.prefixes.resize(count);
    return summary;
}

std::optional<summed_words_place> take_ready_index_place(const arl_rec* items, std::size_t count) {
    const auto it = std::find_if(ready_indexes.begin(), ready_indexes.end(), [&](const auto& r) {
        return r.items == items && r.count == count;
    });
    if (it == ready_indexes.end()) return std::nullopt;
    summed_words_place place = std::move(it->place);
    ready_indexes.erase(it);
    return place;
}

index_slots take_ready_index(const arl_rec* items, std::size_t count) {
    const std::optional<summed_words_place> place = take_ready_index_place(items, count);
    // Read now, from a file that may have changed since: its sum must still be the header's.
    return place ? read_summed_words(*place) : index_slots{};
}
