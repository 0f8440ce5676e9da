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

// The file: a header of HEADER_WORDS 64-bit numbers, the records (8 bytes each: the places of the
// key and of the value in the text, NO_VALUE for none), the text, TEXT_SIZE bytes and the
// LIST_BUFFER_SLACK bytes after them, then INDEX_SLOTS 32-bit slots, then the key summary in
// SUMMARY_WORDS 64-bit words: what a record keeps of its key's prefix, 32 bits a record, made up to
// a whole 64-bit word by a zero, then the words of the letter triples. A sentence
// table's file holds 12 bytes a record instead (the places of the English and the Bulgarian
// sentence, their two final marks and two zero bytes) and neither slots nor summary. Numbers are
// stored as this machine stores them; the magic word read back tells a file of another byte order.
constexpr std::array<char, 8> MAGIC = {'R', 'E', 'A', 'D', 'Y', 'L', 'S', '\x01'};
enum header_word : std::size_t {
    MAGIC_WORD,
    VERSION,
    PACKED_SIZE,  // the seal of the packed file it stands for
    PACKED_CRC,
    UNPACKED_LENGTH,
    FLAGS,  // 1: sorted, 2: digits, 4: a sentence table
    RECORDS,
    TEXT_SIZE,
    INDEX_SLOTS,    // slots of the keys' index after the text; 0: none
    INDEX_SUM,      // lane_checksum of those slots, read only when the index is first used
    SUMMARY_WORDS,  // words of the key summary after the slots; 0: none
    SUMMARY_SUM,    // lane_checksum of its prefixes (not the zero after), read when first used
    TRIPLES_SUM,    // lane_checksum of its triples, read when the index is first used
    BODY_HASH,      // see body_sum
    HEADER_WORDS
};
constexpr std::size_t HEADER_BYTES = HEADER_WORDS * 8;
constexpr std::uint32_t NO_VALUE = std::numeric_limits<std::uint32_t>::max();
constexpr std::uint64_t PAIRS_FLAG = 4;
// Records are summed and made this many at a time, while their bytes are still in the cache: a
// whole number of the checksum's blocks.
constexpr std::size_t RECORDS_AT_ONCE = 4096;

// The 64-bit words of the summary that the prefixes of `records` records take.
constexpr std::uint64_t prefix_words(std::uint64_t records) { return (records + 1) / 2; }

// A place in a text of `bytes` bytes: below it.
using text_place = std::optional<std::uint32_t>;

// How a record of each kind lies in the file: BYTES bytes, made over its own file form when read.
template <class Rec>
struct record_form;

template <>
struct record_form<arl_rec> {
    static constexpr std::size_t BYTES = 8;
    static constexpr std::uint64_t KIND = 0;
    template <class Place>
    static bool append(std::string& out, const arl_rec& r, Place place) {
        const text_place key = place(r.key);
        const text_place value = r.value == nullptr ? text_place(NO_VALUE) : place(r.value);
        if (!key || !value) return false;
        append_number(out, *key);
        append_number(out, *value);
        return true;
    }
    static std::optional<arl_rec> make(const char* stored, char* text, std::size_t text_bytes) {
        const auto key = number_at<std::uint32_t>(stored);
        const auto value = number_at<std::uint32_t>(stored + 4);
        if (key >= text_bytes || (value != NO_VALUE && value >= text_bytes)) return std::nullopt;
        const list_str start = text;
        return arl_rec{list_str::after(start, key),
                       value == NO_VALUE ? list_str{} : list_str::after(start, value)};
    }
};

template <>
struct record_form<arl3_rec> {
    static constexpr std::size_t BYTES = 12;
    static constexpr std::uint64_t KIND = PAIRS_FLAG;
    template <class Place>
    static bool append(std::string& out, const arl3_rec& r, Place place) {
        const text_place en = place(r.en);
        const text_place bg = place(r.bg);
        if (!en || !bg) return false;
        append_number(out, *en);
        append_number(out, *bg);
        out += r.en_end;
        out += r.bg_end;
        out.append(2, '\0');
        return true;
    }
    static std::optional<arl3_rec> make(const char* stored, char* text, std::size_t text_bytes) {
        const auto en = number_at<std::uint32_t>(stored);
        const auto bg = number_at<std::uint32_t>(stored + 4);
        if (en >= text_bytes || bg >= text_bytes) return std::nullopt;
        return arl3_rec{text + en, text + bg, stored[8], stored[9]};
    }
};
static_assert(sizeof(arl_rec) >= record_form<arl_rec>::BYTES &&
                  sizeof(arl3_rec) >= record_form<arl3_rec>::BYTES,
              "a record is made over its own file form");

