#pragma once

#include "ByteScript.h"
#include "editing/Prompts.h"

#include <QByteArray>

#include <optional>
#include <utility>

namespace quorvel::fuzz {

/// What the export dialog answered, and what the chosen file held then.
struct ExportAnswer {
    editing::ExportChoice choice;
    /// Nothing when there was no file.
    std::optional<QByteArray> before;
};

/// What the comparison's file dialog answered, and what the chosen file held then.
struct ComparisonAnswer {
    editing::ComparisonChoice choice;
    /// Nothing when there was no file.
    std::optional<QByteArray> before;
};

/// The user, answered from a byte script: every dialog takes its answer from
/// the next bytes, and none ever fails, however the commands call them.
class ScriptPrompts : public editing::Prompts {
public:
    /// \a openable and \a writable are the survey paths the file dialogs
    /// offer, beside a missing file and a folder that does not exist. The
    /// export dialog offers \a report most often, then the survey's own path
    /// (setSurveyPath()), \a openable and a folder that does not exist.
    ScriptPrompts(ByteScript& script, QString openable, QString writable, QString report);

    /// How many messages were shown since the count was last reset, and the
    /// last one's texts.
    int messages() const { return m_messages; }
    const QString& lastMessage() const { return m_lastMessage; }
    void resetMessages() { m_messages = 0; }

    /// The path of the open survey, empty for none or one never saved: the
    /// export dialog then offers the writable path in its place.
    void setSurveyPath(const QString& path) { m_surveyPath = path; }
    /// The export dialog's answer since the last call; nothing when it was
    /// not shown or was cancelled.
    std::optional<ExportAnswer> takeExportAnswer() { return std::exchange(m_exportAnswer, std::nullopt); }
    /// The same for the comparison's file dialog, which offers the export
    /// dialog's paths.
    std::optional<ComparisonAnswer> takeComparisonAnswer()
    {
        return std::exchange(m_comparisonAnswer, std::nullopt);
    }

    void showInfo(const QString& instruction, const QString& content, const QString& button,
                  editing::DialogIcon icon) override;
    bool askYesNo(const QString& instruction, const QString& content, const QString& first,
                  const QString& second) override;
    bool askInput(const QString& instruction, const QString& content, QString& text) override;
    std::optional<QString> chooseGuideline(const QStringList& names) override;
    std::optional<QString> chooseSurveyToOpen() override;
    std::optional<QString> chooseSurveySavePath(const QString&) override;
    std::optional<QString> chooseScreenshot(const QString& proposed) override;
    std::optional<editing::ExportChoice> chooseExport(const QString&) override;
    std::optional<editing::ComparisonChoice> chooseComparison(const QString&) override;

private:
    std::optional<QString> choosePath();
    std::optional<QString> chooseExportPath();

    ByteScript& m_script;
    QString m_openable;
    QString m_writable;
    QString m_report;
    QString m_surveyPath;
    int m_messages = 0;
    QString m_lastMessage;
    std::optional<ExportAnswer> m_exportAnswer;
    std::optional<ComparisonAnswer> m_comparisonAnswer;
};

}  // namespace quorvel::fuzz
