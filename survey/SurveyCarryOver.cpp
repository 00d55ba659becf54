/*
 * Moves a survey to the loaded catalogue's version by rewriting the version on its root, after
 * counting which of its checks the catalogue knows. The structure test comes first, since the
 * later steps dereference the root and its sites element. A separate helper shortens the list of
 * unknown ids for a message.
 */
#include "survey/SurveyCarryOver.h"

#include "guideline/GuidelineCatalogue.h"
#include "resources/Strings.h"
#include "survey/CheckpointIdTable.h"
#include "survey/OpenChecks.h"
#include "survey/SurveyEdits.h"
#include "survey/SurveyLayout.h"
#include "survey/SurveyModel.h"
#include "survey/TreeOperations.h"

#include <QLocale>
#include <QSet>

#include <vector>

namespace quorvel::survey {

namespace {

/// Counts the checks of \a sites into \a summary, known or not to \a ids.
void countChecks(const xml::Node& sites, const CheckpointIdTable& ids, CarryOverSummary& summary)
{
    std::vector<xml::Node*> checks;
    findDescendants(sites, layout::kCheck, checks);
    QSet<QString> unknownSeen;
    for (const xml::Node* check : checks) {
        const QString id = readAttribute(*check, layout::kCheckId);
        if (ids.slotOf(id) >= 0) {
            ++summary.checksCarried;
            continue;
        }
        ++summary.checksUnknown;
        // The folded id serves only to spot repeats; the summary keeps the first spelling met.
        // Checks "X9" and "x9" count as two unknown checks but list one id, "X9".
        const QString folded = id.toCaseFolded();
        if (!unknownSeen.contains(folded)) {
            unknownSeen.insert(folded);
            summary.unknownIds.append(id);
        }
    }
}

}  // namespace

CarryOverResult carryOverSurvey(xml::Document& document, const guideline::GuidelineCatalogue& catalogue)
{
    CarryOverResult result;
    result.refusal = checkSurveyStructure(document);
    if (result.refusal)
        return result;
    CarryOverSummary& summary = result.summary;
    // Must be read before setCatalogueVersion overwrites the attribute, or both versions in the
    // summary would be the same.
    summary.fromVersion = surveyVersion(document);
    summary.toVersion = catalogue.version();
    countChecks(*sitesElement(document), CheckpointIdTable(catalogue), summary);
    setCatalogueVersion(document, summary.toVersion);
    return result;
}

QString listedIds(const QStringList& ids, int shown)
{
    // An id is a catalogue's short number; one beyond this is cut, so that
    // the list stays short however long the ids a file holds.
    constexpr qsizetype kLongestShown = 40;
    QStringList listedPart = ids.mid(0, shown);
    for (QString& id : listedPart)
        if (id.size() > kLongestShown) {
            // The cut falls after 40 UTF-16 units, or after 39 when the 40th opens a surrogate
            // pair, so that no half character is left before the ellipsis.
            const qsizetype cut =
                id.at(kLongestShown - 1).isHighSurrogate() ? kLongestShown - 1 : kLongestShown;
            id = id.left(cut) + u'\u2026';
        }
    const QString listed = listedPart.join(QStringLiteral(", "));
    if (ids.size() <= shown)
        return listed;
    // The number is what was left out: 12 ids with 10 shown gives 2, in the user's locale format.
    return listed + u' ' + text(Str::MoreIds).arg(QLocale().toString(ids.size() - shown));
}

}  // namespace quorvel::survey
