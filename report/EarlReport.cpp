#include "report/EarlReport.h"

#include "report/JsonWriter.h"
#include "resources/Strings.h"
#include "survey/PageChecks.h"
#include "survey/SurveyModel.h"

#include <QHash>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <array>
#include <span>
#include <stdexcept>
#include <string_view>

namespace quorvel::report {

using survey::Verdict;

namespace {

/// The criterion ids the report tool knows: the slugs of the WCAG 2.2
/// Understanding pages, except that 2.5.5 is "target-size" there. "parsing"
/// (4.1.1) is kept although WCAG 2.2 dropped it, since catalogues of 2.0 and
/// 2.1 still have it and the tool knows it for those versions.
constexpr std::array<std::u16string_view, 87> kKnownCriteria{
    u"non-text-content",
    u"audio-only-and-video-only-prerecorded",
    u"captions-prerecorded",
    u"audio-description-or-media-alternative-prerecorded",
    u"captions-live",
    u"audio-description-prerecorded",
    u"sign-language-prerecorded",
    u"extended-audio-description-prerecorded",
    u"media-alternative-prerecorded",
    u"audio-only-live",
    u"info-and-relationships",
    u"meaningful-sequence",
    u"sensory-characteristics",
    u"orientation",
    u"identify-input-purpose",
    u"identify-purpose",
    u"use-of-color",
    u"audio-control",
    u"contrast-minimum",
    u"resize-text",
    u"images-of-text",
    u"contrast-enhanced",
    u"low-or-no-background-audio",
    u"visual-presentation",
    u"images-of-text-no-exception",
    u"reflow",
    u"non-text-contrast",
    u"text-spacing",
    u"content-on-hover-or-focus",
    u"keyboard",
    u"no-keyboard-trap",
    u"keyboard-no-exception",
    u"character-key-shortcuts",
    u"timing-adjustable",
    u"pause-stop-hide",
    u"no-timing",
    u"interruptions",
    u"re-authenticating",
    u"timeouts",
    u"three-flashes-or-below-threshold",
    u"three-flashes",
    u"animation-from-interactions",
    u"bypass-blocks",
    u"page-titled",
    u"focus-order",
    u"link-purpose-in-context",
    u"multiple-ways",
    u"headings-and-labels",
    u"focus-visible",
    u"location",
    u"link-purpose-link-only",
    u"section-headings",
    u"focus-not-obscured-minimum",
    u"focus-not-obscured-enhanced",
    u"focus-appearance",
    u"pointer-gestures",
    u"pointer-cancellation",
    u"label-in-name",
    u"motion-actuation",
    u"target-size",
    u"concurrent-input-mechanisms",
    u"dragging-movements",
    u"target-size-minimum",
    u"language-of-page",
    u"language-of-parts",
    u"unusual-words",
    u"abbreviations",
    u"reading-level",
    u"pronunciation",
    u"on-focus",
    u"on-input",
    u"consistent-navigation",
    u"consistent-identification",
    u"change-on-request",
    u"consistent-help",
    u"error-identification",
    u"labels-or-instructions",
    u"error-suggestion",
    u"error-prevention-legal-financial-data",
    u"help",
    u"error-prevention-all",
    u"redundant-entry",
    u"accessible-authentication-minimum",
    u"accessible-authentication-enhanced",
    u"parsing",
    u"name-role-value",
    u"status-messages",
};

/// The WCAG versions the tool accepts, as the strings it expects.
constexpr std::array<std::u16string_view, 3> kKnownVersions{u"2.0", u"2.1", u"2.2"};

/// A term of the file's context and what it stands for; \a iriValued terms
/// take their values as IRIs (compact ones included) rather than as strings.
struct ContextTerm {
    const char16_t* term;
    const char16_t* meaning;
    bool iriValued = false;
};

constexpr ContextTerm kContext[] = {
    {u"wcagem", u"http://www.w3.org/TR/WCAG-EM/#"},
    {u"earl", u"http://www.w3.org/ns/earl#"},
    {u"dct", u"http://purl.org/dc/terms/"},
    {u"sc", u"http://www.w3.org/TR/WCAG/#"},
    {u"id", u"@id"},
    {u"type", u"@type"},
    {u"Evaluation", u"wcagem:procedure"},
    {u"Website", u"wcagem:website"},
    {u"Webpage", u"wcagem:webpage"},
    {u"Assertion", u"earl:Assertion"},
    {u"defineScope", u"wcagem:step1"},
    {u"scope", u"wcagem:step1a"},
    {u"conformanceTarget", u"wcagem:step1b"},
    {u"wcagVersion", u"http://www.w3.org/WAI/standards-guidelines/wcag/#versions"},
    {u"selectSample", u"wcagem:step3"},
    {u"structuredSample", u"wcagem:step3a"},
    {u"auditSample", u"wcagem:step4"},
    {u"reportFindings", u"wcagem:step5"},
    {u"evaluator", u"wcagem:evaluator"},
    {u"title", u"dct:title"},
    {u"description", u"dct:description"},
    {u"date", u"dct:date"},
    {u"subject", u"earl:subject", true},
    {u"test", u"earl:test", true},
    {u"result", u"earl:result"},
    {u"outcome", u"earl:outcome", true},
};

constexpr QStringView kWebsiteId = u"_:website";
constexpr QStringView kPageIdPrefix = u"_:page";
constexpr QStringView kCriterionPrefix = u"sc:";
constexpr QStringView kPageTitlePrefix = u"Page ";
constexpr QStringView kFindingsTitlePrefix = u"Accessibility evaluation of ";
constexpr QStringView kFailsOnPrefix = u"Fails on ";
constexpr QStringView kDateType = u"http://www.w3.org/TR/NOTE-datetime";
constexpr qsizetype kExpectedSize = 64 * 1024;

/// A checkpoint written into the file, and the tool's id for its criterion.
struct Criterion {
    int checkpoint;
    QString slug;
};

/// The site being described and what was read from its pages.
struct SiteResults {
    QString name;
    std::vector<QString> pageUrls;
    std::vector<QString> pageTitles;
    std::vector<Criterion> criteria;
    /// Per criterion, then per page: the page's answer. Its comment is read
    /// only as it is written, so that no report holds a copy of every comment.
    std::vector<survey::CheckView> checks;

