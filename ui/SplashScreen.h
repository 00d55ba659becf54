#pragma once

#include <QTimer>
#include <QWidget>

class QLabel;
class QPropertyAnimation;

namespace quorvel::ui {

/// The splash screen MySplash: a borderless, top-most window with the logo,
/// the product name, the version and the legal notice. It fades in, stays
/// for its lifetime and then fades out by itself; clicks do nothing.
///
/// It is an opaque rectangle: rounded corners need per-pixel translucency,
/// which desktops without a compositor draw black. And as it stays on top,
/// it steps aside for good as soon as a modal dialog shows (the guideline
/// picker or a message at start-up), so that no dialog is ever behind it.
class SplashScreen : public QWidget {
    Q_OBJECT

public:
    static constexpr int kLifetimeMs = 5000;
    static constexpr int kWidth = 250;
    static constexpr int kHeight = 160;

    /// \a lifetimeMs counts from the moment showSplash() shows it until it
    /// starts to fade out.
    explicit SplashScreen(int lifetimeMs = kLifetimeMs, QWidget* parent = nullptr);

    /// Shows the splash centred on the screen. While it is showing (fading out
    /// included) this does nothing, and its lifetime is not restarted.
    void showSplash();
    bool isShowing() const;
    /// Milliseconds until it starts to fade out; -1 when that is not pending.
    int remainingMs() const;

    bool eventFilter(QObject* watched, QEvent* event) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void buildContent();
    QLabel* addLabel(const QString& text, const char* objectName);
    void centreOnScreen();
    void fadeTo(qreal opacity, int durationMs);
    void fadeOut();
    /// Hides at once, without fading: a dialog needs the screen.
    void giveWay();

    QTimer m_lifetime;
    QPropertyAnimation* m_fade;
    bool m_fadingOut = false;
};

}  // namespace quorvel::ui
