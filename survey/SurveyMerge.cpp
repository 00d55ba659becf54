#include "survey/SurveyMerge.h"

#include "resources/Strings.h"
#include "survey/CheckpointIdTable.h"
#include "survey/OpenChecks.h"
#include "survey/SurveyEdits.h"
#include "survey/SurveyLayout.h"
#include "survey/SurveyModel.h"
#include "survey/TreeOperations.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <functional>
#include <numeric>
#include <vector>

namespace quorvel::survey {

namespace {

using xml::Node;

/// Whether two subtrees hold the same nodes, names, attributes and texts.
/// The reader's nesting limit bounds the recursion.
bool sameTree(const Node& a, const Node& b)
{
    if (a.kind() != b.kind() || a.name() != b.name() || a.text() != b.text()
        || a.attributes().size() != b.attributes().size() || a.childCount() != b.childCount())
        return false;
    for (std::size_t i = 0; i < a.attributes().size(); ++i)
        if (a.attributes()[i].name != b.attributes()[i].name || a.attributes()[i].value.toString() != b.attributes()[i].value.toString())
            return false;
    for (std::size_t i = 0; i < a.childCount(); ++i)
        if (!sameTree(*a.childAt(i), *b.childAt(i)))
            return false;
    return true;
}

/// Appends a copy of \a source, with its subtree, as the last child of \a parent.
Node& appendCopy(Node& parent, const Node& source)
{
    Node* copy = parent.appendNew(source.kind(), source.name(), source.text());
    for (const auto& attribute : source.attributes())
        copy->appendAttribute(attribute.name, attribute.value.toString());
    for (const Node* child : source.children())
        appendCopy(*copy, *child);
    return *copy;
}

/// Elements found by their key, kept in file order for walking. Sites and
/// pages of equal keys pair by their place among them, the first with the
/// first and the second with the second, as the comparison pairs them, so
/// that a second page of one address is merged too rather than lost.
struct Keyed {
    struct Entry {
        QString key;
        qsizetype place;  ///< among the elements of this key
        Node* element;
    };
    std::vector<Entry> inOrder;
    QHash<QString, std::vector<Node*>> byKey;

    void add(const QString& key, Node* element)
    {
        std::vector<Node*>& same = byKey[key];
        inOrder.push_back({key, qsizetype(same.size()), element});
        same.push_back(element);
    }
    /// The element of \a key at \a place among those of that key; nullptr when there is none.
    Node* find(const QString& key, qsizetype place = 0) const
    {
        const auto found = byKey.constFind(key);
        return found != byKey.cend() && place < qsizetype(found->size()) ? (*found)[std::size_t(place)] : nullptr;
    }
    Node* partnerOf(const Entry& entry) const { return find(entry.key, entry.place); }
};

Keyed sitesOf(const xml::Document& survey)
{
    Keyed sites;
    if (const Node* element = sitesElement(survey))
        for (Node* site : siteElements(*element))
            sites.add(readAttribute(*site, layout::kSiteName), site);
    return sites;
}

Keyed pagesOf(const Node& site)
{
    Keyed pages;
    for (Node* page : pageElements(site))
        pages.add(readAttribute(*page, layout::kPageAddress), page);
    return pages;
}

/// The answers of a page by checkpoint id, letter case folded; of an id only
/// the first counts, as in the program's own look-ups. The answers of one page
/// in two surveys mostly stand in the same order, so a look-up tries the same
/// place first and searches the ids in order only when that misses. One is
/// read page after page: the folded ids of a page share one string, and it
/// and the lists keep their room, so that a merge of many pages costs no
/// allocations for them after the first.
class ChecksById {
public:
    struct Entry {
        QStringView id;  ///< into this object's string of ids, until the next read
        Node* check;
    };

