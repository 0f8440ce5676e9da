// SPDX-License-Identifier: GPL-2.0-or-later
#include "morphology/full_form_file.h"

#include "foundation/base/file_handles.h"
#include "foundation/base/hashing.h"
#include "foundation/base/machine_bytes.h"
#include "foundation/text/lowered_index.h"
#include "foundation/base/memory.h"
#include "morphology/paradigms.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <system_error>
#include <string_view>
#include <utility>
#include <vector>

#include <sys/mman.h>
#include <sys/stat.h>

namespace {

// The file: a header of HEADER_WORDS 64-bit numbers, then the records as they lie in memory
// (RECORD_BYTES each, their offsets into the strings that follow), the strings of the table as
// its string store holds them (the lemma text, then the forms, each ended by a NUL, a form of two
// or more analyses after the others of its analyses, then the forms shared with the main list),
// and the slots of the index of the forms.
// Numbers are stored as this machine stores them; the magic word read back tells a file of
// another byte order.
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
    FORM_BYTES,      // of the forms and the other analyses before them
    FORM_SLOTS,      // 32-bit slots of the index of the forms, after the forms
    FORM_SLOTS_SUM,  // lane_checksum of those slots, read only when the index is first used
    SHARED_BYTES,    // of the forms shared with the main list, after the others
    SHARED_SUM,      // lane_checksum of them
    BODY_HASH,  // of every byte of the file before the shared forms but its own (file_checksum)
    HEADER_WORDS
};
constexpr std::size_t HEADER_BYTES = HEADER_WORDS * 8;

constexpr std::size_t RECORD_BYTES = sizeof(bgmul_rec);
// Every offset into the strings stays below this.
constexpr std::uint32_t MOST_OFFSET = std::numeric_limits<std::uint32_t>::max();
// The records are read this many at a time.
constexpr std::size_t RECORDS_AT_ONCE = 32768;

// The checksum of a file, stored in its header word BODY_HASH: of the header words before it and
// of every byte after the header up to body_end, where the shared forms and then the slots of the
// index begin (their own sums are header words), so that a changed number of the header is found
// too.
std::uint64_t file_checksum(std::string_view file, std::size_t body_end) {
    return lane_checksum(file.substr(0, 8 * BODY_HASH)) ^
           lane_checksum(file.substr(HEADER_BYTES, body_end - HEADER_BYTES));
}

// What a table made with this program's paradigm table depends on: every row's name, label,
// cut, letter position and slot endings with their flags, and the limits of the group texts.
std::uint64_t paradigm_fingerprint() {
    std::string all;
    append_number(all, static_cast<std::uint64_t>(MAX_GROUP_TEXT));
    append_number(all, static_cast<std::uint64_t>(MAX_LEMMA_CHARS));
    append_number(all, static_cast<std::uint64_t>(MAX_ANALYSES));
    append_number(all, static_cast<std::int64_t>(bgtypesct));
    for (int t = 0; t < bgtypesct; ++t) {
        const bgtype_rec& row = bgtype_ar[static_cast<std::size_t>(t)];
        all += row.name;
        all += '\0';
        if (row.pos_label != nullptr) all += row.pos_label;
        all += '\0';
        append_number(all, row.cut);
        append_number(all, row.letterpos);
        append_number(all, row.suff_ct);
        for (std::int32_t s = 0; s < row.suff_ct; ++s) {
            for (const char16_t* e = row.suffs[s].ending; *e != 0; ++e) append_number(all, *e);
            append_number(all, char16_t{0});
            all += row.suffs[s].flag;
        }
    }
    return lane_checksum(all);
}

bool fits_offset(std::size_t n) { return n < MOST_OFFSET; }

}  // namespace

