#pragma once

#include "Paths.h"

#include <string>
#include <vector>

namespace listora {

// The command line's argument text as one playlist path: the arguments after the program's
// name joined with single blanks, without the quotes around the whole text. Windows style
// lower-cases it; POSIX keeps the case, as file names there are case-sensitive.
std::string CommandLineText(const std::vector<std::string>& arguments, PathStyle style);

} // namespace listora
