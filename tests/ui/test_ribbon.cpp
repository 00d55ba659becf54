/*
 * Builds a small main window whose ribbon is filled from tables, and drives it with synthetic keys
 * and clicks to check layout, tab order, key tips and pictures. The tables serve twice:
 * RibbonWindow creates the controls from them, and the tests walk them again for the expected
 * order, captions and letters. Key tips have two levels: Alt or F10 enters the first, with letters
 * for the tab and the application button, and the tab's letter leads to the second, with letters
 * for the commands. Keys go to the focus widget, so showActive() has to succeed before any are
 * sent. The picture tests need no window, just the compiled resources.
 */
#include "resources/Strings.h"
#include "ui/KeyTips.h"
#include "ui/Ribbon.h"
#include "ui/RibbonGroup.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QShortcut>
#include <QSignalSpy>
#include <QSvgRenderer>
#include <QTabBar>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <QAbstractItemView>

#include <memory>

using quorvel::Str;
using quorvel::text;
using quorvel::ui::KeyTips;
using quorvel::ui::Ribbon;
using quorvel::ui::RibbonGroup;

namespace {

// One large button. The group has to match the name of a Group, or RibbonWindow does not create
// the button. Name, picture and key tip are unique in the table, while a caption may repeat, as
// CmdAdd does for sites and pages.
struct Command {
    const char* group;
    const char* name;
    Str caption;
    const char* picture;
    char keyTip;
    bool enabledAtStart;
};

struct Group {
    const char* name;
    Str caption;
};

// The order in which the groups are added, and so their order from left to right.
const Group kGroups[] = {
    {"tbFile", Str::GroupFile},
    {"tbSites", Str::GroupSites},
    {"tbPages", Str::GroupPages},
    {"tbCheck", Str::GroupCheck},
    {"tbExport", Str::GroupExport},
};

// The commands of a group stand together and the groups follow the order of kGroups, so the table
// reads from left to right as on the screen. The position and tab order tests depend on this. New
// and Open are the two that start enabled.
const Command kCommands[] = {
    {"tbFile", "bNewFile", Str::CmdNew, "new", 'N', true},
    {"tbFile", "bOpenFile", Str::CmdOpen, "open", 'O', true},
    {"tbFile", "bSaveFile", Str::CmdSave, "save", 'S', false},
    {"tbFile", "bCloseFile", Str::CmdClose, "close", 'C', false},
    {"tbSites", "bNewSite", Str::CmdAdd, "site-add", 'A', false},
    {"tbSites", "bDelSite", Str::CmdDelete, "site-delete", 'D', false},
    {"tbSites", "bEditSite", Str::CmdEdit, "site-edit", 'E', false},
    {"tbPages", "bAddPage", Str::CmdAdd, "page-add", 'J', false},
    {"tbPages", "bDelPage", Str::CmdDelete, "page-delete", 'K', false},
    {"tbPages", "bEditPage", Str::CmdEdit, "page-edit", 'L', false},
    {"tbCheck", "bCheck", Str::CmdCheck, "check", 'P', false},
    {"tbExport", "bExport", Str::CmdExport, "export", 'X', false},
};

/// The controls added to the Check group after every button, as the window does.
struct OtherControl {
    const char* name;
    char keyTip;
};
// The letters U and T are free in kCommands. They have to be, because these controls show their
// badges at the same level as the commands.
const OtherControl kCheckBox{"cAutoCheck", 'U'};
const OtherControl kChoice{"cbTarget", 'T'};

// The window of the program in small: the ribbon on top, a text field below it
// that holds the focus, so that stray letters would show up in it.
struct RibbonWindow {
    // Owns all that the constructor makes with new: the layout and setCentralWidget() give the
    // widgets their parents, and they are deleted along with the window.
    QMainWindow window;
    Ribbon* ribbon = nullptr;
    QLineEdit* field = nullptr;

