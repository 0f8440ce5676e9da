// SPDX-License-Identifier: GPL-2.0-or-later
#include "foundation/word_lists.h"

#include "foundation/codec.h"
#include "foundation/encoding.h"
#include "foundation/output_files.h"
#include "foundation/settings.h"
#include "foundation/sort_keys.h"
#include "foundation/window_handles.h"
#include "platform/fatal.h"
#include "platform/message_box.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <string>
#include <system_error>

namespace {

// Loads key-value word lists and sentence tables into the caller's records. The text comes from a
// plain file, a packed file or, for key-value lists, a built-in packed array, and is held in one
// buffer ending in CR LF. Lines are then cut in place by writing NULs, and the records point
// straight into that buffer, so it is handed to mal_gl at the end and must outlive the records.
// Both loaders open the source, cut line by line, sort if asked and needed, and return the number
// of records. Exceeding a shared pool, or a malformed sentence line, ends the program with a box.
constexpr std::u16string_view OOPS = u"Oops!";
constexpr unsigned char ELLIPSIS = 133;

// Builds the table of bytes a key may hold, one lookup per byte. Blank, tabulator, CR and LF are
// absent, so any of them ends a key, and a digit ends it too unless `digits` is set. The range
// from 128 up takes in the Cyrillic letters of Windows-1251.
constexpr std::array<bool, 256> make_key_chars(bool digits) {
    std::array<bool, 256> t{};
    for (unsigned c = 'A'; c <= 'Z'; ++c) t[c] = true;
    for (unsigned c = 'a'; c <= 'z'; ++c) t[c] = true;
    for (unsigned c = 128; c < 256; ++c) t[c] = true;
    t[12] = true;
    t[127] = true;
    for (const char c : std::string_view("_,/'-=.;:?@!\"&#$%*+()[]^{}~><|\\`"))
        t[static_cast<unsigned char>(c)] = true;
    if (digits) {
        for (unsigned c = '0'; c <= '9'; ++c) t[c] = true;
    }
    return t;
}

constexpr std::array<bool, 256> KEY_CHARS = make_key_chars(false);
constexpr std::array<bool, 256> KEY_CHARS_WITH_DIGITS = make_key_chars(true);

bool is_final_mark(unsigned char c) {
    return c == '!' || c == ',' || c == '.' || c == ':' || c == ';' || c == '?';
}

// Decimal digits are ASCII, so widening each char gives valid UTF-16.
std::u16string decimal(std::uint64_t number) {
    const std::string digits = std::to_string(number);
    return std::u16string(digits.begin(), digits.end());
}

void show_error(platform::Window* owner, std::u16string_view text) {
    platform::message_box(owner, text, OOPS, platform::MB_OK | platform::MB_ICONERROR);
}

[[noreturn]] void fatal_box(std::u16string_view text) {
    show_error(hMain, text);
    platform::fatal_exit(-1, utf16_to_utf8(text));
}

[[noreturn]] void pool_full(int option) {
    const opt_rec& o = OP[static_cast<std::size_t>(option)];
    fatal_box(u"The option \"" + cp1251_to_utf16(o.key) + u"\" (" +
              utf8_to_utf16(std::to_string(o.value)) +
              u") is not big enough. Put a bigger value in settings.txt and try again. Now "
              u"exiting...\r\n");
}

// A list's text in its buffer: `size` bytes, then CR, LF and two NULs.
struct ListText {
    ListBuffer buffer;
    std::size_t size = 0;
};

// Ends the program instead of returning without a buffer. The limit keeps size plus slack within
// the 32-bit size passed to kiv_malloc; the slack must cover the four bytes end_text writes after
// the text.
ListText allocate_text(std::uint64_t size) {
    if (size >
        static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max() - LIST_BUFFER_SLACK))
        mallocexit();
    char* block =
        static_cast<char*>(kiv_malloc(static_cast<std::int32_t>(size + LIST_BUFFER_SLACK)));
    if (block == nullptr) mallocexit();
    return {ListBuffer(block), static_cast<std::size_t>(size)};
}

