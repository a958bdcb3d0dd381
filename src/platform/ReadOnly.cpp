/*
 * Combines this process's own access with the mode's three write bits; either test suffices.
 */
#include "ReadOnly.h"

#include <QFileInfo>

namespace listora {

bool IsReadOnly(const QFileInfo& info) {
    const auto writeBits = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
    return !info.isWritable() || !(info.permissions() & writeBits);
}

} // namespace listora