    RibbonWindow()
    {
        auto* central = new QWidget;
        auto* layout = new QVBoxLayout(central);
        layout->setContentsMargins(0, 0, 0, 0);
        ribbon = new Ribbon;
        layout->addWidget(ribbon);
        field = new QLineEdit;
        field->setObjectName(QStringLiteral("field"));
        field->setAccessibleName(QStringLiteral("field"));
        layout->addWidget(field);
        layout->addStretch(1);
        window.setCentralWidget(central);
        // Picks each group's commands out of the whole table. The names are compared as text,
        // since equal string literals need not share an address.
        for (const Group& group : kGroups) {
            RibbonGroup* added = ribbon->addGroup(QString::fromLatin1(group.name), text(group.caption));
            for (const Command& command : kCommands) {
                if (qstrcmp(command.group, group.name) != 0)
                    continue;
                QToolButton* button = added->addLargeButton(
                    QString::fromLatin1(command.name), text(command.caption),
                    QStringLiteral(":/icons/%1.svg").arg(QLatin1String(command.picture)),
                    QChar(command.keyTip));
                button->setEnabled(command.enabledAtStart);
            }
        }
        // Added when the Export group already exists, so the order of creation differs from the
        // order on the screen. A tab order that merely followed creation would reach these two
        // after bExport.
        auto* check = ribbon->findChild<RibbonGroup*>(QStringLiteral("tbCheck"));
        check->addCheckBox(QLatin1String(kCheckBox.name), text(Str::AutoCheck), QChar(kCheckBox.keyTip));
        check->addComboBox(QLatin1String(kChoice.name), text(Str::TargetChoiceLabel),
                           {QStringLiteral("A"), QStringLiteral("AA"), QStringLiteral("AAA")},
                           QChar(kChoice.keyTip));
        window.resize(1008, 682);
    }

    // The focus is set last, because hasFocus() is true only in the active window. Gives false
    // when the window is not activated in time, and the tests stop there.
    bool showActive()
    {
        window.show();
        window.activateWindow();
        if (!QTest::qWaitForWindowActive(&window))
            return false;
        field->setFocus();
        return field->hasFocus();
    }

    QToolButton* button(const char* name) const
    {
        return window.findChild<QToolButton*>(QLatin1String(name));
    }
    QTabBar* tab() const { return window.findChild<QTabBar*>(QStringLiteral("AdvPage1")); }
    // Asked anew for each key, since the key before may have moved the focus.
    QWidget* focus() const { return QApplication::focusWidget(); }

    // Hidden badges are left out, so the list is empty whether leaving the key tips hides the
    // badges or deletes them.
    QList<QLabel*> visibleBadges() const
    {
        QList<QLabel*> shown;
        for (QLabel* badge : window.findChildren<QLabel*>(QStringLiteral("KeyTipBadge")))
            if (badge->isVisible())
                shown.append(badge);
        return shown;
    }

    // A badge is tied to its control as the buddy of the label. Null means that no visible badge
    // belongs to target.
    QLabel* badgeOver(const QWidget* target) const
    {
        for (QLabel* badge : visibleBadges())
            if (badge->buddy() == target)
                return badge;
        return nullptr;
    }

    // Letter of each visible badge, keyed by the object name of the control below it.
    QMap<QString, QString> badgeLetters() const
    {
        // The map sorts by object name, so comparisons do not depend on the order in which the
        // badges were made.
        QMap<QString, QString> letters;
        for (QLabel* badge : visibleBadges())
            letters.insert(badge->buddy()->objectName(), badge->text());
        return letters;
    }

    void pressAndReleaseAlt() { QTest::keyClick(focus(), Qt::Key_Alt); }
    // The letter is sent to the focus widget, not to the ribbon. Where it ends up shows whether
    // the key tips caught it on the way.
    void type(char letter) { QTest::keyClick(focus(), letter); }
};

// Brings widgets with different parents into one coordinate system; ancestor has to be a parent of
// widget at some level. right() is the last pixel inside: a button 45 wide at x 10 ends at 54, so
// a neighbour at 55 passes a check for left() > right().
QRect geometryIn(const QWidget* widget, const QWidget* ancestor)
{
    return QRect(widget->mapTo(ancestor, QPoint(0, 0)), widget->size());
}

// One clearly coloured pixel is enough. Grey has saturation 0; RGB 200, 100, 100 has about 128 and
// counts, while 200, 150, 150 has about 64 and does not. Pixels at half opacity or less are passed
// over.
bool hasColour(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (pixel.alpha() > 128 && pixel.hsvSaturation() > 80)
                return true;
        }
    return false;
}

// Tells a drawn picture from a blank one, which the colour checks alone would take for grey.
bool isOpaqueSomewhere(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y).alpha() > 200)
                return true;
    return false;
}

