// Renders the main window in a light, a dark and a high-contrast palette and
// measures the contrast of the pixels drawn: texts (selected rows, links and
// placeholders among them) need 4.5:1 against what is behind them; focus
// frames, status marks, pictures and the edges of fields, check boxes and
// radio buttons 3:1.

#include "PixelContrast.h"
#include "StartedWindow.h"
#include "ui/ContrastColours.h"
#include "ui/EntryListView.h"
#include "ui/FocusFrame.h"
#include "ui/HtmlLabel.h"
#include "ui/fMain.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTextCursor>
#include <QTextDocument>
#include <QTest>
#include <QToolButton>

#include <memory>

using quorvel::testing::focusFrameContrast;
using quorvel::testing::MarkMeasure;
using quorvel::testing::measureMark;
using quorvel::testing::strongestContrast;
using quorvel::testing::textContrast;
using quorvel::ui::kGraphicContrast;
using quorvel::ui::kTextContrast;

namespace {

// With a single checkpoint, one answer and a screenshot name are enough to make a page complete,
// which surveyWithMarks uses.
const QByteArray kCatalogue =
    "<wai version=\"2.0\" linkprefix=\"https://example.org/\">"
    "<cp id=\"1.1.1\" priority=\"A\" name=\"one.html\">Text alternatives</cp></wai>";

// Takes the palette from its own Fusion instance, so it does not depend on the style the
// application has at that moment. The factory hands over ownership, hence the unique_ptr; the
// palette is returned by value and outlives the style.
QPalette lightPalette()
{
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    return fusion->standardPalette();
}

QPalette darkPalette()
{
    // The two colours are the button and the window; Qt derives the remaining roles from them, and
    // the lines below replace those that matter here.
    QPalette p(QColor(53, 53, 53), QColor(53, 53, 53));
    const QColor white(Qt::white);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText,
                                     QPalette::ToolTipText, QPalette::BrightText})
        p.setColor(role, white);
    p.setColor(QPalette::Base, QColor(42, 42, 42));
    p.setColor(QPalette::AlternateBase, QColor(66, 66, 66));
    // The blue of many dark themes for links and the selection, with white selected text.
    p.setColor(QPalette::Link, QColor(42, 130, 218));
    p.setColor(QPalette::Highlight, QColor(42, 130, 218));
    // By the WCAG formula white on this blue reaches only about 3.96:1, and the blue on Base about
    // 3.6:1. Both are under 4.5:1, so the text checks pass only if the window draws colours other
    // than these pairs.
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::PlaceholderText, QColor(170, 170, 170));
    // Has to follow the loop above, because setColor without a group writes all groups, Disabled
    // included, and would overwrite this grey.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, QColor(127, 127, 127));
    return p;
}

QPalette highContrastPalette()
{
    QPalette p(Qt::white, Qt::black);  // button and window black, texts white
    const QColor black(Qt::black);
    const QColor white(Qt::white);
    const QColor yellow(255, 255, 0);
    // Button is listed because the constructor's first colour, white, is the button colour. No
    // group is given, so disabled controls get the same black.
    for (QPalette::ColorRole role :
         {QPalette::Window, QPalette::Base, QPalette::AlternateBase, QPalette::Button})
        p.setColor(role, black);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText,
                                     QPalette::PlaceholderText, QPalette::BrightText})
        p.setColor(role, white);
    // Black on yellow, and the yellow link on black, both reach about 19.6:1, far over either
    // limit.
    p.setColor(QPalette::Highlight, yellow);
    p.setColor(QPalette::HighlightedText, black);
    p.setColor(QPalette::Link, yellow);
    return p;
}

// Converts an area of a widget into window coordinates, which index the pixels of a grabbed image
// at a device pixel ratio of 1. A null rectangle stands for the whole widget. For a widget at (10,
// 5), the area (2, 40, 41, 18) becomes (12, 45, 41, 18). The window must be an ancestor of the
// widget, or mapTo has no valid answer.
QRect rectIn(const QWidget* window, const QWidget* widget, QRect local = {})
{
    if (local.isNull())
        local = widget->rect();
    return local.translated(widget->mapTo(window, QPoint(0, 0)));
}

