// SPDX-License-Identifier: GPL-2.0-or-later
#include "foundation/store/dictionary_merge.h"

#include "foundation/base/encoding.h"
#include "foundation/base/memory.h"
#include "foundation/base/messages.h"
#include "foundation/files/output_files.h"
#include "foundation/files/settings.h"
#include "foundation/text/sort_keys.h"
#include "foundation/base/system.h"
#include "foundation/store/word_lists.h"
#include "platform/fatal.h"
#include "platform/message_box.h"
#include "platform/program_windows.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <new>
#include <stdexcept>
#include <string>
#include <system_error>

namespace {

namespace fs = std::filesystem;

// Merges a base word list with a list of additions and writes the result as a new plain list, the
// record with the larger tag winning where keys match. A pool object sizes the shared record
// array, each read appends to it and moves the shared count on, and the writer then walks the runs
// of equal keys and keeps the last record of each. The base has to be read before the additions,
// and the pool has to outlive the writing, since the writer works on a span into it. A list that
// would fill the pool ends the program.
[[noreturn]] void merge_pool_full() {
    option_too_small(platform::main_window(), OPT_MAX_TOKENS_IN_ADD_DICTIONARIES);
}

// Only a falling pair counts: equal keys side by side pass as ordered whatever their tags, so a
// caller that relies on tag order must bring its records in rising tag order.
template <class Rec>
bool keys_out_of_order(std::span<const Rec> records) {
    return std::adjacent_find(records.begin(), records.end(), [](const Rec& a, const Rec& b) {
               return compare_nocase(a.key, b.key) > 0;
           }) != records.end();
}

void sort_with_timing(std::span<arl_plus_rec> records) {
    const std::int64_t begin = kiv_mdate();
    std::fprintf(stderr, "%s\r\n", clock_text(begin - i_start).c_str());
    // The stable sort keeps records that tie on key and tag in reading order, so the later line of
    // one input stays last and is the one written.
    std::stable_sort(records.begin(), records.end(), sort_less<cmp_alpha_plus>{});
    const std::int64_t end = kiv_mdate();
    std::fprintf(stderr, "End: %s  phase time: %s\r\n\r\n", clock_text(end - i_start).c_str(),
                 clock_text(end - begin).c_str());
}

// The progress count at the end of the pane, replaced in place as the writing goes on.
class ProgressCount {
public:
    ProgressCount(platform::Pane* pane, std::string_view file_name) : pane_(pane) {
        KivShowMessage(pane_, "Creating the new file " + std::string(file_name) + "...0", 0);
    }
    void show(std::u16string_view count) {
        // The pane may have gone while waiting messages were let through, so it is tested again at
        // each update.
        if (!platform::is_window(pane_)) return;
        // Finds the old count by its length from the end of the text: after 10000 is shown, the
        // next update selects the last 5 characters. Text added to the pane between two updates
        // would be cut into.
        pane_->set_selection(std::max(pane_->length() - shown_, 0), -1);
        pane_->replace_selection(count, false);
        pane_->scroll_to_end();
        shown_ = static_cast<std::int32_t>(count.size());
    }
    void show(std::size_t count) { show(utf8_to_utf16(std::to_string(count))); }

private:
    platform::Pane* pane_;
    // Starts at 1 for the single character 0 that ends the constructor's message.
    std::int32_t shown_ = 1;
};

void write_line(std::FILE* file, const arl_plus_rec& r) {
    std::fputs(r.key, file);
    if (r.value != nullptr) {
        std::fputc(' ', file);
        std::fputs(r.value, file);
    }
}

}  // namespace

MergePool::MergePool() {
    // A negative setting becomes 0, as the cast to size_t would turn it into a huge count.
    const std::int32_t records = std::max(OP[OPT_MAX_TOKENS_IN_ADD_DICTIONARIES].value, 0);
    try {
        arl_plus.assign(static_cast<std::size_t>(records), arl_plus_rec{nullptr, nullptr, 0});
    } catch (const std::bad_alloc&) {
        mallocexit();
    } catch (const std::length_error&) {
        // A count past the vector's max_size throws length_error, not bad_alloc, so it needs its
        // own handler.
        mallocexit();
    }
    arl2_nd = 0;
}

MergePool::~MergePool() {
    // Swapping with an empty vector gives the memory back; clear() would keep the capacity.
    std::vector<arl_plus_rec>().swap(arl_plus);
    arl2_nd = 0;
}

int read_into_merge_pool(std::string_view path, std::int32_t tag, bool sorted) {
    const std::span<arl_plus_rec> free =
        std::span(arl_plus).subspan(static_cast<std::size_t>(arl2_nd));
    const int count = fl_to_list_plus(free, path, {.sorted = sorted, .digits = true}, tag);
    // fl_to_list_plus works out the room left from arl2_nd, so the count may move on only after it
    // returns.
    arl2_nd += count;
    return count;
}

