/*
 * Loads a guideline file and answers questions about its checkpoints by index. Loading keeps both
 * the parsed document and the contents drawn from it, while the checkpoint accessors go through
 * one bounds-checked lookup into the contents.
 */
#include "guideline/GuidelineCatalogue.h"

#include "XmlCatalogueReader.h"

namespace quorvel::guideline {

GuidelineCatalogue::GuidelineCatalogue() = default;
GuidelineCatalogue::~GuidelineCatalogue() = default;

void GuidelineCatalogue::LoadGuidelineFile(const QString& path)
{
    // The empty document exists from here on, whatever happens next, and a
    // failure leaves nothing of the catalogue loaded before.
    m_document = std::make_unique<xml::Document>();
    m_contents = CatalogueContents();
    // If the read throws, this assignment never happens, so the reset above is what keeps old
    // checkpoints from surviving.
    m_contents = readXmlCatalogue(*m_document, path);
}

int GuidelineCatalogue::CheckpointCount() const { return static_cast<int>(m_contents.checkpoints.size()); }

QString GuidelineCatalogue::CheckpointId(int i) const
{
    const Checkpoint* found = checkpoint(i);
    return found ? found->id : QString();
}

QString GuidelineCatalogue::CheckpointPriority(int i) const
{
    const Checkpoint* found = checkpoint(i);
    return found ? found->priority : QString();
}

QString GuidelineCatalogue::CheckpointVersion(int i) const
{
    const Checkpoint* found = checkpoint(i);
    return found ? found->version : QString();
}

QString GuidelineCatalogue::CheckpointName(int i) const
{
    const Checkpoint* found = checkpoint(i);
    return found ? found->name : QString();
}

QString GuidelineCatalogue::CheckpointText(int i) const
{
    const Checkpoint* found = checkpoint(i);
    return found ? found->text : QString();
}

const Checkpoint* GuidelineCatalogue::checkpoint(int i) const
{
    // With three checkpoints, 0 to 2 pass, while -1 and 3 give nullptr.
    if (i < 0 || static_cast<std::size_t>(i) >= m_contents.checkpoints.size())
        return nullptr;
    // Points into the vector, so it must not be kept across another load.
    return &m_contents.checkpoints[static_cast<std::size_t>(i)];
}

}  // namespace quorvel::guideline
