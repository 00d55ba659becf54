// Building the main window's controls, in the order and with the names of
// the window's design.

#include "ui/fMain.h"

#include "FittedScrollArea.h"
#include "resources/Strings.h"
#include "ui/AccessibleText.h"
#include "ui/ContrastStyle.h"
#include "ui/ElidedLabel.h"
#include "ui/EntryListView.h"
#include "ui/FocusFrame.h"
#include "ui/HighContrastPalette.h"
#include "ui/HtmlLabel.h"
#include "ui/Ribbon.h"
#include "ui/RibbonGroup.h"
#include "ui/ScreenReaderNotice.h"
#include "ui/SplashScreen.h"
#include "ui/StatusClock.h"
#include "ui/WindowMemory.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QShortcut>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

using quorvel::Str;
using quorvel::text;
using quorvel::ui::withoutAccessKeys;

namespace {

constexpr QSize kClientSize{1008, 682};
constexpr QSize kMinimumSize{800, 600};
constexpr int kNavigationButtonWidth = 65;

QLabel* fieldLabel(const QString& objectName, Str caption, QWidget* buddy)
{
    auto* label = new QLabel(text(caption));
    label->setObjectName(objectName);
    label->setBuddy(buddy);
    return label;
}

QLineEdit* lineEdit(const QString& objectName, Str accessibleName, Str placeholder)
{
    auto* edit = new QLineEdit;
    edit->setObjectName(objectName);
    edit->setAccessibleName(withoutAccessKeys(text(accessibleName)).remove(u':'));
    edit->setPlaceholderText(text(placeholder));
    return edit;
}

/// \a panels in an area that scrolls where the window is smaller than they
/// need (a small screen, a large scale), instead of squeezing them over each other.
QScrollArea* scrolledWhenSmall(QWidget* panels)
{
    auto* area = new QScrollArea;
    area->setObjectName(QStringLiteral("PanelsScroller"));
    area->setFrameShape(QFrame::NoFrame);
    area->setFocusPolicy(Qt::NoFocus);
    area->setWidgetResizable(true);
    area->setWidget(panels);
    return area;
}

}  // namespace

void TQVLMainForm::buildWindow()
{
    // Before any control is made: the style and palette they are drawn with.
    // Whether the desktop asks for high contrast is answered while they are made.
    quorvel::ui::keepColoursReadable();
    setWindowTitle(text(Str::AppTitle));

    buildRibbon();
    lSites = new quorvel::ui::EntryListView;
    lSites->setObjectName(QStringLiteral("lSites"));
    lSites->setAccessibleName(text(Str::PanelSites));
    lPages = new quorvel::ui::EntryListView;
    lPages->setObjectName(QStringLiteral("lPages"));
    lPages->setAccessibleName(text(Str::PanelPages));

    auto* splitter = new QSplitter(Qt::Horizontal);
    splitter->setChildrenCollapsible(false);
    QWidget* pSites = buildPanel(QStringLiteral("pSites"), text(Str::PanelSites), lSites);
    pSites->setMinimumWidth(100);
    QWidget* pPages = buildPanel(QStringLiteral("pPages"), text(Str::PanelPages), lPages);
    lPages->setMinimumWidth(150);
    QWidget* pPage = buildPanel(QStringLiteral("pPage"), text(Str::PanelPageDetails), buildPageDetails());
    splitter->addWidget(pSites);
    splitter->addWidget(pPages);
    splitter->addWidget(pPage);
    splitter->handle(1)->setObjectName(QStringLiteral("sSplitter1"));
    splitter->handle(2)->setObjectName(QStringLiteral("sSplitter2"));
    splitter->setStretchFactor(2, 1);
    splitter->setSizes({150, 156, kClientSize.width() - 150 - 156});
    // The first run's place and sizes, or those the window had when last closed.
    quorvel::ui::rememberWindow(this, splitter, kClientSize, kMinimumSize);

    auto* central = new QWidget;
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(AdvToolBarPager1);
    layout->addWidget(scrolledWhenSmall(splitter), 1);
    setCentralWidget(central);

    buildContextMenus();
    buildStatusBar();
    m_dialogFolder = QDir::currentPath();
    setTabOrderOfDetails();
    // Where work starts: without it the window's first focus is the ribbon's
    // application button, and Enter would open the program information.
    lSites->setFocus(Qt::OtherFocusReason);
    connectCommands();
    connectDetails();

    MySplash = new quorvel::ui::SplashScreen(quorvel::ui::SplashScreen::kLifetimeMs, this);
    MySplash->setObjectName(QStringLiteral("MySplash"));
    AdvFocusHelper1 = new quorvel::ui::FocusFrame(this);
    AdvFocusHelper1->setObjectName(QStringLiteral("AdvFocusHelper1"));
    AdvFocusHelper1->excludeAncestor(AdvToolBarPager1);
    applyCommandStates();
    // Before the splash, a dialog or the window shows.
    quorvel::ui::useSystemHighContrast();
}

