// SPDX-License-Identifier: GPL-2.0-or-later
#include "foundation/store/word_store.h"
#include "foundation/base/messages.h"

#include "foundation/base/encoding.h"
#include "foundation/base/file_handles.h"
#include "foundation/base/memory.h"
#include "foundation/files/list_text.h"
#include "foundation/files/settings.h"
#include "foundation/store/user_list_check.h"
#include "foundation/store/word_lists.h"
#include "foundation/text/case_tables.h"
#include "foundation/text/lowered_index.h"
#include "platform/fatal.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <span>
#include <string>
#include <system_error>
#include <type_traits>
#include <vector>

namespace {

#include "store_descriptors.inc"
#include "platform/program_windows.h"

static_assert(store_given::b_glob.size() == B_GLOB_CT);
static_assert(store_given::m_glob.size() == M_GLOB_CT);
static_assert(store_given::c_glob.size() == C_GLOB_CT);
static_assert(store_given::cs_glob_bulk.size() == gl_cs_bulk_ct);

// Options of "settings.txt" that decide which lists load.

// The list of English-Bulgarian pairs in file order, and its sorted copy.
constexpr int ENGLISH_UNSORTED_LIST = LIST_B_BULGARIAN_ENGLISH_UNSORTED;
constexpr int ENGLISH_SORTED_LIST = LIST_B_BULGARIAN_ENGLISH;
// The lists the user edits, and the vocabulary test's lists of tested words, which it rewrites as
// plain text at every addition, are read from their plain files in every run.
constexpr int ALWAYS_PLAIN[] = {LIST_B_BULGARIAN_CUSTOM,
                                LIST_B_S_LOG2,
                                LIST_B_S_LOG_CONC,
                                LIST_B_ENGLISH_TESTED_EASY,
                                LIST_B_ENGLISH_TESTED_HARD,
                                LIST_B_ENGLISH_TESTED_SESSION,
                                LIST_B_ENGLISH_TESTED_SESSION_EASY,
                                LIST_B_ENGLISH_TESTED_SESSION_HARD};
// The lists the program saves as plain text while it runs, which a normal run would otherwise read
// packed: the plain file is read when it is the newer copy, so what was saved is read back.
constexpr int SAVED_AS_PLAIN[] = {LIST_B_BULGARIAN_NEW};
// The English edition loads these lists of b_glob only.
constexpr int ENGLISH_EDITION_LISTS[] = {LIST_B_BULGARIAN_CUSTOM, LIST_B_WEB_SKIP,
                                         LIST_B_ENGLISH_GROUPED};

bool option_off(int number) { return OP[static_cast<std::size_t>(number)].value == 0; }

bool contains(std::span<const int> numbers, int n) {
    return std::find(numbers.begin(), numbers.end(), n) != numbers.end();
}

// Whether list n of b_glob stays empty in this run.
bool b_list_switched_off(int n) {
    if (n == LIST_B_TRANS) return true;
    if (gl_ENGLISH_VERSION != 0 && !contains(ENGLISH_EDITION_LISTS, n)) return true;
    switch (n) {
        case LIST_B_CORPUS:
            return option_off(OPT_LOAD_B_CORPUS);
        case LIST_B_BULGARIAN:
            return option_off(OPT_LOAD_B_BULGARIAN);
        case LIST_B_ENGLISH_RTF:
            return option_off(OPT_LOAD_ENGLISH_RTF);
        case LIST_B_BULGARIAN_RTF:
            return option_off(OPT_LOAD_BULGARIAN_RTF);
        case LIST_B_ENGLISH_AO0:
        case LIST_B_ENGLISH_AO4:
        case LIST_B_ENGLISH_AO5:
            return option_off(OPT_LOAD_ENGLISH_AUDIO0);
        case LIST_B_ENGLISH_AO1:
            return option_off(OPT_LOAD_ENGLISH_AUDIO1);
        case LIST_B_ENGLISH_AO2:
            return option_off(OPT_LOAD_ENGLISH_AUDIO2);
        case LIST_B_ENGLISH_AO8:
        case LIST_B_ENGLISH_AO82:
            return option_off(OPT_LOAD_AUDIO8);
        default:
            return false;
    }
}

// Whether the plain file of the list is at least as new as its packed file, or the only one.
bool plain_copy_is_current(std::string_view name) {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path plain = fs_path(std::string(name) + ".txt");
    const fs::path packed = fs_path("_" + std::string(name) + ".d");
    if (!fs::is_regular_file(plain, error)) return false;
    if (!fs::is_regular_file(packed, error) || fs::file_size(packed, error) == 0 || error)
        return true;
    const fs::file_time_type plain_time = fs::last_write_time(plain, error);
    if (error) return true;
    const fs::file_time_type packed_time = fs::last_write_time(packed, error);
    return error || plain_time >= packed_time;
}

// The packed flag list n is read with.
int packed_flag_of(int n, int packed) {
    if (packed == 0 || contains(ALWAYS_PLAIN, n)) return 0;
    if (contains(SAVED_AS_PLAIN, n) &&
        plain_copy_is_current(b_glob[static_cast<std::size_t>(n)].name))
        return 0;
    return packed;
}

[[noreturn]] void arl_full() {
    option_too_small(platform::main_window(), OPT_MAX_TOKENS_IN_ALL_DICTIONARIES);
}

// Marks `count` records just read and up to `spare` more as used; returns the slice's length. The
// spare room stops at the pool's end: the next list then finds the pool full, and an adder finds
// no room, instead of either of them writing past it.
template <class Pool>
std::int32_t take_slice(const Pool& pool, std::int32_t& nd, std::int32_t count,
                        std::int32_t spare) {
    nd += count;
    const std::int64_t left = static_cast<std::int64_t>(pool.size()) - nd;
    const auto extra = static_cast<std::int32_t>(std::clamp<std::int64_t>(left, 0, spare));
    nd += extra;
    return count + extra;
}

template <class Desc>
void switch_off(Desc& d) {
    d.count = 0;
    d.items = nullptr;
    d.room = 0;
}

// Start-up leaves a list in its file when the check never reads it: the lists that only the
// dictionary's displays, reading aloud and the passes that write stress into a text read. Its
// records keep their place and room in the pool and are read there at their first use
// (list_items.h).
constexpr int LISTS_READ_LATE[] = {
    // the dictionary's displays
    LIST_B_OSPD_DEFS_FIXED_STEMS, LIST_B_ENGLISH_GROUPED, LIST_B_ENGLISH_DELETED,
    LIST_B_BULGARIAN_M, LIST_B_BG_NOTES, LIST_B_STATSBG, LIST_B_STATSLR, LIST_B_STATSMISS,
    // the stress passes
    LIST_B_STR_AUTO_DA, LIST_B_STR_AUTO_DA_STRICT, LIST_B_STR_AUTO_TE_0, LIST_B_STR_AUTO_TE_50,
    LIST_B_STR_AUTO_TE_100, LIST_B_STR_VERB_UNIQUE, LIST_B_STR_VERB, LIST_B_STR_NOUN,
    LIST_B_STR_ADJ_NOUN_MALE, LIST_B_STR_ADJ_NOUN_FEM, LIST_B_STR_ADJ_NOUN_SREDEN,
    LIST_B_STR_ADJ_NOUN_PL,
    // reading aloud
    LIST_B_AUDIO_SKIP, LIST_B_AUDIO_REPLACE_ENG, LIST_B_ENGLISH_AO3, LIST_B_ENGLISH_AO4,
    LIST_B_ENGLISH_AO5, LIST_B_ENGLISH_AO6, LIST_B_ENGLISH_AO7};

// The records of a list whose ready file holds them wait there: the descriptor keeps its place,
// count and room, and its records are read into that place with `read` at the first use of the
// place (list_items.h). Read now when the current folder cannot be told.
template <class Desc, class Rec>
void wait_for_records(Desc& d, std::string path, const ListFlags& flags,
                      int (*read)(std::span<Rec>, std::string_view, ListFlags)) {
    Rec* const place = d.items.place();
    std::error_code error;
    std::filesystem::path folder = std::filesystem::current_path(error);
    if (error) {
        d.count = read(std::span(place, static_cast<std::size_t>(d.room)), path, flags);
        return;
    }
    waiting_list w;
    w.folder = std::move(folder);
    w.path = std::move(path);
    w.flags = flags;
    if constexpr (std::is_same_v<Rec, arl_rec>)
        w.list = {&d.items, place};
    else
        w.pairs = {&d.items, place};
    w.count = &d.count;
    w.room = d.room;
    waiting_lists.push_back(std::move(w));
    d.items.wait_in(static_cast<std::uint32_t>(waiting_lists.size()));
}

template <class Desc>
ListFlags flags_of(const Desc& d, int packed) {
    return {.sorted = d.sorted == 1, .digits = true, .packed = packed != 0};
}

template <class Desc>
void load_key_value_list(Desc& d, int packed, std::int32_t spare, bool may_wait = false) {
    const std::span<arl_rec> free = std::span(arl).subspan(static_cast<std::size_t>(arl_nd));
    const std::string path = std::string(d.name) + ".txt";
    const ListFlags flags = flags_of(d, packed);
    d.items = free.data();
    const std::optional<int> waiting =
        may_wait ? ready_records(free, path, flags) : std::optional<int>();
    d.count = waiting ? *waiting : fl_to_list(free, path, flags);
    d.room = take_slice(arl, arl_nd, d.count, spare);
    if (waiting && d.count != 0) wait_for_records(d, path, flags, fl_to_list);
}

// Only the corpus searches and editors, the dictionary's citations and the English text's
// translation read the sentence pairs: a table with a ready file is left in it until then.
void load_sentence_table(cs_glob_rec& d, int packed, std::int32_t spare) {
    const std::span<arl3_rec> free = std::span(arl3).subspan(static_cast<std::size_t>(arl3_nd));
    const std::string path = std::string(d.name) + ".txt";
    const ListFlags flags = flags_of(d, packed);
    d.items = free.data();
    const std::optional<int> waiting = ready_pairs(free, path, flags);
    d.count = waiting ? *waiting : fl_to_list3(free, path, flags);
    d.room = take_slice(arl3, arl3_nd, d.count, spare);
    if (waiting && d.count != 0) wait_for_records(d, path, flags, fl_to_list3);
}

// The sort of list 76 decides most comparisons on one number per record: the key's first
// PREFIX_BYTES bytes lowered, above the record's place in list 75.
constexpr int PREFIX_BYTES = 5;
constexpr int PLACE_BITS = 64 - 8 * PREFIX_BYTES;
constexpr std::uint64_t PLACE_MASK = (std::uint64_t{1} << PLACE_BITS) - 1;

// The lowered first PREFIX_BYTES bytes of a NUL-ended string, the first the highest, zeros after
// its end (no byte but NUL lowers to NUL): where the prefixes of two keys differ, the keys compare
// without regard to case as their prefixes do.
std::uint64_t lowered_prefix(const char* s) {
    std::uint64_t prefix = 0;
    bool ended = false;
    for (int i = 0; i < PREFIX_BYTES; ++i) {
        const unsigned c = ended ? 0u : to_lower_cp1251(static_cast<unsigned char>(s[i]));
        ended = c == 0;
        prefix = prefix << 8 | c;
    }
    return prefix;
}

// Writes the records of `from` to `to` in the order std::stable_sort with cmp_alpha2 gives them:
// by prefix, then cmp_alpha2, then place, which is that order, without the sort's buffer of
// records and with most comparisons made on numbers.
void copy_sorted(std::span<const arl_rec> from, arl_rec* to) {
    if (from.size() > PLACE_MASK) {
        std::copy(from.begin(), from.end(), to);
        std::stable_sort(to, to + from.size(), sort_less<cmp_alpha2>{});
        return;
    }
    std::vector<std::uint64_t> order(from.size());
    for (std::size_t i = 0; i < from.size(); ++i)
        order[i] = lowered_prefix(from[i].key) << PLACE_BITS | i;
    std::sort(order.begin(), order.end(), [&](std::uint64_t a, std::uint64_t b) {
        if ((a >> PLACE_BITS) != (b >> PLACE_BITS)) return a < b;
        const int c = cmp_alpha2(from[a & PLACE_MASK], from[b & PLACE_MASK]);
        return c != 0 ? c < 0 : a < b;
    });
    for (std::size_t i = 0; i < order.size(); ++i) to[i] = from[order[i] & PLACE_MASK];
}

// List 76 holds the records of list 75 (the same strings), sorted by key and value.
void copy_sorted_english_list() {
    b_glob_rec& from = b_glob[ENGLISH_UNSORTED_LIST];
    b_glob_rec& to = b_glob[ENGLISH_SORTED_LIST];
    const std::int32_t n = from.count;
    to.items = arl.data() + arl_nd;
    if (n > 0 && (std::int64_t{arl_nd} + n >= OP[OPT_MAX_TOKENS_IN_ALL_DICTIONARIES].value ||
                  std::int64_t{arl_nd} + n > static_cast<std::int64_t>(arl.size())))
        arl_full();
    copy_sorted(list_records(from).first(static_cast<std::size_t>(n)), to.items);
    to.count = n;
    to.room = take_slice(arl, arl_nd, n, 0);
}

void load_b_lists(int packed) {
    for (int n = 0; n < B_GLOB_CT; ++n) {
        b_glob_rec& d = b_glob[static_cast<std::size_t>(n)];
        if (b_list_switched_off(n)) {
            switch_off(d);
        } else if ((n == ENGLISH_UNSORTED_LIST || n == ENGLISH_SORTED_LIST) &&
                   option_off(OPT_LOAD_B_BULGARIAN_ENGLISH)) {
            d.items = arl.data() + arl_nd;
            d.count = 0;
            d.room = 0;
        } else if (n == ENGLISH_SORTED_LIST) {
            copy_sorted_english_list();
        } else {
            const int list_packed = packed_flag_of(n, packed);
            // A damaged file of a list the user edits is named and set aside, never read as
            // garbage nor written over by the next change.
            if (list_packed == 0 && (contains(ALWAYS_PLAIN, n) || contains(SAVED_AS_PLAIN, n)))
                set_aside_damaged_user_list(d.name);
            load_key_value_list(d, list_packed,
                                store_given::b_glob_spare[static_cast<std::size_t>(n)],
                                contains(LISTS_READ_LATE, n));
        }
    }
}

// The corpus sets and sentence tables, from the corpus folder when it can be entered, else from
// the data folder itself with one record of spare room each.
void load_corpus(int packed) {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path data_folder = fs::current_path(error);
    const std::string_view folder = packed != 0 ? CORPUS_FOLDER : CORPUS_FOLDER_MAINTAINER;
    std::int32_t spare = packed != 0 ? CORPUS_SPARE : gl_ct_max_added_to_c;
    fs::current_path(data_folder / folder, error);
    if (error) {
        gl_fg_c_folder_missing = 1;
        spare = CORPUS_SPARE_NO_FOLDER;
    }
    for (c_glob_rec& d : c_glob) load_key_value_list(d, packed, spare);
    for (cs_glob_rec& d : cs_glob_bulk) load_sentence_table(d, packed, spare);
    for (cs_array* tables : cs_arrays_in_order())
        for (cs_glob_rec& d : *tables) load_sentence_table(d, packed, spare);
    fs::current_path(data_folder, error);
}

// The spare room of a list holds no record until one is added to it.
template <class Desc>
void release_spare_room(std::span<const Desc> lists) {
    for (const Desc& d : lists)
        if (d.items.place() != nullptr && d.room > d.count)
            release_pages(d.items.place() + d.count,
                          static_cast<std::size_t>(d.room - d.count) * sizeof(arl_rec));
}

// The check looks words up in these lists by their keys alone; their values (the English
// definitions, most of the list's text) it reads only for a word it lists with its definition.
constexpr int KEYS_KEPT[] = {LIST_WL_ENGLISH2};

// Moves the keys of the records, which point into the text [from, to), to the head of the text, one
// after the other in the order they stood, and takes the records' values away: the bytes of the
// text the keys now take. Nothing, and the records untouched, when a key or value points outside
// the text or two keys overlap other than as the same string.
std::optional<std::size_t> pack_keys(std::span<arl_rec> records, char* from, const char* to) {
    const auto inside = [&](const char* p) { return p >= from && p < to; };
    for (const arl_rec& r : records)
        if (!inside(r.key) || (r.value != nullptr && !inside(r.value))) return std::nullopt;
    const auto key_of = [&](std::uint32_t i) { return static_cast<const char*>(records[i].key); };
    const auto before = [&](std::uint32_t a, std::uint32_t b) { return key_of(a) < key_of(b); };
    // A list read in order points at its keys in that order: sorted only when it does not.
    std::vector<std::uint32_t> order(records.size());
    std::iota(order.begin(), order.end(), 0u);
    if (!std::is_sorted(order.begin(), order.end(), before))
        std::sort(order.begin(), order.end(), before);
    // The bytes of each key with its NUL in that order, 0 for the same string again.
    std::vector<std::uint32_t> bytes(order.size());
    const char* previous = nullptr;
    const char* end = from;
    for (std::size_t k = 0; k < order.size(); ++k) {
        const char* key = key_of(order[k]);
        if (key == previous) continue;
        const void* nul = std::memchr(key, '\0', static_cast<std::size_t>(to - key));
        if (key < end || nul == nullptr) return std::nullopt;
        bytes[k] = static_cast<std::uint32_t>(static_cast<const char*>(nul) - key + 1);
        previous = key;
        end = key + bytes[k];
    }
    char* kept = from;
    const char* place = nullptr;
    for (std::size_t k = 0; k < order.size(); ++k) {
        if (bytes[k] != 0) {
            std::memmove(kept, key_of(order[k]), bytes[k]);
            place = kept;
            kept += bytes[k];
        }
        records[order[k]].key = place;
        records[order[k]].value = nullptr;
    }
    return static_cast<std::size_t>(kept - from);
}

// Reads the list as any other, then keeps only its keys in its records, at the head of its text,
// gives the rest of the text back to the system and leaves the list to be read again whole at the
// first use of its place (list_items.h); meanwhile list_keys gives the records with their keys.
void load_keys_of_list(m_glob_rec& d, int packed, std::int32_t spare) {
    const std::size_t text_before = list_texts.taken();
    load_key_value_list(d, packed, spare);
    if (d.count <= 0 || list_str_base == nullptr) return;
    char* const room = const_cast<char*>(list_str_base) + large_page_arena::FIRST_PLACE;
    char* const from = room + text_before;
    const char* const to = room + list_texts.taken();
    const std::optional<std::size_t> kept =
        pack_keys(std::span(d.items.place(), static_cast<std::size_t>(d.count)), from, to);
    if (!kept) return;
    release_pages(from + *kept, static_cast<std::size_t>(to - from) - *kept);
    wait_for_records(d, std::string(d.name) + ".txt", flags_of(d, packed), fl_to_list);
    if (d.items.waiting() != 0) waiting_lists.back().keys_kept = true;
}

void load_m_lists(int packed) {
    const std::int32_t spare = packed != 0 ? ENGLISH_SPARE : ENGLISH_SPARE_MAINTAINER;
    for (int n = 0; n < M_GLOB_CT; ++n) {
        m_glob_rec& d = m_glob[static_cast<std::size_t>(n)];
        if ((n == LIST_WL_ENGLISH2 && option_off(OPT_LOAD_WL_ENGLISH2)) ||
            (gl_ENGLISH_VERSION != 0 && n >= FIRST_WORK_LIST))
            switch_off(d);
        else if (packed != 0 && contains(KEYS_KEPT, n))
            load_keys_of_list(d, packed, spare);
        else
            load_key_value_list(d, packed, spare);
    }
}

[[noreturn]] void english_types_broken(const arl_rec& r, std::u16string_view why) {
    oops_exit(nullptr, u"english_types is broken for \"" + cp1251_to_utf16(r.key) + u"\" (" +
                           std::u16string(why) + u"). Now exiting");
}

}  // namespace

