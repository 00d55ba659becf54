#include "editing/CommandStates.h"

namespace quorvel::editing {

CommandStates commandStates(const CommandConditions& c)
{
    // Each condition implies the one before it: no site without a survey,
    // no page without a site.
    const bool document = c.document;
    const bool site = document && c.site;
    const bool page = site && c.page;
    CommandStates s;
    s.save = s.close = s.merge = s.compare = s.check = s.exportReport = s.addSite = document;
    s.deleteSite = s.editSite = s.addPage = site;
    s.deletePage = s.editPage = page;
    s.detailsVisible = page;
    s.firstPreviousEnabled = page && c.currentDetail > 0;
    s.nextLastEnabled = page && c.currentDetail < c.checkpointCount - 1;
    return s;
}

}  // namespace quorvel::editing
