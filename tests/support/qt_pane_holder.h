// SPDX-License-Identifier: GPL-2.0-or-later
// tests/support/qt_pane_holder.h: a Qt pane in a shown, headless editor, for the suites that run
// on both halves.
#pragma once
#include <QTest>
#include <QTextEdit>

#include <memory>
#include <string_view>

#include "platform/qt/qt_pane.h"
#include "tests/support/qt_app.h"

namespace test {

struct QtPaneTraits {
    struct Holder {
        Holder() {
            ensure_qt_app();
            edit = std::make_unique<QTextEdit>();
            edit->resize(400, 200);
            edit->show();
            qt = std::make_unique<platform::QtPane>(edit.get());
        }
        std::unique_ptr<QTextEdit> edit;
        std::unique_ptr<platform::QtPane> qt;
        platform::Pane& pane() { return *qt; }
    };
    static void type(Holder& h, std::u16string_view text) {
        QTest::keyClicks(h.edit.get(), QString(reinterpret_cast<const QChar*>(text.data()),
                                               static_cast<qsizetype>(text.size())));
    }
};

}  // namespace test
