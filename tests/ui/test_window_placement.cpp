/*
 * Checks the first size and place of the main window in two ways. A table of available areas and
 * frames goes straight through fitOnScreen, and its client size, minimum size and frame position
 * are compared with worked values. A real window is then started on the offscreen screen and its
 * frame is compared with the area that screen offers. The second check depends on main setting the
 * scale factor before the application object exists, which is why main is written out here.
 */
#include "StartedWindow.h"
#include "ui/WindowPlacement.h"

#include <QApplication>
#include <QScreen>
#include <QTest>

using quorvel::ui::FirstPlacement;
using quorvel::ui::fitOnScreen;

// QTest carries table columns as meta-type values, so QMargins has to be known to that system for
// the frame column.
Q_DECLARE_METATYPE(QMargins)

namespace {

// Client size without the frame. With kTitleBarFrame it becomes 1024 x 726, the size that the
// centred rows below are worked out from.
const QSize kWanted{1008, 682};
const QSize kMinimum{800, 600};
const QMargins kTitleBarFrame{8, 36, 8, 8};

const QByteArray kCatalogue =
    "<wai version=\"2.2\"><cp id=\"1\" priority=\"A\" name=\"a.html\">One</cp></wai>";

}  // namespace

class TestWindowPlacement : public QObject {
    Q_OBJECT

private slots:
    // Centring applies to the framed window: in 1920 x 1040, (1920 - 1024) / 2 = 448 and (1040 -
    // 726) / 2 = 157.
    void firstPlacementFitsTheAvailableArea_data()
    {
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QMargins>("frame");
        QTest::addColumn<QSize>("client");
        QTest::addColumn<QSize>("minimum");
        QTest::addColumn<QPoint>("frameTopLeft");
        // Available areas in device-independent pixels: a 1920 x 1080 screen at
        // a scale factor of 2 offers 960 x 540, less its panels.
        QTest::newRow("1920x1080 at 1x, bottom panel: wanted size, centred")
            << QRect(0, 0, 1920, 1040) << kTitleBarFrame << kWanted << kMinimum << QPoint(448, 157);
        QTest::newRow("1280x1024 at 1x: wanted size, centred")
            << QRect(0, 0, 1280, 1024) << kTitleBarFrame << kWanted << kMinimum << QPoint(128, 149);
        QTest::newRow("3840x2160 at 2x: wanted size, centred")
            << QRect(0, 0, 1920, 1080) << kTitleBarFrame << kWanted << kMinimum << QPoint(448, 177);
        // The frame takes 16 from the width and 44 from the height, so 960 x 520 leaves 944 x 476.
        // The minimum shrinks only where it does not fit: 800 stays, 600 becomes 476.
        QTest::newRow("1920x1080 at 2x, bottom panel: shrunk, title bar on screen")
            << QRect(0, 0, 960, 520) << kTitleBarFrame << QSize(944, 476) << QSize(800, 476) << QPoint(0, 0);
        QTest::newRow("1366x768 at 1.5x: shrunk below the usual minimum")
            << QRect(0, 0, 910, 492) << kTitleBarFrame << QSize(894, 448) << QSize(800, 448) << QPoint(0, 0);
        QTest::newRow("1920x1080 at 2x, left panel: kept right of it")
            << QRect(32, 0, 928, 540) << kTitleBarFrame << QSize(912, 496) << QSize(800, 496)
            << QPoint(32, 0);
        // The area starts at x = 960, so the expected position is in desktop coordinates, not
        // relative to the screen.
        QTest::newRow("second screen at 2x: placed on that screen")
            << QRect(960, 0, 960, 540) << kTitleBarFrame << QSize(944, 496) << QSize(800, 496)
            << QPoint(960, 0);
        QTest::newRow("800x600 without frame: exactly the minimum")
            << QRect(0, 0, 800, 600) << QMargins() << kMinimum << kMinimum << QPoint(0, 0);
        QTest::newRow("area smaller than the frame: never below 1x1")
            << QRect(0, 0, 10, 20) << kTitleBarFrame << QSize(1, 1) << QSize(1, 1) << QPoint(0, 0);
    }

    void firstPlacementFitsTheAvailableArea()
    {
        QFETCH(QRect, available);
        QFETCH(QMargins, frame);
        QFETCH(QSize, client);
        QFETCH(QSize, minimum);
        QFETCH(QPoint, frameTopLeft);
        const FirstPlacement placement = fitOnScreen(kWanted, kMinimum, frame, available);
        QCOMPARE(placement.clientSize, client);
        QCOMPARE(placement.minimumSize, minimum);
        QCOMPARE(placement.frameTopLeft, frameTopLeft);
        const QRect frameRect(placement.frameTopLeft, placement.clientSize.grownBy(frame));
        // A 1 x 1 client in this frame still measures 17 x 45 and cannot lie inside 10 x 20, so
        // containment is checked only where the area exceeds the frame.
        if (available.width() > frame.left() + frame.right()
            && available.height() > frame.top() + frame.bottom())
            QVERIFY(available.contains(frameRect));
    }

    /// The test runs at a scale factor of 2 (see main): the offscreen
    /// platform's 800 x 600 screen offers 400 x 300, far less than the
    /// window's usual size and minimum.
    void mainWindowFitsItsScreenAtTwiceTheScale()
    {
        // Guards the precondition: without the factor set in main, the checks below would run
        // against a larger area.
        QCOMPARE(qApp->primaryScreen()->devicePixelRatio(), 2.0);
        quorvel::testing::StartedWindow started(kCatalogue);
        TQVLMainForm& window = *started.window;
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QRect available = window.screen()->availableGeometry();
        QVERIFY2(available.contains(window.frameGeometry()), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                                            .arg(window.x())
                                                                            .arg(window.y())
                                                                            .arg(window.width())
                                                                            .arg(window.height())));
        // A minimum larger than the area would keep the window from being made small enough to
        // fit, even if its first size were right.
        QVERIFY(window.minimumWidth() <= available.width() && window.minimumHeight() <= available.height());
    }
};

int main(int argc, char* argv[])
{
    // Qt reads this variable while the application object is being constructed, so setting it
    // after the next line would have no effect.
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication application(argc, argv);
    TestWindowPlacement test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_window_placement.moc"