    void read(const Node& page)
    {
        findDescendants(page, layout::kCheck, m_found);
        foldIds();
        m_all.clear();
        for (std::size_t place = 0; place < m_found.size(); ++place) {
            const auto [start, length] = m_idSpans[place];
            m_all.push_back({QStringView(m_ids).mid(start, length), m_found[place]});
        }
        // Ids in order, each led by its first answer; the later ones of an id do not count.
        m_order.resize(m_all.size());
        std::iota(m_order.begin(), m_order.end(), std::size_t(0));
        std::stable_sort(m_order.begin(), m_order.end(),
                         [this](std::size_t a, std::size_t b) { return m_all[a].id < m_all[b].id; });
        m_byId.clear();
        m_counts.assign(m_all.size(), true);
        for (const std::size_t place : m_order) {
            if (!m_byId.empty() && m_byId.back().id == m_all[place].id)
                m_counts[place] = false;
            else
                m_byId.push_back(m_all[place]);
        }
        m_inOrder.clear();
        for (std::size_t place = 0; place < m_all.size(); ++place)
            if (m_counts[place])
                m_inOrder.push_back(m_all[place]);
    }

    const std::vector<Entry>& inOrder() const { return m_inOrder; }

    /// The answer of \a id, looked for first at \a place in file order;
    /// nullptr when there is none.
    Node* find(QStringView id, std::size_t place) const
    {
        if (place < m_inOrder.size() && m_inOrder[place].id == id)
            return m_inOrder[place].check;
        const auto found = std::lower_bound(m_byId.begin(), m_byId.end(), id,
                                            [](const Entry& entry, QStringView key) { return entry.id < key; });
        return found != m_byId.end() && found->id == id ? found->check : nullptr;
    }

private:
    /// The ids of the answers found, folded one after another into m_ids;
    /// an answer without an id has an empty one, as reading it gives.
    void foldIds()
    {
        m_ids.truncate(0);
        m_idSpans.clear();
        for (const Node* check : m_found) {
            const qsizetype start = m_ids.size();
            if (const xml::Attribute* id = check->findAttribute(layout::kCheckId))
                appendCaseFolded(m_ids, id->value.view(m_scratch));
            m_idSpans.emplace_back(start, m_ids.size() - start);
        }
    }

    std::vector<Node*> m_found;
    QString m_scratch;
    QString m_ids;
    std::vector<std::pair<qsizetype, qsizetype>> m_idSpans;
    std::vector<Entry> m_all;
    std::vector<std::size_t> m_order;
    std::vector<bool> m_counts;
    std::vector<Entry> m_inOrder;
    std::vector<Entry> m_byId;
};

enum class Decision { KeepOurs, TakeTheirs, Conflict };

/// The three-way rule for one value (nothing: absent); without a base, the
/// two-way rule. Present values are compared with \a same.
template <typename Value, typename Same = std::equal_to<>>
Decision decide(const std::optional<Value>* base, const std::optional<Value>& ours,
                const std::optional<Value>& theirs, Same same = {})
{
    const auto equal = [&same](const std::optional<Value>& a, const std::optional<Value>& b) {
        return a.has_value() == b.has_value() && (!a || same(*a, *b));
    };
    if (equal(ours, theirs))
        return Decision::KeepOurs;
    if (base && equal(ours, *base))
        return Decision::TakeTheirs;
    if (base && equal(theirs, *base))
        return Decision::KeepOurs;
    // Both sides differ from each other (and from the base): a side without
    // the value deleted it, and a deletion gives way to a change.
    if (!ours)
        return Decision::TakeTheirs;
    if (!theirs)
        return Decision::KeepOurs;
    return Decision::Conflict;
}

/// An answer present on one side: its check element.
std::optional<const Node*> answerOf(const Node* check)
{
    return check ? std::optional<const Node*>(check) : std::nullopt;
}

/// The comment of an answer as it is held; an empty text when there is none,
/// which reads as an empty comment does.
const xml::NodeText& commentOf(const Node& check)
{
    static const xml::NodeText none{};
    const xml::Attribute* comment = check.findAttribute(layout::kCheckComment);
    return comment ? comment->value : none;
}

std::optional<QString> childTextOf(const Node* page, const QString& name)
{
    const Node* child = page ? findChild(*page, name) : nullptr;
    return child ? std::optional<QString>(elementText(*child)) : std::nullopt;
}

ConflictSide conflictSideOf(const Node& check)
{
    return {elementText(check), readAttribute(check, layout::kCheckComment)};
}

/// Compares answers as their texts are held: most answers of two surveys
/// stand as the same bytes of their files and are equal at once, and the
/// others are decoded into room that lasts from answer to answer, so that
/// comparing costs no allocation.
class AnswerComparer {
public:
    bool operator()(const Node* a, const Node* b) { return same(a->storedText(), b->storedText()) && same(commentOf(*a), commentOf(*b)); }

private:
    bool same(const xml::NodeText& a, const xml::NodeText& b)
    {
        const std::optional<std::string_view> aRun = a.plainRun();
        const std::optional<std::string_view> bRun = b.plainRun();
        if (aRun && bRun && *aRun == *bRun)
            return true;
        return a.view(m_first) == b.view(m_second);
    }

