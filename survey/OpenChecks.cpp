#include "survey/OpenChecks.h"

#include "resources/Strings.h"
#include "survey/TreeOperations.h"

namespace quorvel::survey {

namespace {

const QString kWai = QStringLiteral("wai");

OpenCheck refused(Str message)
{
    return {text(message), nullptr};
}

OpenCheck versionMismatch(const QString& surveyVersion, const QString& loadedVersion)
{
    return {text(Str::WaiVersionMismatch).arg(surveyVersion, loadedVersion), nullptr};
}

/// The empty survey version of an empty `wai` attribute is compared like any
/// other, and so refused unless the catalogue's version is empty too.
OpenCheck checkVersion(xml::Node& root, xml::Node* sites, const QString& loadedVersion)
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
    return {QString(), sites};
}

}  // namespace

OpenCheck checkOpenedSurvey(xml::Document& document, const QString& loadedVersion)
{
    xml::Node* root = document.rootElement();
    if (!root)
        return refused(Str::NoRootElement);
    if (!sameIgnoringCase(elementName(*root), u"qvldocument"))
        return refused(Str::NoValidDocument);
    xml::Node* sites = findChild(*root, u"sites");
    if (!sites)
        return refused(Str::NoValidDocument);
    return checkVersion(*root, sites, loadedVersion);
}

}  // namespace quorvel::survey
