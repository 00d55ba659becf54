#pragma once

#include "editing/Conformance.h"
#include "guideline/GuidelineCatalogue.h"
#include "xml/Node.h"

#include <QString>

#include <vector>

namespace quorvel::editing {

/// A page's answer for every checkpoint of one catalogue, read in one go, for
/// everything that goes through many pages and checkpoints (reports, progress).
/// One object serves a whole run: read() a page, ask, read() the next.
class PageChecks {
public:
    /// The catalogue's ids are copied: the object does not refer to it later.
    explicit PageChecks(const guideline::GuidelineCatalogue& catalogue);

    /// Reads \a page (a `page` element). Afterwards check(i) is
    /// findCheck(page, id of checkpoint i) for every checkpoint i.
    void read(const xml::Node& page);

    /// The `check` element answering checkpoint \a checkpoint (a catalogue
    /// index) on the page read last; nullptr when there is none.
    const xml::Node* check(int checkpoint) const { return m_checks[std::size_t(checkpoint)]; }
    Verdict verdict(int checkpoint) const { return verdictOfCheck(check(checkpoint)); }

private:
    std::vector<QString> m_ids;
    std::vector<const xml::Node*> m_checks;
};

}  // namespace quorvel::editing
