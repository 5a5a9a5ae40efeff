/*
 * Swaps the materials of all collected renderers and puts the recorded ones back, at once or with
 * a fade. AddTransform records each renderer with its materials, and the other methods walk that
 * list, skipping renderers that are gone. Colour fades run on a temporary material copy driven by
 * frame ticks, and m_lastMaterialAnimateHandler lets a new change end the one before. Alpha fades
 * are separate: they are a routine over per-renderer property blocks and stop once those blocks
 * are dropped.
 */
#include "views/rendering/MaterialsHelper.h"

#include <algorithm>
#include <functional>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Transform.h"
#include "platform/input/Physics.h"
#include "platform/rx/FrameScheduler.h"

namespace fd {

namespace {

constexpr const char* kColor = "_Color";

}  // namespace

// What an alpha fade needs for one renderer: the property block it writes and the colour it
// started from. The start colour stays fixed during a fade, and its red, green and blue are passed
// on unchanged.
struct MaterialsHelper::Block {
    engine::ObjectRef<engine::Renderer> renderer;
    engine::MaterialPropertyBlock block;
    engine::Color color;
};

MaterialsHelper::MaterialsHelper(engine::Transform& parent, engine::IFrameHooks& frames, bool includeInactive)
    : m_frames(&frames), m_includeInactive(includeInactive) {
    AddTransform(parent);
}

MaterialsHelper::~MaterialsHelper() {
    // Ending a fade still walks m_rendererToMaterials through this helper, so it has to happen
    // here, while the members are alive.
    CancelAnimations();
    m_rendererToPropertyBlocks.reset();
}

// Adds to the list without clearing it, so several hierarchies can be gathered. Call it while the
// renderers wear their own materials: what they wear now is what ResetMaterial will put back.
void MaterialsHelper::AddTransform(engine::Transform& parent) {
    const int skipped = input::LayerMask::NameToLayer("TransparentFX");
    for (engine::Renderer* renderer :
         parent.GetGameObject().GetComponentsInChildren<engine::Renderer>(m_includeInactive)) {
        // A negative index means that the layer does not exist, and then nothing is skipped.
        if (skipped >= 0 && renderer->GetGameObject().Layer() == skipped) {
            continue;
        }
        m_rendererToMaterials.push_back({renderer, renderer->SharedMaterials()});
    }
}

// The order matters: cancelling puts the running fade's end state on, so it must come before the
// new material or it would replace it. Clearing the property blocks removes alpha overrides that
// would otherwise still tint the new material.
void MaterialsHelper::SetMaterial(const engine::MaterialPtr& value) {
    CancelAnimations();
    ClearPropertyBlocks();
    SetMaterialForAll(value);
}

void MaterialsHelper::SetMaterialForAll(const engine::MaterialPtr& material) {
    for (const Entry& entry : m_rendererToMaterials) {
        if (engine::Renderer* renderer = entry.renderer.Get()) {
            renderer->SetSharedMaterial(material);
        }
    }
}

void MaterialsHelper::ResetMaterial() {
    for (const Entry& entry : m_rendererToMaterials) {
        if (engine::Renderer* renderer = entry.renderer.Get()) {
            renderer->SetSharedMaterials(entry.materials);
        }
    }
}

engine::MaterialPtr MaterialsHelper::GetFirstMaterial() const {
    if (m_rendererToMaterials.empty() || m_rendererToMaterials.front().materials.empty()) {
        return nullptr;
    }
    return m_rendererToMaterials.front().materials.front();
}

// Cancelling does not freeze a fade halfway. Disposing the handle runs the fade's end step, so its
// final materials go on at once.
void MaterialsHelper::CancelAnimations() {
    // Taken out first: the cancel action may start nothing new, but the handle is clear either way.
    rx::Disposable running = std::move(m_lastMaterialAnimateHandler);
    m_lastMaterialAnimateHandler = {};
    running.Dispose();
}

void MaterialsHelper::SetMaterial(const engine::MaterialPtr& value, float time,
                                  std::optional<engine::Color> colorFrom) {
    CancelAnimations();
    // There is no colour to fade towards without a material, so the null is put on directly.
    if (value == nullptr) {
        SetMaterialForAll(value);
        return;
    }
    // This is the first recorded material, not the one worn now, so without colorFrom the fade
    // starts from the original colour even after an earlier swap.
    const engine::MaterialPtr first = GetFirstMaterial();
    const engine::Color from =
        colorFrom.value_or(first != nullptr ? first->GetColor(kColor) : engine::Color{});
    // The fade recolours a copy because the material is shared: changing its colour would show
    // wherever else it is used. The real material goes on at the end.
    StartFade(engine::MakeTemporaryCopy(*value), from, value->GetColor(kColor), time,
              [this, value] { SetMaterialForAll(value); });
}

void MaterialsHelper::ResetMaterial(const engine::MaterialPtr& fromMaterial, float time,
                                    std::optional<engine::Color> colorTo) {
    CancelAnimations();
    if (fromMaterial == nullptr) {
        ResetMaterial();
        return;
    }
    // Runs the other way: a copy of the given material fades from its colour to colorTo, or to
    // white, and then the recorded materials return.
    StartFade(engine::MakeTemporaryCopy(*fromMaterial), fromMaterial->GetColor(kColor),
              colorTo.value_or(engine::Color{1, 1, 1, 1}), time, [this] { ResetMaterial(); });
}

void MaterialsHelper::StartFade(engine::MaterialPtr copy, engine::Color from, engine::Color to, float time,
                                std::function<void()> finish) {
    struct Fade {
        engine::MaterialPtr copy;
        std::function<void()> finish;
        rx::Disposable ticks;
        float elapsed = 0.0f;
        bool ended = false;
    };
    auto fade = std::make_shared<Fade>();
    fade->finish = std::move(finish);
    // Ends the fade once: the end state goes on and the temporary copy is released.
    const auto end = [](Fade& state) {
        if (state.ended) {
            return;
        }
        // Set before anything else, since disposing or finishing may lead back here; a second
        // entry then returns above and the finish step runs once.
        state.ended = true;
        state.ticks.Dispose();
        state.copy.reset();
        std::function<void()> finishing = std::move(state.finish);
        finishing();
    };
    // Coloured before it is put on, so the renderers never show the copy in its target colour
    // first.
    copy->SetColor(kColor, from);
    SetMaterialForAll(copy);
    fade->copy = std::move(copy);
    // Finishes within the call, which also keeps the division by time below away from 0.
    if (time <= 0.0f) {
        end(*fade);
        return;
    }
    m_lastMaterialAnimateHandler = rx::Disposable::Create([fade, end] { end(*fade); });
    // The fade owns its tick subscription, so a strong pointer in the tick would form a cycle and
    // keep both alive. The cancel handle is the lasting owner.
    const std::weak_ptr<Fade> weak = fade;
    fade->ticks = rx::FrameScheduler(*m_frames).EveryUpdate([this, weak, end, from, to, time](double delta) {
        // This lock also keeps the fade alive to the end of the tick, after the handle that owned
        // it has been cleared.
        const std::shared_ptr<Fade> state = weak.lock();
        if (state == nullptr || state->ended) {
            return;
        }
        state->elapsed += static_cast<float>(delta);
        if (state->elapsed < time) {
            // With time = 2 and 0.5 elapsed the fraction is 0.25, so a channel going from 1 to 0.2
            // stands at 0.8.
            state->copy->SetColor(kColor, engine::Color::Lerp(from, to, state->elapsed / time));
            return;
        }
        // Completed: the handle is cleared before the end state goes on.
        m_lastMaterialAnimateHandler = {};
        end(*state);
    });
}

void MaterialsHelper::ClearPropertyBlocks() {
    // Blocks exist once an alpha fade has been requested; before that, property blocks set by
    // others are left alone.
    if (m_rendererToPropertyBlocks == nullptr) {
        return;
    }
    for (const Entry& entry : m_rendererToMaterials) {
        if (engine::Renderer* renderer = entry.renderer.Get()) {
            renderer->SetPropertyBlock(engine::MaterialPropertyBlock{});
        }
    }
    m_rendererToPropertyBlocks.reset();
}

// k is the share of the whole fade, measured from the stored start colour and not from the last
// step. From alpha 1 to 0, k = 0.25 gives 0.75 however many steps came before.
void MaterialsHelper::ApplyAlpha(Blocks& blocks, const std::string& colorName, float endAlpha, float k) {
    k = std::clamp(k, 0.0f, 1.0f);
    for (Block& block : blocks) {
        engine::Renderer* renderer = block.renderer.Get();
        if (renderer == nullptr) {
            continue;
        }
        const float alpha = block.color.a + k * (endAlpha - block.color.a);
        block.block.SetColor(colorName, {block.color.r, block.color.g, block.color.b, alpha});
        renderer->SetPropertyBlock(block.block);
        // A fully transparent renderer is switched off, and a later fade that raises alpha above 0
        // switches it on again.
        renderer->SetEnabled(alpha > 0.0f);
    }
}

engine::Routine MaterialsHelper::AnimateAlphaPropertyBlock(std::string colorName, float endAlpha, float t) {
    // A repeated fade starts from the colour last written to the blocks: if the first stopped at
    // alpha 0.4, the next continues from 0.4 and not from the material's alpha.
    if (m_rendererToPropertyBlocks != nullptr) {
        for (Block& block : *m_rendererToPropertyBlocks) {
            block.color = block.block.GetColor(colorName);
        }
    } else {
        m_rendererToPropertyBlocks = std::make_shared<Blocks>();
        for (const Entry& entry : m_rendererToMaterials) {
            Block block;
            block.renderer = entry.renderer;
            if (const engine::Renderer* renderer = entry.renderer.Get()) {
                // Starts from the renderer's current block, so that other properties set on it
                // survive when the block is written back.
                renderer->GetPropertyBlock(block.block);
            }
            block.color = entry.materials.empty() || entry.materials.front() == nullptr
                              ? engine::Color{}
                              : entry.materials.front()->GetColor(colorName);
            m_rendererToPropertyBlocks->push_back(std::move(block));
        }
    }
    // The routine holds the blocks weakly: dropping them (ClearPropertyBlocks, SetMaterial, the
    // helper's end) ends it without touching the helper.
    return [](std::weak_ptr<Blocks> weak, std::string name, float alpha, float seconds) -> engine::Routine {
        // The arguments are parameters and not captures because parameters live in the coroutine's
        // frame, while the lambda object is gone after this statement. A duration of 0 or less
        // jumps straight to the end alpha.
        if (seconds <= 0.0f) {
            if (const std::shared_ptr<Blocks> blocks = weak.lock()) {
                ApplyAlpha(*blocks, name, alpha, 1.0f);
            }
            co_return;
        }
        float elapsed = 0.0f;
        while (true) {
            // Locked anew on each pass. The pointer from the pass before is released at the end of
            // the loop body, so it does not keep dropped blocks alive.
            const std::shared_ptr<Blocks> blocks = weak.lock();
            if (blocks == nullptr) {
                co_return;
            }
            // Tested before the fraction is used, so the last step applies exactly the end alpha
            // even when a long frame overshoots.
            if (elapsed >= seconds) {
                ApplyAlpha(*blocks, name, alpha, 1.0f);
                co_return;
            }
            ApplyAlpha(*blocks, name, alpha, elapsed / seconds);
            co_await engine::NextFrame{};
            // The frame time of the engine whose renderers fade.
            const engine::Engine* engine = nullptr;
            // The first renderer still alive supplies the clock; with none left, the elapsed time
            // does not advance.
            for (const auto& block : *blocks) {
                if (const engine::Renderer* renderer = block.renderer.Get()) {
                    engine = renderer->GetEngine();
                    break;
                }
            }
            elapsed += engine != nullptr ? engine->Time().deltaTime : 0.0f;
        }
    }(m_rendererToPropertyBlocks, std::move(colorName), endAlpha, t);
}

}  // namespace fd
