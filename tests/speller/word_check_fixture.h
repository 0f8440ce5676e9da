// SPDX-License-Identifier: GPL-2.0-or-later
// tests/speller/word_check_fixture.h: small special lists, a main list and a full-form table for
// the per-word check, and a call of the check that reads back what it wrote.
#pragma once
#include "speller/word_check.h"
#include "tests/speller/speller_fixture.h"

#include <array>
#include <cstring>
#include <string>

namespace test {

// What one call of the check gave: the annotation (UTF-8), the result and the record.
struct checked {
    std::string text;
    std::int32_t length = 0;
    lensug_result result;
};

class WordCheckTest : public SpellerTest {
protected:
    void SetUp() override {
        SpellerTest::SetUp();
        // The forms the type strings and the comparison test read.
        load(
            "дом 1\nкъща 41\nдобър 80\nкъс 76\nмама 41\nшапка 41\nочи 1\nщастие 1\nхубав 76\nчета "
            "145az\nследен 76\nвинаги 188\n");
        main_.install(b_glob[LIST_B_BULGARIAN]);
        misspelling_.install(b_glob[LIST_B_BULGARIAN_MISSPELLING]);
        miss_fast_.install(b_glob[LIST_B_BULGARIAN_MISS_FAST]);
        dialect_.install(b_glob[LIST_B_BULGARIAN_DIALECT]);
        synonym_.install(b_glob[LIST_B_BULGARIAN_SYNONYM]);
        risk_.install(b_glob[LIST_B_BULGARIAN_RISK]);
        custom_.install(b_glob[LIST_B_BULGARIAN_CUSTOM]);
        new_.install(b_glob[LIST_B_BULGARIAN_NEW]);
        po_nai_.install(b_glob[LIST_B_BULGARIAN_PO_NAI]);
    }

    // Checks a UTF-8 word into a room of `room` bytes that starts out holding "old".
    static checked check(std::string_view utf8, std::size_t room = GLSUG_SIZE) {
        return check_cp(cp(utf8), room);
    }
    static checked check_cp(const std::string& word, std::size_t room = GLSUG_SIZE) {
        std::string buffer(room, 'x');
        if (room >= 4) std::memcpy(buffer.data(), "old", 4);
        checked c;
        c.result.value = PRESET;
        c.length = get_lensug(word, std::span<char>(buffer.data(), room), c.result);
        c.text = u8_of_cp(std::string(buffer.c_str()));
        return c;
    }
    static std::string value_of(const checked& c) {
        if (c.result.value == PRESET) return "preset";
        return c.result.value == nullptr ? "null" : u8_of_cp(c.result.value);
    }

    // One object, so that the check leaving the preset alone shows as the same address.
    static constexpr char PRESET[] = "0";

    TestList main_{{"дом", "10"},         {"къща", "20"}, {"добър", "30"},   {"бате", "40"},
                   {"кур", std::nullopt}, {"дим", "50"},  {"къса", "60"},    {"мама", "70"},
                   {"шапка", "80"},       {"очи", "90"},  {"щастие", "100"}, {"стр.", std::nullopt},
                   {"стр", "110"}};
    TestList misspelling_{{"къшта", "къща"}, {"кушта", std::nullopt}, {"ндм", "не знам | незнам"}};
    TestList miss_fast_{{"мъщо", "нещо"}};
    TestList dialect_{{"бате", "брат"}, {"чуек", std::nullopt}};
    TestList synonym_{{"шофьор", "водач"}};
    TestList risk_{{"кур", std::nullopt}};
    TestList custom_{{"кьоше", std::nullopt}};
    TestList new_{{"балкон", std::nullopt}};
    TestList po_nai_{{"късо", std::nullopt}};
};

}  // namespace test
