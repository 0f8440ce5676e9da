// SPDX-License-Identifier: GPL-2.0-or-later
#include "foundation/text/collectors.h"

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>

#include "foundation/text/case_tables.h"
#include "foundation/text/char_case.h"
#include "foundation/base/encoding.h"
#include "foundation/base/memory.h"
#include "foundation/base/messages.h"
#include "foundation/base/file_handles.h"
#include "foundation/base/options.h"
#include "foundation/text/sort_keys.h"
#include "platform/fatal.h"
#include "platform/message_box.h"
#include "platform/window.h"

namespace {

// Counts how often strings occur. A collector copies incoming strings to a pending area; when a
// section is full it is sorted, and each run of equal strings becomes one record whose text lies
// in the collector's arena. When records or arena run out, records of equal strings are merged and
// the arena is compacted, and if that does not make room the program exits with a message.
// Finishing merges what is left and sorts the records for reading. G and G3 collectors must be
// made before use, while a G4 collector is made by its first put or reset.
std::int64_t option(int n) { return OP[static_cast<std::size_t>(n)].value; }

// ---- memory ----

void* try_block(std::int64_t count, std::int64_t size) {
    // A negative count, or a product too large for the 32-bit size that kiv_malloc takes, counts
    // as a failed allocation. The product is formed in 64 bits, so the test sees its true value.
    if (count < 0) return nullptr;
    const std::int64_t bytes = count * size;
    if (bytes > std::numeric_limits<std::int32_t>::max()) return nullptr;
    return kiv_malloc(static_cast<std::int32_t>(bytes));
}

// A block of capacity elements of size bytes each. After each failure the capacity is lowered by
// a sixteenth of itself, down to G_LOWEST_CAPACITY; in maintainer mode a G4 collector asks first.
void* block_lowering(std::int32_t& capacity, std::int64_t size, const g_list& c, const char* what) {
    // capacity refers to the stored setting itself, the option for G and G3 or the MAX4 entry for
    // G4. A lowered value therefore stays in force for the caller and for whatever reads that
    // setting later.
    for (;;) {
        if (void* p = try_block(capacity, size)) return p;
        // For example 1600000 is followed by 1500000 and then 1406250. The test comes after the
        // lowering, so G_LOWEST_CAPACITY itself is not tried.
        capacity -= capacity / 16;
        if (capacity <= G_LOWEST_CAPACITY) mallocexit();
        if (c.family == GFamily::g4 && maintainer_mode()) {
            const std::string text = std::string("(") + what + ") MAX_UNIQUE_TOKENS4 (" +
                                     std::to_string(c.number) +
                                     ") reduced to: " + std::to_string(capacity) + ". Continue?";
            const int answer = platform::message_box(nullptr, cp1251_to_utf16(text), u"Oops!",
                                                     platform::MB_YESNO | platform::MB_ICONERROR);
            if (answer == platform::IDNO) mallocexit();
        }
    }
}

// The sizes in which the families differ: section counts strings, the other two count bytes.
struct Sizes {
    std::int64_t section;
    std::int64_t pending_margin;
    std::int64_t max_len;
};

// Allocates the pointer array and the text area for strings not yet counted. With an average
// length of 10 and a section of 1000, the text area gets 10000 bytes plus the margin, while the
// pointer array gets G_PENDING_SPARE entries more than a section needs.
void make_pending(g_list& c, const Sizes& s, std::int64_t aver) {
    const std::int64_t pointers = std::max<std::int64_t>(s.section + G_PENDING_SPARE, 1);
    c.tok_max = static_cast<std::size_t>(pointers);
    c.tok_floor = static_cast<const char**>(block_or_exit(pointers, sizeof(char*)));
    // At least 1, so with a setting of 0 each string is merged as soon as it is put.
    c.section_size = static_cast<std::size_t>(std::max<std::int64_t>(s.section, 1));
    c.maltok_size =
        static_cast<std::size_t>(std::max<std::int64_t>(aver * s.section + s.pending_margin, 0));
    c.maltok = static_cast<char*>(block_or_exit(aver * s.section + s.pending_margin, 1));
    // Has to be set before set_arena, which subtracts it from the arena's size.
    c.max_len = static_cast<std::size_t>(std::max<std::int64_t>(s.max_len, 0));
}

void set_arena(g_list& c, char* arena, std::int64_t size) {
    c.malg = arena;
    c.malg_size = static_cast<std::size_t>(size);
    // Past this offset append_section starts no new string. The room kept beyond it holds one
    // string of the greatest length with its terminator, so a test made before the copy is enough.
    // The limit is signed because a small arena can bring it below 0, and then nothing fits.
    c.malg_limit = size - static_cast<std::int64_t>(c.max_len) - G_ARENA_MARGIN;
}

// Rewinds the pointers and counters but keeps the blocks and their sizes, so a collector can be
// refilled without allocating. Records and strings obtained earlier are overwritten by the next
// fill.
void empty_collector(g_list& c) {
    c.tok_nd = c.tok_floor;
    c.maltok_offset = c.maltok;
    c.g_nd = c.g_floor;
    c.malg_offset = c.malg;
    c.section_ct = 0;
    c.section_ct_overflow = 0;
    c.old_count = 0;
    c.base = 0;
}

void make_g_or_g3(g_list& c, GFamily family, int number) {
    c.family = family;
    c.number = number;
    const std::int64_t aver = option(OPT_AVER_LEN);
    make_pending(c, {option(OPT_TOKENS_IN_SECTION), G_PENDING_MARGIN, option(OPT_MAX_TOKEN_LENGTH)},
                 aver);
    std::int32_t& capacity = OP[OPT_MAX_UNIQUE_TOKENS].value;
    // The records come first because this call may lower the capacity; the arena is then sized for
    // the number of records actually obtained.
    c.g_floor = static_cast<g_rec*>(block_lowering(capacity, sizeof(g_rec), c, "g_floor"));
    c.g_max = static_cast<std::size_t>(capacity);
    set_arena(c, static_cast<char*>(block_or_exit(aver * capacity, 1)), aver * capacity);
    empty_collector(c);
}

void make_g4(int n) {
    g_list& c = collectors_g4[static_cast<std::size_t>(n)];
    c.family = GFamily::g4;
    c.number = n;
    const std::int64_t aver = AVER4[static_cast<std::size_t>(n)];
    make_pending(c,
                 {option(OPT_TOKENS_IN_SECTION4), G4_PENDING_MARGIN, option(OPT_MAX_TOKEN_LENGTH4)},
                 aver);
    std::int32_t& capacity = MAX4[static_cast<std::size_t>(n)];
    char* arena = static_cast<char*>(block_lowering(capacity, aver, c, "malg4"));
    // Has to come before the records are allocated. That call may lower capacity again, and aver *
    // capacity would then no longer be the size of the arena already held.
    set_arena(c, arena, aver * capacity);
    c.g_floor = static_cast<g_rec*>(block_lowering(capacity, sizeof(g_rec), c, "g_floor4"));
    c.g_max = static_cast<std::size_t>(capacity);
    gl_fg_gmake4_created[static_cast<std::size_t>(n)] = 1;
    empty_collector(c);
}

// ---- the pages a finished collector no longer needs ----

// A collector's pending area is empty once it is finished, and its records and their strings
// take less room after the last merge than before it: a long text wrote pages there that nothing
// reads until the collector fills them again. When they come to this much they go back to the
// system, so that a collector costs what its results take after the run.
constexpr std::size_t COLLECTOR_RELEASE_FROM = std::size_t{256} << 10;

// How far each collector wrote its pending area and its records since they were last given back,
// in bytes: G, then G3, then G4.
struct written_extent {
    std::size_t pending = 0;
    std::size_t records = 0;
};
std::array<written_extent, 1 + G3_COUNT + G4_COUNT> collector_written{};

// Index 0 is G, the G3 collectors follow from 1 and the G4 collectors from 1 + G3_COUNT, so G4
// number 2 is at 1 + G3_COUNT + 2.
written_extent& written_of(const g_list& c) {
    switch (c.family) {
        case GFamily::g:
            break;
        case GFamily::g3:
            return collector_written[1 + static_cast<std::size_t>(c.number)];
        case GFamily::g4:
            return collector_written[1 + G3_COUNT + static_cast<std::size_t>(c.number)];
    }
    return collector_written[0];
}

// Pointers and text together, since their two blocks are given back together.
std::size_t pending_bytes(const g_list& c) {
    return static_cast<std::size_t>(c.tok_nd - c.tok_floor) * sizeof(char*) +
           static_cast<std::size_t>(c.maltok_offset - c.maltok);
}

std::size_t record_bytes(const g_list& c) {
    return static_cast<std::size_t>(c.g_nd - c.g_floor) * sizeof(g_rec) +
           static_cast<std::size_t>(c.malg_offset - c.malg);
}

// Has to run before the pointers move back, which happens when a section is merged or records are
// joined; afterwards the extent is lost. The maximum is kept because a shorter later section does
// not undo the pages an earlier one wrote.
void note_written(const g_list& c) {
    written_extent& w = written_of(c);
    w.pending = std::max(w.pending, pending_bytes(c));
    w.records = std::max(w.records, record_bytes(c));
}

// After a finish: the pending area, and the room past the records and past their strings.
void give_back_spare_pages(const g_list& c) {
    written_extent& w = written_of(c);
    // The blocks are released whole, so no string may still be pending; finish has merged them by
    // then. The mark returns to 0 because nothing of the area is in use.
    if (w.pending >= COLLECTOR_RELEASE_FROM) {
        release_pages(c.tok_floor, c.tok_max * sizeof(char*));
        release_pages(c.maltok, c.maltok_size);
        w.pending = 0;
    }
    // Compares the furthest extent with what the records take now. With 262144 as the threshold, a
    // peak of 1000000 bytes and 700000 in use releases pages, while 800000 in use does not.
    if (w.records >= record_bytes(c) + COLLECTOR_RELEASE_FROM) {
        release_pages(c.g_nd,
                      (c.g_max - static_cast<std::size_t>(c.g_nd - c.g_floor)) * sizeof(g_rec));
        release_pages(c.malg_offset,
                      c.malg_size - static_cast<std::size_t>(c.malg_offset - c.malg));
        // Set to the present size and not to 0, since the pages below it still hold the results.
        w.records = record_bytes(c);
    }
}

// ---- which collector ----

g_list* made(g_list& c) {
    // With assertions on, the program stops here. Without them the null pointer goes back, and the
    // functions that take a collector pointer treat null as nothing to do.
    assert(c.g_floor != nullptr && "collector used before it was made");
    return c.g_floor != nullptr ? &c : nullptr;
}

g_list* g() { return made(collector_g); }

g_list* g3(int n) {
    assert(n >= 0 && n < G3_COUNT);
    if (n < 0 || n >= G3_COUNT) return nullptr;
    return made(collectors_g3[static_cast<std::size_t>(n)]);
}

// G4 number n; with create, made first when it does not exist yet.
g_list* g4(int n, bool create) {
    assert(n >= 0 && n < G4_COUNT);
    if (n < 0 || n >= G4_COUNT) return nullptr;
    if (!gl_fg_gmake4_created[static_cast<std::size_t>(n)]) {
        // Merging or finishing a G4 collector that was never filled is thus a quiet no-op, while
        // an unmade G or G3 trips the assertion in made.
        if (!create) return nullptr;
        make_g4(n);
    }
    return &collectors_g4[static_cast<std::size_t>(n)];
}

// ---- merging ----

std::size_t record_count(const g_list& c) { return static_cast<std::size_t>(c.g_nd - c.g_floor); }

// How the sorts below read a string: exactly, or lowered by our case table. Either way the
// order is that of strcmp on what they read, which is cmp_tok_strcmp_nm, cmp_g_strcmp_nm or
// cmp_g_strcasecmp_nm.
struct Exact {
    // Read as unsigned, as strcmp compares, so that splitting on a byte and comparing whole
    // strings agree on letters above 127.
    static unsigned char at(const char* s, std::size_t d) {
        return static_cast<unsigned char>(s[d]);
    }
    static int compare(const char* a, const char* b) { return std::strcmp(a, b); }
};
struct NoCase {
    static unsigned char at(const char* s, std::size_t d) {
        return to_lower_cp1251(static_cast<unsigned char>(s[d]));
    }
    static int compare(const char* a, const char* b) { return compare_nocase_z(a, b); }
};

// The two overloads let sort_strings work on pending pointers and on finished records alike.
const char* string_of(const char* s) { return s; }
const char* string_of(const g_rec& r) { return r.str; }

// Sorts elements whose strings agree on their first d bytes by the rest of their strings, in
// place: a three-way quicksort on the byte at d (multikey quicksort). A section of a text is
// mostly repeats of a few words, which this settles in one pass per byte instead of one string
// comparison per element pair. depth bounds the recursion on unequal bytes; past it std::sort
// finishes the job.
template <class Read, class T>
void sort_strings(T* a, std::size_t n, std::size_t d, int depth) {
    while (n > 1) {
        // The first d bytes are known to be equal, so the comparison starts at d. That offset is
        // within each string, because a group whose strings end at the byte examined is not
        // carried on to the next one.
        if (n < 12 || depth == 0) {
            std::sort(a, a + n, [d](const T& x, const T& y) {
                return Read::compare(string_of(x) + d, string_of(y) + d) < 0;
            });
            return;
        }
        const unsigned char x = Read::at(string_of(a[0]), d);
        const unsigned char y = Read::at(string_of(a[n / 2]), d);
        const unsigned char z = Read::at(string_of(a[n - 1]), d);
        // The middle one of three samples: 5, 9 and 7 give max(5, 7) = 7. On sorted input this
        // avoids taking the lowest byte as pivot each time.
        const unsigned char pivot = std::max(std::min(x, y), std::min(std::max(x, y), z));
        std::size_t lt = 0, i = 0, gt = n;
        // Elements before lt are below the pivot, those from lt to i equal it, those from i to gt
        // are unread and those from gt on are above it. A swap with the far end brings in an
        // unread element, so i stays where it is.
        while (i < gt) {
            const unsigned char c = Read::at(string_of(a[i]), d);
            if (c < pivot)
                std::swap(a[lt++], a[i++]);
            else if (c > pivot)
                std::swap(a[i], a[--gt]);
            else
                ++i;
        }
        sort_strings<Read>(a, lt, d, depth - 1);
        sort_strings<Read>(a + gt, n - gt, d, depth - 1);
        if (pivot == 0) return;  // the equal strings have ended: they are the same string
        // Goes on with the equal group at the next byte, in the loop and without recursion, so
        // long common beginnings use up no depth.
        a += lt;
        n = gt - lt;
        ++d;
    }
}

// How many nested splits on unequal bytes are allowed before std::sort takes over the remaining
// group.
constexpr int SORT_DEPTH = 64;

[[noreturn]] void overflow_exit(const g_list& c) {
    char text[400];
    if (c.family == GFamily::g4) {
        const auto room = static_cast<std::uint32_t>(c.malg_limit - (c.malg_offset - c.malg));
        std::snprintf(
            text, sizeof text,
            "\r\n(SHORT 4 only!) The available tokens excede the number specified by the "
            "\"Max unique tokens 4\" option (%d: %u) (malg_offset4 to malg_limit4 = %u)\r\n"
            "Please increase \"Max unique tokens\" and start again\r\n",
            c.number, static_cast<unsigned>(c.g_max), room);
    } else {
        std::snprintf(
            text, sizeof text,
            "\r\nThe available tokens excede the number specified by the \"Max unique "
            "tokens\" option (%u)\r\nPlease increase \"Max unique tokens\" and start again\r\n",
            static_cast<unsigned>(c.g_max));
    }
    // oops_exit must not return: this function is declared noreturn, and its callers go on to
    // write as though there were room.
    oops_exit(nullptr, cp1251_to_utf16(text), 1);
}

void report_merge(g_list& c) {
    if (c.family != GFamily::g4 || !maintainer_mode() || !platform::is_window(g4_merge_report_pane))
        return;
    ++c.loop;
    // The share of the capacity that the previous merge left occupied: 250000 kept records of
    // 1000000 show as 25.00%. It is 0 before the first merge, since old_count starts there.
    const long double percent = c.g_max == 0 ? 0.0L
                                             : static_cast<long double>(c.old_count) * 100.0L /
                                                   static_cast<long double>(c.g_max);
    char line[256];
    std::snprintf(line, sizeof line,
                  "BIG ARRAY %d, loop %u, old perc %.2Lf%%, old base: %u, %u < %u (g - g_floor4) < "
                  "MAX_UNIQUE_TOKENS4\r\n",
                  c.number, c.loop, percent, c.old_count, c.base, static_cast<unsigned>(c.g_max));
    KivShowMessage(g4_merge_report_pane, line, 0);
    unfreeze2();
}

// Merges records of equal strings and moves the kept strings down to the start of the arena, in
// the order of their addresses, so that none is overwritten before it has been copied.
void merge_records(g_list& c, bool nocase) {
    report_merge(c);
    // Taken before the records shrink, so the extent covers their greatest size.
    note_written(c);
    if (nocase)
        sort_strings<NoCase>(c.g_floor, record_count(c), 0, SORT_DEPTH);
    else
        sort_strings<Exact>(c.g_floor, record_count(c), 0, SORT_DEPTH);
    // One past the last record kept, so kept[-1] is the one to compare with. Sorting has put equal
    // strings side by side: a 2, a 3, b 1 become a 5, b 1. Without regard to case, the spelling
    // that stays is that of whichever record the sort put first, and the sort is not stable.
    g_rec* kept = c.g_floor;
    for (g_rec* r = c.g_floor; r != c.g_nd; ++r) {
        const bool same = kept != c.g_floor && (nocase ? compare_nocase_z(kept[-1].str, r->str)
                                                       : std::strcmp(kept[-1].str, r->str)) == 0;
        if (same)
            kept[-1].count += r->count;
        else
            *kept++ = *r;
    }
    c.g_nd = kept;
    // From here on the records are in address order and no longer alphabetical, so whoever needs
    // an order must sort again, as finish does.
    std::sort(c.g_floor, c.g_nd, sort_less<cmp_g_pointer_nm>{});
    char* out = c.malg;
    for (g_rec* r = c.g_floor; r != c.g_nd; ++r) {
        // The record holds its string as const; going through malg gives a writable pointer to the
        // same byte.
        char* from = c.malg + (r->str - c.malg);
        const std::size_t bytes = std::strlen(from) + 1;
        // Source and target may overlap, so memcpy would not do. A string of 4 bytes at offset 5
        // that moves to offset 3 covers 3 to 6 while being read from 5 to 8.
        std::memmove(out, from, bytes);
        r->str = out;
        out += bytes;
    }
    c.malg_offset = out;
    c.old_count = static_cast<std::uint32_t>(record_count(c));
}

// Appends one record per run of equal pending strings; false when the record space ran out
// first, with the records of this section dropped again.
bool append_section(g_list& c) {
    // Remembered for undoing the section. The pending strings must be sorted already, because
    // equal ones are found only as neighbours: a a a b gives a 3 and b 1.
    g_rec* const section_start = c.g_nd;
    for (const char** run = c.tok_floor; run != c.tok_nd;) {
        const char** run_end = run + 1;
        while (run_end != c.tok_nd && std::strcmp(*run_end, *run) == 0) ++run_end;
        if (record_count(c) == c.g_max || c.malg_offset - c.malg > c.malg_limit) {
            // The records are dropped, but malg_offset stays past the strings copied so far. The
            // merge that follows in merge_section compacts the arena and sets it anew. The pending
            // strings are untouched, so the section can be tried again.
            c.g_nd = section_start;
            return false;
        }
        const std::size_t bytes = std::strlen(*run) + 1;
        assert(static_cast<std::size_t>(c.malg_offset - c.malg) + bytes <= c.malg_size);
        std::memcpy(c.malg_offset, *run, bytes);
        *c.g_nd++ = g_rec{c.malg_offset, static_cast<std::uint32_t>(run_end - run)};
        c.malg_offset += bytes;
        run = run_end;
    }
    return true;
}

// Turns the pending strings into records, and on lack of room merges the existing records and
// tries once more. After 5 sections, a failing sixth sets section_ct_overflow to 5 and merges; if
// it fails again, section_ct is back at 5, the two match and the program exits. When the very
// first section fails both are 0, so it exits without a merge.
void merge_section(g_list& c) {
    note_written(c);
    for (;;) {
        ++c.section_ct;
        if (c.tok_nd == c.tok_floor) return;
        sort_strings<Exact>(c.tok_floor, static_cast<std::size_t>(c.tok_nd - c.tok_floor), 0,
                            SORT_DEPTH);
        if (append_section(c)) break;
        --c.section_ct;
        if (c.section_ct == c.section_ct_overflow) overflow_exit(c);
        c.section_ct_overflow = c.section_ct;
        c.base = static_cast<std::uint32_t>(record_count(c));
        merge_records(c, false);
    }
    // Done only after the section has been stored, since a retry reads the same pending strings
    // again.
    c.tok_nd = c.tok_floor;
    c.maltok_offset = c.maltok;
    // Merges at once when the records are exactly full, so that the next section has a chance of
    // finding room at its first try.
    if (record_count(c) == c.g_max) {
        c.base = static_cast<std::uint32_t>(record_count(c));
        merge_records(c, false);
    }
}

void put(g_list* c, std::string_view s, bool digits_filter) {
    if (c == nullptr) return;
    if (digits_filter && option(OPT_DIGITS_ONLY_TOKENS) == 0 && IsDigitsOnly(s)) return;
    // A longer string is dropped without a message. The arena limit counts on this bound.
    if (s.size() > c->max_len) return;
    const std::size_t bytes = s.size() + 1;
    // The arena is sized for strings of average length: a section of longer ones is merged early.
    if (static_cast<std::size_t>(c->maltok_offset - c->maltok) + bytes > c->maltok_size) {
        merge_section(*c);
        // The area is empty now, so a string that still does not fit is larger than the whole area
        // and is dropped. The strings merged just before are kept.
        if (bytes > c->maltok_size) return;
    }
    // The view need not end in a zero byte, so the terminator is added by hand; the sorting and
    // merging rely on it.
    std::memcpy(c->maltok_offset, s.data(), s.size());
    c->maltok_offset[s.size()] = '\0';
    *c->tok_nd++ = c->maltok_offset;
    c->maltok_offset += bytes;
    const auto pending = static_cast<std::size_t>(c->tok_nd - c->tok_floor);
    // Merging as soon as the section is full leaves a free pointer slot for the next call, which
    // stores its pointer before it counts.
    if (pending >= c->section_size || pending >= c->tok_max) merge_section(*c);
}

// The nocase kinds join spellings that differ in case, the other two keep them apart. The alpha
// kinds choose another final order.
enum class Finish { exact, nocase, alpha, alpha_nocase };

void finish(g_list* c, Finish how) {
    if (c == nullptr || (c->g_nd == c->g_floor && c->tok_nd == c->tok_floor)) return;
    // Both merges are needed: the first turns the last pending strings into records, the second
    // joins the records that a string got in different sections.
    merge_section(*c);
    merge_records(*c, how == Finish::nocase || how == Finish::alpha_nocase);
    // The merge left the records in address order, so each kind has to sort. The two alpha kinds
    // share a sort and differ in the merge above.
    switch (how) {
        case Finish::exact:
            std::sort(c->g_floor, c->g_nd, sort_less<cmp_g_strcmp_ct_nm>{});
            break;
        case Finish::nocase:
            std::sort(c->g_floor, c->g_nd, sort_less<cmp_g_strcasecmp_ct_nm>{});
            break;
        case Finish::alpha:
        case Finish::alpha_nocase:
            std::sort(c->g_floor, c->g_nd, sort_less<cmp_g_strcasecmp_nm_ct2>{});
            break;
    }
    give_back_spare_pages(*c);
}

void merge_pending(g_list* c) {
    if (c != nullptr) merge_section(*c);
}

void merge_all(g_list* c, bool nocase) {
    // Pending strings are not included; the matching tok_to function has to run first if they are
    // to count.
    if (c != nullptr) merge_records(*c, nocase);
}

}  // namespace

