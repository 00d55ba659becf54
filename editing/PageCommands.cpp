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

void Session::bAddPageClick(Prompts& prompts)
{
    xml::Node* site = lSites.SelectedElement();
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
    appendKeepingSelection(lPages, address, page);
    lPagesClick();
}

void Session::bEditPageClick(Prompts& prompts)
{
    xml::Node* page = lPages.SelectedElement();
    xml::Node* site = lSites.SelectedElement();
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
    renameSelected(lPages, address);
}

void Session::bDelPageClick(Prompts& prompts)
{
    xml::Node* page = lPages.SelectedElement();
    if (!page)
        return;
    if (!askYes(prompts, text(Str::DeletePageTitle), text(Str::DeletePageText)))
        return;
    // Pages nested in this one (only in files written elsewhere) go with it,
    // and so must their entries.
    lPages.removeEntriesWithin(page);
    survey::deleteElement(*page);
    lPages.Sort();
    lPagesClick();
}

}  // namespace quorvel::editing
