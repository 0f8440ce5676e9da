// SPDX-License-Identifier: GPL-2.0-or-later
#include "morphology/full_form_file.h"

#include "foundation/base/file_handles.h"
#include "foundation/base/hashing.h"
#include "morphology/paradigms.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdio>
#include <cstring>
#include <limits>
#include <system_error>

namespace {

// The file: a header of HEADER_WORDS 64-bit numbers, then the records (RECORD_BYTES each), the
// analysis counts (a byte each, padded to 8), the lemma text, the forms and the group texts, each
// string ended by a NUL. Numbers are stored as this machine stores them; the magic word read back
// tells a file of another byte order.
constexpr std::array<char, 8> MAGIC = {'F', 'F', 'T', 'A', 'B', 'L', 'E', '\x01'};
enum header_word : std::size_t {
    MAGIC_WORD,
    VERSION,
    PARADIGMS,  // hash of the paradigm table the rows and group texts come from
    SOURCE_SIZE,
    SOURCE_HASH,  // of the packed lemma list's whole file
    RECORDS,
    LEMMA_LINES,
    LEMMA_BYTES,
    FORM_BYTES,
    GROUP_BYTES,
    BODY_HASH,  // of every byte after the header
    HEADER_WORDS
};
constexpr std::size_t HEADER_BYTES = HEADER_WORDS * 8;

// A record: offsets of its form, lemma and group text (NO_GROUP for none), its row and its slot.
constexpr std::size_t RECORD_BYTES = 16;
constexpr std::uint32_t NO_GROUP = std::numeric_limits<std::uint32_t>::max();

std::uint64_t read_u64(const char* p) {
    std::uint64_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

template <class T>
void put(std::string& out, T v) {
    char bytes[sizeof v];
    std::memcpy(bytes, &v, sizeof v);
    out.append(bytes, sizeof v);
}

template <class T>
T read_at(const char* p) {
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// A checksum of the bytes, four words at a time in four lanes so that a start-up reads the tens
// of megabytes of the table at memory speed. Each step is one-to-one on its lane, so a change in
// the words of one lane always changes the sum.
std::uint64_t checksum(std::string_view bytes) {
    constexpr std::uint64_t K = 0x9e3779b97f4a7c15u;
    std::array<std::uint64_t, 4> lane = {K, K ^ 1, K ^ 2, K ^ 3};
    const char* p = bytes.data();
    const std::size_t n = bytes.size();
    std::size_t i = 0;
    for (; i + 32 <= n; i += 32) {
        for (std::size_t j = 0; j < 4; ++j) {
            std::uint64_t x = (lane[j] ^ read_u64(p + i + 8 * j)) * K;
            lane[j] = x ^ (x >> 29);
        }
    }
    std::uint64_t tail = n;
    for (; i < n; ++i) tail = (tail ^ static_cast<unsigned char>(p[i])) * K;
    std::uint64_t h = mix_bits(tail);
    for (const std::uint64_t l : lane) h = mix_bits(h ^ l) + K;
    return h;
}

// What a table made with this program's paradigm table depends on: every row's name, label,
// cut, letter position and slot endings with their flags, and the limits of the group texts.
std::uint64_t paradigm_fingerprint() {
    std::string all;
    put(all, static_cast<std::uint64_t>(MAX_GROUP_TEXT));
    put(all, static_cast<std::uint64_t>(MAX_LEMMA_CHARS));
    put(all, static_cast<std::uint64_t>(MAX_ANALYSES));
    put(all, static_cast<std::int64_t>(bgtypesct));
    for (int t = 0; t < bgtypesct; ++t) {
        const bgtype_rec& row = bgtype_ar[static_cast<std::size_t>(t)];
        all += row.name;
        all += '\0';
        if (row.pos_label != nullptr) all += row.pos_label;
        all += '\0';
        put(all, row.cut);
        put(all, row.letterpos);
        put(all, row.suff_ct);
        for (std::int32_t s = 0; s < row.suff_ct; ++s) {
            for (const char16_t* e = row.suffs[s].ending; *e != 0; ++e) put(all, *e);
            put(all, char16_t{0});
            all += row.suffs[s].flag;
        }
    }
    return checksum(all);
}

// The whole file, mapped where it can be; nothing when it cannot be opened.
std::unique_ptr<FileBytes> map_file(const std::filesystem::path& file) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) return nullptr;
    const FilePtr opened(std::fopen(file.c_str(), "rb"));
    if (!opened) return nullptr;
    return std::make_unique<FileBytes>(opened.get());
}

std::size_t padded(std::size_t n) { return (n + 7) / 8 * 8; }

bool fits_offset(std::size_t n) { return n < NO_GROUP; }

}  // namespace

