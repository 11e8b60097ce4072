/*
 * Defines the one shared list of opponent names, empty at program start.
 */
#include "data/lobby_names.hpp"

namespace vantorel {

std::vector<std::string> LobbyNames::fakePlayerName;

} // namespace vantorel