// Must be created inside a test function, after init() has set the palette, so that the window is
// built with the colours under test.
struct PaletteWindow : quorvel::testing::StartedWindow {
    PaletteWindow() : quorvel::testing::StartedWindow(kCatalogue)
    {
        window->resize(800, 600);
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        // A widget reports focus only in the active window, and several tests depend on where the
        // focus is.
        QApplication::setActiveWindow(window.get());
    }

    /// One site with a complete page "/a" (tick) and an incomplete "/b" (cross).
    void surveyWithMarks()
    {
        button("bNewFile")->click();
        prompts.answerInput(true, QStringLiteral("Shop"));
        button("bNewSite")->click();
        prompts.answerInput(true, QStringLiteral("/a"));
        button("bAddPage")->click();
        auto* screenshot = get<QLineEdit>("PageScreenshot");
        screenshot->setFocus();
        // Typed key by key, so that the field sends the same signals as for a user; setText()
        // would not emit textEdited.
        QTest::keyClicks(screenshot, QStringLiteral("a.png"));
        get<QRadioButton>("rgFulfilledItem0")->click();
        // The second page gets no answer and no screenshot, which makes it the incomplete one. It
        // also leaves the comment fields empty and the radio buttons unchecked, as the placeholder
        // and edge tests require.
        prompts.answerInput(true, QStringLiteral("/b"));
        button("bAddPage")->click();
        button("bCheck")->click();
    }

    /// The window as drawn; with QUORVEL_SHOT_DIR set, also kept there as a picture.
    QImage shot(const QString& name) const
    {
        // Reads the current row of the global table, so this works only while a test function is
        // running.
        QFETCH_GLOBAL(QString, paletteName);
        const QString folder = qEnvironmentVariable("QUORVEL_SHOT_DIR");
        QApplication::processEvents();  // lays out what the last action changed
        // RGB32 gives the measuring functions opaque pixels in one known format, whatever the
        // platform's pixmaps use.
        const QImage image = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
        if (!folder.isEmpty())
            image.save(QStringLiteral("%1/%2-%3.png").arg(folder, paletteName, name));
        return image;
    }
};

}  // namespace

// Runs each test once per palette, and once more for each row of its own table:
// focusFramesStandOut has three controls and so runs nine times. Every test measures a grabbed
// image and not the palette's values, so corrections made while drawing count.
class PaletteContrastTest : public QObject {
    Q_OBJECT

private slots:
    // Fixes the style for all palettes. The pixel offsets used below, such as the strip holding a
    // command's text, depend on its metrics.
    void initTestCase() { QApplication::setStyle(QStringLiteral("Fusion")); }
    void init()
    {
        // Runs before each test function call, so no palette carries over from the previous row.
        QFETCH_GLOBAL(QPalette, palette);
        QApplication::setPalette(palette);
    }
    void initTestCase_data();

    void ribbonTextsAreReadable();
    void ribbonPicturesStandOut();
    void focusFramesStandOut_data();
    void focusFramesStandOut();
    void statusMarksStandOutOnEveryRow();
    void selectedRowTextIsReadable();
    void linkIsReadable();
    void placeholderIsReadable_data();
    void placeholderIsReadable();
    void controlEdgesStandOut_data();
    void controlEdgesStandOut();
};

void PaletteContrastTest::initTestCase_data()
{
    QTest::addColumn<QPalette>("palette");
    QTest::addColumn<QString>("paletteName");  // names the pictures kept for a person to look at
    QTest::newRow("light") << lightPalette() << QStringLiteral("light");
    QTest::newRow("dark") << darkPalette() << QStringLiteral("dark");
    QTest::newRow("high contrast") << highContrastPalette() << QStringLiteral("high-contrast");
}

