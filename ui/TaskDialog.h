#pragma once

#include "editing/Prompts.h"

#include <QDialog>
#include <QString>
#include <QStringList>

#include <optional>

class QLabel;
class QLayout;
class QLineEdit;
class QPushButton;

namespace quorvel::ui {

/// A modal message or question: a heading, an explanation, an icon, custom
/// buttons and, for prompts, a one-line text field. Qt has no task dialog,
/// so this one is built from plain widgets.
///
/// The dialog ends only through one of its buttons: it has no close box, and
/// Escape, Alt+F4 and the window manager's close are ignored. That way every
/// run() gives the id of a button and callers never see a third answer.
class TaskDialog : public QDialog {
    Q_OBJECT

public:
    /// The id of the first button; the button at position i gets FirstButtonId + i.
    static constexpr int FirstButtonId = 100;

    /// \a content may hold line breaks ("\r\n" or "\n"); each shows as one
    /// break. With \a inputText the dialog shows a plain one-line field filled
    /// with it. The first of \a buttonCaptions is the default button.
    TaskDialog(QWidget* owner, const QString& instruction, const QString& content, editing::DialogIcon icon,
               const QStringList& buttonCaptions, std::optional<QString> inputText = std::nullopt);

    /// Shows the dialog modally, centred on the screen that shows its owner's
    /// window, and waits. Gives FirstButtonId plus the position of the button
    /// that ended it.
    int run();

    /// The field's content when the dialog ended, whichever button ended it;
    /// empty when the dialog has no field.
    QString inputText() const;

public slots:
    /// Does nothing: Escape and closing the window must not end the dialog.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QLabel* createIcon(editing::DialogIcon icon);
    QLabel* createInstruction(const QString& instruction);
    QLabel* createContent(const QString& content);
    QLineEdit* createInput(const QString& text, const QString& instruction);
    QLayout* createButtons(const QStringList& captions);
    void endWith(int id);
    void placeOnScreen();

    QLineEdit* m_input = nullptr;
    QPushButton* m_defaultButton = nullptr;
    bool m_endedByButton = false;
};

}  // namespace quorvel::ui
