/*
 * Takes two file access rights from the calling thread and later puts the saved set back. Both
 * ends must run on the same thread, as each call affects only its caller. A refused call throws.
 */
#include "FileModesApply.h"

#include <stdexcept>
#include <sys/syscall.h>
#include <unistd.h>

namespace listora::test {

namespace {

// Capabilities are per thread; the raw calls change the calling thread's alone.
void Get(__user_cap_data_struct* data) {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    if (syscall(SYS_capget, &header, data) != 0) {
        throw std::runtime_error("capget failed");
    }
}

void Set(__user_cap_data_struct* data) {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    if (syscall(SYS_capset, &header, data) != 0) {
        throw std::runtime_error("capset failed");
    }
}

} // namespace

FileModesApply::FileModesApply() {
    Get(saved_);
    __user_cap_data_struct reduced[_LINUX_CAPABILITY_U32S_3];
    for (int i = 0; i < _LINUX_CAPABILITY_U32S_3; ++i) {
        reduced[i] = saved_[i];
    }
    // Only the effective set shrinks; the rights stay permitted, which is what lets the destructor
    // raise them again.
    reduced[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
    Set(reduced);
}

FileModesApply::~FileModesApply() {
    Set(saved_);
}

} // namespace listora::test