void gmake1() {
    // The first call allocates and later calls rewind, so a change of the size options does not
    // reach a collector that exists already.
    if (collector_g.g_floor != nullptr)
        empty_collector(collector_g);
    else
        make_g_or_g3(collector_g, GFamily::g, 0);
}

void gmake3(int n) {
    assert(n >= 0 && n < G3_COUNT);
    if (n < 0 || n >= G3_COUNT) return;
    g_list& c = collectors_g3[static_cast<std::size_t>(n)];
    if (c.g_floor != nullptr)
        empty_collector(c);
    else
        make_g_or_g3(c, GFamily::g3, n);
}

void gmake4(int n) { ResetGmake4(n); }

// Has to run before the G4 collectors are made, since make_g4 takes its sizes from these arrays.
// Each collector has its own MAX4 entry, so lowering one for lack of memory leaves the others
// alone.
void set_gmake4_limits() {
    MAX4.fill(OP[OPT_MAX_UNIQUE_TOKENS4].value);
    AVER4.fill(OP[OPT_AVER_LEN].value);
}

void ResetGmake() {
    if (g_list* c = g()) empty_collector(*c);
}

void ResetGmake3(int n) {
    if (g_list* c = g3(n)) empty_collector(*c);
}

void ResetGmake4(int n) {
    // Read before g4 can create the collector, because afterwards the flag is set either way. A
    // new collector is already empty. The range is tested here too, as the flag is looked up
    // before g4 checks n.
    const bool existed =
        n >= 0 && n < G4_COUNT && gl_fg_gmake4_created[static_cast<std::size_t>(n)];
    if (g_list* c = g4(n, true); c != nullptr && existed) empty_collector(*c);
}

