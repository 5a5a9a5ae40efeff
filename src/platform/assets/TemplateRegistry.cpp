/*
 * Keeps a map from template name to builder function and turns a name into a fresh object tree on
 * request. Builders go in through Register, and Build later runs the matching one on a new root.
 * Each Build call runs the builder again, so no two results share objects. RegisterSampleTemplates
 * fills a registry with small ready-made trees.
 */
#include "platform/assets/TemplateRegistry.h"

#include <exception>

#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

namespace fd::assets {

bool TemplateRegistry::Register(std::string name, TemplateBuilder builder) {
    if (name.empty() || !builder) {
        engine::Log::Error("[Assets] A template needs a name and a builder.");
        return false;
    }
    // The first registration of a name wins. Both checks run before the moves, so a refused call
    // leaves the map unchanged.
    if (m_builders.contains(name)) {
        engine::Log::Error("[Assets] Template " + name + " is already registered.");
        return false;
    }
    m_builders.emplace(std::move(name), std::move(builder));
    return true;
}

bool TemplateRegistry::Has(std::string_view name) const {
    return m_builders.find(name) != m_builders.end();
}

std::vector<std::string> TemplateRegistry::Names() const {
    std::vector<std::string> names;
    names.reserve(m_builders.size());
    for (const auto& [name, builder] : m_builders) {
        names.push_back(name);
    }
    return names;
}

std::unique_ptr<engine::GameObject> TemplateRegistry::Build(std::string_view name) const {
    const auto it = m_builders.find(name);
    if (it == m_builders.end()) {
        engine::Log::Error("[Assets] No template builder named " + std::string(name) + ".");
        return nullptr;
    }
    auto root = std::make_unique<engine::GameObject>(std::string(name));
    // A builder may throw halfway, after adding some children. The root is still owned here, so
    // returning null frees the partial tree and no caller sees it. Only exceptions derived from
    // std::exception become a null result; others pass through to the caller.
    try {
        it->second(*root);
    } catch (const std::exception& error) {
        engine::Log::Error("[Assets] Template " + std::string(name) + " cannot be built: " + error.what());
        return nullptr;
    }
    return root;
}

void RegisterSampleTemplates(TemplateRegistry& registry) {
    const auto add = [&registry](const std::string& name, TemplateBuilder builder) {
        // Register logs an error for a taken name, so asking first keeps a repeated call, or a
        // name the project registered earlier, silent.
        if (!registry.Has(name)) {
            registry.Register(name, std::move(builder));
        }
    };
    add("Map", [](engine::GameObject& root) {
        root.CreateChild("Ground");
        root.CreateChild("Sectors");
    });
    add("OrbSpawner", [](engine::GameObject& root) { root.CreateChild("SpawnPoint"); });
    add("BubbleSpawner", [](engine::GameObject& root) { root.CreateChild("SpawnPoint"); });
    add("CloudLockedLabel", [](engine::GameObject& root) { root.CreateChild("Label"); });
    // Effects and animations chosen by a building's footprint (the map object view settings).
    add("MergeHintEffect", [](engine::GameObject& root) { root.CreateChild("Glow"); });
    add("PickEffect", [](engine::GameObject& root) { root.CreateChild("Ring"); });
    // The worker plays its appearing, its "Idle" loop and, going, "Disappear" (animator bools).
    add("WorkerAnimation", [](engine::GameObject& root) {
        root.AddComponent<engine::Animator>();
        root.CreateChild("Worker");
    });
}

}  // namespace fd::assets
