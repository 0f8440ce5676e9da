// SPDX-License-Identifier: GPL-2.0-or-later
// tests/support/qt_pane_holder.h: a Qt pane in a shown, headless editor, for the suites that run
// on both halves.
#pragma once
#include <QCoreApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QTest>
#include <QTextCursor>
#include <QUrl>
#include <QTextEdit>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/qt/qt_pane.h"
#include "tests/support/qt_app.h"

namespace test {

struct QtPaneTraits {
    struct Holder {
        Holder() {
            ensure_qt_app();
            edit = std::make_unique<platform::PaneEditor>();
            edit->resize(400, 200);
            edit->show();
            qt = std::make_unique<platform::QtPane>(edit.get());
        }
        std::unique_ptr<platform::PaneEditor> edit;
        std::unique_ptr<platform::QtPane> qt;
        platform::Pane& pane() { return *qt; }
    };
    static void type(Holder& h, std::u16string_view text) {
        QTest::keyClicks(h.edit.get(), QString(reinterpret_cast<const QChar*>(text.data()),
                                               static_cast<qsizetype>(text.size())));
    }
    // A left click on the character at pos, where the editor draws it.
    static void click(Holder& h, std::int32_t pos) {
        QTextCursor c(h.edit->document());
        c.setPosition(pos);
        const QRect r = h.edit->cursorRect(c);
        QTest::mouseClick(h.edit->viewport(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(r.x() + 1, r.center().y()));
    }
    static void double_click(Holder& h, std::int32_t pos) {
        QTextCursor c(h.edit->document());
        c.setPosition(pos);
        const QRect r = h.edit->cursorRect(c);
        const QPoint at(r.x() + 1, r.center().y());
        QTest::mouseClick(h.edit->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseDClick(h.edit->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        // A real double click ends with the second release, which mouseDClick leaves out.
        QTest::mouseRelease(h.edit->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    }
    static void drop_files(Holder& h, const std::vector<std::u16string>& paths) {
        QMimeData data;
        QList<QUrl> urls;
        for (const std::u16string& p : paths)
            urls.push_back(QUrl::fromLocalFile(QString(reinterpret_cast<const QChar*>(p.data()),
                                                       static_cast<qsizetype>(p.size()))));
        data.setUrls(urls);
        // The drop goes to the widget that accepted the drag's entry.
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(h.edit->viewport(), &enter);
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(h.edit->viewport(), &drop);
    }
};

}  // namespace test
