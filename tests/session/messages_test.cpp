// SPDX-License-Identifier: GPL-2.0-or-later
// The user-interface texts: which slots have a text, the texts whose blanks and line ends the
// composed messages rely on, and the English-language edition.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "foundation/base/options.h"
#include "tests/support/foundation_test.h"
#include "session/messages.h"
#include "session/state.h"

namespace {

// Checks the table gl_lang after init_messages() has run, for both editions. One test compares the
// set of filled slots with a fixed list, one compares chosen texts in full, and one sets
// gl_ENGLISH_VERSION first and expects the placeholder in every slot. Each test calls
// init_messages() itself, since the fixture does not.
class UserInterfaceTexts : public test::StateTest<reset_session_state> {};

// The 82 slots the windows and jobs read.
const std::set<int> FILLED = {10,  20,  21,  22,  30,  31,  32,  33,  34,  35,  36,  37,  38,  39,
                              40,  41,  42,  50,  51,  52,  53,  54,  55,  56,  57,  58,  61,  62,
                              63,  64,  65,  66,  70,  80,  81,  82,  83,  84,  85,  86,  87,  88,
                              89,  90,  91,  92,  93,  94,  95,  96,  97,  98,  99,  100, 101, 102,
                              103, 104, 105, 106, 107, 108, 109, 110, 111, 112, 113, 114, 115, 116,
                              117, 118, 119, 120, 121, 130, 131, 140, 150, 151, 152, 153};

TEST_F(UserInterfaceTexts, TheBulgarianEditionFillsExactlyTheSlotsTheWindowsRead) {
    init_messages();
    std::set<int> filled;
    for (int slot = 0; slot < GL_LANG_SLOTS; ++slot) {
        // A slot counts as filled when its text differs from gl_LH, whatever gl_LH holds.
        if (gl_lang[static_cast<std::size_t>(slot)] != gl_LH) filled.insert(slot);
    }
    // The count stands apart from the set, so a change that edits FILLED and the texts together
    // still has to change 82.
    EXPECT_EQ(filled.size(), 82u);
    EXPECT_EQ(filled, FILLED);
    // Slots 0 and 199 are not in FILLED; the literal pins the placeholder itself, which the loop
    // above does not.
    EXPECT_EQ(gl_lang[0], u"-");
    EXPECT_EQ(gl_lang[199], u"-");
}

TEST_F(UserInterfaceTexts, TextsKeepTheirBlanksLineEndsAndQuotes) {
    init_messages();
    const struct {
        int slot;
        std::u16string_view text;
    } cases[] = {
        {10, u"Първо изберете текст!"},
        // "\"%s\" %s" with the word and slot 34 shows two blanks after the quotation mark.
        {34, u" е добавена успешно в потребителския списък с български думи."},
        {30,
         u"Потребителският речник с български думи е празен.\r\nМоже да добавяте текущите думи "
         u"с бутончето \"добави\"."},
        {86,
         u"\r\n\r\nИскате ли да продължите търсенето и заместването в останалата част от "
         u"текста?\r\n\r\n"},
        {110, u"Формата без апострофа ('s 'd 'll 've 're)"},
        {150, u"Може би имате предвид: "},
        {151, u"Може би имате предвид едно от тези: "},
        {152, u"Може би: "},
        {153, u"Генерирай"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.slot);
        // The comparison is exact: a lost trailing blank in slot 150 fails it.
        EXPECT_EQ(gl_lang[static_cast<std::size_t>(c.slot)], c.text);
    }
}

TEST_F(UserInterfaceTexts, TheEnglishEditionLeavesEverySlotUnfilled) {
    // The flag must be set before the call, because the table is filled during it.
    gl_ENGLISH_VERSION = 1;
    init_messages();
    EXPECT_TRUE(std::all_of(gl_lang.begin(), gl_lang.end(),
                            [](std::u16string_view t) { return t == u"-"; }));
}

}  // namespace
