#pragma once

#include "editing/Session.h"
#include "guideline/GuidelineCatalogue.h"
#include "support/ScriptedPrompts.h"

#include <QByteArray>
#include <QString>

namespace quorvel::testing {

/// Loads \a xml, written to a file of its own, into \a catalogue. Throws
/// what loading throws.
void loadCatalogueXml(guideline::GuidelineCatalogue& catalogue, const QByteArray& xml);

/// Loads a catalogue of \a version without checkpoints into \a catalogue.
void loadCatalogueOfVersion(guideline::GuidelineCatalogue& catalogue, const QString& version);

/// A session without a survey on a one-checkpoint catalogue (version 2.0;
/// checkpoint 1.1.1, priority A, linked to a.html), and its prompts.
struct OneCheckpointSession {
    OneCheckpointSession();

    guideline::GuidelineCatalogue catalogue;
    ScriptedPrompts prompts;
    editing::Session session{catalogue};
};

/// The same with a new survey open, no dialog asked.
struct OneCheckpointSurvey : OneCheckpointSession {
    OneCheckpointSurvey();
};

}  // namespace quorvel::testing