std::array<b_glob_rec, B_GLOB_CT> make_b_glob() { return store_given::b_glob; }
std::array<m_glob_rec, M_GLOB_CT> make_m_glob() { return store_given::m_glob; }
std::array<c_glob_rec, C_GLOB_CT> make_c_glob() { return store_given::c_glob; }
cs_array make_cs_array(int k) { return store_given::cs_arrays.at(static_cast<std::size_t>(k)); }
std::array<cs_glob_rec, gl_cs_bulk_ct> make_cs_glob_bulk() { return store_given::cs_glob_bulk; }

std::array<cs_array*, 12> cs_arrays_in_order() {
    return {&cs_glob,   &csq_glob,  &cse_glob,     &csc_glob,      &cs_globC,      &csq_globC,
            &cse_globC, &csc_globC, &cs_cust_glob, &csq_cust_glob, &cse_cust_glob, &csc_cust_glob};
}

void fill_arl_arrays(int packed) {
    load_b_lists(packed);
    if (gl_ENGLISH_VERSION == 0) {
        load_corpus(packed);
    } else {
        for (c_glob_rec& d : c_glob) switch_off(d);
        for (cs_glob_rec& d : cs_glob_bulk) switch_off(d);
        for (cs_array* tables : cs_arrays_in_order())
            for (cs_glob_rec& d : *tables) switch_off(d);
    }
    load_m_lists(packed);
    // The large pages that the texts and the records end in, and those under the lists' spare
    // room, hold their unused parts only until here: what the run adds later takes them again as
    // small pages.
    list_texts.trim();
    release_unused(arl, static_cast<std::size_t>(std::max(arl_nd, 0)));
    release_spare_room<b_glob_rec>(b_glob);
    release_spare_room<c_glob_rec>(c_glob);
    release_spare_room<m_glob_rec>(m_glob);
}

