#include "CommandLine.h"

#include <algorithm>
#include <cctype>

namespace listora {

std::string CommandLineText(const std::vector<std::string>& arguments, PathStyle style) {
    std::string text;
    for (size_t i = 0; i < arguments.size(); ++i) {
        text += (i > 0 ? " " : "") + arguments[i];
    }
    // A path quoted as a whole, as a shell or a launcher may pass it, means the path inside.
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') {
        text = text.substr(1, text.size() - 2);
    }
    if (style == PathStyle::Windows) {
        std::transform(text.begin(), text.end(), text.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    }
    return text;
}

} // namespace listora
