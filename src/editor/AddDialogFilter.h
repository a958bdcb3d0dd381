#pragma once

#include "Paths.h"

#include <string>

namespace listora {

// The filter of the Add dialog, "description|patterns|..." as the file dialog takes it: "All
// Media Files" with every ending the player plays (the classic ten in Windows style), then one
// choice per common kind and "All Files".
std::string AddDialogFilter(PathStyle style);

} // namespace listora
