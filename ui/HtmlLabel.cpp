#include "ui/HtmlLabel.h"

#include "OwnResourceDocument.h"
#include "ui/PlainToolTip.h"

#include <QAbstractTextDocumentLayout>
#include <QHelpEvent>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QToolTip>

namespace quorvel::ui {

HtmlLabel::HtmlLabel(QWidget* parent) : QTextBrowser(parent)
{
    // The browser's own document would read local files when a resource is
    // refused; this one never does.
    setDocument(new OwnResourceDocument(this));
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setReadOnly(true);
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    viewport()->setAutoFillBackground(false);
    setStyleSheet(QStringLiteral("QTextBrowser { background: transparent; }"));
    setTextInteractionFlags(Qt::TextBrowserInteraction);
    document()->setDocumentMargin(2);
    connect(document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
            [this] { fitHeightToText(); });
    connect(this, &QTextBrowser::anchorClicked, this,
            [this](const QUrl& url) { emit linkClicked(hrefOf(url)); });
}

QString HtmlLabel::hrefOf(const QUrl& url) const
{
    // QTextBrowser reports a link as QUrl(href), read tolerantly, which may
    // rewrite the text ("100%" becomes "100%25"); the text itself is wanted.
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QTextCharFormat format = fragment.fragment().charFormat();
            if (format.isAnchor() && QUrl(format.anchorHref()) == url)
                return format.anchorHref();
        }
    }
    return url.toString();
}

void HtmlLabel::setHtmlText(const QString& html)
{
    setHtml(html);
    fitHeightToText();
}

QVariant HtmlLabel::loadResource(int type, const QUrl& name)
{
    return OwnResourceDocument::ownResource(type, name);
}

bool HtmlLabel::event(QEvent* event) { return showToolTip(event) || QTextBrowser::event(event); }

bool HtmlLabel::viewportEvent(QEvent* event)
{
    return showToolTip(event) || QTextBrowser::viewportEvent(event);
}

// The text control would hand a title attribute to QToolTip, which guesses
// rich text: a title holding an image tag would be loaded from disk.
bool HtmlLabel::showToolTip(QEvent* event)
{
    if (event->type() != QEvent::ToolTip)
        return false;
    const auto* help = static_cast<QHelpEvent*>(event);
    const QPoint inViewport = viewport()->mapFromGlobal(help->globalPos());
    const QString tip = cursorForPosition(inViewport).charFormat().toolTip();
    if (tip.isEmpty())
        QToolTip::hideText();
    else
        showPlainToolTip(help->globalPos(), tip, viewport());
    return true;
}

QSize HtmlLabel::sizeHint() const { return {QTextBrowser::sizeHint().width(), height()}; }

QSize HtmlLabel::minimumSizeHint() const { return {0, height()}; }

void HtmlLabel::resizeEvent(QResizeEvent* event)
{
    QTextBrowser::resizeEvent(event);
    if (event->oldSize().width() != event->size().width())
        fitHeightToText();
}

void HtmlLabel::fitHeightToText()
{
    document()->setTextWidth(viewport()->width());
    const int wanted = int(std::ceil(document()->size().height())) + frameWidth() * 2;
    if (wanted != height())
        setFixedHeight(wanted);
}

}  // namespace quorvel::ui
