#pragma once

#include <QtGlobal>

namespace quorvel::xml {

/// An open file descriptor, closed however the work on it ends.
struct Descriptor {
    explicit Descriptor(int openDescriptor) : fd(openDescriptor) {}
    ~Descriptor();
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int fd;
};

/// Writes all \a size bytes at \a data to the open descriptor \a fd, going on
/// after a short write or an interrupted call. False, with errno set, when the
/// file refuses a byte (a full disk, a file-size limit, a closed reader).
bool writeAll(int fd, const char* data, qsizetype size);

}  // namespace quorvel::xml
