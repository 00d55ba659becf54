/*
 * Decides whether a loaded tree can serve as a survey and puts a refusal into words. Opening runs
 * the structure test first and the version test second, because the latter dereferences the root.
 * Reading a survey beside the open one runs only the structure test and turns a refusal into an
 * exception.
 */
#include "survey/OpenChecks.h"

#include "resources/Strings.h"
#include "survey/SurveyLayout.h"
#include "survey/SurveyModel.h"
#include "survey/TreeOperations.h"

namespace quorvel::survey {

namespace {

QString versionMismatch(const QString& surveyVersion, const QString& loadedVersion)
{
    // Both versions go into one arg() call, so a "%2" inside the survey's own version text is not
    // taken for a place marker.
    return text(Str::WaiVersionMismatch).arg(surveyVersion, loadedVersion);
}

const QString kAssumedVersion = QStringLiteral("1.0");

/// The empty survey version of an empty `wai` attribute is compared like any
/// other, and so refused unless the catalogue's version is empty too.
std::optional<QString> checkVersion(xml::Node& root, const QString& loadedVersion)
{
    const QString& assumedVersion = kAssumedVersion;
    if (hasAttribute(root, layout::kWai)) {
        const QString surveyVersion = readAttribute(root, layout::kWai);
        if (!sameIgnoringCase(surveyVersion, loadedVersion))
            return versionMismatch(surveyVersion, loadedVersion);
    } else if (sameIgnoringCase(assumedVersion, loadedVersion)) {
        // Only this branch changes the tree. Without the attribute and with "2.0" loaded, the
        // survey is refused as 1.0 against 2.0 and stays as it was.
        writeAttribute(root, layout::kWai, loadedVersion);
    } else {
        return versionMismatch(assumedVersion, loadedVersion);
    }
    return std::nullopt;
}

}  // namespace

std::optional<QString> checkSurveyStructure(const xml::Document& document)
{
    const xml::Node* root = document.rootElement();
    if (!root)
        return text(Str::NoRootElement);
    if (!sameIgnoringCase(elementName(*root), layout::kRoot) || !findChild(*root, layout::kSites))
        return text(Str::NoValidDocument);
    return std::nullopt;
}

void loadSurveyToRead(xml::Document& document, const QString& path)
{
    document.load(path);
    // The load has already succeeded here, so after this throw the document still holds the
    // refused tree.
    if (const std::optional<QString> refusal = checkSurveyStructure(document))
        throw xml::XmlError(QStringLiteral("%1: %2").arg(path, *refusal));
}

std::optional<QString> checkOpenedSurvey(xml::Document& document, const QString& loadedVersion)
{
    if (std::optional<QString> refusal = checkSurveyStructure(document))
        return refusal;
    return checkVersion(*document.rootElement(), loadedVersion);
}

QString surveyVersion(const xml::Document& document)
{
    const xml::Node* root = document.rootElement();
    if (!root || !hasAttribute(*root, layout::kWai))
        return kAssumedVersion;
    return readAttribute(*root, layout::kWai);
}

}  // namespace quorvel::survey
