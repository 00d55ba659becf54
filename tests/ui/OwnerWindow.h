#pragma once

#include <QRect>
#include <QScreen>
#include <QTest>
#include <QWidget>

namespace quorvel::testing {

/// The window a dialog belongs to, shown or not yet shown. A dialog centres
/// over its owner once the owner is on screen, and on the screen before.
class OwnerWindow {
public:
    /// The rows of a test that runs with the owner shown and not yet shown.
    static void addRows()
    {
        QTest::addColumn<bool>("ownerShown");
        QTest::newRow("owner shown: over the owner") << true;
        QTest::newRow("owner not shown yet: on the screen") << false;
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
    QRect anchor() const { return m_shown ? m_widget.geometry() : m_widget.screen()->availableGeometry(); }

private:
    bool m_shown;
    QWidget m_widget;
};

}  // namespace quorvel::testing
