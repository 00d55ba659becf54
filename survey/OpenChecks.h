#pragma once

#include "xml/Document.h"
#include "xml/Node.h"

#include <QString>

namespace quorvel::survey {

/// The outcome of checking an opened survey.
struct OpenCheck {
    /// The message to show when the survey is refused; a null string when accepted.
    QString failure;
    /// The survey's `sites` element when accepted, otherwise nullptr.
    xml::Node* sites = nullptr;

    bool accepted() const { return failure.isNull(); }
};

/// Checks, in this order, that a loaded document has a root element, that it
/// is named `qvldocument`, that the root holds `sites`, and that the survey
/// was made with \a loadedVersion of the catalogue. A survey without a `wai`
/// attribute counts as made with version 1.0; when that is the loaded version,
/// the attribute is added to the tree (the file only changes on the next save).
OpenCheck checkOpenedSurvey(xml::Document& document, const QString& loadedVersion);

}  // namespace quorvel::survey
