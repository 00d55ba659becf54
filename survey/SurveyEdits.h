#pragma once

#include "survey/Verdict.h"
#include "xml/Document.h"
#include "xml/Node.h"

#include <QString>
#include <QStringView>

/// The changes a person makes to a survey, each written into the tree in the
/// survey file's layout. Reading goes through SurveyModel.h.
namespace quorvel::survey {

/// The first site below \a sites, at any depth, named \a name with letter
/// case ignored; nullptr when there is none. Adding or renaming a site
/// refuses a name this finds.
xml::Node* siteNamed(const xml::Node& sites, QStringView name);
/// Appends a site named \a name as the last child of \a sites.
xml::Node& appendSite(xml::Node& sites, const QString& name);
void renameSite(xml::Node& site, const QString& name);

/// The first page below \a site, at any depth, whose address equals
/// \a address with letter case ignored; nullptr when there is none.
xml::Node* pageAddressed(const xml::Node& site, QStringView address);
/// Appends a page with \a address as the last child of \a site.
xml::Node& appendPage(xml::Node& site, const QString& address);
void setPageAddress(xml::Node& page, const QString& address);

/// Records \a verdict and \a comment for \a checkpointId on \a page, both
/// rewritten every time. They go into the check that reading finds for the
/// checkpoint (checkElement), nested or not, so that what is shown and
/// reported afterwards is what was chosen; without one, a new `check`
/// becomes the page's last child, its `id` written before its `comment`.
void writeCheck(xml::Node& page, const QString& checkpointId, Verdict verdict, const QString& comment);

/// Stores the page comment; an empty comment keeps its (empty) element.
void setPageComment(xml::Node& page, const QString& comment);
/// Stores the screenshot file name.
void setScreenshot(xml::Node& page, const QString& fileName);

/// Marks \a survey as made with catalogue \a version: the root's version
/// attribute keeps its place, or is added after the others. Needs a root.
void setCatalogueVersion(xml::Document& survey, const QString& version);

}  // namespace quorvel::survey
