#include "EditingChecks.h"

#include "ByteScript.h"
#include "CatalogueChecks.h"
#include "CompletionCheck.h"
#include "Document.h"
#include "EntryList.h"
#include "GuidelineCatalogue.h"
#include "LinkSafety.h"
#include "MiniHtml.h"
#include "TreeOperations.h"

#include <QDir>
#include <QStringList>
#include <QUrl>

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
        QString(), QStringLiteral("1.1"), QStringLiteral("1.2"), QStringLiteral("k"),
        QStringLiteral("K"), QString(QChar(0x212A)), QStringLiteral("\u00DF"), QStringLiteral("SS"),
        QStringLiteral("\u00E9"), QStringLiteral("\u00C9"), QStringLiteral("1.1 "), QStringLiteral("a&b"),
        QStringLiteral("2.1"), QStringLiteral("A"), QStringLiteral("a"), QStringLiteral("1.10"),
    };
    return ids;
}

QString pageDisagreement(const std::vector<Node*>& pages, const GuidelineCatalogue& catalogue)
{
    editing::CompletionCheck shared(catalogue);
    // Forward, then backward: the scratch state kept between pages must not leak.
    for (int round = 0; round < 2; ++round) {
        for (std::size_t n = 0; n < pages.size(); ++n) {
            const Node* page = pages[round == 0 ? n : pages.size() - 1 - n];
            const bool expected = referencePageComplete(*page, catalogue);
            if (shared.IsPageComplete(page) != expected || editing::IsPageComplete(page, catalogue) != expected)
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
        if (shared.IsSiteComplete(sites[n]) != expected || editing::IsSiteComplete(sites[n], catalogue) != expected)
            return QStringLiteral("site %1 complete should be %2").arg(n).arg(expected);
    }
    return {};
}

QString stripFailure(const QString& text)
{
    const QString stripped = editing::StripMark(text);
    if (!text.endsWith(stripped) || (!text.contains(u"&nbsp;") && stripped != text))
        return QStringLiteral("StripMark(\"%1\") gave \"%2\"").arg(text, stripped);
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
    list.Select(list.Count() - 1);
    update(list);
    const editing::EntryList once = list;
    update(list);
    for (int index = 0; index < list.Count(); ++index) {
        const QString& mark = reference(*elements[std::size_t(index)]) ? editing::kCompleteMark
                                                                        : editing::kIncompleteMark;
        if (list.Text(index) != mark + editing::StripMark(before[index]) || list.Text(index) != once.Text(index)
            || list.Element(index) != elements[std::size_t(index)])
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
    survey::findDescendants(top, u"page", pages);
    survey::findDescendants(top, u"item", sites);
    if (editing::IsPageComplete(nullptr, catalogue) || editing::IsSiteComplete(nullptr, catalogue))
        return QStringLiteral("nothing counts as complete");
    if (QString failure = pageDisagreement(pages, catalogue); !failure.isNull())
        return failure;
    if (QString failure = siteDisagreement(sites, catalogue); !failure.isNull())
        return failure;
    const auto pageReference = [&](const Node& page) { return referencePageComplete(page, catalogue); };
    const auto siteReference = [&](const Node& site) { return referenceSiteComplete(site, catalogue); };
    if (QString failure = markFailure(
            pages, QStringLiteral("url"), [&](editing::EntryList& l) { editing::UpdatePageMarks(l, catalogue); },
            pageReference);
        !failure.isNull())
        return failure;
    return markFailure(
        sites, QStringLiteral("name"), [&](editing::EntryList& l) { editing::UpdateSiteMarks(l, catalogue); },
        siteReference);
}

/// The text as a row shows it literally: the four characters that would be
/// read as markup, escaped.
QString escapedForRow(const QString& text)
{
    QString escaped;
    for (QChar c : text) {
        switch (c.unicode()) {
        case u'&': escaped += u"&amp;"; break;
        case u'<': escaped += u"&lt;"; break;
        case u'>': escaped += u"&gt;"; break;
        case u'"': escaped += u"&quot;"; break;
        default: escaped += c;
        }
    }
    return escaped;
}

QString runsFailure(const std::vector<MiniHtmlRun>& runs)
{
    for (std::size_t n = 0; n < runs.size(); ++n) {
        const MiniHtmlRun& run = runs[n];
        if (run.imageIndex >= 0 ? !run.text.isEmpty() : (run.imageIndex != -1 || run.text.isEmpty()))
            return QStringLiteral("run %1 is neither text nor an image").arg(n);
        const bool sameStyleText = n > 0 && run.imageIndex < 0 && runs[n - 1].imageIndex < 0
                                   && runs[n - 1].bold == run.bold && runs[n - 1].italic == run.italic;
        if (sameStyleText)
            return QStringLiteral("runs %1 and %2 are not joined").arg(n - 1).arg(n);
    }
    return {};
}

QString literalTextFailure(const QString& text)
{
    const std::vector<MiniHtmlRun> plain = editing::parseMiniHtml(escapedForRow(text));
    const std::vector<MiniHtmlRun> expected =
        text.isEmpty() ? std::vector<MiniHtmlRun>{} : std::vector<MiniHtmlRun>{{text, false, false, -1}};
    if (plain != expected)
        return QStringLiteral("the escaped text does not come back as written");
    const std::vector<MiniHtmlRun> marked = editing::parseMiniHtml(editing::kIncompleteMark + escapedForRow(text));
    const MiniHtmlRun image{QString(), false, false, 1};
    if (marked.size() != 2 || marked[0] != image || marked[1].text != QChar(0x00A0) + text)
        return QStringLiteral("the marked, escaped text is not the mark and the text");
    return {};
}

/// A link let through names something to read: a web or mail address, or an
/// existing regular file given by an absolute path or a file URL.
QString linkFailure(const QString& text)
{
    if (!editing::mayOpenLink(text))
        return {};
    if (QDir::isAbsolutePath(text))
        return {};  // the file tests are the check itself
    const QString scheme = QUrl(text, QUrl::StrictMode).scheme();
    if (scheme != u"http" && scheme != u"https" && scheme != u"mailto" && scheme != u"file")
        return QStringLiteral("a link of the scheme \"%1\" may be opened").arg(scheme);
    return {};
}

}  // namespace

bool referencePageComplete(const Node& page, const GuidelineCatalogue& catalogue)
{
    if (survey::readChildText(page, u"screenshot").isEmpty())
        return false;
    for (int index = 0; index < catalogue.CheckpointCount(); ++index) {
        const Node* check =
            survey::findChildByAttributeValue(page, u"check", u"id", catalogue.CheckpointId(index), true);
        if (!check)
            return false;
        try {
            const int verdict = survey::readIntegerText(*check);
            if (verdict < 0 || verdict > 2)
                return false;
        } catch (const survey::ConversionError&) {
            return false;
        }
    }
    return true;
}

bool referenceSiteComplete(const Node& site, const GuidelineCatalogue& catalogue)
{
    std::vector<Node*> pages;
    survey::findDescendants(site, u"page", pages);
    for (const Node* page : pages)
        if (!referencePageComplete(*page, catalogue))
            return false;
    return !pages.empty();
}

QString completionCheckFailure(const QByteArray& bytes)
{
    ByteScript script(bytes);
    const int count = script.byte() % 16;
    QStringList ids;
    for (int n = 0; n < count; ++n)
        ids << checkpointIdPool()[script.below(int(checkpointIdPool().size()))];
    xml::Document survey;
    try {
        survey.parse(script.rest());
    } catch (const xml::XmlError&) {
        return {};
    }
    GuidelineCatalogue catalogue;
    loadGeneratedCatalogue(catalogue, ids, QStringLiteral("2.0"));
    return completionFailureFor(survey.top(), catalogue);
}

QString rowMarkupFailure(const QByteArray& bytes)
{
    const QString text = QString::fromUtf8(bytes);
    if (QString failure = runsFailure(editing::parseMiniHtml(text)); !failure.isNull())
        return failure;
    const QString spoken = editing::plainTextForAssistiveTech(text);
    if (spoken != spoken.simplified())
        return QStringLiteral("the spoken text has stray blanks");
    if (QString failure = literalTextFailure(text); !failure.isNull())
        return failure;
    return linkFailure(text);
}

}  // namespace quorvel::fuzz
