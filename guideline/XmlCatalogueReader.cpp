#include "XmlCatalogueReader.h"

#include "resources/Strings.h"
#include "xml/Document.h"
#include "xml/TextCodec.h"

namespace quorvel::guideline {

namespace {

Checkpoint checkpointOf(const xml::Node& node)
{
    // Elements hold their text decoded already; the other kinds keep their
    // content as it stood in the file, and have no attributes.
    return {node.attribute(u"id"), node.attribute(u"priority"), node.attribute(u"name"),
            node.isElement() ? node.text() : xml::decodeEntities(node.text()), node.attribute(u"version")};
}

}  // namespace

CatalogueContents readXmlCatalogue(xml::Document& document, const QString& path)
{
    // The file layer's and the reader's failures pass through unchanged.
    document.load(path);

    // The root element must exist and be named "wai".
    const xml::Node* root = document.rootElement();
    if (!root)
        throw xml::XmlError(text(Str::NoRootElement));
    if (root->name().compare(u"wai", Qt::CaseInsensitive) != 0)
        throw xml::XmlError(text(Str::NoWaiDefinitionsFound));

    // Nothing else is checked: neither the version's form nor the checkpoints.
    CatalogueContents contents;
    contents.version = root->attribute(u"version", contents.version);
    contents.linkPrefix = root->attribute(u"linkprefix");
    contents.checkpoints.reserve(root->childCount());
    for (std::size_t index = 0; index < root->childCount(); ++index)
        contents.checkpoints.push_back(checkpointOf(*root->childAt(index)));
    return contents;
}

}  // namespace quorvel::guideline
