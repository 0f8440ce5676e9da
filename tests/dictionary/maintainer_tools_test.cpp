// SPDX-License-Identifier: GPL-2.0-or-later
// The maintainer's tools of the word lookup, with the info window, the text window and the Input
// dialog standing in memory: the stress log with its bulk step, the "file3.txt" lines of the word
// filing, and the notes-list lines.
#include "dictionary/maintainer_tools.h"

#include "foundation/base/options.h"
#include "foundation/base/run_state.h"
#include "foundation/files/run_counter.h"
#include "foundation/store/word_store.h"
#include "foundation/text/collectors.h"
#include "morphology/candidate_forms.h"
#include "platform/memory_pane.h"
#include "platform/message_box.h"
#include "speller/user_lists.h"
#include "tests/morphology/full_form_fixture.h"
#include "tests/support/literals.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::IDCANCEL;
using platform::IDNO;
using platform::IDYES;
using test::cp;
using test::u16;
using test::u8;
using test::u8_of_cp;

// Gives the tools what they read from globals and from the window record w_, all of it in memory.
// A test shows a word in a pane, scripts the answers to the message boxes, calls the tool, and
// then reads the log list, the box texts and the pane's colours.
class MaintainerTools : public test::FullFormTest {
protected:
    void SetUp() override {
        FullFormTest::SetUp();
        init_ascii_LETTERS_arrays(charset_settings{});
        OPCOMMON[OPTC_MAINTAINER_CODE].value = 4711;
        OP[OPT_REGKEY].value = 4711;
        dir_alt = data_.path().u16string();
        set_gmake4_limits();
        gl_first_log2 = 1;  // the question of a run's first new stress entry has been asked
        // The log list writes straight into this vector's memory. The vector must keep its size
        // while the list is installed, since growing it could move the records away from
        // list.items, and list.room must not exceed that size.
        log2_.assign(200, arl_rec{nullptr, nullptr});
        b_glob_rec& list = b_glob[LIST_B_S_LOG2];
        list.items = log2_.data();
        list.count = 0;
        list.room = 200;
        w_.text = &big_;
        w_.text_right = &right_;
        w_.text_label = &status_;
        w_.info = &info_;
        w_.info_top = &info_top_;
        w_.info_bottom = &info_bottom_;
    }
    // The selection is code page text and carries no colour. The tool is handed the pane as well,
    // so show_in_info has to run first to give it the right colour and selection.
    void log_from_bottom(std::string_view selection) {
        stress_log_selection(&info_bottom_, LookupSource::info_bottom, selection, w_);
    }

    // The stressed word shown in the info window's bottom pane in the colour and selected.
    void show_in_info(std::string_view utf8, std::uint32_t colour) {
        // The length is counted in the pane's own UTF-16 units, stress mark included: "к`отка" is
        // 6. The text is set before the format and the selection, because both are ranges over it.
        const std::u16string text = u16(utf8);
        const auto n = static_cast<std::int32_t>(text.size());
        info_bottom_.set_text(text);
        platform::CharFormat format;
        format.colour = colour;
        info_bottom_.set_format(0, n, platform::FORMAT_COLOUR, format);
        info_bottom_.set_selection(0, n);
    }
    // The log list in its own order, one string per record: the key, then a blank and the value if
    // there is one. The key котка with the value к`отка reads "котка к`отка".
    static std::vector<std::string> log2() {
        std::vector<std::string> out;
        for (const arl_rec& r : list_records(b_glob[LIST_B_S_LOG2]))
            out.push_back(u8_of_cp(r.key) + (r.value ? " " + u8_of_cp(r.value) : ""));
        return out;
    }
    // The texts of the boxes shown so far, oldest first. They pile up until the memory backend is
    // reset, so a test that has already caused a box looks at back() for the newest.
    static std::vector<std::string> box_texts() {
        std::vector<std::string> out;
        for (const auto& b : platform::memory_backend().boxes()) out.push_back(u8(b.text));
        return out;
    }
    // Sets the replies for the coming message boxes, one for each box in the order they are shown.
    static void answers(std::vector<int> list) {
        platform::memory_backend().script_answers(std::move(list));
    }
    // The forms the bulk step looks at for the word.
    static std::vector<std::string> same_type_forms(std::string_view utf8) {
        // The forms lie from g_floor4 up to, but not including, g_nd4 of the slot, and a null
        // floor gives an empty list. They are copied out as UTF-8, so the test's list stays intact
        // when the tool later works out forms itself.
        get_all_possible_forms_SAMETYPE(cp(utf8), 1);
        std::vector<std::string> out;
        const g_rec* floor = g_floor4[SAMETYPE_SLOT];
        for (const g_rec* r = floor; r != nullptr && r != g_nd4[SAMETYPE_SLOT]; ++r)
            out.push_back(u8_of_cp(r->str));
        return out;
    }
    // Adds the words as keys without values and installs the list when all are in. The bulk step
    // offers only forms found in this corpus, so a test decides here what will be offered.
    void corpus_words(const std::vector<std::string>& utf8) {
        for (const std::string& w : utf8) corpus_.add(cp(w), std::nullopt);
        corpus_.install(b_glob[LIST_B_BULGARIAN_CORPUS]);
    }

