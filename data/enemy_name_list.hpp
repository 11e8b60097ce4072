#pragma once

#include <array>
#include <string>
#include <string_view>

namespace vantorel {

// The fixed list of opponent display names.
class EnemyNameList {
public:
    static constexpr int NUMBER_NAME = 100;

    // One entry drawn uniformly through engine::Random; two opponents may draw the same one.
    static std::string getEnemyName();
    static const std::array<std::string_view, NUMBER_NAME>& getNameList();
};

} // namespace vantorel
