#include "HtmlLabel.h"

#include <QAbstractTextDocumentLayout>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTextBlock>

namespace quorvel::ui {

namespace {

bool isOwnResource(const QUrl& url)
{
    return url.scheme() == u"qrc" || url.toString().startsWith(u":/");
}

}  // namespace

HtmlLabel::HtmlLabel(QWidget* parent) : QTextBrowser(parent)
{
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
    connect(this, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) { emit linkClicked(hrefOf(url)); });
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
    if (!isOwnResource(name))
        return {};  // nothing outside the program's own resources is ever loaded
    return QTextBrowser::loadResource(type, name);
}

QSize HtmlLabel::sizeHint() const
{
    return {QTextBrowser::sizeHint().width(), height()};
}

QSize HtmlLabel::minimumSizeHint() const
{
    return {0, height()};
}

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
