#pragma once

class QFileInfo;

namespace listora {

// Whether a file or folder is read-only: this process may not write it, or its mode grants write
// permission to nobody. Running as root, the system calls every file writable, yet one whose
// write bits are all off was still marked read-only by its owner. A file on a read-only file
// system fails the first test, for root too.
bool IsReadOnly(const QFileInfo& info);

} // namespace listora