void TQVLMainForm::buildRibbon()
{
    using quorvel::ui::RibbonGroup;
    AdvToolBarPager1 = new quorvel::ui::Ribbon(this);
    AdvToolBarPager1->setCaption(text(Str::RibbonCaption));
    connect(AdvToolBarPager1->applicationButton(), &QToolButton::clicked, this,
            &TQVLMainForm::AdvShapeButton1Click);

    m_commands.buildButtons(*AdvToolBarPager1);
    RibbonGroup* tbCheck = m_commands.group(u"tbCheck");
    cAutoCheck = tbCheck->addCheckBox(QStringLiteral("cAutoCheck"), text(Str::AutoCheck), u'U');
    QStringList targets;
    for (const quorvel::survey::ConformanceTarget& target : quorvel::survey::conformanceTargets())
        targets.append(quorvel::survey::conformanceTargetName(target));
    cbTarget = tbCheck->addComboBox(QStringLiteral("cbTarget"), text(Str::TargetChoiceLabel), targets, u'T',
                                    cAutoCheck);
    cbTarget->setAccessibleName(text(Str::TargetChoiceName));
    cbTarget->setCurrentIndex(targets.indexOf(
        quorvel::survey::conformanceTargetName(quorvel::survey::kDefaultConformanceTarget)));
}

QWidget* TQVLMainForm::buildPanel(const QString& objectName, const QString& caption, QWidget* content)
{
    auto* panel = new QWidget;
    panel->setObjectName(objectName);
    panel->setAccessibleName(caption);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(2, 2, 2, 2);
    auto* title = new QLabel(caption);
    title->setAlignment(Qt::AlignCenter);
    QFont font = title->font();
    font.setBold(true);
    title->setFont(font);
    layout->addWidget(title);
    layout->addWidget(content, 1);
    return panel;
}

QWidget* TQVLMainForm::buildScreenshotField()
{
    PageScreenshotBox = new QWidget;
    PageScreenshotBox->setObjectName(QStringLiteral("PageScreenshotBox"));
    auto* row = new QHBoxLayout(PageScreenshotBox);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    PageScreenshot =
        lineEdit(QStringLiteral("PageScreenshot"), Str::ScreenshotLabel, Str::ScreenshotPlaceholder);
    PageScreenshotBrowse = new QToolButton;
    PageScreenshotBrowse->setObjectName(QStringLiteral("PageScreenshotBrowse"));
    PageScreenshotBrowse->setText(QStringLiteral("..."));
    PageScreenshotBrowse->setFixedWidth(18);
    PageScreenshotBrowse->setAccessibleName(text(Str::ScreenshotBrowse));
    PageScreenshotBrowse->setToolTip(text(Str::ScreenshotBrowse) + QStringLiteral(" (F4)"));
    row->addWidget(PageScreenshot, 1);
    row->addWidget(PageScreenshotBrowse);
    lPageScreenshot = fieldLabel(QStringLiteral("lPageScreenshot"), Str::ScreenshotLabel, PageScreenshot);
    return PageScreenshotBox;
}

QWidget* TQVLMainForm::buildPageDetails()
{
    auto* details = new QWidget;
    auto* layout = new QVBoxLayout(details);
    layout->setContentsMargins(4, 4, 4, 4);
    // Names from a file are shown as they are, never read as markup.
    lPageHeading = new QLabel;
    lPageHeading->setObjectName(QStringLiteral("lPageHeading"));
    lPageHeading->setTextFormat(Qt::PlainText);
    lPageHeading->setWordWrap(true);
    // A long address without blanks is cut at the panel's edge instead of widening the window.
    lPageHeading->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    QFont headingFont = lPageHeading->font();
    headingFont.setBold(true);
    lPageHeading->setFont(headingFont);
    layout->addWidget(lPageHeading);
    QWidget* screenshotField = buildScreenshotField();
    layout->addWidget(lPageScreenshot);
    layout->addWidget(screenshotField);
    PageComment = lineEdit(QStringLiteral("PageComment"), Str::PageCommentLabel, Str::OptionalPlaceholder);
    lPageComment = fieldLabel(QStringLiteral("lPageComment"), Str::PageCommentLabel, PageComment);
    layout->addWidget(lPageComment);
    layout->addWidget(PageComment);
    layout->addWidget(buildCheckDetail(), 1);
    return details;
}

