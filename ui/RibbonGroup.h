#pragma once

#include <QFrame>

class QCheckBox;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QToolButton;

namespace quorvel::ui {

class KeyTips;

/// One group of a ribbon tab: its commands side by side, its caption below them.
class RibbonGroup : public QFrame {
    Q_OBJECT

public:
    /// \a keyTips receives the letter of every large button added later.
    RibbonGroup(const QString& caption, KeyTips* keyTips, QWidget* parent = nullptr);

    /// Appends a 45 × 60 button with its 32-pixel picture above its caption,
    /// wider when its caption needs more room to be shown whole.
    /// The button is owned by the group; \a keyTip is its second-level key tip.
    QToolButton* addLargeButton(const QString& objectName, const QString& caption, const QString& iconPath,
                                QChar keyTip);
    /// Appends a check box beside the buttons; its key tip toggles it.
    QCheckBox* addCheckBox(const QString& objectName, const QString& caption, QChar keyTip);
    /// Appends a choice of \a items below a label \a caption, beside the
    /// buttons; its key tip focuses it and opens its list. A control of the
    /// group given as \a above moves over the label, so that the two take the
    /// width of one and the ribbon keeps its room on a small screen.
    QComboBox* addComboBox(const QString& objectName, const QString& caption, const QStringList& items,
                           QChar keyTip, QWidget* above = nullptr);

    QString caption() const;

signals:
    /// A button or check box was appended; the ribbon puts it next in the Tab order.
    void controlAdded(QWidget* control);

private:
    QHBoxLayout* m_commands;
    QLabel* m_caption;
    KeyTips* m_keyTips;
};

}  // namespace quorvel::ui
