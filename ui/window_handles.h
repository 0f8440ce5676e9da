// SPDX-License-Identifier: GPL-2.0-or-later
// ui/window_handles.h: the windows, panes and controls the windows hold once they are made.
#pragma once
#include "foundation/base/program_windows.h"
#include "platform/pane.h"
#include "platform/program_windows.h"
#include "platform/window.h"
#include <memory>
#include <string_view>

// Set by start-up and the windows as they are made; nullptr (and any destroyed window) fails the
// handle test, and routines that name such a window skip it.
// The main window, owner of some error boxes (the platform's main_window).
inline platform::Window*& hMain = platform::main_window();
extern platform::Pane* hAddReDictionary;  // the main window's dictionary pane
extern platform::Pane* hAddReLong;        // the main window's long text pane
extern platform::Pane* hInfoReBot;        // the information window's bottom pane
extern platform::Window* hInfo;           // the information window
extern platform::Pane* hInfoReTop;        // the information window's top pane
// The text window (the platform's text_window); its control 1179 is the status line.
inline platform::Window*& hBig = platform::text_window();
// The text window's panes and controls: its text pane (control 1171), result pane (1170), bottom
// pane (1173), status line (1179), upper label (1276) and the check box that colours the text.
extern platform::Pane* hBigReRight;
extern platform::Pane* hBigReLeft;
extern platform::Pane* hBigReBot;
// The status line is the platform's: show_status_line writes there.
inline platform::Window*& hBigLabel = platform::status_window();
extern platform::Window* hBigLabelUp;
extern platform::Window* hBigColoring;
// The main window itself as the dictionary window (the same window as hMain), its lookup box, the
// copy of the lookup box the word lookup checks, the saved and third short panes, and the check
// box that lets the lookup box check whole sentences.
extern platform::Window* hAdd;
extern platform::Pane* hAddReShort;
extern platform::Pane* hAddReShortCopy;
extern platform::Pane* hAddReSaved;
extern platform::Pane* hAddReShort3;
extern platform::Window* hAddSentence;
// The main window's check box that has the definition pane emptied before each English lookup
// of a word just added (none: not ticked).
extern platform::Window* hAddUpdateDefAfterAdd;
// The main window's hyphenation pane, and its paradigm pane (the paradigms of a looked-up word).
extern platform::Pane* hAddReHyphen;
extern platform::Pane* hAddReBg;
// The live window's pane, which shows each English entry line as it is written.
extern platform::Pane* hLiveRe;
// The Input dialog, its panes (first lemma, second lemma, preview) and its two edit boxes (type
// names), whose caption is their text.
extern platform::Window* hInput;
extern platform::Pane* hInputRe1;
extern platform::Pane* hInputRe2;
extern platform::Pane* hInputReDown;
extern platform::Window* hInputEdit1;
extern platform::Window* hInputEdit2;
// The machine-translation window, its pane and its filter pane (a word the written sentences
// must hold); none until that window is made.
extern platform::Window* hMachine;
extern platform::Pane* hMachineRe;
extern platform::Pane* hMachineReFilter;
// The Bulgarian-text window and its text pane (token array sen_floor2..sen_nd2); none until that
// window is made.
extern platform::Window* hBgText;
extern platform::Pane* hBgTextRe;
// Its status line (control 1304); its filter box is its control 1301.
extern platform::Window* hBgTextLabel;
// The vocabulary test window and its controls, fetched when it opens; none while it is closed
// (its control 1336 shows the stage of a corpus search).
// Its five panes: the history, the word, the answer box, the left and the bottom pane.
extern platform::Window* hTest;
extern platform::Pane *hTestReTop, *hTestReWord, *hTestReMid, *hTestReLeft, *hTestReBot;
// Buttons, edit boxes, labels, check boxes and clocks, in the order of the window's controls.
extern platform::Window *hTestOk, *hTestNext, *hTestNew, *hTestClear, *hTestFrom, *hTestTo,
    *hTestLabel, *hTestResult, *hTestEmpty, *hTestShow, *hTestLabelCt, *hTestEmptyAll,
    *hTestShowAll, *hTestLabelCtAll, *hTestCorrectOnly, *hTestCons, *hTestShort, *hTestLabel4,
    *hTestRepeatEasy, *hTestRepeatSession, *hTestHard, *hTestSound, *hTestRetestHard, *hTestBlind,
    *hTestBlindEn, *hTestPreset, *hTestFind, *hTestInfo, *hTestLabelShow, *hTestLabelMin,
    *hTestClock, *hTestClock2, *hTestClock3, *hTestClock4, *hTestAuto, *hTestSeconds,
    *hTestBulkForced, *hTestRtfLimited, *hTestClemma, *hTestShowTrans, *hTestShowMoreTrans,
    *hTestShowRtf, *hTestLabelBot;
// The find-and-replace window, its "Copy" check box (a word looked up in the text pane goes to
// the find pane when ticked) and its find pane.
extern platform::Window* hRepl;
extern platform::Window* hReplCopy;
extern platform::Pane* hReplReFind;
// The pane the context-menu, speech and copy commands act on.
inline platform::Window*& hReFocus = platform::focus_of_record();
// The splash window of start-up; reset() closes it.
inline std::unique_ptr<platform::Window>& hStart = platform::splash_window();

// Forgets every handle above (the platform's program windows are forgotten with the base state).
void reset_window_handles();
