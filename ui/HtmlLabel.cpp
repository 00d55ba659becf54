#include "HtmlLabel.h"

#include <QAbstractTextDocumentLayout>
#include <QResizeEvent>
#include <QScrollBar>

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
