/*
 * Constructs a scene that has no roots yet and leaves the making of new root objects to the
 * engine's CreateRoot.
 */
#include "platform/engine/Scene.h"

#include <utility>

#include "platform/engine/Engine.h"

namespace fd::engine {

Scene::Scene(Engine& engine, std::string name, int buildIndex)
    : m_engine(engine), m_name(std::move(name)), m_buildIndex(buildIndex) {}

Scene::~Scene() = default;

GameObject& Scene::CreateGameObject(std::string name) {
    return Engine::CreateRoot(*this, std::move(name));
}

}  // namespace fd::engine
