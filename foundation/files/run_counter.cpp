// SPDX-License-Identifier: GPL-2.0-or-later
#include "foundation/files/run_counter.h"

#include "foundation/base/encoding.h"
#include "foundation/files/editions.h"
#include "foundation/files/output_files.h"
#include "foundation/files/safe_save.h"
#include "foundation/files/settings.h"
#include "platform/backend.h"
#include "platform/message_box.h"
#include "platform/program_windows.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace {

namespace fs = std::filesystem;

constexpr std::string_view COUNTER_FILE = "set.txt";

constexpr std::string_view ABOUT_TEXT =
    "Slovo\r\n"
    "A language workbench for Bulgarian and English text: spelling, grammar and punctuation "
    "checks, word stress and pronunciation, a dictionary with live lookup, a parallel corpus and "
    "reading aloud.\r\n"
    "\r\n"
    "Copyright (C) the Slovo authors.\r\n"
    "\r\n"
    "This program is free software; you can redistribute it and/or modify it under the terms of "
    "the GNU General Public License as published by the Free Software Foundation; either version "
    "2 of the License, or (at your option) any later version. It is distributed in the hope that "
    "it will be useful, but WITHOUT ANY WARRANTY; without even the implied warranty of "
    "MERCHANTABILITY or FITNESS FOR A PARTICULAR PURPOSE. See the GNU General Public License for "
    "more details.";

constexpr unsigned char shift_at(std::size_t i) {
    return static_cast<unsigned char>(1 + i % SCRAMBLE_PERIOD);
}

constexpr char scramble_byte(char c, std::size_t i) {
    const auto b = static_cast<unsigned char>(c);
    return b < SCRAMBLE_HIGH ? static_cast<char>(b + shift_at(i)) : c;
}

constexpr char unscramble_byte(char c, std::size_t i) {
    const auto b = static_cast<unsigned char>(c);
    return b > SCRAMBLE_LOW ? static_cast<char>(b - shift_at(i)) : c;
}

// Scrambled while compiling, so the plain About text never stands in the program file.
constexpr auto SCRAMBLED_ABOUT = [] {
    std::array<char, ABOUT_TEXT.size()> bytes{};
    for (std::size_t i = 0; i < ABOUT_TEXT.size(); ++i) bytes[i] = scramble_byte(ABOUT_TEXT[i], i);
    return bytes;
}();

std::int64_t masked(std::int64_t count) { return count * RUN_MASK_FACTOR + RUN_MASK_OFFSET; }

FilePtr open_counter() { return FilePtr(std::fopen(fs_path(COUNTER_FILE).c_str(), "rb")); }

// The number at the start of the file: at most RUN_NUMBER_MAX_CHARS characters, up to and with
// the first LF; line ends, blanks and tabs in front are skipped; a sign and digits are read.
std::int64_t read_number(std::FILE* file) {
    std::string head;
    for (int c; head.size() < RUN_NUMBER_MAX_CHARS && (c = std::fgetc(file)) != EOF;) {
        head += static_cast<char>(c);
        if (c == '\n') break;
    }
    std::size_t i = head.find_first_not_of("\r\n \t");
    if (i == std::string::npos) return 0;
    bool negative = false;
    if (head[i] == '+' || head[i] == '-') negative = head[i++] == '-';
    std::int64_t number = 0;
    for (; i < head.size() && head[i] >= '0' && head[i] <= '9'; ++i)
        number = number * 10 + (head[i] - '0');
    return negative ? -number : number;
}

bool is_masked_count(std::int64_t number) {
    return number != 0 && number >= RUN_MASK_OFFSET &&
           (number - RUN_MASK_OFFSET) % RUN_MASK_FACTOR == 0;
}

// The parts of the update question and the edition name searched for.
struct UpdateQuestion {
    std::u16string_view your_revision;
    std::string_view revision;
    std::u16string_view is_old;
    std::u16string_view question;
    std::string_view search;  // the quoted name, ready for a web address
};

UpdateQuestion running_edition() {
    if (OP[OPT_ENGLISH_VERSION].value != 0)
        return {u"Your revision", kiv_versionAl, u"of Slovo English is old.",
                u" Do you want to check for updates?", "%22Slovo%20English%22"};
    if (OP[OPT_SPELL_CHECKER].value != 0)
        return {u"Вашата версия", kiv_versionS, u"на правописната програма Slovo е стара.",
                u"Искате ли да проверите за нова версия?", "%22Slovo%20Spell%22"};
    return {u"Вашата версия", kiv_version, u"на речника Slovo е стара.",
            u"Искате ли да проверите за нова версия?", "%22Slovo%20Dictionary%22"};
}

void ask_for_update() {
    platform::close_splash();
    const UpdateQuestion e = running_edition();
    const std::u16string text = u"\n\n" + std::u16string(e.your_revision) + u" " +
                                cp1251_to_utf16(e.revision) + u" " + std::u16string(e.is_old) +
                                u"\n\n" + std::u16string(e.question) + u"\n\n\n";
    if (platform::message_box(nullptr, text, u"", platform::MB_YESNO) == platform::IDYES)
        platform::open_document(update_search_address());
}

}  // namespace

std::u16string update_search_address() {
    return utf8_to_utf16(std::string(UPDATE_SEARCH_ADDRESS) +
                         std::string(running_edition().search));
}

void update_counter_file() {
    // The data folder is current while the counter is read, the folder that was current before
    // afterwards.
    const RememberedFolder remembered;
    if (!dir_alt.empty()) {
        std::error_code ignored;
        fs::current_path(fs_pathw(dir_alt), ignored);
    }
    run_counter = 0;
    FilePtr file = open_counter();
    if (!file && maintainer_mode()) {
        save_file(COUNTER_FILE, std::to_string(masked(0)));
        file = open_counter();
    }
    if (!file || flsz(file.get()) > RUN_FILE_MAX) return;

    const std::int64_t number = read_number(file.get());
    closefile(std::move(file), COUNTER_FILE);
    const std::int64_t stored =
        is_masked_count(number) ? (number - RUN_MASK_OFFSET) / RUN_MASK_FACTOR : 0;
    const std::int64_t count = stored + 1;
    // The file holds the masked count alone: written whole beside the old one and put in its
    // place, so a full disk or a crash never leaves a cut number that restarts the count.
    save_file(COUNTER_FILE, std::to_string(masked(count)));
    run_counter = static_cast<int>(count);
    if (count % RUN_UPDATE_EVERY == 0 && !maintainer_mode()) ask_for_update();
}

std::string& textunscramble(std::string& s) {
    for (std::size_t i = 0; i < s.size() && s[i] != '\0'; ++i) s[i] = unscramble_byte(s[i], i);
    return s;
}

std::string& textscramble(std::string& s) {
    for (std::size_t i = 0; i < s.size() && s[i] != '\0'; ++i) s[i] = scramble_byte(s[i], i);
    return s;
}

std::string scrambled_about_text() {
    return std::string(SCRAMBLED_ABOUT.begin(), SCRAMBLED_ABOUT.end());
}
