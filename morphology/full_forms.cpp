// SPDX-License-Identifier: GPL-2.0-or-later
// morphology/full_forms.cpp: the lemma list and the full-form table that start-up builds from it.
#include "morphology/full_forms.h"

#include "foundation/text/strings.h"
#include "morphology/full_form_file.h"

#include "foundation/text/case_tables.h"
#include "foundation/text/paradigm_form.h"
#include "foundation/base/messages.h"
#include "foundation/store/codec.h"
#include "foundation/base/encoding.h"
#include "foundation/files/list_text.h"
#include "foundation/files/settings.h"
#include "foundation/store/word_store.h"
#include "platform/fatal.h"
#include "platform/message_box.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <utility>

// Every row a lemma line can name fits a record.
static_assert(BGTYPE_ROWS <= MAX_RECORD_ROWS);

namespace {

void show_box(std::string_view text_cp1251) { oops_box(nullptr, cp1251_to_utf16(text_cp1251)); }

[[noreturn]] void end_program(std::string_view reason_cp1251) {
    platform::fatal_exit(-1, cp1251_to_utf8(reason_cp1251));
}

// ---- endings of every row in Windows-1251, made once per build of the table ----

struct slot_ending {
    std::string text;
    bool generated;  // not "-" and not flag 2
};
using row_endings = std::vector<std::vector<slot_ending>>;

row_endings convert_endings() {
    row_endings rows(static_cast<std::size_t>(bgtypesct));
    for (int t = 0; t < bgtypesct; ++t) {
        const bgtype_rec& row = bgtype_ar[static_cast<std::size_t>(t)];
        auto& slots = rows[static_cast<std::size_t>(t)];
        slots.reserve(static_cast<std::size_t>(row.suff_ct));
        for (std::int32_t s = 0; s < row.suff_ct; ++s) {
            const bgtype_suff_rec& suff = row.suffs[s];
            const bool no_form = NO_FORM_ENDING == suff.ending;
            slots.push_back({utf16_to_cp1251(suff.ending), !no_form && suff.flag != 2});
        }
    }
    return rows;
}

// The endings of every row, converted once while the rows keep their slot tables and counts: the
// endings themselves are compiled in, so rows with the same slot tables have the same endings.
const row_endings& table_endings() {
    static row_endings converted;
    static std::vector<std::pair<const bgtype_suff_rec*, std::int32_t>> converted_for;
    std::vector<std::pair<const bgtype_suff_rec*, std::int32_t>> rows;
    rows.reserve(static_cast<std::size_t>(bgtypesct));
    for (int t = 0; t < bgtypesct; ++t) {
        const bgtype_rec& row = bgtype_ar[static_cast<std::size_t>(t)];
        rows.emplace_back(row.suffs, row.suff_ct);
    }
    if (rows != converted_for) {
        converted = convert_endings();
        converted_for = std::move(rows);
    }
    return converted;
}

// ---- the lines of a lemma text ----

struct lemma_line {
    std::size_t lemma_at;  // offset of the lemma in the text
    std::string_view lemma;
    std::string_view type_name;
};

// Calls f for every non-empty line of text up to its end or its first NUL. A line without a blank
// is all lemma and has an empty type name.
template <class F>
int for_each_lemma_line(std::string_view text, F&& f) {
    const std::size_t end = std::min(text.find('\0'), text.size());
    int lines = 0;
    std::size_t pos = 0;
    while (pos < end) {
        if (text[pos] == '\n') {
            ++pos;
            continue;
        }
        const std::size_t lf = std::min(text.find('\n', pos), end);
        const std::string_view line = text.substr(pos, lf - pos);
        const std::size_t blank = line.find(' ');
        if (blank == std::string_view::npos)
            f(lemma_line{pos, line, {}});
        else
            f(lemma_line{pos, line.substr(0, blank), line.substr(blank + 1)});
        ++lines;
        // Past the LF: the generator may have put a NUL in its place.
        pos = lf + 1;
    }
    return lines;
}

// Calls f(slot, form) for every form that the line's lemma gets in its row.
template <class F>
void for_each_form(const row_endings& endings, std::string_view lemma, int type, std::string& form,
                   F&& f) {
    if (static_cast<std::size_t>(type) >= endings.size()) return;
    const bgtype_rec& row = bgtype_ar[static_cast<std::size_t>(type)];
    const auto& slots = endings[static_cast<std::size_t>(type)];
    const std::string_view widened = lemma.substr(0, MAX_LEMMA_CHARS);
    // A record holds no slot from MAX_RECORD_SLOTS on; the compiled rows have far fewer.
    const std::size_t kept = std::min(slots.size(), static_cast<std::size_t>(MAX_RECORD_SLOTS));
    for (std::size_t s = 0; s < kept; ++s) {
        if (!slots[s].generated) continue;
        make_bg_form(widened, row, slots[s].text, form);
        f(static_cast<int>(s), std::string_view(form));
    }
}

int row_of_line(std::string_view type_name, std::string_view unknown_message) {
    const int type = find_bgtype(type_name);
    if (type >= 0) return type;
    show_box(unknown_message);
    return BGTYPE_UNCLASSIFIED;
}

// ---- sorting ----

// The buckets of the sort: the first two lowered bytes of a form; for few records only the first,
// so that a small table does not walk 65,536 mostly empty buckets. Either way the buckets stand in
// the order of cmp_alpha_bg.
constexpr std::size_t BUCKETS = std::size_t{1} << 16;
constexpr std::size_t FEW_BUCKETS = std::size_t{1} << 8;
// Lemma texts and record counts below these sort in FEW_BUCKETS buckets.
constexpr std::size_t SMALL_LEMMA_TEXT = 64 * 1024;
constexpr std::size_t SMALL_TABLE = 16 * 1024;
std::size_t bucket_of(const char* form, std::size_t buckets) {
    const unsigned first = to_lower_cp1251(static_cast<unsigned char>(form[0]));
    if (buckets == FEW_BUCKETS) return first;
    const unsigned second = first == 0 ? 0 : to_lower_cp1251(static_cast<unsigned char>(form[1]));
    return (first << 8) | second;
}

// Where each bucket starts, from the number of entries in each (count[b + 1] for bucket b):
// the sums in place, count[b] then the start of bucket b and its last entry the whole.
template <class T>
void sum_up(std::vector<T>& count) {
    for (std::size_t b = 1; b < count.size(); ++b) count[b] += count[b - 1];
}

// The order of cmp_alpha_bg.
bool form_less(const bgmul_rec& a, const bgmul_rec& b) {
    if (const int c = compare_nocase_z(bgmul_form(a), bgmul_form(b)); c != 0) return c < 0;
    if (a.type != b.type) return a.type < b.type;
    return a.slot < b.slot;
}

// Sorts each bucket of records (records of one bucket between starts[b] and starts[b + 1]) with
// sort(first, last). A bucket is small and its forms stand near each other, so each is sorted in
// the cache.
template <class Sort>
void sort_buckets(full_form_records& records, const std::vector<std::uint32_t>& starts,
                  Sort&& sort) {
    for (std::size_t b = 0; b + 1 < starts.size(); ++b) {
        if (starts[b + 1] - starts[b] >= 2)
            sort(records.begin() + starts[b], records.begin() + starts[b + 1]);
    }
}

// The records of every line, each put straight into its bucket (a bucket's records in the order
// they are made, their forms side by side), then every bucket sorted: the table in the order of
// cmp_alpha_bg without a second array of records. The forms go into text after the lemma text,
// each lemma ends in place where its blank (or LF) was, and the records hold offsets into text,
// which keeps room for spare_bytes more. A first walk over the lines counts the records and form
// bytes of every bucket. Returns the number of lines.
int generate_sorted_records(std::vector<char>& text, full_form_records& out,
                            std::size_t spare_bytes) {
    const row_endings& endings = table_endings();
    std::string form;
    const std::size_t lemma_bytes = text.size();
    const std::size_t buckets = lemma_bytes < SMALL_LEMMA_TEXT ? FEW_BUCKETS : BUCKETS;
    std::vector<std::uint32_t> starts(buckets + 1, 0);
    std::vector<std::size_t> byte_starts(buckets + 1, 0);
    // The row of every line as find_bgtype gives it; the box about an unknown name comes on the
    // second walk, as row_of_line shows it.
    std::vector<int> found_rows;
    for_each_lemma_line(std::string_view(text.data(), lemma_bytes), [&](const lemma_line& line) {
        const int found = find_bgtype(line.type_name);
        found_rows.push_back(found);
        const int type = found >= 0 ? found : BGTYPE_UNCLASSIFIED;
        for_each_form(endings, line.lemma, type, form, [&](int, std::string_view f) {
            const std::size_t b = bucket_of(form.c_str(), buckets);
            ++starts[b + 1];
            byte_starts[b + 1] += f.size() + 1;
        });
    });
    sum_up(starts);
    sum_up(byte_starts);
    // Sources are checked against this before they are read; a text made elsewhere is not.
    if (lemma_bytes + byte_starts.back() + spare_bytes >= MAX_TABLE_STRINGS)
        end_program("the lemma list makes more text than the full-form table holds");
    out.assign(starts.back(), bgmul_rec{});
    text.reserve(lemma_bytes + byte_starts.back() + spare_bytes);
    text.resize(lemma_bytes + byte_starts.back());
    char* const base = text.data();
    std::vector<std::uint32_t> next(starts.begin(), starts.end() - 1);
    std::vector<std::size_t> next_byte(byte_starts.begin(), byte_starts.end() - 1);
    std::size_t line_number = 0;
    const std::string_view all(base, lemma_bytes);
    const int lines = for_each_lemma_line(all, [&](const lemma_line& line) {
        const int found = found_rows[line_number++];
        const int type = found >= 0 ? found : row_of_line(line.type_name, "DDD");
        // The lemma ends in place at its blank, or at the LF of a line without one.
        const std::size_t lemma_end = line.lemma_at + line.lemma.size();
        if (lemma_end < lemma_bytes) base[lemma_end] = '\0';
        for_each_form(endings, line.lemma, type, form, [&](int slot, std::string_view f) {
            const std::size_t b = bucket_of(form.c_str(), buckets);
            // Both walks make the same forms from the same lines; a bucket is never overfilled.
            if (next[b] == starts[b + 1]) return;
            const std::size_t at = lemma_bytes + next_byte[b];
            std::memcpy(base + at, f.data(), f.size());
            base[at + f.size()] = '\0';
            next_byte[b] += f.size() + 1;
            bgmul_rec& r = out[next[b]++];
            r = {static_cast<std::uint32_t>(at), static_cast<std::uint32_t>(line.lemma_at), 1, type,
                 slot};
        });
    });
    // Records that cmp_alpha_bg calls equal come from different lines, whose lemmas stand in the
    // text in the order the records were made: with the lemma last, the order is whole and equals
    // the stable one.
    sort_buckets(out, starts, [base](auto first, auto last) {
        std::sort(first, last, [base](const bgmul_rec& a, const bgmul_rec& b) {
            if (const int c = compare_nocase_z(base + a.form_at, base + b.form_at); c != 0)
                return c < 0;
            if (a.type != b.type) return a.type < b.type;
            if (a.slot != b.slot) return a.slot < b.slot;
            return a.lemma_at < b.lemma_at;
        });
    });
    return lines;
}

}  // namespace

