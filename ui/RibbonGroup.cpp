#include "ui/RibbonGroup.h"

#include "resources/Strings.h"
#include "ui/AccessibleText.h"
#include "ui/KeyTips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace quorvel::ui {

namespace {

constexpr QSize kLargeButtonSize{45, 60};
constexpr QSize kLargeIconSize{32, 32};
// Beside a caption that widens its button, so that it stands clear of the next one.
constexpr int kCaptionRoom = 3;

/// The compact width, unless \a caption does not fit in it: the style draws
/// a caption within the button's frame and cuts a wider one short in the
/// middle ("Sp…rn"). Such a button (German captions often need one) is as
/// wide as its caption with a little room on either side, and no wider, so
/// that the whole ribbon still fits the window; a single word cannot wrap.
int largeButtonWidth(const QToolButton* button, const QString& caption)
{
    const int frame = button->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
    const int needed = button->fontMetrics().horizontalAdvance(caption) + 2 * frame;
    if (needed <= kLargeButtonSize.width())
        return kLargeButtonSize.width();
    return needed + 2 * kCaptionRoom;
}

void setUpLargeButton(QToolButton* button, const QString& caption, const QString& iconPath, QChar keyTip)
{
    const QString spoken = withoutAccessKeys(caption);
    // A "&" would make Qt register an Alt shortcut beside the key tip, so only the spoken form is shown.
    button->setText(spoken);
    button->setAccessibleName(spoken);
    button->setToolTip(text(Str::RibbonToolTip).arg(spoken, QString(keyTip).toUpper()));
    button->setIcon(QIcon(iconPath));
    button->setIconSize(kLargeIconSize);
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::TabFocus);
    button->setFixedSize(largeButtonWidth(button, spoken), kLargeButtonSize.height());
}

}  // namespace

RibbonGroup::RibbonGroup(const QString& caption, KeyTips* keyTips, QWidget* parent)
    : QFrame(parent), m_commands(new QHBoxLayout), m_caption(new QLabel(caption)), m_keyTips(keyTips)
{
    setFrameShape(QFrame::StyledPanel);
    setAccessibleName(caption);
    m_commands->setSpacing(2);
    m_commands->setContentsMargins(0, 0, 0, 0);
    m_caption->setObjectName(QStringLiteral("RibbonGroupCaption"));
    m_caption->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(3, 3, 3, 1);
    layout->setSpacing(1);
    layout->addLayout(m_commands);
    layout->addStretch(1);
    layout->addWidget(m_caption);
}

QToolButton* RibbonGroup::addLargeButton(const QString& objectName, const QString& caption,
                                         const QString& iconPath, QChar keyTip)
{
    auto* button = new QToolButton(this);
    button->setObjectName(objectName);
    setUpLargeButton(button, caption, iconPath, keyTip);
    m_commands->addWidget(button, 0, Qt::AlignTop);
    m_keyTips->addCommand(button, keyTip);
    emit controlAdded(button);
    return button;
}

QCheckBox* RibbonGroup::addCheckBox(const QString& objectName, const QString& caption, QChar keyTip)
{
    auto* box = new QCheckBox(caption, this);
    box->setObjectName(objectName);
    box->setAccessibleName(withoutAccessKeys(caption));
    box->setToolTip(text(Str::RibbonToolTip).arg(withoutAccessKeys(caption), QString(keyTip).toUpper()));
    m_commands->addWidget(box, 0, Qt::AlignVCenter);
    m_keyTips->addCommand(box, keyTip);
    emit controlAdded(box);
    return box;
}

QComboBox* RibbonGroup::addComboBox(const QString& objectName, const QString& caption,
                                    const QStringList& items, QChar keyTip, QWidget* above)
{
    auto* box = new QComboBox(this);
    box->setObjectName(objectName);
    box->addItems(items);
    box->setAccessibleName(withoutAccessKeys(caption));
    box->setFocusPolicy(Qt::StrongFocus);
    box->setToolTip(text(Str::RibbonToolTip).arg(withoutAccessKeys(caption), QString(keyTip).toUpper()));
    m_keyTips->addCommand(box, keyTip);
    auto* label = new QLabel(caption, this);
    label->setObjectName(objectName + QStringLiteral("Label"));
    label->setTextFormat(Qt::PlainText);
    label->setBuddy(box);
    auto* column = new QVBoxLayout;
    column->setSpacing(1);
    if (above) {
        m_commands->removeWidget(above);
        column->addWidget(above);
        column->addSpacing(4);
    }
    column->addWidget(label);
    column->addWidget(box);
    m_commands->addLayout(column);
    m_commands->setAlignment(column, Qt::AlignVCenter);
    emit controlAdded(box);
    return box;
}

QString RibbonGroup::caption() const { return m_caption->text(); }

}  // namespace quorvel::ui
