/*
 * Compares the editing code's completion checks, status marks, row markup and link check with
 * simple references and rules on arbitrary input. For completion, the input supplies both a small
 * catalogue and a survey; every page and site found is judged by the plain reference functions, by
 * a reused CompletionCheck and by the free functions, and the three must agree. The marks shown in
 * entry lists are then held against the same references. For row markup, one text is tried as
 * markup, as a marked entry, as a name and as a link. A null string means that nothing went wrong.
 */
#include "EditingChecks.h"

#include "ByteScript.h"
#include "CatalogueChecks.h"
#include "editing/CompletionCheck.h"
#include "editing/EntryList.h"
#include "editing/LinkSafety.h"
#include "editing/MiniHtml.h"
#include "guideline/GuidelineCatalogue.h"
#include "survey/TreeOperations.h"
#include "xml/Document.h"

#include <QStringList>
#include <QUrl>

#include <optional>
#include <vector>

namespace quorvel::fuzz {

using editing::MiniHtmlRun;
using guideline::GuidelineCatalogue;
using xml::Node;

namespace {

/// Ids that are equal ignoring case in ways an ASCII comparison misses
/// (the Kelvin sign is "k"), or nearly equal.
const QStringList& checkpointIdPool()
{
    static const QStringList ids{
        QString(),
        QStringLiteral("1.1"),
        QStringLiteral("1.2"),
        QStringLiteral("k"),
        QStringLiteral("K"),
        QString(QChar(0x212A)),
        QStringLiteral("\u00DF"),
        QStringLiteral("SS"),
        QStringLiteral("\u00E9"),
        QStringLiteral("\u00C9"),
        QStringLiteral("1.1 "),
        QStringLiteral("a&b"),
        QStringLiteral("2.1"),
        QStringLiteral("A"),
        QStringLiteral("a"),
        QStringLiteral("1.10"),
    };
    return ids;
}

QString pageDisagreement(const std::vector<Node*>& pages, const GuidelineCatalogue& catalogue)
{
    // One object is kept for all pages on purpose, while the free function called beside it gets
    // no such object. A difference between the two points to state carried over from another page.
    editing::CompletionCheck shared(catalogue);
    // Forward, then backward: the scratch state kept between pages must not leak.
    for (int round = 0; round < 2; ++round) {
        for (std::size_t n = 0; n < pages.size(); ++n) {
            // With three pages the first round visits 0, 1, 2 and the second 2, 1, 0, so each
            // neighbouring pair is met in both orders.
            const Node* page = pages[round == 0 ? n : pages.size() - 1 - n];
            const bool expected = referencePageComplete(*page, catalogue);
            if (shared.IsPageComplete(page) != expected
                || editing::IsPageComplete(page, catalogue) != expected)
                return QStringLiteral("page %1 complete should be %2").arg(n).arg(expected);
        }
    }
    return {};
}

QString siteDisagreement(const std::vector<Node*>& sites, const GuidelineCatalogue& catalogue)
{
    editing::CompletionCheck shared(catalogue);
    for (std::size_t n = 0; n < sites.size(); ++n) {
        const bool expected = referenceSiteComplete(*sites[n], catalogue);
        if (shared.IsSiteComplete(sites[n]) != expected
            || editing::IsSiteComplete(sites[n], catalogue) != expected)
            return QStringLiteral("site %1 complete should be %2").arg(n).arg(expected);
    }
    return {};
}

bool startsWithMark(const QString& text)
{
    return text.startsWith(editing::kCompleteMark) || text.startsWith(editing::kIncompleteMark);
}

QString stripFailure(const QString& text)
{
    const QString stripped = editing::StripMark(text);
    // One length is used for both marks, so this check relies on the two being equally long.
    const qsizetype markLength = editing::kCompleteMark.size();
    if (stripped != (startsWithMark(text) ? text.mid(markLength) : text))
        return QStringLiteral("StripMark(\"%1\") gave \"%2\"").arg(text, stripped);
    // Exactly one mark may be removed. If the text itself begins with a mark, that inner mark must
    // still be there after the one put in front is stripped.
    if (editing::StripMark(editing::kCompleteMark + text) != text
        || editing::StripMark(editing::kIncompleteMark + text) != text)
        return QStringLiteral("the mark in front of \"%1\" is not stripped exactly").arg(text);
    return {};
}

/// Marks a list of the elements twice: each text must be the right mark and
/// the text as it was, stripped, and the second run must change nothing.
template <typename Update, typename Reference>
QString markFailure(const std::vector<Node*>& elements, const QString& attribute, Update update,
                    Reference reference)
{
    editing::EntryList list;
    QStringList before;
    for (Node* element : elements) {
        before << survey::readAttribute(*element, attribute);
        list.Append(before.back(), element);
        if (QString failure = stripFailure(before.back()); !failure.isNull())
            return failure;
    }
    // The last entry is selected so that a moved selection can be noticed at the end. For an empty
    // list this is -1, and the final comparison expects -1 too.
    list.Select(list.Count() - 1);
    update(list);
    // A copy of the list after the first run, against which the second run is compared.
    const editing::EntryList once = list;
    update(list);
    for (int index = 0; index < list.Count(); ++index) {
        const QString& mark =
            reference(*elements[std::size_t(index)]) ? editing::kCompleteMark : editing::kIncompleteMark;
        // The original text is stripped before the expected mark is put in front, because an
        // attribute may already begin with a mark, and marking replaces it instead of adding a
        // second one.
        if (list.Text(index) != mark + editing::StripMark(before[index])
            || list.Text(index) != once.Text(index) || list.Element(index) != elements[std::size_t(index)])
            return QStringLiteral("entry %1 marked as \"%2\"").arg(index).arg(list.Text(index));
    }
    if (list.Selected() != list.Count() - 1)
        return QStringLiteral("marking moved the selection");
    return {};
}

QString completionFailureFor(const Node& top, const GuidelineCatalogue& catalogue)
{
    std::vector<Node*> pages;
    std::vector<Node*> sites;
    // Pages and sites are collected by element name at any depth, so arbitrary documents give
    // cases that a regular survey would not contain.
    survey::findDescendants(top, u"page", pages);
    survey::findDescendants(top, u"item", sites);
    // A null element must be answered with false by both functions.
    if (editing::IsPageComplete(nullptr, catalogue) || editing::IsSiteComplete(nullptr, catalogue))
        return QStringLiteral("nothing counts as complete");
    if (QString failure = pageDisagreement(pages, catalogue); !failure.isNull())
        return failure;
    if (QString failure = siteDisagreement(sites, catalogue); !failure.isNull())
        return failure;
    const auto pageReference = [&](const Node& page) { return referencePageComplete(page, catalogue); };
    const auto siteReference = [&](const Node& site) { return referenceSiteComplete(site, catalogue); };
    if (QString failure = markFailure(
            pages, QStringLiteral("url"),
            [&](editing::EntryList& l) { editing::UpdatePageMarks(l, catalogue); }, pageReference);
        !failure.isNull())
        return failure;
    return markFailure(
        sites, QStringLiteral("name"), [&](editing::EntryList& l) { editing::UpdateSiteMarks(l, catalogue); },
        siteReference);
}

/// A row draws at most the mark's image and then one text run, never an
/// empty one.
QString runsFailure(const std::vector<MiniHtmlRun>& runs)
{
    for (std::size_t n = 0; n < runs.size(); ++n) {
        const MiniHtmlRun& run = runs[n];
        const bool image = run.imageIndex >= 0;
        // An image run must come first and carry no text. A text run must have the index -1
        // exactly, not just some negative number, and must not be empty.
        if (image ? (!run.text.isEmpty() || n != 0) : (run.imageIndex != -1 || run.text.isEmpty()))
            return QStringLiteral("run %1 is neither a leading image nor text").arg(n);
    }
    // Together with the loop above this leaves four forms of row: nothing, an image, a text, or an
    // image followed by a text.
    if (runs.size() > 2 || (runs.size() == 2 && runs[0].imageIndex < 0))
        return QStringLiteral("the row has %1 runs").arg(runs.size());
    return {};
}

/// Any name, written as an entry, comes back exactly, alone and behind each
/// mark, and is drawn and spoken as typed.
QString nameFailure(const QString& name)
{
    const QString entry = editing::entryTextOfName(name);
    // Here -1 stands for an entry without a mark. The second condition covers names that
    // themselves begin with a mark: their entry text must not, or StripMark() would cut off part
    // of the name.
    if (editing::parseEntryText(entry) != editing::EntryRow{-1, name} || startsWithMark(entry))
        return QStringLiteral("the name \"%1\" does not come back as typed").arg(name);
    const QStringList markNames = editing::statusMarkNames();
    for (int mark = 0; mark < 2; ++mark) {
        const QString marked = (mark == 0 ? editing::kCompleteMark : editing::kIncompleteMark) + entry;
        // The same number identifies the mark three times: in the parsed row, as the image index
        // of the first run and as the position in markNames. 0 is the complete mark and 1 the
        // incomplete one.
        if (editing::parseEntryText(marked) != editing::EntryRow{mark, name}
            || editing::StripMark(marked) != entry)
            return QStringLiteral("the marked name \"%1\" is not the mark and the name").arg(name);
        const std::vector<MiniHtmlRun> runs = editing::parseMiniHtml(marked);
        if (runs.empty() || runs[0] != MiniHtmlRun{QString(), mark})
            return QStringLiteral("the marked name \"%1\" draws no mark first").arg(name);
        if (editing::plainTextForAssistiveTech(marked) != markNames[mark] + u' ' + name)
            return QStringLiteral("the marked name \"%1\" is not read as typed").arg(name);
    }
    return {};
}

/// A link let through names something to read: a web or mail address, or an
/// existing regular file given by an absolute path or a file URL.
QString linkFailure(const QString& text)
{
    const std::optional<QUrl> address = editing::addressToOpen(text);
    // Both functions must accept or refuse the same texts, so that a caller may ask either of
    // them.
    if (address.has_value() != editing::mayOpenLink(text))
        return QStringLiteral("the link check and the address disagree on \"%1\"").arg(text);
    if (!address)
        return {};
    const QString scheme = address->scheme();
    if (scheme != u"http" && scheme != u"https" && scheme != u"mailto" && scheme != u"file")
        return QStringLiteral("a link of the scheme \"%1\" may be opened").arg(scheme);
    return {};
}

}  // namespace

// States the rule for a complete page as directly as possible: the screenshot text is not empty,
// and every checkpoint that counts for the target has a check element with a valid verdict. It
// keeps no state between calls, which makes it fit to judge the reused CompletionCheck.
bool referencePageComplete(const Node& page, const GuidelineCatalogue& catalogue,
                           survey::ConformanceTarget target)
{
    if (survey::readChildText(page, u"screenshot").isEmpty())
        return false;
    for (int index = 0; index < catalogue.CheckpointCount(); ++index) {
        if (!survey::countsForTarget(catalogue.CheckpointPriority(index), catalogue.CheckpointVersion(index),
                                     target))
            continue;
        const Node* check =
            survey::findChildByAttributeValue(page, u"check", u"id", catalogue.CheckpointId(index), true);
        if (!check)
            return false;
        const std::optional<int> verdict = survey::readIntegerText(*check);
        // Only 0, 1 and 2 are answers. A stored -1 or 3, or a text that is not an integer, leaves
        // the page incomplete.
        if (!verdict || *verdict < 0 || *verdict > 2)
            return false;
    }
    return true;
}

bool referenceSiteComplete(const Node& site, const GuidelineCatalogue& catalogue,
                           survey::ConformanceTarget target)
{
    std::vector<Node*> pages;
    survey::findDescendants(site, u"page", pages);
    for (const Node* page : pages)
        if (!referencePageComplete(*page, catalogue, target))
            return false;
    // Reached when no page was incomplete, which is also so for a site without pages; such a site
    // is not complete.
    return !pages.empty();
}

QString completionCheckFailure(const QByteArray& bytes)
{
    ByteScript script(bytes);
    // The first byte gives 0 to 15 ids, the next bytes choose one id each, and the rest is the
    // survey. A first byte of 18 means two ids, taken from the second and third bytes, with the
    // survey starting at the fourth. The same id may be drawn more than once, which tests
    // catalogues with duplicates.
    const int count = script.byte() % 16;
    QStringList ids;
    for (int n = 0; n < count; ++n)
        ids << checkpointIdPool()[script.below(int(checkpointIdPool().size()))];
    xml::Document survey;
    try {
        survey.parse(script.rest());
    } catch (const xml::XmlError&) {
        // Bytes that are not a readable survey say nothing about completion, so they count as no
        // failure.
        return {};
    }
    GuidelineCatalogue catalogue;
    // No priorities are passed, so every checkpoint gets "1" and none is skipped for its priority.
    loadGeneratedCatalogue(catalogue, ids, QStringLiteral("2.0"));
    return completionFailureFor(survey.top(), catalogue);
}

QString rowMarkupFailure(const QByteArray& bytes)
{
    // Invalid UTF-8 is turned into replacement characters, so any input gives a text to test.
    const QString text = QString::fromUtf8(bytes);
    if (QString failure = runsFailure(editing::parseMiniHtml(text)); !failure.isNull())
        return failure;
    if (QString failure = stripFailure(text); !failure.isNull())
        return failure;
    if (QString failure = nameFailure(text); !failure.isNull())
        return failure;
    return linkFailure(text);
}

}  // namespace quorvel::fuzz
