#pragma once

#include <QTextBrowser>

namespace quorvel::ui {

/// A read-only label for a checkpoint description in a small HTML subset
/// (bold, italics, line breaks, links). Its height follows its text. Links
/// are reported, never followed, and the only resources it ever loads are
/// the program's own (":/..." and "qrc:"; its document is an
/// OwnResourceDocument): a description cannot make it read files or reach
/// the network. A tool tip that the description asks for (a title attribute)
/// is shown as plain text.
class HtmlLabel : public QTextBrowser {
    Q_OBJECT

public:
    explicit HtmlLabel(QWidget* parent = nullptr);

    void setHtmlText(const QString& html);

    /// The program's own resource \a name; an empty value for any other name.
    QVariant loadResource(int type, const QUrl& name) override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    /// A link was clicked; \a href is its href attribute as the text holds
    /// it, not as a URL reader would rewrite it.
    void linkClicked(const QString& href);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    void fitHeightToText();
    bool showToolTip(QEvent* event);
    /// The href of the document's first link that reads as \a url; the
    /// url's own text when none does.
    QString hrefOf(const QUrl& url) const;
};

}  // namespace quorvel::ui