QWidget* TQVLMainForm::buildCheckDetail()
{
    gbCheckDetail = new QGroupBox(text(Str::CheckPointCaption));
    gbCheckDetail->setObjectName(QStringLiteral("gbCheckDetail"));
    auto* layout = new QVBoxLayout(gbCheckDetail);

    lCheck = new quorvel::ui::HtmlLabel;
    lCheck->setObjectName(QStringLiteral("lCheck"));
    lCheck->setAccessibleName(text(Str::CheckpointDescriptionName));
    // A long description scrolls within the room left above the answers.
    auto* description = new quorvel::ui::FittedScrollArea(lCheck);
    description->setObjectName(QStringLiteral("lCheckScroller"));
    description->setAccessibleName(text(Str::CheckpointDescriptionName));
    layout->addWidget(description);

    rgFulfilledBox = new QWidget;
    rgFulfilledBox->setObjectName(QStringLiteral("rgFulfilled"));
    rgFulfilledBox->setAccessibleName(text(Str::VerdictGroupName));
    // As high as its answers are in the font in use, so that nothing below covers them.
    rgFulfilledBox->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* radios = new QVBoxLayout(rgFulfilledBox);
    radios->setContentsMargins(0, 0, 0, 0);
    rgFulfilled = new QButtonGroup(rgFulfilledBox);
    const Str verdicts[] = {Str::VerdictYes, Str::VerdictNo, Str::VerdictNotApplicable};
    for (int index = 0; index < 3; ++index) {
        auto* radio = new QRadioButton(text(verdicts[index]));
        radio->setObjectName(QStringLiteral("rgFulfilledItem%1").arg(index));
        radio->setAccessibleName(withoutAccessKeys(text(verdicts[index])));
        rgFulfilled->addButton(radio, index);
        radios->addWidget(radio);
    }
    layout->addWidget(rgFulfilledBox);

    ePComment = lineEdit(QStringLiteral("ePComment"), Str::CheckpointCommentLabel, Str::OptionalPlaceholder);
    layout->addWidget(fieldLabel(QStringLiteral("lPComment"), Str::CheckpointCommentLabel, ePComment));
    layout->addWidget(ePComment);
    layout->addStretch(1);

    layout->addWidget(buildNavigationButtons());
    return gbCheckDetail;
}

QWidget* TQVLMainForm::buildNavigationButtons()
{
    gbDirButtons = new QWidget;
    gbDirButtons->setObjectName(QStringLiteral("gbDirButtons"));
    gbDirButtons->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* row = new QHBoxLayout(gbDirButtons);
    row->setContentsMargins(3, 2, 3, 3);
    row->setSpacing(6);
    const std::pair<QPushButton**, Str> buttons[] = {
        {&bFirst, Str::NavFirst}, {&bPrev, Str::NavPrevious}, {&bNext, Str::NavNext}, {&bLast, Str::NavLast}};
    const char* names[] = {"bFirst", "bPrev", "bNext", "bLast"};
    for (int index = 0; index < 4; ++index) {
        auto* button = new QPushButton(text(buttons[index].second));
        button->setObjectName(QString::fromLatin1(names[index]));
        button->setAccessibleName(withoutAccessKeys(button->text()));
        // At least the compact width; as wide as the style needs for a longer caption.
        button->setMinimumWidth(kNavigationButtonWidth);
        button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        row->addWidget(button);
        *buttons[index].first = button;
    }
    row->addStretch(1);
    return gbDirButtons;
}

void TQVLMainForm::setTabOrderOfDetails()
{
    // Screenshot, then the checkpoint group (answers, Next, Previous, Last,
    // First, checkpoint comment), then the page comment.
    const QList<QWidget*> order{PageScreenshot,
                                PageScreenshotBrowse,
                                rgFulfilled->button(0),
                                rgFulfilled->button(1),
                                rgFulfilled->button(2),
                                bNext,
                                bPrev,
                                bLast,
                                bFirst,
                                ePComment,
                                PageComment};
    for (qsizetype i = 0; i + 1 < order.size(); ++i)
        setTabOrder(order[i], order[i + 1]);
}

void TQVLMainForm::buildContextMenus()
{
    puSites = new QMenu(this);
    puSites->setObjectName(QStringLiteral("puSites"));
    puPages = new QMenu(this);
    puPages->setObjectName(QStringLiteral("puPages"));
    m_commands.buildMenuItems({puSites, puPages});

    // A right click opens the menu and leaves the selection alone.
    connect(lSites, &quorvel::ui::EntryListView::contextMenuRequested, puSites,
            [this](const QPoint& at) { puSites->popup(at); });
    connect(lPages, &quorvel::ui::EntryListView::contextMenuRequested, puPages,
            [this](const QPoint& at) { puPages->popup(at); });
}

void TQVLMainForm::buildStatusBar()
{
    auto* bar = new QStatusBar;
    bar->setObjectName(QStringLiteral("AdvOfficeStatusBar1"));
    bar->setSizeGripEnabled(false);
    auto* clock = new quorvel::ui::StatusClock;
    clock->setObjectName(QStringLiteral("StatusClock"));
    clock->setFixedWidth(208);
    bar->addWidget(clock);
    // A status longer than the bar ends in "…"; its whole text is the tool tip
    // and, set where it is shown, the accessible name.
    lProgress = new quorvel::ui::ElidedLabel;
    lProgress->setObjectName(QStringLiteral("StatusProgress"));
    lProgress->setIndent(4);
    lProgress->setAccessibleName(text(Str::StatusProgressName));
    bar->addWidget(lProgress, 1);
    lStatusMessage = new QLabel;
    lStatusMessage->setObjectName(QStringLiteral("StatusMessage"));
    lStatusMessage->setTextFormat(Qt::PlainText);
    lStatusMessage->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);  // a long path is cut
    bar->addWidget(lStatusMessage, 1);
    lStatusMessage->hide();  // shown with a message only: the progress has the bar's room until then
    setStatusBar(bar);
    m_notice = new quorvel::ui::ScreenReaderNotice(this);
}
