#include "Ribbon.h"

#include "Pictures.h"

#include "KeyTips.h"
#include "RibbonGroup.h"
#include "Strings.h"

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
const QColor kRibbonBackground{0xdf, 0xe9, 0xf5};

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

Ribbon::Ribbon(QWidget* parent)
    : QWidget(parent)
    , m_keyTips(new KeyTips(this))
{
    ensurePicturesRegistered();

    setObjectName(QStringLiteral("AdvToolBarPager1"));
    setFixedHeight(kRibbonHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, kRibbonBackground);
    setPalette(colours);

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
    layout->addWidget(buildGroupStrip(), 1);
}

QWidget* Ribbon::buildTabRow()
{
    m_applicationButton = createApplicationButton();
    m_tab = createStartTab();
    m_keyTips->addTopButton(m_applicationButton, kApplicationKeyTip);
    m_keyTips->addTab(m_tab, kTabKeyTip);
    m_lastInTabOrder = m_tab;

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

QWidget* Ribbon::buildGroupStrip()
{
    auto* strip = new QWidget;
    m_groups = new QHBoxLayout(strip);
    m_groups->setContentsMargins(3, 2, 3, 3);
    m_groups->setSpacing(3);
    m_groups->addStretch(1);
    return strip;
}

RibbonGroup* Ribbon::addGroup(const QString& objectName, const QString& caption)
{
    auto* group = new RibbonGroup(caption, m_keyTips);
    group->setObjectName(objectName);
    m_groups->insertWidget(m_groups->count() - 1, group);
    connect(group, &RibbonGroup::controlAdded, this, &Ribbon::putNextInTabOrder);
    return group;
}

// Widgets created after the ribbon, such as the window's panels, would otherwise
// come between the tab and commands that are added later.
void Ribbon::putNextInTabOrder(QWidget* control)
{
    QWidget::setTabOrder(m_lastInTabOrder, control);
    m_lastInTabOrder = control;
}

void Ribbon::setCaption(const QString& caption)
{
    m_caption->setText(caption);
}

QString Ribbon::caption() const
{
    return m_caption->text();
}

QToolButton* Ribbon::applicationButton() const
{
    return m_applicationButton;
}

KeyTips* Ribbon::keyTips() const
{
    return m_keyTips;
}

void Ribbon::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_keyTips->isInstalled())
        m_keyTips->install(window());
}

}  // namespace quorvel::ui
