#include "editing/Session.h"

#include "editing/MiniHtml.h"
#include "resources/Strings.h"

#include <optional>

namespace quorvel::editing {

Session::Session(const guideline::GuidelineCatalogue& catalogue) : m_catalogue(catalogue) {}

Session::~Session() = default;

CommandConditions Session::conditions(bool siteSelected, bool pageSelected, int checkpointCount) const
{
    return {surveyOpen(), siteSelected, pageSelected, m_currentDetail, checkpointCount};
}

CommandConditions Session::conditions(int checkpointCount) const
{
    return conditions(m_siteList.Selected() >= 0, m_pageList.Selected() >= 0, checkpointCount);
}

bool Session::mayClose(Prompts& prompts) const
{
    if (!surveyOpen())
        return true;
    return askYes(prompts, text(Str::CloseProgramTitle), text(Str::CloseProgramText));
}

void Session::discardSurvey()
{
    m_pageList.Clear();
    m_siteList.Clear();
    m_sites = nullptr;
    m_doc.reset();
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
    // Selected again by its element, not by Find: another entry may read the
    // same (a listed element other than an item with that name, or a marked
    // entry whose text equals the new one), and selecting it would leave the
    // page list and the detail panel working on an entry that is not selected.
    const xml::Node* renamed = list.SelectedElement();
    list.SetText(list.Selected(), entryTextOfName(name));
    list.Sort();
    for (int index = 0; index < list.Count(); ++index)
        if (list.Element(index) == renamed)
            list.Select(index);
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
