#pragma once

#include <QByteArray>
#include <QString>

#include "survey/Conformance.h"

namespace quorvel::xml {
class Node;
}

namespace quorvel::guideline {
class GuidelineCatalogue;
}

namespace quorvel::fuzz {

/// Whether a page is complete, decided the plain way: one search of the
/// page per checkpoint that counts for \a target. The completion check must
/// give the same answers.
bool referencePageComplete(const xml::Node& page, const guideline::GuidelineCatalogue& catalogue,
                           survey::ConformanceTarget target = survey::kDefaultConformanceTarget);
/// The same for a site: it has pages, and every one is complete.
bool referenceSiteComplete(const xml::Node& site, const guideline::GuidelineCatalogue& catalogue,
                           survey::ConformanceTarget target = survey::kDefaultConformanceTarget);

/// The first byte gives a checkpoint count, the next bytes pick the ids of a
/// generated catalogue, the rest is read as a survey. For every page and site
/// of it, the completion check (one object for all, and one per call) must
/// agree with the reference, and marking and stripping lists of them must
/// keep the names. Returns what went wrong, or a null string.
QString completionCheckFailure(const QByteArray& bytes);

/// The bytes as UTF-8 text through the row mini-HTML, the text read by
/// screen readers and the link check; the text, escaped, must come back as
/// written. Returns what went wrong, or a null string.
QString rowMarkupFailure(const QByteArray& bytes);

}  // namespace quorvel::fuzz
