#pragma once

#include "survey/CheckpointIdTable.h"
#include "survey/Conformance.h"
#include "xml/TreeWalk.h"

#include <QString>
#include <QStringView>

#include <cstddef>
#include <span>
#include <utility>
#include <vector>

namespace quorvel::xml {
}

namespace quorvel::guideline {
class GuidelineCatalogue;
}

namespace quorvel::editing {

class EntryList;

/// The two status marks put in front of an entry's text, exactly 38
/// characters each; they differ only in the image number.
extern const QString kCompleteMark;    // <img src="idx:0" align="middle">&nbsp;
extern const QString kIncompleteMark;  // <img src="idx:1" align="middle">&nbsp;

/// Decides whether pages and sites of a survey are complete against one
/// catalogue.
///
/// A page is complete when it has a non-empty screenshot name and, for every
/// checkpoint of the catalogue that counts for the conformance target
/// (survey::countsForTarget; with the default AAA that is every one), the first `check` element below it (any depth,
/// document order) whose `id` equals the checkpoint's id, letter case ignored,
/// holds a verdict 0, 1 or 2. A site is complete when it has at least one
/// `page` element below it and all of them are complete.
///
/// The answers are those of searching the page once per checkpoint with
/// survey::findChildByAttributeValue, Unicode case folding included. They are
/// found in one walk over a subtree, which answers for every page in it at
/// once, pages nested in pages included: the cost is linear in the size of
/// the subtree plus pages × checkpoints, however deeply pages nest.
///
/// The catalogue's ids are read once, on construction, so one object should
/// serve a whole run over a list. The ids are copied: reloading the catalogue
/// afterwards does not affect the object. It is not thread-safe (it keeps
/// scratch buffers between calls).
class CompletionCheck {
public:
    explicit CompletionCheck(const guideline::GuidelineCatalogue& catalogue,
                             survey::ConformanceTarget target = survey::kDefaultConformanceTarget);
    CompletionCheck(const CompletionCheck&) = delete;
    CompletionCheck& operator=(const CompletionCheck&) = delete;

    /// False for nullptr.
    bool IsPageComplete(const xml::Node* page);
    /// False for nullptr and for a site without pages; stops at the first
    /// incomplete page.
    bool IsSiteComplete(const xml::Node* site);
    /// IsPageComplete for each of \a pages, in their order. Pages that nest
    /// in one another are answered from one walk of the outermost.
    std::vector<bool> ArePagesComplete(std::span<const xml::Node* const> pages);

private:
    /// Which pages a walk decides: the element it starts from, and the
    /// `page` elements below it.
    struct Decide {
        bool root = false;
        bool pagesBelow = false;
    };

    void noteCheck(const xml::Node& check);
    void openPage(const xml::Node& element);
    bool closePage(const xml::Node& page);
    /// Walks \a root's subtree once and calls \a answer(page, complete) for
    /// each page that \a decide names as soon as its subtree is done; stops
    /// when \a answer gives false.
    template <typename Answer>
    void walk(const xml::Node& root, Decide decide, Answer answer);

    survey::CheckpointIdTable m_ids;
    std::vector<std::size_t> m_countedSlots;  // per counted checkpoint, in catalogue order

    // Per walk, reused so that a run allocates almost nothing.
    std::vector<std::vector<char>> m_checks;  // per slot, whether each check met so far holds a verdict
    std::vector<std::size_t> m_starts;        // per open page, per slot: the size of m_checks when it opened
    xml::WalkStack<const xml::Node> m_walk;
    std::vector<const xml::Node*> m_openPages;  // innermost last; each also has its place in m_starts
    int m_expectedSlot = 0;  // checks mostly stand in catalogue order: try the next slot first
};

/// Whether \a page (a `page` element, or nullptr) is complete; see CompletionCheck.
bool IsPageComplete(const xml::Node* page, const guideline::GuidelineCatalogue& catalogue,
                    survey::ConformanceTarget target = survey::kDefaultConformanceTarget);
/// Whether \a site (an `item` element, or nullptr) is complete; see CompletionCheck.
bool IsSiteComplete(const xml::Node* site, const guideline::GuidelineCatalogue& catalogue,
                    survey::ConformanceTarget target = survey::kDefaultConformanceTarget);

/// The text behind the status mark when \a text starts with one of the two
/// mark texts (exact, letter case significant); otherwise the whole text. A
/// name's own "&nbsp;" or markup is never taken for a mark.
QString StripMark(const QString& text);

/// Gives every entry of \a pages the mark of IsPageComplete for its element,
/// in place of the mark it had (through EntryList::SetText: order, elements
/// and selection stay; nothing is re-sorted).
void UpdatePageMarks(EntryList& pages, const guideline::GuidelineCatalogue& catalogue,
                     survey::ConformanceTarget target = survey::kDefaultConformanceTarget);
/// UpdatePageMarks for the site list, with IsSiteComplete.
void UpdateSiteMarks(EntryList& sites, const guideline::GuidelineCatalogue& catalogue,
                     survey::ConformanceTarget target = survey::kDefaultConformanceTarget);

}  // namespace quorvel::editing
