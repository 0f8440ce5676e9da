// SPDX-License-Identifier: GPL-2.0-or-later
// speech/wav.cpp: the WAV header, the sample runs and the file tools on recordings.
#include "speech/wav.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "foundation/base/file_handles.h"
#include "foundation/base/system.h"
#include "foundation/base/messages.h"

namespace {

namespace fs = std::filesystem;

// Works on recordings as plain bytes: a fixed header followed by two-byte samples. The run
// counters measure silence or equality from either end without changing anything. The trimming and
// stripping tools read the whole input first, then enter the target folder and write there under
// the same name. Both size fields have to be set again whenever the number of sample bytes
// changes.
constexpr wav_header_rec wav_header_template = {
    'R', 'I', 'F', 'F', 0, 0, 0,   0,   'W',  'A',  'V', 'E', 'f',  'm',  't',  ' ',
    18,  0,   0,   0,   1, 0, 1,   0,   0x80, 0xBB, 0,   0,   0x00, 0x77, 0x01, 0,
    2,   0,   16,  0,   0, 0, 'd', 'a', 't',  'a',  0,   0,   0,    0};

// Stores the low byte first whatever the machine's own byte order: 300 becomes 44, 1, 0, 0.
void put_u32(unsigned char* at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) at[i] = static_cast<unsigned char>(v >> (8 * i));
}

bool silent(const unsigned char* sample) { return sample[0] == 0 && sample[1] == 0; }

// Makes folder (below the current folder) when missing and makes it current; an empty folder
// stays where it is.
void enter_folder(std::string_view folder) {
    if (folder.empty()) return;
    std::error_code error;
    fs::create_directories(fs_path(folder), error);
    // Errors land in the error code and throw nothing; if the change fails, the current folder
    // stays as it was.
    fs::current_path(fs_path(folder), error);
}

// Reads the whole file at path into bytes, followed by two zero bytes, and enters folder; false,
// with the box "file is missing!", when the file cannot be opened. size is the file's length.
bool read_and_enter(std::string_view path, std::string_view folder,
                    std::vector<unsigned char>& bytes, std::size_t& size) {
    const FilePtr in(std::fopen(fs_path(path).c_str(), "rb"));
    if (in == nullptr) {
        oops_box(nullptr, u"file is missing!");
        return false;
    }
    // Path is relative to the old folder, so the file is opened and measured before the folder
    // changes. An unknown length counts as 0.
    std::error_code error;
    const auto length = fs::file_size(fs_path(path), error);
    bytes.resize(error ? 0 : static_cast<std::size_t>(length));
    // size is what was really read, and bytes ends up two longer than that, so callers must count
    // with size.
    size = std::fread(bytes.data(), 1, bytes.size(), in.get());
    bytes.resize(size + 2);
    bytes[size] = bytes[size + 1] = 0;
    enter_folder(folder);
    return true;
}

}  // namespace

const wav_header_rec* const gl_wav_header = &wav_header_template;

void fix_wav_header(std::uint32_t size, std::FILE* file) {
    unsigned char bytes[4];
    put_u32(bytes, size);
    // This moves the file position, so it has to come after the samples have been written. For
    // 1000 sample bytes, 1000 goes here and 1038 to the front field.
    std::fseek(file, WAV_DATA_SIZE_AT, SEEK_SET);
    std::fwrite(bytes, 1, sizeof bytes, file);
    put_u32(bytes, size + WAV_RIFF_EXTRA);
    std::fseek(file, WAV_RIFF_SIZE_AT, SEEK_SET);
    std::fwrite(bytes, 1, sizeof bytes, file);
}

void fix_wav_header_in_memory(std::uint32_t size, unsigned char* image) {
    put_u32(image + WAV_DATA_SIZE_AT, size);
    put_u32(image + WAV_RIFF_SIZE_AT, size + WAV_RIFF_EXTRA);
}

std::size_t len_zero_samples(const unsigned char* start, std::size_t length) {
    std::size_t n = 0;
    while (n + WAV_SAMPLE_BYTES <= length && silent(start + n)) n += WAV_SAMPLE_BYTES;
    return n;
}

std::size_t len_zero_samples_PREV(const unsigned char* end, std::size_t limit) {
    // An odd limit of 5 gives room for 6 bytes, so the caller must allow for one byte more than it
    // asked for.
    const std::size_t room = (limit + 1) & ~std::size_t{1};
    std::size_t n = 0;
    while (n + WAV_SAMPLE_BYTES <= room && silent(end - n - WAV_SAMPLE_BYTES))
        n += WAV_SAMPLE_BYTES;
    return n;
}

