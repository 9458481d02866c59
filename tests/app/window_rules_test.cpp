// SPDX-License-Identifier: MIT
// Which windows the main window owns (on Windows, one taskbar button and the
// dialogs above it): what is shown without an owner of its own once the main
// window is there, but not the first-run dialog, not a window that has an
// owner, not a menu, and nothing while the main window is hidden.
#include "desktop/window_rules.h"

#include <QDialog>
#include <QMenu>
#include <QMessageBox>
#include <QWindow>
#include <QtTest>

namespace {

QWindow* ownerOf(QWidget* window)
{
    return window->windowHandle() != nullptr ? window->windowHandle()->transientParent() : nullptr;
}

} // namespace

class WindowRulesTest : public QObject {
    Q_OBJECT

private slots:
    void windowsShownAfterTheMainWindowAreOwnedByIt()
    {
        QWidget main(nullptr, Qt::Window | Qt::FramelessWindowHint);
        QDialog first;
        ownDialogs(&main, &first);
        // Before the main window has a native window there is nothing to own by.
        QDialog early;
        early.show();
        QCOMPARE(ownerOf(&early), nullptr);
        early.hide();

        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        first.show();
        QDialog dialog;
        dialog.setWindowModality(Qt::ApplicationModal);
        dialog.show();
        QWidget plain(nullptr, Qt::Window);
        plain.show();
        QMessageBox box(QMessageBox::Critical, QStringLiteral("Quorvel"), QStringLiteral("text"),
                        QMessageBox::Ok, &dialog);
        box.show();
        QMenu menu;
        menu.addAction(QStringLiteral("item"));
        menu.popup(QPoint(10, 10));
        early.show();

        QCOMPARE(ownerOf(&dialog), main.windowHandle());
        QCOMPARE(ownerOf(&plain), main.windowHandle());
        QCOMPARE(ownerOf(&early), main.windowHandle());
        QCOMPARE(ownerOf(&first), nullptr);
        QCOMPARE(ownerOf(&box), dialog.windowHandle());
        QCOMPARE(ownerOf(&menu), nullptr);
        QCOMPARE(ownerOf(&main), nullptr);
        menu.close();
    }

    // In the notification area the main window has no taskbar button to
    // lend: an error box shown then keeps a button of its own.
    void nothingIsOwnedByAHiddenMainWindow()
    {
        QWidget main(nullptr, Qt::Window | Qt::FramelessWindowHint);
        ownDialogs(&main, nullptr);
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        main.hide();
        QMessageBox box(QMessageBox::Critical, QStringLiteral("Quorvel"), QStringLiteral("text"),
                        QMessageBox::Ok);
        box.show();
        QCOMPARE(ownerOf(&box), nullptr);

        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        QDialog dialog;
        dialog.show();
        QCOMPARE(ownerOf(&dialog), main.windowHandle());
    }
};

QTEST_MAIN(WindowRulesTest)
#include "window_rules_test.moc"
