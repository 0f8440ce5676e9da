// SPDX-License-Identifier: GPL-2.0-or-later
#include "foundation/base/memory.h"
#include "foundation/base/zeroed_pool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "platform/fatal.h"
#include "platform/memory_backend.h"
#include "platform/message_box.h"
#include "tests/support/literals.h"

namespace {

std::int32_t stated_length(const void* block) {
    std::int32_t len = 0;
    std::memcpy(&len, static_cast<const unsigned char*>(block) - KIV_LENGTH_OFFSET, sizeof len);
    return len;
}

// A pool sized from empty is zero throughout, whether its block is fresh from the system or
// one the heap gives again after others wrote it: small and large, after blocks of the same size
// were filled with ones and freed.
TEST(ZeroedPool, APoolSizedFromEmptyIsZeroThroughout) {
    struct Record {
        const char* key;
        const char* value;
    };
    for (const std::size_t records : {std::size_t{100}, std::size_t{1'000'000}}) {
        SCOPED_TRACE(records);
        for (int round = 0; round < 3; ++round) {
            {
                std::vector<unsigned char> dirty(records * sizeof(Record), 0xFF);
                ASSERT_EQ(dirty.back(), 0xFF);
            }
            const zeroed_pool<Record> pool(records);
            ASSERT_EQ(pool.size(), records);
            std::size_t nonzero = 0;
            for (const Record& r : pool) nonzero += r.key != nullptr || r.value != nullptr;
            EXPECT_EQ(nonzero, 0u);
        }
    }
}

TEST(Memory, BlocksAreAlignedCarryTheirLengthAndCanBeFilled) {
    // Lengths around the alignment, including 0, whose underlying request is the header alone.
    for (std::int32_t len : {0, 1, 7, 8, 15, 16, 17, 23, 24, 31, 32, 33, 4095, 1 << 20}) {
        SCOPED_TRACE(len);
        void* p = kiv_malloc(len);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % KIV_ALIGNMENT, 0u);
        EXPECT_EQ(stated_length(p), len);
        // The whole block is usable (the sanitizer build catches a block too short).
        std::memset(p, 0xA5, static_cast<std::size_t>(len));
        EXPECT_EQ(stated_length(p), len) << "writing the block must not touch its header";
        kiv_free(p);
    }
}

TEST(Memory, ManyBlocksLiveTogetherAndFreeInAnyOrder) {
    std::vector<void*> blocks;
    for (std::int32_t len = 0; len < 200; len += 3) {
        blocks.push_back(kiv_malloc(len));
        ASSERT_NE(blocks.back(), nullptr);
        std::memset(blocks.back(), len & 0xFF, static_cast<std::size_t>(len));
    }
    for (std::size_t i = 0; i < blocks.size(); ++i)
        EXPECT_EQ(stated_length(blocks[i]), static_cast<std::int32_t>(i * 3));
    for (std::size_t i = 0; i < blocks.size(); i += 2) kiv_free(blocks[i]);
    for (std::size_t i = 1; i < blocks.size(); i += 2) kiv_free(blocks[i]);
}

TEST(Memory, NegativeLengthGivesNoBlock) {
    // A negative length used to become a tiny block holding a negative length.
    EXPECT_EQ(kiv_malloc(-1), nullptr);
    EXPECT_EQ(kiv_malloc(-23), nullptr);
    EXPECT_EQ(kiv_malloc(INT32_MIN), nullptr);
}

TEST(Memory, FreeingNullDoesNothing) { kiv_free(nullptr); }

// A vector that grows from a small block into large pages and shrinks back keeps its values, and
// each block goes back the way it came (the sanitizer build tells a large block freed as a small
// one); a large block starts on a large page, so that none of it is left on small pages.
TEST(Memory, LargeBlockVectorsKeepTheirValuesAcrossTheLargePageBoundary) {
    constexpr std::size_t LARGE = LARGE_PAGE_BYTES / sizeof(std::uint32_t);
    index_slots words;
    for (std::uint32_t i = 0; i < LARGE + 3; ++i) words.push_back(i * 7);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(words.data()) % LARGE_PAGE_BYTES, 0u);
    EXPECT_EQ(words[LARGE + 2], (LARGE + 2) * 7);
    words.resize(100);
    words.shrink_to_fit();
    for (std::uint32_t i = 0; i < 100; ++i) ASSERT_EQ(words[i], i * 7);
    // Sized without values, then written over: every element is there to write.
    index_slots read_over(LARGE * 2 + 1);
    std::memset(read_over.data(), 0x5A, read_over.size() * sizeof(std::uint32_t));
    EXPECT_EQ(read_over.back(), 0x5A5A5A5Au);
    index_slots zeroed(LARGE, 0);
    EXPECT_EQ(std::count(zeroed.begin(), zeroed.end(), 0u), static_cast<std::ptrdiff_t>(LARGE));
}

TEST(Memory, ZeroClearsExactlyTheGivenWords) {
    std::array<std::uint32_t, 6> words{1, 2, 3, 4, 5, 6};
    zero(std::span(words).subspan(1, 3));
    EXPECT_EQ(words, (std::array<std::uint32_t, 6>{1, 0, 0, 0, 5, 6}));
    zero(std::span(words).first(0));
    EXPECT_EQ(words[0], 1u);

    std::array<std::int32_t, 3> signed_words{-1, -2, -3};
    zero(std::span(signed_words).first(2));
    EXPECT_EQ(signed_words, (std::array<std::int32_t, 3>{0, 0, -3}));
}