// The records are dealt out to their buckets in their order, and each bucket is sorted on its own.
void sort_full_forms(full_form_records& records) {
    const std::size_t buckets = records.size() < SMALL_TABLE ? FEW_BUCKETS : BUCKETS;
    std::vector<std::uint32_t> starts(buckets + 1, 0);
    for (const bgmul_rec& r : records) ++starts[bucket_of(bgmul_form(r), buckets) + 1];
    sum_up(starts);
    full_form_records dealt(records.size());
    std::vector<std::uint32_t> next(starts.begin(), starts.end() - 1);
    for (const bgmul_rec& r : records) dealt[next[bucket_of(bgmul_form(r), buckets)]++] = r;
    sort_buckets(dealt, starts,
                 [](auto first, auto last) { std::stable_sort(first, last, form_less); });
    records.swap(dealt);
}

namespace {

// ---- grouping ----

// Calls f(first, last) for every run of records whose forms (in the store at base) are equal
// without regard to case.
template <class F>
void for_each_run(const char* base, std::span<bgmul_rec> records, F&& f) {
    std::size_t i = 0;
    while (i < records.size()) {
        std::size_t j = i + 1;
        while (j < records.size() &&
               compare_nocase_z(base + records[j].form_at, base + records[i].form_at) == 0)
            ++j;
        f(i, j);
        i = j;
    }
}

// Adds the item "(lemma type-name label suf:slot)" of one analysis to a group text, joined by
// ", ", when the text then stays within MAX_GROUP_TEXT; false, the text as it was, when not.
bool add_group_item(const char* lemma, int type, int slot, std::string& text, std::string& item) {
    const bgtype_rec& row = bgtype_ar[static_cast<std::size_t>(type)];
    item.assign("(");
    item += lemma;
    item += ' ';
    item += row.name;
    item += ' ';
    if (row.pos_label != nullptr) item += row.pos_label;
    item += " suf:";
    append_number(item, slot);
    item += ')';
    const std::size_t joined = text.empty() ? item.size() : text.size() + 2 + item.size();
    if (joined > MAX_GROUP_TEXT) return false;
    if (!text.empty()) text += ", ";
    text += item;
    return true;
}

// The group text of a run of records (their lemmas in the store at base): an item per record,
// as many whole ones as MAX_GROUP_TEXT holds.
void build_group_text(const char* base, std::span<const bgmul_rec> run, std::string& text,
                      std::string& item) {
    text.clear();
    for (const bgmul_rec& r : run)
        if (!add_group_item(base + r.lemma_at, r.type, r.slot, text, item)) break;
}

// The same text from a grouped record: the other analyses of its form, then its own.
void make_group_text(const char* base, const bgmul_rec& rec, std::string& text, std::string& item) {
    text.clear();
    const std::size_t others = bgmul_other_count(rec);
    for (std::size_t k = 0; k < others; ++k) {
        const bgmul_other o = bgmul_other_at(base, rec, k);
        if (!add_group_item(base + o.lemma_at, o.type, o.slot, text, item)) return;
    }
    add_group_item(base + rec.lemma_at, rec.type, rec.slot, text, item);
}

// The room of the blocks that hold the group texts made: many texts each.
constexpr std::size_t GROUP_TEXT_BLOCK = 64 * 1024;
static_assert(GROUP_TEXT_BLOCK > MAX_GROUP_TEXT);

std::uint8_t run_count(std::size_t n) {
    return static_cast<std::uint8_t>(std::min<std::size_t>(n, MAX_ANALYSES));
}

// The sum of (group text length + 1) over the runs of 2 or more of a sorted array whose strings
// lie in the store at base; sets the count of the last record of each run.
std::int64_t group_bytes_of(const char* base, std::span<bgmul_rec> records) {
    std::int64_t bytes = 0;
    std::string text;
    std::string item;
    for_each_run(base, records, [&](std::size_t first, std::size_t last) {
        records[last - 1].count = run_count(last - first);
        if (last - first < 2) return;
        build_group_text(base, records.subspan(first, last - first), text, item);
        bytes += static_cast<std::int64_t>(text.size()) + 1;
    });
    return bytes;
}

// Groups a sorted (or dumped) array in place into bgmul_bottom's shape and returns the number of
// records kept: the last record of each run of one form, with the run's analysis count. The group
// texts of the runs must fit group_bytes; when one does not fit what is left of them: for a dump,
// the boxes that tell the maintainer to make it again, and the end of the program; for a lemma
// list, nothing (its source is damaged; the caller says so). The form of a run of two or more
// goes again at the end of strings, the store of the records' strings, after the others of its
// analyses (bgmul_other_at), and its record points there.
std::optional<std::size_t> group_records(std::span<bgmul_rec> records, std::vector<char>& strings,
                                         std::size_t group_bytes, bool dump) {
    std::size_t room = std::max<std::size_t>(group_bytes, 1);
    std::size_t added = 0;
    bool overflow = false;
    {
        const char* const base = strings.data();
        std::string text;
        std::string item;
        for_each_run(base, records, [&](std::size_t first, std::size_t last) {
            if (overflow || last - first < 2) return;
            build_group_text(base, records.subspan(first, last - first), text, item);
            if (text.size() + 1 > room) {
                overflow = true;
                if (!dump) return;
                show_box(
                    "New type added? Malloc not big enough. Delete (rename) "
                    "_D2_ungrouped_sorted.txt and try again. Exiting!");
                platform::message_box(nullptr, cp1251_to_utf16(base + records[first].form_at),
                                      u"Up to:", platform::MB_OK | platform::MB_ICONERROR);
                end_program("the group texts do not fit the dump's group bytes");
            }
            room -= text.size() + 1;
            added += OTHER_ANALYSIS_BYTES * (run_count(last - first) - std::size_t{1}) +
                     std::strlen(base + records[last - 1].form_at) + 1;
        });
    }
    if (overflow) return std::nullopt;
    if (strings.size() + added >= MAX_TABLE_STRINGS)
        end_program("the lemma list makes more text than the full-form table holds");
    // The room is taken at once, so the store does not move while its forms are compared.
    strings.reserve(strings.size() + added);
    const char* const base = strings.data();
    std::size_t write = 0;
    std::string others;
    for_each_run(base, records, [&](std::size_t first, std::size_t last) {
        bgmul_rec rec = records[last - 1];
        rec.count = run_count(last - first);
        if (rec.count >= 2) {
            others.clear();
            for (std::size_t k = 0; k + 1 < rec.count; ++k) {
                const bgmul_rec& o = records[first + k];
                append_other_analysis(others, {o.lemma_at, static_cast<std::uint16_t>(o.type),
                                               static_cast<std::uint16_t>(o.slot)});
            }
            strings.insert(strings.end(), others.begin(), others.end());
            const std::size_t form_bytes = std::strlen(base + rec.form_at) + 1;
            const std::size_t at = strings.size();
            strings.resize(at + form_bytes);
            std::memcpy(strings.data() + at, base + rec.form_at, form_bytes);
            rec.form_at = static_cast<std::uint32_t>(at);
        }
        records[write++] = rec;
    });
    return write;
}

// ---- sources ----

// The whole file, read at once into a buffer of the size the file has (and what it gained since).
std::optional<std::vector<char>> read_whole_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    std::vector<char> data(error ? 0 : static_cast<std::size_t>(size));
    in.read(data.data(), static_cast<std::streamsize>(data.size()));
    data.resize(static_cast<std::size_t>(in.gcount()));
    if (in.bad()) return std::nullopt;
    if (in)
        data.insert(data.end(), std::istreambuf_iterator<char>(in),
                    std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return data;
}

// A lemma-list file as found in the data folder: missing, too large to be a lemma list (never
// read), or read whole.
struct lemma_file {
    bool found = false;
    bool too_large = false;
    std::vector<char> data;
};

lemma_file read_lemma_file(const std::filesystem::path& path) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (!error && size > LEMMA_DATA_MAX_SIZE) return {true, true, {}};
    std::optional<std::vector<char>> data = read_whole_file(path);
    if (!data) return {};
    return {true, false, std::move(*data)};
}

