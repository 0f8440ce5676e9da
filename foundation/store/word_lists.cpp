// SPDX-License-Identifier: GPL-2.0-or-later
#include "foundation/store/word_lists.h"

#include "foundation/store/codec.h"
#include "foundation/store/packed_check.h"
#include "foundation/store/ready_lists.h"
#include "foundation/base/encoding.h"
#include "foundation/base/options.h"
#include "foundation/base/messages.h"
#include "foundation/files/output_files.h"
#include "foundation/files/settings.h"
#include "foundation/text/char_tables.h"
#include "foundation/text/sort_keys.h"
#include "platform/fatal.h"
#include "platform/program_windows.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <type_traits>

namespace {

bool is_final_mark(unsigned char c) {
    return c == '!' || c == ',' || c == '.' || c == ':' || c == ';' || c == '?';
}

[[noreturn]] void fatal_box(std::u16string_view text) { oops_exit(platform::main_window(), text); }

[[noreturn]] void pool_full(int option) { option_too_small(platform::main_window(), option); }

// Unpacks a built-in container (stream, blank, stated length). A stated length other than what
// the stream unpacks to is shown in a box and the unpacked text is used, whether the length is too
// large, too small or missing: the buffer is sized from the stream when the stated length cannot be
// trusted, so a container never makes the reader write past its buffer or allocate more than the
// stream could fill.
ListText unpack_text(std::string_view container, std::string_view plain_name) {
    const StatedLength s = read_stated_length(container).value_or(StatedLength{});
    const std::uint64_t most = max_unpacked_length(s.stream.size());
    ListText text = allocate_text(std::min(s.length, most));
    Unpacked got = malloc_de2(s.stream, std::span(text.buffer.get(), text.size));
    if (got.status == PackedStatus::stream_overrun) {
        // The short buffer goes back first, so that its room is taken again.
        text = {};
        text = allocate_text(most);
        got = malloc_de2(s.stream, std::span(text.buffer.get(), text.size));
    }
    // The two lengths help a maintainer who packs the data; a user cannot act on them.
    if (got.written != s.length && maintainer_mode()) {
        oops_box(nullptr, u"|" + cp1251_to_utf16(plain_name) + u"| |" + decimal_utf16(got.written) +
                              u" " + decimal_utf16(s.length) + u"|");
    }
    end_text(text, static_cast<std::size_t>(got.written));
    return text;
}

std::string packed_name_of(std::string_view plain_name) {
    constexpr std::string_view txt = ".txt";
    std::string name = "_";
    if (plain_name.ends_with(txt)) {
        name += plain_name.substr(0, plain_name.size() - txt.size());
        name += ".d";
    } else {
        name += plain_name;
    }
    return name;
}

// Where a list's text came from: its buffer and, for a plain file, the file still open; for a
// sound packed file, the seal beside it (when there is one).
struct Source {
    std::optional<ListText> text;
    FilePtr plain_file;
    bool from_packed = false;
    std::optional<PackedSeal> seal;
};

// The seal the build wrote beside a packed file; nothing when there is none or it is no seal.
std::optional<PackedSeal> seal_beside(const std::string& packed_name) {
    const std::optional<std::string> text = read_short_file(seal_name_of(packed_name), SEAL_MOST);
    if (!text) return std::nullopt;
    return read_seal(*text);
}

// A packed file that is there: its text and the seal beside it, or what is wrong with it.
struct PackedRead {
    std::optional<ListText> text;
    std::string fault;  // empty: not damaged (missing, or read)
    std::optional<PackedSeal> seal;
};

// The packed file, read whole, closed and checked against its container and its seal before it is
// used; nothing when it is missing or empty. An empty file is damaged when its seal says the build
// wrote more.
PackedRead read_packed_file(const std::string& packed_name, bool empty_is_a_list) {
    PackedRead read;
    const FileBytes container(packed_name);
    if (!container.found()) return read;
    const std::optional<PackedSeal> seal = seal_beside(packed_name);
    read.seal = seal;
    if (container.bytes().empty() && (!seal || seal->packed_size == 0)) {
        if (!empty_is_a_list) return read;
        ListText text = allocate_text(0);
        end_text(text, 0);
        read.text = std::move(text);
        return read;
    }
    if (std::optional<std::string> fault = container_fault(container.bytes(), seal)) {
        read.fault = std::move(*fault);
        return read;
    }
    const StatedLength s = *read_stated_length(container.bytes());
    ListText text = allocate_text(s.length);
    const Unpacked got = malloc_de2(s.stream, std::span(text.buffer.get(), text.size));
    if (std::optional<std::string> fault = unpacked_fault(got, s.length)) {
        read.fault = std::move(*fault);
        return read;
    }
    end_text(text, static_cast<std::size_t>(got.written));
    read.text = std::move(text);
    return read;
}

void damaged_box(std::string_view plain_name, std::string_view fault) {
    oops_box(nullptr, u"The word list " + cp1251_to_utf16(plain_name) + u" is damaged (" +
                          cp1251_to_utf16(fault) + u") and is not used.");
}

Source open_source(std::string_view path, bool packed, bool builtin, bool empty_packed_is_a_list) {
    Source source;
    std::string tried(path);
    if (!packed) {
        source.plain_file = open_for_reading(path);
        if (source.plain_file) source.text = read_plain_text(source.plain_file.get());
    } else {
        tried = packed_name_of(path);
        PackedRead read = read_packed_file(tried, empty_packed_is_a_list);
        source.text = std::move(read.text);
        source.from_packed = source.text.has_value() && read.fault.empty();
        source.seal = read.seal;
        if (!read.fault.empty()) damaged_box(path, read.fault);
        if (!source.text) {
            // The plain copy beside a damaged or missing packed one, else the built-in data. An
            // empty plain file is what WRITE_ZERO leaves for a missing list: it gives way to the
            // built-in data as before.
            FilePtr plain = open_for_reading(path);
            if (plain) {
                ListText text = read_plain_text(plain.get());
                if (!read.fault.empty() || text.size > 0) {
                    source.text = std::move(text);
                    source.plain_file = std::move(plain);
                }
            }
        }
    }
    if (source.text) return source;

    // Key-value lists fall back to their built-in arrays; sentence tables have none.
    create_empty_if_missing(builtin ? path : std::string_view(tried));
    if (!builtin || find_builtin_list == nullptr) return source;
    const std::optional<std::string_view> array = find_builtin_list(path);
    if (!array || static_cast<std::int64_t>(array->size()) < BUILTIN_LIST_MIN_SIZE) return source;
    source.text = unpack_text(*array, path);
    return source;
}

arl3_rec cut_sentence_pair(std::span<char> text, Line line, bool digits, std::string_view path) {
    // The line as the user wrote it, for the messages: up to its first NUL, as the file shows it.
    const std::u16string shown = cp1251_to_utf16(std::string_view(text.data() + line.start));
    // The pair is read from that much of the line too, its blanks before the NUL cut off: the
    // sentences are kept up to their first NUL, so what is checked here is what the program
    // holds, and what a filing writes back from it reads the same.
    if (const void* nul = std::memchr(text.data() + line.start, '\0', line.end - line.start)) {
        line.end = static_cast<std::size_t>(static_cast<const char*>(nul) - text.data());
        while (line.end > line.start && is_space_or_tab(text[line.end - 1]))
            text[--line.end] = '\0';
    }
    const std::size_t run_end = key_run_end(text, line, digits);
    if (run_end == line.end)
        fatal_box(
            u"Missing Bulgarian sentence, please fix the sentence file and try again. Now "
            u"exiting...\r\n" +
            shown);
    if (run_end == line.start)
        fatal_box(
            u"Some sentence not starting with a valid char, pleas fix the sentence file and "
            u"try again. Now exiting...\r\n");
    if (run_end - line.start == 1)
        fatal_box(
            u"Some sentence starting with punctuation mark, please fix the sentence file and "
            u"try again. Now exiting...\r\n");
    const auto last = static_cast<unsigned char>(text[run_end - 1]);
    if (!is_final_mark(last) && last != static_cast<unsigned char>(ELLIPSIS))
        fatal_box(
            u"Some English sentence not ending with punctuation mark, please fix the sentence "
            u"file and try again. Now exiting...\r\n" +
            shown);
    const std::size_t bg_start = skip_blanks(text, run_end + 1, line.end);
    if (line.end - bg_start < 2)
        fatal_box(u"Some Bulgarian sentence in " + cp1251_to_utf16(path) +
                  u" is too short, please fix the sentence file and try again. Now exiting...\r\n");

    arl3_rec rec{text.data() + line.start, text.data() + bg_start, text[run_end - 1], 0};
    text[run_end] = '\0';
    text[run_end - 1] = '\0';
    if (is_final_mark(static_cast<unsigned char>(text[line.end - 1]))) {
        rec.bg_end = text[line.end - 1];
        text[line.end - 1] = '\0';
    }
    return rec;
}

// The first pair that stands before the next one out of order (by the English sentence without
// regard to case); nothing when the pairs are in order.
std::optional<std::size_t> first_pair_out_of_order(std::span<const arl3_rec> records) {
    for (std::size_t i = 0; i + 1 < records.size(); ++i)
        if (compare_nocase(records[i].en, records[i + 1].en) > 0) return i;
    return std::nullopt;
}

void sort_sentence_table(std::span<arl3_rec> records, std::string_view name) {
    if (!first_pair_out_of_order(records)) return;
    std::fprintf(stderr, "%s NOT SORTED, sorting\r\n", std::string(name).c_str());
    std::stable_sort(records.begin(), records.end(), sort_less<cmp_alpha3<arl3_rec>>{});
}

}  // namespace

