/*
 * Closes a descriptor at the end of its scope and writes a whole buffer through as many write(2)
 * calls as that takes.
 */
#include "xml/FileWrite.h"

#include <cerrno>

#include <unistd.h>

namespace quorvel::xml {

Descriptor::~Descriptor()
{
    if (fd >= 0)
        ::close(fd);
}

bool writeAll(int fd, const char* data, qsizetype size)
{
    qsizetype written = 0;
    while (written < size) {
        const ssize_t count = ::write(fd, data + written, static_cast<size_t>(size - written));
        // A signal arrived before any byte was written, so the same range is tried again.
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return false;
        written += count;
    }
    return true;
}

}  // namespace quorvel::xml
