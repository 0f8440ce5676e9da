// SPDX-License-Identifier: GPL-2.0-or-later
// foundation/files/list_text.h: a list file's text, read whole into one buffer and cut into
// key-value records in place; the settings files and the word lists are read with it.
#pragma once
#include "foundation/base/file_handles.h"
#include "foundation/base/memory.h"
#include "foundation/base/records.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// A list's buffer is made this much longer than its text: CR, LF and two NULs go after the text,
// so that the last line needs no line end of its own.
inline constexpr std::int64_t LIST_BUFFER_SLACK = 4;

// A text done with goes back to list_texts, which takes its room again when it was the last text
// taken (a text read and found damaged); any other keeps its room until the store is emptied.
struct TextRelease {
    void operator()(char* p) const noexcept;
};
// A list's text buffer, from list_texts, cut into records in place.
using ListBuffer = std::unique_ptr<char[], TextRelease>;

// A list's text in its buffer: `size` bytes, then CR, LF and two NULs.
struct ListText {
    ListBuffer buffer;
    std::size_t size = 0;
};

// A buffer for a text of `size` bytes and the slack, from list_texts; a size beyond 32 bits, or no
// memory, is the out-of-memory exit.
ListText allocate_text(std::uint64_t size);
// Sets the text's size and writes CR, LF and two NULs after it.
void end_text(ListText& text, std::size_t size);
// The bytes of a list's text and the CR LF after them: what the line cutter walks.
std::span<char> lines_of(ListText& text);

// The list file opened for reading; nullptr when it is missing or no regular file (a folder opens
// for reading on Linux but is no list).
FilePtr open_for_reading(std::string_view name);
// The whole of a short file (the seal beside a packed list) with one open, read and close, without
// a stream; nothing when it cannot be opened or read (a folder), or when it holds more than `most`
// bytes. A file that is no regular file is never waited on.
std::optional<std::string> read_short_file(std::string_view name, std::size_t most);
// The whole rest of an open file as a list text.
ListText read_plain_text(std::FILE* file);
// The whole of a file, for reading once (a packed list before it is unpacked): mapped where the
// file is large enough to be worth mapping, else read into a buffer of its own, with one open,
// one look at its size, one read and one close. `found` is false, and there are no bytes, when
// the file is missing or no regular file (a folder opens for reading on Linux but is no list).
class FileBytes {
public:
    explicit FileBytes(std::string_view name);
    ~FileBytes();
    FileBytes(const FileBytes&) = delete;
    FileBytes& operator=(const FileBytes&) = delete;
    bool found() const { return found_; }
    std::string_view bytes() const { return bytes_; }

private:
    bool found_ = false;
    void* mapped_ = nullptr;
    std::size_t mapped_size_ = 0;
    std::vector<char, large_block_allocator<char>> read_;
    std::string_view bytes_;
};
// With WRITE_ZERO 1, creates the list file empty where none exists; one that cannot be created is
// simply not created.
void create_empty_if_missing(std::string_view name);
// Closes a list file read to its end; a failed close is noted on standard error only.
void close_plain(FilePtr file, std::string_view name);

// One line of the text, cut in place: [start, end), with a NUL at end.
struct Line {
    std::size_t start;
    std::size_t end;
};

// The next line that is no comment ("/" first), blanks and line ends around it cut off, or
// nothing when no line end is left.
std::optional<Line> next_line(std::span<char> text, std::size_t& pos);
// The end of the key run that starts the line; `digits` counts digits as key characters.
std::size_t key_run_end(std::span<const char> text, Line line, bool digits);
// The first position from k (before end) that is no blank or tab.
std::size_t skip_blanks(std::span<const char> text, std::size_t k, std::size_t end);
// The line as a record: the key run, and after its terminator and any blanks the value; a line
// that is all key has no value.
arl_rec cut_record(std::span<char> text, Line line, bool digits);

// Records cut from a text: how many, and whether a line was left over with no room for it.
struct CutRecords {
    std::size_t count = 0;
    bool overflow = false;
};
// Cuts the text's lines into records at the start of items until the text or the room ends.
CutRecords cut_records(std::span<char> text, std::span<arl_rec> items, bool digits);

// The first record that stands before the next one out of key order without regard to case
// (equal keys by value), as sort_key_value_list finds it; nothing when the records are in order.
std::optional<std::size_t> first_out_of_order(std::span<const arl_rec> records);

// Checks that the records stand in key order without regard to case (equal keys by value); the
// first pair out of order is noted on standard error (equal keys with values out of order also in
// a box) and the whole list is sorted, stably.
void sort_key_value_list(std::span<arl_rec> records, std::string_view name);

// Keeps the buffer in mal_gl for the rest of the run.
void keep_buffer(ListBuffer buffer);

// Reads the plain list file `path` into `items` and returns the records written; lines past the
// end of `items` are ignored. A missing file gives 0 records (after create_empty_if_missing).
// `sorted` sorts the list as sort_key_value_list does; the buffer is kept in mal_gl.
int read_plain_list(std::span<arl_rec> items, std::string_view path, bool sorted, bool digits);

// The room of the texts of every list read, one after the other on large pages; released when the
// store is emptied (reset_files_state), after mal_gl.
extern large_page_arena list_texts;
// The text buffers of every list read, kept for the whole run; mal_nd counts them.
extern std::vector<ListBuffer> mal_gl;
extern int mal_nd;