std::optional<std::string> full_form_file_bytes(std::span<const bgmul_rec> table,
                                                std::span<const char> lemma_text, int lemma_lines,
                                                std::string_view packed,
                                                std::string_view shared_forms) {
    if (!fits_offset(lemma_text.size()) || lemma_text.empty() || lemma_text.back() != '\0')
        return std::nullopt;
    // Where each record's key starts in shared_forms: only forms of exactly one key a record.
    std::vector<std::size_t> key_at;
    if (!shared_forms.empty() && shared_forms.back() == '\0') {
        for (std::size_t at = 0; at < shared_forms.size(); at = shared_forms.find('\0', at) + 1)
            key_at.push_back(at);
        if (key_at.size() != table.size()) key_at.clear();
    }
    const std::string_view shared = key_at.empty() ? std::string_view() : shared_forms;
    std::string forms;
    std::vector<bgmul_rec> kept_records;
    kept_records.reserve(table.size());
    std::vector<std::size_t> in_shared;  // the records whose forms are read among the shared ones
    const char* const lemmas = lemma_text.data();
    const auto lemma_offset = [&](const char* lemma) -> std::optional<std::uint32_t> {
        if (std::less<>{}(lemma, lemmas) || !std::less<>{}(lemma, lemmas + lemma_text.size()))
            return std::nullopt;
        return static_cast<std::uint32_t>(lemma - lemmas);
    };
    for (std::size_t n = 0; n < table.size(); ++n) {
        const bgmul_rec& r = table[n];
        const std::optional<std::uint32_t> lemma = lemma_offset(bgmul_lemma(r));
        if (!lemma) return std::nullopt;
        bgmul_rec kept = r;
        kept.lemma_at = *lemma;
        const std::string_view form = bgmul_form(r);
        if (bgmul_other_count(r) == 0 && !shared.empty() &&
            form == std::string_view(shared.data() + key_at[n])) {
            kept.form_at = static_cast<std::uint32_t>(key_at[n]);  // moved past the forms below
            in_shared.push_back(n);
            kept_records.push_back(kept);
            continue;
        }
        for (std::size_t k = 0; k < bgmul_other_count(r); ++k) {
            bgmul_other other = bgmul_other_at(bgmul_strings, r, k);
            const std::optional<std::uint32_t> at = lemma_offset(bgmul_strings + other.lemma_at);
            if (!at) return std::nullopt;
            other.lemma_at = *at;
            append_other_analysis(forms, other);
        }
        kept.form_at = static_cast<std::uint32_t>(lemma_text.size() + forms.size());
        forms += form;
        forms += '\0';
        if (!fits_offset(lemma_text.size() + forms.size())) return std::nullopt;
        kept_records.push_back(kept);
    }
    const std::size_t shared_start = lemma_text.size() + forms.size();
    if (!fits_offset(shared_start + shared.size())) return std::nullopt;
    for (const std::size_t n : in_shared)
        kept_records[n].form_at += static_cast<std::uint32_t>(shared_start);

    std::string body(reinterpret_cast<const char*>(kept_records.data()),
                     kept_records.size() * sizeof(bgmul_rec));
    body.append(lemma_text.data(), lemma_text.size());
    body += forms;
    body += shared;
    lowered_index index;
    index.build(static_cast<std::int32_t>(table.size()),
                [&](std::int32_t n) { return bgmul_form(table[static_cast<std::size_t>(n)]); });
    const index_slots& slots = index.slots();
    const std::string_view slot_bytes(reinterpret_cast<const char*>(slots.data()),
                                      slots.size() * sizeof(std::uint32_t));
    body += slot_bytes;

    std::string out;
    out.append(MAGIC.data(), MAGIC.size());
    append_number(out, FULL_FORM_TABLE_VERSION);
    append_number(out, paradigm_fingerprint());
    append_number(out, static_cast<std::uint64_t>(packed.size()));
    append_number(out, lane_checksum(packed));
    append_number(out, static_cast<std::uint64_t>(table.size()));
    append_number(out, static_cast<std::uint64_t>(lemma_lines));
    append_number(out, static_cast<std::uint64_t>(lemma_text.size()));
    append_number(out, static_cast<std::uint64_t>(forms.size()));
    append_number(out, static_cast<std::uint64_t>(slots.size()));
    append_number(out, lane_checksum(slot_bytes));
    append_number(out, static_cast<std::uint64_t>(shared.size()));
    append_number(out, lane_checksum(shared));
    append_number(out, std::uint64_t{0});
    out += body;
    const std::uint64_t sum = file_checksum(out, out.size() - slot_bytes.size() - shared.size());
    std::memcpy(out.data() + 8 * BODY_HASH, &sum, sizeof sum);
    return out;
}

