// SPDX-License-Identifier: GPL-2.0-or-later
#include "foundation/text/tokens.h"

#include "foundation/base/messages.h"

#include <cassert>
#include <cstring>
#include <string>

#include "foundation/base/encoding.h"
#include "foundation/base/memory.h"
#include "foundation/base/options.h"
#include "platform/fatal.h"

namespace {

// Builds the four token arrays and fills them with the tokens of a text. A maker allocates records
// and heaps once and puts the write pointers at their starts; after that sen_put appends tokens
// and sen_end_text closes the text, in that order. The shared state is each array's end pointer
// and its two next-free heap pointers, which move forward together until a rewind. What a full
// array does depends on its kind: the small and right-pane arrays refuse the token, the
// Bulgarian-text array ends the program.
std::int32_t max_words_in_file() { return OP[OPT_MAX_WORDS_IN_FILE].value; }

// The text names the setting to raise; heaps and records both grow with it.
[[noreturn]] void max_words_exit(std::int64_t max) {
    option_too_small(nullptr, OP[OPT_MAX_WORDS_IN_FILE].key, max);
}

sen_rec empty_record(std::int32_t offset) { return {glZero, glZero, offset}; }

// Sets only the block, its size and the floor. The end pointer stays null until the maker sets it,
// and smakeR moves the floor later, past its sentinels.
void make_records(sen_array& a, SenKind kind, std::int64_t records) {
    a.kind = kind;
    a.block = static_cast<sen_rec*>(block_or_exit(records, sizeof(sen_rec)));
    a.records = static_cast<std::size_t>(records);
    a.floor = a.block;
}

void make_heaps(sen_array& a, std::int64_t words_size, std::int64_t seps_size) {
    a.words = static_cast<char*>(block_or_exit(words_size, 1));
    a.words_size = static_cast<std::size_t>(words_size);
    a.seps = static_cast<char*>(block_or_exit(seps_size, 1));
    a.seps_size = static_cast<std::size_t>(seps_size);
}

// A large array: MAX records (refused below reserved + 1) and heaps sized from MAX.
void make_large(sen_array& a, SenKind kind, std::size_t reserved) {
    const std::int64_t max = max_words_in_file();
    // With 2,048 reserved, a MAX of 2,048 is refused and 2,049 passes, which leaves token_limit at
    // 1. Without this test the unsigned subtraction in token_limit could wrap round to a huge
    // limit.
    if (max < static_cast<std::int64_t>(reserved) + 1) max_words_exit(max);
    make_records(a, kind, max);
    make_heaps(a, static_cast<std::int64_t>(SEN_WORD_BYTES_PER_TOKEN) * max + SEN_HEAP_RESERVE,
               static_cast<std::int64_t>(SEN_SEP_BYTES_PER_TOKEN) * max + SEN_HEAP_RESERVE);
}

std::size_t used(const char* start, const char* next) {
    return static_cast<std::size_t>(next - start);
}

// Must agree with copy_into: a text costs its characters plus one NUL, while an empty one costs
// nothing and fits even a full heap. `extra` is for the whole length that sen_put writes behind a
// very long word.
bool room_for(const char* start, const char* next, std::size_t size, std::string_view text,
              std::size_t extra = 0) {
    return text.empty() || used(start, next) + text.size() + 1 + extra <= size;
}

// Does not test for room; sen_put asks room_for first. Advances the caller's next-free pointer
// past the NUL.
const char* copy_into(char*& next, std::string_view text) {
    if (text.empty()) return glZero;
    char* at = next;
    std::memcpy(at, text.data(), text.size());
    at[text.size()] = '\0';
    next = at + text.size() + 1;
    return at;
}

// The number of tokens that still leaves room behind them for the end record and its followers.
// The subtitle array has no followers, so its limit is all its records.
std::size_t token_limit(const sen_array& a) {
    switch (a.kind) {
        case SenKind::right:
            return a.records - SEN_RIGHT_RESERVED;
        case SenKind::bulgarian:
            return a.records - SEN_BULGARIAN_RESERVED;
        case SenKind::small:
            return SEN_SMALL_TOKENS;
        case SenKind::subtitle:
            break;
    }
    return a.records;
}

}  // namespace

void smake() {
    if (sen_small.block != nullptr) {
        sen_rewind(sen_small);
        return;
    }
    make_records(sen_small, SenKind::small, SEN_SMALL_RECORDS);
    make_heaps(sen_small, SEN_SMALL_WORD_HEAP, SEN_SMALL_SEP_HEAP);
    sen_rewind(sen_small);
}

void smakeS() {
    if (sen_subtitle.block != nullptr) return;
    make_records(sen_subtitle, SenKind::subtitle, max_words_in_file());
    // With no heaps to reset, only the end pointer needs a start value.
    sen_subtitle.nd = sen_subtitle.floor;
}

void smake2() {
    if (sen_bulgarian.block == nullptr)
        make_large(sen_bulgarian, SenKind::bulgarian, SEN_BULGARIAN_RESERVED);
    sen_rewind(sen_bulgarian);
}

