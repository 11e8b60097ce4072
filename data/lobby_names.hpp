#pragma once

#include <string>
#include <vector>

namespace vantorel {

// Opponent names handed from the online lobby to the next race; InternetGameMenu::fakePlayerName
// refers to this list. The lobby fills it with six names each time it opens, the booster screen
// empties it, and the race names opponent k (1 to 5) from entry k while it is not empty.
struct LobbyNames {
    static std::vector<std::string> fakePlayerName;

    static void resetForTests() { fakePlayerName.clear(); }
};

} // namespace vantorel
