#pragma once

#include "ProcessMeasures.h"

#include <QByteArray>

#include <cstddef>

namespace quorvel::bench {

/// A file of nothing but empty elements, the densest in nodes a file gets:
/// 25 million `<a/>` in one root element, 100 MB.
const QByteArray& denseFile();
/// The nodes a tree of denseFile() holds, the root included.
std::size_t denseFileNodes();

/// The program and pugixml each loading the same bytes, in a child process
/// of its own: the heap the tree holds and the peak memory on the way.
struct LoadFootprints {
    ProcessCost quorvel;
    ProcessCost pugixml;
};
LoadFootprints loadFootprints(const QByteArray& bytes);

/// Loading as a whole process, `quorvel-tool check-survey --catalogue CATALOGUE FILE` against a
/// pugixml program that loads the file and walks every node: the median
/// processor time of \a runs runs each, taken in turns.
struct ProcessLoads {
    double quorvelMs = 0;
    double pugixmlMs = 0;
    bool succeeded = false;
};
ProcessLoads processLoads(const QByteArray& survey, int runs);

}  // namespace quorvel::bench