void PaletteContrastTest::ribbonTextsAreReadable()
{
    PaletteWindow w;
    w.button("bNewFile")->click();  // enables Save, Close and Add site too
    QWidget* ribbon = w.get<QWidget>("AdvToolBarPager1");
    // Pairs a text with the part of its widget to measure, kept in widget coordinates because
    // scrolling moves the widget within the window.
    struct Text {
        QString name;
        QWidget* widget;
        QRect area;  // in the widget
    };
    QVector<Text> texts;
    for (QLabel* label : ribbon->findChildren<QLabel*>())
        texts.append({label->text(), label, label->rect()});
    auto* tab = w.get<QTabBar>("AdvPage1");
    // Shrunk by three pixels on each side to keep the tab's border out of the measurement.
    texts.append({tab->tabText(0), tab, tab->tabRect(0).adjusted(3, 3, -3, -3)});
    // Disabled commands are left out, and so are buttons without a caption under the icon. The
    // strip covers y 40 to 57, below the picture.
    for (QToolButton* command : ribbon->findChildren<QToolButton*>()) {
        if (command->isEnabled() && command->toolButtonStyle() == Qt::ToolButtonTextUnderIcon)
            texts.append({command->text(), command, QRect(2, 40, 41, 18)});
    }
    auto* autoCheck = w.get<QCheckBox>("cAutoCheck");
    // The style reports where the label lies, so the indicator's edge is not measured as if it
    // were text.
    QStyleOptionButton option;
    option.initFrom(autoCheck);
    texts.append({autoCheck->text(), autoCheck,
                  autoCheck->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, autoCheck)});

    // Guards against an empty pass: if the lookups found few or no texts, the loop below would
    // have little to check.
    QVERIFY(texts.size() >= 10);
    // A ribbon wider than the window scrolls sideways: each text is brought into view first.
    auto* scroller = ribbon->findChild<QScrollArea*>(QStringLiteral("RibbonGroupScroller"));
    for (const auto& [name, widget, local] : texts) {
        // The tab and other widgets outside the scroll area need no scrolling, and
        // ensureWidgetVisible expects a descendant of the scrolled widget.
        if (scroller && scroller->widget()->isAncestorOf(widget))
            scroller->ensureWidgetVisible(widget, 0, 0);
        const QImage image = w.shot(QStringLiteral("ribbon"));
        // Worked out after the shot, whose event processing settles the layout, so the area
        // matches what was drawn.
        const QRect area = rectIn(w.window.get(), widget, local);
        const double ratio = textContrast(image, area);
        QVERIFY2(ratio >= kTextContrast,
                 qPrintable(QStringLiteral("%1: %2:1").arg(name).arg(ratio, 0, 'f', 2)));
    }
}

void PaletteContrastTest::ribbonPicturesStandOut()
{
    PaletteWindow w;
    w.button("bNewFile")->click();
    const QImage image = w.shot(QStringLiteral("pictures"));
    for (const char* name : {"bNewFile", "bOpenFile", "bSaveFile", "bCloseFile", "bNewSite"}) {
        const QToolButton* command = w.button(name);
        // Covers y 3 to 36 of the button and so ends above the caption strip at 40; a readable
        // caption cannot hide a faint picture.
        const QRect picture = rectIn(w.window.get(), command, QRect(6, 3, 33, 34));
        // One pixel inside the top left corner lies the button's plain face, taken as the colour
        // behind the picture.
        const QColor background(image.pixel(rectIn(w.window.get(), command).topLeft() + QPoint(1, 1)));
        const double ratio = strongestContrast(image, picture, background);
        QVERIFY2(ratio >= kGraphicContrast, qPrintable(QStringLiteral("%1: %2:1").arg(name).arg(ratio)));
    }
}

void PaletteContrastTest::focusFramesStandOut_data()
{
    QTest::addColumn<QString>("control");
    QTest::newRow("page comment field") << QStringLiteral("PageComment");
    QTest::newRow("ribbon command") << QStringLiteral("bOpenFile");
    QTest::newRow("pages list") << QStringLiteral("lPages");
}

