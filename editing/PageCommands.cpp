#include "editing/Session.h"

#include "resources/Strings.h"
#include "survey/TreeOperations.h"

namespace quorvel::editing {

namespace {

const QString kUrl = QStringLiteral("url");

}  // namespace

bool Session::pageAddressAccepted(const xml::Node& site, const QString& address)
{
    return !address.isEmpty() && !survey::findChildByAttributeValue(site, u"page", kUrl, address, true);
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
    xml::Node* page = survey::addChild(*site, QStringLiteral("page"));
    survey::writeAttribute(*page, kUrl, address);
    appendKeepingSelection(m_pageList, address, page);
    showSelectedPageAndCheck();
}

void Session::renamePage(Prompts& prompts)
{
    xml::Node* page = m_pageList.SelectedElement();
    xml::Node* site = m_siteList.SelectedElement();
    if (!page || !site)
        return;
    QString address = survey::readAttribute(*page, kUrl);
    if (!prompts.askInput(text(Str::PageUrlTitle), text(Str::PageUrlText), address))
        return;
    if (!pageAddressAccepted(*site, address)) {
        showWarning(prompts, text(Str::IncorrectUrlTitle), text(Str::IncorrectUrlText));
        return;
    }
    survey::writeAttribute(*page, kUrl, address);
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
    survey::deleteElement(*page);
    m_pageList.Sort();
    showSelectedPageAndCheck();
}

}  // namespace quorvel::editing
