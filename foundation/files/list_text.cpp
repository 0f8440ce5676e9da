// SPDX-License-Identifier: GPL-2.0-or-later
#include "foundation/files/list_text.h"

#include "foundation/base/encoding.h"
#include "foundation/base/messages.h"
#include "foundation/base/options.h"
#include "foundation/files/output_files.h"
#include "foundation/text/char_tables.h"
#include "foundation/text/sort_keys.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <limits>
#include <string>
#include <system_error>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A file is mapped from this size on; a smaller one is read. Mapping and unmapping cost system
// calls and a flush of the address cache each, far more than copying a few pages: the start-up
// reads a thousand small seal and list files.
constexpr std::size_t MAP_FROM_BYTES = std::size_t{1} << 20;

// Blank and tab are not in the table, so they end a key. Digits are in it only on request: without
// them a digit ends the key too. Bytes from 128 up let Windows-1251 letters stand in keys.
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

}  // namespace

void TextRelease::operator()(char* p) const noexcept { list_texts.give_back(p); }

ListText allocate_text(std::uint64_t size) {
    // The largest size let through is 2147483647 - 4 = 2147483643, so that size and slack together
    // still fit a signed 32-bit number.
    if (size >
        static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max() - LIST_BUFFER_SLACK))
        mallocexit();
    char* block = list_texts.take(static_cast<std::size_t>(size + LIST_BUFFER_SLACK));
    return {ListBuffer(block), static_cast<std::size_t>(size)};
}

// Four bytes are written from `size` on, so `size` may be at most what allocate_text was asked
// for; a smaller one is fine and leaves the rest of the block unused.
void end_text(ListText& text, std::size_t size) {
    text.size = size;
    char* end = text.buffer.get() + size;
    end[0] = '\r';
    end[1] = '\n';
    end[2] = '\0';
    end[3] = '\0';
}

// The bytes of a list's text and the CR LF after them.
std::span<char> lines_of(ListText& text) { return {text.buffer.get(), text.size + 2}; }

FilePtr open_for_reading(std::string_view name) {
    const std::filesystem::path path = fs_path(name);
    std::error_code error;
    // With the error code a missing file or a failed look gives false here instead of an
    // exception.
    if (!std::filesystem::is_regular_file(path, error)) return nullptr;
    return FilePtr(std::fopen(path.c_str(), "rb"));
}