    QString m_first;
    QString m_second;
};

/// The conflict comments of one merge. Many conflicts read alike (the same
/// two verdicts without comments), so equal comments share one string rather
/// than each taking memory of its own; each is written into room that lasts
/// from conflict to conflict and kept only when it is new.
class ConflictComments {
public:
    QString commentFor(const ConflictSide& ours, const ConflictSide& theirs)
    {
        m_scratch.truncate(0);
        appendConflictComment(m_scratch, ours, theirs);
        if (m_scratch.size() > kLongestShared)
            return m_scratch;  // a long comment seldom comes again
        const auto found = m_seen.constFind(m_scratch);
        if (found != m_seen.cend())
            return *found;
        const QString comment(m_scratch.constData(), m_scratch.size());
        m_seen.insert(comment);
        return comment;
    }

private:
    static constexpr qsizetype kLongestShared = 256;
    QString m_scratch;
    QSet<QString> m_seen;
};

class Merger {
public:
    Merger(const xml::Document* base, MergeSummary& summary) : m_base(base), m_summary(summary) {}

    void mergeSites(Node& oursSites, const Keyed& ours, const Keyed* base, const Keyed& theirs);

private:
    void mergePages(Node& oursSite, const Node* baseSite, const Node& theirsSite);
    void mergePage(Node& ours, const Node* base, const Node& theirs);
    void mergeAnswers(Node& ours, const Node* base, const Node& theirs);
    void mergeAnswer(Node& oursPage, Node* ours, const Node* base, const Node* theirs);
    void mergeTexts(Node& ours, const Node* base, const Node& theirs);

