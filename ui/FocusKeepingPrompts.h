#pragma once

#include "editing/Prompts.h"

namespace quorvel::ui {

/// Answers every prompt through \a inner and then gives the activation back to
/// the window and the keyboard focus back to the control that had them before
/// the dialog opened. Without this,
/// the window's activation after a modal dialog may hand the focus to the
/// first control of the window (the ribbon's application button) where Enter
/// would run another command.
class FocusKeepingPrompts : public editing::Prompts {
public:
    explicit FocusKeepingPrompts(editing::Prompts& inner) : m_inner(inner) {}

    void showInfo(const QString& instruction, const QString& content, const QString& button,
                  editing::DialogIcon icon) override;
    bool askYesNo(const QString& instruction, const QString& content, const QString& first,
                  const QString& second) override;
    bool askInput(const QString& instruction, const QString& content, QString& text) override;
    std::optional<QString> chooseGuideline(const QStringList& names) override;
    std::optional<QString> chooseSurveyToOpen() override;
    std::optional<QString> chooseSurveySavePath(const QString& proposed) override;
    std::optional<QString> chooseScreenshot(const QString& proposed) override;
    std::optional<editing::ExportChoice> chooseExport(const QString& proposedName) override;
    std::optional<editing::ComparisonChoice> chooseComparison(const QString& proposedName) override;

private:
    editing::Prompts& m_inner;
};

}  // namespace quorvel::ui
