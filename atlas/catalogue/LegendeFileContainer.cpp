/*
 * Appends a container entry to a byte array, freeing the temporary buffer from getFile() on every
 * path.
 */
#include "LegendeFileContainer.h"

#include <memory>

bool LegendeFileContainer::getFileBuffer(const QString &name, QByteArray *buffer)
{
    if (!buffer)
        return false;
    int size = 0;
    const std::unique_ptr<char[]> data(getFile(name, nullptr, &size));
    if (!data)
        return false;
    buffer->append(data.get(), size);
    return true;
}
