// Lays the main window out at the size of the screen it runs on, in English and
// in German, and checks what a person would see: no two texts lie over each
// other, and no text is wider than the room its widget gives it. CTest runs it
// on an 800 × 600 screen and on a 1920 × 1080 screen at twice the scale
// (960 × 540 logical pixels).

#include "StartedWindow.h"
#include "resources/Translations.h"
#include "ui/ElidedLabel.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QTabBar>
#include <QTextEdit>
#include <QToolButton>

namespace {

const QByteArray kCatalogue =
    "<wai version=\"2.0\" linkprefix=\"https://example.org/\">"
    "<cp id=\"1.1.1\" priority=\"A\" name=\"one.html\">Text alternatives for every picture</cp>"
    "<cp id=\"1.2.1\" priority=\"AA\" name=\"two.html\">Captions</cp></wai>";

/// A text as a widget shows it: a "&" before a letter marks an access key.
QString shown(QString text)
{
    static const QRegularExpression accessKey(QStringLiteral("&(?!&)"));
    return text.remove(accessKey);
}

/// What of \a widget is on the window: its rectangle, clipped by every
/// ancestor (a scroll area's viewport hides what is scrolled away).
QRect visibleRect(const QWidget* widget, QRect local = {})
{
    QRect visible = (local.isNull() ? widget->rect() : local).translated(widget->mapTo(widget->window(), QPoint()));
    for (const QWidget* ancestor = widget->parentWidget(); ancestor && !ancestor->isWindow();
         ancestor = ancestor->parentWidget())
        visible &= ancestor->rect().translated(ancestor->mapTo(widget->window(), QPoint()));
    return visible;
}

QString describe(const QWidget* widget, const QString& text)
{
    return QStringLiteral("%1 \"%2\"").arg(widget->objectName().isEmpty() ? widget->metaObject()->className()
                                                                         : widget->objectName(),
                                           text);
}

/// A text that does not fit its room, described; empty when it fits.
QString cutText(const QWidget* widget, const QString& text, int room)
{
    const int needed = widget->fontMetrics().horizontalAdvance(text);
    if (text.isEmpty() || needed <= room)
        return {};
    return describe(widget, text) + QStringLiteral(" needs %1 pixels, has %2").arg(needed).arg(room);
}

QString cutLabel(const QLabel* label)
{
    if (label->text().isEmpty() || label->textFormat() == Qt::RichText)
        return {};
    if (label->wordWrap()) {
        const int needed = label->heightForWidth(label->width());
        return needed <= label->height() ? QString()
                                         : describe(label, label->text())
                                               + QStringLiteral(" needs %1 pixels of height, has %2")
                                                     .arg(needed)
                                                     .arg(label->height());
    }
    const QString text = label->buddy() ? shown(label->text()) : label->text();
    const int room = label->contentsRect().width() - 2 * label->margin() - std::max(0, label->indent());
    if (label->fontMetrics().height() > label->contentsRect().height())
        return describe(label, text) + QStringLiteral(" is cut at the top or bottom");
    return cutText(label, text, room);
}

QString cutButton(const QAbstractButton* button)
{
    const QString text = shown(button->text());
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = text;
    const QStyle* style = button->style();
    if (qobject_cast<const QCheckBox*>(button))
        return cutText(button, text, style->subElementRect(QStyle::SE_CheckBoxContents, &option, button).width());
    if (qobject_cast<const QRadioButton*>(button))
        return cutText(button, text,
                       style->subElementRect(QStyle::SE_RadioButtonContents, &option, button).width());
    // A push button's caption needs the margin and frames that the style's
    // size hint keeps around it (not the least width some styles add to it).
    if (qobject_cast<const QPushButton*>(button))
        return cutText(button, text,
                       button->width() - style->pixelMetric(QStyle::PM_ButtonMargin, &option, button)
                           - 2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, button));
    // A tool button's caption is drawn within its frame.
    const int frame = style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
    return cutText(button, text, button->width() - 2 * frame);
}

QStringList cutTabs(const QTabBar* tabs)
{
    QStringList cut;
    const int padding = tabs->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, tabs);
    for (int i = 0; i < tabs->count(); ++i)
        if (const QString problem = cutText(tabs, tabs->tabText(i), tabs->tabRect(i).width() - padding);
            !problem.isEmpty())
            cut << problem;
    return cut;
}

QRect groupTitleRect(const QGroupBox* group)
{
    QStyleOptionGroupBox option;
    option.initFrom(group);
    option.text = group->title();
    option.subControls = QStyle::SC_GroupBoxLabel;
    option.textAlignment = group->alignment();
    return group->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, group);
}

