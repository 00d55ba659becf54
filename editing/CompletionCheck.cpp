#include "CompletionCheck.h"

#include "EntryList.h"
#include "GuidelineCatalogue.h"
#include "Node.h"
#include "TreeOperations.h"

#include <algorithm>
#include <optional>

namespace quorvel::editing {

using xml::Node;

const QString kCompleteMark = QStringLiteral(R"(<img src="idx:0" align="middle">&nbsp;)");
const QString kIncompleteMark = QStringLiteral(R"(<img src="idx:1" align="middle">&nbsp;)");

namespace {

bool isAscii(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
}

char16_t asciiFolded(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'A' && u <= u'Z') ? char16_t(u + (u'a' - u'A')) : u;
}

/// A hash of \a text with ASCII letters folded to lower case; nothing when
/// the text holds a character outside ASCII.
std::optional<std::size_t> asciiFoldedHash(QStringView text)
{
    std::size_t hash = 14695981039346656037ull;  // FNV-1a
    char16_t all = 0;
    for (QChar c : text) {
        all |= c.unicode();
        hash = (hash ^ asciiFolded(c)) * 1099511628211ull;
    }
    if (all >= 0x80)
        return std::nullopt;
    return hash;
}

bool sameAsciiFolded(QStringView a, QStringView b)
{
    const auto sameLetter = [](QChar x, QChar y) { return asciiFolded(x) == asciiFolded(y); };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), sameLetter);
}

/// survey::sameIgnoringCase against a lower-case ASCII \a target, without
/// the cost of Unicode case folding for the usual all-ASCII text. Outside
/// ASCII the full comparison decides: U+212A KELVIN SIGN equals "k".
bool equalsAsciiTarget(QStringView text, QStringView target)
{
    if (!isAscii(text))
        return survey::sameIgnoringCase(text, target);
    const auto sameLetter = [](QChar c, QChar t) { return asciiFolded(c) == t; };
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
    try {
        const int verdict = survey::readIntegerText(check);
        return verdict >= 0 && verdict <= 2;
    } catch (const survey::ConversionError&) {
        return false;
    }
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

/// Sets every entry's text to the mark \a isComplete gives for its element,
/// followed by the text without its old mark.
template <typename Decide>
void updateMarks(EntryList& list, Decide isComplete)
{
    for (int index = 0; index < list.Count(); ++index) {
        const QString& mark = isComplete(list.Element(index)) ? kCompleteMark : kIncompleteMark;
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

/// Two ASCII ids are equal ignoring case exactly when they are equal with
/// ASCII letters folded, so ASCII ids share one slot per spelling and are
/// found by hashing. A non-ASCII id gets no slot; its checkpoint is looked up
/// with the tree operation itself.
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
    for (const QString& id : m_ids) {
        const std::optional<std::size_t> hash = asciiFoldedHash(id);
        if (!hash) {
            m_slotOfCheckpoint.push_back(-1);
            continue;
        }
        if (slotOfAsciiId(id, *hash) < 0)
            addToIdTable(id, *hash);
        m_slotOfCheckpoint.push_back(slotOfAsciiId(id, *hash));
    }
    m_firstChecks.resize(static_cast<std::size_t>(m_slotCount));
}

void CompletionCheck::addToIdTable(QStringView id, std::size_t hash)
{
    const std::size_t mask = m_idTable.size() - 1;
    std::size_t index = hash & mask;
    while (m_idTable[index].slot >= 0)
        index = (index + 1) & mask;
    m_idTable[index] = {id, m_slotCount++};
    m_slotIds.push_back(id);
}

int CompletionCheck::slotOfAsciiId(QStringView id, std::size_t hash) const
{
    const std::size_t mask = m_idTable.size() - 1;
    for (std::size_t index = hash & mask;; index = (index + 1) & mask) {
        const IdSlot& entry = m_idTable[index];
        if (entry.slot < 0 || sameAsciiFolded(entry.id, id))
            return entry.slot;
    }
}

bool CompletionCheck::IsPageComplete(const Node* page)
{
    if (!page || lacksScreenshotName(*page))
        return false;
    collectFirstChecks(*page);
    for (std::size_t checkpoint = 0; checkpoint < m_ids.size(); ++checkpoint) {
        const Node* check = firstCheckFor(checkpoint, *page);
        if (!check || !holdsVerdict(*check))
            return false;
    }
    return true;
}

bool CompletionCheck::IsSiteComplete(const Node* site)
{
    if (!site)
        return false;
    survey::findDescendants(*site, u"page", m_pages);
    if (m_pages.empty())
        return false;
    return std::all_of(m_pages.begin(), m_pages.end(), [this](const Node* page) { return IsPageComplete(page); });
}

/// One walk over the page's subtree in document order, each element before
/// the elements below it, as the recursive search of the tree operations
/// goes. It ends early once every slot has its first check: whatever comes
/// later cannot come first.
void CompletionCheck::collectFirstChecks(const Node& page)
{
    std::fill(m_firstChecks.begin(), m_firstChecks.end(), Match{});
    m_filledSlots = 0;
    m_unusualChecks.clear();
    m_expectedSlot = 0;
    m_walk.clear();
    m_walk.emplace_back(&page, 0);
    std::size_t position = 0;
    while (!m_walk.empty() && m_filledSlots < m_firstChecks.size()) {
        auto& [parent, next] = m_walk.back();
        if (next == parent->childCount()) {
            m_walk.pop_back();
            continue;
        }
        const Node* child = parent->children()[next++];
        if (child->isElement()) {
            if (equalsAsciiTarget(child->name(), u"check"))
                noteCheck(*child, position);
            ++position;
            if (child->childCount() != 0)
                m_walk.emplace_back(child, 0);
        }
    }
}

void CompletionCheck::noteCheck(const Node& check, std::size_t position)
{
    const QString* id = idAttribute(check);
    if (!id)
        return;
    int slot = m_expectedSlot;
    if (slot >= m_slotCount || !sameAsciiFolded(*id, m_slotIds[static_cast<std::size_t>(slot)])) {
        const std::optional<std::size_t> hash = asciiFoldedHash(*id);
        if (!hash) {
            m_unusualChecks.push_back({{&check, position}, *id});
            return;
        }
        slot = slotOfAsciiId(*id, *hash);
        if (slot < 0)
            return;  // a check for an id the catalogue does not have
    }
    m_expectedSlot = slot + 1;
    Match& first = m_firstChecks[static_cast<std::size_t>(slot)];
    if (!first.check) {
        first = {&check, position};
        ++m_filledSlots;
    }
}

const Node* CompletionCheck::firstCheckFor(std::size_t checkpoint, const Node& page) const
{
    const QString& id = m_ids[checkpoint];
    const int slot = m_slotOfCheckpoint[checkpoint];
    if (slot < 0)
        return survey::findChildByAttributeValue(page, u"check", u"id", id, true);
    const Match& indexed = m_firstChecks[static_cast<std::size_t>(slot)];
    for (const UnusualCheck& unusual : m_unusualChecks) {
        if (indexed.check && unusual.match.position > indexed.position)
            break;
        if (survey::sameIgnoringCase(unusual.id, id))
            return unusual.match.check;
    }
    return indexed.check;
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
    CompletionCheck check(catalogue);
    updateMarks(pages, [&check](const Node* page) { return check.IsPageComplete(page); });
}

void UpdateSiteMarks(EntryList& sites, const guideline::GuidelineCatalogue& catalogue)
{
    CompletionCheck check(catalogue);
    updateMarks(sites, [&check](const Node* site) { return check.IsSiteComplete(site); });
}

}  // namespace quorvel::editing
