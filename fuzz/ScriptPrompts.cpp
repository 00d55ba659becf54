/*
 * Turns the bytes of a script into dialog answers, so the same input replays the same user. The
 * open and save dialogs draw from one choice of paths, and the export and comparison dialogs from
 * another; both can also answer with a path that cannot work or with a cancel. An export or
 * comparison answer is kept with the chosen file's bytes from before the command writes, until the
 * caller takes it.
 */
#include "ScriptPrompts.h"

#include "ScratchFiles.h"
#include "report/Report.h"

#include <utility>

namespace quorvel::fuzz {

ScriptPrompts::ScriptPrompts(ByteScript& script, QString openable, QString writable, QString report)
    : m_script(script),
      m_openable(std::move(openable)),
      m_writable(std::move(writable)),
      m_report(std::move(report))
{
}

void ScriptPrompts::showInfo(const QString& instruction, const QString& content, const QString&,
                             editing::DialogIcon)
{
    ++m_messages;
    m_lastMessage = instruction + QStringLiteral(": ") + content;
}

bool ScriptPrompts::askYesNo(const QString&, const QString&, const QString&, const QString&)
{
    return m_script.flag();
}

bool ScriptPrompts::askInput(const QString&, const QString&, QString& text)
{
    const std::uint8_t answer = m_script.byte();
    // The two low bits are independent: 1 accepts the text handed in, 3 accepts a new one, and 2
    // changes the text but still cancels.
    if (answer & 2)
        text = m_script.text();  // otherwise the text handed in stays
    return answer & 1;
}

// Always cancelled, without taking a byte from the script.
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

std::optional<QString> ScriptPrompts::chooseExportPath()
{
    switch (m_script.below(6)) {
    case 0:
    case 1:
        return m_report;
    case 2:
        return m_surveyPath.isEmpty() ? m_writable : m_surveyPath;
    case 3:
        return m_openable;
    case 4:
        return m_report + QStringLiteral(".no-such-folder/report");
    default:
        return std::nullopt;
    }
}

std::optional<editing::ExportChoice> ScriptPrompts::chooseExport(const QString&)
{
    const std::optional<QString> path = chooseExportPath();
    // A cancel returns before a format is drawn, so it takes fewer bytes and records no answer.
    if (!path)
        return std::nullopt;
    const auto formats = report::reportFormats();
    const editing::ExportChoice choice{*path, &formats[std::size_t(m_script.below(int(formats.size())))]};
    // Read here because the command may overwrite the file as soon as this returns.
    m_exportAnswer = ExportAnswer{choice, fileBytes(*path)};
    return choice;
}

std::optional<editing::ComparisonChoice> ScriptPrompts::chooseComparison(const QString&)
{
    const std::optional<QString> path = chooseExportPath();
    if (!path)
        return std::nullopt;
    const auto formats = report::compareFormats();
    const editing::ComparisonChoice choice{*path, &formats[std::size_t(m_script.below(int(formats.size())))]};
    m_comparisonAnswer = ComparisonAnswer{choice, fileBytes(*path)};
    return choice;
}

}  // namespace quorvel::fuzz
