// SPDX-License-Identifier: GPL-2.0-or-later
#include "foundation/files/settings.h"

#include "foundation/files/list_text.h"
#include "foundation/text/sort_keys.h"

#include <cstdio>
#include <string>

namespace {

// Fills two option tables from sorted key and value lines. init_settings starts both from their
// defaults, then reads each file into the shared arls pool and passes that file's lines to settle,
// which finds an option's key through inlist and falls back to the default text. The search stops
// at the first greater key, so the lines must be in compare_nocase order.
void settle(opt_rec& option, std::span<const arl_rec> lines) {
    int at = 0;
    const bool found = inlist(0, lines, option.key, at) == 1 && lines[at].value != nullptr;
    option.present = found ? 1 : 0;
    const std::string_view text = found ? std::string_view(lines[at].value) : option.default_text;
    if (option.is_string)
        option.str = text;
    else
        option.value = decimal_value(text);
}

void list_option(int number, const opt_rec& option, std::span<const arl_rec> lines) {
    const std::string key(option.key);
    const std::string default_text(option.default_text);
    if (option.present) {
        int at = 0;
        // present is 1 only after settle found this key with a non-null value, so repeating the
        // search over the same lines gives a valid index.
        inlist(0, lines, option.key, at);
        std::fprintf(stderr, "Option %u: %s %s     (default: %s)\n", static_cast<unsigned>(number),
                     key.c_str(), static_cast<const char*>(lines[at].value), default_text.c_str());
    } else {
        std::fprintf(stderr, "Option %u: %s missing in the settings file. Default: %s = %s\n",
                     static_cast<unsigned>(number), key.c_str(), key.c_str(), default_text.c_str());
    }
}

// Reads one settings file into the free part of the settings pool and returns its lines.
std::span<const arl_rec> read_settings_file(std::string_view name) {
    // Starting at arls_nd keeps the earlier file's lines intact, and the returned span covers this
    // file alone, so each list is searched in its own order.
    const std::span<arl_rec> free_room = std::span(arls).subspan(static_cast<std::size_t>(arls_nd));
    const int count = read_plain_list(free_room, name, true, true);
    arls_nd += count;
    return free_room.first(static_cast<std::size_t>(count));
}

}  // namespace

int inlist(int start, std::span<const arl_rec> items, std::string_view key, int& out) {
    int i = start < 0 ? 0 : start;
    for (; i < static_cast<int>(items.size()); ++i) {
        const int order = compare_nocase(items[static_cast<std::size_t>(i)].key, key);
        if (order == 0) {
            out = i;
            return 1;
        }
        // With keys a, c, e, a search for d stops at e and gives out = 2.
        if (order > 0) break;
    }
    out = i;
    return 0;
}

void init_settings() {
    // WRITE_ZERO must be 0 while "settings_common.txt" itself is read.
    opt = default_options();
    opt_common = default_common_options();
    OP = opt;
    OPCOMMON = opt_common;

    const std::span<const arl_rec> common_lines = read_settings_file("settings_common.txt");
    for (opt_rec& option : opt_common) settle(option, common_lines);

    const std::span<const arl_rec> lines = read_settings_file("settings.txt");
    // Settled ahead of the loop because its value decides whether the loop lists anything.
    settle(opt[OPT_PRINT_OPTIONS], lines);
    const bool listing = opt[OPT_PRINT_OPTIONS].value > 0;
    for (int n = 1; n < OPTION_COUNT; ++n) {
        opt_rec& option = opt[static_cast<std::size_t>(n)];
        settle(option, lines);
        if (listing) list_option(n, option, lines);
    }
}
