/*
 * Sends mouse, key, help and context-menu events to a list view and checks what is selected,
 * reported, painted and read aloud. Before each test a fresh three-row list is shown, and the spy
 * on userSelected starts last, so that nothing from the setup is counted. Rows are small pieces of
 * HTML: names pass through entryTextOfName, which keeps typed markup as text, while status marks
 * are put in front as raw image tags. The painting tests use the delegate directly, with a list
 * and model of their own.
 */
#include "ShownToolTip.h"
#include "editing/EntryList.h"
#include "editing/EntryListModel.h"
#include "editing/MiniHtml.h"
#include "ui/EntryListView.h"
#include "ui/MiniHtmlDelegate.h"
#include "ui/PlainToolTip.h"

#include <QAccessible>
#include <QHelpEvent>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QToolTip>

#include <memory>

using quorvel::editing::EntryList;
using quorvel::editing::EntryListModel;
using quorvel::editing::entryTextOfName;
using quorvel::ui::EntryListView;
using quorvel::ui::MiniHtmlDelegate;
using quorvel::ui::testing::shownToolTip;

namespace {

// The number after "idx:" picks an image from the delegate's icons, and the entity becomes U+00A0
// in the plain text. The spelling matters: paintsStatusImageAndSkipsUnknownOne expects the same
// tag without the align attribute to draw no image.
const QString kCompleteMark = QStringLiteral(R"(<img src="idx:0" align="middle">&nbsp;)");
const QString kIncompleteMark = QStringLiteral(R"(<img src="idx:1" align="middle">&nbsp;)");
// Too long for the narrow widths of 80 and 100 pixels used below, so it has to be cut there.
const QString kLongRow = QStringLiteral("Ministry of long names and even longer addresses");

// The point is in viewport coordinates, so events that use it must go to the viewport and not to
// the view.
QPoint centreOfRow(const EntryListView& view, int row)
{
    return view.visualRect(view.model()->index(row, 0)).center();
}

// One flat colour lets a test recognise the image from a single pixel.
QIcon solidIcon(const QColor& colour)
{
    QPixmap pixmap(MiniHtmlDelegate::kImageSize, MiniHtmlDelegate::kImageSize);
    pixmap.fill(colour);
    return QIcon(pixmap);
}

/// Whether any pixel of \a image from column \a fromX on differs from \a background.
bool paintedFrom(const QImage& image, int fromX, QRgb background)
{
    // Columns left of fromX are not looked at. Passing 0 asks whether anything was drawn, and
    // passing a row's width asks whether anything spilled over its right edge.
    for (int y = 0; y < image.height(); ++y) {
        for (int x = fromX; x < image.width(); ++x) {
            if (image.pixel(x, y) != background)
                return true;
        }
    }
    return false;
}

/// Makes \a list hold the rows \a html the way the window's commands fill a
/// list: cleared, then appended to.
void fill(EntryList& list, const QStringList& html)
{
    list.Clear();
    for (const QString& row : html)
        list.Append(row, nullptr);
}

}  // namespace

class TestEntryListView : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void selectionFromCodeIsNotReportedAsUsers();
    void clickReportsRow_data();
    void clickReportsRow();
    void clickBelowRowsReportsNothing();
    void ctrlClickKeepsRowSelected();
    void keyboardMoveReportsRow_data();
    void keyboardMoveReportsRow();
    void rightClickKeepsSelectionAndAsksForMenu();
    void rowsGiveScreenReadersPlainText();
    void textChangedInPlaceKeepsSelection();
    void textChangedInPlaceKeepsScrollPosition();

    void elidedText_data();
    void elidedText();
    void paintingStaysInsideNarrowRow();
    void paintsStatusImageAndSkipsUnknownOne();
    void cutRowShowsPlainTextAsToolTip_data();
    void cutRowShowsPlainTextAsToolTip();
    void namesAreDrawnAndReadAsTyped_data();
    void namesAreDrawnAndReadAsTyped();

