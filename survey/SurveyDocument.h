#pragma once

#include "xml/Document.h"
#include "xml/Node.h"

#include <QString>

#include <memory>

namespace quorvel::survey {

/// A survey held as an XML tree, with the file handling the survey commands need.
class SurveyDocument {
public:
    /// An empty document: no declaration, no root element.
    SurveyDocument() = default;

    /// The declaration `<?xml version="1.0" encoding="UTF-8"?>` and an empty
    /// root element `qvldocument`.
    static std::unique_ptr<SurveyDocument> create();

    /// create(), plus the `sites` element and the root attribute `wai` =
    /// \a waiVersion: everything a fresh survey made for a catalogue holds.
    static std::unique_ptr<SurveyDocument> createForCatalogue(const QString& waiVersion);

    /// Replaces the whole content by the file at \a path. Throws xml::XmlError
    /// with the file layer's or the reader's message; the document is then empty.
    void load(const QString& path);

    /// Writes the document in the readable layout to \a path, replacing the
    /// file only once every byte has been written. Throws xml::XmlError with a
    /// message naming the path and the system's reason; the file that was
    /// there before is then left as it was.
    void save(const QString& path) const;

    /// The top-level element, or nullptr.
    xml::Node* rootElement() const { return m_document.rootElement(); }

    xml::Document& document() { return m_document; }
    const xml::Document& document() const { return m_document; }

private:
    xml::Document m_document;
};

}  // namespace quorvel::survey
