#pragma once

#include <string>
#include <string_view>

namespace engine {

// Percent-encodes everything but the unreserved characters A-Z a-z 0-9 - . _ ~ (RFC 3986),
// with upper-case hex digits: a blank becomes "%20", a comma "%2C". Used for query values and
// form fields alike.
std::string urlEscape(std::string_view text);

} // namespace engine
