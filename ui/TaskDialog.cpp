/*
 * Builds a modal message or one-line prompt and reports which button ended it. The constructor
 * assembles icon, texts, optional field and buttons; the create functions note the field and the
 * first button, from which the initial focus is chosen. run() places the dialog and blocks until a
 * click reaches endWith(), whose id becomes the result. m_endedByButton is what lets the window
 * close, so Escape or a close request from the window system leaves it open.
 */
#include "ui/TaskDialog.h"

#include "ui/WindowPlacement.h"

#include "resources/Strings.h"
#include "ui/AccessibleText.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace quorvel::ui {

namespace {

// Wide enough that a one-sentence explanation wraps into a few lines, not a column of words.
constexpr int kTextColumnMinimumWidth = 320;

// Without a default case a compiler can warn when an enumerator is added but not handled. A value
// outside the cases falls back to the warning picture, and spokenNameOf() has to fall back to the
// same kind, so that picture and spoken name agree.
QStyle::StandardPixmap standardPixmapOf(editing::DialogIcon icon)
{
    switch (icon) {
    case editing::DialogIcon::Warning:
        return QStyle::SP_MessageBoxWarning;
    case editing::DialogIcon::Question:
        return QStyle::SP_MessageBoxQuestion;
    case editing::DialogIcon::Error:
        return QStyle::SP_MessageBoxCritical;
    case editing::DialogIcon::Information:
        return QStyle::SP_MessageBoxInformation;
    }
    return QStyle::SP_MessageBoxWarning;
}

Str spokenNameOf(editing::DialogIcon icon)
{
    switch (icon) {
    case editing::DialogIcon::Warning:
        return Str::IconWarning;
    case editing::DialogIcon::Question:
        return Str::IconQuestion;
    case editing::DialogIcon::Error:
        return Str::IconError;
    case editing::DialogIcon::Information:
        return Str::IconInformation;
    }
    return Str::IconWarning;
}

// Texts from files and from Windows-minded callers break lines with "\r\n"; a label
// would show the "\r" as a second break or a box.
QString withPlainLineBreaks(QString text)
{
    // The pair goes first: "a\r\nb" becomes "a\nb", while replacing the single "\r" first would
    // leave two breaks.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

}  // namespace

// Qt::CustomizeWindowHint turns off the default title bar hints, so only the title is asked for
// and no close button.
TaskDialog::TaskDialog(QWidget* owner, const QString& instruction, const QString& content,
                       editing::DialogIcon icon, const QStringList& buttonCaptions,
                       std::optional<QString> inputText)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setWindowTitle(text(Str::AppTitle));
    setModal(true);
    setAccessibleDescription(withPlainLineBreaks(content));

    auto* textColumn = new QVBoxLayout;
    textColumn->addWidget(createInstruction(instruction));
    textColumn->addWidget(createContent(content));
    // An empty string still makes a prompt, with an empty field; only a missing value makes a
    // plain message.
    if (inputText)
        textColumn->addWidget(createInput(*inputText, instruction));

    auto* body = new QHBoxLayout;
    body->addWidget(createIcon(icon), 0, Qt::AlignTop);
    body->addLayout(textColumn, 1);

    auto* layout = new QVBoxLayout(this);
    // The dialog keeps to the size its layout asks for, and the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(body);
    layout->addLayout(createButtons(buttonCaptions));

    // A prompt starts in its field, a message on its default button.
    if (QWidget* start = m_input ? static_cast<QWidget*>(m_input) : m_defaultButton)
        start->setFocus();
}

int TaskDialog::run()
{
    // Cleared for each run, or the flag of an earlier one would let the window close without a
    // button.
    m_endedByButton = false;
    placeOnScreen();
    return exec();
}

// A message without a field and a prompt left empty both give an empty string.
QString TaskDialog::inputText() const { return m_input ? m_input->text() : QString(); }

// QDialog calls this for Escape; doing nothing keeps the dialog open until a button is chosen.
void TaskDialog::reject() {}

void TaskDialog::closeEvent(QCloseEvent* event) { event->setAccepted(m_endedByButton); }

QLabel* TaskDialog::createIcon(editing::DialogIcon icon)
{
    auto* label = new QLabel(this);
    label->setObjectName(QStringLiteral("icon"));
    const int size = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    label->setPixmap(style()->standardIcon(standardPixmapOf(icon), nullptr, this).pixmap(size, size));
    label->setAccessibleName(text(spokenNameOf(icon)));
    return label;
}

QLabel* TaskDialog::createInstruction(const QString& instruction)
{
    auto* label = new QLabel(instruction, this);
    label->setObjectName(QStringLiteral("instruction"));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setMinimumWidth(kTextColumnMinimumWidth);
    QFont heading = label->font();
    heading.setBold(true);
    // A font set in pixels reports a point size of -1, so its pixel size is scaled instead, in
    // whole numbers: 13 becomes 65 / 4 = 16.
    if (heading.pointSizeF() > 0)
        heading.setPointSizeF(heading.pointSizeF() * 1.25);
    else
        heading.setPixelSize(heading.pixelSize() * 5 / 4);
    label->setFont(heading);
    label->setAccessibleName(instruction);
    return label;
}

QLabel* TaskDialog::createContent(const QString& content)
{
    const QString shown = withPlainLineBreaks(content);
    // Failure messages may hold "<" and similar; they must never be read as markup.
    auto* label = new QLabel(shown, this);
    label->setObjectName(QStringLiteral("content"));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setMinimumWidth(kTextColumnMinimumWidth);
    label->setAccessibleName(shown);
    // A hidden label takes no room in the layout. The label already has its parent, so making it
    // visible opens no window of its own.
    label->setVisible(!shown.isEmpty());
    return label;
}

QLineEdit* TaskDialog::createInput(const QString& text, const QString& instruction)
{
    m_input = new QLineEdit(text, this);
    m_input->setObjectName(QStringLiteral("input"));
    m_input->setEchoMode(QLineEdit::Normal);
    // Typing replaces the pre-filled text at once; End or an arrow key keeps it for editing.
    m_input->selectAll();
    // The field has no label of its own, so the instruction tells a screen reader what to type.
    m_input->setAccessibleName(instruction);
    return m_input;
}

QLayout* TaskDialog::createButtons(const QStringList& captions)
{
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    for (qsizetype i = 0; i < captions.size(); ++i) {
        // Ids follow the order of the captions, the third one getting FirstButtonId + 2. run()
        // returns this id, so a caller that reorders its captions must read the result
        // accordingly.
        const int id = FirstButtonId + static_cast<int>(i);
        auto* button = new QPushButton(captions[i], this);
        button->setObjectName(QStringLiteral("button%1").arg(id));
        button->setAccessibleName(withoutAccessKeys(captions[i]));
        button->setAutoDefault(true);
        // Enter in the input field presses the default button, the first one; since the buttons
        // are auto-default, one that has the focus takes that role over.
        button->setDefault(i == 0);
        connect(button, &QPushButton::clicked, this, [this, id] { endWith(id); });
        row->addWidget(button);
        if (i == 0)
            m_defaultButton = button;
    }
    return row;
}

void TaskDialog::endWith(int id)
{
    // Set before done(), which closes the window and so has closeEvent() look at the flag.
    m_endedByButton = true;
    done(id);
}

void TaskDialog::placeOnScreen()
{
    // Centring depends on the size, so the layout's size is applied first.
    adjustSize();
    centreOnOwnersScreen(this);
}

}  // namespace quorvel::ui