struct split_lemma_data {
    std::string_view body;
    lemma_list_trailer trailer;
    bool has_trailer = false;
};

// The data before the trailer and the trailer. Data whose last four blank-led words are not all
// numbers has no trailer: all of it is the body and the numbers are 0.
split_lemma_data split_trailer(std::string_view data) {
    std::uint64_t n[4] = {};
    std::string_view head = data;
    for (int k = 3; k >= 0; --k) {
        const std::optional<TrailingNumber> t = split_trailing_number(head);
        if (!t) return {data, {}, false};
        n[k] = t->value;
        head = t->head;
    }
    return {head,
            {static_cast<std::int64_t>(n[0]), static_cast<std::int64_t>(n[1]), n[2],
             static_cast<std::int64_t>(n[3])},
            true};
}

// The bytes a record adds to its form's group text besides its lemma: "(", " ", the row's name,
// " ", its label, " suf:", the slot (five digits at most), ")" and the ", " that joins it to the
// next.
std::int64_t group_item_extra(const bgtype_rec& row) {
    const std::int64_t label = row.pos_label == nullptr ? 0 : std::strlen(row.pos_label);
    return 1 + 1 + static_cast<std::int64_t>(std::strlen(row.name)) + 1 + label + 5 + 5 + 1 + 2;
}

