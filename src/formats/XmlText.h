#pragma once

#include <string>
#include <string_view>

namespace listora {

// Text inside ASX markup: "&amp;", "&lt;", "&gt;", "&quot;", "&apos;" and numeric references
// ("&#233;", "&#xE9;", written out as UTF-8) are decoded; anything else stays as it is.
std::string XmlDecoded(std::string_view text);

// The text with "&", "<", ">" and "\"" written as references, so that it can stand inside a
// quoted attribute or between tags.
std::string XmlEncoded(std::string_view text);

} // namespace listora
