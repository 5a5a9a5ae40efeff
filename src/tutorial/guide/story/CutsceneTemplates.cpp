/*
 * Makes the cut-scene objects available by name, each as a builder function that the registry can
 * run on an empty root. The figure has an animator and no picture of its own.
 */
#include "tutorial/guide/story/CutsceneTemplates.h"

#include <string>
#include <typeinfo>

#include "platform/assets/TemplateRegistry.h"
#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/TypeName.h"
#include "platform/ui/RectTransform.h"
#include "tutorial/guide/story/CutscenePanelView.h"

namespace fd {
namespace {

constexpr const char* kFigure = "CutsceneFigure";
// Each state of the figure runs this long (seconds); its outros end the same way.
constexpr float kFigureStateSeconds = 2.0f;

void BuildCutsceneFigure(engine::GameObject& root) {
    root.AddComponent<ui::RectTransform>();
    auto& animator = root.AddComponent<engine::Animator>();
    // A record's clip names have to match one of these; a state reaches its end after 2 seconds.
    for (const char* state : {"Intro", "Outro", "Leave"}) {
        animator.SetStateLength(state, kFigureStateSeconds);
    }
}

}  // namespace

void RegisterCutsceneTemplates(assets::TemplateRegistry& registry) {
    // Taken from the type, so renaming the class also changes the name the template is registered
    // under.
    const std::string panel = ioc::ShortTypeName(typeid(CutscenePanelView));
    if (!registry.Has(panel)) {
        registry.Register(panel, &BuildCutscenePanel);
    }
    if (!registry.Has(kFigure)) {
        registry.Register(kFigure, &BuildCutsceneFigure);
    }
}

}  // namespace fd