/// A widget's area that holds text, in window coordinates.
struct TextArea {
    const QWidget* owner;
    QString name;
    QRect area;
};

bool related(const QWidget* a, const QWidget* b) { return a == b || a->isAncestorOf(b) || b->isAncestorOf(a); }

struct Findings {
    QList<TextArea> areas;
    QStringList problems;
};

Findings inspect(QWidget* window)
{
    Findings found;
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (!widget->isVisible() || widget->window() != window)
            continue;
        QString problem;
        QString text;
        QRect local;
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            problem = cutLabel(label);
            text = label->text();
        } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            problem = cutButton(button);
            text = button->text();
        } else if (auto* tabs = qobject_cast<QTabBar*>(widget)) {
            found.problems << cutTabs(tabs);
            text = tabs->tabText(0);
        } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
            // The style fits the title's rectangle to the title; the group's edge may cut it.
            local = groupTitleRect(group);
            text = group->title();
            if (!group->rect().contains(local))
                problem = describe(group, text) + QStringLiteral(" is cut at the group's edge");
        } else if (!qobject_cast<QLineEdit*>(widget) && !qobject_cast<QComboBox*>(widget)
                   && !qobject_cast<QAbstractItemView*>(widget) && !qobject_cast<QTextEdit*>(widget)) {
            continue;
        }
        if (!problem.isEmpty())
            found.problems << problem;
        const QRect area = visibleRect(widget, local);
        if (!area.isEmpty())
            found.areas.append({widget, describe(widget, text), area});
    }
    for (qsizetype i = 0; i < found.areas.size(); ++i)
        for (qsizetype j = i + 1; j < found.areas.size(); ++j) {
            const TextArea& a = found.areas[i];
            const TextArea& b = found.areas[j];
            // A group's title is checked against the group's contents, not against its own frame.
            if (a.area.intersects(b.area) && !related(a.owner, b.owner))
                found.problems << QStringLiteral("%1 overlaps %2").arg(a.name, b.name);
        }
    return found;
}

bool germanInstalled = false;

}  // namespace

class WindowLayoutTest : public QObject {
    Q_OBJECT

private slots:
    void noTextIsCutOrCovered_data();
    void noTextIsCutOrCovered();
};

void WindowLayoutTest::noTextIsCutOrCovered_data()
{
    // German comes last: an installed translation stays for the rest of the run.
    QTest::addColumn<bool>("german");
    QTest::addColumn<bool>("survey");
    QTest::newRow("English, empty window") << false << false;
    QTest::newRow("English, a checkpoint shown") << false << true;
    QTest::newRow("German, empty window") << true << false;
    QTest::newRow("German, a checkpoint shown") << true << true;
}

void WindowLayoutTest::noTextIsCutOrCovered()
{
    QFETCH(bool, german);
    QFETCH(bool, survey);
    if (german && !germanInstalled) {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        QVERIFY(quorvel::installTranslations(QLocale(QLocale::German, QLocale::Germany)));
        germanInstalled = true;
    }
    quorvel::testing::StartedWindow w(kCatalogue);
    QVERIFY(QTest::qWaitForWindowExposed(w.window.get()));
    QApplication::processEvents();  // the window has taken its first place
    const QSize screen = QGuiApplication::primaryScreen()->availableSize();
    w.window->resize(screen);
    QTRY_COMPARE(w.window->size(), screen);
    if (survey) {
        w.button("bNewFile")->click();
        w.prompts.answerInput(true, QStringLiteral("Shop"));
        w.button("bNewSite")->click();
        w.prompts.answerInput(true, QStringLiteral("/index.html"));
        w.button("bAddPage")->click();
        QVERIFY(w.get<QRadioButton>("rgFulfilledItem2")->isVisible());
    }
    QApplication::processEvents();

    const Findings found = inspect(w.window.get());
    QVERIFY2(found.areas.size() >= 20, qPrintable(QString::number(found.areas.size())));
    QVERIFY2(found.problems.isEmpty(), qPrintable(found.problems.join(QStringLiteral("\n"))));

    // A status cut short keeps its whole text for whoever asks.
    const auto* status = w.get<quorvel::ui::ElidedLabel>("StatusProgress");
    QVERIFY(status);
    if (survey) {
        QVERIFY(!status->fullText().isEmpty());
        QCOMPARE(status->accessibleName(), status->fullText());
        if (status->text() != status->fullText())
            QVERIFY(status->toolTip().contains(status->fullText().toHtmlEscaped()));
    }
}

QTEST_MAIN(WindowLayoutTest)
#include "screen_window_layout.moc"