    test::TempFolder data_{"maintainer_tools"};
    std::vector<arl_rec> log2_;
    test::TestList corpus_;
    // Each window is declared ahead of the panes built on its address, so it is constructed before
    // them and destroyed after them.
    platform::Window big_;
    platform::MemoryPane right_{&big_, 1171};
    platform::Window status_{&big_, STATUS_LINE_CONTROL};
    platform::Window info_;
    platform::MemoryPane info_top_{&info_, 1279};
    platform::MemoryPane info_bottom_{&info_, 1280};
    lookup_windows w_;
};

// The log holds the plain word as key and the stressed one as value. No box appears, so a word
// this short in letters goes in without the bulk step, and the word in the pane turns to the
// logged colour and bold.
TEST_F(MaintainerTools, AGreyStressedWordOfFiveLettersIsLoggedAlone) {
    show_in_info("к`отка", COLOUR_STRESS_GREY);
    log_from_bottom(cp("к`отка"));
    EXPECT_EQ(log2(), std::vector<std::string>{"котка к`отка"});
    EXPECT_EQ(info_bottom_.format_at(0).colour, COLOUR_LOGGED);
    EXPECT_TRUE(info_bottom_.format_at(0).bold);
    EXPECT_TRUE(box_texts().empty()) << box_texts().back();

    // Not grey, not from the bottom pane, not stressed: nothing.
    show_in_info("к`отка", 0);
    log_from_bottom(cp("к`отка"));
    // The coloured word stands in the bottom pane while the call names the top one, and the next
    // call comes from the bottom pane with the stress mark left out. Neither adds a record.
    show_in_info("м`ишка", COLOUR_STRESS_DARK_GREY);
    stress_log_selection(&info_top_, LookupSource::info_top, cp("м`ишка"), w_);
    log_from_bottom(cp("мишка"));
    EXPECT_EQ(log2(), std::vector<std::string>{"котка к`отка"});
}

// The word itself is filed before the question about its forms, so answering No still leaves one
// record in the log.
TEST_F(MaintainerTools, MoreThanFifteenCorpusFormsOfAShortWordAskFirst) {
    const std::vector<std::string> forms = same_type_forms("учител");
    // With 15 forms or fewer the question would not be asked, so the test stops here if the form
    // table ever yields too few.
    ASSERT_GT(forms.size(), 15u);
    // All the forms go into the corpus, which makes the number quoted in the question equal to
    // forms.size().
    corpus_words(forms);
    show_in_info("уч`ител", COLOUR_STRESS_GREY);
    answers({IDNO});
    log_from_bottom(cp("уч`ител"));
    ASSERT_EQ(box_texts().size(), 1u);
    EXPECT_EQ(box_texts()[0], "More than 15 (" + std::to_string(forms.size()) + ")! Continue?");
    EXPECT_EQ(log2(), std::vector<std::string>{"учител уч`ител"});
}

