#pragma once

#include "CommandStates.h"
#include "Prompts.h"
#include "SurveyDocument.h"

#include <QString>

#include <memory>

namespace quorvel::xml {
class Node;
}

namespace quorvel::editing {

/// The state of the survey the window works on. The survey commands and the
/// window read and write the fields directly; each command keeps them
/// consistent (fMySites points into fMyDoc or is null).
class Session {
public:
    /// The open survey; null while none is open.
    std::unique_ptr<survey::SurveyDocument> fMyDoc;
    /// The sites element of fMyDoc, not owned; null while no survey is open.
    xml::Node* fMySites = nullptr;
    /// Where the open survey was loaded from or last saved to; empty until then.
    QString fMyDocPath;
    /// The checkpoint shown in the detail panel; -1 until one has been shown.
    /// It outlives changes of site, page and survey.
    int fCurrentDetail = -1;
    /// Whether the completion check runs after every change.
    bool autoCheck = false;

    bool surveyOpen() const { return fMyDoc != nullptr; }

    /// What the command states depend on, given the two lists' selections
    /// and the catalogue's checkpoint count.
    CommandConditions conditions(bool siteSelected, bool pageSelected, int checkpointCount) const;

    /// Whether the window may close: without a survey it may at once, with
    /// one only when the user confirms that unsaved changes may be lost.
    /// There is no record of changes, so a saved survey is asked about too.
    bool FormCloseMayClose(Prompts& prompts) const;
};

}  // namespace quorvel::editing
