#include "ScriptPrompts.h"

#include <utility>

namespace quorvel::fuzz {

ScriptPrompts::ScriptPrompts(ByteScript& script, QString openable, QString writable)
    : m_script(script), m_openable(std::move(openable)), m_writable(std::move(writable))
{
}

void ScriptPrompts::showInfo(const QString&, const QString&, const QString&, editing::DialogIcon)
{
    ++m_messages;
}

bool ScriptPrompts::askYesNo(const QString&, const QString&, const QString&, const QString&)
{
    return m_script.flag();
}

bool ScriptPrompts::askInput(const QString&, const QString&, QString& text)
{
    const std::uint8_t answer = m_script.byte();
    if (answer & 2)
        text = m_script.text();  // otherwise the text handed in stays
    return answer & 1;
}

std::optional<QString> ScriptPrompts::chooseGuideline(const QStringList&) { return std::nullopt; }

std::optional<QString> ScriptPrompts::choosePath()
{
    switch (m_script.below(5)) {
    case 0:
        return m_openable;
    case 1:
        return m_writable;
    case 2:
        return m_writable + QStringLiteral(".missing");
    case 3:
        return m_writable + QStringLiteral(".no-such-folder/survey.qvl");
    default:
        return std::nullopt;
    }
}

std::optional<QString> ScriptPrompts::chooseSurveyToOpen() { return choosePath(); }

std::optional<QString> ScriptPrompts::chooseSurveySavePath(const QString&) { return choosePath(); }

std::optional<QString> ScriptPrompts::chooseScreenshot(const QString&) { return std::nullopt; }

std::optional<editing::ExportChoice> ScriptPrompts::chooseExport(const QString&) { return std::nullopt; }

}  // namespace quorvel::fuzz
