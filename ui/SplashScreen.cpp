/*
 * Shows a start-up window for a limited time and drives its fades. showSplash() starts the fade-in
 * and the lifetime timer; the timeout leads to fadeOut(), and the end of that fade hides the
 * window. One animation serves both directions, so m_fadingOut tells its finished handler which of
 * them has ended. While the window is visible it also filters the application's events, and a
 * modal window that shows cuts everything short through giveWay().
 */
#include "ui/SplashScreen.h"

#include "Pictures.h"

#include "resources/Strings.h"
#include "ui/ProgramInfo.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPropertyAnimation>
#include <QScreen>
#include <QVBoxLayout>

namespace quorvel::ui {

namespace {

constexpr int kLogoSize = 48;
constexpr int kFadeInMs = 250;
constexpr int kFadeOutMs = 400;

const QColor kGradientTop(232, 243, 255);
const QColor kGradientBottom(168, 204, 240);
const QColor kBorder(98, 148, 204);
const QColor kTextColour(16, 42, 84);

/// Window opacity needs a compositing window system. The platforms of
/// headless runs have none and would warn at every step of a fade.
bool platformFadesWindows()
{
    const QString platform = QGuiApplication::platformName();
    return platform != u"offscreen" && platform != u"minimal";
}

}  // namespace

SplashScreen::SplashScreen(int lifetimeMs, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_fade(new QPropertyAnimation(this, "windowOpacity", this))
{
    setObjectName(QStringLiteral("MySplash"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setFixedSize(kWidth, kHeight);
    setAccessibleName(ProgramInfo::productName());
    buildContent();

    m_lifetime.setSingleShot(true);
    m_lifetime.setTimerType(Qt::PreciseTimer);
    m_lifetime.setInterval(lifetimeMs);
    connect(&m_lifetime, &QTimer::timeout, this, &SplashScreen::fadeOut);
    // The signal comes at the end of the fade-in too, when the window has to stay; the flag lets
    // only a fade-out hide it.
    connect(m_fade, &QPropertyAnimation::finished, this, [this] {
        if (m_fadingOut) {
            m_fadingOut = false;
            hide();
        }
    });
}

void SplashScreen::buildContent()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 10, 12, 8);
    layout->setSpacing(0);

    ensurePicturesRegistered();
    auto* logo = new QLabel(this);
    logo->setObjectName(QStringLiteral("splashLogo"));
    logo->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    logo->setPixmap(
        QIcon(QStringLiteral(":/icons/logo.svg")).pixmap(QSize(kLogoSize, kLogoSize), devicePixelRatioF()));
    layout->addWidget(logo);
    // The stretch takes the spare height, so the logo stays at the top and the labels gather at
    // the bottom.
    layout->addStretch(1);

    QLabel* name = addLabel(ProgramInfo::productName(), "splashProductName");
    QFont bold = name->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.2);
    name->setFont(bold);
    addLabel(ProgramInfo::version(), "splashVersion");
    // The table holds the same notice as the version information, translatable.
    QLabel* notice = addLabel(text(Str::SplashLegalNotice), "splashLegalNotice");
    QFont small = notice->font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    notice->setFont(small);
    notice->setWordWrap(true);
}

QLabel* SplashScreen::addLabel(const QString& text, const char* objectName)
{
    auto* label = new QLabel(text, this);
    label->setObjectName(QString::fromLatin1(objectName));
    label->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    label->setTextFormat(Qt::PlainText);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, kTextColour);
    label->setPalette(palette);
    // Uses the layout that buildContent() has installed by then; labels appear from top to bottom
    // in the order of the calls.
    layout()->addWidget(label);
    return label;
}

void SplashScreen::showSplash()
{
    if (isShowing())
        return;
    m_fadingOut = false;
    centreOnScreen();
    if (platformFadesWindows()) {
        // Made transparent before show(), or the window would flash up at its earlier opacity
        // before the fade begins.
        setWindowOpacity(0.0);
        show();
        fadeTo(1.0, kFadeInMs);
    } else {
        show();
    }
    // The fade-in counts towards the lifetime: with 5000 ms the fade-out begins 5000 ms from here,
    // and the window is gone some 400 ms after that.
    m_lifetime.start();
}

bool SplashScreen::isShowing() const { return isVisible(); }

int SplashScreen::remainingMs() const { return m_lifetime.isActive() ? m_lifetime.remainingTime() : -1; }

void SplashScreen::centreOnScreen()
{
    const QWidget* anchor = parentWidget() ? parentWidget()->window() : nullptr;
    QScreen* screen = anchor ? anchor->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // On an available area of 1920 × 1040 at the origin the centre is (959, 519), which puts the
    // top left corner of the 250 × 160 window at (835, 440).
    QRect frame(QPoint(), size());
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
}

void SplashScreen::fadeTo(qreal opacity, int durationMs)
{
    m_fade->stop();
    m_fade->setDuration(durationMs);
    // Starts from the opacity reached so far, so that a fade which cuts another short does not
    // jump: a lifetime of 100 ms ends the 250 ms fade-in at about 0.4, and the fade-out goes on
    // from there.
    m_fade->setStartValue(windowOpacity());
    m_fade->setEndValue(opacity);
    m_fade->start();
}

void SplashScreen::fadeOut()
{
    if (!platformFadesWindows()) {
        hide();
        return;
    }
    m_fadingOut = true;
    fadeTo(0.0, kFadeOutMs);
}

void SplashScreen::giveWay()
{
    // The timer has to stop as well, or its timeout would start a fade-out on a window already
    // hidden.
    m_lifetime.stop();
    m_fade->stop();
    m_fadingOut = false;
    hide();
}

bool SplashScreen::eventFilter(QObject* watched, QEvent* event)
{
    // Child widgets get show events as well, so the window test below is needed; isWidgetType()
    // has to hold before the cast.
    if (event->type() == QEvent::Show && watched != this && watched->isWidgetType()) {
        const auto* widget = static_cast<QWidget*>(watched);
        if (widget->isWindow() && widget->isModal())
            giveWay();
    }
    // Events are only watched here; false lets each one go on to its receiver.
    return false;
}

void SplashScreen::showEvent(QShowEvent* event)
{
    // Watching every window's showing costs a little; only while on screen.
    QCoreApplication::instance()->installEventFilter(this);
    QWidget::showEvent(event);
}

void SplashScreen::hideEvent(QHideEvent* event)
{
    QCoreApplication::instance()->removeEventFilter(this);
    QWidget::hideEvent(event);
}

void SplashScreen::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QLinearGradient gradient(0, 0, 0, height());
    gradient.setColorAt(0.0, kGradientTop);
    gradient.setColorAt(1.0, kGradientBottom);
    painter.fillRect(rect(), gradient);
    painter.setPen(kBorder);
    // A one-pixel outline reaches one pixel beyond the rectangle's width and height, so 249 × 159
    // is drawn to keep the right and bottom edges inside 250 × 160.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

}  // namespace quorvel::ui
