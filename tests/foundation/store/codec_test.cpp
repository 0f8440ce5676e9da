// SPDX-License-Identifier: GPL-2.0-or-later
#include "foundation/store/codec.h"

#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <sys/wait.h>

#include "tests/support/files.h"
#include "tests/support/literals.h"
#include "tests/support/synthetic_lists.h"
#include "tests/support/temp_folder.h"

namespace {

// A stream written by hand: '1' and '0' are bits, highest bit of each byte first; anything else
// is spacing for the reader. The last byte is padded with 0 bits.
std::string bits(std::string_view pattern) {
    std::string out;
    unsigned acc = 0;
    int filled = 0;
    for (char c : pattern) {
        if (c != '0' && c != '1') continue;
        acc = (acc << 1) | (c == '1' ? 1u : 0u);
        if (++filled == 8) {
            out += static_cast<char>(acc);
            acc = 0;
            filled = 0;
        }
    }
    if (filled != 0) out += static_cast<char>(acc << (8 - filled));
    return out;
}

std::string unpack256(std::string_view stream, std::size_t room) {
    std::string out(room, '\0');
    const Unpacked u = malloc_de2(stream, out);
    EXPECT_EQ(u.status, PackedStatus::ok);
    out.resize(static_cast<std::size_t>(u.written));
    return out;
}

std::string round_trip(std::string_view text) {
    // The room the word-list reader gives: the expected length plus 4.
    return unpack256(malloc_co2(text), text.size() + 4);
}

std::string rank256(std::size_t rank) {
    return std::string(1, static_cast<char>(CODE_RANK_256[rank]));
}

TEST(Codec, CodeWordsAreTheIntegersWithoutTwoZerosInARowAboveTheLowestOne) {
    const struct {
        std::size_t rank;
        std::uint16_t code;
        std::uint8_t bits;
    } cases[] = {
        {0, 1, 1},
        {1, 2, 2},
        {2, 3, 2},
        {3, 4, 3},
        {4, 5, 3},
        {5, 6, 3},
        {6, 7, 3},
        {7, 8, 4},
        {8, 10, 4},  // 9 is skipped: 1, 0, 0, 1 from the
                     // lowest bit
        {9, 11, 4},
        {127, 250, 8},
        {255, 735, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rank);
        EXPECT_EQ(ascii_co2[CODE_RANK_256[c.rank]], (ascii_co_rec{c.code, c.bits}));
        EXPECT_EQ(ascii_dc2[c.code], CODE_RANK_256[c.rank]);
        if (c.rank < 128) {
            EXPECT_EQ(ascii_dc[c.code], CODE_RANK_128[c.rank]);
        }
    }
    EXPECT_EQ(ascii_dc[9], 0);
    EXPECT_EQ(ascii_dc2[9], 0);
    // The 128-symbol code ends at its 128th code word.
    EXPECT_EQ(ascii_dc[735], 0);
    EXPECT_EQ(ascii_dc2[1023], 0);
}

TEST(Codec, EveryByteHasItsOwnCodeWordAndDecodesBack) {
    std::array<bool, CODE_TABLE_SIZE> used{};
    for (int b = 0; b < 256; ++b) {
        SCOPED_TRACE(b);
        const ascii_co_rec& e = ascii_co2[b];
        ASSERT_GT(e.bits, 0);
        ASSERT_LT(e.code, CODE_TABLE_SIZE);
        EXPECT_FALSE(used[e.code]);
        used[e.code] = true;
        EXPECT_EQ(ascii_dc2[e.code], b);
    }
}

TEST(Codec, RankingsKeepTheirGroups) {
    EXPECT_EQ(CODE_RANK_256[0], ' ');
    // Lower case of both alphabets, the digits and common punctuation come before the line ends,
    // CR before LF; the control characters come last.
    std::size_t cr = 0, lf = 0;
    for (std::size_t r = 0; r < 256; ++r) {
        if (CODE_RANK_256[r] == '\r') cr = r;
        if (CODE_RANK_256[r] == '\n') lf = r;
    }
    EXPECT_EQ(lf, cr + 1);
    for (std::size_t r = 1; r < cr; ++r) {
        const unsigned char b = CODE_RANK_256[r];
        SCOPED_TRACE(static_cast<int>(b));
        EXPECT_TRUE((b >= 'a' && b <= 'z') || b >= 0xE0 || (b >= '0' && b <= '9') ||
                    (b > ' ' && b < 0x7F && !(b >= 'A' && b <= 'Z')));
    }
    for (std::size_t r = 0; r < 256; ++r) {
        const unsigned char b = CODE_RANK_256[r];
        if (b < ' ' && b != '\r' && b != '\n') {
            EXPECT_GT(r, 256u - 32u) << int(b);
        }
    }

    EXPECT_EQ(CODE_RANK_128[0], ' ');
    EXPECT_EQ(CODE_RANK_128[1], '\n');
    auto all_in = [&](std::size_t first, std::size_t count, auto in_group) {
        for (std::size_t r = first; r < first + count; ++r)
            EXPECT_TRUE(in_group(CODE_RANK_128[r])) << "rank " << r;
    };
    auto bg_lower = [](unsigned char b) { return b >= 0xE0 && b != 0xFB && b != 0xFD; };
    auto bg_upper = [](unsigned char b) { return b >= 0xC0 && b < 0xE0 && b != 0xDB && b != 0xDD; };
    auto punct = [](unsigned char b) { return b > ' ' && b < 0x7F && !std::isalnum(b); };
    all_in(2, 30, bg_lower);
    all_in(32, 3, punct);
    all_in(35, 10, [](unsigned char b) { return b >= '0' && b <= '9'; });
    all_in(45, 26, [](unsigned char b) { return b >= 'a' && b <= 'z'; });
    all_in(71, 30, bg_upper);
    all_in(101, 1, punct);
    all_in(102, 26, [](unsigned char b) { return b >= 'A' && b <= 'Z'; });
}

TEST(Codec, ShortestCodeWordsPackToTheirBits) {
    // Rank 0: the bits 1, 0, 0, padded.
    EXPECT_EQ(malloc_co2(rank256(0)), bits("100 00000"));
    // Rank 3, code word 4: 0, 0, 1, 0, 0 begins with two 0 bits and still decodes.
    EXPECT_EQ(malloc_co2(rank256(3)), bits("00100 000"));
    EXPECT_EQ(unpack256(bits("00100"), 4), rank256(3));
    EXPECT_EQ(malloc_co2(rank256(0) + rank256(3) + rank256(0)), bits("100 00100 100"));
    EXPECT_EQ(unpack256(bits("100 00100 100"), 8), rank256(0) + rank256(3) + rank256(0));
}

TEST(Codec, RoundTripsWhateverTheRanking) {
    const std::string all = [] {
        std::string s;
        for (int b = 0; b < 256; ++b) s += static_cast<char>(b);
        return s;
    }();
    std::string each_twice;
    for (int b = 255; b >= 0; --b) each_twice += std::string(2, static_cast<char>(b));
    std::string random_bytes;
    std::mt19937 gen(1251);
    for (int i = 0; i < 5000; ++i) random_bytes += static_cast<char>(gen() & 0xFF);

    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"abc", "abc"},
        {"empty", ""},
        {"every byte value", all},
        {"every byte twice, descending", each_twice},
        {"NUL bytes", std::string(9, '\0')},
        {"random bytes", random_bytes},
        {"word list lines", test::cp("ябълка 1532\r\nябълков\r\nябълката 77\r\n")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(round_trip(c.text), c.text);
    }
    EXPECT_EQ(malloc_co2("").size(), 0u);
}

