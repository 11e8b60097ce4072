/*
 * Finds the named object or creates it and marks it to survive scene loads, then returns its
 * ServerHighscore, adding one if absent, so repeated calls reuse one client.
 */
#include "frontend/kept_highscore.hpp"

#include "engine/core/game_object.hpp"
#include "shell/server_highscore.hpp"

namespace vantorel {

ServerHighscore& KeptHighscore::instance() {
    engine::GameObject* object = engine::GameObject::find(kObjectName);
    if (!object) {
        object = engine::GameObject::create(kObjectName);
        engine::GameObject::dontDestroyOnLoad(object);
    }
    ServerHighscore* client = object->getComponent<ServerHighscore>();
    if (!client) client = object->addComponent<ServerHighscore>();
    return *client;
}

} // namespace vantorel
