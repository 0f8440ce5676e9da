// SPDX-License-Identifier: GPL-2.0-or-later
// fuzz/fuzz_support.h: what the harnesses share: a broken property stops the run, fatal exits
// throw, a private folder for the readers that take their files by name.
#pragma once
#include "foundation/base/records.h"
#include "foundation/text/char_tables.h"
#include "foundation/text/sort_keys.h"
#include "foundation/text/state.h"
#include "platform/fatal.h"
#include "platform/memory_backend.h"

#include <sanitizer/common_interface_defs.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

// A property the reader must keep on every input; when it does not, the run stops here and
// libFuzzer keeps the input that broke it.
#define FUZZ_CHECK(condition) \
    ((condition) ? void(0) : fuzz::property_broken(#condition, __FILE__, __LINE__))

namespace fuzz {

// The message also goes into the sanitizer's report, which libFuzzer shows even when it has
// closed the harness's standard error (-close_fd_mask).
[[noreturn]] inline void property_broken(const char* what, const char* file, int line) {
    const std::string message =
        std::string(file) + ":" + std::to_string(line) + ": property broken: " + what;
    std::fprintf(stderr, "%s\n", message.c_str());
    __sanitizer_report_error_summary(message.c_str());
    std::abort();
}

inline std::string_view bytes_of(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// The program ends on broken data folders on purpose; in a harness such an end throws
// platform::FatalExit, which the harness catches, and the run goes on with the next input.
inline void throw_on_fatal_exit() { platform::set_fatal_handler(platform::throwing_fatal_handler); }

// The character tables as start-up builds them with the settings' defaults; the readers only
// read them.
inline void build_character_tables() {
    reset_text_state();
    init_ascii_LETTERS_arrays(charset_settings{});
}

// What the stressed-text pass may change in a text is its stress marks (` and the weak ') and
// the spelling of a stressed reduced vowel (Ъ for а, ЙЪ for я, in capitals); the skeleton of a
// text takes those out: no marks, small letters, а as ъ and я as йъ. The pass keeps the skeleton.
inline std::u16string stress_skeleton(std::u16string_view text) {
    std::u16string out;
    for (char16_t c : text) {
        if (c == u'`' || c == u'\'') continue;
        if (c >= u'\u0410' && c <= u'\u042f') c = static_cast<char16_t>(c + 0x20);
        if (c == u'\u044f')
            out += u"\u0439\u044a";
        else
            out += c == u'\u0430' ? u'\u044a' : c;
    }
    return out;
}

// The same for a Windows-1251 text.
inline std::string stress_skeleton(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == '`' || c == '\'') continue;
        auto b = static_cast<unsigned char>(c);
        if (b >= 0xC0 && b <= 0xDF) b = static_cast<unsigned char>(b + 0x20);
        if (b == 0xFF)
            out += "\xe9\xfa";
        else
            out += static_cast<char>(b == 0xE0 ? 0xFA : b);
    }
    return out;
}

// What a reader that runs without the program's data needs first: fatal exits that throw and
// the character tables.
inline void set_up_reader() {
    throw_on_fatal_exit();
    build_character_tables();
}

// The boxes an input made are forgotten before the next, so memory does not grow over a run.
inline void forget_boxes() { platform::memory_backend().reset(); }

// The input cut at the first separator: what stands before it and after it (the whole input and
// nothing when there is none). Seeds stay readable: two files are two texts with the separator
// between them.
inline std::pair<std::string_view, std::string_view> split_at(std::string_view data,
                                                              std::string_view separator) {
    const std::size_t at = data.find(separator);
    if (at == std::string_view::npos) return {data, {}};
    return {data.substr(0, at), data.substr(at + separator.size())};
}

inline void write_bytes(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A folder of the harness's own under the temporary folder, made on first use and removed when
// the run ends. The readers that take file names relative to the current folder run inside it
// (InFolder); libFuzzer keeps its own current folder for the files it writes.
class PrivateFolder {
public:
    PrivateFolder() {
        std::string pattern = std::filesystem::temp_directory_path() / "slovo_fuzz_XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr) {
            std::perror("mkdtemp");
            std::abort();
        }
        path_ = pattern;
    }
    ~PrivateFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    PrivateFolder(const PrivateFolder&) = delete;
    PrivateFolder& operator=(const PrivateFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

inline const std::filesystem::path& private_folder() {
    static const PrivateFolder folder;
    return folder.path();
}

class InFolder {
public:
    explicit InFolder(const std::filesystem::path& folder)
        : previous_(std::filesystem::current_path()) {
        std::filesystem::current_path(folder);
    }
    ~InFolder() { std::filesystem::current_path(previous_); }
    InFolder(const InFolder&) = delete;
    InFolder& operator=(const InFolder&) = delete;

private:
    std::filesystem::path previous_;
};

// The records become the list of a store descriptor, sorted as the store sorts a list, with no
// spare room; they must outlive the run.
template <class Desc>
void install_list(Desc& d, std::vector<arl_rec>& records) {
    std::stable_sort(records.begin(), records.end(), sort_less<cmp_alpha2>{});
    d.items = records.data();
    d.count = static_cast<std::int32_t>(records.size());
    d.room = d.count;
}

}  // namespace fuzz
