#pragma once

#include "ByteScript.h"
#include "editing/Prompts.h"

namespace quorvel::fuzz {

/// The user, answered from a byte script: every dialog takes its answer from
/// the next bytes, and none ever fails, however the commands call them.
class ScriptPrompts : public editing::Prompts {
public:
    /// \a openable and \a writable are the survey paths the file dialogs
    /// offer, beside a missing file and a folder that does not exist.
    ScriptPrompts(ByteScript& script, QString openable, QString writable);

    /// How many messages were shown since the count was last reset.
    int messages() const { return m_messages; }
    void resetMessages() { m_messages = 0; }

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

private:
    std::optional<QString> choosePath();

    ByteScript& m_script;
    QString m_openable;
    QString m_writable;
    int m_messages = 0;
};

}  // namespace quorvel::fuzz