namespace {

// A table file larger than this is damaged and is not read: the table of the whole Bulgarian lemma
// list takes some tens of megabytes.
constexpr std::uint64_t MOST_TABLE_BYTES = std::uint64_t{4} << 30;

// Where the parts of a table file lie, as its header states them.
struct table_layout {
    std::array<std::uint64_t, HEADER_WORDS> h{};
    std::size_t count = 0;
    std::size_t lemma_at = 0;
    std::size_t form_at = 0;
    std::size_t shared_at = 0;
    std::size_t slots_at = 0;
    std::size_t end = 0;
};

full_form_file_fault table_damaged(std::string reason) { return {std::move(reason), true}; }
full_form_file_fault table_for_other(std::string reason) { return {std::move(reason), false}; }

// The layout of a file whose first HEADER_BYTES bytes are `header`, when it is the table of the
// packed lemma list `packed`; otherwise why not.
std::optional<full_form_file_fault> check_header(std::string_view header, std::string_view packed,
                                                 table_layout& layout) {
    std::array<std::uint64_t, HEADER_WORDS>& h = layout.h;
    for (std::size_t w = 0; w < HEADER_WORDS; ++w)
        h[w] = number_at<std::uint64_t>(header.data() + 8 * w);
    if (h[VERSION] != FULL_FORM_TABLE_VERSION) return table_for_other("it is of another version");
    if (h[PARADIGMS] != paradigm_fingerprint())
        return table_for_other("it was made for other paradigms");
    if (h[SOURCE_SIZE] != packed.size() || h[SOURCE_HASH] != lane_checksum(packed))
        return table_for_other("it was made from another lemma list");
    // Each part is below 4 GiB (its offsets are 32-bit), so the sum cannot wrap.
    const std::uint64_t limit = MOST_OFFSET;
    const auto most_records = static_cast<std::uint64_t>(std::numeric_limits<int>::max());
    if (h[RECORDS] > most_records || h[LEMMA_LINES] > most_records || h[LEMMA_BYTES] > limit ||
        h[FORM_BYTES] > limit - h[LEMMA_BYTES] ||
        h[SHARED_BYTES] > limit - h[LEMMA_BYTES] - h[FORM_BYTES] || h[RECORDS] == 0 ||
        h[FORM_SLOTS] > limit)
        return table_damaged("its numbers are out of range");
    layout.count = static_cast<std::size_t>(h[RECORDS]);
    layout.lemma_at = HEADER_BYTES + layout.count * RECORD_BYTES;
    layout.form_at = layout.lemma_at + h[LEMMA_BYTES];
    layout.shared_at = layout.form_at + h[FORM_BYTES];
    layout.slots_at = layout.shared_at + h[SHARED_BYTES];
    layout.end = layout.slots_at + sizeof(std::uint32_t) * h[FORM_SLOTS];
    return std::nullopt;
}

// Room for the file's bytes, on large pages where the system gives them: filling some tens of
// megabytes of fresh small pages costs a page fault each, several times the reading itself.
full_form_bytes table_buffer(std::size_t bytes) {
    return full_form_bytes(static_cast<char*>(large_page_block(bytes)));
}

// A table file being read: its header, its strings (lemma text and forms, from layout.lemma_at
// on, the shared forms too unless they are the main list's keys) in memory, and the file still
// open at its records.
struct read_table {
    std::array<char, HEADER_BYTES> header{};
    full_form_bytes bytes;    // the strings
    std::string_view shared;  // the shared forms, in bytes or the main list's keys
    // The main list's keys, whose sum was compared with the file's before they were taken.
    bool shared_are_keys = false;
    table_layout layout;
    FilePtr file;
};

// The strings of the file read into memory, after its header and its length were found to fit the
// packed lemma list `packed`; the records are read after them, a chunk at a time, and checked
// where they stay. The table is read, never mapped: a file cut or rewritten while the
// program runs must not take the records' strings away from under them.
std::optional<full_form_file_fault> read_table_file(const std::filesystem::path& file,
                                                    std::string_view packed,
                                                    std::optional<std::string_view> main_keys,
                                                    read_table& out) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) return table_damaged("it cannot be read");
    FilePtr opened(std::fopen(file.c_str(), "rb"));
    struct stat status {};
    if (!opened || fstat(fileno(opened.get()), &status) != 0)
        return table_damaged("it cannot be read");
    std::array<char, HEADER_BYTES>& header = out.header;
    const std::size_t got_header = std::fread(header.data(), 1, header.size(), opened.get());
    if (got_header < MAGIC.size() || std::memcmp(header.data(), MAGIC.data(), MAGIC.size()) != 0)
        return table_damaged("it is no full-form table");
    if (got_header < HEADER_BYTES) return table_damaged("it is not as long as its numbers state");
    table_layout& layout = out.layout;
    if (std::optional<full_form_file_fault> fault =
            check_header(std::string_view(header.data(), header.size()), packed, layout))
        return fault;
    if (static_cast<std::uint64_t>(status.st_size) != layout.end)
        return table_damaged("it is not as long as its numbers state");
    if (layout.end > MOST_TABLE_BYTES)
        return table_damaged("it is larger than any full-form table");
    // The strings; the shared forms only when the main list's keys are not those very bytes, and
    // the slots of the index when the index is first used. A file cut while it is read is as
    // damaged as one cut before.
    const std::uint64_t shared_bytes = layout.slots_at - layout.shared_at;
    const bool keys_are_shared =
        shared_bytes != 0 && main_keys && main_keys->size() == shared_bytes &&
        lane_checksum(*main_keys) == number_at<std::uint64_t>(header.data() + 8 * SHARED_SUM);
    const std::size_t strings =
        (keys_are_shared ? layout.shared_at : layout.slots_at) - layout.lemma_at;
    out.bytes = table_buffer(strings);
    out.shared_are_keys = keys_are_shared;
    out.shared = keys_are_shared
                     ? *main_keys
                     : std::string_view(out.bytes.get() + (layout.shared_at - layout.lemma_at),
                                        shared_bytes);
    if (std::fseek(opened.get(), static_cast<long>(layout.lemma_at), SEEK_SET) != 0 ||
        std::fread(out.bytes.get(), 1, strings, opened.get()) != strings ||
        std::fseek(opened.get(), static_cast<long>(HEADER_BYTES), SEEK_SET) != 0)
        return table_damaged("it is not as long as its numbers state");
    if (std::ferror(opened.get())) return table_damaged("it cannot be read");
    out.file = FilePtr(opened.release());
    return std::nullopt;
}

}  // namespace

