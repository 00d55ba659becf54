/*
 * Turns a row's entry text into positioned pieces of text and images, shortens them to the row's
 * width and paints them over the style's background. Painting and tool tips both go through
 * layoutRow with the same font and text area, so a tip appears exactly when the painted row is
 * cut. layoutRow measures the pieces at full width first and shortens them only if they are too
 * wide. Nothing is cached, so each paint or tip request parses and measures the text again.
 */
#include "ui/MiniHtmlDelegate.h"

#include "Pictures.h"
#include "ui/PlainToolTip.h"

#include "editing/MiniHtml.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>

namespace quorvel::ui {

namespace {

using editing::MiniHtmlRun;

const QString kEllipsis = QStringLiteral("\u2026");
constexpr int kVerticalPadding = 1;

// Places the runs side by side without regard to the row's width: an image followed by a text 50
// pixels wide gives x 0 and width 16, then x 16 and width 50.
std::vector<MiniHtmlDelegate::Piece> naturalPieces(const QString& html, const QFont& font, int imageCount)
{
    std::vector<MiniHtmlDelegate::Piece> pieces;
    int x = 0;
    for (const MiniHtmlRun& run : editing::parseMiniHtml(html)) {
        MiniHtmlDelegate::Piece piece;
        piece.x = x;
        if (run.imageIndex >= 0) {
            // Besides taking no room, a skipped image never reaches drawPieces, which indexes
            // m_images unchecked; paint passes that list's size as the count.
            if (run.imageIndex >= imageCount)
                continue;
            piece.imageIndex = run.imageIndex;
            piece.width = MiniHtmlDelegate::kImageSize;
        } else {
            piece.text = run.text;
            piece.width = QFontMetrics(font).horizontalAdvance(run.text);
        }
        x += piece.width;
        pieces.push_back(std::move(piece));
    }
    return pieces;
}

/// The longest start of \a text that still fits into \a room with "…" behind
/// it; blanks before the ellipsis are dropped.
QString fittingPrefix(const QString& text, const QFontMetrics& metrics, int room)
{
    // Binary search for the largest length that fits, assuming that longer prefixes are wider. If
    // not even one character fits, low stays 0 and the caller shows the ellipsis alone.
    qsizetype low = 0;
    qsizetype high = text.size();
    while (low < high) {
        // Rounding up is needed for the loop to end: with low 3 and high 4 it tries 4, whereas
        // rounding down would try 3 again and leave low unchanged.
        const qsizetype middle = (low + high + 1) / 2;
        if (metrics.horizontalAdvance(text.left(middle) + kEllipsis) <= room)
            low = middle;
        else
            high = middle - 1;
    }
    // A cut between the two halves of a surrogate pair would leave half a character, so the first
    // half goes too.
    if (low > 0 && low < text.size() && text[low - 1].isHighSurrogate())
        --low;
    QString prefix = text.left(low);
    while (!prefix.isEmpty() && prefix.back().isSpace())
        prefix.chop(1);
    return prefix;
}

/// Keeps the pieces that fit with room for an ellipsis behind them and cuts
/// the first one that does not; only called when the whole row is too wide,
/// so some piece is always cut.
std::vector<MiniHtmlDelegate::Piece> elide(const std::vector<MiniHtmlDelegate::Piece>& natural,
                                           const QFont& font, int width)
{
    const int reserve = QFontMetrics(font).horizontalAdvance(kEllipsis);
    std::vector<MiniHtmlDelegate::Piece> kept;
    for (const MiniHtmlDelegate::Piece& piece : natural) {
        // With width 100 and an ellipsis of 10, an image at 0 is kept (16 + 10), while a text at
        // 16 that is 120 wide is cut to the remaining 84.
        if (piece.x + piece.width + reserve <= width) {
            kept.push_back(piece);
            continue;
        }
        MiniHtmlDelegate::Piece cut = piece;
        // An image cannot be shortened, so the ellipsis takes its place as a text piece; index -1
        // sends it down the text branch of drawPieces.
        cut.imageIndex = -1;
        const QFontMetrics metrics(font);
        cut.text = (piece.imageIndex < 0 ? fittingPrefix(piece.text, metrics, width - piece.x) : QString())
                   + kEllipsis;
        cut.width = metrics.horizontalAdvance(cut.text);
        // Fails when the row is narrower than the ellipsis itself; the row then stays empty but
        // still counts as elided.
        if (cut.x + cut.width <= width)
            kept.push_back(cut);
        break;
    }
    return kept;
}

}  // namespace

// okList runs before the object is constructed, so it has to be static.
MiniHtmlDelegate::MiniHtmlDelegate(QObject* parent) : MiniHtmlDelegate(okList(), parent) {}

MiniHtmlDelegate::MiniHtmlDelegate(const QList<QIcon>& images, QObject* parent)
    : QStyledItemDelegate(parent), m_images(images)
{
}

QList<QIcon> MiniHtmlDelegate::okList()
{
    ensurePicturesRegistered();
    return {QIcon(QStringLiteral(":/icons/mark-complete.svg")),
            QIcon(QStringLiteral(":/icons/mark-incomplete.svg"))};
}

MiniHtmlDelegate::RowLayout MiniHtmlDelegate::layoutRow(const QString& html, const QFont& font, int width,
                                                        int imageCount)
{
    std::vector<Piece> pieces = naturalPieces(html, font, imageCount);
    // The pieces adjoin without gaps, so the right edge of the last one is the width of the row.
    const int naturalWidth = pieces.empty() ? 0 : pieces.back().x + pieces.back().width;
    if (naturalWidth <= width)
        return {std::move(pieces), false};
    return {elide(pieces, font, width), true};
}

QString MiniHtmlDelegate::elidedPlainText(const QString& html, const QFont& font, int width, int imageCount)
{
    QString shown;
    for (const Piece& piece : layoutRow(html, font, width, imageCount).pieces)
        shown += piece.text;
    return shown;
}

QRect MiniHtmlDelegate::textArea(const QStyleOptionViewItem& option) const
{
    const QStyle* style = option.widget ? option.widget->style() : QApplication::style();
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, &option, option.widget) + 1;
    return option.rect.adjusted(margin, 0, -margin, 0);
}

void MiniHtmlDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    // Has to be read before the text is cleared for the style below.
    const QString html = opt.text;
    // The style draws the background, the selection and the focus rectangle;
    // the row's own drawing replaces its text and icon.
    opt.text.clear();
    opt.icon = QIcon();
    opt.features &= ~QStyleOptionViewItem::HasDecoration;
    const QStyle* style = opt.widget ? opt.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);

    // Uses the font from opt, not option, because initStyleOption applies the model's font for the
    // row.
    const RowLayout layout = layoutRow(html, opt.font, textArea(opt).width(), int(m_images.size()));
    drawPieces(painter, opt, layout);
}

void MiniHtmlDelegate::drawPieces(QPainter* painter, const QStyleOptionViewItem& option,
                                  const RowLayout& layout) const
{
    const QRect area = textArea(option);
    const bool enabled = option.state & QStyle::State_Enabled;
    const QPalette::ColorGroup group = !enabled                                ? QPalette::Disabled
                                       : (option.state & QStyle::State_Active) ? QPalette::Normal
                                                                               : QPalette::Inactive;
    const QPalette::ColorRole role =
        (option.state & QStyle::State_Selected) ? QPalette::HighlightedText : QPalette::Text;

    painter->save();
    painter->setClipRect(area);
    painter->setPen(option.palette.color(group, role));
    painter->setFont(option.font);
    for (const Piece& piece : layout.pieces) {
        if (piece.imageIndex >= 0) {
            const QRect imageRect(area.left() + piece.x, area.top() + (area.height() - kImageSize) / 2,
                                  kImageSize, kImageSize);
            m_images[piece.imageIndex].paint(painter, imageRect, Qt::AlignCenter,
                                             enabled ? QIcon::Normal : QIcon::Disabled);
            continue;
        }
        // Reaches to the end of the text area instead of the measured width, so a small measuring
        // difference does not clip the last glyph.
        const QRect textRect(area.left() + piece.x, area.top(), area.width() - piece.x, area.height());
        painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, piece.text);
    }
    painter->restore();
}

QSize MiniHtmlDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    // A font 13 pixels high gives max(13, 16) + 2 = 18; the image sets the minimum.
    const int height = std::max(QFontMetrics(opt.font).height(), kImageSize) + 2 * kVerticalPadding;
    // Rows are cut to the view's width instead of widening it, so a row asks
    // for no width of its own.
    return {kImageSize, height};
}

bool MiniHtmlDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                                 const QStyleOptionViewItem& option, const QModelIndex& index)
{
    if (event->type() != QEvent::ToolTip || !index.isValid())
        return QStyledItemDelegate::helpEvent(event, view, option, index);

    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const bool cut = layoutRow(opt.text, opt.font, textArea(opt).width(), int(m_images.size())).elided;
    // Hides a tip still showing from another row, and true stops further handling of the event.
    if (!cut) {
        QToolTip::hideText();
        return true;
    }
    QString plain = index.data(Qt::AccessibleTextRole).toString();
    if (plain.isEmpty())
        plain = editing::plainTextForAssistiveTech(opt.text);
    // The row's rectangle is in viewport coordinates, hence the viewport as widget; Qt hides the
    // tip once the mouse leaves that rectangle.
    showPlainToolTip(event->globalPos(), plain, view ? view->viewport() : nullptr, option.rect);
    return true;
}

}  // namespace quorvel::ui