std::optional<std::string> full_form_file_bytes(std::span<const bgmul_rec> table,
                                                std::span<const char> lemma_text, int lemma_lines,
                                                std::string_view packed) {
    std::string forms;
    std::string groups;
    std::string records;
    std::string counts;
    records.reserve(table.size() * RECORD_BYTES);
    counts.reserve(padded(table.size()));
    const char* const lemmas = lemma_text.data();
    for (const bgmul_rec& r : table) {
        if (r.lemma < lemmas || r.lemma >= lemmas + lemma_text.size()) return std::nullopt;
        put(records, static_cast<std::uint32_t>(forms.size()));
        put(records, static_cast<std::uint32_t>(r.lemma - lemmas));
        forms += r.form;
        forms += '\0';
        if (r.group == nullptr) {
            put(records, NO_GROUP);
        } else {
            put(records, static_cast<std::uint32_t>(groups.size()));
            groups += r.group;
            groups += '\0';
        }
        put(records, r.type);
        put(records, r.slot);
        counts += static_cast<char>(r.count);
        if (!fits_offset(forms.size()) || !fits_offset(groups.size())) return std::nullopt;
    }
    if (!fits_offset(lemma_text.size()) || lemma_text.empty() || lemma_text.back() != '\0')
        return std::nullopt;
    counts.resize(padded(counts.size()), '\0');

    std::string body = records + counts;
    body.append(lemma_text.data(), lemma_text.size());
    body += forms;
    body += groups;

    std::string out;
    out.append(MAGIC.data(), MAGIC.size());
    put(out, FULL_FORM_TABLE_VERSION);
    put(out, paradigm_fingerprint());
    put(out, static_cast<std::uint64_t>(packed.size()));
    put(out, checksum(packed));
    put(out, static_cast<std::uint64_t>(table.size()));
    put(out, static_cast<std::uint64_t>(lemma_lines));
    put(out, static_cast<std::uint64_t>(lemma_text.size()));
    put(out, static_cast<std::uint64_t>(forms.size()));
    put(out, static_cast<std::uint64_t>(groups.size()));
    put(out, checksum(body));
    out += body;
    return out;
}

std::optional<std::string> load_full_form_file(const std::filesystem::path& file,
                                               std::string_view packed) {
    std::unique_ptr<FileBytes> mapped = map_file(file);
    if (!mapped) return "it cannot be read";
    const std::string_view all = mapped->bytes();
    if (all.size() < HEADER_BYTES || std::memcmp(all.data(), MAGIC.data(), MAGIC.size()) != 0)
        return "it is no full-form table";
    std::array<std::uint64_t, HEADER_WORDS> h{};
    for (std::size_t w = 0; w < HEADER_WORDS; ++w) h[w] = read_u64(all.data() + 8 * w);
    if (h[VERSION] != FULL_FORM_TABLE_VERSION) return "it is of another version";
    if (h[PARADIGMS] != paradigm_fingerprint()) return "it was made for other paradigms";
    if (h[SOURCE_SIZE] != packed.size() || h[SOURCE_HASH] != checksum(packed))
        return "it was made from another lemma list";
    // Each part is below 4 GiB (its offsets are 32-bit), so the sum cannot wrap.
    const std::uint64_t limit = NO_GROUP;
    const auto most_records = static_cast<std::uint64_t>(std::numeric_limits<int>::max());
    if (h[RECORDS] > most_records || h[LEMMA_LINES] > most_records || h[LEMMA_BYTES] > limit ||
        h[FORM_BYTES] > limit || h[GROUP_BYTES] > limit || h[RECORDS] == 0)
        return "its numbers are out of range";
    const auto count = static_cast<std::size_t>(h[RECORDS]);
    const std::size_t lemma_at = HEADER_BYTES + count * RECORD_BYTES + padded(count);
    const std::size_t form_at = lemma_at + h[LEMMA_BYTES];
    const std::size_t group_at = form_at + h[FORM_BYTES];
    const std::size_t end = group_at + h[GROUP_BYTES];
    if (all.size() != end) return "it is not as long as its numbers state";
    if (checksum(all.substr(HEADER_BYTES)) != h[BODY_HASH]) return "its checksum does not match";
    // Every string part ends with a NUL, so an offset inside a part starts a NUL-ended string.
    const auto ends_with_nul = [&](std::size_t from, std::size_t to) {
        return to == from || all[to - 1] == '\0';
    };
    if (h[LEMMA_BYTES] == 0 || h[FORM_BYTES] == 0 || !ends_with_nul(lemma_at, form_at) ||
        !ends_with_nul(form_at, group_at) || !ends_with_nul(group_at, end))
        return "a part of it does not end with a NUL";

    const char* const base = all.data();
    const char* record = base + HEADER_BYTES;
    const char* counts = record + count * RECORD_BYTES;
    std::vector<bgmul_rec> table(count);
    for (std::size_t i = 0; i < count; ++i, record += RECORD_BYTES) {
        const auto form = read_at<std::uint32_t>(record);
        const auto lemma = read_at<std::uint32_t>(record + 4);
        const auto group = read_at<std::uint32_t>(record + 8);
        const auto type = read_at<std::uint16_t>(record + 12);
        const auto slot = read_at<std::uint16_t>(record + 14);
        if (form >= h[FORM_BYTES] || lemma >= h[LEMMA_BYTES] ||
            (group != NO_GROUP && group >= h[GROUP_BYTES]) || type >= bgtypesct)
            return "a record points outside it";
        table[i] = {base + form_at + form,
                    base + lemma_at + lemma,
                    group == NO_GROUP ? nullptr : base + group_at + group,
                    static_cast<std::uint8_t>(counts[i]),
                    type,
                    slot};
    }
    bgmul_bottom = std::move(table);
    bgmul_ct = static_cast<int>(count);
    ++bgmul_generation;
    gl_a2_ct = static_cast<int>(h[LEMMA_LINES]);
    bgmul_file = std::move(mapped);
    return std::nullopt;
}