namespace {

// The seal beside the packed file of the list when the packed file is of the size it names: a
// packed file of another size is damaged, and is read, so that it is named.
std::optional<PackedSeal> sound_seal(const std::string& packed_name) {
    const std::optional<PackedSeal> seal = seal_beside(packed_name);
    std::error_code error;
    const std::uintmax_t packed_size = std::filesystem::file_size(fs_path(packed_name), error);
    if (!seal || error || packed_size != seal->packed_size) return std::nullopt;
    return seal;
}

// Whether `count` records read now would take their pool to its limit: the shared pool for
// key-value records, the sentence pool for pairs.
template <class Rec>
bool past_pool_limit(std::size_t count) {
    constexpr bool pairs = std::is_same_v<Rec, arl3_rec>;
    const std::int32_t nd = pairs ? arl3_nd : arl_nd;
    const int limit =
        pairs ? OPT_MAX_TOKENS_IN_SENTENCE_DICTIONARIES : OPT_MAX_TOKENS_IN_ALL_DICTIONARIES;
    return count > 0 && std::int64_t{nd} + static_cast<std::int64_t>(count) >=
                            OP[static_cast<std::size_t>(limit)].value;
}

// The list or table from the ready file beside its packed file, when there is one that stands for
// it and its records fit where the line cutter would have found room for them; the number of
// records, or nothing (and `items` untouched) to read the packed file instead.
template <class Rec>
std::optional<int> read_ready(std::span<Rec> items, std::string_view path, const ListFlags& flags,
                              bool in_pool_order = true) {
    const std::string packed_name = packed_name_of(path);
    const std::optional<PackedSeal> seal = sound_seal(packed_name);
    if (!seal) return std::nullopt;
    std::optional<ready_list> ready = read_ready_list(packed_name, seal, flags, items);
    if (!ready) return std::nullopt;
    if (in_pool_order && past_pool_limit<Rec>(ready->count)) {
        // The line cutter stops the program here: it does so with its own box.
        std::fill(items.begin(), items.begin() + static_cast<std::ptrdiff_t>(ready->count), Rec{});
        return std::nullopt;
    }
    keep_buffer(std::move(ready->text.buffer));
    if constexpr (std::is_same_v<Rec, arl_rec>) {
        // What was kept for earlier records in this place is theirs no more.
        std::erase_if(ready_indexes, [&](const ready_index& r) { return r.items == items.data(); });
        if (ready->index || ready->prefixes)
            ready_indexes.push_back({items.data(), ready->count,
                                     ready->index.value_or(summed_words_place{}),
                                     ready->prefixes.value_or(summed_words_place{}),
                                     ready->triples.value_or(summed_words_place{})});
    }
    return static_cast<int>(ready->count);
}

template <class Rec>
std::optional<int> ready_count(std::span<const Rec> items, std::string_view path,
                               const ListFlags& flags) {
    if (!flags.packed || flags.limit != PoolLimit::shared) return std::nullopt;
    const std::string packed_name = packed_name_of(path);
    const std::optional<PackedSeal> seal = sound_seal(packed_name);
    if (!seal) return std::nullopt;
    const std::optional<std::size_t> count =
        std::is_same_v<Rec, arl3_rec> ? ready_table_count(packed_name, seal, flags, items.size())
                                      : ready_list_count(packed_name, seal, flags, items.size());
    if (!count || past_pool_limit<Rec>(*count)) return std::nullopt;
    return static_cast<int>(*count);
}

// Reads a list into room kept for it, as fl_to_list_kept says, with its reader `read`.
template <class Rec>
int read_kept(std::span<Rec> items, std::string_view path, ListFlags flags,
              int (*read)(std::span<Rec>, std::string_view, ListFlags)) {
    if (flags.packed)
        if (const std::optional<int> count = read_ready(items, path, flags, false)) return *count;
    flags.limit = PoolLimit::settings;
    return read(items, path, flags);
}

}  // namespace