    std::size_t at(std::size_t criterion, std::size_t page) const
    {
        return criterion * pageTitles.size() + page;
    }
};

/// The tool's id for a checkpoint linked to \a name, or an empty text when
/// the tool does not know it.
QString criterionSlug(const QString& name)
{
    QString slug = name;
    if (slug.endsWith(u".html"))
        slug.chop(5);
    // The Understanding page of 2.5.5 was renamed in WCAG 2.2; the tool kept the old id.
    if (slug == u"target-size-enhanced")
        slug = QStringLiteral("target-size");
    const bool known = std::ranges::any_of(
        kKnownCriteria, [&](std::u16string_view criterion) { return QStringView(criterion) == slug; });
    return known ? slug : QString();
}

/// The counted checkpoints the tool knows, in catalogue order; a criterion
/// that a catalogue lists twice is written once, from its first checkpoint,
/// so that the tool never reads two whole-sample results for it.
std::vector<Criterion> writtenCriteria(const guideline::GuidelineCatalogue& catalogue,
                                       const survey::ConformanceTarget& target)
{
    std::vector<Criterion> criteria;
    QSet<QString> written;
    for (int checkpoint : survey::countedCheckpoints(catalogue, target)) {
        QString slug = criterionSlug(catalogue.CheckpointName(checkpoint));
        if (slug.isEmpty() || written.contains(slug))
            continue;
        written.insert(slug);
        criteria.push_back({checkpoint, std::move(slug)});
    }
    return criteria;
}

/// The version string the tool accepts for \a catalogueVersion; empty when
/// there is none. "2.10" is not 2.1: a known version must not go on in digits.
QString catalogueWcagVersion(QStringView catalogueVersion)
{
    const QStringView version = catalogueVersion.trimmed();
    for (std::u16string_view known : kKnownVersions) {
        const QStringView prefix(known);
        if (version.startsWith(prefix)
            && (version.size() == prefix.size() || !version[prefix.size()].isDigit()))
            return prefix.toString();
    }
    return {};
}

/// The version string of \a target: its own version, or the catalogue's.
QString wcagVersion(const survey::ConformanceTarget& target, const guideline::GuidelineCatalogue& catalogue)
{
    return target.version ? survey::wcagVersionName(*target.version)
                          : catalogueWcagVersion(catalogue.version());
}

/// Titles for the pages at \a urls: the address, "Page <n>" for a blank one,
/// followed by " (2)", " (3)"... until it is neither taken nor \a siteName.
std::vector<QString> pageTitles(const std::vector<QString>& urls, const QString& siteName)
{
    std::vector<QString> titles;
    QSet<QString> taken{siteName};
    QHash<QString, int> nextNumber;
    for (std::size_t i = 0; i < urls.size(); ++i) {
        const QString base =
            urls[i].trimmed().isEmpty() ? kPageTitlePrefix.toString() + QString::number(i + 1) : urls[i];
        QString title = base;
        int& number = nextNumber[base];
        if (number == 0)
            number = 2;
        while (taken.contains(title))
            title = base + QStringLiteral(" (") + QString::number(number++) + u')';
        taken.insert(title);
        titles.push_back(title);
    }
    return titles;
}

/// Reads every page's verdict and comment for the written criteria, telling
/// \a progress after each page.
SiteResults readSite(const survey::SiteView& site, const guideline::GuidelineCatalogue& catalogue,
                     const ReportOptions& options)
{
    SiteResults results;
    results.name = site.name();
    results.criteria = writtenCriteria(catalogue, options.target);
    const std::vector<survey::PageView> pages = site.pages();
    for (const survey::PageView& page : pages)
        results.pageUrls.push_back(page.address());
    results.pageTitles = pageTitles(results.pageUrls, results.name);
    results.checks.resize(results.criteria.size() * pages.size());
    survey::PageChecks checks(catalogue);
    for (std::size_t page = 0; page < pages.size(); ++page) {
        checks.read(pages[page].element());
        for (std::size_t criterion = 0; criterion < results.criteria.size(); ++criterion) {
            results.checks[results.at(criterion, page)] =
                survey::CheckView(checks.check(results.criteria[criterion].checkpoint));
        }
        if (options.progress)
            options.progress(qsizetype(page + 1), qsizetype(pages.size()));
    }
    if (pages.empty() && options.progress)
        options.progress(0, 0);
    return results;
}

constexpr survey::VerdictTable<const char16_t*> kOutcomes =
    survey::verdictTable<const char16_t*>(u"earl:passed", u"earl:failed", u"earl:inapplicable", u"earl:untested");

QString outcomeIri(Verdict verdict) { return QString::fromUtf16(survey::entryFor(kOutcomes, verdict)); }

QString pageId(std::size_t page) { return kPageIdPrefix.toString() + QString::number(page + 1); }

void writeContext(JsonWriter& json)
{
    json.key(u"@context");
    json.beginObject();
    for (const ContextTerm& entry : kContext) {
        json.key(entry.term);
        if (!entry.iriValued) {
            json.value(entry.meaning);
            continue;
        }
        json.beginObject();
        json.field(u"@id", entry.meaning);
        json.field(u"@type", u"@id");
        json.endObject();
    }
    json.endObject();
}

void writeScope(JsonWriter& json, const SiteResults& site, const QString& version,
                const survey::ConformanceTarget& target)
{
    json.key(u"defineScope");
    json.beginObject();
    json.key(u"scope");
    json.beginObject();
    json.field(u"id", kWebsiteId);
    json.field(u"type", u"Website");
    json.field(u"title", site.name);
    json.field(u"description", site.name);
    json.endObject();
    if (!version.isEmpty()) {
        json.field(u"wcagVersion", version);
    }
    json.key(u"conformanceTarget");
    // The tool knows the level alone; the version went above.
    json.value(survey::conformanceLevelName(target.level));
    json.endObject();
}

void writeSample(JsonWriter& json, const SiteResults& site)
{
    json.key(u"selectSample");
    json.beginObject();
    json.key(u"structuredSample");
    json.beginArray();
    for (std::size_t page = 0; page < site.pageUrls.size(); ++page) {
        json.beginObject();
        json.field(u"id", pageId(page));
        json.field(u"type", u"Webpage");
        json.field(u"title", site.pageTitles[page]);
        json.field(u"description", site.pageUrls[page]);
        json.endObject();
    }
    json.endArray();
    json.endObject();
}

void writeAssertion(JsonWriter& json, const QString& slug, QStringView subject, Verdict verdict,
                    const QString& description)
{
    json.beginObject();
    json.field(u"type", u"Assertion");
    json.field(u"test", kCriterionPrefix.toString() + slug);
    json.field(u"subject", subject);
    json.key(u"result");
    json.beginObject();
    json.field(u"outcome", outcomeIri(verdict));
    if (!description.isEmpty()) {
        json.field(u"description", description);
    }
    json.endObject();
    json.endObject();
}

/// "Fails on <page>, <page>" for the pages that failed \a verdicts; empty when none did.
QString failingPages(const SiteResults& site, std::span<const Verdict> verdicts)
{
    QStringList failing;
    for (std::size_t page = 0; page < verdicts.size(); ++page)
        if (verdicts[page] == Verdict::Failed)
            failing.append(site.pageTitles[page]);
    return failing.isEmpty() ? QString() : kFailsOnPrefix.toString() + failing.join(QStringLiteral(", "));
}

void writeAuditSample(JsonWriter& json, const SiteResults& site)
{
    const std::size_t pageCount = site.pageTitles.size();
    json.key(u"auditSample");
    json.beginArray();
    std::vector<Verdict> column(pageCount);
    for (std::size_t criterion = 0; criterion < site.criteria.size(); ++criterion) {
        const QString& slug = site.criteria[criterion].slug;
        for (std::size_t page = 0; page < pageCount; ++page) {
            const survey::CheckView& check = site.checks[site.at(criterion, page)];
            column[page] = check.verdict();
            writeAssertion(json, slug, pageId(page), column[page], check.comment());
        }
        writeAssertion(json, slug, kWebsiteId, survey::siteResult(column), failingPages(site, column));
    }
    json.endArray();
}

void writeFindings(JsonWriter& json, const SiteResults& site, const QDate& date)
{
    json.key(u"reportFindings");
    json.beginObject();
    json.field(u"title", kFindingsTitlePrefix.toString() + site.name);
    if (date.isValid()) {
        json.key(u"date");
        json.beginObject();
        json.field(u"@value", date.toString(u"yyyy-MM-dd"));
        json.field(u"@type", kDateType);
        json.endObject();
    }
    json.endObject();
}

}  // namespace

// The site is an element of the survey: the survey itself is not read.
void writeEarlReport(const xml::Document& /*survey*/, const guideline::GuidelineCatalogue& catalogue,
                     const ReportOptions& options, xml::ByteSink& sink)
{
    if (!options.site)
        throw std::runtime_error(text(Str::ExportNeedsSiteText).toStdString());
    const SiteResults site = readSite(survey::SiteView(*options.site), catalogue, options);

    JsonWriter json(sink);
    json.beginObject();
    writeContext(json);
    json.field(u"type", u"Evaluation");
    writeScope(json, site, wcagVersion(options.target, catalogue), options.target);
    writeSample(json, site);
    // The tool's JSON-LD library drops a lone result; see the header.
    if (site.checks.size() + site.criteria.size() >= 2)
        writeAuditSample(json, site);
    writeFindings(json, site, options.date);
    json.endObject();
    sink.append('\n');
}

QByteArray earlReport(const xml::Document& survey, const guideline::GuidelineCatalogue& catalogue,
                      const ReportOptions& options)
{
    xml::ByteSink sink(kExpectedSize);
    writeEarlReport(survey, catalogue, options, sink);
    return sink.finish();
}

}  // namespace quorvel::report