// The hue shared by the saturated pixels, or -1 when they disagree or there are none.
int dominantHue(const QImage& image)
{
    int hue = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            // Stricter than hasColour(), so that pale and half-transparent edge pixels have no
            // vote. It also keeps out grey, for which hsvHue() gives -1.
            if (pixel.alpha() < 200 || pixel.hsvSaturation() < 120)
                continue;
            // Adding 30 puts each pure hue in the middle of its bucket, and the modulo joins the
            // two ends of red: 350 gives 20 / 60 = 0, 10 gives 40 / 60 = 0, and green at 120 gives
            // 150 / 60 = 2.
            const int bucket = (pixel.hsvHue() + 30) % 360 / 60;  // red, yellow, green, cyan, blue, magenta
            if (hue != -1 && hue != bucket)
                return -1;
            hue = bucket;
        }
    return hue;
}

}  // namespace

// QTest calls initTestCase() first, then the other slots in the order of declaration, and takes
// the rows of a test from the slot with the same name and _data at its end. Tests that need a
// window build their own, so no key tip state passes from one to the next.
class RibbonTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void ribbonSitsOnTopWithItsFixedHeight();
    void commandsStandInTableOrderWithCaptionsAndSize();
    void groupCaptionsStandBelowTheirButtons();
    void applicationButtonLeadsTheTabRow();
    void captionCanBeChanged();
    void tabReachesEveryCommandInOrder();

    void enteringShowsTabAndApplicationLetters_data();
    void enteringShowsTabAndApplicationLetters();
    void altWithAnotherKeyDoesNotEnter_data();
    void altWithAnotherKeyDoesNotEnter();
    void tabLetterShowsALetterOverEveryCommand();
    void commandLetterClicksTheCommand_data();
    void commandLetterClicksTheCommand();
    void checkBoxLetterTogglesIt();
    void choiceLetterFocusesItWithItsListOpen();
    void letterOfDisabledCommandDoesNothing();
    void sameLetterServesTabAndCommand();
    void applicationLetterClicksApplicationButton();
    void escapeGoesBackOneLevel();
    void altAgainLeaves();
    void mouseClickLeavesAndStillClicks();
    void losingActivationLeaves();
    void lettersDoNotReachTheFocusedField();
    void shortcutsWaitWhileKeyTipsShow();

    void picturesHaveTheirSize_data();
    void picturesHaveTheirSize();
    void disabledPicturesAreGreyed_data();
    void disabledPicturesAreGreyed();
    void statusMarksShowTheirColourOnTransparency_data();
    void statusMarksShowTheirColourOnTransparency();
};

// Makes the :/icons paths resolve when the resources are linked in from a static library. The
// macro must not be used inside a namespace, so this has to stay a member of a class at global
// scope.
void RibbonTest::initTestCase() { Q_INIT_RESOURCE(quorvel); }

void RibbonTest::ribbonSitsOnTopWithItsFixedHeight()
{
    RibbonWindow w;
    QVERIFY(w.showActive());
    QCOMPARE(w.ribbon->objectName(), QStringLiteral("AdvToolBarPager1"));
    QCOMPARE(w.ribbon->height(), 145);
    QCOMPARE(geometryIn(w.ribbon, &w.window).topLeft(), w.window.centralWidget()->pos());
    QCOMPARE(w.ribbon->width(), w.window.centralWidget()->width());

    w.window.resize(800, 900);
    // The window system may apply the new size later, hence the wait. The added height has to go
    // to the stretch below the field and not to the ribbon.
    QTRY_COMPARE(w.window.height(), 900);
    QCOMPARE(w.ribbon->height(), 145);
}

