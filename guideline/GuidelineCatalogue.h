#pragma once

#include "xml/Document.h"

#include <QString>

#include <memory>

namespace quorvel::guideline {

/// The guideline document and the two values read from its root element.
///
/// Every child node of the root element is one checkpoint, in document order:
/// elements, but also comments, CDATA sections, processing instructions,
/// "<!" markup and text runs. The accessors take a checkpoint index from 0 to
/// CheckpointCount() - 1; for an index outside that range they return an empty
/// text rather than failing, since no caller is expected to ask for one.
class GuidelineCatalogue {
public:
    GuidelineCatalogue();
    ~GuidelineCatalogue();

    /// Reads and checks the guideline file at \a path. The document is
    /// replaced by a new, empty one before anything is read, so document()
    /// exists afterwards even when loading fails. Throws xml::XmlError with
    /// the file layer's or the reader's message, "No root element" or
    /// "No wai definitions found"; version() and linkPrefix() then keep their
    /// defaults.
    void LoadGuidelineFile(const QString& path);

    /// The root's "version" attribute; "1.0" when absent or empty.
    const QString& version() const { return m_version; }
    /// The root's "linkprefix" attribute; empty when absent or empty.
    const QString& linkPrefix() const { return m_linkPrefix; }

    /// The document read by the last load, or nullptr before any load.
    const xml::Document* document() const { return m_document.get(); }

    int CheckpointCount() const;
    /// Decoded attribute "id" of checkpoint \a i; empty when absent.
    QString CheckpointId(int i) const;
    /// Decoded attribute "priority" of checkpoint \a i; empty when absent.
    QString CheckpointPriority(int i) const;
    /// Decoded attribute "name" of checkpoint \a i (the link target).
    QString CheckpointName(int i) const;
    /// Decoded own text of checkpoint \a i; for a node that is not an element,
    /// its decoded content.
    QString CheckpointText(int i) const;

private:
    const xml::Node* checkpoint(int i) const;
    QString checkpointAttribute(int i, QStringView name) const;

    std::unique_ptr<xml::Document> m_document;
    const xml::Node* m_root = nullptr;  // set only after every check passed
    QString m_version;
    QString m_linkPrefix;
};

}  // namespace quorvel::guideline
