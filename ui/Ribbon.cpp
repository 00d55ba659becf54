#include "ui/Ribbon.h"

#include "Pictures.h"

#include "resources/Strings.h"
#include "ui/ContrastColours.h"
#include "ui/FocusFrame.h"
#include "ui/KeyTips.h"
#include "ui/RibbonGroup.h"
#include "ui/SidewaysScrollArea.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace quorvel::ui {

namespace {

constexpr int kRibbonHeight = 145;
constexpr int kCaptionRowHeight = 22;
constexpr int kTabRowHeight = 26;
constexpr QSize kApplicationButtonSize{55, 26};
constexpr QSize kApplicationIconSize{20, 20};
constexpr QChar kApplicationKeyTip = u'I';
constexpr QChar kTabKeyTip = u'S';

QString toolTip(const QString& caption, QChar keyTip)
{
    return text(Str::RibbonToolTip).arg(caption, QString(keyTip));
}

QToolButton* createApplicationButton()
{
    auto* button = new QToolButton;
    button->setObjectName(QStringLiteral("AdvShapeButton1"));
    button->setAccessibleName(text(Str::ApplicationButton));
    button->setToolTip(toolTip(text(Str::ApplicationButton), kApplicationKeyTip));
    button->setIcon(QIcon(QStringLiteral(":/icons/app.svg")));
    button->setIconSize(kApplicationIconSize);
    button->setFixedSize(kApplicationButtonSize);
    button->setFocusPolicy(Qt::TabFocus);
    return button;
}

QTabBar* createStartTab()
{
    auto* tab = new QTabBar;
    tab->setObjectName(QStringLiteral("AdvPage1"));
    tab->setAccessibleName(text(Str::TabStart));
    tab->addTab(text(Str::TabStart));
    tab->setTabToolTip(0, toolTip(text(Str::TabStart), kTabKeyTip));
    tab->setDrawBase(false);
    tab->setExpanding(false);
    tab->setUsesScrollButtons(false);  // otherwise their room widens the bar beyond its one tab
    tab->setFixedHeight(kTabRowHeight);
    tab->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return tab;
}

}  // namespace

Ribbon::Ribbon(QWidget* parent) : QWidget(parent), m_keyTips(new KeyTips(this))
{
    ensurePicturesRegistered();

    setObjectName(QStringLiteral("AdvToolBarPager1"));
    // As high as its rows: 145 pixels, more while the groups need a scroll bar.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAutoFillBackground(true);
    followInheritedPalette();

    m_caption = new QLabel(text(Str::RibbonCaption));
    m_caption->setObjectName(QStringLiteral("RibbonCaption"));
    m_caption->setTextFormat(Qt::PlainText);  // it shows the catalogue's version
    m_caption->setAlignment(Qt::AlignCenter);
    m_caption->setFixedHeight(kCaptionRowHeight);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_caption);
    layout->addWidget(buildTabRow());
    layout->addWidget(buildGroupStrip());

    // The window's focus frame leaves the ribbon out; this one lies on the
    // commands' own edges, as they stand too close together for a frame around them.
    m_focusFrame = new FocusFrame(this, FocusFrame::Placement::Inside);
    m_focusFrame->setObjectName(QStringLiteral("RibbonFocusFrame"));
}

/// Only the background is the ribbon's own: a tint of the inherited Window
/// colour that keeps the inherited texts readable. Every other role, the texts
/// included, stays inherited, so a change of the desktop's palette reaches the
/// ribbon as it reaches any other widget.
void Ribbon::followInheritedPalette()
{
    const QPalette inherited = parentWidget() ? parentWidget()->palette() : QApplication::palette(this);
    const QColor background = ribbonBackground(inherited);
    const QPalette& own = palette();
    if (own.isBrushSet(QPalette::Active, QPalette::Window) && own.color(QPalette::Window) == background)
        return;  // already followed; setting it again would only send another PaletteChange
    QPalette colours = palette();
    colours.setColor(QPalette::Window, background);
    setPalette(colours);
}

void Ribbon::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ParentChange)
        followInheritedPalette();
}

QWidget* Ribbon::buildTabRow()
{
    m_applicationButton = createApplicationButton();
    m_tab = createStartTab();
    m_keyTips->addTopButton(m_applicationButton, kApplicationKeyTip);
    m_keyTips->addTab(m_tab, kTabKeyTip);

    auto* row = new QWidget;
    row->setFixedHeight(kTabRowHeight);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(m_applicationButton);
    layout->addWidget(m_tab);
    layout->addStretch(1);
    return row;
}

// Groups wider than the window (long captions in some languages, a large
// scale) scroll sideways instead of being squeezed over each other.
QWidget* Ribbon::buildGroupStrip()
{
    auto* strip = new QWidget;
    m_groups = new QHBoxLayout(strip);
    m_groups->setContentsMargins(3, 2, 3, 3);
    m_groups->setSpacing(3);
    m_groups->addStretch(1);
    auto* scroller =
        new SidewaysScrollArea(strip, kRibbonHeight - kCaptionRowHeight - kTabRowHeight);
    scroller->setObjectName(QStringLiteral("RibbonGroupScroller"));
    return scroller;
}

RibbonGroup* Ribbon::addGroup(const QString& objectName, const QString& caption)
{
    auto* group = new RibbonGroup(caption, m_keyTips);
    group->setObjectName(objectName);
    m_groups->insertWidget(m_groups->count() - 1, group);
    m_groupsInOrder.append(group);
    connect(group, &RibbonGroup::controlAdded, this,
            [this, group](QWidget* control) { putInTabOrder(group, control); });
    return group;
}

// Tab follows the screen: a control comes after the last one of its own group
// (or of the nearest group before it), also when it is added after the groups
// to its right are filled. Widgets created after the ribbon, such as the
// window's panels, would otherwise come between the tab and later commands.
void Ribbon::putInTabOrder(RibbonGroup* group, QWidget* control)
{
    QWidget* previous = m_tab;
    for (RibbonGroup* before : std::as_const(m_groupsInOrder)) {
        if (QWidget* last = m_lastOfGroup.value(before))
            previous = last;
        if (before == group)
            break;
    }
    QWidget::setTabOrder(previous, control);
    m_lastOfGroup.insert(group, control);
}

void Ribbon::setCaption(const QString& caption) { m_caption->setText(caption); }

QString Ribbon::caption() const { return m_caption->text(); }

QToolButton* Ribbon::applicationButton() const { return m_applicationButton; }

KeyTips* Ribbon::keyTips() const { return m_keyTips; }

void Ribbon::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_keyTips->isInstalled())
        m_keyTips->install(window());
}

}  // namespace quorvel::ui
