// SPDX-License-Identifier: GPL-2.0-or-later
// RTF out of the Qt pane and back in keeps a coloured Cyrillic text.
#include <QTextEdit>
#include <gtest/gtest.h>

#include "foundation/panes/rtf.h"
#include "platform/qt/qt_pane.h"
#include "tests/support/qt_app.h"

namespace {

// Colours two words in one Qt pane, writes its content as RTF, reads that into a second, fresh
// pane and expects the same text and formats there.
TEST(RtfQtPane, ColouredCyrillicTextSurvivesRtfOutAndBackIn) {
    test::ensure_qt_app();
    QTextEdit edit;
    platform::QtPane pane(&edit);
    pane.set_text(u"Жълта ябълка\rзелена круша");
    platform::CharFormat red;
    red.colour = 0x0000FF;
    red.bold = true;
    platform::CharFormat green;
    green.colour = 0x007F00;
    green.offset = 100;
    pane.set_format(0, 5, platform::FORMAT_COLOUR | platform::FORMAT_BOLD, red);
    // The line end at 12 counts as one character, so the second line starts at 13 and its first
    // word ends before 19. The format_at checks below fall inside the two coloured words.
    pane.set_format(13, 19, platform::FORMAT_COLOUR | platform::FORMAT_OFFSET, green);
    const platform::RichText before = pane.rich_text();

    const std::string rtf = rich_text_to_rtf(before);
    QTextEdit other;
    platform::QtPane again(&other);
    again.set_rich_text(rtf_to_rich_text(rtf));
    EXPECT_EQ(again.rich_text(), before);
    EXPECT_EQ(again.format_at(2), red);
    EXPECT_EQ(again.format_at(14), green);
}

}  // namespace
