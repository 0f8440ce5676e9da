// SPDX-License-Identifier: GPL-2.0-or-later
// fuzz/output_names_fuzz.cpp: the three makers of safe file names on any bytes. A made name holds
// no control byte and no byte ascii_filename excludes (but the DEL that fix_file_name2 and
// fix_file_name3 put for the bytes they have no look-alike for), is no reserved device name with
// or without an extension, does not end in a blank or a dot, keeps every other byte that was
// allowed, grows by one byte at most, and stays as it is when made safe again.
#include "foundation/files/output_names.h"
#include "foundation/text/char_tables.h"
#include "fuzz/fuzz_support.h"

#include <array>
#include <string>
#include <string_view>

namespace {

constexpr unsigned char DEL = 0x7F;

// The names Windows gives its devices, whatever the case, whatever follows a dot and however many
// blanks stand before it.
bool is_device_name(std::string_view name) {
    static constexpr std::array<std::string_view, 26> devices = {
        "con",  "prn",  "aux",  "nul",  "com0", "com1", "com2",   "com3",   "com4",
        "com5", "com6", "com7", "com8", "com9", "lpt0", "lpt1",   "lpt2",   "lpt3",
        "lpt4", "lpt5", "lpt6", "lpt7", "lpt8", "lpt9", "conin$", "conout$"};
    std::string base(name.substr(0, name.find('.')));
    while (!base.empty() && base.back() == ' ') base.pop_back();
    for (char& c : base)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    for (const std::string_view d : devices)
        if (base == d) return true;
    return false;
}

bool allowed(char c) {
    return static_cast<unsigned char>(c) >= 0x20 && is_member(ascii_filename, c);
}

void check_maker(void (*make_safe)(std::string&), std::string_view input, bool del_is_a_mark) {
    std::string name(input);
    make_safe(name);
    FUZZ_CHECK(!is_device_name(name));
    // Windows would drop a final blank or dot.
    FUZZ_CHECK(name.empty() || (name.back() != ' ' && name.back() != '.'));
    FUZZ_CHECK(name.size() == input.size() || name.size() == input.size() + 1);
    const std::size_t dot = input.find('.');
    std::size_t kept_end = input.size();
    while (kept_end > 0 && (input[kept_end - 1] == ' ' || input[kept_end - 1] == '.')) --kept_end;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        FUZZ_CHECK(allowed(c) || (del_is_a_mark && static_cast<unsigned char>(c) == DEL));
        // Only a device name's dot and the blanks and dots at the end give way to the mark.
        if (i < input.size() && allowed(input[i]) && i != dot && i < kept_end)
            FUZZ_CHECK(c == input[i]);
    }
    std::string again = name;
    make_safe(again);
    FUZZ_CHECK(again == name);
}

}  // namespace

// This reader never ends the program: a fatal exit would throw, uncaught, and stop the run.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::throw_on_fatal_exit();
    fuzz::build_character_tables();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input = fuzz::bytes_of(data, size);
    check_maker(fix_file_name, input, false);
    check_maker(fix_file_name2, input, true);
    check_maker(fix_file_name3, input, true);
    return 0;
}