// The most that the lines of a lemma text can make: the records exactly (every line gets the
// generated slots of its row), the form bytes and the group-text bytes as upper bounds. No box is
// shown here; the generator reports unknown type names.
lemma_list_trailer capacity_of(std::string_view text) {
    struct row_size {
        std::int64_t slots = 0;       // slots that make a form
        std::int64_t longest = 0;     // bytes of the longest ending
        std::int64_t item_extra = 0;  // group item bytes besides the lemma
    };
    std::vector<row_size> rows(static_cast<std::size_t>(bgtypesct));
    for (int t = 0; t < bgtypesct; ++t) {
        const bgtype_rec& row = bgtype_ar[static_cast<std::size_t>(t)];
        row_size& r = rows[static_cast<std::size_t>(t)];
        for (std::int32_t k = 0; k < row.suff_ct; ++k) {
            const bgtype_suff_rec& suff = row.suffs[k];
            if (NO_FORM_ENDING == suff.ending || suff.flag == 2) continue;
            ++r.slots;
            r.longest = std::max<std::int64_t>(
                r.longest,
                static_cast<std::int64_t>(std::char_traits<char16_t>::length(suff.ending)));
        }
        r.item_extra = group_item_extra(row);
    }
    lemma_list_trailer most;
    for_each_lemma_line(text, [&](const lemma_line& line) {
        const int found = find_bgtype(line.type_name);
        const int type = found >= 0 ? found : BGTYPE_UNCLASSIFIED;
        if (static_cast<std::size_t>(type) >= rows.size()) return;
        const row_size& r = rows[static_cast<std::size_t>(type)];
        const auto lemma = static_cast<std::int64_t>(line.lemma.size());
        const auto widened =
            static_cast<std::int64_t>(std::min(line.lemma.size(), MAX_LEMMA_CHARS));
        most.record_count += r.slots;
        most.string_bytes += r.slots * (widened + r.longest + 1);
        most.group_bytes += r.slots * (lemma + r.item_extra);
    });
    return most;
}

