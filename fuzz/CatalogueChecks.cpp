/*
 * Tests the guideline catalogue with arbitrary bytes and builds well-formed catalogues for other
 * checks. The bytes go through a scratch file into the real loader; a rejected file must leave the
 * defaults behind, while an accepted one is compared with its own XML tree, checkpoint by
 * checkpoint. Each check returns a null string for success, and the first failure text ends the
 * run. The generator writes a catalogue from given ids, version and priorities and loads it the
 * same way.
 */
#include "CatalogueChecks.h"

#include "ScratchFiles.h"
#include "editing/CheckpointDetail.h"
#include "editing/LinkSafety.h"
#include "guideline/GuidelineCatalogue.h"
#include "xml/Document.h"

#include <climits>
#include <cstdlib>

namespace quorvel::fuzz {

using guideline::GuidelineCatalogue;

namespace {

// Single quotes are left as they are, so an escaped value has to stand between double quotes, as
// it does in generatedCatalogueFile().
QString escapedAttributeValue(const QString& value)
{
    return value.toHtmlEscaped();  // escapes & < > and "
}

QString outOfRangeFailure(const GuidelineCatalogue& catalogue)
{
    const int count = catalogue.CheckpointCount();
    // Tries both ends of the range and the extremes of int. In an empty catalogue count is 0, so 0
    // and 1 are tried as well.
    for (const int index : {INT_MIN, -2, -1, count, count + 1, INT_MAX}) {
        if (!catalogue.CheckpointId(index).isEmpty() || !catalogue.CheckpointPriority(index).isEmpty()
            || !catalogue.CheckpointName(index).isEmpty() || !catalogue.CheckpointText(index).isEmpty())
            return QStringLiteral("checkpoint %1 of %2 is not empty").arg(index).arg(count);
    }
    return {};
}

/// What a failed load leaves: an empty document and the defaults.
QString failedLoadFailure(const GuidelineCatalogue& catalogue, const QString& message)
{
    if (message.isEmpty())
        return QStringLiteral("a failed load without a message");
    if (!catalogue.document())
        return QStringLiteral("no document after a failed load");
    if (catalogue.CheckpointCount() != 0 || catalogue.version() != u"1.0"
        || !catalogue.linkPrefix().isEmpty())
        return QStringLiteral("a failed load left checkpoints, a version or a link prefix");
    return outOfRangeFailure(catalogue);
}

/// Shows checkpoint \a index on \a page, records a verdict for it and shows
/// it again: the verdict and comment just recorded must come back.
QString checkpointFailure(const GuidelineCatalogue& catalogue, int index, xml::Node& page)
{
    const QString id = catalogue.CheckpointId(index);
    const QString description = catalogue.CheckpointText(index);
    const editing::CheckpointDisplay before = editing::showCheckpoint(page, catalogue, index);
    const QString expectedHtml = editing::checkText(id, catalogue.CheckpointPriority(index), description,
                                                    catalogue.CheckpointName(index));
    if (before.checkHtml != expectedHtml || !before.checkHtml.contains(description)
        || before.caption.isEmpty())
        return QStringLiteral("checkpoint %1 is shown other than its texts say").arg(index);

    const QString link = editing::linkToOpen(catalogue.linkPrefix(), catalogue.CheckpointName(index));
    // The link must be the plain joining of the two texts, with nothing escaped or trimmed.
    if (link != catalogue.linkPrefix() + catalogue.CheckpointName(index))
        return QStringLiteral("the link of checkpoint %1 is not prefix and name").arg(index);
    // The answer is not used, as either one is acceptable for an arbitrary link; the call only has
    // to come back.
    editing::mayOpenLink(link);

    // Runs through -1, 0, 1 and 2 in turn: index 0 gives -1, index 3 gives 2 and index 4 gives -1
    // again.
    const int verdict = index % 4 - 1;
    // The name comes from the tested file, so the comment that has to survive recording is
    // arbitrary text too.
    const QString comment = catalogue.CheckpointName(index);
    editing::recordVerdict(page, catalogue, index, verdict, comment);
    const editing::CheckpointDisplay after = editing::showCheckpoint(page, catalogue, index);
    if (after.verdict != verdict || after.checkpointComment != comment)
        return QStringLiteral("checkpoint %1 shows verdict %2 \"%3\" after %4 \"%5\" was recorded")
            .arg(index)
            .arg(after.verdict)
            .arg(after.checkpointComment)
            .arg(verdict)
            .arg(comment);
    return {};
}

QString loadedFailure(const GuidelineCatalogue& catalogue)
{
    const xml::Node* root = catalogue.document() ? catalogue.document()->rootElement() : nullptr;
    if (!root)
        return QStringLiteral("loaded without a root element");
    const int count = catalogue.CheckpointCount();
    // All child nodes of the root count, not only elements, which is why an index can be used with
    // childAt() below.
    if (count < 0 || std::size_t(count) != root->childCount())
        return QStringLiteral("%1 checkpoints for %2 child nodes").arg(count).arg(root->childCount());
    if (catalogue.version().isEmpty())
        return QStringLiteral("an empty version");
    if (QString failure = outOfRangeFailure(catalogue); !failure.isNull())
        return failure;
    xml::Document pageDocument;
    // One page serves all checkpoints, so verdicts recorded for earlier ones are already on it
    // when later ones are shown. Each verdict is compared right after it is recorded, before
    // another checkpoint can touch the page.
    xml::Node& page = *pageDocument.top().appendElement(QStringLiteral("page"));
    for (int index = 0; index < count; ++index) {
        const xml::Node& node = *root->childAt(std::size_t(index));
        // The text is compared only for elements, whereas the id is compared for every kind of
        // node.
        if (node.isElement() && catalogue.CheckpointText(index) != node.text())
            return QStringLiteral("the text of checkpoint %1 is not its element's text").arg(index);
        if (catalogue.CheckpointId(index) != node.attribute(u"id"))
            return QStringLiteral("the id of checkpoint %1 is not its attribute").arg(index);
        if (QString failure = checkpointFailure(catalogue, index, page); !failure.isNull())
            return failure;
    }
    return {};
}

}  // namespace

QString catalogueFailure(const QByteArray& bytes)
{
    const QString path = scratchFileWith(QStringLiteral("catalogue.dnfg"), bytes);
    GuidelineCatalogue catalogue;
    try {
        catalogue.LoadGuidelineFile(path);
    } catch (const xml::XmlError& error) {
        // A rejected file is an expected outcome. What is tested then is the state the catalogue
        // was left in; exceptions of other types are not caught here.
        return failedLoadFailure(catalogue, error.message());
    }
    return loadedFailure(catalogue);
}

QByteArray generatedCatalogueFile(const std::vector<GeneratedCheckpoint>& checkpoints, const QString& version)
{
    QString file = QStringLiteral("<wai version=\"%1\" linkprefix=\"https://example.test/wai#\">")
                       .arg(escapedAttributeValue(version));
    for (const GeneratedCheckpoint& checkpoint : checkpoints) {
        // One arg() for all: a "%1" in a text is not replaced again.
        file += QStringLiteral("<checkpoint id=\"%1\" priority=\"%2\" name=\"cp\">%3</checkpoint>")
                    .arg(escapedAttributeValue(checkpoint.id), escapedAttributeValue(checkpoint.priority),
                         escapedAttributeValue(checkpoint.description));
    }
    file += QStringLiteral("</wai>\n");
    return file.toUtf8();
}

void loadGeneratedCatalogue(GuidelineCatalogue& catalogue, const QStringList& ids, const QString& version,
                            const QStringList& priorities)
{
    std::vector<GeneratedCheckpoint> checkpoints;
    for (qsizetype n = 0; n < ids.size(); ++n) {
        // The priorities repeat when there are more ids than priorities: with "1" and "2", five
        // checkpoints get 1, 2, 1, 2, 1. The empty list is handled first because the remainder
        // would otherwise divide by zero.
        const QString priority =
            priorities.isEmpty() ? QStringLiteral("1") : priorities[n % priorities.size()];
        checkpoints.push_back({ids[n], priority, QStringLiteral("Checkpoint ") + ids[n]});
    }
    const QString path =
        scratchFileWith(QStringLiteral("generated.dnfg"), generatedCatalogueFile(checkpoints, version));
    try {
        catalogue.LoadGuidelineFile(path);
    } catch (const xml::XmlError&) {
        std::abort();  // a catalogue of this shape always loads
    }
}

}  // namespace quorvel::fuzz