// Takes the size again because fewer bytes may have been read or unpacked than were allocated for.
// It must not exceed the allocated size. The CR LF gives a last line without a line end one of its
// own, which next_line needs to find it.
void end_text(ListText& text, std::size_t size) {
    text.size = size;
    char* end = text.buffer.get() + size;
    end[0] = '\r';
    end[1] = '\n';
    end[2] = '\0';
    end[3] = '\0';
}

// A folder opens for reading on Linux but is no list.
FilePtr open_for_reading(std::string_view name) {
    const std::filesystem::path path = fs_path(name);
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return nullptr;
    return FilePtr(std::fopen(path.c_str(), "rb"));
}

ListText read_plain_text(std::FILE* file) {
    const std::int64_t size = flsz(file);
    // A negative size counts as an empty file, since the cast would turn it into a huge one.
    ListText text = allocate_text(static_cast<std::uint64_t>(std::max<std::int64_t>(size, 0)));
    const std::size_t got = std::fread(text.buffer.get(), 1, text.size, file);
    end_text(text, got);
    return text;
}

// Reads in chunks until nothing more comes, so it needs no file size beforehand.
std::string read_whole(std::FILE* file) {
    std::string bytes;
    char chunk[64 * 1024];
    std::size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) bytes.append(chunk, got);
    return bytes;
}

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
        // Reached when split_trailing_number finds no proper number at the end. With no blank
        // either, the stream stays empty and the stated length 0.
        stated = n->value;
    } else if (const std::size_t blank = container.rfind(' '); blank != std::string_view::npos) {
        // Read as C reads a number: the digits that follow, up to anything else.
        stream = container.substr(0, blank);
        constexpr std::uint64_t most_stated = std::numeric_limits<std::uint64_t>::max();
        for (std::size_t i = blank + 1;
             i < container.size() && container[i] >= '0' && container[i] <= '9'; ++i) {
            const auto digit = static_cast<std::uint64_t>(container[i] - '0');
            // Sticks at the largest 64-bit value instead of wrapping. The test is made before
            // multiplying: 1844674407370955161 followed by 5 still fits exactly, followed by 6 it
            // does not.
            stated = stated > (most_stated - digit) / 10 ? most_stated : stated * 10 + digit;
        }
    }
    const std::uint64_t most = max_unpacked_length(stream.size());
    // The smaller of the two, so a huge stated length cannot ask for more memory than this stream
    // could need.
    ListText text = allocate_text(std::min(stated, most));
    Unpacked got = malloc_de2(stream, std::span(text.buffer.get(), text.size));
    // The first buffer was sized from a stated length that may be too small, so the unpacking is
    // done again from the start with the upper bound.
    if (got.status == PackedStatus::stream_overrun) {
        text = allocate_text(most);
        got = malloc_de2(stream, std::span(text.buffer.get(), text.size));
    }
    // For example, 120 bytes unpacked where 100 were stated shows "120 100" after the name, and
    // the 120 bytes are used.
    if (got.written != stated) {
        show_error(nullptr, u"|" + cp1251_to_utf16(plain_name) + u"| |" + decimal(got.written) +
                                u" " + decimal(stated) + u"|");
    }
    end_text(text, static_cast<std::size_t>(got.written));
    return text;
}

// "words.txt" becomes "_words.d"; a name without the ".txt" ending only gets the underscore, so
// "words" becomes "_words".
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

void create_empty_if_missing(std::string_view name) {
    if (OPCOMMON[OPTC_WRITE_ZERO].value != 1) return;
    const std::filesystem::path path = fs_path(name);
    std::error_code error;
    // A failed existence test also returns: opening with "wb" would empty a file that is there
    // after all.
    if (std::filesystem::exists(path, error) || error) return;
    // A list that cannot be created here is simply not created; reading goes on without it.
    FilePtr created(std::fopen(path.c_str(), "wb"));
}

void close_plain(FilePtr file, std::string_view name) {
    if (!file) return;
    // The pointer is released first so that the file is closed once, here, where the result can be
    // reported.
    if (std::fclose(file.release()) != 0)
        std::fprintf(stderr, "ERROR: Can't close the %s file\n\n", std::string(name).c_str());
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
    const std::string container = read_whole(file.get());
    closefile(std::move(file), packed_name);
    if (container.empty()) {
        // The two loaders differ here: for a key-value list an empty packed file counts as
        // missing, so the built-in array is tried, while a sentence table takes it as a table of
        // no lines.
        if (!empty_is_a_list) return std::nullopt;
        ListText text = allocate_text(0);
        end_text(text, 0);
        return text;
    }
    return unpack_text(container, plain_name);
}