void fix_english_types(TypeFinder find_type) {
    if (option_off(OPT_LOAD_BG)) return;
    for (arl_rec& r : list_records(b_glob[LIST_B_ENGLISH_TYPES])) {
        if (r.value == nullptr) continue;
        const std::string_view value = r.value;
        const std::size_t blank = value.find(' ');
        if (blank == std::string_view::npos)
            english_types_broken(r, cp1251_to_utf16(value) + u" is only one word");
        const std::string_view type = value.substr(0, blank);
        const int row = find_type != nullptr ? find_type(type) : -1;
        const std::string number = std::to_string(row);
        // The number is written over the value in the list's buffer; a row too long for that room
        // is refused like an unknown type rather than written past the value.
        if (row < 0 || number.size() > value.size())
            english_types_broken(r, cp1251_to_utf16(type) + u" \u2014 type too big");
        char* text = const_cast<char*>(
            static_cast<const char*>(r.value));  // the list's own buffer, kept in mal_gl
        std::memcpy(text, number.c_str(), number.size() + 1);
    }
}

std::int64_t user_list_lines() {
    std::int64_t lines = 0;
    const auto count_lines = [&lines](std::string_view name) {
        std::ifstream in(fs_path(std::string(name) + ".txt"), std::ios::binary);
        if (!in) return;
        char last = '\n';
        std::array<char, 1 << 16> block;
        while (in.read(block.data(), block.size()) || in.gcount() > 0) {
            const std::span<const char> got(block.data(), static_cast<std::size_t>(in.gcount()));
            lines += std::count(got.begin(), got.end(), '\n');
            last = got.back();
        }
        if (last != '\n') ++lines;
    };
    for (const int n : ALWAYS_PLAIN) count_lines(b_glob[static_cast<std::size_t>(n)].name);
    for (const int n : SAVED_AS_PLAIN) count_lines(b_glob[static_cast<std::size_t>(n)].name);
    // The folder tools write the English work lists; each file is loaded as two lists.
    if (gl_ENGLISH_VERSION == 0)
        for (int n = FIRST_WORK_LIST; n < M_GLOB_CT; ++n)
            count_lines(m_glob[static_cast<std::size_t>(n)].name);
    return lines;
}

