/*
 * Drives the label over a locked sub-sector: its place on the map, its hint, its tooltip and its
 * click. SetTarget stores the sector, wires the button, hands the view to the SubSectorLooker and
 * sizes the lock. A tap goes from the button through OnLockClick to the handler given to
 * SetOnClick, with the stored sector as argument. SetServices has to come before InitHint and
 * ShowBlockTooltip, which otherwise show a raw term or skip the sound and the tooltip. OnPush
 * drops the sector, handler and hint, so they must be set again at each reuse.
 */
#include "ui/hud/worldspace/LockedSectorLabel.h"

#include <string>
#include <utility>

#include "contracts/city/map/ICitySectors.h"
#include "contracts/ui/framework/UiColors.h"
#include "contracts/views/map/IWorldSpaceCanvas.h"
#include "core/localization/LocalizationUtils.h"
#include "core/sound/ISoundManager.h"
#include "platform/assets/TemplateRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiQueries.h"
#include "ui/framework/widgets/SubSectorLooker.h"
#include "views/mapobjects/kinds/LockedSectorView.h"

namespace fd {

namespace {

// The sector kind whose hint names a population (SectorType::Hut).
constexpr int kHutSectorType = 1;

}  // namespace

SubSectorLooker* LockedSectorLabel::Looker() const {
    return GetGameObject().GetComponent<SubSectorLooker>();
}

engine::GameObject* LockedSectorLabel::Part(std::string_view name) const {
    return ui::FindDescendant(GetGameObject(), name);
}

LockedSectorView* LockedSectorLabel::Target() const {
    const SubSectorLooker* looker = Looker();
    return looker != nullptr ? looker->Target() : nullptr;
}

void LockedSectorLabel::WireButton() {
    // SetTarget wires the button again each time it is called, so the earlier listener goes first;
    // otherwise one tap could raise the click twice. Without a "LockButton" part or its Button the
    // label stays unwired.
    m_click.Disconnect();
    engine::GameObject* lock = Part(kLockButton);
    if (auto* button = lock != nullptr ? lock->GetComponent<ui::Button>() : nullptr) {
        m_click = button->OnClick().AddListener([this] { OnLockClick(); });
    }
}

void LockedSectorLabel::SetTarget(std::shared_ptr<ICityLockedSector> sector, LockedSectorView* target) {
    m_model = std::move(sector);
    WireButton();
    if (SubSectorLooker* looker = Looker()) {
        looker->SetEnabled(true);
        looker->SetTarget(target);
        // Asks for the new position at once, after the target is set, since it is computed for
        // that target.
        looker->UpdatePosition();
    }
    if (engine::GameObject* lock = Part(kLock)) {
        // The lock grows with the sector's footprint: 4 by 3 cells give a size of 400 by 300. A
        // null target leaves a default-made size instead of being dereferenced.
        const engine::Vector2Int size = target != nullptr ? target->GridDimensions() : engine::Vector2Int{};
        if (auto* rect = lock->GetComponent<ui::RectTransform>()) {
            rect->SetSizeDelta(
                {kSizeDeltaScale * static_cast<float>(size.x), kSizeDeltaScale * static_cast<float>(size.y)});
        }
        lock->GetTransform().SetLocalRotation(LockRotation());
    }
    UpdateView();
}

void LockedSectorLabel::UpdateView() {
    if (engine::GameObject* renderer = Part(kLockRenderer)) {
        renderer->SetActive(false);
    }
}

// Chooses the term by sector kind and keeps it with the population before looking for the label,
// so HintTerm and HintPopulation answer even when there is no label to write to. For a kind other
// than the hut the population argument is ignored and any earlier value is cleared.
void LockedSectorLabel::InitHint(int sectorType, int population) {
    if (sectorType == kHutSectorType) {
        m_hintTerm = std::string(kHutHintTerm);
        m_hintPopulation = std::to_string(population);
    } else {
        m_hintTerm = std::string(kSurroundingHintTerm);
        m_hintPopulation.clear();
    }
    engine::GameObject* hint = Part(std::string(kHintHolder) + "/" + std::string(kHint));
    auto* label = hint != nullptr ? hint->GetComponent<ui::Label>() : nullptr;
    if (label == nullptr) {
        return;
    }
    std::string text = m_services.translations != nullptr
                           ? LocalizationUtils::LocalizeL2(*m_services.translations, m_hintTerm)
                           : std::string();
    // A missing table and an empty translation end alike: the term itself is shown rather than a
    // blank hint.
    if (text.empty()) {
        text = m_hintTerm;
    }
    if (!m_hintPopulation.empty()) {
        const std::string placeholder = "{" + std::string(kPopulationParameter) + "}";
        // With a population of 500, "Reach {population} people" becomes "Reach 500 people". Only
        // the first placeholder is replaced. A text without one gets the number at its end, so
        // "Reach more people" becomes "Reach more people 500" and the number is not lost.
        const std::size_t at = text.find(placeholder);
        text = at != std::string::npos ? text.replace(at, placeholder.size(), m_hintPopulation)
                                       : text + " " + m_hintPopulation;
    }
    label->SetText(text);
}

std::string LockedSectorLabel::HintText() const {
    engine::GameObject* hint = Part(std::string(kHintHolder) + "/" + std::string(kHint));
    const auto* label = hint != nullptr ? hint->GetComponent<ui::Label>() : nullptr;
    return label != nullptr ? std::string(label->Text()) : std::string();
}

// The sound and the tooltip depend on separate services: without a canvas the tap is still heard,
// and without sounds the tooltip still shows.
void LockedSectorLabel::ShowBlockTooltip() {
    if (m_services.sounds != nullptr) {
        m_services.sounds->Play(SfxSoundTypes::TapEarth, SoundChannel::SoundFX);
    }
    if (m_services.canvas == nullptr) {
        return;
    }
    const engine::GameObject* holder = Part(kHintHolder);
    // The tooltip starts at the hint holder's world position, or at the label's own root when that
    // part is missing.
    const engine::Vector3 at = (holder != nullptr ? holder : &GetGameObject())->GetTransform().Position();
    std::string text = m_services.translations != nullptr
                           ? LocalizationUtils::Localize(*m_services.translations, kBlockTooltipKey)
                           : std::string();
    if (text.empty()) {
        // No translation: the key tells the player's report what was meant.
        text = std::string(kBlockTooltipKey);
    }
    m_services.canvas->ShowHint(Vector3F{at.x, at.y, at.z}, text, TypeHintText::Default);
}

// Does nothing unless both a handler and a sector are set, so a label back in the pool, which has
// neither, raises no click.
void LockedSectorLabel::OnLockClick() {
    if (m_onClick && m_model != nullptr) {
        // A listener may hand the label back: keep both for the call.
        const ClickHandler handler = m_onClick;
        const std::shared_ptr<ICityLockedSector> model = m_model;
        handler(model);
    }
}

void LockedSectorLabel::OnPop() {
    GameObjectPullable::OnPop();
    if (SubSectorLooker* looker = Looker()) {
        looker->SetEnabled(true);
    }
}

void LockedSectorLabel::OnPush() {
    // Target and looker are both switched off here; OnPop and SetTarget enable the looker again,
    // but only SetTarget gives it a view to follow.
    if (SubSectorLooker* looker = Looker()) {
        looker->SetTarget(nullptr);
        looker->SetEnabled(false);
    }
    m_onClick = nullptr;
    m_click.Disconnect();
    m_model.reset();
    m_hintTerm.clear();
    m_hintPopulation.clear();
    // The base call comes last, once the label has let go of its sector, handler and listener.
    // m_services is not reset and stays until the next SetServices.
    GameObjectPullable::OnPush();
}

// The copy constructor passes on only the base part, so a copy starts without services, sector,
// handler or button listener and needs the same setup as a fresh label. The result is null when
// the instantiation fails.
IPullableObject* LockedSectorLabel::CloneObject() {
    engine::GameObject* copy = engine::Instantiate(GetGameObject(), GetGameObject().Parent());
    return copy != nullptr ? copy->GetComponent<LockedSectorLabel>() : nullptr;
}

void RegisterLockedSectorLabelTemplate(assets::TemplateRegistry& registry) {
    if (registry.Has(LockedSectorLabel::kTemplateName)) {
        return;
    }
    registry.Register(LockedSectorLabel::kTemplateName, [](engine::GameObject& root) {
        root.AddComponent<SubSectorLooker>();
        root.AddComponent<LockedSectorLabel>();
        engine::GameObject& lock = root.CreateChild(std::string(LockedSectorLabel::kLock));
        lock.AddComponent<ui::RectTransform>();
        auto& picture = lock.AddComponent<ui::Image>();
        // The lock picture and the hint text take no raycasts, so they cannot catch a tap meant
        // for the button.
        picture.SetRaycastTarget(false);
        picture.SetColor(ui_colors::kPanel);
        engine::GameObject& renderer = root.CreateChild(std::string(LockedSectorLabel::kLockRenderer));
        // Starts hidden, the same state UpdateView puts it in.
        renderer.SetActive(false);
        engine::GameObject& holder = root.CreateChild(std::string(LockedSectorLabel::kHintHolder));
        holder.AddComponent<ui::RectTransform>();
        engine::GameObject& hint = holder.CreateChild(std::string(LockedSectorLabel::kHint));
        hint.AddComponent<ui::RectTransform>();
        hint.AddComponent<ui::TextLabel>().SetRaycastTarget(false);
        engine::GameObject& button = root.CreateChild(std::string(LockedSectorLabel::kLockButton));
        button.AddComponent<ui::RectTransform>();
        button.AddComponent<ui::Image>().SetColor(ui_colors::kPanel);
        button.AddComponent<ui::Button>();
    });
}

}  // namespace fd
