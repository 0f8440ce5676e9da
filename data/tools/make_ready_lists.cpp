// SPDX-License-Identifier: GPL-2.0-or-later
// make_ready_lists: loads the word lists and sentence tables of a start folder's data folder as
// start-up loads them, with the start folder's settings, and writes, beside every packed list or
// table read from its packed file, the ready file of its cut text and records ("_name.r" beside
// "_name.d"), so that start-up reads those instead of unpacking and cutting the list, and counts a
// table's pairs without reading them. A ready file that already stands for its packed file is read
// by the load itself and left as it is; one that no longer does is written anew. The main list's
// ready file also holds the index of its keys (lowered_index) and their summary (key prefixes and
// letter triples) that start-up hands to the checker. Same lists, same bytes.
//
//   make_ready_lists <start folder>
#include "data/tools/tool_files.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "foundation/base/options.h"
#include "foundation/files/list_text.h"
#include "foundation/files/settings.h"
#include "foundation/state.h"
#include "foundation/store/builtin_data.h"
#include "foundation/store/ready_lists.h"
#include "foundation/store/word_lists.h"
#include "foundation/store/word_store.h"
#include "foundation/text/key_prefixes.h"
#include "foundation/text/lowered_index.h"

namespace {

// Far more than any list set takes, as measure_store measures them.
constexpr std::int32_t LOADING_ROOM = 40'000'000;

int written = 0;
int failed = 0;

// Writes the ready file of a list or table; nothing to write is a list that does not fit one.
void save_ready(std::string_view packed_name, const std::optional<std::string>& bytes) {
    const std::string name = ready_name_of(packed_name);
    if (!bytes || !tool::write_file(name, *bytes)) {
        tool::fail(name, bytes ? "cannot write the file" : "the list does not fit a ready file");
        ++failed;
        return;
    }
    ++written;
}

// A list's records over a text of their own that holds every key with its NUL, one after the
// other in record order, and then the values.
struct keys_first {
    ListText text;
    std::vector<arl_rec> records;
};

keys_first lay_out_keys_first(std::span<const arl_rec> records) {
    std::size_t bytes = 0;
    for (const arl_rec& r : records) {
        bytes += std::strlen(r.key) + 1;
        if (r.value != nullptr) bytes += std::strlen(r.value) + 1;
    }
    keys_first out{allocate_text(bytes), std::vector<arl_rec>(records.size())};
    char* at = out.text.buffer.get();
    const auto put = [&at](const char* s) {
        const char* const put_at = at;
        const std::size_t n = std::strlen(s) + 1;
        std::memcpy(at, s, n);
        at += n;
        return put_at;
    };
    for (std::size_t n = 0; n < records.size(); ++n) out.records[n].key = put(records[n].key);
    for (std::size_t n = 0; n < records.size(); ++n)
        if (records[n].value != nullptr) out.records[n].value = put(records[n].value);
    end_text(out.text, bytes);
    return out;
}

void write_ready(std::string_view packed_name, const PackedSeal& seal, const ListFlags& flags,
                 std::span<const arl_rec> records, std::span<const char> text) {
    // The main list's file also holds the index of its keys that every check looks words up in.
    // And the summary of its keys: their prefixes and letter triples. Its keys come first in its
    // text, as the full-form table file holds its forms (full_form_file.h), which then are read
    // once.
    lowered_index keys;
    std::optional<key_summary> summary;
    std::optional<keys_first> laid_out;
    const std::string main_list = "_" + std::string(b_glob[LIST_B_BULGARIAN].name) + ".d";
    if (packed_name == main_list && records.size() <= lowered_index::MAX_RECORDS) {
        keys.build(static_cast<std::int32_t>(records.size()),
                   [&](std::int32_t n) { return records[static_cast<std::size_t>(n)].key; });
        summary = key_summary::of(records.size(),
                                  [&](std::size_t n) -> const char* { return records[n].key; });
        laid_out = lay_out_keys_first(records);
        records = laid_out->records;
        text = std::span<const char>(laid_out->text.buffer.get(),
                                     laid_out->text.size + LIST_BUFFER_SLACK);
    }
    save_ready(packed_name, ready_list_bytes(records, text, seal, flags, keys.slots(),
                                             summary ? &*summary : nullptr));
}

void write_ready_table(std::string_view packed_name, const PackedSeal& seal, const ListFlags& flags,
                       std::span<const arl3_rec> records, std::span<const char> text) {
    save_ready(packed_name, ready_table_bytes(records, text, seal, flags));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return tool::usage("make_ready_lists <start folder>");
    reset_foundation_state();
    register_builtin_lists();
    std::error_code error;
    std::filesystem::current_path(argv[1], error);
    if (error) return tool::fail(argv[1], "cannot enter the start folder");
    init_settings();
    OP[OPT_MAX_TOKENS_IN_ALL_DICTIONARIES].value = LOADING_ROOM;
    OP[OPT_MAX_TOKENS_IN_SENTENCE_DICTIONARIES].value = LOADING_ROOM;
    arl = zeroed_pool<arl_rec>(LOADING_ROOM);
    arl3 = zeroed_pool<arl3_rec>(LOADING_ROOM);
    std::filesystem::current_path("alt", error);
    if (error) return tool::fail(argv[1], "cannot enter its data folder alt");
    on_packed_list_read = write_ready;
    on_packed_table_read = write_ready_table;
    fill_arl_arrays(1);
    on_packed_list_read = nullptr;
    on_packed_table_read = nullptr;
    if (written > 0) std::printf("make_ready_lists: %d ready files written\n", written);
    return failed == 0 ? 0 : tool::EXIT_BAD_INPUT;
}
