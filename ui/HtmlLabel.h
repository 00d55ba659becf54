#pragma once

#include <QTextBrowser>

namespace quorvel::ui {

/// A read-only label for a checkpoint description in a small HTML subset
/// (bold, italics, line breaks, links). Its height follows its text. Links
/// are reported, never followed, and the only resources it ever loads are
/// the program's own (":/..." and "qrc:"): a description cannot make it read
/// files or reach the network.
class HtmlLabel : public QTextBrowser {
    Q_OBJECT

public:
    explicit HtmlLabel(QWidget* parent = nullptr);

    void setHtmlText(const QString& html);

    QVariant loadResource(int type, const QUrl& name) override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void fitHeightToText();
};

}  // namespace quorvel::ui