namespace {

// Reads the records that wait in slot `slot` for `at` with `read`, as read_waiting_list says.
template <class Rec>
void read_late(const waiting_list& w, std::uint32_t slot, const waiting_place<Rec>& at,
               int (*read)(std::span<Rec>, std::string_view, ListFlags)) {
    // A descriptor given other records since (a copy of it that still waits was read) keeps them.
    const bool owner_waits = at.owner->waiting() == slot;
    if (owner_waits) at.owner->wait_in(0);
    const RememberedFolder remembered;
    std::error_code error;
    std::filesystem::current_path(w.folder, error);
    // From the ready file as start-up would have, else (the file gone or other since) the list as
    // its data are now, within the room kept for it; none when its folder cannot be entered.
    const int count =
        error ? 0 : read(std::span(at.place, static_cast<std::size_t>(w.room)), w.path, w.flags);
    if (owner_waits) *w.count = count;
}

}  // namespace

void read_waiting_list(std::uint32_t slot) {
    if (slot == 0 || slot > waiting_lists.size()) return;
    waiting_list& w = waiting_lists[slot - 1];
    if (w.read) return;
    // Marked first: the place may be read again while the list is read.
    w.read = true;
    if (w.list.owner != nullptr)
        read_late(w, slot, w.list, fl_to_list_kept);
    else
        read_late(w, slot, w.pairs, fl_to_list3_kept);
}