std::optional<int> ready_records(std::span<const arl_rec> items, std::string_view path,
                                 ListFlags flags) {
    return ready_count(items, path, flags);
}

std::optional<int> ready_pairs(std::span<const arl3_rec> items, std::string_view path,
                               ListFlags flags) {
    return ready_count(items, path, flags);
}

int fl_to_list_kept(std::span<arl_rec> items, std::string_view path, ListFlags flags) {
    return read_kept(items, path, flags, fl_to_list);
}

int fl_to_list3_kept(std::span<arl3_rec> items, std::string_view path, ListFlags flags) {
    return read_kept(items, path, flags, fl_to_list3);
}

int fl_to_list(std::span<arl_rec> items, std::string_view path, ListFlags flags) {
    if (flags.packed && flags.limit == PoolLimit::shared)
        if (const std::optional<int> count = read_ready(items, path, flags)) return *count;
    Source source = open_source(path, flags.packed, true, false);
    if (!source.text) return 0;
    const std::span<char> text = lines_of(*source.text);

    std::size_t count = 0;
    if (flags.limit == PoolLimit::settings) {
        count = cut_records(text, items, flags.digits).count;
    } else {
        std::size_t pos = 0;
        while (const std::optional<Line> line = next_line(text, pos)) {
            if (count >= items.size()) pool_full(OPT_MAX_TOKENS_IN_ALL_DICTIONARIES);
            items[count++] = cut_record(text, *line, flags.digits);
            if (std::int64_t{arl_nd} + static_cast<std::int64_t>(count) >=
                OP[OPT_MAX_TOKENS_IN_ALL_DICTIONARIES].value)
                pool_full(OPT_MAX_TOKENS_IN_ALL_DICTIONARIES);
        }
    }

    // A ready file stands only for a list read in order: one out of order keeps its notice and
    // its box at every start.
    const bool ready_kind = on_packed_list_read != nullptr && source.from_packed && source.seal &&
                            (!flags.sorted || !first_out_of_order(items.first(count)));
    if (flags.sorted && count >= 2) sort_key_value_list(items.first(count), path);
    close_plain(std::move(source.plain_file), path);
    if (ready_kind)
        on_packed_list_read(packed_name_of(path), *source.seal, flags, items.first(count),
                            std::span<const char>(source.text->buffer.get(),
                                                  source.text->size + LIST_BUFFER_SLACK));
    keep_buffer(std::move(source.text->buffer));
    return static_cast<int>(count);
}

