// SPDX-License-Identifier: GPL-2.0-or-later
// The windows' handles, none until the windows are made, and their reset.
#include "ui/window_handles.h"

#include "foundation/base/state.h"

// Defines the shared pointers through which the rest of the program reaches its windows, panes and
// controls, and the one routine that resets them. They are plain pointers and own nothing: the
// code that creates a window fills them and the code that closes it must clear them. Each starts
// as nullptr, which the users' is_window test turns into a skipped step. A new handle needs its
// definition here, its extern declaration in the header and a place in reset_window_handles, or it
// keeps its old value over a reset.
platform::Pane* hAddReDictionary = nullptr;
platform::Pane* hAddReLong = nullptr;
platform::Pane* hInfoReBot = nullptr;
platform::Window* hInfo = nullptr;
platform::Pane* hInfoReTop = nullptr;
// create_text_window fills this and the other hBig handles from the control ids of the new window,
// and forget_text_window_handles clears them together before that window is destroyed.
platform::Pane* hBigReRight = nullptr;
platform::Pane* hBigReLeft = nullptr;
platform::Pane* hBigReBot = nullptr;
platform::Window* hBigLabelUp = nullptr;
platform::Window* hBigColoring = nullptr;
// A variable of its own, although it names the same window as hMain: setting hMain to nullptr
// leaves this one as it was.
platform::Window* hAdd = nullptr;
platform::Pane* hAddReShort = nullptr;
platform::Pane* hAddReShortCopy = nullptr;
platform::Pane* hAddReSaved = nullptr;
platform::Pane* hAddReShort3 = nullptr;
platform::Window* hAddSentence = nullptr;
platform::Window* hAddUpdateDefAfterAdd = nullptr;
platform::Window* hMachine = nullptr;
platform::Pane* hMachineRe = nullptr;
platform::Pane* hMachineReFilter = nullptr;
platform::Pane* hBgTextRe = nullptr;
platform::Window* hBgTextLabel = nullptr;
platform::Pane* hAddReHyphen = nullptr;
platform::Pane* hAddReBg = nullptr;
// Follows the live window: create_live_window sets it, and live_window_close and
// main_window_destroy clear it along with hLive.
platform::Pane* hLiveRe = nullptr;
platform::Window* hInput = nullptr;
platform::Pane* hInputRe1 = nullptr;
platform::Pane* hInputRe2 = nullptr;
platform::Pane* hInputReDown = nullptr;
platform::Window* hInputEdit1 = nullptr;
platform::Window* hInputEdit2 = nullptr;
platform::Window* hBgText = nullptr;
platform::Window* hTest = nullptr;
platform::Pane *hTestReTop = nullptr, *hTestReWord = nullptr, *hTestReMid = nullptr,
               *hTestReLeft = nullptr, *hTestReBot = nullptr;
// Each name carries its own star and its own initial value. A name added without the star would
// declare a Window object instead of a pointer.
platform::Window *hTestOk = nullptr, *hTestNext = nullptr, *hTestNew = nullptr,
                 *hTestClear = nullptr, *hTestFrom = nullptr, *hTestTo = nullptr,
                 *hTestLabel = nullptr, *hTestResult = nullptr, *hTestEmpty = nullptr,
                 *hTestShow = nullptr, *hTestLabelCt = nullptr, *hTestEmptyAll = nullptr,
                 *hTestShowAll = nullptr, *hTestLabelCtAll = nullptr, *hTestCorrectOnly = nullptr,
                 *hTestCons = nullptr, *hTestShort = nullptr, *hTestLabel4 = nullptr,
                 *hTestRepeatEasy = nullptr, *hTestRepeatSession = nullptr, *hTestHard = nullptr,
                 *hTestSound = nullptr, *hTestRetestHard = nullptr, *hTestBlind = nullptr,
                 *hTestBlindEn = nullptr, *hTestPreset = nullptr, *hTestFind = nullptr,
                 *hTestInfo = nullptr, *hTestLabelShow = nullptr, *hTestLabelMin = nullptr,
                 *hTestClock = nullptr, *hTestClock2 = nullptr, *hTestClock3 = nullptr,
                 *hTestClock4 = nullptr, *hTestAuto = nullptr, *hTestSeconds = nullptr,
                 *hTestBulkForced = nullptr, *hTestRtfLimited = nullptr, *hTestClemma = nullptr,
                 *hTestShowTrans = nullptr, *hTestShowMoreTrans = nullptr, *hTestShowRtf = nullptr,
                 *hTestLabelBot = nullptr;
platform::Window* hRepl = nullptr;
platform::Window* hReplCopy = nullptr;
platform::Pane* hReplReFind = nullptr;

// The handles go to restart in batches that mix panes and windows, and the batches follow no
// window strictly: hMachineRe is listed with the text window's handles, for instance. When adding
// a handle, search the whole list first. The windows themselves are not closed here;
// reset_window_state does that for those it owns.
void reset_window_handles() {
    restart(hAddReDictionary, hAddReLong, hInfoReBot);
    restart(hBigReRight, hBigReLeft, hBigReBot, hBigLabelUp, hBigColoring, hAdd, hAddReShort,
            hAddReShortCopy, hAddReSaved, hAddReShort3, hAddSentence, hMachineRe);
    restart(hAddUpdateDefAfterAdd, hMachine, hMachineReFilter, hBgTextRe);
    restart(hAddReHyphen, hAddReBg, hLiveRe, hInput, hInputRe1, hInputRe2, hInputReDown,
            hInputEdit1, hInputEdit2);
    restart(hBgText, hBgTextLabel, hRepl, hReplCopy, hReplReFind);
    restart(hInfo, hInfoReTop);
    restart(hTest, hTestReTop, hTestReWord, hTestReMid, hTestReLeft, hTestReBot, hTestOk, hTestNext,
            hTestNew, hTestClear, hTestFrom, hTestTo, hTestLabel, hTestResult, hTestEmpty,
            hTestShow);
    restart(hTestLabelCt, hTestEmptyAll, hTestShowAll, hTestLabelCtAll, hTestCorrectOnly, hTestCons,
            hTestShort, hTestLabel4, hTestRepeatEasy, hTestRepeatSession, hTestHard, hTestSound,
            hTestRetestHard, hTestBlind, hTestBlindEn, hTestPreset, hTestFind, hTestInfo);
    restart(hTestLabelShow, hTestLabelMin, hTestClock, hTestClock2, hTestClock3, hTestClock4,
            hTestAuto, hTestSeconds, hTestBulkForced, hTestRtfLimited, hTestClemma, hTestShowTrans,
            hTestShowMoreTrans, hTestShowRtf, hTestLabelBot);
}
