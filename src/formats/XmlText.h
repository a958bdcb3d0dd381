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

// The text of a value as an entry: blanks and line breaks around it left out, and each line
// break inside it taken out with the blanks around it (an address wrapped over lines).
std::string_view WithoutLineBreaks(std::string_view text, std::string& store);

} // namespace listora