std::size_t len_same_samples(const unsigned char* a, const unsigned char* b,
                             const unsigned char* a_end, const unsigned char* b_end) {
    // Neither end may lie before its start, as a negative difference would turn into a huge room
    // in the cast.
    const auto room = static_cast<std::size_t>(std::min(a_end - a, b_end - b));
    std::size_t n = 0;
    while (n + WAV_SAMPLE_BYTES <= room && std::memcmp(a + n, b + n, WAV_SAMPLE_BYTES) == 0)
        n += WAV_SAMPLE_BYTES;
    return n;
}

std::size_t len_same_samples_PREV(const unsigned char* a_end, const unsigned char* b_end,
                                  std::size_t limit) {
    std::size_t n = 0;
    while (n + WAV_SAMPLE_BYTES <= limit &&
           std::memcmp(a_end - n - WAV_SAMPLE_BYTES, b_end - n - WAV_SAMPLE_BYTES,
                       WAV_SAMPLE_BYTES) == 0)
        n += WAV_SAMPLE_BYTES;
    return n;
}

void audio_trim_zeros(std::string_view path, std::string_view folder, std::FILE* list) {
    // Has to exist before read_and_enter changes the folder, so that each way out of the function
    // restores it.
    const RememberedFolder remembered;
    std::error_code error;
    const auto length = fs::file_size(fs_path(path), error);
    std::vector<unsigned char> fresh;
    // If the length is unknown or too large, the local buffer is used and the shared one does not
    // grow.
    std::vector<unsigned char>& bytes =
        !error && length <= TRIM_BUFFER_FILE_MAX ? gl_trim_buffer : fresh;
    std::size_t size = 0;
    if (!read_and_enter(path, folder, bytes, size) || size <= WAV_HEADER_SIZE) return;
    unsigned char* samples = bytes.data() + WAV_HEADER_SIZE;
    const std::size_t total = size - WAV_HEADER_SIZE;
    const std::size_t lead = len_zero_samples(samples, total);
    // With an odd byte count the backward look may reach into the leading run: an all-silent
    // file keeps nothing rather than a negative count.
    const std::size_t trail =
        std::min(len_zero_samples_PREV(samples + total, total - lead), total - lead);
    const std::size_t kept = total - lead - trail;
    if (list == nullptr) {
        FilePtr out = make_fl({}, path);
        // The header comes from the input file and not from the template, so only its two size
        // fields differ in the output.
        std::fwrite(bytes.data(), 1, WAV_HEADER_SIZE, out.get());
        std::fwrite(samples + lead, 1, kept, out.get());
        fix_wav_header(static_cast<std::uint32_t>(kept), out.get());
        closefile(std::move(out), path);
        return;
    }
    // Closes the gap left by the leading silence, so that header and kept samples lie together for
    // the checksum. The ranges may overlap, hence memmove.
    std::memmove(samples, samples + lead, kept);
    fix_wav_header_in_memory(static_cast<std::uint32_t>(kept), bytes.data());
    // Computed after the sizes are set, so it covers the same bytes that the other branch writes
    // to its file.
    const std::uint32_t crc =
        crc32c(std::span<const unsigned char>(bytes.data(), WAV_HEADER_SIZE + kept));
    // The path is printed by length because a string_view need not end in a zero byte.
    std::fprintf(list, "%.*s %.8X\r\n", static_cast<int>(path.size()), path.data(), crc);
}

void audio_remove_headers(std::string_view path, std::string_view folder) {
    const RememberedFolder remembered;
    std::vector<unsigned char> bytes;
    std::size_t size = 0;
    if (!read_and_enter(path, folder, bytes, size) || size <= WAV_HEADER_SIZE) return;
    FilePtr out = make_fl({}, path);
    std::fwrite(bytes.data() + WAV_HEADER_SIZE, 1, size - WAV_HEADER_SIZE, out.get());
    closefile(std::move(out), path);
}

void make_hex(std::FILE* in, std::FILE* out) {
    if (std::fseek(in, 0, SEEK_SET) != 0) oops_box(nullptr, u"Can't move to start");
    int c = std::fgetc(in);
    int written = 0;
    while (c != EOF) {
        // Reading one byte ahead shows whether c is the last and must go without a comma. An empty
        // input writes nothing.
        const int next = std::fgetc(in);
        if (next == EOF) {
            std::fprintf(out, "%d", c);
            break;
        }
        std::fprintf(out, "%d,", c);
        // Only numbers followed by another are counted: 64 bytes give one line without a line end,
        // and with 65 the last number stands on a second line.
        if (++written % HEX_NUMBERS_PER_LINE == 0) std::fputs("\r\n", out);
        c = next;
    }
}