void reseal_full_form_file(std::string& bytes) {
    if (bytes.size() < HEADER_BYTES) return;
    // The slots and the shared forms after the body.
    const std::uint64_t after =
        sizeof(std::uint32_t) * number_at<std::uint64_t>(bytes.data() + 8 * FORM_SLOTS) +
        number_at<std::uint64_t>(bytes.data() + 8 * SHARED_BYTES);
    if (after > bytes.size() - HEADER_BYTES) return;
    const std::uint64_t sum = file_checksum(bytes, bytes.size() - after);
    std::memcpy(bytes.data() + 8 * BODY_HASH, &sum, sizeof sum);
}

std::optional<full_form_file_fault> load_full_form_file(const std::filesystem::path& file,
                                                        std::string_view packed,
                                                        std::optional<std::string_view> main_keys) {
    read_table table;
    if (std::optional<full_form_file_fault> fault = read_table_file(file, packed, main_keys, table))
        return fault;
    const table_layout& layout = table.layout;
    const std::array<std::uint64_t, HEADER_WORDS>& h = layout.h;
    const std::size_t count = layout.count;
    // The strings as the file holds them from layout.lemma_at on: the table's string store, whose
    // offsets the records hold. A file is smaller than MOST_TABLE_BYTES, so they fit 32 bits.
    static_assert(MOST_TABLE_BYTES - HEADER_BYTES <= MAX_TABLE_STRINGS);
    const char* const strings = table.bytes.get();
    // The strings up to the shared forms, which have a sum of their own.
    const std::string_view all(strings, layout.shared_at - layout.lemma_at);
    const std::string_view shared = table.shared;
    const std::uint64_t lemma_bytes = h[LEMMA_BYTES];
    // A record whose strings lie in their parts, with rows and slots the table has, and so the
    // other analyses before its form; a shared form has none.
    const auto sound = [&](const bgmul_rec& r) {
        // Rows stop at bgtypesct, below MAX_RECORD_ROWS; no row has MAX_RECORD_SLOTS slots.
        if (r.form_at < lemma_bytes || r.lemma_at >= lemma_bytes || r.type < 0 ||
            r.type >= bgtypesct || r.slot < 0)
            return false;
        const std::size_t others = bgmul_other_count(r);
        if (r.form_at >= all.size()) return others == 0 && r.form_at - all.size() < shared.size();
        if (r.form_at - lemma_bytes < OTHER_ANALYSIS_BYTES * others) return false;
        for (std::size_t k = 0; k < others; ++k) {
            const bgmul_other o = bgmul_other_at(strings, r, k);
            if (o.lemma_at >= lemma_bytes || o.type >= bgtypesct || o.slot >= MAX_RECORD_SLOTS)
                return false;
        }
        return true;
    };

    // The records, read straight into the table a chunk at a time, summed in the file's order
    // (the records, then the strings) and checked where they lie; a fault found in them is told
    // only when the sum holds.
    full_form_records records;
    records.resize(count);
    lane_hasher body;
    std::optional<full_form_file_fault> record_fault;
    for (std::size_t first = 0; first < count; first += RECORDS_AT_ONCE) {
        const std::size_t n = std::min(RECORDS_AT_ONCE, count - first);
        bgmul_rec* const chunk = records.data() + first;
        if (std::fread(chunk, RECORD_BYTES, n, table.file.get()) != n)
            return table_damaged("it is not as long as its numbers state");
        body.add(std::string_view(reinterpret_cast<const char*>(chunk), n * RECORD_BYTES));
        if (!record_fault && !std::all_of(chunk, chunk + n, sound))
            record_fault = table_damaged("a record points outside it");
    }
    table.file.reset();
    body.add(all);
    if ((lane_checksum(std::string_view(table.header.data(), 8 * BODY_HASH)) ^ body.sum()) !=
        h[BODY_HASH])
        return table_damaged("its checksum does not match");
    // Every string part ends with a NUL, so an offset inside a part starts a NUL-ended string.
    const auto ends_with_nul = [&](std::size_t from, std::size_t to) {
        return to == from || all[to - layout.lemma_at - 1] == '\0';
    };
    // The shared forms read from the file are checked by their own sum; the main list's keys gave
    // it before they were taken for them.
    if (!table.shared_are_keys && lane_checksum(shared) != h[SHARED_SUM])
        return table_damaged("its checksum does not match");
    if (h[LEMMA_BYTES] == 0 || h[FORM_BYTES] + h[SHARED_BYTES] == 0 ||
        !ends_with_nul(layout.lemma_at, layout.form_at) ||
        !ends_with_nul(layout.form_at, layout.shared_at) ||
        (!shared.empty() && shared.back() != '\0'))
        return table_damaged("a part of it does not end with a NUL");
    if (record_fault) return record_fault;
    bgmul_bottom = std::move(records);
    bgmul_ct = static_cast<int>(count);
    ++bgmul_generation;
    bgmul_rows_generation = bgmul_generation;
    gl_a2_ct = static_cast<int>(h[LEMMA_LINES]);
    std::error_code error;
    bgmul_form_index = {{std::filesystem::absolute(file, error), layout.slots_at,
                         static_cast<std::size_t>(h[FORM_SLOTS]), h[FORM_SLOTS_SUM]},
                        bgmul_generation};
    if (error) bgmul_form_index = {};
    bgmul_file = std::move(table.bytes);
    bgmul_strings = bgmul_file.get();
    bgmul_shared = shared.data();
    bgmul_shared_at = static_cast<std::uint32_t>(all.size());
    return std::nullopt;
}

index_slots take_form_index_slots() {
    const full_form_index_place taken = std::move(bgmul_form_index);
    bgmul_form_index = {};
    if (taken.generation != bgmul_generation) return {};
    return read_summed_words(taken.place);
}