private:
    // The view works on this list without owning it, so the list has to outlive the view.
    std::unique_ptr<EntryList> m_list;
    EntryListView* m_view = nullptr;
    // Counts only the selections reported as the user's. Created by init() and deleted by
    // cleanup() for each test.
    QSignalSpy* m_userSelected = nullptr;
};

void TestEntryListView::init()
{
    m_list = std::make_unique<EntryList>();
    m_view = new EntryListView;
    // The list is shown while still empty, so the three rows reach the view as changes to a list
    // it already displays, as they do in the window.
    m_view->showList(m_list.get());
    fill(*m_list, {QStringLiteral("Alpha"), QStringLiteral("Beta"), QStringLiteral("Gamma")});
    m_view->resize(200, 150);
    m_view->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_view));
    // Created last, so that its count is 0 when a test begins.
    m_userSelected = new QSignalSpy(m_view, &EntryListView::userSelected);
}

void TestEntryListView::cleanup()
{
    // Taken down in reverse: the spy watches the view, and the view shows the list.
    delete m_userSelected;
    delete m_view;
    m_list.reset();
}

void TestEntryListView::selectionFromCodeIsNotReportedAsUsers()
{
    m_view->setSelectedRow(1);
    QCOMPARE(m_view->selectedRow(), 1);
    m_view->setSelectedRow(2);
    // Changes the text of the row that is selected at this moment, which must not count as a new
    // selection either.
    m_list->SetText(2, QStringLiteral("Delta"));
    m_view->setSelectedRow(-1);
    QCOMPARE(m_view->selectedRow(), -1);
    m_view->setSelectedRow(0);
    // Refilling clears the list first, so the selection of row 0 is lost and the view reports -1,
    // again without a signal.
    fill(*m_list, {QStringLiteral("Omega")});
    QCOMPARE(m_view->selectedRow(), -1);
    QCOMPARE(m_userSelected->count(), 0);
}

void TestEntryListView::clickReportsRow_data()
{
    QTest::addColumn<int>("selectedBefore");
    QTest::addColumn<int>("clickedRow");
    QTest::newRow("row when nothing is selected") << -1 << 2;
    QTest::newRow("other row") << 0 << 1;
    // Here the selection does not change, yet the click must still be reported.
    QTest::newRow("the row already selected") << 1 << 1;
}

void TestEntryListView::clickReportsRow()
{
    QFETCH(int, selectedBefore);
    QFETCH(int, clickedRow);
    m_view->setSelectedRow(selectedBefore);
    QTest::mouseClick(m_view->viewport(), Qt::LeftButton, {}, centreOfRow(*m_view, clickedRow));
    QCOMPARE(m_view->selectedRow(), clickedRow);
    // Exactly one signal for each click, even if the row was selected before; a second one would
    // make the receiver act twice.
    QCOMPARE(m_userSelected->count(), 1);
    QCOMPARE(m_userSelected->first().first().toInt(), clickedRow);
}

void TestEntryListView::clickBelowRowsReportsNothing()
{
    m_view->setSelectedRow(1);
    // Three short rows do not fill the 150 pixels of height, so a point 5 pixels above the lower
    // edge lies on no row.
    QTest::mouseClick(m_view->viewport(), Qt::LeftButton, {}, QPoint(20, m_view->viewport()->height() - 5));
    QCOMPARE(m_view->selectedRow(), 1);
    QCOMPARE(m_userSelected->count(), 0);
}

void TestEntryListView::ctrlClickKeepsRowSelected()
{
    m_view->setSelectedRow(1);
    // In Qt's single selection a Ctrl click on the selected row deselects it by default; this view
    // has to keep it and report it as an ordinary click.
    QTest::mouseClick(m_view->viewport(), Qt::LeftButton, Qt::ControlModifier, centreOfRow(*m_view, 1));
    QCOMPARE(m_view->selectedRow(), 1);
    QCOMPARE(m_userSelected->count(), 1);
}

