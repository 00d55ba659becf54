#include "editing/CompletionCheck.h"

#include "editing/EntryList.h"
#include "guideline/GuidelineCatalogue.h"
#include "survey/SurveyLayout.h"
#include "survey/SurveyModel.h"
#include "xml/Node.h"

#include <algorithm>
#include <unordered_map>

namespace quorvel::editing {

using xml::Node;

const QString kCompleteMark = QStringLiteral(R"(<img src="idx:0" align="middle">&nbsp;)");
const QString kIncompleteMark = QStringLiteral(R"(<img src="idx:1" align="middle">&nbsp;)");

namespace {

/// Whether the page's screenshot name, the text of its first `screenshot`
/// child element, is empty (it is when there is no such child).
bool lacksScreenshotName(const Node& page)
{
    for (const auto& child : page.children())
        if (child->isElement() && survey::equalsAsciiTarget(child->name(), survey::layout::kScreenshot))
            return child->text().isEmpty();
    return true;
}

bool holdsVerdict(const Node& check) { return survey::CheckView(&check).verdict() != survey::Verdict::NotChecked; }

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
            if (!outermost && survey::equalsAsciiTarget((*node)->name(), survey::layout::kPage))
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

CompletionCheck::CompletionCheck(const guideline::GuidelineCatalogue& catalogue, survey::ConformanceTarget target)
    : m_ids(catalogue)
{
    m_checks.resize(m_ids.slotCount());
    for (int checkpoint : survey::countedCheckpoints(catalogue, target))
        m_countedSlots.push_back(m_ids.slotOfCheckpoint(std::size_t(checkpoint)));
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
            if (!check.m_starts.empty() && survey::equalsAsciiTarget(element.name(), survey::layout::kCheck))
                check.noteCheck(element);
            const bool isPage = decide.pagesBelow && survey::equalsAsciiTarget(element.name(), survey::layout::kPage);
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
    const xml::NodeText* id = survey::idAttribute(check);
    if (!id)
        return;
    const int slot = m_ids.slotOf(id->toString(), m_expectedSlot);
    if (slot < 0)
        return;  // a check for an id the catalogue does not have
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
    for (std::size_t counted = 0; complete && counted < m_countedSlots.size(); ++counted) {
        const std::size_t slot = m_countedSlots[counted];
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

bool IsPageComplete(const Node* page, const guideline::GuidelineCatalogue& catalogue,
                    survey::ConformanceTarget target)
{
    return CompletionCheck(catalogue, target).IsPageComplete(page);
}

bool IsSiteComplete(const Node* site, const guideline::GuidelineCatalogue& catalogue,
                    survey::ConformanceTarget target)
{
    return CompletionCheck(catalogue, target).IsSiteComplete(site);
}

QString StripMark(const QString& text)
{
    const QStringView stripped = stripMarkView(text);
    return stripped.size() == text.size() ? text : stripped.toString();
}

void UpdatePageMarks(EntryList& pages, const guideline::GuidelineCatalogue& catalogue,
                     survey::ConformanceTarget target)
{
    updateMarks(pages, CompletionCheck(catalogue, target).ArePagesComplete(elementsOf(pages)));
}

/// Sites are the children of one element, so no site's subtree holds
/// another's: each element is walked once.
void UpdateSiteMarks(EntryList& sites, const guideline::GuidelineCatalogue& catalogue,
                     survey::ConformanceTarget target)
{
    CompletionCheck check(catalogue, target);
    std::vector<bool> complete;
    for (const Node* site : elementsOf(sites))
        complete.push_back(check.IsSiteComplete(site));
    updateMarks(sites, complete);
}

}  // namespace quorvel::editing