std::uint64_t flag_bits(const ListFlags& flags, std::uint64_t kind) {
    return (flags.sorted ? 1u : 0u) | (flags.digits ? 2u : 0u) | kind;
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

template <class Rec>
std::optional<std::string> ready_bytes(std::span<const Rec> records, std::span<const char> text,
                                       const PackedSeal& seal, const ListFlags& flags,
                                       std::span<const std::uint32_t> index_slots,
                                       const key_summary* summary) {
    using form = record_form<Rec>;
    if (text.size() < static_cast<std::size_t>(LIST_BUFFER_SLACK) || text.size() >= NO_VALUE ||
        records.size() >= NO_VALUE ||
        (summary != nullptr && summary->prefixes.size() != records.size()))
        return std::nullopt;
    const char* const base = text.data();
    const auto place = [&](const char* p) -> text_place {
        if (p < base || p >= base + text.size()) return std::nullopt;
        return static_cast<std::uint32_t>(p - base);
    };
    std::string out;
    out.reserve(HEADER_BYTES + records.size() * form::BYTES + text.size());
    out.append(MAGIC.data(), MAGIC.size());
    append_number<std::uint64_t>(out, READY_LIST_VERSION);
    append_number<std::uint64_t>(out, seal.packed_size);
    append_number<std::uint64_t>(out, seal.crc);
    append_number<std::uint64_t>(out, seal.unpacked_length);
    append_number<std::uint64_t>(out, flag_bits(flags, form::KIND));
    append_number<std::uint64_t>(out, records.size());
    append_number<std::uint64_t>(out, text.size() - LIST_BUFFER_SLACK);
    append_number<std::uint64_t>(out, index_slots.size());
    append_number<std::uint64_t>(out, lane_checksum(bytes_of(index_slots)));
    std::string prefix_bytes;
    std::string triple_bytes;
    if (summary != nullptr) {
        prefix_bytes = bytes_of(std::span<const std::uint32_t>(summary->prefixes));
        triple_bytes = bytes_of(std::span<const std::uint64_t>(summary->triples.words()));
    }
    const std::uint64_t prefix_sum = lane_checksum(prefix_bytes);
    prefix_bytes.resize(8 * prefix_words(summary != nullptr ? records.size() : 0), '\0');
    append_number<std::uint64_t>(out, (prefix_bytes.size() + triple_bytes.size()) / 8);
    append_number<std::uint64_t>(out, prefix_sum);
    append_number<std::uint64_t>(out, lane_checksum(triple_bytes));
    append_number<std::uint64_t>(out, 0);
    for (const Rec& r : records)
        if (!form::append(out, r, place)) return std::nullopt;
    out.append(text.data(), text.size());
    out.append(bytes_of(index_slots));
    out.append(prefix_bytes);
    out.append(triple_bytes);
    const std::string_view all(out);
    const std::uint64_t sum =
        body_sum(lane_checksum(all.substr(0, 8 * BODY_HASH)),
                 lane_checksum(all.substr(HEADER_BYTES, records.size() * form::BYTES)),
                 lane_checksum(std::string_view(text.data(), text.size())));
    std::memcpy(out.data() + 8 * BODY_HASH, &sum, sizeof sum);
    return out;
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
    return ready_bytes(records, text, seal, flags, index_slots, summary);
}

std::optional<std::string> ready_table_bytes(std::span<const arl3_rec> records,
                                             std::span<const char> text, const PackedSeal& seal,
                                             const ListFlags& flags) {
    return ready_bytes(records, text, seal, flags, {}, nullptr);
}

namespace {

// The header of the open ready file, its bytes in `bytes`, when it says the file stands for the
// packed file of that seal read with those flags as a list of that kind, holds no more than
// `room` records and is as long as its numbers make it.
using ready_header = std::array<std::uint64_t, HEADER_WORDS>;
template <class Rec>
std::optional<ready_header> standing_header(const OpenFile& file,
                                            const std::optional<PackedSeal>& seal,
                                            const ListFlags& flags, std::size_t room,
                                            std::array<char, HEADER_BYTES>& bytes) {
    using form = record_form<Rec>;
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
        h[FLAGS] != flag_bits(flags, form::KIND) || records > room || records >= NO_VALUE ||
        text_size >= NO_VALUE || h[INDEX_SLOTS] >= NO_VALUE ||
        (h[SUMMARY_WORDS] != 0 &&
         h[SUMMARY_WORDS] != prefix_words(records) + key_letter_triples::WORDS) ||
        static_cast<std::uint64_t>(status.st_size) != HEADER_BYTES + records * form::BYTES +
                                                          text_size + LIST_BUFFER_SLACK +
                                                          4 * h[INDEX_SLOTS] + 8 * h[SUMMARY_WORDS])
        return std::nullopt;
    return h;
}

OpenFile open_ready_file(const std::string& packed_name) {
    return OpenFile(open(ready_name_of(packed_name).c_str(), O_RDONLY | O_CLOEXEC));
}

template <class Rec>
std::optional<std::size_t> ready_count(const std::string& packed_name,
                                       const std::optional<PackedSeal>& seal,
                                       const ListFlags& flags, std::size_t room) {
    const OpenFile file = open_ready_file(packed_name);
    std::array<char, HEADER_BYTES> bytes{};
    const std::optional<ready_header> h = standing_header<Rec>(file, seal, flags, room, bytes);
    if (!h) return std::nullopt;
    return static_cast<std::size_t>((*h)[RECORDS]);
}

template <class Rec>
std::optional<ready_list> read_ready(const std::string& packed_name,
                                     const std::optional<PackedSeal>& seal, const ListFlags& flags,
                                     std::span<Rec> items) {
    using form = record_form<Rec>;
    const OpenFile file = open_ready_file(packed_name);
    std::array<char, HEADER_BYTES> header{};
    const std::optional<ready_header> standing =
        standing_header<Rec>(file, seal, flags, items.size(), header);
    if (!standing) return std::nullopt;
    const ready_header& h = *standing;
    const std::uint64_t records = h[RECORDS];
    const std::uint64_t text_size = h[TEXT_SIZE];

    ready_list read{allocate_text(text_size), static_cast<std::size_t>(records), {}, {}, {}};
    char* const text = read.text.buffer.get();
    const std::size_t text_bytes = text_size + LIST_BUFFER_SLACK;
    // The records as the file holds them are read into the end of the room of the records they
    // become (all of it while a record is no larger than its file form), and the text straight into
    // its buffer, in one read: record i is made over the bytes before the end of its own file form,
    // never over a later one.
    const std::size_t n = static_cast<std::size_t>(records);
    char* const room = reinterpret_cast<char*>(items.data());
    char* const stored = room + n * (sizeof(Rec) - form::BYTES);
    // Every record of the room is emptied again: the pool's free records stay empty.
    const auto fail = [&]() -> std::optional<ready_list> {
        std::fill(items.begin(), items.begin() + static_cast<std::ptrdiff_t>(n), Rec{});
        return std::nullopt;
    };
    if (!read_at(file.get(), {{stored, n * form::BYTES}, {text, text_bytes}}, HEADER_BYTES))
        return fail();
    // Summed a chunk at a time before its records are made over it.
    lane_hasher record_sum;
    for (std::size_t made = 0; made < n;) {
        const std::size_t end = std::min(n, made + RECORDS_AT_ONCE);
        record_sum.add(std::string_view(stored + made * form::BYTES, (end - made) * form::BYTES));
        for (; made < end; ++made) {
            const std::optional<Rec> r = form::make(stored + made * form::BYTES, text, text_bytes);
            if (!r) return fail();
            items[made] = *r;
        }
    }
    if (body_sum(lane_checksum(std::string_view(header.data(), 8 * BODY_HASH)), record_sum.sum(),
                 lane_checksum(std::string_view(text, text_bytes))) != h[BODY_HASH])
        return fail();
    // The index slots and the key summary stay in the file until they are first used.
    std::error_code error;
    const std::filesystem::path absolute =
        std::filesystem::absolute(ready_name_of(packed_name), error);
    const std::uint64_t slots_at = HEADER_BYTES + records * form::BYTES + text_bytes;
    if (h[INDEX_SLOTS] != 0 && !error)
        read.index = summed_words_place{absolute, slots_at,
                                        static_cast<std::size_t>(h[INDEX_SLOTS]), h[INDEX_SUM]};
    if (h[SUMMARY_WORDS] != 0 && !error) {
        const std::uint64_t prefixes_at = slots_at + 4 * h[INDEX_SLOTS];
        read.prefixes = summed_words_place{absolute, prefixes_at, static_cast<std::size_t>(records),
                                           h[SUMMARY_SUM]};
        read.triples = summed_words_place{absolute, prefixes_at + 8 * prefix_words(records),
                                          2 * key_letter_triples::WORDS, h[TRIPLES_SUM]};
    }
    read.text.size = static_cast<std::size_t>(text_size);
    return read;
}

}  // namespace