// Giving back the unused end of a pool keeps every record before it, wherever the end falls
// against the pages, and leaves the rest empty and writable: in a pool on small pages and in one
// on large pages, whose block ends past its last record.
TEST(ZeroedPool, ReleasingTheUnusedEndKeepsTheRecordsBeforeIt) {
    struct Record {
        std::uint64_t a;
        std::uint64_t b;
    };
    constexpr std::size_t PER_PAGE = 4096 / sizeof(Record);
    for (const std::size_t records : {std::size_t{1000}, std::size_t{300'000}}) {
        for (const std::size_t used : {std::size_t{0}, std::size_t{1}, PER_PAGE - 1, PER_PAGE,
                                       PER_PAGE + 1, records - 1, records}) {
            SCOPED_TRACE(std::to_string(records) + " records, " + std::to_string(used) + " used");
            zeroed_pool<Record> pool(records);
            for (std::size_t i = 0; i < used; ++i) pool[i] = {i + 1, ~i};
            release_unused(pool, used);
            std::size_t kept = 0;
            std::size_t empty = 0;
            for (std::size_t i = 0; i < records; ++i) {
                kept += i < used && pool[i].a == i + 1 && pool[i].b == ~i;
                empty += i >= used && pool[i].a == 0 && pool[i].b == 0;
            }
            EXPECT_EQ(kept, used);
            EXPECT_EQ(empty, records - used);
            pool.back() = {7, 7};
            EXPECT_EQ(pool.back().a, 7u);
        }
    }
}

// The arena's blocks lie one after the other, each aligned and usable whole. Only the block taken
// last gives its room back, for the next block to take; a block larger than a chunk is committed
// past the chunk and leaves the earlier blocks as they were; release leaves nothing taken, and the
// arena takes blocks again afterwards, where it took them first.
TEST(LargePageArena, BlocksFollowOneAnotherAndOnlyTheLastGivesItsRoomBack) {
    large_page_arena arena;
    EXPECT_EQ(arena.taken(), 0u);
    char* a = arena.take(10);
    std::memset(a, 'a', 10);
    const std::size_t after_a = arena.taken();
    EXPECT_GE(after_a, 10u);
    char* b = arena.take(1);
    *b = 'b';
    for (const char* p : {a, b}) EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % KIV_ALIGNMENT, 0u);
    EXPECT_GE(b, a + 10);

    arena.give_back(a);
    EXPECT_GT(arena.taken(), after_a) << "a block before the last keeps its room";
    arena.give_back(b);
    EXPECT_EQ(arena.taken(), after_a);
    EXPECT_EQ(arena.take(1), b) << "the room given back is taken again";

    const std::size_t before_big = arena.taken();
    char* big = arena.take(large_page_arena::CHUNK_BYTES + 1);
    big[0] = 'x';
    big[large_page_arena::CHUNK_BYTES] = 'y';
    EXPECT_EQ(std::string_view(a, 10), "aaaaaaaaaa");
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(big) % KIV_ALIGNMENT, 0u);
    arena.give_back(big);
    EXPECT_EQ(arena.taken(), before_big);

    arena.release();
    EXPECT_EQ(arena.taken(), 0u);
    char* again = arena.take(100);
    std::memset(again, 0, 100);
    EXPECT_GE(arena.taken(), 100u);
    EXPECT_EQ(again, a) << "the room stays where it was reserved";
}

class MallocExit : public ::testing::Test {
protected:
    void SetUp() override {
        platform::memory_backend().reset();
        previous_ = platform::set_fatal_handler(platform::throwing_fatal_handler);
    }
    void TearDown() override {
        platform::set_fatal_handler(previous_);
        platform::memory_backend().reset();
    }

private:
    platform::FatalHandler previous_ = nullptr;
};

TEST_F(MallocExit, ShowsTheFourLineBoxThenEndsWithCodeOne) {
    try {
        mallocexit();
        FAIL() << "mallocexit returned";
    } catch (const platform::FatalExit& e) {
        EXPECT_EQ(e.code, 1);
    }
    const auto& boxes = platform::memory_backend().boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].owner, nullptr);
    EXPECT_EQ(boxes[0].caption, u"Oops!");
    EXPECT_EQ(boxes[0].style & platform::MB_ICONS, platform::MB_ICONERROR);
    EXPECT_EQ(boxes[0].style & platform::MB_BUTTONS, platform::MB_OK);
    EXPECT_EQ(test::u8(boxes[0].text),
              "Insufficient memory, do one of the following and try again:\r\n"
              "1. Decrease \"unique tokens count\" (recommended).\r\n"
              "2. Increase the virtual memory.\r\n"
              "3. Close other running programs if any.");
}

// A room that has no space left for a block ends the program as when memory runs out, instead of
// handing out a block whose place would not fit a record's 32 bits; the blocks before it stay.
TEST_F(MallocExit, ABlockPastTheRoomIsTheOutOfMemoryExit) {
    large_page_arena arena;
    char* a = arena.take(10);
    const std::size_t taken = arena.taken();
    EXPECT_THROW(arena.take(large_page_arena::ROOM_BYTES), platform::FatalExit);
    EXPECT_EQ(platform::memory_backend().boxes().size(), 1u);
    EXPECT_EQ(arena.taken(), taken);
    EXPECT_EQ(arena.take(1), a + KIV_ALIGNMENT);
}

}  // namespace
