// SPDX-License-Identifier: GPL-2.0-or-later
// The text window's check path against a recording engine: which engine calls each run makes,
// the buffers, the stress passes and their files, and what the pane looks like afterwards.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/output_files.h"
#include "engine/state.h"
#include "foundation/base/encoding.h"
#include "foundation/base/options.h"
#include "foundation/base/run_state.h"
#include "foundation/base/system.h"
#include "foundation/base/ui_texts.h"
#include "ui/window_handles.h"
#include "foundation/files/output_names.h"
#include "foundation/files/safe_save.h"
#include "foundation/store/builtin_tables.h"
#include "foundation/text/char_tables.h"
#include "foundation/text/tokens.h"
#include "foundation/files/run_counter.h"
#include "platform/memory_backend.h"
#include "platform/memory_pane.h"
#include "platform/message_box.h"
#include "tests/support/files.h"
#include "tests/support/foundation_test.h"
#include "tests/support/literals.h"
#include "tests/support/options.h"
#include "tests/support/temp_folder.h"
#include "tests/support/token_filler.h"
#include "ui/check_path.h"
#include "ui/menus.h"
#include "session/messages.h"
#include "session/option_copies.h"
#include "session/startup.h"
#include "session/work_buffer.h"
#include "ui/state.h"
#include "ui/windows.h"