void TestEntryListView::keyboardMoveReportsRow_data()
{
    QTest::addColumn<int>("selectedBefore");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("reported");  // -1: nothing reported
    QTest::newRow("Down to next row") << 0 << int(Qt::Key_Down) << 1;
    QTest::newRow("Up to previous row") << 2 << int(Qt::Key_Up) << 1;
    // With nothing selected, Down must land on row 0 and not on row 1.
    QTest::newRow("Down from nothing selects first row") << -1 << int(Qt::Key_Down) << 0;
    QTest::newRow("End to last row") << 0 << int(Qt::Key_End) << 2;
    // There is no row 3, so the selection stays at 2 and no signal is sent.
    QTest::newRow("Down on last row moves nowhere") << 2 << int(Qt::Key_Down) << -1;
}

void TestEntryListView::keyboardMoveReportsRow()
{
    QFETCH(int, selectedBefore);
    QFETCH(int, key);
    QFETCH(int, reported);
    m_view->setSelectedRow(selectedBefore);
    // The user tabs into the list: the view then makes a row current without
    // selecting it, which must not make Down skip the first row.
    m_view->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_view));
    // The focus is given up first, so that setFocus causes a real focus change with the Tab
    // reason.
    m_view->clearFocus();
    m_view->setFocus(Qt::TabFocusReason);
    QTest::keyClick(m_view, Qt::Key(key));
    // A key that moves nowhere must leave both the signal count and the selection as they were.
    if (reported < 0) {
        QCOMPARE(m_userSelected->count(), 0);
        QCOMPARE(m_view->selectedRow(), selectedBefore);
        return;
    }
    QCOMPARE(m_view->selectedRow(), reported);
    QCOMPARE(m_userSelected->count(), 1);
    QCOMPARE(m_userSelected->first().first().toInt(), reported);
}

void TestEntryListView::rightClickKeepsSelectionAndAsksForMenu()
{
    QSignalSpy menuRequests(m_view, &EntryListView::contextMenuRequested);
    m_view->setSelectedRow(0);
    const QPoint onOtherRow = centreOfRow(*m_view, 2);
    QTest::mouseClick(m_view->viewport(), Qt::RightButton, {}, onOtherRow);
    // The window system turns the right click into this event.
    const QPoint global = m_view->viewport()->mapToGlobal(onOtherRow);
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, onOtherRow, global);
    QCoreApplication::sendEvent(m_view->viewport(), &menuEvent);

    // The click was on row 2, but row 0 stays selected and no selection is reported.
    QCOMPARE(m_view->selectedRow(), 0);
    QCOMPARE(m_userSelected->count(), 0);
    QCOMPARE(menuRequests.count(), 1);
    // The signal carries the global position, ready for placing a menu, and not the viewport
    // position.
    QCOMPARE(menuRequests.first().first().toPoint(), global);
}

void TestEntryListView::rowsGiveScreenReadersPlainText()
{
    fill(*m_list,
         {kCompleteMark + QStringLiteral("Home"), entryTextOfName(QStringLiteral("<b>Big</b> & small"))});
    const QModelIndex marked = m_view->model()->index(0, 0);
    // The mark is spoken as the word "complete" followed by a blank, and the tag itself does not
    // appear.
    QCOMPARE(marked.data(Qt::AccessibleTextRole).toString(), QStringLiteral("complete Home"));
    // The display role keeps the HTML, which the delegate needs to find the image.
    QCOMPARE(marked.data(Qt::DisplayRole).toString(), kCompleteMark + QStringLiteral("Home"));

    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(m_view);
    QVERIFY(list);
    QStringList spoken;
    for (int child = 0; child < list->childCount(); ++child)
        spoken << list->child(child)->text(QAccessible::Name);
    // Looks for the names among all accessible children and does not compare the whole list, since
    // a view may expose children other than its rows.
    QVERIFY2(spoken.contains(QStringLiteral("complete Home")), qPrintable(spoken.join(u'|')));
    QVERIFY2(spoken.contains(QStringLiteral("<b>Big</b> & small")), qPrintable(spoken.join(u'|')));
}

