// SPDX-License-Identifier: GPL-2.0-or-later
#include "ui/phrase_export_command.h"

#include <string>

#include "foundation/base/encoding.h"
#include "platform/message_box.h"
#include "platform/pane.h"
#include "speech/phrase_export.h"
#include "ui/window_handles.h"

// Starts the phrase export with the panes, labels and speech rate it needs. The rate is read from
// the bottom pane by get_bottom_limit2, which also keeps it in gl_bottom_limit2: "-3" gives -3,
// while "11", "abc" or a missing pane gives 6. phrase_export_command passes the selected text, or
// nullptr without a selection.
int get_bottom_limit2(int show) {
    const std::u16string typed = hBigReBot != nullptr ? hBigReBot->text() : std::u16string();
    int value = 6;
    bool taken = false;
    // Four characters keep n at 9999 or less, so it cannot overflow. Leading zeros pass ("0010" is
    // 10), and a lone "-" has no digits and is refused.
    if (!typed.empty() && typed.size() <= 4) {
        std::size_t i = typed[0] == u'-' ? 1 : 0;
        int n = 0;
        bool digits = i < typed.size();
        for (; i < typed.size(); ++i) {
            if (typed[i] < u'0' || typed[i] > u'9') {
                digits = false;
                break;
            }
            n = n * 10 + (typed[i] - u'0');
        }
        if (typed[0] == u'-') n = -n;
        if (digits && n >= -10 && n <= 10) {
            value = n;
            taken = true;
        }
    }
    gl_bottom_limit2 = value;
    if (show == 1) {
        const std::u16string text =
            taken ? u"Скорост: " + cp1251_to_utf16(std::to_string(value))
                  : u"Скорост по подразбиране: " + cp1251_to_utf16(std::to_string(value));
        platform::message_box(hBig, text, u"Info!", platform::MB_ICONINFORMATION);
    }
    return value;
}

void phrase_export_command() {
    phrase_export_windows w;
    w.right = hBigReRight;
    w.left = hBigReLeft;
    w.label = hBigLabel;
    w.cancel_label = hBigLabelUp;
    w.rate = get_bottom_limit2(0);
    if (hBigReRight != nullptr) {
        const platform::Range r = hBigReRight->selection();
        if (r.end > r.start) {
            // The string must live until the call returns, as export_phrases gets a bare pointer
            // into it.
            const std::string selected = utf16_to_cp1251(hBigReRight->text_range(r.start, r.end));
            export_phrases(selected.c_str(), w);
            return;
        }
    }
    export_phrases(nullptr, w);
}
