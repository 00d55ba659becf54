#pragma once

#include <QTimer>
#include <QWidget>

class QLabel;
class QPropertyAnimation;

namespace quorvel::ui {

/// The splash screen MySplash: a borderless, rounded, top-most window with the
/// logo, the product name, the version and the legal notice. It fades in,
/// stays for its lifetime and then fades out by itself; clicks do nothing.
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

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void buildContent();
    QLabel* addLabel(const QString& text, const char* objectName);
    void centreOnScreen();
    void fadeTo(qreal opacity, int durationMs);
    void fadeOut();

    QTimer m_lifetime;
    QPropertyAnimation* m_fade;
    bool m_fadingOut = false;
};

}  // namespace quorvel::ui