void TestEntryListView::textChangedInPlaceKeepsSelection()
{
    m_view->setSelectedRow(1);
    m_list->SetText(1, kCompleteMark + QStringLiteral("Beta"));
    QCOMPARE(m_view->selectedRow(), 1);
    QCOMPARE(m_view->rows(), QStringList({QStringLiteral("Alpha"), kCompleteMark + QStringLiteral("Beta"),
                                          QStringLiteral("Gamma")}));
    // The accessible text follows the change too, so a reader hears the new state of the row.
    QCOMPARE(m_view->model()->index(1, 0).data(Qt::AccessibleTextRole).toString(),
             QStringLiteral("complete Beta"));
}

void TestEntryListView::textChangedInPlaceKeepsScrollPosition()
{
    QStringList many;
    // Sixty rows are far more than a view 150 pixels high can show, so selecting row 40 has to
    // scroll.
    for (int row = 0; row < 60; ++row)
        many << QStringLiteral("Row %1").arg(row);
    fill(*m_list, many);
    m_view->setSelectedRow(40);
    const int scrolled = m_view->verticalScrollBar()->value();
    QVERIFY(scrolled > 0);
    // Attached after the fill, so only resets caused by the two text changes count. A reset would
    // make the view lose its selection and its scroll position.
    QSignalSpy resets(m_view->model(), &QAbstractItemModel::modelReset);

    m_list->SetText(40, kCompleteMark + QStringLiteral("Row 40"));
    m_list->SetText(41, kIncompleteMark + QStringLiteral("Row 41"));
    // Lets layout work that the view has put off run now, as it could still move the scroll bar.
    QCoreApplication::processEvents();

    QCOMPARE(resets.count(), 0);
    QCOMPARE(m_view->verticalScrollBar()->value(), scrolled);
    QCOMPARE(m_view->selectedRow(), 40);
    QCOMPARE(m_view->rows().at(41), kIncompleteMark + QStringLiteral("Row 41"));
}

void TestEntryListView::elidedText_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("fullText");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("cut");
    const QString longPlain = QStringLiteral("Ministry of long names and even longer addresses");
    QTest::newRow("short row unchanged") << QStringLiteral("Home") << QStringLiteral("Home") << 200 << false;
    QTest::newRow("cut inside plain text") << longPlain << longPlain << 120 << true;
    QTest::newRow("cut near the start") << longPlain << longPlain << 40 << true;
    // The image adds nothing to the plain text, but the entity after it does: the full text starts
    // with U+00A0.
    QTest::newRow("marked row cut") << kCompleteMark + longPlain << QChar(0x00A0) + longPlain << 100 << true;
    const QString markup =
        QStringLiteral("<b>Ministry</b> &amp; <i>long</i> names and even longer addresses");
    // The name was typed with tags and an entity, so the cut text has to be a beginning of exactly
    // those characters.
    QTest::newRow("markup cut as typed") << entryTextOfName(markup) << markup << 120 << true;
}

void TestEntryListView::elidedText()
{
    QFETCH(QString, html);
    QFETCH(QString, fullText);
    QFETCH(int, width);
    QFETCH(bool, cut);
    QFont font;
    // A size in pixels keeps the widths in the data independent of the screen's resolution.
    font.setPixelSize(12);
    const QString shown = MiniHtmlDelegate::elidedPlainText(html, font, width);
    if (!cut) {
        QCOMPARE(shown, fullText);
        return;
    }
    // U+2026 is the ellipsis that marks a cut text.
    QVERIFY2(shown.endsWith(QChar(0x2026)), qPrintable(shown));
    const QString kept = shown.chopped(1);
    // What remains without the ellipsis must be a true beginning of the full text. trimmed() also
    // removes U+00A0, so a marked row that kept only the blank after its image would fail.
    QVERIFY2(!kept.trimmed().isEmpty() && fullText.startsWith(kept), qPrintable(shown));
    const auto layout = MiniHtmlDelegate::layoutRow(html, font, width, 2);
    QVERIFY(layout.elided);
    QVERIFY(!layout.pieces.empty());
    // The right edge of the last piece has to lie inside the row, with the ellipsis counted.
    QVERIFY(layout.pieces.back().x + layout.pieces.back().width <= width);
}