void PutInG(std::string_view s) { put(g(), s, true); }
void PutInG3(int n, std::string_view s) { put(g3(n), s, true); }
void PutInG4(int n, std::string_view s) { put(g4(n, true), s, true); }
// Keeps strings made of digits alone even when OPT_DIGITS_ONLY_TOKENS is 0.
void PutInG4_digits(int n, std::string_view s) { put(g4(n, true), s, false); }

// Adds a record with a ready count, past the pending area and its length and digit filters.
// Repeated strings get separate records until a merge adds their counts together.
void PutInG4_ct(int n, std::string_view s, std::uint32_t count) {
    g_list* c = g4(n, true);
    if (c == nullptr) return;
    // The string is measured against the whole arena, not malg_limit, since its length is not
    // bounded by max_len. Lack of room ends the program here without first trying a merge.
    const std::size_t bytes = s.size() + 1;
    if (record_count(*c) >= c->g_max ||
        static_cast<std::size_t>(c->malg_offset - c->malg) + bytes > c->malg_size)
        overflow_exit(*c);
    std::memcpy(c->malg_offset, s.data(), s.size());
    c->malg_offset[s.size()] = '\0';
    *c->g_nd++ = g_rec{c->malg_offset, count};
    c->malg_offset += bytes;
}

void tok_to_g() { merge_pending(g()); }
void tok_to_g3(int n) { merge_pending(g3(n)); }
// Does not create the collector, unlike the puts.
void tok_to_g4(int n) { merge_pending(g4(n, false)); }