// Why the data of a lemma-list file cannot be a lemma list, or nothing when it can; `most` is
// what the text's lines can make.
std::optional<std::string_view> damage_of(const split_lemma_data& split,
                                          const lemma_list_trailer& most) {
    if (!split.has_trailer) return "it does not end with its four numbers";
    if (split.trailer.record_count > most.record_count ||
        split.trailer.string_bytes > most.string_bytes ||
        split.trailer.group_bytes > most.group_bytes)
        return "its numbers announce more than its lines make";
    return std::nullopt;
}

void report_damaged(std::string_view file, std::string_view reason) {
    show_box("The lemma list " + std::string(file) + " is damaged (" + std::string(reason) +
             ") and is not used.");
}

enum class lemma_source { packed_file, plain_file, builtin };

// The sources of the lemma list in the order they are read: the first sound one is used.
struct lemma_source_entry {
    lemma_source source;
    std::string_view name;
};
constexpr std::array<lemma_source_entry, 3> LEMMA_SOURCES = {{
    {lemma_source::packed_file, LEMMA_PACKED_FILE},
    {lemma_source::plain_file, LEMMA_PLAIN_FILE},
    {lemma_source::builtin, "built into the program"},
}};

// Reads one source into text and its trailer: true, or false after the box that names the source
// and what is wrong with it.
bool read_lemma_source(lemma_source source, std::string_view name, std::string_view data,
                       std::vector<char>& text, lemma_list_trailer& trailer) {
    if (data.size() < LEMMA_DATA_MIN_SIZE) {
        report_damaged(name, "it is " + std::to_string(data.size()) +
                                 " bytes long, too short for a lemma list");
        text.clear();
        return false;
    }
    const split_lemma_data split = split_trailer(data);
    if (source == lemma_source::plain_file) {
        text.assign(split.body.begin(), split.body.end());
    } else {
        // Room for the stated length, and when the stream holds more, for all it can hold, so
        // that a wrong stated length is reported with what the stream really holds and never
        // writes past the buffer.
        const std::uint64_t most = max_unpacked_length(split.body.size());
        const auto unpack_into = [&](std::uint64_t room) {
            text.resize(static_cast<std::size_t>(room) + 2);
            return malloc_cd(split.body, std::span<char>(text.data(), text.size() - 2));
        };
        Unpacked u =
            unpack_into(split.has_trailer ? std::min(split.trailer.unpacked_length, most) : most);
        if (u.status == PackedStatus::stream_overrun) u = unpack_into(most);
        // The two lengths help a maintainer who packs the data; a user cannot act on them.
        if (split.has_trailer && u.written != split.trailer.unpacked_length && maintainer_mode()) {
            show_box("|" + std::to_string(u.written) + " " +
                     std::to_string(split.trailer.unpacked_length) + "|");
        }
        text.resize(static_cast<std::size_t>(u.written));
    }
    text.push_back('\0');
    text.push_back('\0');
    const lemma_list_trailer most = capacity_of(std::string_view(text.data(), text.size() - 2));
    if (const std::optional<std::string_view> damage = damage_of(split, most)) {
        report_damaged(name, *damage);
        text.clear();
        return false;
    }
    // The lemma text, its forms and its group texts share one store of 32-bit offsets.
    if (text.size() + static_cast<std::uint64_t>(most.string_bytes) +
            static_cast<std::uint64_t>(std::max<std::int64_t>(split.trailer.group_bytes, 1)) >=
        MAX_TABLE_STRINGS) {
        report_damaged(name, "it is larger than any lemma list");
        text.clear();
        return false;
    }
    trailer = split.trailer;
    return true;
}