void RibbonTest::commandsStandInTableOrderWithCaptionsAndSize()
{
    RibbonWindow w;
    QVERIFY(w.showActive());
    // Starts at -1 so that a button at x 0 passes. The value runs on across the groups, so the
    // loop also shows that no button overlaps the one before or stands in the wrong group order.
    int previousRight = -1;
    for (const Command& command : kCommands) {
        QToolButton* button = w.button(command.name);
        QVERIFY2(button, command.name);
        const QString caption = text(command.caption);
        QCOMPARE(button->text(), caption);
        QCOMPARE(button->accessibleName(), caption);
        QVERIFY2(button->toolTip().contains(caption), command.name);
        QVERIFY2(button->toolTip().contains(QChar(command.keyTip)), command.name);
        QCOMPARE(button->parentWidget()->objectName(), QLatin1String(command.group));
        QCOMPARE(button->size(), QSize(45, 60));
        QCOMPARE(button->iconSize(), QSize(32, 32));
        QCOMPARE(button->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
        QVERIFY2(!button->icon().isNull(), command.name);
        const QRect place = geometryIn(button, w.ribbon);
        QVERIFY2(place.left() > previousRight, command.name);
        previousRight = place.right();
    }
    auto* autoCheck = w.window.findChild<QCheckBox*>(QStringLiteral("cAutoCheck"));
    QCOMPARE(autoCheck->accessibleName(), text(Str::AutoCheck));
    // The check box has to stand between the button of its own group and that of the Export group.
    QVERIFY(geometryIn(autoCheck, w.ribbon).left() > geometryIn(w.button("bCheck"), w.ribbon).right());
    QVERIFY(geometryIn(autoCheck, w.ribbon).right() < geometryIn(w.button("bExport"), w.ribbon).left());
    QVERIFY(!autoCheck->isChecked());

    // The same sweep for the group frames, which must not overlap either.
    int previousGroupRight = -1;
    for (const Group& group : kGroups) {
        auto* frame = w.ribbon->findChild<RibbonGroup*>(QLatin1String(group.name));
        QCOMPARE(frame->caption(), text(group.caption));
        QVERIFY2(geometryIn(frame, w.ribbon).left() > previousGroupRight, group.name);
        previousGroupRight = geometryIn(frame, w.ribbon).right();
    }
}

void RibbonTest::groupCaptionsStandBelowTheirButtons()
{
    RibbonWindow w;
    QVERIFY(w.showActive());
    for (const Group& group : kGroups) {
        auto* frame = w.ribbon->findChild<RibbonGroup*>(QLatin1String(group.name));
        auto* caption = frame->findChild<QLabel*>(QStringLiteral("RibbonGroupCaption"));
        QVERIFY2(caption && caption->isVisible(), group.name);
        QCOMPARE(caption->text(), text(group.caption));
        const QRect captionPlace = caption->geometry();
        QVERIFY2(frame->rect().contains(captionPlace), group.name);
        // Both geometries are relative to a parent, so the comparison counts on the caption and
        // the buttons being direct children of the group frame.
        for (QToolButton* button : frame->findChildren<QToolButton*>())
            QVERIFY2(captionPlace.top() > button->geometry().bottom(), qPrintable(button->objectName()));
        // bottom() is the last row inside the frame. With a ribbon 145 high it may be 144 at most.
        QVERIFY2(geometryIn(frame, w.ribbon).bottom() < w.ribbon->height(), group.name);
    }
}

void RibbonTest::applicationButtonLeadsTheTabRow()
{
    RibbonWindow w;
    QVERIFY(w.showActive());
    QToolButton* application = w.ribbon->applicationButton();
    QCOMPARE(application->objectName(), QStringLiteral("AdvShapeButton1"));
    QCOMPARE(application->size(), QSize(55, 26));
    QCOMPARE(application->accessibleName(), text(Str::ApplicationButton));
    QVERIFY(!application->icon().isNull());
    const QRect applicationPlace = geometryIn(application, w.ribbon);
    const QRect tabPlace = geometryIn(w.tab(), w.ribbon);
    QCOMPARE(applicationPlace.left(), 0);
    QVERIFY(applicationPlace.right() < tabPlace.left());
    // The button and the tab bar may differ in height as long as their middle lines agree.
    QCOMPARE(applicationPlace.center().y(), tabPlace.center().y());
    QCOMPARE(w.tab()->count(), 1);
    QCOMPARE(w.tab()->tabText(0), text(Str::TabStart));

    const QRect firstGroup =
        geometryIn(w.ribbon->findChild<RibbonGroup*>(QStringLiteral("tbFile")), w.ribbon);
    QVERIFY(applicationPlace.bottom() < firstGroup.top());
}

void RibbonTest::captionCanBeChanged()
{
    RibbonWindow w;
    // The getter and the label are both read, before and after, so a caption that is stored but
    // not displayed fails.
    auto* shown = w.ribbon->findChild<QLabel*>(QStringLiteral("RibbonCaption"));
    QCOMPARE(w.ribbon->caption(), QStringLiteral("Quorvel"));
    QCOMPARE(shown->text(), QStringLiteral("Quorvel"));
    w.ribbon->setCaption(QStringLiteral("Quorvel - WCAG V2.2"));
    QCOMPARE(w.ribbon->caption(), QStringLiteral("Quorvel - WCAG V2.2"));
    QCOMPARE(shown->text(), QStringLiteral("Quorvel - WCAG V2.2"));
}

void RibbonTest::tabReachesEveryCommandInOrder()
{
    RibbonWindow w;
    // Tab passes over disabled buttons, and ten of the twelve start disabled.
    for (const Command& command : kCommands)
        w.button(command.name)->setEnabled(true);
    QVERIFY(w.showActive());
    w.ribbon->applicationButton()->setFocus(Qt::TabFocusReason);
    QCOMPARE(w.focus(), w.ribbon->applicationButton());

    // As on the screen, left to right: the check box and the choice stand in
    // the Check group, before the Export group's button.
    QStringList expected{QStringLiteral("AdvPage1")};
    for (const Command& command : kCommands) {
        if (qstrcmp(command.group, "tbExport") == 0)
            expected << QLatin1String(kCheckBox.name) << QLatin1String(kChoice.name);
        expected.append(QLatin1String(command.name));
    }
    expected.append(QStringLiteral("field"));
    QStringList reached;
    // Sixteen stops: the tab bar, twelve commands, the two other controls and the field. The loop
    // takes that many steps even when one goes wrong, so a failure compares whole lists and not
    // single names.
    for (qsizetype i = 0; i < expected.size(); ++i) {
        QTest::keyClick(w.focus(), Qt::Key_Tab);
        reached.append(w.focus()->objectName());
    }
    QCOMPARE(reached, expected);
}

void RibbonTest::enteringShowsTabAndApplicationLetters_data()
{
    QTest::addColumn<bool>("byF10");
    QTest::newRow("Alt pressed and released alone") << false;
    QTest::newRow("F10") << true;
}

void RibbonTest::enteringShowsTabAndApplicationLetters()
{
    QFETCH(bool, byF10);
    RibbonWindow w;
    QVERIFY(w.showActive());
    QVERIFY(!w.ribbon->keyTips()->active());
    QVERIFY(w.visibleBadges().isEmpty());

    if (byF10)
        QTest::keyClick(w.focus(), Qt::Key_F10);
    else
        w.pressAndReleaseAlt();

    // Both ways in have to lead to the same first level, with no command letters yet.
    QVERIFY(w.ribbon->keyTips()->active());
    QCOMPARE(w.ribbon->keyTips()->level(), 1);
    const QMap<QString, QString> expected{{QStringLiteral("AdvPage1"), QStringLiteral("S")},
                                          {QStringLiteral("AdvShapeButton1"), QStringLiteral("I")}};
    QCOMPARE(w.badgeLetters(), expected);
    for (QLabel* badge : w.visibleBadges()) {
        const QRect badgePlace = geometryIn(badge, &w.window);
        // A badge has to touch its own control, and the next check keeps it from being cut off at
        // the edge of the window.
        QVERIFY(badgePlace.intersects(geometryIn(badge->buddy(), &w.window)));
        QVERIFY(w.window.rect().contains(badgePlace));
    }
    // The buddy is the whole tab bar, which can be wider than its tab, so the badge is measured
    // against the rectangle of the first tab. One pixel is allowed for the rounding of the two
    // centres.
    const QRect startTab = w.tab()->tabRect(0).translated(w.tab()->mapTo(&w.window, QPoint(0, 0)));
    QLabel* tabBadge = w.badgeOver(w.tab());
    QVERIFY(tabBadge);
    QVERIFY(qAbs(geometryIn(tabBadge, &w.window).center().x() - startTab.center().x()) <= 1);
}

void RibbonTest::altWithAnotherKeyDoesNotEnter_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Alt+F") << int(Qt::Key_F);
    QTest::newRow("Alt+Tab") << int(Qt::Key_Tab);
    QTest::newRow("Alt+Shift") << int(Qt::Key_Shift);
    QTest::newRow("Alt+Y taken by a shortcut") << int(Qt::Key_Y);
}