// `packed` chooses the one file that is tried; a missing plain file does not lead to the packed
// one, nor the other way round. The result has no text when nothing was found. `plain_file` is set
// only when the text came from a plain file.
Source open_source(std::string_view path, int packed, bool builtin, bool empty_packed_is_a_list) {
    Source source;
    std::string tried(path);
    if (packed == 0) {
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
    // An array below the minimum size counts as no list, the same as a name find_builtin_list does
    // not know.
    if (!array || static_cast<std::int64_t>(array->size()) < BUILTIN_LIST_MIN_SIZE) return source;
    source.text = unpack_text(*array, path);
    return source;
}

// One line of the text, cut in place: [start, end), with a NUL at end.
struct Line {
    std::size_t start;
    std::size_t end;
};

bool is_blank(char c) { return c == ' ' || c == '\t'; }

// The next line that is no comment, or nothing when no line end is left. `text` spans the list's
// bytes and the CR LF after them.
std::optional<Line> next_line(std::span<char> text, std::size_t& pos) {
    // Cuts one line per call and moves `pos` past its line feed, so calls must go on with the same
    // `pos`. In "ab \r\n" the line feed is at 4, the CR at 3 becomes NUL, then the blank at 2
    // does, and the line is [0, 2).
    for (;;) {
        // Passes over indentation and empty lines together, so a line starts with a visible
        // character and is not empty.
        while (pos < text.size() && (is_blank(text[pos]) || text[pos] == '\r' || text[pos] == '\n'))
            ++pos;
        if (pos >= text.size()) return std::nullopt;
        const void* found = std::memchr(text.data() + pos, '\n', text.size() - pos);
        if (found == nullptr) return std::nullopt;
        const std::size_t lf =
            static_cast<std::size_t>(static_cast<const char*>(found) - text.data());
        const std::size_t start = pos;
        pos = lf + 1;
        // The first character after any indentation decides, so an indented "/" opens a comment
        // too.
        if (text[start] == '/') continue;
        std::size_t end = lf;
        // Reading one byte back is within the line: text[start] is neither CR nor LF, so the line
        // feed lies after start.
        if (text[end - 1] == '\r') --end;
        text[end] = '\0';
        while (end > start && is_blank(text[end - 1])) text[--end] = '\0';
        return Line{start, end};
    }
}

// The end of the key run that starts the line.
std::size_t key_run_end(std::span<const char> text, Line line, int digits) {
    // Returns line.start when the first character is no key character, and line.end when the whole
    // line is key; cut_sentence_pair treats both as errors.
    const std::array<bool, 256>& key_chars = digits ? KEY_CHARS_WITH_DIGITS : KEY_CHARS;
    std::size_t k = line.start;
    while (k < line.end && key_chars[static_cast<unsigned char>(text[k])]) ++k;
    return k;
}

std::size_t skip_blanks(std::span<const char> text, std::size_t k, std::size_t end) {
    while (k < end && is_blank(text[k])) ++k;
    return k;
}

// "cat  dog" gives the run end 3: a NUL goes there, the search for the value starts at 4 and finds
// it at 5. The value ends at the NUL next_line wrote. A line that is all key keeps a null value,
// which sort_key_value_list has to allow for.
arl_rec cut_record(std::span<char> text, Line line, int digits) {
    const std::size_t run_end = key_run_end(text, line, digits);
    arl_rec rec{text.data() + line.start, nullptr};
    if (run_end < line.end) {
        text[run_end] = '\0';
        rec.value = text.data() + skip_blanks(text, run_end + 1, line.end);
    }
    return rec;
}

// Splits a line into the English sentence, the Bulgarian one and the final mark of each.
// "Hi.\tOk!" gives "Hi" with '.' and "Ok" with '!'. All the tests come before the first NUL is
// written, and each failed one ends the program, so a returned record is complete.
arl3_rec cut_sentence_pair(std::span<char> text, Line line, int digits, std::string_view path) {
    // The line as the user wrote it, for the messages: up to its first NUL, as the file shows it.
    const std::u16string shown = cp1251_to_utf16(std::string_view(text.data() + line.start));
    const std::size_t run_end = key_run_end(text, line, digits);
    if (run_end == line.end)
        fatal_box(
            u"Missing Bulgarian sentence, please fix the sentence file and try again. Now "
            u"exiting...\r\n" +
            shown);
    // This test must precede the reading of text[run_end - 1] below, which for an empty run would
    // lie before the line.
    if (run_end == line.start)
        fatal_box(
            u"Some sentence not starting with a valid char, pleas fix the sentence file and "
            u"try again. Now exiting...\r\n");
    if (run_end - line.start == 1)
        fatal_box(
            u"Some sentence starting with punctuation mark, please fix the sentence file and "
            u"try again. Now exiting...\r\n");
    const auto last = static_cast<unsigned char>(text[run_end - 1]);
    // An ellipsis is accepted as the end of the English sentence and is split off like the other
    // marks.
    if (!is_final_mark(last) && last != ELLIPSIS)
        fatal_box(
            u"Some English sentence not ending with punctuation mark, please fix the sentence "
            u"file and try again. Now exiting...\r\n" +
            shown);
    const std::size_t bg_start = skip_blanks(text, run_end + 1, line.end);
    // Two characters at least, so that a sentence remains once its final mark is split off. The
    // subtraction cannot wrap: run_end is below line.end here, and skip_blanks stops at line.end.
    if (line.end - bg_start < 2)
        fatal_box(u"Some Bulgarian sentence in " + cp1251_to_utf16(path) +
                  u" is too short, please fix the sentence file and try again. Now exiting...\r\n");

    // Copies the English mark before the NUL below overwrites it. The last field stays 0 when the
    // Bulgarian sentence has no final mark.
    arl3_rec rec{text.data() + line.start, text.data() + bg_start, text[run_end - 1], 0};
    text[run_end] = '\0';
    text[run_end - 1] = '\0';
    // The Bulgarian mark is optional. An ellipsis is not among these marks, so it stays in the
    // sentence.
    if (is_final_mark(static_cast<unsigned char>(text[line.end - 1]))) {
        rec.bg_end = text[line.end - 1];
        text[line.end - 1] = '\0';
    }
    return rec;
}

// Looks for the first neighbouring pair out of order and, on finding one, reports it, sorts the
// whole list and stops, so at most one pair is reported. A sorted list costs one pass. Sorting
// moves only the records; their strings stay where they are in the buffer.
void sort_key_value_list(std::span<arl_rec> records, std::string_view name) {
    const std::string shown(name);
    // Written as i + 1 < size because size - 1 would wrap for an empty span.
    for (std::size_t i = 0; i + 1 < records.size(); ++i) {
        const arl_rec& a = records[i];
        const arl_rec& b = records[i + 1];
        const int order = compare_nocase(a.key, b.key);
        if (order > 0) {
            // Keys out of order are reported on stderr only; equal keys with values out of order
            // also bring up a box. A pair in which either value is null passes as ordered.
            std::fprintf(stderr, "%s NOT SORTED, sorting (%s > %s)\r\n", shown.c_str(), a.key,
                         b.key);
        } else if (order == 0 && a.value != nullptr && b.value != nullptr &&
                   compare_nocase(a.value, b.value) > 0) {
            show_error(nullptr, cp1251_to_utf16(shown) + u" NOT SORTED\r\n|" +
                                    cp1251_to_utf16(a.key) + u"| |" + cp1251_to_utf16(a.value) +
                                    u"|\r\n|" + cp1251_to_utf16(b.key) + u"| |" +
                                    cp1251_to_utf16(b.value) + u"|");
            std::fprintf(stderr, "%s NOT SORTED, sorting\r\n", shown.c_str());
        } else {
            continue;
        }
        // Stable, so records that compare equal keep their order in the file.
        std::stable_sort(records.begin(), records.end(), sort_less<cmp_alpha2>{});
        return;
    }
}

// Compares the English sentences only: pairs with the same English text are in order whatever
// their Bulgarian text, and no box is shown.
void sort_sentence_table(std::span<arl3_rec> records, std::string_view name) {
    for (std::size_t i = 0; i + 1 < records.size(); ++i) {
        if (compare_nocase(records[i].en, records[i + 1].en) > 0) {
            std::fprintf(stderr, "%s NOT SORTED, sorting\r\n", std::string(name).c_str());
            std::stable_sort(records.begin(), records.end(), sort_less<cmp_alpha3<arl3_rec>>{});
            return;
        }
    }
}

// Moving the buffer passes on ownership without moving the bytes, so the records already cut stay
// valid. mal_nd is kept equal to the number of buffers held.
void keep_buffer(ListBuffer buffer) {
    mal_gl.push_back(std::move(buffer));
    mal_nd = static_cast<int>(mal_gl.size());
}

// The bytes of a list's text and the CR LF after them.
std::span<char> lines_of(ListText& text) { return {text.buffer.get(), text.size + 2}; }

}  // namespace