// A long word list in the shape of the built-in ones; "фю" adds rare letters, whose code words are
// long.
std::string bulgarian_word_list(std::size_t lines) {
    std::vector<std::string_view> syllables(test::COMMON_SYLLABLES.begin(),
                                            test::COMMON_SYLLABLES.end());
    syllables.push_back("фю");
    return test::synthetic_word_list(syllables, {.lines = lines});
}

TEST(Codec, LongBulgarianListRoundTripsAndShrinks) {
    const std::string list = bulgarian_word_list(40000);
    const std::string packed = pack_container(list);
    std::string out(list.size() + 4, '\0');
    const Unpacked u = unpack_container(packed, out);
    ASSERT_EQ(u.status, PackedStatus::ok);
    ASSERT_EQ(u.written, list.size());
    out.resize(list.size());
    EXPECT_EQ(out, list);
    // Lists shrink only when the small Bulgarian letters and the digits have the short code
    // words: this list packs to about 82% of its size, and would grow to some 120% if the small
    // letters stood where the capitals do.
    EXPECT_LT(packed.size(), list.size() * 85 / 100);
}

TEST(Codec, LemmaCodeDecodesHandWrittenStreams) {
    // The lemma code shares the code words: 1 is its blank, 2 its line feed.
    std::string out(8, '\0');
    const Unpacked u = malloc_cd(bits("100 0100 01100 100"), out);
    EXPECT_EQ(u.status, PackedStatus::ok);
    ASSERT_EQ(u.written, 4u);
    EXPECT_EQ(out.substr(0, 4), std::string({' ', '\n', static_cast<char>(CODE_RANK_128[5]), ' '}));
    // The 128th code word, 250, is 0, 1, 0, 1, 1, 1, 1, 1 from the lowest bit.
    EXPECT_EQ(malloc_cd(bits("01011111 00"), out).written, 1u);
    EXPECT_EQ(static_cast<unsigned char>(out[0]), CODE_RANK_128[127]);
}

