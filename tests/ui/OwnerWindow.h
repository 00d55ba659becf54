#pragma once

#include <QRect>
#include <QScreen>
#include <QTest>
#include <QWidget>

namespace quorvel::testing {

/// The window a dialog belongs to, shown or not yet shown, away from the
/// screen's centre. A dialog centres on the screen that shows its owner,
/// whether the owner is on screen yet or not.
class OwnerWindow {
public:
    /// The rows of a test that runs with the owner shown and not yet shown.
    static void addRows()
    {
        QTest::addColumn<bool>("ownerShown");
        QTest::newRow("owner shown: on the owner's screen, not over the owner") << true;
        QTest::newRow("owner not shown yet: on the owner's screen") << false;
    }

    explicit OwnerWindow(bool shown) : m_shown(shown)
    {
        m_widget.setGeometry(30, 40, 600, 420);
        if (shown)
            m_widget.show();
    }

    QWidget* widget() { return &m_widget; }

    /// False when the owner was to be shown but never reached the screen.
    bool ready() { return !m_shown || QTest::qWaitForWindowExposed(&m_widget); }

    /// The area whose centre the dialog's centre must meet.
    QRect anchor() const { return m_widget.screen()->availableGeometry(); }

private:
    bool m_shown;
    QWidget m_widget;
};

}  // namespace quorvel::testing
