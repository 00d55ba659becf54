#pragma once

#include <QString>
#include <QStringView>

#include <cstddef>
#include <utility>
#include <vector>

namespace quorvel::xml {
class Node;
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
/// checkpoint of the catalogue, the first `check` element below it (any depth,
/// document order) whose `id` equals the checkpoint's id, letter case ignored,
/// holds a verdict 0, 1 or 2. A site is complete when it has at least one
/// `page` element below it and all of them are complete.
///
/// The answers are those of searching the page once per checkpoint with
/// survey::findChildByAttributeValue, Unicode case folding included. The
/// catalogue's ids are read once, on construction, and each page's subtree is
/// walked once per decision instead of once per checkpoint, so one object
/// should serve a whole run over a list. The ids are copied: reloading the
/// catalogue afterwards does not affect the object. It is not thread-safe (it
/// keeps scratch buffers between calls).
class CompletionCheck {
public:
    explicit CompletionCheck(const guideline::GuidelineCatalogue& catalogue);
    CompletionCheck(const CompletionCheck&) = delete;
    CompletionCheck& operator=(const CompletionCheck&) = delete;

    /// False for nullptr.
    bool IsPageComplete(const xml::Node* page);
    /// False for nullptr and for a site without pages; stops at the first
    /// incomplete page.
    bool IsSiteComplete(const xml::Node* site);

private:
    /// A `check` element found while walking a page: its position in the walk
    /// gives the document order across the two places where matches are kept.
    struct Match {
        const xml::Node* check = nullptr;
        std::size_t position = 0;
    };
    /// A `check` whose id holds a character outside ASCII. Such an id may
    /// equal an ASCII id under Unicode case folding (U+212A KELVIN SIGN
    /// equals "k"), so it cannot be found by the ASCII index and is compared
    /// one by one. Surveys hardly ever hold one.
    struct UnusualCheck {
        Match match;
        QStringView id;
    };
    /// An entry of the open-addressing table from ASCII ids, letter case
    /// folded, to slots.
    struct IdSlot {
        QStringView id;
        int slot = -1;  // -1: an empty entry
    };

    void indexCheckpointIds(const guideline::GuidelineCatalogue& catalogue);
    void collectFirstChecks(const xml::Node& page);
    void noteCheck(const xml::Node& check, std::size_t position);
    void addToIdTable(QStringView id, std::size_t hash);
    /// The slot of an ASCII id with the given hash, or -1 when the catalogue lacks it.
    int slotOfAsciiId(QStringView id, std::size_t hash) const;
    const xml::Node* firstCheckFor(std::size_t checkpoint, const xml::Node& page) const;

    std::vector<QString> m_ids;           // checkpoint ids, catalogue order
    std::vector<int> m_slotOfCheckpoint;  // index into m_firstChecks; -1 for a non-ASCII id
    std::vector<IdSlot> m_idTable;        // a power of two in size, at most half full
    int m_slotCount = 0;
    std::vector<QStringView> m_slotIds;   // per slot, its id as first spelt

    // Per page, reused between pages so that a run allocates almost nothing.
    std::vector<Match> m_firstChecks;  // per slot, the first matching check
    std::size_t m_filledSlots = 0;
    int m_expectedSlot = 0;  // checks mostly stand in catalogue order: try the next slot first
    std::vector<UnusualCheck> m_unusualChecks;
    std::vector<std::pair<const xml::Node*, std::size_t>> m_walk;
    std::vector<xml::Node*> m_pages;
};

/// Whether \a page (a `page` element, or nullptr) is complete; see CompletionCheck.
bool IsPageComplete(const xml::Node* page, const guideline::GuidelineCatalogue& catalogue);
/// Whether \a site (an `item` element, or nullptr) is complete; see CompletionCheck.
bool IsSiteComplete(const xml::Node* site, const guideline::GuidelineCatalogue& catalogue);

/// The text behind the status mark when \a text starts with one of the two
/// mark texts (exact, letter case significant); otherwise the whole text. A
/// name's own "&nbsp;" or markup is never taken for a mark.
QString StripMark(const QString& text);

/// Gives every entry of \a pages the mark of IsPageComplete for its element,
/// in place of the mark it had (through EntryList::SetText: order, elements
/// and selection stay; nothing is re-sorted).
void UpdatePageMarks(EntryList& pages, const guideline::GuidelineCatalogue& catalogue);
/// UpdatePageMarks for the site list, with IsSiteComplete.
void UpdateSiteMarks(EntryList& sites, const guideline::GuidelineCatalogue& catalogue);

}  // namespace quorvel::editing
