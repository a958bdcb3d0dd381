#pragma once

#include <linux/capability.h>

namespace listora::test {

// While it lives, file modes hold for the calling thread even when the tests run as root: the
// rights to read, search and write past them leave the thread's effective capabilities and come
// back at the end. The kernel then refuses a mode-0000 folder for real, as it does for a user,
// without a child process; other threads keep their rights.
class FileModesApply {
public:
    FileModesApply();
    ~FileModesApply();
    FileModesApply(const FileModesApply&) = delete;
    FileModesApply& operator=(const FileModesApply&) = delete;

private:
    __user_cap_data_struct saved_[_LINUX_CAPABILITY_U32S_3] = {};
};

} // namespace listora::test