void RibbonTest::altWithAnotherKeyDoesNotEnter()
{
    QFETCH(int, key);
    RibbonWindow w;
    // An access letter such as a verdict's: Qt consumes the key press.
    QShortcut accessLetter(QKeySequence(Qt::ALT | Qt::Key_Y), &w.window);
    QVERIFY(w.showActive());
    // Alt is held around the other key, so its release must not be taken for Alt pressed alone. In
    // the Alt+Y row the shortcut uses up the key press, and the key tips have to notice the key
    // all the same.
    QTest::keyPress(w.focus(), Qt::Key_Alt);
    QTest::keyClick(w.focus(), Qt::Key(key), Qt::AltModifier);
    QTest::keyRelease(w.focus(), Qt::Key_Alt);
    QVERIFY(!w.ribbon->keyTips()->active());
    QVERIFY(w.visibleBadges().isEmpty());

    // Alt+Tab may have moved the focus and a key may have left text, so both are reset. S is the
    // tab's letter and D that of bDelSite: key tips that were on after all would keep them from
    // the field.
    w.field->setFocus();
    w.field->clear();
    w.type('s');
    w.type('d');
    QCOMPARE(w.field->text(), QStringLiteral("sd"));
}

// Disabled commands get a badge too, which is disabled like the control below it. With the check
// box and the choice that makes fourteen.
void RibbonTest::tabLetterShowsALetterOverEveryCommand()
{
    RibbonWindow w;
    QVERIFY(w.showActive());
    w.pressAndReleaseAlt();
    w.type('s');

    QCOMPARE(w.ribbon->keyTips()->level(), 2);
    QMap<QString, QString> expected;
    for (const Command& command : kCommands)
        expected.insert(QLatin1String(command.name), QString(QChar(command.keyTip)));
    for (const OtherControl& control : {kCheckBox, kChoice})
        expected.insert(QLatin1String(control.name), QString(QChar(control.keyTip)));
    QCOMPARE(w.badgeLetters(), expected);
    for (QLabel* badge : w.visibleBadges()) {
        QVERIFY(geometryIn(badge, &w.window).intersects(geometryIn(badge->buddy(), &w.window)));
        QCOMPARE(badge->isEnabled(), badge->buddy()->isEnabled());
    }
}