// Returns how many records it wrote at the front of `items`, 0 when there is no text. It reads
// arl_nd but does not advance it, so that is left to the caller.
int fl_to_list(std::span<arl_rec> items, std::string_view path, int sorted, int digits, int packed,
               PoolLimit limit) {
    Source source = open_source(path, packed, true, false);
    if (!source.text) return 0;
    const std::span<char> text = lines_of(*source.text);

    std::size_t count = 0;
    std::size_t pos = 0;
    while (const std::optional<Line> line = next_line(text, pos)) {
        if (count >= items.size()) {
            // A settings list drops the lines that do not fit and keeps those read so far; with
            // another limit a full span ends the program.
            if (limit == PoolLimit::settings) break;
            pool_full(OPT_MAX_TOKENS_IN_ALL_DICTIONARIES);
        }
        items[count++] = cut_record(text, *line, digits);
        // Counts this list on top of the records already in the pool and stops on reaching the
        // option's value, not on passing it: with a value of 1,000 and arl_nd at 990, the 10th
        // record ends the program. The sum is made in 64 bits so that it cannot overflow.
        if (limit == PoolLimit::shared && std::int64_t{arl_nd} + static_cast<std::int64_t>(count) >=
                                              OP[OPT_MAX_TOKENS_IN_ALL_DICTIONARIES].value)
            pool_full(OPT_MAX_TOKENS_IN_ALL_DICTIONARIES);
    }

    // With any other value of `sorted` the records stay in file order, unchecked.
    if (sorted == 1 && count >= 2) sort_key_value_list(items.first(count), path);
    close_plain(std::move(source.plain_file), path);
    keep_buffer(std::move(source.text->buffer));
    return static_cast<int>(count);
}