void TestEntryListView::paintingStaysInsideNarrowRow()
{
    const QRgb background = qRgb(255, 255, 255);
    // The image is 300 pixels wide and the row only 80, so columns 80 to 299 show any drawing
    // beyond the row.
    QImage image(300, 24, QImage::Format_RGB32);
    image.fill(background);
    EntryList list;
    list.Append(kLongRow, nullptr);
    EntryListModel model;
    model.setList(&list);
    MiniHtmlDelegate delegate({solidIcon(Qt::red)});
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 80, 24);
    option.state = QStyle::State_Enabled;
    option.palette.setColor(QPalette::Text, Qt::black);
    QPainter painter(&image);
    delegate.paint(&painter, option, model.index(0, 0));
    painter.end();

    // Without this check, a delegate that painted nothing at all would pass the next one.
    QVERIFY2(paintedFrom(image, 0, background), "the row drew nothing");
    QVERIFY2(!paintedFrom(image, 80, background), "the row drew beyond its width");
}

void TestEntryListView::paintsStatusImageAndSkipsUnknownOne()
{
    const QRgb background = qRgb(255, 255, 255);
    EntryList list;
    list.Append(kCompleteMark, nullptr);
    list.Append(kIncompleteMark, nullptr);  // no second image here
    list.Append(QStringLiteral(R"(<img src="idx:0">&nbsp;Shop)"), nullptr);
    EntryListModel model;
    model.setList(&list);
    // One icon only: "idx:0" finds it, while "idx:1" points past the end and must be skipped.
    MiniHtmlDelegate delegate({solidIcon(Qt::red)});
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 100, 24);
    option.state = QStyle::State_Enabled;

    QImage image(100, 24, QImage::Format_RGB32);
    for (int row = 0; row < 3; ++row) {
        image.fill(background);
        QPainter painter(&image);
        delegate.paint(&painter, option, model.index(row, 0));
        painter.end();
        const bool drewRed = image.pixel(12, 12) == qRgb(255, 0, 0);
        // Red is expected for row 0 alone. Row 1 has no icon for its index, and row 2 lacks the
        // align attribute and so is not the exact mark.
        QCOMPARE(drewRed, row == 0);
    }
}

void TestEntryListView::cutRowShowsPlainTextAsToolTip_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("tip");
    // The tip uses the spoken form of the mark, since a plain text tip cannot show the image.
    QTest::newRow("marked row") << kCompleteMark + kLongRow << QStringLiteral("complete ") + kLongRow;
    const QString image = QStringLiteral(R"(<img src="/no/such/file.png"> )") + kLongRow;
    QTest::newRow("image tag as typed") << entryTextOfName(image) << image;
    const QString entities = QStringLiteral("&lt;b&gt; &amp;nbsp; ") + kLongRow;
    QTest::newRow("entities as typed") << entryTextOfName(entities) << entities;
    // HTML would collapse these runs of blanks, so they show whether the tip is treated as plain
    // text.
    const QString blanks = QStringLiteral("a  b   ") + kLongRow;
    QTest::newRow("blanks kept") << entryTextOfName(blanks) << blanks;
}