// Reads the first sound source from LEMMA_SOURCES[first] on into text and returns its index. When
// none is left: LEMMA_SOURCES.size(), text empty; outside maintainer mode the program has ended,
// in maintainer mode LOAD_BG is 0.
std::size_t read_first_sound_source(const std::filesystem::path& folder, std::size_t first,
                                    std::vector<char>& text, lemma_list_trailer& trailer) {
    for (std::size_t i = first; i < LEMMA_SOURCES.size(); ++i) {
        const auto& [source, name] = LEMMA_SOURCES[i];
        if (source == lemma_source::builtin) {
            if (read_lemma_source(source, name, a3hex, text, trailer)) return i;
            continue;
        }
        const lemma_file file = read_lemma_file(folder / name);
        if (!file.found) continue;
        if (file.too_large) {
            report_damaged(name, "it is larger than any lemma list");
            continue;
        }
        const std::string_view data(file.data.data(), file.data.size());
        if (read_lemma_source(source, name, data, text, trailer)) return i;
    }
    text.clear();
    // Nothing is left to read.
    if (!maintainer_mode()) end_program("the built-in lemma list is damaged");
    OP[OPT_LOAD_BG].value = 0;
    return LEMMA_SOURCES.size();
}

// The strings of a table being made: the lemma text (or the dump) and its two NULs, lemma_bytes in
// all, then the forms and the group texts.
struct table_strings {
    std::vector<char> bytes;
    std::size_t lemma_bytes = 0;
};

// Makes strings the store of the full-form table, for records that hold offsets into it.
void install_strings(table_strings&& strings) {
    bgmul_text = std::move(strings.bytes);
    bgmul_lemma_bytes = strings.lemma_bytes;
    bgmul_strings = bgmul_text.data();
    bgmul_shared = nullptr;
    bgmul_shared_at = NO_SHARED_FORMS;
    bgmul_file.reset();
}

// make_bgmul_from_a3_or_a2 from LEMMA_SOURCES[first] on, its strings in `strings`: returns the
// index of the source read, or LEMMA_SOURCES.size() with the table empty.
std::size_t make_from_sources(full_form_records& table, table_strings& strings,
                              std::int64_t& group_bytes, const std::filesystem::path& folder,
                              std::size_t first) {
    table.clear();
    group_bytes = 0;
    gl_a2_ct = 0;
    lemma_list_trailer trailer;
    const std::size_t source = read_first_sound_source(folder, first, strings.bytes, trailer);
    strings.lemma_bytes = strings.bytes.size();
    if (source == LEMMA_SOURCES.size()) return source;
    // The numbers only size the stores; the lines decide what is made.
    group_bytes = std::max<std::int64_t>(trailer.group_bytes, 0);
    gl_a2_ct = generate_sorted_records(
        strings.bytes, table, std::max<std::size_t>(static_cast<std::size_t>(group_bytes), 1));
    return source;
}

std::int64_t to_int64(std::string_view digits) {
    std::int64_t v = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), v);
    if (ec != std::errc{} || end != digits.data() + digits.size()) return -1;
    return v;
}

// The two numbers of a dump's first line.
struct dump_numbers {
    std::int64_t record_count = 0;
    std::int64_t group_bytes = 0;
};

// The maintainer's dump: first line "records group-bytes", then "form lemma type slot" lines in
// the generation order. Forms and lemmas stay in the file buffer, which the records hold offsets
// into; a slot no record can hold is read as the last one it can, like any slot no row has.
dump_numbers read_dump(std::vector<char>& data, full_form_records& records) {
    data.push_back('\0');
    data.push_back('\0');
    char* const base = data.data();
    const std::string_view all(base, data.size() - 2);
    std::size_t pos = all.find('\n');
    const std::string_view first = all.substr(0, pos);
    const std::size_t blank = first.find(' ');
    const std::int64_t record_count = to_int64(first.substr(0, blank));
    const std::int64_t group_bytes =
        blank == std::string_view::npos ? 0 : to_int64(first.substr(blank + 1));
    // The first line's count only sizes the table; a dump has no more records than lines.
    const auto lines = static_cast<std::int64_t>(std::count(all.begin(), all.end(), '\n'));
    records.reserve(static_cast<std::size_t>(std::clamp<std::int64_t>(record_count, 0, lines)));
    gl_a2_ct = 0;
    pos = pos == std::string_view::npos ? all.size() : pos + 1;
    while (pos < all.size()) {
        const std::size_t lf = std::min(all.find('\n', pos), all.size());
        std::string_view line = all.substr(pos, lf - pos);
        std::size_t at[4] = {};
        std::string_view field[4];
        std::size_t from = 0;
        int fields = 0;
        for (; fields < 4 && from <= line.size(); ++fields) {
            const std::size_t b = std::min(line.find(' ', from), line.size());
            at[fields] = pos + from;
            field[fields] = line.substr(from, b - from);
            from = b + 1;
        }
        if (!line.empty()) {
            const std::int64_t type = fields == 4 ? to_int64(field[2]) : -1;
            if (type < 0 || type >= bgtypesct) {
                show_box("_D2_ungrouped_sorted is not from the same version, now exiting...");
                end_program("_D2_ungrouped_sorted is not from the same version");
            }
            const std::int64_t slot = std::max<std::int64_t>(0, to_int64(field[3]));
            base[at[0] + field[0].size()] = '\0';
            base[at[1] + field[1].size()] = '\0';
            const auto t = static_cast<std::uint16_t>(type);
            const auto s = static_cast<std::uint16_t>(
                std::min<std::int64_t>(slot, std::int64_t{MAX_RECORD_SLOTS} - 1));
            records.push_back(
                {static_cast<std::uint32_t>(at[0]), static_cast<std::uint32_t>(at[1]), 1, t, s});
            if (s == 0 || s == get_first_valid_idsuff(t)) ++gl_a2_ct;
        }
        pos = lf + 1;
    }
    return {record_count, std::max<std::int64_t>(0, group_bytes)};
}

