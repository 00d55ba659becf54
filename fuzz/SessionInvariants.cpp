/*
 * Checks a session from outside and words the first disagreement it finds; a null string means
 * none. The state check settles the sites pointer and the selections first, then compares every
 * list entry with the set of nodes in the open tree, then the lists with the sites and pages, and
 * last the detail panel. That order has to stay, because later steps follow pointers that earlier
 * ones have vouched for. The mark check follows the entries' elements as well and needs them to be
 * live.
 */
#include "SessionInvariants.h"

#include "EditingChecks.h"
#include "FuzzChecks.h"
#include "editing/CompletionCheck.h"
#include "editing/Session.h"
#include "guideline/GuidelineCatalogue.h"
#include "survey/SurveyModel.h"
#include "xml/TreeWalk.h"

#include <unordered_set>
#include <vector>

namespace quorvel::fuzz {

using editing::EntryList;
using editing::Session;
using xml::Node;

namespace {

// The addresses gathered here let an entry's pointer be looked up without being followed, which
// matters when its node may no longer exist. The set fits the tree as it is now and must be built
// again after any change.
std::unordered_set<const Node*> liveNodes(const Node& top)
{
    std::unordered_set<const Node*> nodes;
    xml::walkTree(top, [&nodes](const Node& node, int) { nodes.insert(&node); });
    return nodes;
}

// Climbs the parent pointers until it meets the ancestor or runs out. A node lies within itself,
// and a null node lies in nothing.
bool liesWithin(const Node* node, const Node* ancestor)
{
    for (; node; node = node->parent())
        if (node == ancestor)
            return true;
    return false;
}

QString selectionFailure(const EntryList& list, const char* name)
{
    // -1 stands for no selection, so a list of 3 entries allows -1 to 2 and an empty list only -1.
    if (list.Selected() < -1 || list.Selected() >= list.Count())
        return QStringLiteral("%1: selection %2 of %3 entries")
            .arg(name)
            .arg(list.Selected())
            .arg(list.Count());
    return {};
}

/// Every entry refers to a distinct live element. Only then may the entries'
/// elements be looked at.
QString liveEntriesFailure(const EntryList& list, const std::unordered_set<const Node*>& live,
                           const char* name)
{
    std::unordered_set<const Node*> seen;
    for (int index = 0; index < list.Count(); ++index) {
        const Node* element = list.Element(index);
        // This compares addresses only. It has to come before isElement, which reads the node and
        // may do so only once the node is known to be alive.
        if (!live.count(element))
            return QStringLiteral("%1: entry %2 refers to no element of the survey").arg(name).arg(index);
        // insert reports false for a pointer already in the set, which is how a second entry for
        // the same element shows.
        if (!element->isElement() || !seen.insert(element).second)
            return QStringLiteral("%1: entry %2 is no element, or a second entry for one")
                .arg(name)
                .arg(index);
    }
    return {};
}

// Equal counts alone would not prove a match. With the entries already known to be distinct live
// elements, and each one a direct child of the sites element, equal counts mean that every site
// has exactly one entry.
QString siteListFailure(const Session& session)
{
    std::size_t siteElements = 0;
    for (const Node* child : session.fMySites()->children())
        siteElements += child->isElement();
    if (std::size_t(session.lSites().Count()) != siteElements)
        return QStringLiteral("%1 site entries for %2 sites").arg(session.lSites().Count()).arg(siteElements);
    for (int index = 0; index < session.lSites().Count(); ++index)
        if (session.lSites().Element(index)->parent() != session.fMySites())
            return QStringLiteral("site entry %1 is not a site").arg(index);
    return {};
}

// Without a selected site the page list must be empty. With one, the count is compared with what
// pageElements finds in the site, and each entry must lie somewhere below the site, not
// necessarily as its direct child.
QString pageListFailure(const Session& session)
{
    const Node* site = session.lSites().SelectedElement();
    if (!site)
        return session.lPages().Count() == 0 ? QString()
                                             : QStringLiteral("pages listed without a site selected");
    const std::vector<Node*> pages = survey::pageElements(*site);
    if (std::size_t(session.lPages().Count()) != pages.size())
        return QStringLiteral("%1 page entries for %2 pages").arg(session.lPages().Count()).arg(pages.size());
    for (int index = 0; index < session.lPages().Count(); ++index)
        if (!liesWithin(session.lPages().Element(index), site))
            return QStringLiteral("page entry %1 is not a page of the selected site").arg(index);
    return {};
}

QString detailFailure(const Session& session)
{
    const bool shown = session.lPages().SelectedElement() != nullptr;
    if (session.display().has_value() != shown)
        return QStringLiteral("the detail panel is %1 while a page is %2")
            .arg(session.display() ? "filled" : "empty", shown ? "shown" : "not shown");
    if (shown) {
        const int count = session.catalogue().CheckpointCount();
        const int detail = session.fCurrentDetail();
        // With no checkpoints the only right detail is -1; with 5 it is 0 to 4.
        const bool inRange = count == 0 ? detail == -1 : detail >= 0 && detail < count;
        if (!inRange)
            return QStringLiteral("checkpoint %1 shown of %2").arg(detail).arg(count);
    }
    return {};
}

QString openSurveyFailure(const Session& session)
{
    const std::unordered_set<const Node*> live = liveNodes(session.fMyDoc()->document().top());
    if (!live.count(session.fMySites()) || !session.fMySites()->isElement())
        return QStringLiteral("the sites element is not in the survey");
    if (QString failure = liveEntriesFailure(session.lSites(), live, "site list"); !failure.isNull())
        return failure;
    if (QString failure = liveEntriesFailure(session.lPages(), live, "page list"); !failure.isNull())
        return failure;
    if (QString failure = siteListFailure(session); !failure.isNull())
        return failure;
    return pageListFailure(session);
}

template <typename Reference>
QString listMarkFailure(const EntryList& list, Reference deserved, const char* name)
{
    for (int index = 0; index < list.Count(); ++index) {
        const QString& mark =
            deserved(*list.Element(index)) ? editing::kCompleteMark : editing::kIncompleteMark;
        const QString& text = list.Text(index);
        // What follows the first mark must not begin with either mark, so an entry that was marked
        // a second time without losing its old mark fails even though its first mark is right.
        const QStringView rest = QStringView(text).mid(mark.size());
        if (!text.startsWith(mark) || rest.startsWith(editing::kCompleteMark)
            || rest.startsWith(editing::kIncompleteMark))
            return QStringLiteral("%1: entry %2 reads \"%3\"").arg(name).arg(index).arg(text);
    }
    return {};
}

}  // namespace

QString sessionStateFailure(const Session& session)
{
    if (session.surveyOpen() != (session.fMySites() != nullptr))
        return QStringLiteral("a survey without its sites element, or the reverse");
    if (QString failure = selectionFailure(session.lSites(), "site list"); !failure.isNull())
        return failure;
    if (QString failure = selectionFailure(session.lPages(), "page list"); !failure.isNull())
        return failure;
    if (!session.surveyOpen()) {
        if (session.lSites().Count() != 0 || session.lPages().Count() != 0)
            return QStringLiteral("entries listed without a survey");
    } else if (QString failure = openSurveyFailure(session); !failure.isNull()) {
        return failure;
    }
    return detailFailure(session);
}

QString entryMarkFailure(const Session& session)
{
    const auto& catalogue = session.catalogue();
    const survey::ConformanceTarget target = session.conformanceTarget();
    if (QString failure = listMarkFailure(
            session.lPages(),
            [&](const Node& page) { return referencePageComplete(page, catalogue, target); }, "page list");
        !failure.isNull())
        return failure;
    return listMarkFailure(
        session.lSites(), [&](const Node& site) { return referenceSiteComplete(site, catalogue, target); },
        "site list");
}

// Needs an open survey, since fMyDoc is followed without a test. A load that throws XmlError is
// reported as a failure of the save, with the reader's message.
QString savedSurveyFailure(const Session& session, const QString& path)
{
    xml::Document readBack;
    try {
        readBack.load(path);
    } catch (const xml::XmlError& error) {
        return QStringLiteral("the saved survey does not load: ") + error.message();
    }
    if (QString found = readBackDifference(session.fMyDoc()->document().top(), readBack.top());
        !found.isNull())
        return QStringLiteral("the saved survey reads back otherwise: ") + found;
    return {};
}

}  // namespace quorvel::fuzz