TEST(Codec, LemmaCodePacksWhatItDecodes) {
    // Every one of the 128 symbols, and lemma lines as the lemma list holds them.
    std::string text(CODE_RANK_128.begin(), CODE_RANK_128.end());
    text += test::cp("аванпост 1\nпрочета 1451da\nа-ха 190\nД'Артанян name\n");
    const std::optional<std::string> packed = malloc_co(text);
    ASSERT_TRUE(packed.has_value());
    std::string out(text.size() + 4, '\0');
    const Unpacked u = malloc_cd(*packed, out);
    ASSERT_EQ(u.status, PackedStatus::ok);
    ASSERT_EQ(u.written, text.size());
    EXPECT_EQ(out.substr(0, text.size()), text);
    // The blank is the first code word, "100" then the two ending 0 bits.
    EXPECT_EQ(malloc_co(" "), bits("100 00000"));
}

TEST(Codec, LemmaCodeRefusesBytesOutsideItsSymbols) {
    // Bytes the 128-symbol code has no word for would vanish from the packed lemma list.
    for (const std::string& text : {test::cp("ы"), std::string("a\r\n"), std::string(1, '\0')}) {
        SCOPED_TRACE(test::u8_of_cp(text));
        EXPECT_FALSE(malloc_co(text).has_value());
    }
    EXPECT_EQ(malloc_co(""), std::string());
}

TEST(Codec, CodeValuesThatAreNoCodeWordGiveZero) {
    std::string out(8, 'x');
    // 735 is a word of the 256-symbol code only.
    const std::string w735 = bits("11111011 01 00");
    ASSERT_EQ(malloc_de2(w735, out).written, 1u);
    EXPECT_EQ(static_cast<unsigned char>(out[0]), CODE_RANK_256[255]);
    ASSERT_EQ(malloc_cd(w735, out).written, 1u);
    EXPECT_EQ(out[0], '\0');
    // Eleven 1 bits: a value past every table must not be looked up.
    ASSERT_EQ(malloc_de2(bits("11111111111 00 100"), out).written, 2u);
    EXPECT_EQ(out[0], '\0');
    EXPECT_EQ(out[1], rank256(0)[0]);
    // Leading 0 bits push a 1 past the table too.
    ASSERT_EQ(malloc_de2(bits("0000000000001 00"), out).written, 1u);
    EXPECT_EQ(out[0], '\0');
}

TEST(Codec, PaddingAndTrailingZerosGiveNothing) {
    std::string out(4, '\0');
    EXPECT_EQ(malloc_de2(std::string(6, '\0'), out).written, 0u);
    EXPECT_EQ(malloc_de2(bits("100 0000000000000000000"), out).written, 1u);
    EXPECT_EQ(malloc_de2("", out).written, 0u);
    // A code word cut off by the end of the stream gives nothing.
    EXPECT_EQ(malloc_de2(bits("100 1011"), out).written, 1u);
}