int fl_to_list_plus(std::span<arl_plus_rec> items, std::string_view path, ListFlags flags,
                    std::int32_t tag) {
    const fs::path file = fs_path(path);
    std::error_code error;
    FilePtr probe(fs::is_regular_file(file, error) ? std::fopen(file.c_str(), "rb") : nullptr);
    if (!probe) {
        std::fprintf(stderr, "\nCannot open %s\n", std::string(path).c_str());
        closefile(make_fl("", path), path);
        return 0;
    }
    const std::int64_t size = flsz(probe.get());
    probe.reset();

    // The word-list reader splits the lines; it gets room for one record more than may be
    // stored, so a list that overflows the pool is seen, and never more than the file can hold
    // (a record takes at least two bytes, a key character and its line end).
    const std::int64_t pool_left =
        std::int64_t{OP[OPT_MAX_TOKENS_IN_ADD_DICTIONARIES].value} - arl2_nd;
    // With the option at 1000 and 600 records in use, pool_left is 400: a 100-byte file gets room
    // for 52 records, a large one for 400. The lower bound of 1 keeps the vector size positive
    // when the pool is full.
    const std::int64_t room = std::min({static_cast<std::int64_t>(items.size()) + 1,
                                        std::max<std::int64_t>(pool_left, 1), size / 2 + 2});
    std::vector<arl_rec> lines(static_cast<std::size_t>(room));
    // With the settings limit the reader drops lines past the end of `lines` and does not end the
    // program over the shared pool's option; the test below then names the merge's own option.
    const int count =
        fl_to_list(lines, path, {.digits = flags.digits, .limit = PoolLimit::settings});
    // Reaching pool_left already counts as full: with 400 left, 399 records pass and 400 end the
    // program.
    if (count > 0 && (count >= pool_left || static_cast<std::size_t>(count) > items.size()))
        merge_pool_full();

    // Copies pointers, not text: `lines` may go when the call returns, but the text buffer must
    // stay as long as the records are used.
    for (int i = 0; i < count; ++i)
        items[static_cast<std::size_t>(i)] = {lines[i].key, lines[i].value, tag};
    const std::span<arl_plus_rec> read = items.first(static_cast<std::size_t>(count));
    if (flags.sorted && count >= 2 && keys_out_of_order<arl_plus_rec>(read)) sort_with_timing(read);
    return count;
}

int cmp_alpha_plus(const arl_plus_rec& a, const arl_plus_rec& b) {
    if (const int order = compare_nocase(a.key, b.key); order != 0) return order;
    // Compares the tags instead of subtracting them, which could overflow. The higher tag sorts
    // last, where a_plus_b_replace picks its record.
    return a.tag < b.tag ? -1 : a.tag > b.tag ? 1 : 0;
}

int a_plus_b_replace(std::span<arl_plus_rec> items, std::string_view name,
                     platform::Pane* progress_pane) {
    // Sorted, equal keys follow each other with the larger tag last; unsorted input is already
    // in that order, since the inputs are read one after the other in rising tag order.
    if (items.size() >= 2 && keys_out_of_order<arl_plus_rec>(items))
        std::stable_sort(items.begin(), items.end(), sort_less<cmp_alpha_plus>{});
    // Returns before make_fl, so an empty merge leaves an existing output file as it is.
    if (items.empty()) return 0;

    const std::string file_name = std::string(name) + ".txt";
    FilePtr file = make_fl("", file_name);
    ProgressCount progress(progress_pane, file_name);
    std::size_t written = 0;
    for (std::size_t i = 0; i < items.size();) {
        // Finds the end of the run of equal keys. With abbey (tag 5), Abbey (tag 6) and abbot (tag
        // 5), next goes from 1 to 2, record 1 is written and the loop goes on at 2.
        std::size_t next = i + 1;
        while (next < items.size() && compare_nocase(items[next].key, items[i].key) == 0) ++next;
        if (written % MERGE_PROGRESS_EVERY == 0) {
            progress.show(written);
            unfreeze2();
        }
        if (written > 0) std::fputs("\r\n", file.get());
        write_line(file.get(), items[next - 1]);
        ++written;
        i = next;
    }
    // Has to come before the total below: the count is replaced from the end of the pane's text,
    // so the total would be overwritten if it were already there.
    progress.show(utf8_to_utf16(std::to_string(written)) + u"\r\n");
    KivShowMessage(progress_pane,
                   "Total words in the new file: " + std::to_string(written) + "\r\n\r\n", 0);
    closefile(std::move(file), file_name);
    return static_cast<int>(items.size());
}

void merge_dictionary_additions(platform::Pane* progress) {
    std::error_code error;
    const fs::path additions = fs_path(MERGE_ADDITIONS);
    if (!fs::is_regular_file(additions, error)) return;
    const std::uintmax_t additions_size = fs::file_size(additions, error);
    // On failure file_size gives the largest value, not 0, so the error is tested too.
    if (error || additions_size == 0) return;
    fs::copy_file(fs_path(MERGE_BASE), fs_path(MERGE_BASE_BACKUP),
                  fs::copy_options::overwrite_existing, error);

    const MergePool pool;
    read_into_merge_pool(MERGE_BASE, MERGE_BASE_TAG);
    // Tag 6 beats the base's 5, so an addition replaces the base line of the same key, letter case
    // included.
    read_into_merge_pool(MERGE_ADDITIONS, MERGE_ADDITIONS_TAG);
    a_plus_b_replace(std::span(arl_plus).first(static_cast<std::size_t>(arl2_nd)), MERGE_OUTPUT,
                     progress);
    platform::message_box(platform::main_window(),
                          u"The new list is in b_en_bg0.txt. Rename b_en_bg0.txt to b_en_bg.txt "
                          u"and restart the program to use it.",
                          u"Done!", platform::MB_OK | platform::MB_ICONINFORMATION);
}
