#pragma once

namespace vantorel {

class ServerHighscore;

// The high-score client the menu screens send through. It sits on an object kept across scene
// loads, so a score post or a rename started just before the player leaves a screen still
// finishes (and still logs its failure).
class KeptHighscore {
public:
    static constexpr const char* kObjectName = "KeptServerHighscore";
    // The kept client, made on first use.
    static ServerHighscore& instance();
};

} // namespace vantorel