// The unpacking steps as the format describes them, one bit at a time, for comparison.
std::string reference_unpack(std::string_view stream,
                             const std::array<unsigned char, CODE_TABLE_SIZE>& decoder) {
    std::string out;
    std::uint64_t value = 0, weight = 1;
    int zeros = 0;
    for (char c : stream) {
        for (int bit = 7; bit >= 0; --bit) {
            if ((static_cast<unsigned char>(c) >> bit) & 1) {
                value += weight;
                zeros = 0;
            } else if (zeros >= 1 && value != 0) {
                out += static_cast<char>(value < CODE_TABLE_SIZE ? decoder[value] : 0);
                value = 0;
                weight = 1;
                zeros = 0;
                continue;
            } else {
                ++zeros;
            }
            // Past 2^40 the value can only be no code word; keep it from overflowing.
            weight = weight < (std::uint64_t{1} << 40) ? weight * 2 : weight;
        }
    }
    return out;
}

TEST(Codec, DamagedStreamsDecodeAsTheBitByBitSteps) {
    // Random streams hold every kind of damage: long runs of 1 bits, values past the tables,
    // runs of 0 bits, code words cut off by the end.
    std::mt19937 gen(104);
    for (int round = 0; round < 400; ++round) {
        SCOPED_TRACE(round);
        const unsigned one_in = 1 + round % 7;  // how often a bit is 0
        std::string stream;
        const std::size_t size = gen() % 64;
        for (std::size_t i = 0; i < size; ++i) {
            unsigned byte = 0;
            for (int b = 0; b < 8; ++b) byte = (byte << 1) | (gen() % one_in != 0 ? 1u : 0u);
            if (round % 5 == 0) byte ^= 0xFF;
            stream += static_cast<char>(byte);
        }
        std::string out(stream.size() * 8, '\0');
        for (const auto& [decoder, unpack] :
             {std::pair{&ascii_dc2, &malloc_de2}, std::pair{&ascii_dc, &malloc_cd}}) {
            const std::string expected = reference_unpack(stream, *decoder);
            const Unpacked u = unpack(stream, out);
            ASSERT_EQ(u.status, PackedStatus::ok);
            EXPECT_EQ(out.substr(0, static_cast<std::size_t>(u.written)), expected);
        }
    }
}

// The lists of the start folder unpack at every start through look-ups of whole code words: every
// packed list there, and the lemma list, unpacks to what the bit-by-bit steps give, and to the
// length its container states.
TEST(Codec, RealPackedListsUnpackAsTheBitByBitSteps) {
    namespace fs = std::filesystem;
    const fs::path alt = fs::path(SLOVO_START_FOLDER) / "alt";
    std::size_t lists = 0, bytes = 0;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(alt)) {
        const std::string name = e.path().filename().string();
        if (!e.is_regular_file() || !name.starts_with("_") || !name.ends_with(".d")) continue;
        // The full-form table is a file of its own kind, read as it is stored.
        if (name.find("_table") != std::string::npos) continue;
        SCOPED_TRACE(e.path().string());
        const std::string container = test::read_file(e.path());
        // A word list states its length after its stream; the lemma list ends in four numbers,
        // its length the third of them.
        const bool lemmas = name == "_a3.d";
        std::string_view stream = container;
        std::uint64_t length = 0;
        for (int k = lemmas ? 4 : 1; k >= 1; --k) {
            const std::optional<TrailingNumber> n = split_trailing_number(stream);
            ASSERT_TRUE(n.has_value());
            stream = n->head;
            if (k == (lemmas ? 3 : 1)) length = n->value;
        }
        const std::string expected = reference_unpack(stream, lemmas ? ascii_dc : ascii_dc2);
        ASSERT_EQ(expected.size(), length);
        // Room for the text and a few bytes more, as the reader gives.
        std::string out(expected.size() + 4, '\0');
        const Unpacked u = (lemmas ? malloc_cd : malloc_de2)(stream, out);
        ASSERT_EQ(u.status, PackedStatus::ok);
        ASSERT_EQ(u.written, expected.size());
        EXPECT_TRUE(out.substr(0, expected.size()) == expected);
        ++lists;
        bytes += expected.size();
    }
    EXPECT_GE(lists, 20u);
    EXPECT_GE(bytes, 20'000'000u);
}

