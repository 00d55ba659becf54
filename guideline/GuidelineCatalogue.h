#pragma once

#include "guideline/CatalogueContents.h"
#include "xml/Document.h"

#include <QString>

#include <memory>

namespace quorvel::guideline {

/// The guideline catalogue: its version, its link prefix and its checkpoints,
/// read once when the file is loaded.
///
/// The accessors take a checkpoint index from 0 to CheckpointCount() - 1; for
/// an index outside that range they return an empty text rather than failing,
/// since no caller is expected to ask for one.
class GuidelineCatalogue {
public:
    GuidelineCatalogue();
    ~GuidelineCatalogue();

    /// Reads and checks the guideline file at \a path (see readXmlCatalogue).
    /// The document is replaced by a new, empty one before anything is read,
    /// so document() exists afterwards even when loading fails. On failure it
    /// throws xml::XmlError and the catalogue has no checkpoints, and
    /// version() and linkPrefix() have their defaults.
    void LoadGuidelineFile(const QString& path);

    /// The root's "version" attribute; "1.0" when absent or empty.
    const QString& version() const { return m_contents.version; }
    /// The root's "linkprefix" attribute; empty when absent or empty.
    const QString& linkPrefix() const { return m_contents.linkPrefix; }

    /// The document read by the last load, or nullptr before any load. Kept
    /// for inspection only: the accessors answer from what was read out of it.
    const xml::Document* document() const { return m_document.get(); }

    int CheckpointCount() const;
    /// Decoded attribute "id" of checkpoint \a i; empty when absent.
    QString CheckpointId(int i) const;
    /// Decoded attribute "priority" of checkpoint \a i; empty when absent.
    QString CheckpointPriority(int i) const;
    /// Decoded attribute "name" of checkpoint \a i (the link target).
    QString CheckpointName(int i) const;
    /// Decoded attribute "version" of checkpoint \a i: the WCAG version that
    /// introduced it, as written; empty when absent.
    QString CheckpointVersion(int i) const;
    /// Decoded own text of checkpoint \a i; for a node that is not an element,
    /// its decoded content.
    QString CheckpointText(int i) const;

private:
    /// Checkpoint \a i, or nullptr outside the range.
    const Checkpoint* checkpoint(int i) const;

    std::unique_ptr<xml::Document> m_document;
    CatalogueContents m_contents;
};

/// The text to open for a checkpoint link: \a linkPrefix immediately followed
/// by \a target (a checkpoint's name), with no separator added.
inline QString linkToOpen(const QString& linkPrefix, const QString& target) { return linkPrefix + target; }

}  // namespace quorvel::guideline
