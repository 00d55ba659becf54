#include "ui/ContrastStyle.h"

#include "ui/ContrastColours.h"
#include "ui/HighContrastPalette.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyleFactory>
#include <QStyleOption>

namespace quorvel::ui {

namespace {

void outlineCircle(QPainter* painter, const QRect& rect)
{
    // Where Fusion draws its circle: centred one pixel right of and below the
    // rectangle's centre, so that the pen covers whole pixels at its extremes.
    const QPointF centre = rect.center() + QPoint(1, 1);
    const qreal radius = (rect.width() + (rect.width() + 1) % 2) / 2.0 - 1;
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->drawEllipse(centre, radius, radius);
}

void outlineRectangle(QPainter* painter, const QRect& rect, qreal corner)
{
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->translate(0.5, 0.5);  // the one-pixel pen on whole pixels
    painter->drawRoundedRect(QRectF(rect.adjusted(0, 0, -1, -1)), corner, corner);
}

/// Wraps whatever style the application uses now, once.
void wrapStyle()
{
    if (qobject_cast<ContrastStyle*>(QApplication::style()))
        return;
    QStyle* base = QStyleFactory::create(QApplication::style()->name());
    if (!base)
        return;
    QApplication::setStyle(new ContrastStyle(base));
}

/// Keeps the application's palette readable when the desktop, or the program,
/// changes it.
class PaletteKeeper : public QObject {
public:
    using QObject::QObject;

    void keep()
    {
        if (m_adjusting)
            return;
        m_adjusting = true;
        const QPalette current = QApplication::palette();
        const QPalette wanted = readablePalette(current);
        if (!(wanted == current))
            QApplication::setPalette(wanted);
        m_adjusting = false;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == qApp && event->type() == QEvent::ApplicationPaletteChange)
            keep();
        return QObject::eventFilter(watched, event);
    }

private:
    bool m_adjusting = false;
};

}  // namespace

ContrastStyle::ContrastStyle(QStyle* base) : QProxyStyle(base) {}

void ContrastStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                  const QWidget* widget) const
{
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    const bool enabled = option->state & State_Enabled;
    const bool focusedField = element == PE_FrameLineEdit && (option->state & State_HasFocus);
    if (!enabled || focusedField)
        return;
    const QPalette::ColorGroup group =
        (option->state & State_Active) ? QPalette::Active : QPalette::Inactive;
    switch (element) {
    case PE_IndicatorRadioButton:
    case PE_IndicatorCheckBox:
    case PE_FrameLineEdit: {
        painter->save();
        painter->setPen(QPen(boundaryColour(option->palette, group), 1));
        painter->setBrush(Qt::NoBrush);
        if (element == PE_IndicatorRadioButton)
            outlineCircle(painter, option->rect);
        else
            outlineRectangle(painter, option->rect, element == PE_FrameLineEdit ? 2 : 0);
        painter->restore();
        break;
    }
    default:
        break;
    }
}

void keepColoursReadable()
{
    static PaletteKeeper* keeper = nullptr;
    wrapStyle();
    if (keeper)
        return;
    keeper = new PaletteKeeper(qApp);
    // The desktop answers while the caller goes on; its high contrast, once
    // used, is kept readable like any other palette.
    startReadingSystemHighContrast();
    keeper->keep();
    qApp->installEventFilter(keeper);
}

}  // namespace quorvel::ui
