/*
 * Adds, renames and deletes pages, making each change in the survey tree and then or beforehand in
 * the page list, whose entries stand for tree elements. Each command returns without a change when
 * nothing is selected or the user cancels the prompt.
 */
#include "editing/Session.h"

#include "resources/Strings.h"
#include "survey/SurveyEdits.h"
#include "survey/SurveyModel.h"
#include "survey/TreeOperations.h"

namespace quorvel::editing {

// Shared by adding and renaming, so both refuse an empty address and one that the site already
// has.
bool Session::pageAddressAccepted(const xml::Node& site, const QString& address)
{
    return !address.isEmpty() && !survey::pageAddressed(site, address);
}

void Session::addPage(Prompts& prompts)
{
    xml::Node* site = m_siteList.SelectedElement();
    if (!site)
        return;
    QString address;
    if (!prompts.askInput(text(Str::PageUrlTitle), text(Str::PageUrlText), address))
        return;
    if (!pageAddressAccepted(*site, address)) {
        showWarning(prompts, text(Str::IncorrectUrlTitle), text(Str::IncorrectUrlText));
        return;
    }
    // The element is created first, as an argument, so that the new entry can refer to it.
    appendKeepingSelection(m_pageList, address, &survey::appendPage(*site, address));
    showSelectedPageAndCheck();
}

void Session::renamePage(Prompts& prompts)
{
    xml::Node* page = m_pageList.SelectedElement();
    xml::Node* site = m_siteList.SelectedElement();
    if (!page || !site)
        return;
    // Doubles as the prompt's starting text and the place where the answer is put.
    QString address = survey::PageView(*page).address();
    if (!prompts.askInput(text(Str::PageUrlTitle), text(Str::PageUrlText), address))
        return;
    if (!pageAddressAccepted(*site, address)) {
        showWarning(prompts, text(Str::IncorrectUrlTitle), text(Str::IncorrectUrlText));
        return;
    }
    survey::setPageAddress(*page, address);
    renameSelected(m_pageList, address);
}

void Session::deletePage(Prompts& prompts)
{
    xml::Node* page = m_pageList.SelectedElement();
    if (!page)
        return;
    if (!askYes(prompts, text(Str::DeletePageTitle), text(Str::DeletePageText)))
        return;
    // Pages nested in this one (only in files written elsewhere) go with it,
    // and so must their entries.
    m_pageList.removeEntriesWithin(page);
    // Comes after the entries are removed, as they would otherwise refer to deleted elements.
    survey::deleteElement(*page);
    m_pageList.Sort();
    showSelectedPageAndCheck();
}

}  // namespace quorvel::editing
