#pragma once

#include "report/CompareWriters.h"
#include "report/Report.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace quorvel::editing {

/// The main icon of a message or question.
enum class DialogIcon { Warning, Question, Error, Information };

/// Where a report goes and in which format.
struct ExportChoice {
    QString path;
    /// A row of report::reportFormats(); never nullptr.
    const report::ReportFormat* format = &report::reportFormats().front();
};

/// Where a comparison of two surveys goes and in which format.
struct ComparisonChoice {
    QString path;
    /// A row of report::compareFormats(); never nullptr.
    const report::CompareFormat* format = &report::compareFormats().front();
};

/// Everything the program asks the user. The logic talks to the user only
/// through this interface: the window answers with real modal dialogs, tests
/// with scripted answers.
class Prompts {
public:
    virtual ~Prompts() = default;

    /// A message with one button; an empty \a button means "&Ok".
    virtual void showInfo(const QString& instruction, const QString& content, const QString& button,
                          DialogIcon icon) = 0;

    /// A question with two buttons; true when the first (\a first) was pressed.
    virtual bool askYesNo(const QString& instruction, const QString& content, const QString& first,
                          const QString& second) = 0;

    /// A prompt with a one-line field holding \a text in advance. The field's
    /// content is copied back into \a text whichever button ends it; true
    /// when "&Ok" ended it.
    virtual bool askInput(const QString& instruction, const QString& content, QString& text) = 0;

    /// The guideline file picker over \a names (kept in their order); the
    /// chosen name, or nothing when it was cancelled.
    virtual std::optional<QString> chooseGuideline(const QStringList& names) = 0;

    /// The survey open dialog; a path, or nothing when cancelled.
    virtual std::optional<QString> chooseSurveyToOpen() = 0;

    /// The survey save dialog, starting at \a proposed (where a save failed)
    /// or, when that is empty, at the name last chosen in it. It accepts only
    /// a path in an existing folder that is not a read-only file; a path, or
    /// nothing when cancelled.
    virtual std::optional<QString> chooseSurveySavePath(const QString& proposed) = 0;

    /// The screenshot browse dialog, proposing \a proposed; the chosen
    /// existing file's path, or nothing when cancelled.
    virtual std::optional<QString> chooseScreenshot(const QString& proposed) = 0;

    /// The export dialog, proposing the file name \a proposedName: a path
    /// and a format, or nothing when cancelled.
    virtual std::optional<ExportChoice> chooseExport(const QString& proposedName) = 0;

    /// The dialog choosing where a comparison goes, proposing the file name
    /// \a proposedName: a path and a format, or nothing when cancelled.
    virtual std::optional<ComparisonChoice> chooseComparison(const QString& proposedName) = 0;
};

}  // namespace quorvel::editing
