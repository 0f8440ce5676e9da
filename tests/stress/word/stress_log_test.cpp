// SPDX-License-Identifier: GPL-2.0-or-later
// A stress entry of the user is checked against the stress sources before it is added.
#include "stress/word/stress_log.h"

#include "foundation/base/run_state.h"
#include "foundation/files/run_counter.h"
#include "platform/message_box.h"
#include "tests/stress/word/stress_word_fixture.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using test::cp;
using test::u8;

// Tries to add words to the log2 stress list through add_to_log2 and checks when an entry is
// refused and when it goes in. The fixture points dir_alt at a temporary folder, puts one word
// into the single list and gives log2 an empty pool. The tests compare return value, entry count
// and message boxes.
class StressLog : public test::StressWordTest {
protected:
    void SetUp() override {
        StressWordTest::SetUp();
        dir_alt = folder_.path().u16string();
        lists_.put(LIST_B_S_SINGLE, {{"дума", "д`ума"}});
        b_glob_rec& log = b_glob[LIST_B_S_LOG2];
        // The list works on the fixture's own four records; room must match the pool's size, since
        // it states how many entries fit.
        log.items = pool_.data();
        log.count = 0;
        log.room = static_cast<std::int32_t>(pool_.size());
    }
    static std::vector<std::string> box_texts() {
        std::vector<std::string> out;
        for (const auto& b : platform::memory_backend().boxes()) out.push_back(u8(b.text));
        return out;
    }

    test::TempFolder folder_{"stress_log"};
    std::vector<arl_rec> pool_ = std::vector<arl_rec>(4, arl_rec{nullptr, nullptr});
};

TEST_F(StressLog, AWordAnotherStressListHoldsIsRefusedWithItsSource) {
    EXPECT_EQ(add_to_log2(cp("дума"), cp("дум`а"), 1, nullptr), 0);
    EXPECT_EQ(box_texts(), (std::vector<std::string>{
                               "Думата е открита в друг сет, не може да се добави към log2: д`ума "
                               "(single)"}));
    EXPECT_EQ(b_glob[LIST_B_S_LOG2].count, 0);
}

TEST_F(StressLog, AWordNoSourceHoldsOrForcedSuggestionsGoIn) {
    // The first new entry brings up a question, and this prepares the yes.
    platform::memory_backend().script_answers({platform::IDYES});
    EXPECT_EQ(add_to_log2(cp("  вода"), cp("вод`а"), 1, nullptr), 1);
    gl_ALLWAYS_SUGGEST = 1;
    // The single list still holds "дума", which was refused above; the switch set just before lets
    // it in.
    EXPECT_EQ(add_to_log2(cp("дума"), cp("дум`а"), 1, nullptr), 1);
    EXPECT_EQ(b_glob[LIST_B_S_LOG2].count, 2);
    // Only the first new entry of a run asks.
    EXPECT_EQ(platform::memory_backend().boxes().size(), 1u);
}

}  // namespace