std::span<const arl_rec> list_keys(const m_glob_rec& d) {
    const std::uint32_t slot = d.items.waiting();
    if (slot != 0 && slot <= waiting_lists.size() && waiting_lists[slot - 1].keys_kept)
        return {d.items.place(), static_cast<std::size_t>(d.count)};
    return list_records(d);
}

bool list_holds_key(const m_glob_rec& d, std::string_view key) {
    return !key.empty() && find_sorted<cmp_g<arl_rec>>(key, list_keys(d)) != nullptr;
}

std::size_t lists_read_late() {
    return static_cast<std::size_t>(std::count_if(waiting_lists.begin(), waiting_lists.end(),
                                                  [](const waiting_list& w) { return w.read; }));
}

b_glob_rec& descriptor(int list) { return b_glob[static_cast<std::size_t>(list)]; }

namespace {

// A sorted list of b_glob of this many records or fewer is looked up through a hash of its
// lowered keys, made again whenever the list is another or has changed at either end; a larger
// one (the main list, which the speller indexes itself) is bisected.
constexpr std::int32_t HASHED_LIST_MIN = 16;
constexpr std::int32_t HASHED_LIST_MAX = 200'000;

struct list_hash {
    const arl_rec* items = nullptr;
    std::int32_t count = -1;
    const char* first_key = nullptr;
    const char* last_key = nullptr;
    lowered_index index;
};

std::array<list_hash, B_GLOB_CT>& list_hashes() {
    static std::array<list_hash, B_GLOB_CT> hashes;
    return hashes;
}

}  // namespace

