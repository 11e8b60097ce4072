#pragma once

#include <optional>
#include <string>

#include "engine/core/component.hpp"

namespace vantorel {

// Diagnostic: logs the heap size before and after handing freed memory back.
class ColectMemory : public engine::Component {
public:
    std::optional<std::string> txt = std::string("fadsfasdfasdf");
    void start() override;
};

} // namespace vantorel
