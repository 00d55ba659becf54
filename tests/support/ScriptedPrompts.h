#pragma once

#include "editing/Prompts.h"

#include <QString>
#include <QStringList>

#include <deque>
#include <optional>
#include <stdexcept>
#include <variant>

namespace quorvel::testing {

/// One dialog the logic raised, as the fake saw it.
struct PromptCall {
    QString
        operation;  // "showInfo", "askYesNo", "askInput", "chooseGuideline", "chooseSurveyToOpen", "chooseSurveySavePath", "chooseScreenshot", "chooseExport", "chooseComparison"
    QString instruction;
    QString content;
    QString button;  // showInfo: the caption passed; askYesNo: "first|second"
    editing::DialogIcon icon = editing::DialogIcon::Warning;
    QString
        inputText;  // askInput: the text handed in; chooseScreenshot, chooseSurveySavePath: the path proposed; chooseExport, chooseComparison: the name proposed
    QStringList names;  // chooseGuideline
};

/// A Prompts double that answers from a queue of scripted answers and
/// records every call. A call without a matching queued answer throws
/// UnexpectedPrompt, so a test fails on any dialog it did not plan for.
class ScriptedPrompts : public editing::Prompts {
public:
    struct UnexpectedPrompt : std::logic_error {
        using std::logic_error::logic_error;
    };

    /// Answers, consumed in order by the calls that need one.
    void expectInfo() { m_answers.push_back(InfoAck{}); }
    void answerYesNo(bool yes) { m_answers.push_back(yes); }
    void answerInput(bool ok, const QString& text) { m_answers.push_back(InputAnswer{ok, text}); }
    void answerChoice(std::optional<QString> choice) { m_answers.push_back(ChoiceAnswer{std::move(choice)}); }
    void answerExport(std::optional<editing::ExportChoice> choice)
    {
        m_answers.push_back(ExportAnswer{std::move(choice)});
    }
    void answerComparison(std::optional<editing::ComparisonChoice> choice)
    {
        m_answers.push_back(ComparisonAnswer{std::move(choice)});
    }

    const std::vector<PromptCall>& calls() const { return m_calls; }
    bool allAnswersUsed() const { return m_answers.empty(); }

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
    struct InfoAck {};
    struct InputAnswer {
        bool ok;
        QString text;
    };
    struct ChoiceAnswer {
        std::optional<QString> choice;
    };
    struct ExportAnswer {
        std::optional<editing::ExportChoice> choice;
    };
    struct ComparisonAnswer {
        std::optional<editing::ComparisonChoice> choice;
    };
    using Answer = std::variant<InfoAck, bool, InputAnswer, ChoiceAnswer, ExportAnswer, ComparisonAnswer>;

    template <typename T>
    T next(const PromptCall& call);

    std::deque<Answer> m_answers;
    std::vector<PromptCall> m_calls;
};

}  // namespace quorvel::testing
