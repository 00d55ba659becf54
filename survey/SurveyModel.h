#pragma once

#include "survey/Verdict.h"
#include "xml/Document.h"
#include "xml/Node.h"

#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

/// The survey as its parts: typed, non-owning views over the tree that answer
/// what a survey holds, each rule written once. A view is valid as long as
/// its element is in the tree. Reading only; changes go through SurveyEdits.h.
namespace quorvel::survey {

/// The `sites` element of \a survey: the first child element of the root named
/// `sites` (case ignored); nullptr without a root or without such a child.
xml::Node* sitesElement(const xml::Document& survey);

/// The sites: every element child of \a sites, in file order. Comments, text
/// and processing instructions among them are not sites: they carry no name
/// and could not be renamed or deleted as sites.
std::vector<xml::Node*> siteElements(const xml::Node& sites);

/// The pages of \a site: every element named `page` (case ignored) below it,
/// at any depth, in document order, pages inside pages included.
std::vector<xml::Node*> pageElements(const xml::Node& site);

/// The `check` element that holds \a page's answer for \a checkpointId: the
/// first one below the page, at any depth in document order, whose `id`
/// equals the id with letter case ignored; nullptr when there is none.
xml::Node* checkElement(const xml::Node& page, QStringView checkpointId);

/// A page's answer for one checkpoint; may stand for no `check` at all.
class CheckView {
public:
    CheckView() = default;
    explicit CheckView(const xml::Node* check) : m_check(check) {}

    const xml::Node* element() const { return m_check; }
    bool exists() const { return m_check != nullptr; }

    /// NotChecked without a check; verdictFromText of its text otherwise.
    Verdict verdict() const;
    /// The answer the detail panel selects (see survey::shownAnswer); nothing
    /// without a check.
    std::optional<int> shownAnswer() const;
    /// The checkpoint comment as the program shows and reports it: empty
    /// unless the check's text reads as a whole number.
    QString comment() const;
    /// The `comment` attribute as stored, whatever the verdict text.
    QString storedComment() const;

private:
    const xml::Node* m_check = nullptr;
};

class PageView {
public:
    explicit PageView(const xml::Node& page) : m_page(&page) {}

    const xml::Node& element() const { return *m_page; }
    /// The page address (`url`); empty when missing.
    QString address() const;
    /// The screenshot file name: the text of the first `screenshot` child; empty without one.
    QString screenshot() const;
    /// The page comment: the text of the first `comment` child; empty without one.
    QString comment() const;
    /// The answer for \a checkpointId (checkElement).
    CheckView check(QStringView checkpointId) const;

private:
    const xml::Node* m_page;
};

class SiteView {
public:
    explicit SiteView(const xml::Node& site) : m_site(&site) {}

    const xml::Node& element() const { return *m_site; }
    /// The site name (`name`); empty when missing.
    QString name() const;
    /// pageElements() of the site.
    std::vector<PageView> pages() const;

private:
    const xml::Node* m_site;
};

/// How a name given by a person picks out one site.
struct SiteLookup {
    const xml::Node* site = nullptr;  ///< the one site the name picks out, or nullptr
    bool ambiguous = false;           ///< true when the name fits several sites equally
};

class SurveyView {
public:
    /// \a survey should be one survey::checkOpenedSurvey accepted; without a
    /// `sites` element the survey has no sites.
    explicit SurveyView(const xml::Document& survey) : m_sites(sitesElement(survey)) {}

    /// siteElements() of the survey, in file order.
    std::vector<SiteView> sites() const;

    /// The site named \a name: an exact match counts before one that differs
    /// in letter case only; two sites that match equally well make the name
    /// ambiguous.
    SiteLookup findSite(const QString& name) const;

private:
    const xml::Node* m_sites;
};

}  // namespace quorvel::survey
