#pragma once

#include "editing/Session.h"
#include "guideline/GuidelineCatalogue.h"
#include "support/ScriptedPrompts.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace quorvel::testing {

/// The two-site survey: "Town library" with /index.html (1.1.1 passed, 1.2.1
/// failed, 1.3.1 unanswered, a screenshot) and /contact.html (nothing), and
/// "Shop & Service" without pages.
extern const QByteArray kTwoSiteSurvey;
/// Version 2.0: 1.1.1, 1.2.1, 1.3.1 (level A), 1.4.3 (AA), 2.4.9 (AAA).
extern const QByteArray kTwoSiteCatalogue;

/// A session on kTwoSiteCatalogue with \a survey opened from a file in a
/// folder of its own, no site selected.
struct TwoSiteSession {
    explicit TwoSiteSession(const QByteArray& survey = kTwoSiteSurvey);

    /// Selects the site or page entry whose element has \a name as its
    /// `name` or `url`; fails the test when there is none.
    void selectSite(const QString& name);
    void selectPage(const QString& url);

    QTemporaryDir folder;
    guideline::GuidelineCatalogue catalogue;
    ScriptedPrompts prompts;
    editing::Session session{catalogue};
};

}  // namespace quorvel::testing
