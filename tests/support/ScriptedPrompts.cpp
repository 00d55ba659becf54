/*
 * Answers dialogs from a queue that the test fills beforehand. Each prompt method packs its
 * arguments into a PromptCall and hands it to next(), which records the call and returns the front
 * answer; the type given to next() fixes which kind of answer fits.
 */
#include "support/ScriptedPrompts.h"

namespace quorvel::testing {

template <typename T>
T ScriptedPrompts::next(const PromptCall& call)
{
    // Recorded before the check, so calls() includes the prompt that throws; a missing or
    // mismatched answer leaves the queue as it was.
    m_calls.push_back(call);
    if (m_answers.empty() || !std::holds_alternative<T>(m_answers.front()))
        throw UnexpectedPrompt("unexpected " + call.operation.toStdString() + ": "
                               + call.instruction.toStdString());
    T answer = std::get<T>(m_answers.front());
    m_answers.pop_front();
    return answer;
}

void ScriptedPrompts::showInfo(const QString& instruction, const QString& content, const QString& button,
                               editing::DialogIcon icon)
{
    // Returns nothing to the caller but still uses up an InfoAck, so each message needs its own
    // expectInfo().
    next<InfoAck>({"showInfo", instruction, content, button, icon, {}, {}});
}

bool ScriptedPrompts::askYesNo(const QString& instruction, const QString& content, const QString& first,
                               const QString& second)
{
    return next<bool>(
        {"askYesNo", instruction, content, first + '|' + second, editing::DialogIcon::Question, {}, {}});
}

bool ScriptedPrompts::askInput(const QString& instruction, const QString& content, QString& text)
{
    // The recorded call keeps the text as it was handed in, since the answer overwrites text only
    // afterwards.
    const InputAnswer answer =
        next<InputAnswer>({"askInput", instruction, content, {}, editing::DialogIcon::Question, text, {}});
    text = answer.text;  // copied back whichever button ended the prompt
    return answer.ok;
}

std::optional<QString> ScriptedPrompts::chooseGuideline(const QStringList& names)
{
    // An empty choice is an answer too and comes back as nullopt, unlike an empty queue, which
    // throws.
    return next<ChoiceAnswer>({"chooseGuideline", {}, {}, {}, {}, {}, names}).choice;
}

std::optional<QString> ScriptedPrompts::chooseSurveyToOpen()
{
    return next<ChoiceAnswer>({"chooseSurveyToOpen", {}, {}, {}, {}, {}, {}}).choice;
}

std::optional<QString> ScriptedPrompts::chooseSurveySavePath(const QString& proposed)
{
    return next<ChoiceAnswer>({"chooseSurveySavePath", {}, {}, {}, {}, proposed, {}}).choice;
}

std::optional<QString> ScriptedPrompts::chooseScreenshot(const QString& proposed)
{
    return next<ChoiceAnswer>({"chooseScreenshot", {}, {}, {}, {}, proposed, {}}).choice;
}

std::optional<editing::ExportChoice> ScriptedPrompts::chooseExport(const QString& proposedName)
{
    return next<ExportAnswer>({"chooseExport", {}, {}, {}, {}, proposedName, {}}).choice;
}

std::optional<editing::ComparisonChoice> ScriptedPrompts::chooseComparison(const QString& proposedName)
{
    return next<ComparisonAnswer>({"chooseComparison", {}, {}, {}, {}, proposedName, {}}).choice;
}

}  // namespace quorvel::testing