void RibbonTest::commandLetterClicksTheCommand_data()
{
    QTest::addColumn<char>("letter");
    QTest::newRow("lower case") << 'n';
    QTest::newRow("upper case") << 'N';
}

// S leads to the second level, and there the row's letter has to work in either case. It must give
// exactly one click on its own button, none on the neighbour, and end the key tips.
void RibbonTest::commandLetterClicksTheCommand()
{
    QFETCH(char, letter);
    RibbonWindow w;
    QVERIFY(w.showActive());
    QSignalSpy newFile(w.button("bNewFile"), &QToolButton::clicked);
    QSignalSpy openFile(w.button("bOpenFile"), &QToolButton::clicked);
    w.pressAndReleaseAlt();
    w.type('S');
    w.type(letter);

    QCOMPARE(newFile.count(), 1);
    QCOMPARE(openFile.count(), 0);
    QVERIFY(!w.ribbon->keyTips()->active());
    QVERIFY(w.visibleBadges().isEmpty());
}

void RibbonTest::checkBoxLetterTogglesIt()
{
    RibbonWindow w;
    QVERIFY(w.showActive());
    auto* box = w.window.findChild<QCheckBox*>(QLatin1String(kCheckBox.name));
    QVERIFY(!box->isChecked());
    w.pressAndReleaseAlt();
    w.type('S');
    w.type(kCheckBox.keyTip);

    QVERIFY(box->isChecked());
    QVERIFY(!w.ribbon->keyTips()->active());
    QCOMPARE(w.focus(), w.field);  // a toggle leaves the focus where the work goes on
}

void RibbonTest::choiceLetterFocusesItWithItsListOpen()
{
    RibbonWindow w;
    QVERIFY(w.showActive());
    auto* choice = w.window.findChild<QComboBox*>(QLatin1String(kChoice.name));
    w.pressAndReleaseAlt();
    w.type('S');
    w.type(kChoice.keyTip);

    QVERIFY(!w.ribbon->keyTips()->active());
    QTRY_VERIFY(choice->view()->isVisible());
    // A combo box filled with items starts at index 0, so one Down and Return choose index 1. The
    // keys are sent to the open list, which is why its appearance is awaited first.
    QTest::keyClick(choice->view(), Qt::Key_Down);
    QTest::keyClick(choice->view(), Qt::Key_Return);
    QCOMPARE(choice->currentIndex(), 1);
    QTRY_COMPARE(w.focus(), choice);  // the list closed, the choice keeps the focus
}

// bCloseFile starts disabled. Its letter must neither click it nor end the key tips: the second
// level stays, so another letter can still be typed.
void RibbonTest::letterOfDisabledCommandDoesNothing()
{
    RibbonWindow w;
    QVERIFY(w.showActive());
    QSignalSpy closeFile(w.button("bCloseFile"), &QToolButton::clicked);
    w.pressAndReleaseAlt();
    w.type('S');
    w.type('C');

    QCOMPARE(closeFile.count(), 0);
    QCOMPARE(w.ribbon->keyTips()->level(), 2);
    QCOMPARE(w.badgeLetters().value(QStringLiteral("bCloseFile")), QStringLiteral("C"));
}

