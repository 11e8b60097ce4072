#pragma once

#include <string>

namespace engine {
class AtlasSprite;
class Label;
class TextureSprite;
} // namespace engine

namespace vantorel {

// A lobby row; the lobbies' rows are never filled.
struct NetworkPlayerRow {
    engine::AtlasSprite* playerLoading = nullptr;
    engine::Label* playerName = nullptr;
    engine::Label* playerCar = nullptr;
    engine::TextureSprite* playerAvatar = nullptr;
};

struct CompactUserData {
    int carID = 0;
    std::string name;
    std::string facebookID;
};

struct CompactWifiUserData : CompactUserData {
    std::string ip;
    int defaultAvatar = 0;
};

} // namespace vantorel
