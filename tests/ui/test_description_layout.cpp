// The checkpoint description in the smallest window: a long one scrolls above
// the answers instead of being drawn over them, a short one leaves the answers
// right below it.

#include "StartedWindow.h"
#include "ui/HtmlLabel.h"
#include "ui/fMain.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

namespace {

// The tags are written as entities because the text is placed inside an XML element; reading the
// catalogue turns them back into paragraph markup. Each paragraph is long enough to wrap, so eight
// of them exceed the space the small window has.
QByteArray paragraphs(int count)
{
    QByteArray text;
    for (int i = 1; i <= count; ++i)
        text += "&lt;p&gt;Paragraph " + QByteArray::number(i)
                + ": content that is presented to the user has a text alternative that serves the same "
                  "purpose, except for controls, time-based media, tests, sensory experiences, CAPTCHA and "
                  "decoration, formatting or invisible content, which the assistive technology ignores."
                  "&lt;/p&gt;";
    return text;
}

// Wraps one checkpoint around the description, which goes in as it stands and so must already be
// escaped for XML.
QByteArray catalogue(const QByteArray& description)
{
    return "<wai version=\"2.0\" linkprefix=\"https://example.org/\"><cp id=\"1.1.1\" priority=\"A\" "
           "name=\"one.html\">"
           + description + "</cp></wai>";
}

struct SmallWindow : quorvel::testing::StartedWindow {
    explicit SmallWindow(const QByteArray& description)
        : quorvel::testing::StartedWindow(catalogue(description))
    {
        window->resize(800, 600);
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        button("bNewFile")->click();
        // Each answer is queued before the click whose prompt takes it: the site's name for
        // bNewSite, then the page's address for bAddPage.
        prompts.answerInput(true, QStringLiteral("Shop"));
        button("bNewSite")->click();
        prompts.answerInput(true, QStringLiteral("/index.html"));
        button("bAddPage")->click();
        QApplication::processEvents();  // lets the group lay out the description shown
    }

    QWidget* description() const { return get<QWidget>("lCheck"); }

    /// The part of \a widget that its ancestors leave visible, in window coordinates.
    QRect visibleRect(const QWidget* widget) const
    {
        // Starts with the whole widget and cuts it down by each ancestor's rectangle up to the
        // window. A label 900 pixels high in a viewport 200 pixels high keeps at most 200; one
        // scrolled out of sight leaves an empty rectangle.
        QRect visible(widget->mapTo(window.get(), QPoint(0, 0)), widget->size());
        for (const QWidget* ancestor = widget->parentWidget(); ancestor && ancestor != window.get();
             ancestor = ancestor->parentWidget())
            visible &= QRect(ancestor->mapTo(window.get(), QPoint(0, 0)), ancestor->size());
        return visible;
    }

    // Climbs from the label to the nearest enclosing scroll area; null when there is none.
    QScrollArea* scroller() const
    {
        for (QWidget* w = description()->parentWidget(); w; w = w->parentWidget())
            if (auto* area = qobject_cast<QScrollArea*>(w))
                return area;
        return nullptr;
    }

    QList<QWidget*> controlsBelow() const
    {
        QList<QWidget*> controls{get<QWidget>("rgFulfilled"), get<QWidget>("lPComment"),
                                 get<QWidget>("ePComment")};
        for (const char* name : {"bFirst", "bPrev", "bNext", "bLast"})
            controls.append(get<QWidget>(name));
        return controls;
    }
};

}  // namespace

class DescriptionLayoutTest : public QObject {
    Q_OBJECT

private slots:
    void longDescriptionLeavesTheControlsBelowFree();
    void longDescriptionScrollsToItsEndByKeyboard();
    void shortDescriptionTakesOnlyItsOwnHeight();
};

void DescriptionLayoutTest::longDescriptionLeavesTheControlsBelowFree()
{
    SmallWindow w(paragraphs(8));
    const QRect shown = w.visibleRect(w.description());
    // At least three lines must stay readable, so a layout that squeezes the description away to
    // make room for the answers fails too.
    QVERIFY(shown.height() >= 3 * w.description()->fontMetrics().lineSpacing());
    for (const QWidget* control : w.controlsBelow()) {
        QVERIFY(control->isVisible());
        QVERIFY2(!shown.intersects(w.visibleRect(control)), qPrintable(control->objectName()));
        // Equal sizes mean that no ancestor cuts off any part of the control.
        QVERIFY2(w.visibleRect(control).size() == control->size(), qPrintable(control->objectName()));
    }
}

void DescriptionLayoutTest::longDescriptionScrollsToItsEndByKeyboard()
{
    SmallWindow w(paragraphs(8));
    QScrollArea* area = w.scroller();
    QVERIFY2(area, "the description does not lie in a scroll area");
    QScrollBar* bar = area->verticalScrollBar();
    // Without a range to scroll, value and maximum would both be 0 and the check after the End key
    // would prove nothing.
    QVERIFY(bar->maximum() > 0);
    QVERIFY(bar->isVisible());

    QWidget* label = w.description();
    label->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(label->hasFocus());
    // The key goes to the label, which has the focus, and not to the scroll area around it.
    QTest::keyClick(label, Qt::Key_End);
    QCOMPARE(bar->value(), bar->maximum());
    // The label's last line now lies inside the visible part of the area.
    const int labelBottom = label->mapTo(area->viewport(), QPoint(0, label->height())).y();
    QVERIFY(labelBottom <= area->viewport()->height());
    // The label must also reach down to the viewport's lower edge, within one pixel, so that no
    // blank space shows beneath the text.
    QVERIFY(w.visibleRect(label).bottom() >= w.visibleRect(area->viewport()).bottom() - 1);
    QTest::keyClick(label, Qt::Key_Home);
    QCOMPARE(bar->value(), 0);
    QTest::keyClick(label, Qt::Key_PageDown);
    // Home has just set the bar to 0, so any higher value comes from Page Down.
    QVERIFY(bar->value() > 0);
}

void DescriptionLayoutTest::shortDescriptionTakesOnlyItsOwnHeight()
{
    SmallWindow w("Short.");
    const QRect shown = w.visibleRect(w.description());
    QCOMPARE(shown.size(), w.description()->size());  // nothing of it is cut
    const QRect answers = w.visibleRect(w.get<QWidget>("rgFulfilled"));
    QVERIFY(answers.top() >= shown.bottom());
    // A gap of more than 20 pixels would mean that the description holds on to height it does not
    // use.
    QVERIFY2(answers.top() - shown.bottom() <= 20, "the answers do not follow the description");
    // A short description may lie in a scroll area or not; if it does, there must be nothing to
    // scroll.
    if (QScrollArea* area = w.scroller())
        QCOMPARE(area->verticalScrollBar()->maximum(), 0);
}

QTEST_MAIN(DescriptionLayoutTest)
#include "test_description_layout.moc"