    const xml::Document* m_base;
    MergeSummary& m_summary;
    ChecksById m_oursChecks;
    ChecksById m_theirsChecks;
    ChecksById m_baseChecks;
    AnswerComparer m_sameAnswer;
    ConflictComments m_conflictComments;
};

void Merger::mergeSites(Node& oursSites, const Keyed& ours, const Keyed* base, const Keyed& theirs)
{
    for (const Keyed::Entry& entry : ours.inOrder) {
        Node& site = *entry.element;
        const Node* baseSite = base ? base->partnerOf(entry) : nullptr;
        if (const Node* theirsSite = theirs.partnerOf(entry))
            mergePages(site, baseSite, *theirsSite);
        else if (baseSite && sameTree(site, *baseSite)) {
            deleteElement(site);  // theirs deleted it, ours left it as it was
            ++m_summary.sitesRemoved;
        }
    }
    for (const Keyed::Entry& entry : theirs.inOrder) {
        const Node& site = *entry.element;
        if (ours.partnerOf(entry))
            continue;
        const Node* baseSite = base ? base->partnerOf(entry) : nullptr;
        if (baseSite && sameTree(site, *baseSite))
            continue;  // ours deleted it, theirs left it as it was
        appendCopy(oursSites, site);
        ++m_summary.sitesTaken;
        m_summary.pagesTaken += int(pageElements(site).size());
    }
}

void Merger::mergePages(Node& oursSite, const Node* baseSite, const Node& theirsSite)
{
    const Keyed ours = pagesOf(oursSite);
    const Keyed theirs = pagesOf(theirsSite);
    const std::optional<Keyed> base = baseSite ? std::optional<Keyed>(pagesOf(*baseSite)) : std::nullopt;
    // A page may hold pages: deleting waits until the walk is over, and goes
    // from the last page back, so that no page goes before a page inside it.
    std::vector<Node*> deleted;
    for (const Keyed::Entry& entry : ours.inOrder) {
        const Node* basePage = base ? base->partnerOf(entry) : nullptr;
        if (const Node* theirsPage = theirs.partnerOf(entry))
            mergePage(*entry.element, basePage, *theirsPage);
        else if (basePage && sameTree(*entry.element, *basePage))
            deleted.push_back(entry.element);
    }
    for (auto page = deleted.rbegin(); page != deleted.rend(); ++page)
        deleteElement(**page);
    m_summary.pagesRemoved += int(deleted.size());
    for (const Keyed::Entry& entry : theirs.inOrder) {
        if (ours.partnerOf(entry))
            continue;
        const Node* basePage = base ? base->partnerOf(entry) : nullptr;
        if (basePage && sameTree(*entry.element, *basePage))
            continue;
        appendCopy(oursSite, *entry.element);
        ++m_summary.pagesTaken;
    }
}

void Merger::mergePage(Node& ours, const Node* base, const Node& theirs)
{
    mergeTexts(ours, base, theirs);
    mergeAnswers(ours, base, theirs);
}

void Merger::mergeTexts(Node& ours, const Node* base, const Node& theirs)
{
    const bool threeWay = m_base != nullptr;
    std::optional<QString> comment = childTextOf(&ours, layout::kPageComment);
    const std::optional<QString> baseComment = childTextOf(base, layout::kPageComment);
    const std::optional<QString> theirsComment = childTextOf(&theirs, layout::kPageComment);
    QStringList conflicts;
    switch (decide(threeWay ? &baseComment : nullptr, comment, theirsComment)) {
    case Decision::KeepOurs:
        break;
    case Decision::TakeTheirs:
        ++m_summary.answersTaken;
        comment = theirsComment;
        if (!comment)
            deleteElement(*findChild(ours, layout::kPageComment));
        else
            setPageComment(ours, *comment);
        break;
    case Decision::Conflict:
        ++m_summary.conflicts;
        conflicts << conflictText(QStringLiteral("comment"), comment.value_or(QString()),
                                  theirsComment.value_or(QString()));
        break;
    }

    const std::optional<QString> screenshot = childTextOf(&ours, layout::kScreenshot);
    const std::optional<QString> baseScreenshot = childTextOf(base, layout::kScreenshot);
    const std::optional<QString> theirsScreenshot = childTextOf(&theirs, layout::kScreenshot);
    switch (decide(threeWay ? &baseScreenshot : nullptr, screenshot, theirsScreenshot)) {
    case Decision::KeepOurs:
        break;
    case Decision::TakeTheirs:
        ++m_summary.answersTaken;
        if (!theirsScreenshot)
            deleteElement(*findChild(ours, layout::kScreenshot));
        else
            setScreenshot(ours, *theirsScreenshot);
        break;
    case Decision::Conflict:
        ++m_summary.conflicts;
        setScreenshot(ours, QString());  // the page counts as incomplete until a name is chosen
        conflicts << conflictText(QStringLiteral("screenshot"), screenshot.value_or(QString()),
                                  theirsScreenshot.value_or(QString()));
        break;
    }
    if (!conflicts.isEmpty())
        setPageComment(ours, conflicts.join(u'\n'));
}

void Merger::mergeAnswers(Node& ours, const Node* base, const Node& theirs)
{
    m_oursChecks.read(ours);
    m_theirsChecks.read(theirs);
    if (base)
        m_baseChecks.read(*base);
    const auto baseCheck = [&](QStringView id, std::size_t place) {
        return base ? m_baseChecks.find(id, place) : nullptr;
    };
    const std::vector<ChecksById::Entry>& oursInOrder = m_oursChecks.inOrder();
    for (std::size_t place = 0; place < oursInOrder.size(); ++place) {
        const ChecksById::Entry& check = oursInOrder[place];
        mergeAnswer(ours, check.check, baseCheck(check.id, place), m_theirsChecks.find(check.id, place));
    }
    const std::vector<ChecksById::Entry>& theirsInOrder = m_theirsChecks.inOrder();
    for (std::size_t place = 0; place < theirsInOrder.size(); ++place) {
        const ChecksById::Entry& check = theirsInOrder[place];
        if (!m_oursChecks.find(check.id, place))
            mergeAnswer(ours, nullptr, baseCheck(check.id, place), check.check);
    }
}

void Merger::mergeAnswer(Node& oursPage, Node* ours, const Node* base, const Node* theirs)
{
    const std::optional<const Node*> baseAnswer = answerOf(base);
    switch (decide(m_base ? &baseAnswer : nullptr, answerOf(ours), answerOf(theirs), std::ref(m_sameAnswer))) {
    case Decision::KeepOurs:
        return;
    case Decision::TakeTheirs:
        ++m_summary.answersTaken;
        if (!theirs)
            deleteElement(*ours);
        else if (!ours)
            appendCopy(oursPage, *theirs);
        else {
            ours->setText(elementText(*theirs));
            writeAttribute(*ours, layout::kCheckComment, readAttribute(*theirs, layout::kCheckComment));
        }
        return;
    case Decision::Conflict:
        ++m_summary.conflicts;
        writeAttribute(*ours, layout::kCheckComment,
                       m_conflictComments.commentFor(conflictSideOf(*ours), conflictSideOf(*theirs)));
        ours->setText(verdictText(Verdict::NotChecked));
        return;
    }
}

QString verdictWord(const std::optional<QString>& stored)
{
    if (!stored)
        return QStringLiteral("no answer");
    static const VerdictTable<QString> words =
        verdictTable<QString>(QStringLiteral("passed"), QStringLiteral("failed"),
                              QStringLiteral("not applicable"), QStringLiteral("no answer"));
    return entryFor(words, verdictFromText(*stored));
}

}  // namespace

MergeSummary mergeSurveys(xml::Document& ours, const xml::Document* base, const xml::Document& theirs)
{
    MergeSummary summary;
    Node* oursSites = sitesElement(ours);
    if (!oursSites)
        return summary;
    const std::optional<Keyed> baseSites = base ? std::optional<Keyed>(sitesOf(*base)) : std::nullopt;
    Merger(base, summary).mergeSites(*oursSites, sitesOf(ours), baseSites ? &*baseSites : nullptr, sitesOf(theirs));
    return summary;
}

std::optional<QString> refuseDifferentVersions(const xml::Document& first, const xml::Document& second)
{
    const QString firstVersion = surveyVersion(first);
    const QString secondVersion = surveyVersion(second);
    if (sameIgnoringCase(firstVersion, secondVersion))
        return std::nullopt;
    return text(Str::MergeVersionsDiffer).arg(firstVersion, secondVersion);
}

namespace {
constexpr QStringView kConflictMark = u"[merge conflict] ";
}  // namespace

bool isConflictComment(QStringView comment) { return comment.startsWith(kConflictMark); }

void appendConflictComment(QString& comment, const ConflictSide& ours, const ConflictSide& theirs)
{
    const auto appendSide = [&comment](QStringView who, const ConflictSide& answer) {
        comment += who;
        comment += verdictWord(answer.verdictText);
        comment += u", comment \"";
        comment += answer.comment;
        comment += u'"';
    };
    comment += kConflictMark;
    appendSide(u"ours: ", ours);
    appendSide(u"; theirs: ", theirs);
}

QString conflictComment(const ConflictSide& ours, const ConflictSide& theirs)
{
    QString comment;
    appendConflictComment(comment, ours, theirs);
    return comment;
}

QString conflictText(const QString& what, const QString& ours, const QString& theirs)
{
    return kConflictMark.toString() + QStringLiteral("%1 ours: \"%2\"; theirs: \"%3\"").arg(what, ours, theirs);
}

}  // namespace quorvel::survey
