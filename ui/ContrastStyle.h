#pragma once

#include <QProxyStyle>

namespace quorvel::ui {

/// The style in use, with edges that can be seen: check boxes, radio buttons
/// and text fields get an outline in boundaryColour() (enough against the
/// window and the field), over the faint one that styles such as Fusion draw from the
/// window colour. Disabled controls and a focused field keep the style's look.
class ContrastStyle : public QProxyStyle {
    Q_OBJECT

public:
    /// Takes ownership of \a base.
    explicit ContrastStyle(QStyle* base);

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
};

/// Makes the application's colours readable and its controls' edges visible,
/// now and whenever its palette changes: wraps the style in use in a
/// ContrastStyle and keeps the palette a readablePalette(). It also starts
/// asking the system whether it wants high contrast; useSystemHighContrast()
/// (HighContrastPalette.h) then waits for the answer and uses the system's
/// high-contrast colours where it asks for them and the platform theme has not
/// brought any. Calling it again changes nothing.
void keepColoursReadable();

}  // namespace quorvel::ui
