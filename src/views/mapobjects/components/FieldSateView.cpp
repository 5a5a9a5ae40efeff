/*
 * Switches a field object between its bare ground and the crop sprites of one product. Cloning
 * first redirects the template's pointers to the clone's own objects, and Awake then makes sure
 * that there is a list of crop entries to work on. After that, ShowState and Hide toggle the
 * ground object and the entries' renderers in opposite directions. Broken entries are logged and
 * passed over, so one of them does not stop the rest.
 */
#include "views/mapobjects/components/FieldSateView.h"

#include <algorithm>
#include <string>

#include "core/logging/Logging.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Renderer.h"

namespace fd {

std::string_view AgriculturalFieldStateName(AgriculturalFieldState state) {
    switch (state) {
        case AgriculturalFieldState::Empty: return "Empty";
        case AgriculturalFieldState::FirstGrowthPhase: return "FirstGrowthPhase";
        case AgriculturalFieldState::SecondGrowthPhase: return "SecondGrowthPhase";
        case AgriculturalFieldState::Completed: return "Completed";
    }
    // Reached only by a value outside the enumerators, such as one cast from an unexpected number.
    return "Unknown";
}

void AgroFieldState::OnCloned(const engine::CloneMap& clones) {
    CloneableComponent::OnCloned(clones);
    Renderer = clones.Remap(Renderer);
}

void FieldSateView::OnCloned(const engine::CloneMap& clones) {
    CloneableComponent::OnCloned(clones);
    _agricultura = clones.Remap(_agricultura);
    if (_newCropsRenderers.has_value()) {
        // Taken by reference, because the remapped pointer has to be written back into the list.
        for (AgroFieldState*& entry : *_newCropsRenderers) {
            entry = clones.Remap(entry);
        }
    }
}

void FieldSateView::Awake() {
    // One null entry is enough to reject the whole list. An entry that exists but has no renderer
    // passes here and is skipped later, when the sprites are switched.
    const bool usable = _newCropsRenderers.has_value() && !_newCropsRenderers->empty() &&
                        std::ranges::find(*_newCropsRenderers, nullptr) == _newCropsRenderers->end();
    if (usable) {
        return;
    }
    FD_LOG_ERROR(LoggingChannel::Debug, "Renderers is null. Try to find in children");
    // The search result replaces the old list entirely, so the optional holds a value from here
    // on, even when no entry was found.
    _newCropsRenderers = GetGameObject().GetComponentsInChildren<AgroFieldState>(false);
}

void FieldSateView::ShowState(int productId) {
    if (_agricultura != nullptr) {
        _agricultura->SetActive(false);
    }
    if (!_newCropsRenderers.has_value()) {
        FD_LOG_ERROR(LoggingChannel::Debug, "Crop Renderers is null");
        return;
    }
    bool shown = false;
    for (std::size_t index = 0; index < _newCropsRenderers->size(); ++index) {
        const AgroFieldState* entry = (*_newCropsRenderers)[index];
        if (entry == nullptr || entry->Renderer == nullptr) {
            FD_LOG_ERROR(LoggingChannel::Debug, "renderer is null index " + std::to_string(index));
            continue;
        }
        // Several entries may share a product: with entries for 3, 5 and 5, asking for 5 turns the
        // first off and both others on.
        const bool match = entry->ProductId == productId;
        entry->Renderer->SetEnabled(match);
        shown = shown || match;
    }
    // The missing product is remembered for the life of this object, so asking for product 7 twice
    // without an entry logs this error once.
    if (!shown && std::ranges::find(m_productsLoggedMissing, productId) == m_productsLoggedMissing.end()) {
        m_productsLoggedMissing.push_back(productId);
        FD_LOG_ERROR(LoggingChannel::Debug, "[FieldSateView] No crop shows product " +
                                                std::to_string(productId) + " on " + GetGameObject().Name());
    }
}

void FieldSateView::Hide() {
    SetRenderersActive(false);
    if (_agricultura != nullptr) {
        _agricultura->SetActive(true);
    }
}

// Product ids are ignored here, so true turns on the sprites of different products together.
void FieldSateView::SetRenderersActive(bool isActive) {
    if (!_newCropsRenderers.has_value()) {
        FD_LOG_ERROR(LoggingChannel::Debug, "Crop Renderers is null");
        return;
    }
    for (std::size_t index = 0; index < _newCropsRenderers->size(); ++index) {
        const AgroFieldState* entry = (*_newCropsRenderers)[index];
        if (entry == nullptr || entry->Renderer == nullptr) {
            FD_LOG_ERROR(LoggingChannel::Debug, "renderer is null index " + std::to_string(index));
            continue;
        }
        entry->Renderer->SetEnabled(isActive);
    }
}

}  // namespace fd
