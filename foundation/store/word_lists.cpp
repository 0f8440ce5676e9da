// SPDX-License-Identifier: GPL-2.0-or-later
#include "foundation/store/word_lists.h"

#include "foundation/store/codec.h"
#include "foundation/base/encoding.h"
#include "foundation/base/messages.h"
#include "foundation/files/output_files.h"
#include "foundation/files/settings.h"
#include "foundation/text/char_tables.h"
#include "foundation/text/sort_keys.h"
#include "foundation/base/window_handles.h"
#include "platform/fatal.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <string>
#include <system_error>

namespace {

bool is_final_mark(unsigned char c) {
    return c == '!' || c == ',' || c == '.' || c == ':' || c == ';' || c == '?';
}

[[noreturn]] void fatal_box(std::u16string_view text) { oops_exit(hMain, text); }

[[noreturn]] void pool_full(int option) { option_too_small(hMain, option); }

// Unpacks a container (stream, blank, stated length). A stated length other than what the stream
// unpacks to is shown in a box and the unpacked text is used, whether the length is too large,
// too small or missing: the buffer is sized from the stream when the stated length cannot be
// trusted, so a damaged container never makes the reader write past its buffer or allocate more
// than the stream could fill.
ListText unpack_text(std::string_view container, std::string_view plain_name) {
    std::string_view stream;
    std::uint64_t stated = 0;
    if (const std::optional<TrailingNumber> n = split_trailing_number(container)) {
        stream = n->head;
        stated = n->value;
    } else if (const std::size_t blank = container.rfind(' '); blank != std::string_view::npos) {
        // Read as C reads a number: the digits that follow, up to anything else.
        stream = container.substr(0, blank);
        constexpr std::uint64_t most_stated = std::numeric_limits<std::uint64_t>::max();
        for (std::size_t i = blank + 1;
             i < container.size() && container[i] >= '0' && container[i] <= '9'; ++i) {
            const auto digit = static_cast<std::uint64_t>(container[i] - '0');
            stated = stated > (most_stated - digit) / 10 ? most_stated : stated * 10 + digit;
        }
    }
    const std::uint64_t most = max_unpacked_length(stream.size());
    ListText text = allocate_text(std::min(stated, most));
    Unpacked got = malloc_de2(stream, std::span(text.buffer.get(), text.size));
    if (got.status == PackedStatus::stream_overrun) {
        text = allocate_text(most);
        got = malloc_de2(stream, std::span(text.buffer.get(), text.size));
    }
    if (got.written != stated) {
        oops_box(nullptr, u"|" + cp1251_to_utf16(plain_name) + u"| |" + decimal_utf16(got.written) +
                              u" " + decimal_utf16(stated) + u"|");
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

// Where a list's text came from: its buffer and, for a plain file, the file still open.
struct Source {
    std::optional<ListText> text;
    FilePtr plain_file;
};

// The packed file, read whole and closed; nothing when it is missing or empty.
std::optional<ListText> read_packed_file(const std::string& packed_name,
                                         std::string_view plain_name, bool empty_is_a_list) {
    FilePtr file = open_for_reading(packed_name);
    if (!file) return std::nullopt;
    // A mapping outlives the file's closing.
    const FileBytes container(file.get());
    closefile(std::move(file), packed_name);
    if (container.bytes().empty()) {
        if (!empty_is_a_list) return std::nullopt;
        ListText text = allocate_text(0);
        end_text(text, 0);
        return text;
    }
    return unpack_text(container.bytes(), plain_name);
}

Source open_source(std::string_view path, bool packed, bool builtin, bool empty_packed_is_a_list) {
    Source source;
    std::string tried(path);
    if (!packed) {
        source.plain_file = open_for_reading(path);
        if (source.plain_file) source.text = read_plain_text(source.plain_file.get());
    } else {
        tried = packed_name_of(path);
        source.text = read_packed_file(tried, path, empty_packed_is_a_list);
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

void sort_sentence_table(std::span<arl3_rec> records, std::string_view name) {
    for (std::size_t i = 0; i + 1 < records.size(); ++i) {
        if (compare_nocase(records[i].en, records[i + 1].en) > 0) {
            std::fprintf(stderr, "%s NOT SORTED, sorting\r\n", std::string(name).c_str());
            std::stable_sort(records.begin(), records.end(), sort_less<cmp_alpha3<arl3_rec>>{});
            return;
        }
    }
}

}  // namespace

int fl_to_list(std::span<arl_rec> items, std::string_view path, ListFlags flags) {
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

    if (flags.sorted && count >= 2) sort_key_value_list(items.first(count), path);
    close_plain(std::move(source.plain_file), path);
    keep_buffer(std::move(source.text->buffer));
    return static_cast<int>(count);
}

int fl_to_list3(std::span<arl3_rec> items, std::string_view path, ListFlags flags) {
    Source source = open_source(path, flags.packed, false, true);
    if (!source.text) return 0;
    const std::span<char> text = lines_of(*source.text);

    std::size_t count = 0;
    std::size_t pos = 0;
    while (const std::optional<Line> line = next_line(text, pos)) {
        if (count >= items.size()) pool_full(OPT_MAX_TOKENS_IN_SENTENCE_DICTIONARIES);
        items[count++] = cut_sentence_pair(text, *line, flags.digits, path);
        if (std::int64_t{arl3_nd} + static_cast<std::int64_t>(count) >=
            OP[OPT_MAX_TOKENS_IN_SENTENCE_DICTIONARIES].value)
            pool_full(OPT_MAX_TOKENS_IN_SENTENCE_DICTIONARIES);
    }

    if (flags.sorted && count >= 2) sort_sentence_table(items.first(count), path);
    close_plain(std::move(source.plain_file), path);
    keep_buffer(std::move(source.text->buffer));
    return static_cast<int>(count);
}
