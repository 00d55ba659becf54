#include "Session.h"

#include "MiniHtml.h"
#include "Strings.h"

#include <optional>

namespace quorvel::editing {

CommandConditions Session::conditions(bool siteSelected, bool pageSelected, int checkpointCount) const
{
    return {surveyOpen(), siteSelected, pageSelected, fCurrentDetail, checkpointCount};
}

CommandConditions Session::conditions(int checkpointCount) const
{
    return conditions(lSites.Selected() >= 0, lPages.Selected() >= 0, checkpointCount);
}

bool Session::FormCloseMayClose(Prompts& prompts) const
{
    if (!surveyOpen())
        return true;
    return askYes(prompts, text(Str::CloseProgramTitle), text(Str::CloseProgramText));
}

void Session::discardSurvey()
{
    lPages.Clear();
    lSites.Clear();
    fMySites = nullptr;
    fMyDoc.reset();
}

void Session::appendKeepingSelection(EntryList& list, const QString& name, xml::Node* element)
{
    std::optional<QString> selectedText;
    if (list.Selected() >= 0)
        selectedText = list.Text(list.Selected());
    list.Append(entryTextOfName(name), element);
    list.Sort();
    list.Select(selectedText ? list.Find(*selectedText) : 0);
}

void Session::renameSelected(EntryList& list, const QString& name)
{
    const QString entryText = entryTextOfName(name);
    list.SetText(list.Selected(), entryText);
    list.Sort();
    list.Select(list.Find(entryText));
}

void Session::showWarning(Prompts& prompts, const QString& instruction, const QString& content)
{
    prompts.showInfo(instruction, content, text(Str::ButtonOk), DialogIcon::Warning);
}

bool Session::askYes(Prompts& prompts, const QString& instruction, const QString& content)
{
    return prompts.askYesNo(instruction, content, text(Str::ButtonYes), text(Str::ButtonNo));
}

}  // namespace quorvel::editing