void PaletteContrastTest::focusFramesStandOut()
{
    QFETCH(QString, control);
    PaletteWindow w;
    w.surveyWithMarks();
    auto* focused = w.window->findChild<QWidget*>(control);
    QVERIFY(focused);
    // Gives focus as the Tab key would, the case in which a keyboard user needs to see the frame.
    focused->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(focused->hasFocus());
    const QImage image = w.shot(control);
    // Frames are widgets of their own, so the right one is found by asking each which widget it
    // surrounds. It stays null when the control has none, which the check below reports.
    const quorvel::ui::FocusFrame* frame = nullptr;
    for (const auto* candidate : w.window->findChildren<quorvel::ui::FocusFrame*>())
        if (candidate->framedWidget() == focused)
            frame = candidate;
    QVERIFY2(frame && frame->isVisible(), "no focus frame marks the control");
    const double ratio = focusFrameContrast(image, rectIn(w.window.get(), frame));
    QVERIFY2(ratio >= kGraphicContrast, qPrintable(QStringLiteral("%1:1").arg(ratio)));
}

// Measures every pairing of row and selection, four per palette, since a mark has to stand out on
// the plain row as well as on the selection's colour.
void PaletteContrastTest::statusMarksStandOutOnEveryRow()
{
    PaletteWindow w;
    w.surveyWithMarks();
    quorvel::ui::EntryListView* pages = w.list("lPages");
    QCOMPARE(pages->model()->rowCount(), 2);
    for (int selected : {0, 1}) {
        w.clickRow("lPages", selected);
        w.get<QLineEdit>("PageComment")->setFocus();  // keeps the list's own focus tile off its rows
        const QImage image = w.shot(QStringLiteral("marks-row%1-selected").arg(selected));
        for (int row : {0, 1}) {
            // visualRect answers in viewport coordinates, so the conversion starts from the
            // viewport and not from the list, whose frame would shift the result.
            const QRect rowRect =
                rectIn(w.window.get(), pages->viewport(), pages->visualRect(pages->model()->index(row, 0)));
            const MarkMeasure mark = measureMark(image, rowRect);
            const QString where = QStringLiteral("row %1, row %2 selected").arg(row).arg(selected);
            // Two separate conditions: the glyph must show against its backing, and the picture as
            // a whole against the row. A mark could meet one and fail the other.
            QVERIFY2(mark.glyphAgainstBacking >= kGraphicContrast,
                     qPrintable(where + QStringLiteral(": glyph %1:1").arg(mark.glyphAgainstBacking)));
            QVERIFY2(mark.iconAgainstRow >= kGraphicContrast,
                     qPrintable(where + QStringLiteral(": picture %1:1").arg(mark.iconAgainstRow)));
        }
    }
}

void PaletteContrastTest::selectedRowTextIsReadable()
{
    PaletteWindow w;
    w.surveyWithMarks();
    quorvel::ui::EntryListView* pages = w.list("lPages");
    w.clickRow("lPages", 0);
    w.get<QLineEdit>("PageComment")->setFocus();  // keeps the list's own focus tile off its rows
    const QImage image = w.shot(QStringLiteral("selected-row"));
    // Right of the status mark: the row's text on the selection's colour.
    const QRect row = pages->visualRect(pages->model()->index(0, 0));
    // Skips 24 pixels on the left for the mark and trims the other edges. A row 200 wide and 20
    // high leaves an area 174 wide and 18 high.
    const QRect text = rectIn(w.window.get(), pages->viewport(), row.adjusted(24, 1, -2, -1));
    const double ratio = textContrast(image, text);
    QVERIFY2(ratio >= kTextContrast, qPrintable(QStringLiteral("%1:1").arg(ratio)));
}

void PaletteContrastTest::linkIsReadable()
{
    PaletteWindow w;
    w.surveyWithMarks();
    auto* description = w.get<quorvel::ui::HtmlLabel>("lCheck");
    const QTextCursor link = description->document()->find(QStringLiteral("More infos"));
    // A failed search gives a null cursor, whose rectangle would point at the wrong line.
    QVERIFY(!link.isNull());
    // Moves the focus away from the description, so no focus drawing disturbs the measured line.
    w.get<QWidget>("lSites")->setFocus();
    const QImage image = w.shot(QStringLiteral("link"));
    // The link's line holds nothing else.
    const QRect cursor = description->cursorRect(link);
    // The cursor rectangle marks a position and not the link's width, so only its top and height
    // are used and the line is stretched across the viewport.
    const QRect line(0, cursor.top(), description->viewport()->width(), cursor.height());
    const double ratio = textContrast(image, rectIn(w.window.get(), description->viewport(), line));
    QVERIFY2(ratio >= kTextContrast, qPrintable(QStringLiteral("%1:1").arg(ratio)));
}