int fl_to_list3(std::span<arl3_rec> items, std::string_view path, ListFlags flags) {
    if (flags.packed && flags.limit == PoolLimit::shared)
        if (const std::optional<int> count = read_ready(items, path, flags)) return *count;
    Source source = open_source(path, flags.packed, false, true);
    if (!source.text) return 0;
    const std::span<char> text = lines_of(*source.text);

    const bool shared = flags.limit == PoolLimit::shared;
    std::size_t count = 0;
    std::size_t pos = 0;
    while (const std::optional<Line> line = next_line(text, pos)) {
        if (count >= items.size()) {
            if (!shared) break;
            pool_full(OPT_MAX_TOKENS_IN_SENTENCE_DICTIONARIES);
        }
        items[count++] = cut_sentence_pair(text, *line, flags.digits, path);
        if (shared && std::int64_t{arl3_nd} + static_cast<std::int64_t>(count) >=
                          OP[OPT_MAX_TOKENS_IN_SENTENCE_DICTIONARIES].value)
            pool_full(OPT_MAX_TOKENS_IN_SENTENCE_DICTIONARIES);
    }

    // As for a key-value list, a ready file stands only for a table read in order.
    const bool ready_kind = on_packed_table_read != nullptr && source.from_packed && source.seal &&
                            (!flags.sorted || !first_pair_out_of_order(items.first(count)));
    if (flags.sorted && count >= 2) sort_sentence_table(items.first(count), path);
    close_plain(std::move(source.plain_file), path);
    if (ready_kind)
        on_packed_table_read(packed_name_of(path), *source.seal, flags, items.first(count),
                             std::span<const char>(source.text->buffer.get(),
                                                   source.text->size + LIST_BUFFER_SLACK));
    keep_buffer(std::move(source.text->buffer));
    return static_cast<int>(count);
}
