#pragma once

namespace quorvel::editing {

/// What the window's command states depend on.
struct CommandConditions {
    bool document = false;   ///< a survey is open
    bool site = false;       ///< an entry of the site list is selected
    bool page = false;       ///< an entry of the page list is selected
    int currentDetail = -1;  ///< the checkpoint shown
    int checkpointCount = 0;
};

/// Every enabled and visible state that follows from the conditions, one per
/// command; a command's context-menu item has its command's state. New, Open,
/// the Autocheck box and both lists are always enabled and not listed.
struct CommandStates {
    bool save = false;
    bool close = false;
    bool check = false;
    bool exportReport = false;
    bool merge = false;
    bool compare = false;
    bool addSite = false;
    bool deleteSite = false;
    bool editSite = false;
    bool addPage = false;
    bool deletePage = false;
    bool editPage = false;
    bool detailsVisible = false;        ///< PageScreenshot, PageComment, gbCheckDetail
    bool firstPreviousEnabled = false;  ///< bFirst, bPrev
    bool nextLastEnabled = false;       ///< bNext, bLast

    bool operator==(const CommandStates&) const = default;
};

CommandStates commandStates(const CommandConditions& conditions);

}  // namespace quorvel::editing