void g_to_g() { merge_all(g(), false); }
void g_to_g_case() { merge_all(g(), true); }
void g_to_g3(int n) { merge_all(g3(n), false); }
void g_to_g_case3(int n) { merge_all(g3(n), true); }
void g_to_g4(int n) { merge_all(g4(n, false), false); }
void g_to_g_case4(int n) { merge_all(g4(n, false), true); }

void FinishGmake() { finish(g(), Finish::exact); }
void FinishGmakeCase() { finish(g(), Finish::nocase); }
void FinishGmakeAlpha() { finish(g(), Finish::alpha); }
void FinishGmakeAlphaCase() { finish(g(), Finish::alpha_nocase); }
void FinishGmake3(int n) { finish(g3(n), Finish::exact); }
void FinishGmakeCase3(int n) { finish(g3(n), Finish::nocase); }
void FinishGmakeAlpha3(int n) { finish(g3(n), Finish::alpha); }
void FinishGmakeAlphaCase3(int n) { finish(g3(n), Finish::alpha_nocase); }
void FinishGmake4(int n) { finish(g4(n, false), Finish::exact); }
void FinishGmakeCase4(int n) { finish(g4(n, false), Finish::nocase); }
void FinishGmakeAlpha4(int n) { finish(g4(n, false), Finish::alpha); }
void FinishGmakeAlphaCase4(int n) { finish(g4(n, false), Finish::alpha_nocase); }

void write_raw(std::u16string_view name) {
    const std::u16string file_name = u"raw" + std::u16string(name);
    FilePtr file = make_flw(u"", file_name);
    // Raised before it is printed, so numbering starts at 1: a string "word" counted 12 times
    // comes out as "1 word  12c". Records are written in their present order, so a finish has to
    // come first for a sorted list.
    std::uint32_t position = 0;
    for (const g_rec* r = collector_g.g_floor; r != collector_g.g_nd; ++r)
        std::fprintf(file.get(), "%u %s  %uc\r\n", ++position, r->str, r->count);
    closefilew(std::move(file), file_name);
}

// The span points at the collector's own records, not at a copy, so a later merge or reset of that
// collector makes it stale. n is used as an index without a check, so the caller must pass an
// existing number.
std::span<const g_rec> slot_records(int n) {
    const g_rec* floor = g_floor4[static_cast<std::size_t>(n)];
    const g_rec* nd = g_nd4[static_cast<std::size_t>(n)];
    if (floor == nullptr || nd == nullptr) return {};
    return {floor, static_cast<std::size_t>(nd - floor)};
}