std::optional<std::size_t> ready_list_count(const std::string& packed_name,
                                            const std::optional<PackedSeal>& seal,
                                            const ListFlags& flags, std::size_t room) {
    return ready_count<arl_rec>(packed_name, seal, flags, room);
}

std::optional<std::size_t> ready_table_count(const std::string& packed_name,
                                             const std::optional<PackedSeal>& seal,
                                             const ListFlags& flags, std::size_t room) {
    return ready_count<arl3_rec>(packed_name, seal, flags, room);
}

std::optional<ready_list> read_ready_list(const std::string& packed_name,
                                          const std::optional<PackedSeal>& seal,
                                          const ListFlags& flags, std::span<arl_rec> items) {
    return read_ready(packed_name, seal, flags, items);
}

std::optional<ready_list> read_ready_list(const std::string& packed_name,
                                          const std::optional<PackedSeal>& seal,
                                          const ListFlags& flags, std::span<arl3_rec> items) {
    return read_ready(packed_name, seal, flags, items);
}

namespace {

// The kept places of exactly these records.
ready_index* ready_index_of(const arl_rec* items, std::size_t count) {
    const auto it = std::find_if(ready_indexes.begin(), ready_indexes.end(), [&](const auto& r) {
        return r.items == items && r.count == count;
    });
    return it == ready_indexes.end() ? nullptr : &*it;
}

// Forgets the kept places of some records once every one of them is taken.
void forget_when_taken(const ready_index* kept) {
    if (kept->place.words == 0 && kept->prefixes.words == 0 && kept->triples.words == 0)
        std::erase_if(ready_indexes, [&](const ready_index& r) { return &r == kept; });
}

// Reads the words kept at the place `kept` into `into`, which they must fill, and nothing is kept
// there after; false when none are kept there, or the file no longer holds them as it did.
template <class Number>
bool take_words(summed_words_place& kept, std::span<Number> into) {
    if (kept.words * sizeof(std::uint32_t) != into.size_bytes()) return false;
    const summed_words_place place = std::exchange(kept, {});
    return read_summed_words_into(place, {reinterpret_cast<char*>(into.data()), into.size_bytes()});
}

}  // namespace