// The counterpart of fl_to_list for sentence tables: no built-in array stands behind the file, an
// empty packed file is a valid table, and a full span ends the program in every case.
int fl_to_list3(std::span<arl3_rec> items, std::string_view path, int sorted, int digits,
                int packed) {
    Source source = open_source(path, packed, false, true);
    if (!source.text) return 0;
    const std::span<char> text = lines_of(*source.text);

    std::size_t count = 0;
    std::size_t pos = 0;
    while (const std::optional<Line> line = next_line(text, pos)) {
        // Tested before the line is cut, so that no record is written past the span.
        if (count >= items.size()) pool_full(OPT_MAX_TOKENS_IN_SENTENCE_DICTIONARIES);
        items[count++] = cut_sentence_pair(text, *line, digits, path);
        // The same rule as in fl_to_list, with the sentence pool's own count and option: reaching
        // the value is already too much.
        if (std::int64_t{arl3_nd} + static_cast<std::int64_t>(count) >=
            OP[OPT_MAX_TOKENS_IN_SENTENCE_DICTIONARIES].value)
            pool_full(OPT_MAX_TOKENS_IN_SENTENCE_DICTIONARIES);
    }

    if (sorted == 1 && count >= 2) sort_sentence_table(items.first(count), path);
    close_plain(std::move(source.plain_file), path);
    // Must come after the last use of `text`, which views this buffer through source.text.
    keep_buffer(std::move(source.text->buffer));
    return static_cast<int>(count);
}
