// SPDX-License-Identifier: GPL-2.0-or-later
// The separator-pattern categories as the build generates them: their number, their order with the
// places of the reporters, the conditions, the bytes of the patterns and the suggestions.
#include "engine/punctuation/separator_calls.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/literals.h"

namespace {

using test::cp;
using K = separator_step_kind;
using C = separator_condition;

// Keeps the call steps in their generated order and drops the two reporter steps, so an index into
// the result is a place among the calls and not in gl_separator_steps. The two differ after the
// first reporter step: the u"m-тире" call is 116 here but 117 in the full list, and ",\xBB" is 118
// here but 120 there.
std::vector<separator_step> calls() {
    std::vector<separator_step> out;
    std::copy_if(gl_separator_steps.begin(), gl_separator_steps.end(), std::back_inserter(out),
                 [](const separator_step& s) { return s.kind == K::call; });
    return out;
}

TEST(SeparatorCalls, AreTheHundredAndTwentyFiveCallsAndTheTwoReporterPlaces) {
    // The constant is checked against the filtered list and then against the full one: 125 calls
    // and 2 reporter places make the 127 steps. A step added to the sequence has to change these
    // numbers and the places below.
    EXPECT_EQ(gl_separator_call_ct, 125);
    EXPECT_EQ(calls().size(), 125u);
    EXPECT_EQ(gl_separator_steps.size(), 127u);
    for (const separator_step& s : calls()) {
        // Sizes are bytes of Windows-1251, one for each character, so the upper bound is the run
        // of fifteen full stops. An empty pattern is left to the reporter steps.
        EXPECT_GE(s.pattern.size(), 1u);
        EXPECT_LE(s.pattern.size(), 15u);
        EXPECT_FALSE(s.name.empty());
    }
}

// Landmarks of the sequence, by their place among the calls (counted from 0).
TEST(SeparatorCalls, HoldTheirPlacesNamesPatternsAndConditions) {
    struct Case {
        std::size_t at;
        std::u16string_view name;
        std::string pattern;  // Windows-1251
        separator_condition condition;
    };
    // A run stands before its shorter forms: three blanks before two, four full stops before
    // three. The entries at 118, 119 and 120 share one name, so only the pattern tells them apart.
    const Case cases[] = {
        {0, u"<интервал><n-тире><интервал>", " \x96 ", C::none},
        {1, u"три или повече интервала", "   ", C::none},
        {2, u"два интервала", "  ", C::none},
        {3, u"<интервал><табулация>", " \t", C::none},
        {16, u"<интервал><кавичка><интервал>", " ' ", C::none},
        {20, u"пет или повече многоточия", "\x85\x85\x85\x85\x85", C::none},
        {25, u"петнайсет или повече точки", std::string(15, '.'), C::none},
        {36, u"четири точки", "....", C::none},
        {37, u"три точки вместо многоточие", "...", C::no_fg_subtitle},
        {43, u"<точка><тире>", ".-", C::none},
        {64, u"<запетая><точка и запетая>", ",;", C::none},
        {84, u"скрито тире за пренос 0xAD", "\xAD", C::none},
        {85, u"скрито тире за пренос 0x1F (в Microsoft Word)", "\x1F", C::none},
        {98, u"символът \"непрекъсваем интервал\" 0xA0", "\xA0", C::none},
        {110, u"символът |", "|", C::not_frame_numbered},
        {111, u"<интервал><късо тире><интервал>", " - ", C::not_subtitle_layout},
        {114, u"символът $", "$", C::not_subtitle_layout},
        {115, u"точка и запетая", ";", C::none},
        {116, u"m-тире", "\x97", C::no_novel_mode},
        {117, u"n-тире", "\x96", C::no_novel_mode},
        {118, u"<запетая><кавичка>", ",\xBB", C::none},
        {119, u"<запетая><кавичка>", ",\x93", C::none},
        {120, u"<запетая><кавичка>", ",\"", C::none},
        {124, u"<отваряща кавичка><точка>", "\x84.", C::none},
    };
    const std::vector<separator_step> all = calls();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at);
        // Stops the test before a place past the end is read from the vector.
        ASSERT_LT(c.at, all.size());
        EXPECT_TRUE(all[c.at].name == c.name);
        EXPECT_EQ(all[c.at].pattern, c.pattern);
        EXPECT_EQ(all[c.at].condition, c.condition);
    }
    const auto conditioned = std::count_if(
        all.begin(), all.end(), [](const separator_step& s) { return s.condition != C::none; });
    // Six of the eight are landmarks above (37, 110, 111, 114, 116, 117). The total also catches a
    // condition gained or lost by a call that the table does not name.
    EXPECT_EQ(conditioned, 8);
}

