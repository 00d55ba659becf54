#pragma once

#include "guideline/CatalogueContents.h"

#include <QString>

namespace quorvel::xml {
class Document;
}

namespace quorvel::guideline {

/// Reads the XML catalogue file at \a path into \a document (empty on entry),
/// checks it and gives its contents.
///
/// Every child node of the root element is one checkpoint, in document order:
/// elements, but also comments, CDATA sections, processing instructions, "<!"
/// markup and text runs. Throws xml::XmlError with the file layer's or the
/// reader's message, "No root element" or "No wai definitions found".
CatalogueContents readXmlCatalogue(xml::Document& document, const QString& path);

}  // namespace quorvel::guideline