namespace {

namespace fs = std::filesystem;

constexpr std::int32_t MAINTAINER_CODE = 4711;
// The first tag goes with the tokenise-only calls, which also pass no_check 1; the second goes
// with the closing check of a run. The ORIGINAL run has a tag of its own, and the stress passes
// carry their number in theirs.
const std::string TAG_SEN = "fg_sen & debug_IDC_BIG_RE_RIGHT";
const std::string TAG_CHECK = "debug_IDC_BIG_RE_RIGHT";

using test::mem;

// One engine call as the path made it.
struct call_record {
    std::string text;  // the text buffer as the engine received it (read from the pane for 0)
    // 0 leaves the engine to read the pane itself; 1 means the caller has already put the text in
    // the buffer.
    int given;
    // True when the caller passed a buffer for the UTF-16 text; a run in the cancel state passes
    // none.
    bool utf16;
    // True when the caller wants the text written out, which in these tests is the case for the
    // stress passes alone.
    bool out;
    int no_check;
    std::string tag;
    // Taken while the call runs, because the button is enabled again by the time the run is over
    // and a test can look.
    bool refresh_enabled;
    // The pane's event mask inside the call; 0 means that changes the engine makes to the pane
    // send no notification back to the path.
    std::uint32_t pane_mask;
    bool operator==(const call_record&) const = default;
};

// The tests read this list after a run. It is at file scope because the engine is a plain function
// with no fixture to reach, so SetUp and TearDown both empty it.
std::vector<call_record> calls;
// What the engine does to the text of a stress pass; the default writes it out unchanged.
std::function<std::string(const std::string&, const std::string& tag)> stress_pass;
// Runs inside a call, as events the engine pumps would.
std::function<void()> during_call;

// Takes the engine's place through check_engine. It fills the buffers the caller asked for, keeps
// a record of the call and reports a default outcome, so a test sees what the check path does
// around an engine that colours and reports nothing.
check_outcome recording_engine(platform::Pane* source, platform::Pane*, platform::Window*,
                               std::string& text, std::int8_t given, std::u16string* textW,
                               std::string* out, std::int8_t no_check, std::string_view tag,
                               const check_windows&) {
    // The buffer is the caller's own, so the converted text is still there after the call.
    // Characters outside code page 1251 become 0x7F: "Ωмега" arrives as 0x7F followed by "мега".
    if (given == 0) text = utf16_to_cp1251_default(source->text(), '\x7F');
    calls.push_back({text, given, textW != nullptr, out != nullptr, no_check, std::string(tag),
                     hBigRefresh->enabled(), source->event_mask()});
    // With no stress_pass set, the text comes out as it went in, which the path takes as the sign
    // to stop after the first pass.
    if (out != nullptr) *out = stress_pass ? stress_pass(text, std::string(tag)) : text;
    if (textW != nullptr) *textW = source->text();
    // Runs after the record is stored, so a callback finds this very call in calls.back(), and a
    // nested run would show as one more entry.
    if (during_call) during_call();
    return {};
}

// The shape of a call, without the text and the state around it.
struct shape {
    int given;
    bool utf16;
    bool out;
    int no_check;
    std::string tag;
    bool operator==(const shape&) const = default;
};

// Reduces the recorded calls to what a table of expectations can state, in the order they were
// made.
std::vector<shape> shapes() {
    std::vector<shape> s;
    for (const call_record& c : calls) s.push_back({c.given, c.utf16, c.out, c.no_check, c.tag});
    return s;
}

// Counts the calls to the hook that restores the text. The hook writes no file here, so the count
// is what shows that an ORIGINAL run got that far.
int restored = 0;

// Builds the real main and text windows on the memory backend and swaps the engine for the
// recording one. Setting the right pane's text sends its change notification, which starts a run;
// command(ID_TEXT_PANE) starts one on the text already there. The tests then read the recorded
// calls, the panes, the boxes and the files in a temporary folder.
class CheckPath : public test::StateTest<reset_ui_state> {
protected:
    void SetUp() override {
        StateTest::SetUp();
        // Points the program's folder at the temporary one before the windows are created.
        dir_alt = test::u16(data_.path().string());
        copy_option_globals();
        gl_lang.fill(gl_LH);
        init_messages();
        calls.clear();
        stress_pass = nullptr;
        during_call = nullptr;
        restored = 0;
        create_main_window();
        create_text_window();
        // Put in after the windows exist and before a test sets text, so the real engine does no
        // run in these tests.
        check_engine = recording_engine;
        check_path_hook.restore_text = [] { ++restored; };
        // With this option on, a run begins with a question; it is off here so that just the test
        // about that question has to answer it.
        gl_OLD_GERG = 0;
    }
    // The callbacks capture the fixture or locals of a test, by pointer or by reference, and live
    // at file scope. They are dropped here so that nothing can call into a finished test.
    void TearDown() override {
        calls.clear();
        stress_pass = nullptr;
        during_call = nullptr;
        StateTest::TearDown();
    }
    // The cast holds because the memory backend creates the panes; it gives access to undo,
    // scrolling and the event mask.
    platform::MemoryPane& right() { return *static_cast<platform::MemoryPane*>(hBigReRight); }
    // The text changes while the pane sends its change notification.
    void type_text(std::u16string_view text) {
        right().set_selection(-1, -1);
        right().user_types(text);
    }
    // The same code goes into the common options and the program's own, so that the two agree;
    // switching off writes 0 to both.
    void set_maintainer(bool on) {
        OPCOMMON[OPTC_MAINTAINER_CODE].value = on ? MAINTAINER_CODE : 0;
        OP[OPT_REGKEY].value = on ? MAINTAINER_CODE : 0;
    }
    // Makes the run believe that a file was dropped. The path must be set in both its UTF-16 and
    // its narrow form, and the names of the written files are built from it: "kniga" in this
    // folder gives "_УДАРЕНИЯ1_kniga.txt" beside it.
    void drop_into(const fs::path& folder) {
        const fs::path file = folder / "kniga";
        test::write_file(file, "text");
        gl_droppedW = test::u16(file.string());
        gl_dropped = file.string();
    }