std::optional<key_letter_triples> take_ready_key_triples(const arl_rec* items, std::size_t count) {
    ready_index* kept = ready_index_of(items, count);
    key_letter_triples triples;
    if (kept == nullptr) return std::nullopt;
    const bool read = take_words(kept->triples, std::span<std::uint64_t>(triples.words()));
    forget_when_taken(kept);
    if (!read) return std::nullopt;
    return triples;
}

std::optional<key_prefix_numbers> take_ready_key_prefixes(const arl_rec* items, std::size_t count) {
    ready_index* kept = ready_index_of(items, count);
    if (kept == nullptr) return std::nullopt;
    // Read over at once, so neither zeroed first nor on small pages.
    key_prefix_numbers prefixes(count);
    const bool read = take_words(kept->prefixes, std::span<std::uint32_t>(prefixes));
    forget_when_taken(kept);
    if (!read) return std::nullopt;
    return prefixes;
}

std::optional<summed_words_place> take_ready_index_place(const arl_rec* items, std::size_t count) {
    ready_index* kept = ready_index_of(items, count);
    if (kept == nullptr) return std::nullopt;
    summed_words_place place = std::exchange(kept->place, {});
    forget_when_taken(kept);
    return place;
}

index_slots take_ready_index(const arl_rec* items, std::size_t count) {
    const std::optional<summed_words_place> place = take_ready_index_place(items, count);
    // Read now, from a file that may have changed since: its sum must still be the header's.
    return place ? read_summed_words(*place) : index_slots{};
}
