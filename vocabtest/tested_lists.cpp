// SPDX-License-Identifier: GPL-2.0-or-later
#include "vocabtest/tested_lists.h"

#include "corpus/sets/catalogue.h"
#include "foundation/base/encoding.h"
#include "foundation/base/file_handles.h"
#include "foundation/base/messages.h"
#include "foundation/files/run_counter.h"
#include "foundation/store/user_lists.h"
#include "foundation/store/word_store.h"
#include "foundation/text/strings.h"
#include "platform/fatal.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr std::u16string_view COUNT_TOO_BIG = u"Token count in set_id is too big, now exiting";

// The word of an added text: after leading blanks and tabs, up to a blank, CR, LF or the end.
std::string_view first_word(std::string_view text) {
    const std::size_t start = text.find_first_not_of(" \t");
    if (start == std::string_view::npos) return {};
    const std::size_t end = text.find_first_of(" \r\n", start);
    return text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
}

// A count text as a number; nothing when it holds anything but digits, or too many of them.
std::optional<long> count_of(std::string_view value) {
    long n = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), n);
    if (error != std::errc() || end != value.data() + value.size() || n < 0) return std::nullopt;
    return n;
}

// Sets that never judge an answer: the notnot family, the gender and plural lists and the
// hard-word sets.
bool judges_no_answer(int set) {
    return family_of(set) == FAMILY_NOTNOT || (set >= SET_ALL_FEM && set <= SET_ALL_PL) ||
           set >= SET_HARD;
}

// Whether the answer is the translation, or with `prefix` its beginning, without regard to case.
bool answer_fits(std::string_view translation, std::string_view answer, bool prefix) {
    if (prefix) {
        if (answer.size() > translation.size()) return false;
        translation = translation.substr(0, answer.size());
    }
    return translation.size() == answer.size() && lowered(translation) == lowered(answer);
}

// The range file's line n (from 0): up to its LF (a CR before the LF dropped), or nothing when the
// file has no such line or the line is empty or longer than `most` bytes.
std::optional<std::string> range_line(std::string_view bytes, int n, std::size_t most) {
    for (int i = 0; i < n; ++i) {
        const std::size_t lf = bytes.find('\n');
        if (lf == std::string_view::npos) return std::nullopt;
        bytes.remove_prefix(lf + 1);
    }
    std::string_view line = bytes.substr(0, bytes.find('\n'));
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.size() > most) return std::nullopt;
    return std::string(line);
}

}  // namespace

void add_to_tested(std::string_view text, int list) {
    const std::string word(first_word(text));
    if (word.empty()) return;
    b_glob_rec& d = descriptor(list);
    if (arl_rec* entry = find_in_list(d, word)) {
        if (entry->value == nullptr) {
            // An entry without a count is kept as it is; the file is still written anew.
        } else {
            const std::optional<long> count = count_of(entry->value);
            const long next = count.value_or(0) + 1;
            if (next > TESTED_COUNT_MAX) oops_exit(nullptr, COUNT_TOO_BIG);
            entry->value = keep_list_string(std::to_string(next));
        }
    } else {
        if (!list_has_room(list, word)) return;
        insert_user_entry(list, {keep_list_string(word), keep_list_string("1")});
    }
    write_user_list(list, false);
}

void erase_english_tested(int list) {
    b_glob_rec& d = descriptor(list);
    d.count = 0;
    const std::u16string file_name = cp1251_to_utf16(d.name) + u".txt";
    const RememberedFolder back_afterwards;
    if (!enter_data_folder()) return;
    errno = 0;
    FilePtr file(std::fopen(fs_pathw(file_name).c_str(), "wb"));
    if (!file) {
        const int error = errno;
        oops_box(nullptr, u"Cannot write to " + file_name + u", reason: " +
                              utf8_to_utf16(std::strerror(error)) + u", (errno = " +
                              decimal_utf16(error) + u")\n");
        return;
    }
    closefilew(std::move(file), file_name);
}

int check_in_c_unchanged(std::string_view english, std::string_view answer, bool short_input) {
    const bool prefix =
        short_input && static_cast<std::int64_t>(answer.size()) >= std::int64_t{gl_TEST_4};
    for (int set = 0; set < C_GLOB_CT; ++set) {
        if (judges_no_answer(set)) continue;
        const arl_rec* entry = find_in_set(set, english);
        if (entry == nullptr || entry->value == nullptr || entry->value[0] == '\0') continue;
        if (answer_fits(entry->value, answer, prefix)) return 1;
    }
    return 0;
}

std::optional<std::uint32_t> box_number(const platform::Window* box) {
    if (!platform::is_window(box)) return std::nullopt;
    const std::string text = utf16_to_cp1251(box->caption());
    const std::string_view digits = trim_spaces(text);
    std::uint32_t n = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size())
        return std::nullopt;
    return n;
}

void save_test_range_to_file(const test_controls& c) {
    if (!platform::is_window(c.window)) return;
    const std::optional<std::uint32_t> from = box_number(c.from);
    const std::optional<std::uint32_t> to = box_number(c.to);
    // Written unsigned, as the boxes are read: a rank above 2^31 - 1 would otherwise come back
    // negative, and the next opening would find no number in the box.
    char line[32];
    if (from && to)
        std::snprintf(line, sizeof line, "%u\n%u", static_cast<unsigned>(*from),
                      static_cast<unsigned>(*to));
    else
        std::snprintf(line, sizeof line, "%u\n%u", static_cast<unsigned>(TEST_RANGE_FROM_DEFAULT),
                      static_cast<unsigned>(TEST_RANGE_TO_DEFAULT));
    const RememberedFolder back_afterwards;
    std::error_code error;
    std::filesystem::current_path(fs_pathw(dir_alt), error);
    if (error) return;
    FilePtr file(std::fopen(std::string(TEST_RANGE_FILE).c_str(), "wb+"));
    if (!file) return;
    std::fputs(line, file.get());
    std::fclose(file.release());
}

void load_test_range_from_file(const test_controls& c) {
    if (!platform::is_window(c.window)) return;
    std::string bytes;
    {
        const RememberedFolder back_afterwards;
        std::error_code error;
        std::filesystem::current_path(fs_pathw(dir_alt), error);
        if (error) return;
        FilePtr file(std::fopen(std::string(TEST_RANGE_FILE).c_str(), "rb"));
        if (!file) return;
        char chunk[64];
        std::size_t n = 0;
        while ((n = std::fread(chunk, 1, sizeof chunk, file.get())) > 0 && bytes.size() < 4096)
            bytes.append(chunk, n);
    }
    // A line holds at most its room less the LF: 8 digits in the first line, 9 in the last.
    if (const auto from = range_line(bytes, 0, TEST_RANGE_LINE_BYTES - 1);
        from && platform::is_window(c.from))
        c.from->set_caption(cp1251_to_utf16(*from));
    if (const auto to = range_line(bytes, 1, TEST_RANGE_LINE_BYTES);
        to && platform::is_window(c.to))
        c.to->set_caption(cp1251_to_utf16(*to));
}
