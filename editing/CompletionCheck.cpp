#include "editing/CompletionCheck.h"

#include "editing/EntryList.h"
#include "guideline/GuidelineCatalogue.h"
#include "survey/TreeOperations.h"
#include "xml/Node.h"

#include <algorithm>
#include <unordered_map>

namespace quorvel::editing {

using xml::Node;

const QString kCompleteMark = QStringLiteral(R"(<img src="idx:0" align="middle">&nbsp;)");
const QString kIncompleteMark = QStringLiteral(R"(<img src="idx:1" align="middle">&nbsp;)");

namespace {

char16_t asciiFolded(char16_t u) { return (u >= u'A' && u <= u'Z') ? char16_t(u + (u'a' - u'A')) : u; }

/// A hash that is equal for texts that survey::sameIgnoringCase finds
/// equal: that comparison folds the case of each character on its own, so
/// each unit enters by its simple case folding. Surrogates, whose pairs the
/// comparison folds together, enter alike; texts that differ there are told
/// apart by the comparison itself.
std::size_t foldedHash(QStringView text)
{
    std::size_t hash = 14695981039346656037ull;  // FNV-1a
    for (QChar c : text) {
        char16_t unit = c.unicode();
        if (unit < 0x80)
            unit = asciiFolded(unit);
        else if (QChar::isSurrogate(unit))
            unit = 0xD800;
        else
            unit = char16_t(QChar::toCaseFolded(char32_t(unit)));
        hash = (hash ^ unit) * 1099511628211ull;
    }
    return hash;
}

bool isAscii(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
}

/// survey::sameIgnoringCase against a lower-case ASCII \a target, without
/// the cost of Unicode case folding for the usual all-ASCII text. Outside
/// ASCII the full comparison decides: U+212A KELVIN SIGN equals "k".
bool equalsAsciiTarget(QStringView text, QStringView target)
{
    if (!isAscii(text))
        return survey::sameIgnoringCase(text, target);
    const auto sameLetter = [](QChar c, QChar t) { return asciiFolded(c.unicode()) == t; };
    return text.size() == target.size() && std::equal(text.begin(), text.end(), target.begin(), sameLetter);
}

/// The value of the element's first attribute named "id" (case ignored), or
/// nullptr: later attributes of the same name do not count, as in the tree
/// operations' lookup.
const QString* idAttribute(const Node& element)
{
    for (const xml::Attribute& attribute : element.attributes())
        if (equalsAsciiTarget(attribute.name, u"id"))
            return &attribute.value;
    return nullptr;
}

/// Whether the page's screenshot name, the text of its first `screenshot`
/// child element, is empty (it is when there is no such child).
bool lacksScreenshotName(const Node& page)
{
    for (const auto& child : page.children())
        if (child->isElement() && equalsAsciiTarget(child->name(), u"screenshot"))
            return child->text().isEmpty();
    return true;
}

bool holdsVerdict(const Node& check)
{
    const std::optional<int> verdict = survey::readIntegerText(check);
    return verdict && *verdict >= 0 && *verdict <= 2;
}

/// For each of \a pages, its outermost ancestor-or-self named `page`
/// (nullptr for nullptr). Every element's answer is kept, so each element
/// above the pages is looked at once however deeply they nest.
std::vector<const Node*> outermostPages(std::span<const Node* const> pages)
{
    std::unordered_map<const Node*, const Node*> outermostAtOrAbove;  // nullptr: no page there
    std::vector<const Node*> path;
    std::vector<const Node*> result;
    result.reserve(pages.size());
    for (const Node* page : pages) {
        path.clear();
        const Node* outermost = nullptr;
        for (const Node* node = page; node; node = node->parent()) {
            const auto known = outermostAtOrAbove.find(node);
            if (known != outermostAtOrAbove.end()) {
                outermost = known->second;
                break;
            }
            path.push_back(node);
        }
        for (auto node = path.rbegin(); node != path.rend(); ++node) {
            if (!outermost && equalsAsciiTarget((*node)->name(), u"page"))
                outermost = *node;
            outermostAtOrAbove.emplace(*node, outermost);
        }
        result.push_back(page && !outermost ? page : outermost);
    }
    return result;
}

// Only the two whole mark texts count: a name's own "&nbsp;" or markup is
// never taken for a mark.
QStringView stripMarkView(QStringView text)
{
    for (const QString& mark : {kCompleteMark, kIncompleteMark}) {
        if (text.startsWith(mark))
            return text.mid(mark.size());
    }
    return text;
}

QString marked(const QString& mark, QStringView text)
{
    QString result;
    result.reserve(mark.size() + text.size());
    result.append(mark);
    result.append(text);
    return result;
}

std::vector<const Node*> elementsOf(const EntryList& list)
{
    std::vector<const Node*> elements;
    elements.reserve(static_cast<std::size_t>(list.Count()));
    for (int index = 0; index < list.Count(); ++index)
        elements.push_back(list.Element(index));
    return elements;
}

/// Sets every entry's text to the mark for its answer in \a complete,
/// followed by the text without its old mark.
void updateMarks(EntryList& list, const std::vector<bool>& complete)
{
    for (int index = 0; index < list.Count(); ++index) {
        const QString& mark = complete[static_cast<std::size_t>(index)] ? kCompleteMark : kIncompleteMark;
        list.SetText(index, marked(mark, stripMarkView(list.Text(index))));
    }
}

}  // namespace

// ---------------------------------------------------------------------------
// CompletionCheck
// ---------------------------------------------------------------------------

CompletionCheck::CompletionCheck(const guideline::GuidelineCatalogue& catalogue)
{
    indexCheckpointIds(catalogue);
}

/// Ids that are equal with letter case ignored share one slot, found through
/// a table keyed by foldedHash().
void CompletionCheck::indexCheckpointIds(const guideline::GuidelineCatalogue& catalogue)
{
    const int count = catalogue.CheckpointCount();
    m_ids.reserve(static_cast<std::size_t>(count));
    for (int index = 0; index < count; ++index)
        m_ids.push_back(catalogue.CheckpointId(index));

    // The table holds views into m_ids, which no longer grows.
    std::size_t tableSize = 16;
    while (tableSize < 2 * m_ids.size())
        tableSize *= 2;
    m_idTable.resize(tableSize);
    m_slotOfCheckpoint.reserve(m_ids.size());
    const std::size_t mask = tableSize - 1;
    for (const QString& id : m_ids) {
        const std::size_t hash = foldedHash(id);
        int slot = slotOf(id, hash);
        if (slot < 0) {
            std::size_t index = hash & mask;
            while (m_idTable[index].slot >= 0)
                index = (index + 1) & mask;
            slot = static_cast<int>(m_slotIds.size());
            m_idTable[index] = {id, slot};
            m_slotIds.push_back(id);
        }
        m_slotOfCheckpoint.push_back(slot);
    }
    m_checks.resize(m_slotIds.size());
}

int CompletionCheck::slotOf(QStringView id, std::size_t hash) const
{
    const std::size_t mask = m_idTable.size() - 1;
    for (std::size_t index = hash & mask;; index = (index + 1) & mask) {
        const IdSlot& entry = m_idTable[index];
        if (entry.slot < 0 || survey::sameIgnoringCase(entry.id, id))
            return entry.slot;
    }
}

bool CompletionCheck::IsPageComplete(const Node* page)
{
    if (!page || lacksScreenshotName(*page))
        return false;
    bool complete = false;
    walk(*page, {true, false}, [&complete](const Node*, bool answer) {
        complete = answer;
        return true;
    });
    return complete;
}

bool CompletionCheck::IsSiteComplete(const Node* site)
{
    if (!site)
        return false;
    bool anyPage = false;
    bool allComplete = true;
    walk(*site, {false, true}, [&](const Node*, bool complete) {
        anyPage = true;
        allComplete = complete;
        return complete;
    });
    return anyPage && allComplete;
}

std::vector<bool> CompletionCheck::ArePagesComplete(std::span<const Node* const> pages)
{
    std::unordered_map<const Node*, bool> answers;
    for (const Node* outermost : outermostPages(pages)) {
        if (!outermost || answers.count(outermost))
            continue;
        walk(*outermost, {true, true}, [&answers](const Node* page, bool complete) {
            answers[page] = complete;
            return true;
        });
    }
    std::vector<bool> result;
    result.reserve(pages.size());
    for (const Node* page : pages) {
        const auto answered = answers.find(page);
        // An entry whose element is not named `page` is not answered by the walks above.
        result.push_back(answered != answers.end() ? answered->second : IsPageComplete(page));
    }
    return result;
}

/// One walk in document order, each element before the elements below it.
/// Every check met inside an open page is appended to the list of its slot;
/// a page notes the length of each list when it opens, so when it closes
/// the first entry after that note is the first check in its subtree.
template <typename Answer>
void CompletionCheck::walk(const Node& root, Decide decide, Answer answer)
{
    for (std::vector<char>& checks : m_checks)
        checks.clear();
    m_starts.clear();
    m_openPages.clear();
    m_expectedSlot = 0;
    struct Visitor {
        CompletionCheck& check;
        Decide decide;
        Answer& answer;

        xml::Walk enter(const Node& element, int depth)
        {
            if (depth == 0) {
                if (decide.root)
                    check.openPage(element);
                return xml::Walk::Into;
            }
            if (!element.isElement())
                return xml::Walk::Over;
            if (!check.m_starts.empty() && equalsAsciiTarget(element.name(), u"check"))
                check.noteCheck(element);
            const bool isPage = decide.pagesBelow && equalsAsciiTarget(element.name(), u"page");
            if (isPage)
                check.openPage(element);
            return isPage || element.childCount() != 0 ? xml::Walk::Into : xml::Walk::Over;
        }
        xml::Walk leave(const Node& element, int)
        {
            if (check.m_openPages.empty() || check.m_openPages.back() != &element)
                return xml::Walk::Into;
            return answer(&element, check.closePage(element)) ? xml::Walk::Into : xml::Walk::Stop;
        }
    };
    xml::walkTree(root, Visitor{*this, decide, answer}, m_walk);
}

void CompletionCheck::noteCheck(const Node& check)
{
    const QString* id = idAttribute(check);
    if (!id)
        return;
    int slot = m_expectedSlot;
    if (slot >= static_cast<int>(m_slotIds.size())
        || !survey::sameIgnoringCase(*id, m_slotIds[static_cast<std::size_t>(slot)])) {
        slot = slotOf(*id, foldedHash(*id));
        if (slot < 0)
            return;  // a check for an id the catalogue does not have
    }
    m_expectedSlot = slot + 1;
    m_checks[static_cast<std::size_t>(slot)].push_back(holdsVerdict(check) ? 1 : 0);
}

void CompletionCheck::openPage(const Node& page)
{
    m_openPages.push_back(&page);
    for (const std::vector<char>& checks : m_checks)
        m_starts.push_back(checks.size());
}

/// Whether the page that opened last and closes now is complete.
bool CompletionCheck::closePage(const Node& page)
{
    const std::size_t slotCount = m_checks.size();
    const std::size_t* starts = m_starts.data() + m_starts.size() - slotCount;
    bool complete = !lacksScreenshotName(page);
    for (std::size_t checkpoint = 0; complete && checkpoint < m_ids.size(); ++checkpoint) {
        const auto slot = static_cast<std::size_t>(m_slotOfCheckpoint[checkpoint]);
        const std::vector<char>& checks = m_checks[slot];
        complete = starts[slot] < checks.size() && checks[starts[slot]];
    }
    m_starts.resize(m_starts.size() - slotCount);
    m_openPages.pop_back();
    if (m_starts.empty()) {
        for (std::vector<char>& checks : m_checks)
            checks.clear();  // no page is open that could still see them
    }
    return complete;
}

// ---------------------------------------------------------------------------
// Free functions
// ---------------------------------------------------------------------------

bool IsPageComplete(const Node* page, const guideline::GuidelineCatalogue& catalogue)
{
    return CompletionCheck(catalogue).IsPageComplete(page);
}

bool IsSiteComplete(const Node* site, const guideline::GuidelineCatalogue& catalogue)
{
    return CompletionCheck(catalogue).IsSiteComplete(site);
}

QString StripMark(const QString& text)
{
    const QStringView stripped = stripMarkView(text);
    return stripped.size() == text.size() ? text : stripped.toString();
}

void UpdatePageMarks(EntryList& pages, const guideline::GuidelineCatalogue& catalogue)
{
    updateMarks(pages, CompletionCheck(catalogue).ArePagesComplete(elementsOf(pages)));
}

/// Sites are the children of one element, so no site's subtree holds
/// another's: each element is walked once.
void UpdateSiteMarks(EntryList& sites, const guideline::GuidelineCatalogue& catalogue)
{
    CompletionCheck check(catalogue);
    std::vector<bool> complete;
    for (const Node* site : elementsOf(sites))
        complete.push_back(check.IsSiteComplete(site));
    updateMarks(sites, complete);
}

}  // namespace quorvel::editing