// S belongs to the tab at the first level and to bSaveFile at the second. The count in between
// shows that one key press is not used for both. The button starts disabled and has to be enabled
// for the second S to click it.
void RibbonTest::sameLetterServesTabAndCommand()
{
    RibbonWindow w;
    w.button("bSaveFile")->setEnabled(true);
    QVERIFY(w.showActive());
    QSignalSpy saveFile(w.button("bSaveFile"), &QToolButton::clicked);
    w.pressAndReleaseAlt();
    w.type('S');
    QCOMPARE(saveFile.count(), 0);
    w.type('S');
    QCOMPARE(saveFile.count(), 1);
}

// This letter is offered at the first level, so the tab's letter is not typed before it.
void RibbonTest::applicationLetterClicksApplicationButton()
{
    RibbonWindow w;
    QVERIFY(w.showActive());
    QSignalSpy application(w.ribbon->applicationButton(), &QToolButton::clicked);
    w.pressAndReleaseAlt();
    w.type('i');

    QCOMPARE(application.count(), 1);
    QVERIFY(!w.ribbon->keyTips()->active());
}

void RibbonTest::escapeGoesBackOneLevel()
{
    RibbonWindow w;
    QVERIFY(w.showActive());
    w.pressAndReleaseAlt();
    w.type('S');
    QTest::keyClick(w.focus(), Qt::Key_Escape);
    QCOMPARE(w.ribbon->keyTips()->level(), 1);
    // keys() comes sorted, so AdvPage1 stands before AdvShapeButton1. The command badges must be
    // gone at this level.
    QCOMPARE(w.badgeLetters().keys(),
             QStringList({QStringLiteral("AdvPage1"), QStringLiteral("AdvShapeButton1")}));

    QTest::keyClick(w.focus(), Qt::Key_Escape);
    QVERIFY(!w.ribbon->keyTips()->active());
    QVERIFY(w.visibleBadges().isEmpty());
}

// Unlike Escape, Alt leaves from the second level in a single step.
void RibbonTest::altAgainLeaves()
{
    RibbonWindow w;
    QVERIFY(w.showActive());
    w.pressAndReleaseAlt();
    w.type('S');
    w.pressAndReleaseAlt();
    QVERIFY(!w.ribbon->keyTips()->active());
    QVERIFY(w.visibleBadges().isEmpty());
}

void RibbonTest::mouseClickLeavesAndStillClicks()
{
    RibbonWindow w;
    QVERIFY(w.showActive());
    QSignalSpy openFile(w.button("bOpenFile"), &QToolButton::clicked);
    w.pressAndReleaseAlt();
    w.type('S');
    // The click that ends the key tips must not be used up by doing so; the button, enabled from
    // the start, has to get it at once.
    QTest::mouseClick(w.button("bOpenFile"), Qt::LeftButton);

    QVERIFY(!w.ribbon->keyTips()->active());
    QVERIFY(w.visibleBadges().isEmpty());
    QCOMPARE(openFile.count(), 1);
}

void RibbonTest::losingActivationLeaves()
{
    RibbonWindow w;
    QVERIFY(w.showActive());
    w.pressAndReleaseAlt();
    QVERIFY(w.ribbon->keyTips()->active());

    // A second top-level window takes the activation. From then on keys no longer come to the
    // ribbon's window, so badges left on it would offer letters that do nothing.
    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    QVERIFY(!w.ribbon->keyTips()->active());
    QVERIFY(w.visibleBadges().isEmpty());
}

void RibbonTest::lettersDoNotReachTheFocusedField()
{
    RibbonWindow w;
    QVERIFY(w.showActive());
    w.pressAndReleaseAlt();
    // The first level offers S and I; X is the letter of bExport one level down. The key has to be
    // swallowed without leaving the level, or S and N would end up in the field.
    w.type('x');  // no key tip has this letter
    w.type('S');
    w.type('N');
    QCOMPARE(w.field->text(), QString());

    // N has clicked its button and ended the key tips without taking the focus from the field, so
    // this letter is plain text again.
    w.type('x');
    QCOMPARE(w.field->text(), QStringLiteral("x"));
}

