#pragma once

#include <cstdint>
#include <string>

#include "engine/platform/date_time.hpp"

namespace vantorel {

// A signed span as "<d>d <h>h <m>m <s>s", each part truncated toward zero and signed on its own,
// so five minutes past the end reads "0d 0h -5m 0s". A span that has run out is not clamped.
class CountdownText {
public:
    static std::string format(std::int64_t seconds);
    // The span from now until `end`.
    static std::string until(engine::DateTime end, engine::DateTime now);
};

} // namespace vantorel
