#pragma once

#include <QByteArray>

namespace quorvel::guideline {
class GuidelineCatalogue;
}

namespace quorvel::xml {
class Document;
}

namespace quorvel::bench {

/// Reads \a bytes into \a document whatever its tree takes. Most of these
/// files are made to take more than opening a file allows for its size;
/// the benchmarks measure what reading them whole costs.
void readWhole(xml::Document& document, const QByteArray& bytes);

/// A root element holding \a count elements, each with one attribute value
/// of eight letters. When \a crafted, the values are chosen so that the
/// short-text pool's hash without a seed puts them all on a few places of
/// its table, as a file made by someone who read the code would; otherwise
/// they are the same kind of letters, not chosen.
QByteArray attributeValuesFile(int count, bool crafted);

/// About \a megabytes of empty sibling elements under one root, one per line.
QByteArray siblingElementsFile(int megabytes);

/// A root element holding \a chains chains of elements nested \a depth
/// levels below it, the innermost with a short text.
QByteArray nestedChainsFile(int chains, int depth);

/// A survey with one site whose pages come in \a chains chains of \a depth
/// pages, each nested in the one before. Every page has a screenshot name;
/// the innermost page of each chain holds a verdict for every checkpoint of
/// \a catalogue, so every page is complete.
QByteArray nestedPagesSurvey(const guideline::GuidelineCatalogue& catalogue, int chains, int depth);

}  // namespace quorvel::bench

namespace quorvel::bench {

/// How many chains at the deepest nesting the two save benchmarks write.
constexpr int kNestedChainsSmall = 40;
constexpr int kNestedChainsLarge = 400;

/// Bytes read and saved for the two nested files of the save benchmarks.
struct NestedSaveSizes {
    qsizetype smallInput = 0;
    qsizetype smallOutput = 0;
    qsizetype largeInput = 0;
    qsizetype largeOutput = 0;
};

NestedSaveSizes nestedSaveSizes();

}  // namespace quorvel::bench