// The small-letter reporters run after the single semicolon, the glued-dash reporters after the
// two dash categories that novel mode drops.
TEST(SeparatorCalls, RunTheReportersInTheirPlaces) {
    const auto place = [](separator_step_kind kind) {
        const auto it = std::find_if(gl_separator_steps.begin(), gl_separator_steps.end(),
                                     [kind](const separator_step& s) { return s.kind == kind; });
        // EXPECT and not ASSERT, because a fatal assertion needs a function that returns void and
        // this lambda returns the place.
        EXPECT_NE(it, gl_separator_steps.end());
        return static_cast<std::size_t>(it - gl_separator_steps.begin());
    };
    const std::size_t small = place(K::small_letter_reporters);
    const std::size_t glued = place(K::glued_dash_reporters);
    // Places here are counted over all the steps: calls 0 to 115 come first, which puts this
    // reporter step at 116.
    EXPECT_EQ(small, 116u);
    EXPECT_EQ(gl_separator_steps[small - 1].pattern, ";");
    EXPECT_TRUE(gl_separator_steps[small + 1].name == u"m-тире");
    // The calls 0 to 117 and the small-letter step come before it: 118 + 1 = 119.
    EXPECT_EQ(glued, 119u);
    EXPECT_TRUE(gl_separator_steps[glued - 1].name == u"n-тире");
    EXPECT_EQ(gl_separator_steps[glued + 1].pattern, ",\xBB");
    for (const std::size_t at : {small, glued}) {
        EXPECT_TRUE(gl_separator_steps[at].pattern.empty());
        EXPECT_TRUE(gl_separator_steps[at].name.empty());
    }
}

TEST(SeparatorCalls, GiveEachPatternItsSuggestions) {
    struct Case {
        std::string pattern;     // Windows-1251
        std::string suggestion;  // UTF-8
    };
    // The suggestion texts are compared whole, so their blanks count, such as the one that ends
    // "(short) ". The last four patterns show the text that is given when there is nothing to
    // suggest.
    const Case cases[] = {
        {" ,", " -> ,  (comma+space) |   (space) | , (comma)"},
        {"  ", " ->   (space) |  (no space) | \t (tab)"},
        {",;", " -> ,  (comma+space) | , (comma) | ;  (colon+space) | ; (colon)"},
        {".-",
         " -> .  | . |  - | - | — (mdash) |  —  (space+mdash+space) | —  (mdash+space) | . — "
         "(dot+space+mdash |  — (space+mdash"},
        {",\"", " -> \""},
        {"\x96", " -> — (long) | - (short) "},
        {"\xAD", " ->  (remove) | — (long) | - (short) "},
        {"\x1F", " ->  (remove) | — (long) | - (short) "},
        {std::string(15, '.'), " -> … (многоточие) | ... (три точки)"},
        {"\x85\x85\x85\x85\x85", " -> … (многоточие)"},
        {"( ", " -> no suggestions"},
        {"@", " -> no suggestions"},
        {";", " -> no suggestions"},
        {"\xA0", " -> no suggestions"},
    };
    for (const Case& c : cases) {
        // The pattern is in Windows-1251, so it is turned into UTF-8 before it goes into the
        // trace.
        SCOPED_TRACE(test::u8_of_cp(c.pattern));
        EXPECT_EQ(test::u8_of_cp(std::string(separator_suggestion_of(c.pattern))), c.suggestion);
    }
    EXPECT_EQ(gl_separator_suggestions.size(), 97u);
}

}  // namespace
