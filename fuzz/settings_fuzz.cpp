// SPDX-License-Identifier: GPL-2.0-or-later
// fuzz/settings_fuzz.cpp: the two settings files. The input is "settings.txt", then
// SETTINGS_COMMON_MARK and "settings_common.txt". The settings pool holds at most its lines; an
// option the files give no value keeps its default; a text option's value is a piece of its file,
// followed by a NUL; a second reading of the same files settles every option the same way.
#include "foundation/files/settings.h"
#include "foundation/files/state.h"
#include "fuzz/fuzz_support.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::string_view SETTINGS_COMMON_MARK = "\n#settings_common.txt\n";

struct Settled {
    char present;
    std::int32_t value;
    std::string str;
    bool operator==(const Settled&) const = default;
};

std::vector<Settled> read_settings() {
    init_settings();
    FUZZ_CHECK(arls_nd >= 0 && arls_nd <= SETTINGS_POOL_SIZE);
    std::vector<Settled> settled;
    for (const std::span<opt_rec> table : {OP, OPCOMMON})
        for (const opt_rec& o : table) settled.push_back({o.present, o.value, std::string(o.str)});
    return settled;
}

void check_table(std::span<const opt_rec> table, std::string_view file) {
    for (const opt_rec& o : table) {
        FUZZ_CHECK(o.present == 0 || o.present == 1);
        if (o.present == 0) {
            if (o.is_string)
                FUZZ_CHECK(o.str == o.default_text);
            else
                FUZZ_CHECK(o.value == decimal_value(o.default_text));
        } else if (o.is_string) {
            FUZZ_CHECK(file.find(o.str) != std::string_view::npos);
            FUZZ_CHECK(o.str.data()[o.str.size()] == '\0');
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::throw_on_fatal_exit();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto [settings, common] =
        fuzz::split_at(fuzz::bytes_of(data, size), SETTINGS_COMMON_MARK);
    const fuzz::InFolder in_folder(fuzz::private_folder());
    fuzz::write_bytes("settings.txt", settings);
    fuzz::write_bytes("settings_common.txt", common);

    reset_files_state();
    fuzz::forget_boxes();
    const std::vector<Settled> first = read_settings();
    check_table(OP, settings);
    check_table(OPCOMMON, common);

    reset_files_state();
    FUZZ_CHECK(read_settings() == first);
    reset_files_state();
    fuzz::forget_boxes();
    return 0;
}