void smakeR() {
    if (sen_right.block == nullptr) {
        make_large(sen_right, SenKind::right, SEN_RIGHT_RESERVED);
        // Written once: sen_rewind goes back to the floor, which is set after these records, so
        // later texts do not overwrite them.
        for (std::size_t i = 0; i < SEN_LEADING_SENTINELS; ++i)
            sen_right.block[i] = empty_record(0);
        sen_right.floor = sen_right.block + SEN_LEADING_SENTINELS;
    }
    sen_rewind(sen_right);
}

void sen_rewind(sen_array& a) {
    a.nd = a.floor;
    a.words_next = a.words;
    a.seps_next = a.seps;
}

bool sen_put(sen_array& a, std::string_view sep, std::string_view word, std::int32_t offset) {
    assert(a.block != nullptr && a.kind != SenKind::subtitle);
    // Taken before the cut below, since the record must tell the length in the text and not the
    // stored one. A word of 4,094 characters still fits the 12-bit field; one of 4,095 or more has
    // its length written to the heap.
    const auto word_length = static_cast<std::int32_t>(word.size());
    // A whole length the record cannot hold follows the stored word.
    const bool length_follows = word.size() >= SEN_LENGTH_FOLLOWS;
    word = word.substr(0, SEN_CUT);
    sep = sep.substr(0, SEN_CUT);
    const std::size_t stored = static_cast<std::size_t>(a.nd - a.floor);
    // Room is tested for both heaps before anything is copied, so a refused token leaves the array
    // as it was.
    const bool heaps_have_room = room_for(a.words, a.words_next, a.words_size, word,
                                          length_follows ? SEN_LONG_LENGTH_BYTES : 0) &&
                                 room_for(a.seps, a.seps_next, a.seps_size, sep);
    const bool is_end = word.empty() && sep.empty();
    if (a.kind == SenKind::small) {
        if (stored >= SEN_SMALL_TOKENS || used(a.words, a.words_next) > SEN_SMALL_WORD_FILL_MAX ||
            used(a.seps, a.seps_next) > SEN_SMALL_SEP_FILL_MAX || !heaps_have_room)
            return false;
    } else if (a.kind == SenKind::right) {
        // The end token passes even at the limit, because its place is reserved. With MAX 10,000
        // the limit is 7,952 tokens: they fill records 1,024 to 8,975, the end record is 8,976 and
        // its 1,023 followers reach 9,999, the last one.
        if (!heaps_have_room || (!is_end && stored + 1 > token_limit(a))) return false;
    } else if (!heaps_have_room) {
        // A text of very long words outgrows the heaps before the token count does.
        max_words_exit(static_cast<std::int64_t>(a.records));
    }
    const char* stored_word = copy_into(a.words_next, word);
    if (length_follows) {
        // The word was cut to exactly SEN_CUT characters, so this spot is SEN_CUT + 1 bytes after
        // its start, where sen_word_length looks for it. It may not be aligned for an integer,
        // hence memcpy.
        std::memcpy(a.words_next, &word_length, SEN_LONG_LENGTH_BYTES);
        a.words_next += SEN_LONG_LENGTH_BYTES;
    }
    const char* stored_sep = copy_into(a.seps_next, sep);
    // Measured as stored: a NUL inside the text ends the word there, as it always did.
    sen_rec& r = *a.nd;
    r.word = stored_word;
    r.sep = stored_sep;
    r.offset = offset;
    r.word_size = static_cast<std::uint32_t>(std::string_view(stored_word).size());
    r.sep_size = static_cast<std::uint32_t>(std::string_view(stored_sep).size());
    r.length_field = length_follows ? SEN_LENGTH_FOLLOWS : static_cast<std::uint32_t>(word_length);
    // The end record is written but not counted, so the end pointer stays on it for sen_end_text.
    if (is_end) return true;
    ++a.nd;
    // Tested after the token is stored: with MAX 10,000 the 8,975th token ends the program.
    if (a.kind == SenKind::bulgarian && stored + 1 >= token_limit(a))
        max_words_exit(static_cast<std::int64_t>(a.records));
    return true;
}

void sen_end_text(sen_array& a, std::int32_t end_offset) {
    assert(a.block != nullptr && a.kind != SenKind::subtitle);
    const std::size_t followers =
        a.kind == SenKind::small ? SEN_SMALL_FOLLOWERS : SEN_LARGE_FOLLOWERS;
    // One more than the followers, since i = 0 is the end record itself. The end pointer must not
    // have passed token_limit, or this would write beyond the block.
    for (std::size_t i = 0; i <= followers; ++i) a.nd[i] = empty_record(end_offset);
    if (a.kind == SenKind::small) return;
    // A large array is sized for the longest text the settings allow: the pages a longer text
    // before this one wrote past this text's records and strings go back to the system, so that
    // the array costs what the text in it takes.
    const sen_rec* const past = a.nd + followers + 1;
    // Record count times record size gives the bytes left; for a right-pane array at its limit
    // this is zero.
    release_pages(const_cast<sen_rec*>(past),
                  static_cast<std::size_t>(a.block + a.records - past) * sizeof(sen_rec));
    release_pages(a.words_next, a.words_size - used(a.words, a.words_next));
    release_pages(a.seps_next, a.seps_size - used(a.seps, a.seps_next));
}