TEST(Codec, StreamThatWouldOverrunItsRoomIsRefusedWithoutWritingPastIt) {
    const std::string text = "abcdef";
    const std::string packed = malloc_co2(text);
    std::string buffer(10, '#');
    const Unpacked u = malloc_de2(packed, std::span(buffer).first(4));
    EXPECT_EQ(u.status, PackedStatus::stream_overrun);
    EXPECT_EQ(u.written, 4u);
    EXPECT_EQ(buffer, "abcd######");
    EXPECT_EQ(malloc_de2(packed, std::span(buffer).first(0)).status, PackedStatus::stream_overrun);
}

TEST(Codec, EveryRoomShorterThanTheTextIsFilledAndNoMore) {
    // Short code words come two to a look-up: a room that ends between them must still be filled
    // to its last byte and not past it.
    const std::string text = " a e\n\xE0\xEE \xE5\xE8 1 2 \xED\xE2";
    for (const auto& [pack, unpack] :
         {std::pair{+[](std::string_view t) { return malloc_co2(t); }, &malloc_de2},
          std::pair{+[](std::string_view t) { return *malloc_co(t); }, &malloc_cd}}) {
        const std::string packed = pack(text);
        for (std::size_t room = 0; room < text.size(); ++room) {
            SCOPED_TRACE(room);
            std::string buffer(text.size(), '#');
            const Unpacked u = unpack(packed, std::span(buffer).first(room));
            EXPECT_EQ(u.status, PackedStatus::stream_overrun);
            EXPECT_EQ(u.written, room);
            EXPECT_EQ(buffer, text.substr(0, room) + std::string(text.size() - room, '#'));
        }
    }
}

