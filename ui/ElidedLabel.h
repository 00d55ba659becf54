#pragma once

#include <QLabel>

namespace quorvel::ui {

/// A one-line plain-text label that never cuts its text at its edge: a text
/// wider than the label ends in "…", and the whole text is its tool tip. The
/// label asks for no width of its own, so a long text cannot widen its window.
class ElidedLabel : public QLabel {
    Q_OBJECT

public:
    explicit ElidedLabel(QWidget* parent = nullptr);

    /// Shows \a text, elided to the label's room.
    void setFullText(const QString& text);
    QString fullText() const;

    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void showElided();

    QString m_fullText;
};

}  // namespace quorvel::ui
