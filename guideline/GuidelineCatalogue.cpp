#include "guideline/GuidelineCatalogue.h"

#include "resources/Strings.h"
#include "xml/TextCodec.h"

namespace quorvel::guideline {

namespace {

const QString kDefaultVersion = QStringLiteral("1.0");

}  // namespace

GuidelineCatalogue::GuidelineCatalogue() : m_version(kDefaultVersion) {}
GuidelineCatalogue::~GuidelineCatalogue() = default;

void GuidelineCatalogue::LoadGuidelineFile(const QString& path)
{
    // 1. The empty document exists from here on, whatever happens next.
    m_document = std::make_unique<xml::Document>();
    m_root = nullptr;
    m_version = kDefaultVersion;
    m_linkPrefix.clear();

    // 2. The file layer's and the reader's failures pass through unchanged.
    m_document->load(path);

    // 3.-4. The root element must exist and be named "wai".
    const xml::Node* root = m_document->rootElement();
    if (!root)
        throw xml::XmlError(text(Str::NoRootElement));
    if (root->name().compare(u"wai", Qt::CaseInsensitive) != 0)
        throw xml::XmlError(text(Str::NoWaiDefinitionsFound));

    // 5.-6. Nothing else is checked: neither the version's form nor the checkpoints.
    m_root = root;
    m_version = root->attribute(u"version", kDefaultVersion);
    m_linkPrefix = root->attribute(u"linkprefix");
}

int GuidelineCatalogue::CheckpointCount() const
{
    return m_root ? static_cast<int>(m_root->childCount()) : 0;
}

QString GuidelineCatalogue::CheckpointId(int i) const
{
    return checkpointAttribute(i, u"id");
}

QString GuidelineCatalogue::CheckpointPriority(int i) const
{
    return checkpointAttribute(i, u"priority");
}

QString GuidelineCatalogue::CheckpointName(int i) const
{
    return checkpointAttribute(i, u"name");
}

QString GuidelineCatalogue::CheckpointText(int i) const
{
    const xml::Node* node = checkpoint(i);
    if (!node)
        return {};
    // Elements hold their text decoded already; the other kinds keep their
    // content as it stood in the file.
    return node->isElement() ? node->text() : xml::decodeEntities(node->text());
}

const xml::Node* GuidelineCatalogue::checkpoint(int i) const
{
    if (!m_root || i < 0)
        return nullptr;
    return m_root->childAt(static_cast<std::size_t>(i));
}

QString GuidelineCatalogue::checkpointAttribute(int i, QStringView name) const
{
    const xml::Node* node = checkpoint(i);
    return node ? node->attribute(name) : QString();
}

}  // namespace quorvel::guideline