TEST(Codec, TrailingNumberIsTheDecimalAfterTheLastBlank) {
    const struct {
        const char* name;
        std::string data;
        bool found;
        std::string head;
        std::uint64_t value;
    } cases[] = {
        {"plain", "xx yy 12", true, "xx yy", 12},
        {"blank inside the stream", "a b\x01 c 0", true, "a b\x01 c", 0},
        {"fifteen digits", "s 999999999999999", true, "s", 999999999999999},
        {"sixteen digits", "s 1000000000000000", false, "", 0},
        {"no blank", "12345", false, "", 0},
        {"nothing after the blank", "abc ", false, "", 0},
        {"not a number", "abc 12x", false, "", 0},
        {"line end after the number", "abc 12\n", false, "", 0},
        {"sign", "abc -1", false, "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto n = split_trailing_number(c.data);
        ASSERT_EQ(n.has_value(), c.found);
        if (!n) continue;
        EXPECT_EQ(n->head, c.head);
        EXPECT_EQ(n->value, c.value);
    }
    // The lemma list's trailer: four numbers read from the end.
    auto n4 = split_trailing_number("data 10 200 3000 40");
    ASSERT_TRUE(n4);
    auto n3 = split_trailing_number(n4->head);
    auto n2 = split_trailing_number(n3->head);
    auto n1 = split_trailing_number(n2->head);
    ASSERT_TRUE(n1);
    EXPECT_EQ(n1->head, "data");
    EXPECT_EQ((std::array{n1->value, n2->value, n3->value, n4->value}),
              (std::array<std::uint64_t, 4>{10, 200, 3000, 40}));
}

TEST(Codec, ContainerRoundTripsAndStatesItsLength) {
    const std::string text = test::cp("дума 12\r\nдруга\r\n");
    const std::string packed = pack_container(text);
    EXPECT_TRUE(packed.ends_with(" " + std::to_string(text.size())));
    const PackedContainer c = split_packed_container(packed);
    ASSERT_EQ(c.status, PackedStatus::ok);
    EXPECT_EQ(c.length, text.size());
    EXPECT_EQ(c.stream, malloc_co2(text));

    std::string out(text.size(), '\0');
    const Unpacked u = unpack_container(packed, out);
    EXPECT_EQ(u.status, PackedStatus::ok);
    EXPECT_EQ(out, text);

    EXPECT_EQ(pack_container(""), " 0");
    EXPECT_EQ(unpack_container(" 0", std::span<char>()).status, PackedStatus::ok);
}

TEST(Codec, DamagedContainersAreRefused) {
    const std::string stream = malloc_co2("abcdefgh");
    std::string room(64, '#');
    const struct {
        const char* name;
        std::string packed;
        std::size_t room;
        PackedStatus status;
    } cases[] = {
        {"no length", stream, 64, PackedStatus::no_length},
        {"length not a number", stream + " 8k", 64, PackedStatus::no_length},
        {"length past what the stream can hold", stream + " 999999999999", 64,
         PackedStatus::length_beyond_stream},
        {"length larger than the room", stream + " 8", 7, PackedStatus::length_beyond_room},
        {"stream longer than the stated length", stream + " 5", 64, PackedStatus::stream_overrun},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        room.assign(64, '#');
        const Unpacked u = unpack_container(c.packed, std::span(room).first(c.room));
        EXPECT_EQ(u.status, c.status);
        EXPECT_FALSE(packed_status_text(u.status).empty());
        if (c.status == PackedStatus::stream_overrun) {
            EXPECT_EQ(room, "abcde" + std::string(59, '#'));
        } else {
            EXPECT_EQ(room, std::string(64, '#')) << "nothing may be written";
        }
    }
    // A stated length the stream falls short of is not damage: the caller compares and reports.
    const Unpacked short_stream = unpack_container(stream + " 10", room);
    EXPECT_EQ(short_stream.status, PackedStatus::ok);
    EXPECT_EQ(short_stream.written, 8u);
}

// ---- the packing tool of the data work ----

#ifdef SLOVO_PACK_LIST
// Runs pack_list in the folder with the arguments and returns its exit code; its error text goes
// to err.
int run_pack_list(const std::filesystem::path& folder, const std::string& arguments,
                  std::string& err) {
    const std::string command =
        "cd '" + folder.string() + "' && '" + SLOVO_PACK_LIST + "' " + arguments + " 2> err.txt";
    const int status = std::system(command.c_str());
    err = test::read_file(folder / "err.txt");
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(PackList, PacksAListAsTheReaderReadsItAndUnpacksItBack) {
    const test::TempFolder temp("pack_list_test");
    const std::filesystem::path folder = temp.path();
    const std::string list = bulgarian_word_list(2000);
    test::write_file(folder / "list.txt", list);
    std::string err;
    ASSERT_EQ(run_pack_list(folder, "pack list.txt _list.d", err), 0) << err;
    const std::string packed = test::read_file(folder / "_list.d");
    std::string out(list.size(), '\0');
    const Unpacked u = unpack_container(packed, out);
    ASSERT_EQ(u.status, PackedStatus::ok);
    EXPECT_EQ(u.written, list.size());
    EXPECT_EQ(out, list);

    ASSERT_EQ(run_pack_list(folder, "unpack _list.d back.txt", err), 0) << err;
    EXPECT_EQ(test::read_file(folder / "back.txt"), list);
}

TEST(PackList, RefusesWhatWouldMakeAWrongList) {
    const test::TempFolder temp("pack_list_test");
    const std::filesystem::path folder = temp.path();
    const std::string stream = malloc_co2("abc");
    test::write_file(folder / "utf8.txt", "\xD0\xB4\xD1\x83\xD0\xBC\xD0\xB0 1\n");  // "дума 1"
    test::write_file(folder / "_short.d", stream + " 6");
    test::write_file(folder / "_long.d", stream + " 2");
    test::write_file(folder / "_bare.d", "xyz");
    const struct {
        const char* name;
        std::string arguments;
        int code;
        std::string message;
    } cases[] = {
        {"list saved as UTF-8", "pack utf8.txt _utf8.d", 1, "convert it to Windows-1251"},
        {"missing list", "pack none.txt _none.d", 1, "cannot read"},
        {"stream shorter than the stated length", "unpack _short.d out.txt", 1,
         "unpacks to 3 bytes, the file states 6"},
        {"stream longer than the stated length", "unpack _long.d out.txt", 1, "damaged"},
        {"no stated length", "unpack _bare.d out.txt", 1, "damaged"},
        {"no command", "", 2, "usage"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string err;
        EXPECT_EQ(run_pack_list(folder, c.arguments, err), c.code);
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
        EXPECT_FALSE(std::filesystem::exists(folder / "_utf8.d"));
        EXPECT_FALSE(std::filesystem::exists(folder / "out.txt"));
    }
}
#endif

}  // namespace