TEST_F(MaintainerTools, TheBulkStepFilesTheCorpusFormsWithTheSameStress) {
    const std::vector<std::string> forms = same_type_forms("учител");
    // Makes sure both words are among the forms the bulk step looks at. Otherwise they would never
    // be offered, and the checks on the box text below would fail without showing why.
    for (const char* form : {"учители", "учителя"})
        ASSERT_NE(std::find(forms.begin(), forms.end(), form), forms.end()) << form;
    corpus_words({"учители", "учителя"});
    show_in_info("уч`ител", COLOUR_STRESS_GREY);
    answers({IDYES});
    log_from_bottom(cp("уч`ител"));
    ASSERT_EQ(platform::memory_backend().boxes().size(), 1u);
    EXPECT_EQ(platform::memory_backend().boxes()[0].caption, u"Add BULK?");
    // The mark keeps its place counted from the start of the word: уч`ител has it after the second
    // letter, and so do уч`ители and уч`ителя. Two forms are below the limit, so this is the only
    // box.
    EXPECT_EQ(box_texts()[0], "уч`ител\r\n\r\nBULK to log2:\r\n\r\nуч`ители\r\nуч`ителя\r\n");
    EXPECT_EQ(log2(),
              (std::vector<std::string>{"учител уч`ител", "учители уч`ители", "учителя уч`ителя"}));

    // Cancel files none of them.
    b_glob[LIST_B_S_LOG2].count = 0;
    // Shown afresh because logging recolours the word, and a word that is no longer grey is not
    // logged.
    show_in_info("уч`ител", COLOUR_STRESS_GREY);
    answers({IDCANCEL});
    log_from_bottom(cp("уч`ител"));
    EXPECT_EQ(log2(), std::vector<std::string>{"учител уч`ител"});
}

