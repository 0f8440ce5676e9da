// SPDX-License-Identifier: GPL-2.0-or-later
// speech/wav.h: the one WAV header the program writes (PCM, mono, 48 kHz, 16 bits, samples from
// byte 46), its size fields, the runs of silent or equal samples, and the small file tools on
// recordings: trimming the silence, stripping the header, a decimal dump.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <span>
#include <string_view>
#include <vector>

// The header is the 18-byte format chunk form: the data chunk starts at byte 38, samples at 46.
inline constexpr std::size_t WAV_HEADER_SIZE = 46;
// Byte 4 holds the data size plus this much.
inline constexpr std::uint32_t WAV_RIFF_EXTRA = 38;
// The places of the two size fields.
inline constexpr long WAV_RIFF_SIZE_AT = 4;
inline constexpr long WAV_DATA_SIZE_AT = 42;
// A sample is two bytes, little-endian; silent when both are 0.
inline constexpr std::size_t WAV_SAMPLE_BYTES = 2;
// Files up to this size are trimmed in the reused read buffer.
inline constexpr std::size_t TRIM_BUFFER_FILE_MAX = 200'000;
// After this many numbers the dump starts a new line.
inline constexpr int HEX_NUMBERS_PER_LINE = 64;

using wav_header_rec = std::array<unsigned char, WAV_HEADER_SIZE>;

// The template every writer copies to the start of a new file: both sizes 0.
extern const wav_header_rec* const gl_wav_header;

// Writes size (the sample bytes) at byte 42 and size + 38 at byte 4 of a WAV file open for
// writing; the file is left at byte 8.
void fix_wav_header(std::uint32_t size, std::FILE* file);
// The same two fields in a WAV image in memory of at least 46 bytes.
void fix_wav_header_in_memory(std::uint32_t size, unsigned char* image);

// The bytes of the run of silent samples at start, looking at most length bytes ahead; a final
// odd byte is never looked at.
std::size_t len_zero_samples(const unsigned char* start, std::size_t length);
// The bytes of the run of silent samples ending right before end, looking back no further than
// limit bytes rounded up to a whole sample.
std::size_t len_zero_samples_PREV(const unsigned char* end, std::size_t limit);
// The bytes of the run of equal samples at the starts of two buffers, stopping at either end.
std::size_t len_same_samples(const unsigned char* a, const unsigned char* b,
                             const unsigned char* a_end, const unsigned char* b_end);
// The bytes of the run of equal samples ending right before a_end and b_end, looking back at most
// limit bytes.
std::size_t len_same_samples_PREV(const unsigned char* a_end, const unsigned char* b_end,
                                  std::size_t limit);

// Trims the silent samples at both ends of the WAV file at path (read from the current folder).
// Without a list it writes the trimmed file under the same name into folder (below the current
// folder, made when missing); with one it writes no WAV but the line "<path> <CRC-32 of the
// trimmed image, eight upper-case hex digits>\r\n" to the list. A missing input gives the box
// "file is missing!"; a file of 46 bytes or less writes nothing. The current folder is restored.
// Reuses gl_trim_buffer for small files.
void audio_trim_zeros(std::string_view path, std::string_view folder, std::FILE* list);
// Writes every byte after the 46-byte header of the WAV file at path to a file of the same name in
// folder (made when missing); nothing for a file of 46 bytes or less. A missing input gives the
// box "file is missing!". The current folder is restored.
void audio_remove_headers(std::string_view path, std::string_view folder);
// Writes the bytes of in, from its start, to out as decimal numbers "1,2,255", a "\r\n" after
// every 64th; the last number has neither comma nor line end. A failed seek to the start shows
// "Can't move to start" and goes on.
void make_hex(std::FILE* in, std::FILE* out);

// ---- state ----

// The read buffer of the trimming tool, kept from call to call (room for a small file and the two
// zero bytes after it).
extern std::vector<unsigned char> gl_trim_buffer;
