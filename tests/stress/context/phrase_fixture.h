// SPDX-License-Identifier: GPL-2.0-or-later
// tests/stress/context/phrase_fixture.h: phrases stressed with a few words of known readings.
#pragma once
#include "foundation/base/options.h"
#include "foundation/text/paradigm_rows.h"
#include "stress/context/phrase_stress.h"
#include "tests/stress/context/conc_fixture.h"

#include <string>
#include <vector>

namespace test {

// The words no rule settles are written as they stand (through the pronunciation rewrite), so
// that the earlier rules are seen alone; PhraseFallbackTest keeps the real fallbacks.
// Readings the rules ask about: "чета" a present verb form, "прочетен" only a passive participle,
// "много" only an adverb, "пред" a preposition, "пет" a numeral, "къща" a noun, "бели" an
// adjective plural.
class PhraseTest : public ConcTest {
public:
    struct result {
        std::string text;  // UTF-8
        unsigned bits = 0;
    };

protected:
    void SetUp() override {
        ConcTest::SetUp();
        gl_OLD_GERG = 1;
        gl_word_fallbacks = [](phrase_context& c) { phrase_write_reduced(c, c.written); };
        load_analyses({{"чета", "чета", ROW_145AZ, 0},
                       {"прочетен", "прочета", ROW_145AZ, 38},
                       {"много", "много", ROW_ADVERB, 0},
                       {"пред", "пред", ROW_192, 0},
                       {"пет", "пет", ROW_131, 0},
                       {"къща", "къща", ROW_1, 0}});
    }

    // The phrase (UTF-8) stressed into a buffer of `size` bytes.
    static result stress(const std::string& phrase, int entry = -1, int full = 1,
                         std::size_t size = 512) {
        std::vector<char> out(size, 'X');
        const std::string in = cp(phrase);
        result r;
        r.bits = put_stress_on_phrase(in.c_str(), nullptr, out.data(), size, entry, full, nullptr);
        r.text = u8_of_cp(out.data());
        return r;
    }
};

// The same with the real per-word fallbacks.
class PhraseFallbackTest : public PhraseTest {
protected:
    void SetUp() override {
        PhraseTest::SetUp();
        gl_word_fallbacks = word_fallbacks;
    }
};

}  // namespace test