// The keys of the main list from its first to the end of its last, when the list's text holds
// them so: its ready file lays them out one after the other, in record order, which are the forms
// the table file may share with it. Nothing when they do not lie in the room of the list texts.
std::optional<std::string_view> main_list_keys() {
    const b_glob_rec& d = b_glob[LIST_B_BULGARIAN];
    if (d.items.place() == nullptr || d.count <= 0 || list_str_base == nullptr) return std::nullopt;
    const char* const first_key = d.items[0].key;
    const char* const last_key = d.items[d.count - 1].key;
    const auto at = [](const char* p) { return reinterpret_cast<std::uintptr_t>(p); };
    const std::uintptr_t begin = at(list_str_base) + large_page_arena::FIRST_PLACE;
    const std::uintptr_t stop = begin + list_texts.taken();
    if (at(first_key) < begin || at(last_key) < at(first_key) || at(last_key) >= stop)
        return std::nullopt;
    const std::size_t bytes = at(last_key) - at(first_key) + std::strlen(last_key) + 1;
    if (at(first_key) + bytes > stop) return std::nullopt;
    return std::string_view(first_key, bytes);
}

// The table the build wrote beside the packed lemma list, when it was made from that very file
// with this program's paradigm table: read instead of made. A table file that is there but cannot
// stand for the lemma list is noted on standard error, a damaged one also in a box that names it,
// and the table is made from the lemma list.
bool read_full_form_file(const std::filesystem::path& folder) {
    const std::filesystem::path file = folder / FULL_FORM_TABLE_FILE;
    std::error_code error;
    if (!std::filesystem::exists(file, error)) return false;
    const lemma_file packed = read_lemma_file(folder / LEMMA_PACKED_FILE);
    const std::optional<full_form_file_fault> fault =
        !packed.found || packed.too_large
            ? full_form_file_fault{"it was made from another lemma list", false}
            : load_full_form_file(file, std::string_view(packed.data.data(), packed.data.size()),
                                  main_list_keys());
    if (!fault) {
        bgmul_text = {};
        bgmul_lemma_bytes = 0;
        return true;
    }
    if (fault->damaged)
        show_box("The full-form table " + std::string(FULL_FORM_TABLE_FILE) + " is damaged (" +
                 fault->reason + ") and is not used: the table is made from the lemma list.");
    std::fprintf(
        stderr, "The full-form table %s is not used (%s): the table is made from the lemma list.\n",
        file.string().c_str(), fault->reason.c_str());
    return false;
}

// The table from the dump in maintainer mode, else from the table file the build wrote, else
// from the lemma list.
void build_full_form_table(const std::filesystem::path& folder, bool table_file) {
    if (OP[OPT_LOAD_BG].value == 0) return;
    full_form_records records;
    table_strings strings;
    std::int64_t group_bytes = 0;
    bool from_dump = false;
    if (maintainer_mode()) {
        lemma_file dump = read_lemma_file(folder / FULL_FORM_DUMP_FILE);
        if (!dump.found) {
            show_box("Stuff missing, loading from alternative!");
        } else if (dump.too_large) {
            report_damaged(FULL_FORM_DUMP_FILE, "it is larger than any lemma list");
        } else {
            if (dump.data.size() < LEMMA_DATA_MIN_SIZE) {
                show_box("Stuff missing!");
                bgmul_ct = 0;
                ++bgmul_generation;
                OP[OPT_LOAD_BG].value = 0;
                return;
            }
            strings.bytes = std::move(dump.data);
            const dump_numbers announced = read_dump(strings.bytes, records);
            strings.lemma_bytes = strings.bytes.size();
            group_bytes = announced.group_bytes;
            std::int64_t most = 0;
            for (const bgmul_rec& r : records)
                most += static_cast<std::int64_t>(std::strlen(strings.bytes.data() + r.lemma_at)) +
                        group_item_extra(bgtype_ar[r.type]);
            from_dump = announced.record_count <= static_cast<std::int64_t>(records.size()) &&
                        group_bytes <= most;
            if (!from_dump) {
                report_damaged(FULL_FORM_DUMP_FILE,
                               "its numbers announce more than its lines make");
            } else if (strings.lemma_bytes +
                           static_cast<std::uint64_t>(std::max<std::int64_t>(group_bytes, 1)) >=
                       MAX_TABLE_STRINGS) {
                // The dump and its group texts share one store of 32-bit offsets.
                report_damaged(FULL_FORM_DUMP_FILE, "it is larger than any lemma list");
                from_dump = false;
            }
            if (!from_dump) {
                records.clear();
                strings = {};
            }
        }
    }
    if (!from_dump && table_file && read_full_form_file(folder)) return;
    std::size_t source =
        from_dump ? 0 : make_from_sources(records, strings, group_bytes, folder, 0);
    for (;;) {
        if (records.empty()) return;
        if (const std::optional<std::size_t> kept = group_records(
                records, strings.bytes, static_cast<std::size_t>(group_bytes), from_dump)) {
            records.resize(*kept);
            break;
        }
        // The lemma list's group bytes are too few for its group texts: the next source is read.
        report_damaged(LEMMA_SOURCES[source].name,
                       "its numbers announce fewer group bytes than its lines make");
        source = make_from_sources(records, strings, group_bytes, folder, source + 1);
    }
    bgmul_bottom = std::move(records);
    install_strings(std::move(strings));
    bgmul_ct = static_cast<int>(bgmul_bottom.size());
    ++bgmul_generation;
    if (!from_dump) bgmul_rows_generation = bgmul_generation;
}

}  // namespace