TEST_F(MaintainerTools, TheWordFilingLineFollowsTheNoteTheTypeBoxOrTheEnding) {
    // The expected line is the word without its mark, an underscore and the type if one is found,
    // a blank, and the stressed word. So к`отка^12 gives "котка_12 к`отка" without a question,
    // while a type from the box or the ending, or no type at all, is asked about once.
    const struct {
        const char* name;
        const char* word;
        const char* box;
        const char* line;
        std::size_t questions;
    } cases[] = {
        {"a note after the caret", "к`отка^12", "", "котка_12 к`отка", 0},
        {"a capital, empty box", "Ив`ан", "", "Иван_name Ив`ан", 1},
        {"a capital, a type in the box", "Ив`ан", "13", "Иван_13 Ив`ан", 1},
        {"ending че", "пл`аче", "", "плаче_65 пл`аче", 1},
        {"ending а", "р`ека", "", "река_41 р`ека", 1},
        {"no known ending", "д`ом", "", "дом д`ом", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the boxes so that each row counts its own. The rows script no answers, and the
        // lines still come out, so the backend's reply to an unscripted box is not a refusal.
        platform::memory_backend().reset();
        EXPECT_EQ(u8_of_cp(file3_line(cp(c.word), cp(c.box), &big_)), c.line);
        EXPECT_EQ(platform::memory_backend().boxes().size(), c.questions);
    }
    // A refusal gives an empty line, meaning nothing to file.
    answers({IDNO});
    EXPECT_EQ(file3_line(cp("Ив`ан"), "", &big_), "");
    EXPECT_EQ(platform::memory_backend().boxes().back().owner, &big_) << "the question's window";
    EXPECT_EQ(box_texts().back(),
              "Думата е без тип с ГЛАВНА буква и в полето няма тип! Да я "
              "добавя ли във file3.txt с тип _name?\r\n\r\nИв`ан");
}

TEST_F(MaintainerTools, ALemmaTakesItsOwnTypeUnlessAStressListHoldsIt) {
    // One analysis, which makes котка its own lemma with type 41. The expected type name is read
    // from bgtype_ar, so the test follows that table and not a fixed text.
    load_analyses({{"котка", "котка", 41, 0}});
    const std::string type = u8_of_cp(bgtype_ar[41].name);
    EXPECT_EQ(u8_of_cp(file3_line(cp("к`отка"), "", &big_)), "котка_" + type + " к`отка");
    EXPECT_TRUE(box_texts().empty());

    // The list is keyed by word and type together, so the same word under another type would not
    // match this record.
    test::TestList file3{{("котка_" + type).c_str(), "к`отка"}};
    file3.install(b_glob[LIST_B_STRESS_FILE3]);
    answers({IDNO});
    EXPECT_EQ(file3_line(cp("к`отка"), "", &big_), "");
    EXPECT_EQ(box_texts().back(),
              "Думата вече я има във stress_file3, да я добавя ли във "
              "file3?\r\n\r\nкотка_" +
                  type);
    // The type box first: No falls back to the type of the table, which asks again.
    answers({IDNO, IDYES});
    EXPECT_EQ(u8_of_cp(file3_line(cp("к`отка"), "7", &big_)), "котка_" + type + " к`отка");
}

TEST_F(MaintainerTools, TheInputDialogGetsThePlainSelectionOrTheFiledLine) {
    platform::Window input;
    platform::MemoryPane first{&input, 1188};
    platform::MemoryPane second{&input, 1189};
    platform::Window type_box{&input, 1356};
    std::vector<int> commands;
    // The handler keeps a reference to the local vector, so commands may be sent to this window
    // only while the test body runs.
    input.set_command_handler([&](int id) { commands.push_back(id); });
    w_.input = &input;
    w_.input_first = &first;
    w_.input_second = &second;
    w_.input_type = &type_box;
    // Old text in the second field, to show that a plain selection clears it and does not leave it
    // standing.
    second.set_text(u"old");

    right_.set_text(u"dog house");
    right_.set_selection(0, 9);
    input_dialog_transfer(&right_, LookupSource::text_right, "dog house", w_);
    EXPECT_EQ(first.text(), u"dog house");
    EXPECT_EQ(second.text(), u"");
    EXPECT_TRUE(commands.empty());

    // Eight characters with the mark and the note. The note becomes the type in the first field,
    // the second field gets the stressed word without the note, and the add command is sent once.
    right_.set_text(u"р`ека^41");
    right_.set_selection(0, 8);
    input_dialog_transfer(&right_, LookupSource::text_right, cp("р`ека^41"), w_);
    EXPECT_EQ(first.text(), u"река_41 р`ека");
    EXPECT_EQ(second.text(), u"р`ека");
    EXPECT_EQ(commands, std::vector<int>{INPUT_ADD_COMMAND});
    EXPECT_EQ(right_.format_at(0).colour, COLOUR_WORD_FILED);

    // Another source only shows the info window.
    input_dialog_transfer(&info_top_, LookupSource::info_top, cp("м`ишка"), w_);
    EXPECT_EQ(commands.size(), 1u);
}

TEST_F(MaintainerTools, NotesLinesThatHoldTheKeyAreShownWithTheKeyColoured) {
    test::TestList notes{{"котка", "домашна Котка"}, {"куче", "друго"}, {"котенце", std::nullopt}};
    notes.install(b_glob[LIST_B_BG_NOTES]);
    platform::MemoryPane primary;
    // Filled by hand, so primary_is and primary have to name the same pane: the first tells the
    // printer which place it is, the second is where it writes.
    lookup_panes panes;
    panes.primary_is = LookupPane::text_bottom;
    panes.primary = &primary;
    print_bg_notes(LookupSource::text_right, w_, panes, cp("кот"), false);
    EXPECT_EQ(primary.text(), u"котенце (липсва коментар)\rкотка домашна Котка\r\r");
    EXPECT_EQ(primary.format_at(0).colour, COLOUR_NOTE_KEY);
    EXPECT_EQ(primary.format_at(3).colour, 0u);
    // The first line has 25 characters and a line break, so the second starts at 26. Its other
    // match starts at 40, where Котка is found in spite of the capital.
    EXPECT_EQ(primary.format_at(26).colour, COLOUR_NOTE_KEY);
    EXPECT_EQ(primary.format_at(40).colour, COLOUR_NOTE_KEY) << "the second one of a line";
    // The selection is back at the start of the pane after printing, not behind the last line.
    EXPECT_EQ(primary.selection().start, 0);

    // From the bottom pane the lines go to the top pane, which no article holds.
    lookup_panes bottom;
    bottom.primary_is = LookupPane::info_bottom;
    bottom.primary = &info_bottom_;
    print_bg_notes(LookupSource::text_right, w_, bottom, cp("куче"), false);
    EXPECT_EQ(info_top_.text(), u"куче друго\r\r");
    EXPECT_EQ(info_bottom_.text(), u"");
    // Not for the left pane, nor for a stressed word of the info window.
    print_bg_notes(LookupSource::text_right, w_, panes, cp("куче"), true);
    print_bg_notes(LookupSource::text_left, w_, panes, cp("куче"), false);
    EXPECT_EQ(primary.text(), u"котенце (липсва коментар)\rкотка домашна Котка\r\r");
}

}  // namespace
