#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/GameObject.h"

namespace fd::assets {

// Builds the contents of a template: adds the components and children of `root` (an object of no
// scene, already named after the template). One function per view: it is the whole template.
using TemplateBuilder = std::function<void(engine::GameObject& root)>;

// The named template builders that content refers to ("template": "OrbSpawner"). Code registers
// its builders at start-up, before content is loaded; a template asset is built from its builder
// when it is loaded and cloned by Instantiate. Main thread only.
class TemplateRegistry final {
public:
    // False, logged, when the name is empty, already taken, or the builder is empty.
    bool Register(std::string name, TemplateBuilder builder);
    bool Has(std::string_view name) const;
    std::vector<std::string> Names() const;

    // A new template tree (root named `name`) from the builder; null, logged, for an unknown name
    // or a builder that throws.
    std::unique_ptr<engine::GameObject> Build(std::string_view name) const;

private:
    std::map<std::string, TemplateBuilder, std::less<>> m_builders;
};

// The sample templates of the project's own content under data/content: "Map" (a root with the
// children "Ground" and "Sectors"), "OrbSpawner", "BubbleSpawner" (each a root with a child
// "SpawnPoint"), "CloudLockedLabel" (a root with the child "Label"), and the footprint effects
// "MergeHintEffect" (child "Glow"), "PickEffect" (child "Ring") and "WorkerAnimation" (child
// "Worker"). Already registered names are left as they are.
void RegisterSampleTemplates(TemplateRegistry& registry);

}  // namespace fd::assets