const arl_rec* find_listed(int list, std::string_view key) {
    const b_glob_rec& d = descriptor(list);
    if (d.sorted == 0 || d.items == nullptr || d.count < HASHED_LIST_MIN ||
        d.count > HASHED_LIST_MAX)
        return find_in_list(d, key);
    list_hash& h = list_hashes()[static_cast<std::size_t>(list)];
    const auto key_of = [&d](std::int32_t n) { return d.items[n].key; };
    if (h.items != d.items || h.count != d.count || h.first_key != d.items[0].key ||
        h.last_key != d.items[d.count - 1].key) {
        h.index.build(d.count, key_of);
        h.items = d.items;
        h.count = d.count;
        h.first_key = d.items[0].key;
        h.last_key = d.items[d.count - 1].key;
    }
    const std::int32_t n = h.index.find(key, key_of);
    return n < 0 ? nullptr : &d.items[n];
}

bool list_holds(int list, std::string_view key) { return find_listed(list, key) != nullptr; }

std::optional<std::string_view> list_entry_value(int list, std::string_view key) {
    if (key.empty()) return std::nullopt;
    const arl_rec* r = find_listed(list, key);
    if (r == nullptr) return std::nullopt;
    return r->value == nullptr ? std::string_view() : std::string_view(r->value);
}

std::string_view list_value(int list, std::string_view key) {
    return list_entry_value(list, key).value_or(std::string_view());
}