int cmp_alpha_bg(const bgmul_rec& a, const bgmul_rec& b) {
    const int c = compare_nocase(bgmul_form(a), bgmul_form(b));
    if (c != 0) return c;
    if (a.type != b.type) return a.type < b.type ? -1 : 1;
    if (a.slot != b.slot) return a.slot < b.slot ? -1 : 1;
    return 0;
}

void make_bg_form(std::string_view lemma, const bgtype_rec& row, std::string_view ending,
                  std::string& out) {
    paradigm_form(lemma, static_cast<std::size_t>(std::max<std::int16_t>(row.cut, 0)),
                  static_cast<std::size_t>(std::max<std::int16_t>(row.letterpos, 0)), ending, out);
}

std::int64_t make_bgmul_from_wordlist_FIRST_PASS(std::string_view text,
                                                 std::int64_t& string_bytes) {
    const row_endings& endings = table_endings();
    std::string form;
    std::int64_t records = 0;
    std::int64_t bytes = 0;
    for_each_lemma_line(text, [&](const lemma_line& line) {
        const int type = row_of_line(line.type_name, "Broken database");
        for_each_form(endings, line.lemma, type, form, [&](int, std::string_view f) {
            ++records;
            bytes += static_cast<std::int64_t>(f.size()) + 1;
        });
    });
    string_bytes = bytes;
    return records;
}

std::int64_t calculate_bgmul_malloc(std::span<bgmul_rec> records) {
    return group_bytes_of(bgmul_strings, records);
}

lemma_list_trailer make_lemma_list_trailer(std::string_view text) {
    lemma_list_trailer t;
    t.record_count = make_bgmul_from_wordlist_FIRST_PASS(text, t.string_bytes);
    t.unpacked_length = text.size();
    std::vector<char> copy(text.begin(), text.end());
    copy.push_back('\0');
    full_form_records records;
    generate_sorted_records(copy, records, 0);
    t.group_bytes = group_bytes_of(copy.data(), records);
    return t;
}

std::size_t make_bgmul_from_a3_or_a2(full_form_records& table, std::int64_t& group_bytes,
                                     const std::filesystem::path& folder) {
    table_strings strings;
    make_from_sources(table, strings, group_bytes, folder, 0);
    // The table's records read their strings from the store they were made in.
    bgmul_bottom.clear();
    bgmul_ct = 0;
    ++bgmul_generation;
    install_strings(std::move(strings));
    return table.size();
}

std::span<const char> bgmul_lemma_text() {
    return std::span<const char>(bgmul_text).first(std::min(bgmul_lemma_bytes, bgmul_text.size()));
}

void load_bgmul(const std::filesystem::path& data_folder) {
    build_full_form_table(data_folder / BGTYPES_FOLDER, true);
    gl_fg_bulg_cut = b_glob[LIST_B_BULGARIAN].count != bgmul_ct ? 1 : 0;
}

void load_bgmul_from_lemma_list(const std::filesystem::path& data_folder) {
    build_full_form_table(data_folder / BGTYPES_FOLDER, false);
    gl_fg_bulg_cut = b_glob[LIST_B_BULGARIAN].count != bgmul_ct ? 1 : 0;
}

const char* bgmul_group(const bgmul_rec& r) {
    if (r.count < 2) return nullptr;
    full_form_group_texts& g = bgmul_groups;
    if (g.generation != bgmul_generation || g.strings != bgmul_strings) {
        g = {};
        g.generation = bgmul_generation;
        g.strings = bgmul_strings;
    }
    const auto [at, fresh] = g.made.try_emplace(r.form_at, nullptr);
    if (!fresh) return at->second;
    std::string text;
    std::string item;
    make_group_text(bgmul_strings, r, text, item);
    if (g.left < text.size() + 1) {
        g.blocks.push_back(std::make_unique_for_overwrite<char[]>(GROUP_TEXT_BLOCK));
        g.left = GROUP_TEXT_BLOCK;
    }
    char* const made = g.blocks.back().get() + (GROUP_TEXT_BLOCK - g.left);
    std::memcpy(made, text.c_str(), text.size() + 1);
    g.left -= text.size() + 1;
    at->second = made;
    return made;
}