    test::TempFolder data_{"checkpath"};
};

// Each row sets the five switches, and the expected calls show which one wins: tokenise-only and
// ORIGINAL both beat stress mode, and stress mode beats the plain cancel state. Where passes run
// there is a single one, since the engine returns the text unchanged.
TEST_F(CheckPath, EachKindOfRunMakesItsCalls) {
    const struct {
        const char* name;
        int sen_only, original, stress, auto_stress, cancel;
        std::vector<shape> expected;
        // What gl_cancel holds after the run: stress mode leaves it at 1, while a run in the plain
        // cancel state uses it up.
        int cancel_after;
    } cases[] = {
        {"tokenise only", 1, 0, 0, 0, 0, {{0, false, false, 1, TAG_SEN}}, 0},
        {"tokenise only beats stress mode", 1, 0, 1, 1, 0, {{0, false, false, 1, TAG_SEN}}, 0},
        {"ORIGINAL", 0, 1, 1, 1, 0, {{0, false, false, 1, "fg_sen & ORIGINAL"}}, 0},
        {"stress with passes",
         0,
         0,
         1,
         1,
         0,
         {{1, false, true, 0, "debug_stress1"}, {1, true, false, 0, TAG_CHECK}},
         0},
        {"stress without passes", 0, 0, 1, 0, 0, {{1, true, false, 0, TAG_CHECK}}, 0},
        {"stress with passes, cancel state",
         0,
         0,
         1,
         1,
         1,
         {{1, false, false, 1, TAG_SEN},
          {1, false, true, 0, "debug_stress1"},
          {1, false, false, 0, TAG_CHECK}},
         1},
        {"stress without passes, cancel state",
         0,
         0,
         1,
         0,
         1,
         {{1, false, false, 0, TAG_CHECK}},
         1},
        {"cancel state", 0, 0, 0, 0, 1, {{0, false, false, 1, TAG_SEN}}, 0},
        {"normal check", 0, 0, 0, 0, 0, {{0, true, false, 0, TAG_CHECK}}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        calls.clear();
        gl_SEN_ONLY = static_cast<std::int8_t>(c.sen_only);
        gl_REMOVE_STRESS_AND_PHRASES = static_cast<std::int8_t>(c.original);
        gl_STRESS_MODE = static_cast<std::int8_t>(c.stress);
        gl_AUTO_STRESS = static_cast<std::int8_t>(c.auto_stress);
        gl_cancel = static_cast<std::int8_t>(c.cancel);
        // The cancel command is bypassed by setting gl_cancel directly, so its caption has to be
        // set by hand for the check further down to mean something.
        hBigLabelUp->set_caption(u"(cancel)");
        // Answers the ORIGINAL run's question with No, so the option stays on and is cleared by
        // the next row instead.
        mem().script_answers({platform::IDNO});
        // The boxes pile up over the rows, so each row compares the growth and not the total.
        const std::size_t boxes_before = boxes().size();
        // The change notification starts the run inside this call, so the switches, the caption
        // and the answer must be in place before it.
        hBigReRight->set_text(u"Един текст с думи.");
        EXPECT_EQ(shapes(), c.expected);
        EXPECT_EQ(gl_cancel, c.cancel_after);
        for (const call_record& r : calls) {
            // The sentence in code page 1251. It holds for the later calls of a row too, as no
            // pass alters the text.
            EXPECT_EQ(r.text, "\xC5\xE4\xE8\xED \xF2\xE5\xEA\xF1\xF2 \xF1 \xE4\xF3\xEC\xE8.");
            EXPECT_EQ(r.pane_mask, 0u) << "the pane is silent while the engine works";
        }
        if (c.cancel == 1 && c.stress == 0) {
            EXPECT_EQ(hBigLabelUp->caption(), u"") << "the cancel state is spent";
        }
        // Only the ORIGINAL run asks (whether to switch itself off); no phrase question.
        EXPECT_EQ(boxes().size() - boxes_before, c.original == 1 ? 1u : 0u);
        // The global buffer still holds the text of the last call once the run is over.
        EXPECT_EQ(bf_GL, calls.empty() ? "" : calls.back().text);
    }
    EXPECT_EQ(restored, 1) << "the ORIGINAL file is written once";
    EXPECT_EQ(gl_REMOVE_STRESS_AND_PHRASES, 0) << "the last case set it to 0 itself";
}

// After No the option stays on and the label shows it; after Yes the next run finds it off. The
// file is written in both runs, so the answer matters for later runs and not for the one that
// asks.
TEST_F(CheckPath, TheOriginalRunSwitchesItselfOffOnYes) {
    set_maintainer(false);
    gl_REMOVE_STRESS_AND_PHRASES = 1;
    mem().script_answers({platform::IDNO});
    hBigReRight->set_text(u"текст");
    EXPECT_EQ(gl_REMOVE_STRESS_AND_PHRASES, 1);
    EXPECT_EQ(hBigLabelUp->caption(), u"ORIGINAL");
    mem().script_answers({platform::IDYES});
    // Sends the pane's notification without touching its text, which runs the check again on the
    // same words.
    hBig->command(ID_TEXT_PANE);
    EXPECT_EQ(gl_REMOVE_STRESS_AND_PHRASES, 0);
    EXPECT_EQ(restored, 2);
    ASSERT_FALSE(boxes().empty());
    EXPECT_EQ(boxes().back().text,
              u"Да изключа ли опцията за генериране на изходния файл без у-я и фразиране?");
}

// An empty pane makes no engine call, leaves the old report in the left pane and must leave the
// change event on, or later typing would go unnoticed.
TEST_F(CheckPath, AnEmptyPaneStartsNoRunAndTheInfoFlagSwallowsOneNotification) {
    hBigReLeft->set_text(u"стар отчет");
    hBig->command(ID_TEXT_PANE);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(hBigReLeft->text(), u"стар отчет");
    EXPECT_EQ(hBigReRight->event_mask() & platform::EVENT_CHANGE, platform::EVENT_CHANGE);

    // Marks the next change as the program's own output: the notification clears the flag and
    // starts nothing, and the one after it runs as usual.
    gl_info_printed = 1;
    hBigReRight->set_text(u"дума");
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(gl_info_printed, 0);
    hBig->command(ID_TEXT_PANE);
    EXPECT_EQ(calls.size(), 1u);
}

// The button is disabled from 1001 characters on, so the two texts sit on either side of the
// limit. It must be enabled again after the run or a long text could not be refreshed.
TEST_F(CheckPath, RefreshStaysUpForAThousandCharactersAndComesBackAfterTheRun) {
    hBigReRight->set_text(std::u16string(1'000, u'а'));
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_TRUE(calls[0].refresh_enabled);
    hBigReRight->set_text(std::u16string(1'001, u'а'));
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_FALSE(calls[1].refresh_enabled);
    EXPECT_TRUE(hBigRefresh->enabled());
    // The Refresh button and F5 send the change notification.
    hBigRefresh->click();
    EXPECT_EQ(calls.size(), 3u);
    hMain->command(ID_REFRESH_KEY);
    EXPECT_EQ(calls.size(), 4u);
}

// A run started on text in the pane saves the selection and the first visible line and restores
// them when the engine is done; a text from the clipboard is new, so its caret is left at the
// start.
TEST_F(CheckPath, AfterTypingTheSelectionAndTheViewComeBackAfterAClipboardTextTheCaretStaysAtZero) {
    std::u16string lines;
    for (int i = 0; i < 60; ++i) lines += u"ред номер\r";
    hBigReRight->set_text(lines);
    right().scroll_lines(25);
    right().set_selection(300, 305);
    // The engine moves the caret and the view as it colours.
    during_call = [this] {
        right().set_selection(0, 0);
        right().scroll_to_top();
    };
    hBig->command(ID_TEXT_PANE);
    EXPECT_EQ(right().selection(), (platform::Range{300, 305}));
    EXPECT_EQ(right().first_visible_line(), 25);

    during_call = nullptr;
    // From here on a clipboard change reaches the program's own handler, which puts the copied
    // text in the pane and starts the run.
    platform::set_clipboard_listener(clipboard_changed);
    gl_TRANSLATE_CLIPBOARD = 1;
    gl_SPELLING_MODE = 1;
    fg_run_first = 1;
    calls.clear();
    platform::set_clipboard_text(u"Копиран текст с грешкк");
    // The clipboard change is delivered as an event, so nothing is checked until the events are
    // pumped.
    platform::pump_events(-1);
    ASSERT_EQ(calls.size(), 1u) << "a copied text is checked";
    EXPECT_EQ(calls[0].tag, TAG_CHECK);
    EXPECT_EQ(right().selection(), (platform::Range{0, 0}));
    // The flag that marks a clipboard run must be down again, or the next run over typed text
    // would lose its selection.
    EXPECT_EQ(fg_from_clipboard, 0);
}

// The question comes before the path touches its state: after No there is no engine call and the
// cancel state and its label are as before. After Yes the same cancel state shapes the run, which
// therefore just tokenises.
TEST_F(CheckPath, NoToTheOldVoiceQuestionLeavesEverything) {
    gl_cancel = 1;
    gl_OLD_GERG = 1;
    hBigLabelUp->set_caption(u"(cancel)");
    mem().script_answers({platform::IDNO});
    hBigReRight->set_text(u"текст");
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(gl_cancel, 1);
    EXPECT_EQ(hBigLabelUp->caption(), u"(cancel)");
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, u"Опцията за стария глас е включена. Искате ли да продължите?");
    mem().script_answers({platform::IDYES});
    hBig->command(ID_TEXT_PANE);
    EXPECT_EQ(shapes(), (std::vector<shape>{{0, false, false, 1, TAG_SEN}}));
}

// The engine may pump events in the middle of a run, and a second run started there would replace
// the buffer the first is still using. The two posted events would each start one; the path has to
// ignore both and leave the text as it was.
TEST_F(CheckPath, ANotificationDuringARunIsIgnoredAndFreesNothing) {
    hBigReRight->set_text(u"първи текст");
    ASSERT_EQ(bf_GL, "\xEF\xFA\xF0\xE2\xE8 \xF2\xE5\xEA\xF1\xF2");
    calls.clear();
    std::string seen_inside;
    during_call = [&] {
        platform::post_event([] { hMain->command(ID_REFRESH_KEY); });
        platform::post_event([] { hBigRefresh->click(); });
        platform::pump_events(-1);
        seen_inside = calls.back().text;
    };
    hBig->command(ID_TEXT_PANE);
    EXPECT_EQ(calls.size(), 1u) << "no nested run";
    EXPECT_EQ(seen_inside, "\xEF\xFA\xF0\xE2\xE8 \xF2\xE5\xEA\xF1\xF2");
    EXPECT_EQ(bf_GL, "\xEF\xFA\xF0\xE2\xE8 \xF2\xE5\xEA\xF1\xF2");
    // The mark has to be cleared at the end, otherwise later notifications would be ignored too.
    EXPECT_FALSE(check_run_in_progress());
}

// The work size is 32768 plus 1.3 times the length, cut to a whole number: 1000 gives 32768 + 1300
// = 34068. A plain run needs the text and its closing zero, 1001 bytes, and a UTF-16 buffer of 2 *
// 34068 + 2 = 68138 bytes.
TEST_F(CheckPath, WorkSizesAndBuffers) {
    EXPECT_EQ(work_size(0), 32'768u);
    EXPECT_EQ(work_size(7), 32'777u);  // 9.1 truncated
    EXPECT_EQ(work_size(1'000), 34'068u);
    EXPECT_EQ(buffer_sizes(1'000).text, 1'001u);
    EXPECT_EQ(buffer_sizes(1'000).second, 0u);
    EXPECT_EQ(buffer_sizes(1'000).utf16_bytes, 68'138u);
    gl_STRESS_MODE = gl_AUTO_STRESS = 1;
    // The passes lengthen the text by the stresses they add, so both the text buffer and the
    // second one they write to get the full work size.
    EXPECT_EQ(buffer_sizes(1'000).text, 34'068u);
    EXPECT_EQ(buffer_sizes(1'000).second, 34'068u);
    // A cancelled run passes the engine no UTF-16 buffer, so its size is 0; this matches the calls
    // the first test expects.
    gl_cancel = 1;
    EXPECT_EQ(buffer_sizes(1'000).utf16_bytes, 0u);
    gl_cancel = 0;
    // Tokenise-only wins over stress mode here as it does in the run itself, so the sizes fall
    // back to the small text buffer and no UTF-16.
    gl_SEN_ONLY = 1;
    EXPECT_EQ(buffer_sizes(1'000).text, 1'001u) << "no passes in a tokenise-only run";
    EXPECT_EQ(buffer_sizes(1'000).utf16_bytes, 0u);
}

// The "T$" line is emptied and ">>" is cut from the front of the next one, while the line ends and
// the tab stay. The engine gets the cleaned text from its first call on.
TEST_F(CheckPath, TheCancelledAutoStressRunLeavesTheSfbLineMarkupOut) {
    gl_STRESS_MODE = gl_AUTO_STRESS = 1;
    gl_cancel = 1;
    hBigReRight->set_text(test::u16("мама\rT$\r>>\tтатко"));
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls[0].text, test::cp("мама\r\r\tтатко"));
}

// The cancel state's cleanup (soft hyphens out) and the stressed text it leads to are one change:
// one Undo gives the text back as it was, whether the passes stressed anything or not.
TEST_F(CheckPath, TheCancelledAutoStressRunsCleanupAndStressesUndoAsOneStep) {
    gl_STRESS_MODE = gl_AUTO_STRESS = 1;
    gl_cancel = 1;
    const std::u16string typed = u"ма\u00ADма";
    for (const bool stresses : {true, false}) {
        SCOPED_TRACE(stresses ? "stressed" : "left as it is");
        // The first pass returns "ма`ма" in code page 1251 or the text as it came, so one round
        // covers a cleanup followed by a stressed text and the other a cleanup alone.
        stress_pass = [stresses](const std::string& in, const std::string& tag) {
            return stresses && tag == "debug_stress1" ? "\xEC\xE0`\xEC\xE0" : in;
        };
        // The change event must be on for set_text to start the run; it was switched off for the
        // undo of the round before.
        right().set_event_mask(platform::EVENT_CHANGE);
        hBigReRight->set_text(typed);
        EXPECT_EQ(hBigReRight->text(), stresses ? u"ма`ма" : u"мама");
        // With the event off, the undo changes the text without starting another run that would
        // clean it again.
        right().set_event_mask(0);
        EXPECT_TRUE(right().undo());
        EXPECT_EQ(hBigReRight->text(), typed);
    }
}

// Three runs over one dropped file: no pass changes the text, the first alone does, and both do. A
// pass gets a numbered file when its text differs from what it was given, while the files in "tts"
// are written even when nothing was stressed.
TEST_F(CheckPath, PassesStopWhenATextComesOutUnchangedAndWriteTheirFilesInTheCancelState) {
    const fs::path folder = data_.path() / "book";
    fs::create_directories(folder);
    drop_into(folder);
    gl_STRESS_MODE = gl_AUTO_STRESS = 1;
    gl_cancel = 1;
    hBigReRight->set_text(u"мама");
    EXPECT_EQ(shapes(), (std::vector<shape>{{1, false, false, 1, TAG_SEN},
                                            {1, false, true, 0, "debug_stress1"},
                                            {1, false, false, 0, TAG_CHECK}}));
    EXPECT_FALSE(fs::exists(folder / "_УДАРЕНИЯ1_kniga.txt"));
    EXPECT_TRUE(fs::exists(folder / "tts" / "_CONC_УДАРЕНИЯ_kniga"));
    EXPECT_TRUE(fs::exists(folder / "tts" / "_CONC_УДАРЕНИЯ5_CHANGE_kniga"));
    EXPECT_EQ(hBigReRight->text(), u"мама");

    // Pass 1 stresses, pass 2 leaves the text as it is: no pass 3, no second file.
    calls.clear();
    // Pass 1 turns "мама" into "ма`ма". Pass 2 gets that and returns it unchanged, which ends the
    // passes, so the closing check and the pane get the result of pass 1.
    stress_pass = [](const std::string& in, const std::string& tag) {
        return tag == "debug_stress1" ? "\xEC\xE0`\xEC\xE0" : in;
    };
    hBig->command(ID_TEXT_PANE);
    EXPECT_EQ(shapes(), (std::vector<shape>{{1, false, false, 1, TAG_SEN},
                                            {1, false, true, 0, "debug_stress1"},
                                            {1, false, true, 0, "debug_stress2"},
                                            {1, false, false, 0, TAG_CHECK}}));
    EXPECT_EQ(test::read_file(folder / "_УДАРЕНИЯ1_kniga.txt"), "\xEC\xE0`\xEC\xE0");
    EXPECT_FALSE(fs::exists(folder / "_УДАРЕНИЯ2_kniga.txt"));
    EXPECT_EQ(calls.back().text, "\xEC\xE0`\xEC\xE0");
    EXPECT_EQ(hBigReRight->text(), u"ма`ма") << "the stressed text goes into the pane";
    // Keeps the undo from starting a run, which would stress the word once more.
    right().set_event_mask(0);
    EXPECT_TRUE(right().undo()) << "as one step the user can undo";
    EXPECT_EQ(hBigReRight->text(), u"мама");
    EXPECT_EQ(gl_cancel, 1) << "stress mode keeps the cancel state";

    // Both passes stress: pass 3 tokenises the final text.
    right().set_event_mask(platform::EVENT_CHANGE);
    calls.clear();
    // Each pass adds one more accent, so neither comes out unchanged. The calls are the tokenising
    // one, two passes, "fg_sen1" on the final text at index 3, and the check.
    stress_pass = [](const std::string& in, const std::string&) { return in + "`"; };
    hBig->command(ID_TEXT_PANE);
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls[3].tag, "fg_sen1");
    EXPECT_TRUE(fs::exists(folder / "_УДАРЕНИЯ2_kniga.txt"));
}

// The maintainer's interrupted auto-stress run writes the speech-ready copy of the pane's tokens
// beside the dropped file and loads it back; a copy that cannot be written loads nothing.
TEST_F(CheckPath, TheInterruptedAutoStressRunLoadsTheSpeechReadyCopyBack) {
    init_ascii_LETTERS_arrays(charset_settings{});
    sort_fixed_lists();
    test::set_option("MAX_WORDS_IN_FILE", 4'096);
    smakeR();
    // Fills the right pane's tokens as a real engine would, each with what stands before it: "5"
    // and then " май". The speech-ready copy is made from these tokens and not from the pane's
    // characters.
    during_call = [] { test::put_tokens(sen_right, {{"", "5"}, {" ", "май"}}); };
    const fs::path folder = data_.path() / "book";
    fs::create_directories(folder);
    drop_into(folder);
    set_maintainer(true);
    gl_STRESS_MODE = gl_AUTO_STRESS = 1;
    gl_cancel = 1;
    // Makes the first attempt fail on opening its file. The pane must keep its text, a box must
    // give the reason, and no "NEW_kniga" may be left behind.
    gl_failing_save_step = SaveStep::open;
    const std::size_t before = boxes().size();
    hBigReRight->set_text(u"5 май");
    // The failing step is a global, so it has to be reset before the second run can save.
    gl_failing_save_step = SaveStep::none;
    EXPECT_EQ(hBigReRight->text(), u"5 май") << "nothing is loaded";
    ASSERT_GT(boxes().size(), before);
    EXPECT_NE(boxes().back().text.find(u"Cannot open"), std::u16string::npos);
    EXPECT_FALSE(fs::exists(folder / "NEW_kniga"));

    // This time the copy is written and loaded back: "5" before a month is spelt out as a stressed
    // ordinal, so "5 май" becomes "п`ети май". Stress mode has kept the cancel state, so the run
    // takes the same way as before.
    hBig->command(ID_TEXT_PANE);
    EXPECT_EQ(test::read_file(folder / "NEW_kniga"), test::cp("п`ети май"));
    EXPECT_EQ(hBigReRight->text(), u"п`ети май");
    for (std::size_t i = before; i < boxes().size(); ++i)
        EXPECT_NE(boxes()[i].caption, u"Done!") << "the cancel state announces nothing";
}

// The engine works on code page 1251, where Ω becomes 0x7F. With no passes the pane is left alone;
// with passes the stressed text goes back in, and the 0x7F must turn into Ω again on the way.
TEST_F(CheckPath, StressModeKeepsThePanesOwnTextAndWhatFollowsTheIdMark) {
    gl_STRESS_MODE = 1;
    hBigReRight->set_text(u"Ωмега и дума");
    right().clear_undo();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].text, "\x7F\xEC\xE5\xE3\xE0 \xE8 \xE4\xF3\xEC\xE0");
    EXPECT_EQ(hBigReRight->text(), u"Ωмега и дума") << "never the 0x7F form";
    EXPECT_FALSE(right().can_undo());

    gl_AUTO_STRESS = 1;
    calls.clear();
    stress_pass = [](const std::string& in, const std::string& tag) {
        return tag == "debug_stress1" ? "\x7F\xE5`\xEC\xE5\xE3\xE0" : in;
    };
    // The engine is given "Ωмега" and nothing from the tab and "$id" on. That tail is joined to
    // the stressed text again, so a stored id is not lost.
    hBigReRight->set_text(u"Ωмега\t$id = 17 запазено");
    ASSERT_GE(calls.size(), 1u);
    EXPECT_EQ(calls[0].text, "\x7F\xEC\xE5\xE3\xE0") << "the run stops at the mark";
    EXPECT_EQ(hBigReRight->text(), u"Ωе`мега\t$id = 17 запазено")
        << "the foreign character comes back and the rest stays";
}

TEST_F(CheckPath, AOneShotOptionSpentByTheCheckUnticksItsMenuItem) {
    // SetUp has already built the windows without these maintainer codes. The state is therefore
    // reset and the text window built again with them set, and the engine, the options and the
    // menu are prepared anew.
    reset_ui_state();
    set_maintainer(true);
    copy_option_globals();
    create_text_window();
    check_engine = recording_engine;
    gl_SHOW_ONCE = 1;
    hBig->set_menu_checked(ID_SHOW_ONCE, true);
    // Uses the option up in the middle of the run, as the engine does; the path has to notice the
    // change afterwards and clear the tick set by hand above.
    during_call = [] { gl_SHOW_ONCE = 0; };
    hBigReRight->set_text(u"текст");
    const platform::MenuItem* item = platform::find_menu_item(hBig->menu(), ID_SHOW_ONCE);
    ASSERT_NE(item, nullptr);
    EXPECT_FALSE(item->checked);
}

// The flags are tested in order of precedence: gl_0A is still 1 when gl_0D0A is set, and the
// result is CR LF.
TEST_F(CheckPath, WrittenFilesEndTheirLinesAsTheTextDid) {
    EXPECT_EQ(written_line_ends(), line_ends::as_is);
    gl_0A = 1;
    EXPECT_EQ(written_line_ends(), line_ends::lf);
    gl_0D0A = 1;
    EXPECT_EQ(written_line_ends(), line_ends::cr_lf);
}

TEST_F(CheckPath, PutBackRestoresForeignCharactersOnlyWhenTheCountsAgree) {
    // One 0x7F in the result and one foreign character in the pane agree, so Ω goes back.
    EXPECT_EQ(stressed_back_to_pane("\x7F\xE0`\x88", u"Ωа€"), u"Ωа`€") << "€ is 0x88 in the code";
    // Two foreign characters, Ω and Ψ, but a single 0x7F: there is no telling which was lost, so
    // the 0x7F stays.
    EXPECT_EQ(stressed_back_to_pane("\x7F\xE0`", u"ΩаΨ"), u"\x7Fа`");
    // The pane has Ω, a typed 0x7F and Ψ, and the result has three 0x7F, so they are paired in
    // order and the typed one is replaced by itself.
    EXPECT_EQ(stressed_back_to_pane("\x7F\xE0`\x7F\x7F", u"Ωа\x7FΨ"), u"Ωа`\x7FΨ")
        << "a typed 0x7F keeps its place among the foreign characters";
}

}  // namespace
