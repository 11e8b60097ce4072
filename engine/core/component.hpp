#pragma once

// Components and game objects are declared together; this name reads better where a file
// only defines a component.
#include "engine/core/game_object.hpp"
