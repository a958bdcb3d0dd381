#pragma once

#include <string_view>
#include <vector>

namespace listora {

// A file-name pattern as the search understands it: "*" stands for any run of characters, "?"
// for any one character, every other character for itself regardless of letter case. The whole
// name must match, so a bare word finds only that exact name.
//
// Names are UTF-8 bytes; a byte that is not part of a valid sequence counts as one character.
// Matching allocates nothing, so it can run on every name of a large tree.
class WildcardPattern {
public:
    explicit WildcardPattern(std::string_view pattern);

    bool Matches(std::string_view name) const;

private:
    std::vector<char32_t> units_; // folded characters and the two wildcard markers
};

} // namespace listora
