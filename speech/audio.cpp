// SPDX-License-Identifier: GPL-2.0-or-later
// speech/audio.cpp: the audio archives, opened from the data folder, and clips cut out of them.
#include "speech/audio.h"

#include <sys/types.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <string>
#include <system_error>

#include "foundation/base/encoding.h"
#include "foundation/base/messages.h"
#include "foundation/base/records.h"
#include "foundation/files/run_counter.h"
#include "foundation/store/word_store.h"
#include "speech/audio_masks.h"

namespace {

namespace fs = std::filesystem;

// The leading number of the text as a C reader takes it: blanks skipped, an optional sign, the
// digits; 0 when there are none or they overflow.
template <class Int>
Int index_number(std::string_view text) {
    std::size_t at = text.find_first_not_of(" \t");
    if (at == std::string_view::npos) return 0;
    if (text[at] == '+') ++at;
    Int n = 0;
    // from_chars stops at the first character that is no digit, so the value "7352740 1173" gives
    // 7352740 here without being cut first. It accepts no plus sign, which is why one is stepped
    // over above.
    const auto [end, error] = std::from_chars(text.data() + at, text.data() + text.size(), n);
    (void)end;
    return error == std::errc() ? n : 0;
}

// The archive of the set from its folder; "missing" when the folder is not there.
enum class Opened { open, no_archive, no_folder };

// Takes set numbers 0 to 8 only, since the number indexes gl_audio_fl unchecked. The slot is
// written only on success; either failure leaves it as it was, and the caller decides whether to
// show a box.
Opened open_archive(int set) {
    const fs::path folder = audio_data_folder() / ("audio" + std::to_string(set));
    std::error_code error;
    if (!fs::is_directory(folder, error)) return Opened::no_folder;
    FilePtr file(std::fopen((folder / AUDIO_ARCHIVE).c_str(), "rb"));
    if (!file) return Opened::no_archive;
    gl_audio_fl[static_cast<std::size_t>(set)] = std::move(file);
    return Opened::open;
}

bool set_loaded(int set) { return descriptor(LIST_B_ENGLISH_AO0 + set).count != 0; }

// Copies length bytes of the archive from offset on to the end of dst; what the archive does not
// hold stays zero.
void copy_from_file(std::FILE* file, std::uint64_t offset, std::int64_t length, std::string& dst) {
    // The tail is zero-filled before the read, so a short or failed read needs no padding
    // afterwards. The length must not be negative; unmask_ao_index_value rejects such values
    // before they get here.
    const std::size_t start = dst.size();
    dst.resize(start + static_cast<std::size_t>(length), '\0');
    // fseeko takes a signed offset, so a larger unsigned one is refused before the cast could turn
    // it negative.
    if (length == 0 || offset > static_cast<std::uint64_t>(std::numeric_limits<off_t>::max()) ||
        fseeko(file, static_cast<off_t>(offset), SEEK_SET) != 0)
        return;
    std::fread(dst.data() + start, 1, static_cast<std::size_t>(length), file);
    // The handle stays open for later clips, so the end-of-file or error state of this read must
    // not stay on it.
    std::clearerr(file);
}

void copy_from_memory(std::string_view archive, std::uint64_t offset, std::int64_t length,
                      std::string& dst) {
    const std::size_t start = dst.size();
    dst.resize(start + static_cast<std::size_t>(length), '\0');
    // Leaving here first keeps the subtraction below from wrapping. With 1000 bytes in memory,
    // offset 900 and length 300, 100 bytes are copied and the other 200 stay zero.
    if (offset >= archive.size()) return;
    const std::size_t inside = std::min(static_cast<std::size_t>(length),
                                        archive.size() - static_cast<std::size_t>(offset));
    std::copy_n(archive.data() + offset, inside, dst.data() + start);
}

}  // namespace

fs::path audio_data_folder() {
    if (!dir_alt.empty()) return fs_pathw(dir_alt);
    std::error_code error;
    // The error_code overload does not throw; if the current folder cannot be read, the result is
    // an empty path.
    return fs::current_path(error);
}

std::string audio_folder_name(int set) { return "./audio" + std::to_string(set); }

std::optional<ao_index_value> unmask_ao_index_value(std::string_view stored_key,
                                                    std::string_view value) {
    const std::size_t blank = value.find(' ');
    if (blank == std::string_view::npos) return std::nullopt;
    const auto stored_offset = index_number<std::uint64_t>(value);
    const auto stored_length = index_number<std::int64_t>(value.substr(blank + 1));
    // For the key "a" (last byte 97, byte sum 97) the value "7352740 1173" gives length 1173 - 97
    // - 97 + 1021 = 2000 and offset 7352740 - 7340033 - 131 * 97 = 0.
    const std::int64_t length = unmask_audio_length(stored_length, stored_key);
    // A length the index cannot have written: never a reason to take gigabytes.
    if (length < 0 || length > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
    return ao_index_value{unmask_audio_offset(stored_offset, stored_key), length};
}

void open_audio_files_now() {
    for (int set = 0; set < gl_audio_fl_ct; ++set) {
        if (!set_loaded(set)) continue;
        if (open_archive(set) == Opened::no_folder)
            oops_box(nullptr, u"Папката " + cp1251_to_utf16(audio_folder_name(set)) + u" липсва!");
    }
}

bool open_audio_file(int set) {
    // An open archive is used again as it is. A failed opening is not remembered, so the next call
    // tries again and may show the box again.
    if (gl_audio_fl[static_cast<std::size_t>(set)]) return true;
    if (open_archive(set) == Opened::no_folder) {
        oops_box(nullptr, u"Липсва папката " + cp1251_to_utf16(audio_folder_name(set)));
        return false;
    }
    return gl_audio_fl[static_cast<std::size_t>(set)] != nullptr;
}

std::int64_t audio_to_buffer(std::string_view key, int list, std::string& dst) {
    // The range is checked before the set number is derived, because that number indexes
    // gl_audio_fl.
    if (list < LIST_B_ENGLISH_AO0 || list > LIST_B_ENGLISH_AO8) return -1;
    const int set = list - LIST_B_ENGLISH_AO0;
    const arl_rec* entry = find_listed(list, key);
    if (entry == nullptr) return -1;
    if (!open_audio_file(set)) return -1;
    const std::string_view value = entry->value == nullptr ? "" : std::string_view(entry->value);
    // Unmasking takes the key stored in the entry, not the caller's: the lookup ignores case, but
    // the byte sums differ. "Cat" for a stored "cat" would shift the offset by 131 * 32 = 4192.
    const std::optional<ao_index_value> place = unmask_ao_index_value(entry->key, value);
    if (!place) {
        oops_box(nullptr, u"Broken File");
        return -1;
    }
    if (list == LIST_B_ENGLISH_AO8 && !gl_BIG8.empty())
        copy_from_memory(gl_BIG8, place->offset, place->length, dst);
    else
        copy_from_file(gl_audio_fl[static_cast<std::size_t>(set)].get(), place->offset,
                       place->length, dst);
    return place->length;
}
