// SPDX-License-Identifier: GPL-2.0-or-later
// tests/corpus/aligner_windows.h: the aligner's windows as the test has put them into the
// window handles.
#pragma once
#include "corpus/aligner.h"
#include "ui/window_handles.h"

namespace test {

inline aligner_windows aligner_windows_now() {
    return {hBig, hBigReRight, hBgText, hBgTextRe, hBgTextLabel, hMachine, hMachineRe};
}

}  // namespace test
