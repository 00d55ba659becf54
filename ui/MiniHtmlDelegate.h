#pragma once

#include <QFont>
#include <QIcon>
#include <QList>
#include <QStyledItemDelegate>

#include <vector>

namespace quorvel::ui {

/// Draws a list row from the entry text in its DisplayRole (see MiniHtml.h):
/// the status mark's image of the list's image list, then the name as typed,
/// one line, cut with "…" at the right when the row is wider than the view.
/// Nothing of a row is ever handed to a rich-text engine: its tool tip is
/// plain text as well.
class MiniHtmlDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    static constexpr int kImageSize = 16;

    /// One drawn piece of a row: text, or an image (then \a text is empty).
    /// \a x counts from the left edge of the row's text area.
    struct Piece {
        QString text;
        int imageIndex = -1;
        int x = 0;
        int width = 0;
    };

    struct RowLayout {
        std::vector<Piece> pieces;
        bool elided = false;
    };

    /// A delegate drawing the status-mark images of okList().
    explicit MiniHtmlDelegate(QObject* parent = nullptr);
    MiniHtmlDelegate(const QList<QIcon>& images, QObject* parent = nullptr);

    /// The status-mark images: 0 the green tick, 1 the red cross.
    static QList<QIcon> okList();

    /// Lays the entry text \a html out in \a font within \a width pixels. An image whose index
    /// is not below \a imageCount is not drawn and takes no room.
    static RowLayout layoutRow(const QString& html, const QFont& font, int width, int imageCount);

    /// The text that a row shows within \a width pixels, ending in "…" when the
    /// row was cut. Images add nothing to it.
    static QString elidedPlainText(const QString& html, const QFont& font, int width, int imageCount = 2);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    /// Shows the row's plain text as a tool tip (see showPlainToolTip), but
    /// only for a row that is cut.
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

private:
    QRect textArea(const QStyleOptionViewItem& option) const;
    void drawPieces(QPainter* painter, const QStyleOptionViewItem& option, const RowLayout& layout) const;

    QList<QIcon> m_images;
};

}  // namespace quorvel::ui