void RibbonTest::shortcutsWaitWhileKeyTipsShow()
{
    RibbonWindow w;
    QShortcut shortcut(QKeySequence(Qt::Key_Q), &w.window);
    QSignalSpy activated(&shortcut, &QShortcut::activated);
    QVERIFY(w.showActive());
    w.button("bNewFile")->setFocus();  // a button, unlike a text field, lets shortcuts have the letter

    w.pressAndReleaseAlt();
    w.type('q');
    QCOMPARE(activated.count(), 0);
    // A single Escape is enough, as Q did not change the level. The same key then sets off the
    // shortcut, which shows that the shortcut works and was held back before.
    QTest::keyClick(w.focus(), Qt::Key_Escape);
    w.type('q');
    QCOMPARE(activated.count(), 1);
}

void RibbonTest::picturesHaveTheirSize_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");
    // A command added to the table is covered here without further change; its picture has to be
    // 32 by 32.
    for (const Command& command : kCommands)
        QTest::newRow(command.picture) << QString::fromLatin1(command.picture) << QSize(32, 32);
    for (const char* name : {"plus-circle", "plus-square", "minus-circle", "minus-square", "wrench-circle",
                             "wrench-square", "mark-complete", "mark-incomplete"})
        QTest::newRow(name) << QString::fromLatin1(name) << QSize(16, 16);
    QTest::newRow("app") << QStringLiteral("app") << QSize(20, 20);
    QTest::newRow("logo") << QStringLiteral("logo") << QSize(120, 80);
}

void RibbonTest::picturesHaveTheirSize()
{
    QFETCH(QString, name);
    QFETCH(QSize, size);
    // The renderer gives the size that the SVG itself declares. The pixmap further down takes the
    // other way, through QIcon, and shows that something is really drawn.
    QSvgRenderer renderer(QStringLiteral(":/icons/%1.svg").arg(name));
    QVERIFY(renderer.isValid());
    QCOMPARE(renderer.defaultSize(), size);
    const QImage normal = QIcon(QStringLiteral(":/icons/%1.svg").arg(name)).pixmap(size).toImage();
    QVERIFY(isOpaqueSomewhere(normal));
}

// The status marks, the application picture and the logo have no row here, so nothing is checked
// about their disabled look.
void RibbonTest::disabledPicturesAreGreyed_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("extent");
    for (const Command& command : kCommands)
        QTest::newRow(command.picture) << QString::fromLatin1(command.picture) << 32;
    for (const char* name :
         {"plus-circle", "plus-square", "minus-circle", "minus-square", "wrench-circle", "wrench-square"})
        QTest::newRow(name) << QString::fromLatin1(name) << 16;
}

void RibbonTest::disabledPicturesAreGreyed()
{
    QFETCH(QString, name);
    QFETCH(int, extent);
    const QIcon icon(QStringLiteral(":/icons/%1.svg").arg(name));
    const QSize size(extent, extent);
    // The normal picture has to show colour first, or one that is grey to begin with would pass
    // without any greying.
    QVERIFY(hasColour(icon.pixmap(size, QIcon::Normal).toImage()));
    const QImage disabled = icon.pixmap(size, QIcon::Disabled).toImage();
    QVERIFY(isOpaqueSomewhere(disabled));
    QVERIFY(!hasColour(disabled));
}

void RibbonTest::statusMarksShowTheirColourOnTransparency_data()
{
    // The buckets are those of dominantHue(). It gives -1 for mixed or missing colour, which
    // matches neither row.
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("hueBucket");
    QTest::newRow("complete is green") << QStringLiteral("mark-complete") << 2;
    QTest::newRow("incomplete is red") << QStringLiteral("mark-incomplete") << 0;
}

void RibbonTest::statusMarksShowTheirColourOnTransparency()
{
    QFETCH(QString, name);
    QFETCH(int, hueBucket);
    const QImage mark = QIcon(QStringLiteral(":/icons/%1.svg").arg(name)).pixmap(16, 16).toImage();
    QCOMPARE(mark.pixelColor(0, 0).alpha(), 0);
    // Alpha is not negative, so a sum of 0 means that both corners are fully transparent.
    QCOMPARE(mark.pixelColor(15, 15).alpha() + mark.pixelColor(0, 15).alpha(), 0);
    QCOMPARE(dominantHue(mark), hueBucket);
}

// The test class is declared in this source file, so its moc output has to be included below;
// without it the class has no meta-object and does not link.
QTEST_MAIN(RibbonTest)
#include "test_ribbon.moc"