void TestEntryListView::cutRowShowsPlainTextAsToolTip()
{
    QFETCH(QString, text);
    QFETCH(QString, tip);
    fill(*m_list, {QStringLiteral("Home"), text});
    m_view->resize(100, 150);
    // The row is no wider than the viewport, so its long text has to be cut and cannot be reached
    // by scrolling sideways.
    QVERIFY(m_view->visualRect(m_view->model()->index(1, 0)).width() <= m_view->viewport()->width());

    auto askToolTip = [this](int row) {
        const QPoint pos = centreOfRow(*m_view, row);
        // The help event is sent directly, which avoids waiting for the pointer to rest on the
        // row.
        QHelpEvent event(QEvent::ToolTip, pos, m_view->viewport()->mapToGlobal(pos));
        QCoreApplication::sendEvent(m_view->viewport(), &event);
    };
    askToolTip(1);
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), quorvel::ui::plainToolTip(tip));
    QCOMPARE(shownToolTip(), std::make_pair(tip, false));
    // "Home" fits into its row, so asking there must take the earlier tip away. Hiding may be
    // delayed, hence the repeated check.
    askToolTip(0);
    QTRY_VERIFY(!QToolTip::isVisible());
}

void TestEntryListView::namesAreDrawnAndReadAsTyped_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("tick lookalike") << QStringLiteral(R"(<img src="idx:0">&nbsp;Shop)");
    // The hardest case: the name is spelled exactly like a real mark and must still be treated as
    // text.
    QTest::newRow("exact mark as name") << kCompleteMark + QStringLiteral("Shop");
    QTest::newRow("nbsp typed") << QStringLiteral("Caf&nbsp;Royal");
    QTest::newRow("bold markup") << QStringLiteral("<b>Bold</b>");
    QTest::newRow("entities typed") << QStringLiteral("&amp; &lt; &gt; &quot;");
    QTest::newRow("lone less-than and ampersand") << QStringLiteral("a < b & c");
    QTest::newRow("quotes") << QStringLiteral(R"("x" 'y')");
}

void TestEntryListView::namesAreDrawnAndReadAsTyped()
{
    QFETCH(QString, name);
    QFont font;
    font.setPixelSize(12);
    // Wide enough that no name here is cut, so the whole text can be compared.
    const int wide = 4000;

    const QString unmarked = entryTextOfName(name);
    QCOMPARE(MiniHtmlDelegate::elidedPlainText(unmarked, font, wide), name);
    const auto plainLayout = MiniHtmlDelegate::layoutRow(unmarked, font, wide, 2);
    // An image index of 0 or more marks a piece that draws an image; an unmarked name must not
    // produce one, whatever it looks like.
    QVERIFY(std::none_of(plainLayout.pieces.begin(), plainLayout.pieces.end(),
                         [](const auto& piece) { return piece.imageIndex >= 0; }));

    const QString marked = kIncompleteMark + unmarked;
    // Only the blank belonging to the mark is added in front; the name after it is unchanged.
    QCOMPARE(MiniHtmlDelegate::elidedPlainText(marked, font, wide), QChar(0x00A0) + name);
    const auto markedLayout = MiniHtmlDelegate::layoutRow(marked, font, wide, 2);
    QCOMPARE(markedLayout.pieces.front().imageIndex, 1);
    // One image in total: the mark's own. A lookalike tag inside the name adds no second one.
    QCOMPARE(std::count_if(markedLayout.pieces.begin(), markedLayout.pieces.end(),
                           [](const auto& piece) { return piece.imageIndex >= 0; }),
             1);

    // Repeats the comparison through the view's model, because screen readers get their text from
    // there and not from the delegate.
    fill(*m_list, {unmarked, marked});
    QCOMPARE(m_view->model()->index(0, 0).data(Qt::AccessibleTextRole).toString(), name);
    QCOMPARE(m_view->model()->index(1, 0).data(Qt::AccessibleTextRole).toString(),
             QStringLiteral("incomplete ") + name);
}

QTEST_MAIN(TestEntryListView)
#include "test_entry_list_view.moc"
