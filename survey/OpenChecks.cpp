#include "survey/OpenChecks.h"

#include "resources/Strings.h"
#include "survey/TreeOperations.h"

namespace quorvel::survey {

namespace {

const QString kWai = QStringLiteral("wai");

QString versionMismatch(const QString& surveyVersion, const QString& loadedVersion)
{
    return text(Str::WaiVersionMismatch).arg(surveyVersion, loadedVersion);
}

/// The empty survey version of an empty `wai` attribute is compared like any
/// other, and so refused unless the catalogue's version is empty too.
std::optional<QString> checkVersion(xml::Node& root, const QString& loadedVersion)
{
    const QString assumedVersion = QStringLiteral("1.0");
    if (hasAttribute(root, kWai)) {
        const QString surveyVersion = readAttribute(root, kWai);
        if (!sameIgnoringCase(surveyVersion, loadedVersion))
            return versionMismatch(surveyVersion, loadedVersion);
    } else if (sameIgnoringCase(assumedVersion, loadedVersion)) {
        writeAttribute(root, kWai, loadedVersion);
    } else {
        return versionMismatch(assumedVersion, loadedVersion);
    }
    return std::nullopt;
}

}  // namespace

std::optional<QString> checkOpenedSurvey(xml::Document& document, const QString& loadedVersion)
{
    xml::Node* root = document.rootElement();
    if (!root)
        return text(Str::NoRootElement);
    if (!sameIgnoringCase(elementName(*root), u"qvldocument") || !findChild(*root, u"sites"))
        return text(Str::NoValidDocument);
    return checkVersion(*root, loadedVersion);
}

xml::Node* surveySites(const xml::Document& document)
{
    const xml::Node* root = document.rootElement();
    return root ? findChild(*root, u"sites") : nullptr;
}

}  // namespace quorvel::survey
