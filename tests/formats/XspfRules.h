#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace listora::test {

// What breaks the rules of XSPF version 1 (the schema at xspf.org/ns/0/) in a document: the
// playlist and track elements with their children in the schema's order and number, text-only
// elements holding text only, numbers and URIs where the schema wants them, and no element of
// another namespace outside <extension>. Empty for a valid document.
std::vector<std::string> XspfViolations(std::string_view document);

} // namespace listora::test