void PaletteContrastTest::placeholderIsReadable_data()
{
    QTest::addColumn<QString>("field");
    QTest::newRow("page comment") << QStringLiteral("PageComment");
    QTest::newRow("checkpoint comment") << QStringLiteral("ePComment");
}

void PaletteContrastTest::placeholderIsReadable()
{
    QFETCH(QString, field);
    PaletteWindow w;
    w.surveyWithMarks();
    auto* edit = w.window->findChild<QLineEdit*>(field);
    // The placeholder is drawn only while the field is empty, so both conditions are checked
    // before the contrast is trusted.
    QVERIFY(edit && edit->text().isEmpty() && !edit->placeholderText().isEmpty());
    // Keeps a blinking caret out of the field, which could otherwise be measured in place of the
    // text.
    w.get<QWidget>("lSites")->setFocus();
    const QImage image = w.shot(field + QStringLiteral("-placeholder"));
    // Within the field's edges: the placeholder on the field's colour.
    const double ratio = textContrast(image, rectIn(w.window.get(), edit, edit->rect().adjusted(4, 4, -4, -4)));
    QVERIFY2(ratio >= kTextContrast, qPrintable(QStringLiteral("%1:1").arg(ratio)));
}

void PaletteContrastTest::controlEdgesStandOut_data()
{
    QTest::addColumn<QString>("control");
    QTest::newRow("unchecked radio button") << QStringLiteral("rgFulfilledItem1");
    QTest::newRow("check box") << QStringLiteral("cAutoCheck");
    QTest::newRow("text field") << QStringLiteral("PageComment");
}

/// The edge against what surrounds the control: the commonest colour of the
/// control's own area for the small indicators, the pixels just left of a field.
void PaletteContrastTest::controlEdgesStandOut()
{
    QFETCH(QString, control);
    PaletteWindow w;
    w.surveyWithMarks();
    auto* widget = w.window->findChild<QWidget*>(control);
    QVERIFY(widget && widget->isEnabled());
    // The dot of a checked button could reach the contrast by itself and hide a faint edge.
    if (auto* radio = qobject_cast<QRadioButton*>(widget))
        QVERIFY(!radio->isChecked());
    w.get<QWidget>("lSites")->setFocus();
    const QImage image = w.shot(control + QStringLiteral("-edge"));
    QRect edge;
    QColor around;
    if (qobject_cast<QLineEdit*>(widget)) {
        const int middle = widget->height() / 2;
        // A strip two pixels wide and six high at mid-height, away from rounded corners. A field
        // 24 high gives y 9 to 14.
        edge = rectIn(w.window.get(), widget, QRect(0, middle - 3, 2, 6));
        // Two pixels left of the strip lies outside the field, on the surface that the edge has to
        // stand out from.
        around = QColor(image.pixel(edge.left() - 2, edge.center().y()));
    } else {
        QStyleOptionButton option;
        option.initFrom(widget);
        // The style places the two kinds of indicator separately, so the matching element must be
        // asked for to get the right rectangle.
        const QStyle::SubElement indicator = qobject_cast<QRadioButton*>(widget) ? QStyle::SE_RadioButtonIndicator
                                                                                 : QStyle::SE_CheckBoxIndicator;
        edge = rectIn(w.window.get(), widget, widget->style()->subElementRect(indicator, &option, widget));
        // Most of the control's area is plain background, so its commonest colour serves as the
        // surroundings without picking a sample point.
        around = quorvel::testing::commonest(image, rectIn(w.window.get(), widget));
    }
    const double ratio = strongestContrast(image, edge, around);
    QVERIFY2(ratio >= kGraphicContrast, qPrintable(QStringLiteral("%1:1").arg(ratio)));
}

QTEST_MAIN(PaletteContrastTest)
#include "test_palette_contrast.moc"