std::optional<std::string> read_short_file(std::string_view name, std::size_t most) {
    // Not blocking: a pipe without a writer reads as empty at once.
    const OpenFile file(open(fs_path(name).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (!file) return std::nullopt;
    std::string text;
    std::array<char, 256> chunk;
    for (;;) {
        const ssize_t got = read(file.get(), chunk.data(), chunk.size());
        // A read interrupted by a signal has delivered nothing and is simply repeated.
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return std::nullopt;
        text.append(chunk.data(), static_cast<std::size_t>(got));
        // Checked after each chunk, so a file far too long is given up early. Exactly `most` bytes
        // still pass. A file of 256 bytes fills the first chunk, and the second read, giving 0,
        // ends it.
        if (text.size() > most) return std::nullopt;
        // A regular file read short has ended: no further call to be told so.
        if (static_cast<std::size_t>(got) < chunk.size()) return text;
    }
}

ListText read_plain_text(std::FILE* file) {
    const std::int64_t size = flsz(file);
    // flsz gives -1 when there is no size to be had; cast unsigned that would be a huge number and
    // end the program, so it counts as 0.
    ListText text = allocate_text(static_cast<std::uint64_t>(std::max<std::int64_t>(size, 0)));
    // The buffer is sized for the whole file, but reading starts at the current position: at byte
    // 100 of 1000, 900 bytes arrive. The text therefore gets the count really read, not the size
    // asked for.
    const std::size_t got = std::fread(text.buffer.get(), 1, text.size, file);
    end_text(text, got);
    return text;
}

FileBytes::FileBytes(std::string_view name) {
    // Not blocking: a pipe is no list, and is not waited on.
    const OpenFile file(open(fs_path(name).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    struct stat status {};
    if (!file || fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode)) return;
    found_ = true;
    const auto size = static_cast<std::size_t>(status.st_size);
    if (size >= MAP_FROM_BYTES) {
        // The mapping outlasts the file handle, which closes on return; the destructor unmaps it.
        // If mapping fails, control falls through to the plain read below.
        void* map = mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_POPULATE, file.get(), 0);
        if (map != MAP_FAILED) {
            mapped_ = map;
            mapped_size_ = size;
            bytes_ = std::string_view(static_cast<const char*>(map), size);
            return;
        }
    }
    // What the file is stated to hold and one byte more are asked for at once: a read that stops
    // short has met the end, one that fills the room has met a file grown since, read on by
    // chunks.
    std::size_t got = 0;
    read_.resize(size + 1);
    for (;;) {
        const ssize_t n = read(file.get(), read_.data() + got, read_.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
        if (got < read_.size()) break;
        read_.resize(read_.size() + 64 * 1024);
    }
    // Trimmed before the view is taken: bytes_ points into read_, which must not change size
    // afterwards. Callers may use bytes() only while this object lives.
    read_.resize(got);
    bytes_ = std::string_view(read_.data(), read_.size());
}

FileBytes::~FileBytes() {
    if (mapped_ != nullptr) munmap(mapped_, mapped_size_);
}

void create_empty_if_missing(std::string_view name) {
    if (OPCOMMON[OPTC_WRITE_ZERO].value != 1) return;
    const std::filesystem::path path = fs_path(name);
    std::error_code error;
    // Opening with "wb" would empty an existing file, so when the test itself fails the file is
    // left alone as well.
    if (std::filesystem::exists(path, error) || error) return;
    // A list that cannot be created here is simply not created; reading goes on without it.
    FilePtr created(std::fopen(path.c_str(), "wb"));
}

void close_plain(FilePtr file, std::string_view name) {
    if (!file) return;
    // release() takes the stream out of the handle first, so that the handle does not close it a
    // second time.
    if (std::fclose(file.release()) != 0)
        std::fprintf(stderr, "ERROR: Can't close the %s file\n\n", std::string(name).c_str());
}

// The caller starts pos at 0 and passes it back unchanged. In "  cat 12 \r\n" the line starts at
// 2, the line feed is at 10, the CR at 9 becomes NUL, the blank at 8 is trimmed, and the result is
// [2, 8) with pos 11.
std::optional<Line> next_line(std::span<char> text, std::size_t& pos) {
    for (;;) {
        while (pos < text.size() &&
               (is_space_or_tab(text[pos]) || text[pos] == '\r' || text[pos] == '\n'))
            ++pos;
        if (pos >= text.size()) return std::nullopt;
        const void* found = std::memchr(text.data() + pos, '\n', text.size() - pos);
        // A tail without a line feed is not returned, which is why lines_of includes the CR LF
        // written after the text.
        if (found == nullptr) return std::nullopt;
        const std::size_t lf =
            static_cast<std::size_t>(static_cast<const char*>(found) - text.data());
        const std::size_t start = pos;
        // Moved on before the comment test, so that skipping a "/" line still makes progress.
        pos = lf + 1;
        if (text[start] == '/') continue;
        std::size_t end = lf;
        // The byte at start is neither blank nor line end, so lf lies beyond start and end - 1
        // stays inside the line.
        if (text[end - 1] == '\r') --end;
        text[end] = '\0';
        while (end > start && is_space_or_tab(text[end - 1])) text[--end] = '\0';
        return Line{start, end};
    }
}

// Gives line.end when the whole line is key, and line.start, an empty key, when the first byte is
// no key character.
std::size_t key_run_end(std::span<const char> text, Line line, bool digits) {
    const std::array<bool, 256>& key_chars = digits ? KEY_CHARS_WITH_DIGITS : KEY_CHARS;
    std::size_t k = line.start;
    while (k < line.end && key_chars[static_cast<unsigned char>(text[k])]) ++k;
    return k;
}

std::size_t skip_blanks(std::span<const char> text, std::size_t k, std::size_t end) {
    while (k < end && is_space_or_tab(text[k])) ++k;
    return k;
}

// "cat 12" gives key "cat" and value "12". Both point into the text, so the record is good only as
// long as the buffer lives.
arl_rec cut_record(std::span<char> text, Line line, bool digits) {
    const std::size_t run_end = key_run_end(text, line, digits);
    arl_rec rec{text.data() + line.start, nullptr};
    if (run_end < line.end) {
        // The byte that ends the key is overwritten and belongs to neither part. If it was the
        // line's last byte, the value is an empty string, not nullptr.
        text[run_end] = '\0';
        rec.value = text.data() + skip_blanks(text, run_end + 1, line.end);
    }
    return rec;
}

CutRecords cut_records(std::span<char> text, std::span<arl_rec> items, bool digits) {
    CutRecords cut;
    std::size_t pos = 0;
    while (const std::optional<Line> line = next_line(text, pos)) {
        // Tested only once a further line is found, so a text that exactly fills the items is no
        // overflow.
        if (cut.count >= items.size()) {
            cut.overflow = true;
            break;
        }
        items[cut.count++] = cut_record(text, *line, digits);
    }
    return cut;
}

std::optional<std::size_t> first_out_of_order(std::span<const arl_rec> records) {
    // Written as i + 1 < size because size() - 1 would wrap for an empty list.
    for (std::size_t i = 0; i + 1 < records.size(); ++i) {
        const arl_rec& a = records[i];
        const arl_rec& b = records[i + 1];
        const int order = compare_nocase_z(a.key, b.key);
        // Equal keys count as in order when either value is missing, so nullptr is never compared.
        if (order > 0 || (order == 0 && a.value != nullptr && b.value != nullptr &&
                          compare_nocase_z(a.value, b.value) > 0))
            return i;
    }
    return std::nullopt;
}

void sort_key_value_list(std::span<arl_rec> records, std::string_view name) {
    const std::optional<std::size_t> at = first_out_of_order(records);
    if (!at) return;
    const std::string shown(name);
    const arl_rec& a = records[*at];
    const arl_rec& b = records[*at + 1];
    // Keys not greater here means first_out_of_order stopped on the values, so in the other branch
    // both values are present and can be shown.
    if (compare_nocase_z(a.key, b.key) > 0) {
        std::fprintf(stderr, "%s NOT SORTED, sorting (%s > %s)\r\n", shown.c_str(),
                     static_cast<const char*>(a.key), static_cast<const char*>(b.key));
    } else {
        oops_box(nullptr, cp1251_to_utf16(shown) + u" NOT SORTED\r\n|" + cp1251_to_utf16(a.key) +
                              u"| |" + cp1251_to_utf16(a.value) + u"|\r\n|" +
                              cp1251_to_utf16(b.key) + u"| |" + cp1251_to_utf16(b.value) + u"|");
        std::fprintf(stderr, "%s NOT SORTED, sorting\r\n", shown.c_str());
    }
    // Only the records move; the text they point into stays where it is.
    std::stable_sort(records.begin(), records.end(), sort_less<cmp_alpha2>{});
}

void keep_buffer(ListBuffer buffer) {
    // Moving the handle does not move the text, so records cut from it stay valid. mal_nd is set
    // anew from the vector to keep the two equal.
    mal_gl.push_back(std::move(buffer));
    mal_nd = static_cast<int>(mal_gl.size());
}

int read_plain_list(std::span<arl_rec> items, std::string_view path, bool sorted, bool digits) {
    FilePtr file = open_for_reading(path);
    if (!file) {
        create_empty_if_missing(path);
        return 0;
    }
    ListText text = read_plain_text(file.get());
    // Overflow is not looked at: lines beyond the room are dropped without notice.
    const std::size_t count = cut_records(lines_of(text), items, digits).count;
    if (sorted && count >= 2) sort_key_value_list(items.first(count), path);
    close_plain(std::move(file), path);
    // The items point into this buffer. Were it not kept, its room would go back to list_texts on
    // return and could be overwritten by the next list.
    keep_buffer(std::move(text.buffer));
    return static_cast<int>(count);
}
