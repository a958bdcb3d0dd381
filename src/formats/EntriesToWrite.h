#pragma once

#include "EntryInfo.h"

#include <functional>
#include <string>

namespace listora {

// The entries a writer writes: their count, each one's text and information (null: none).
struct EntriesToWrite {
    int count = 0;
    std::function<const std::string&(int)> text;
    std::function<const EntryInfo*(int)> info;
};

} // namespace listora
