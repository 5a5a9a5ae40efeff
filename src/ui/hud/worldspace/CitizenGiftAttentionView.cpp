/*
 * Runs a pooled gift bubble from set-up to hand-back. Init binds it to a gift and a map object,
 * Show grows the body, a press goes through OnClaimPressed to the listeners of m_claimClicked,
 * Hide shrinks the body and Dispose empties the bubble for its next use. Show and Hide share
 * ScaleBody and the one m_animation, so a new scaling replaces a running one. Child objects are
 * looked up by name at each use, and a missing one is skipped.
 */
#include "ui/hud/worldspace/CitizenGiftAttentionView.h"

#include <optional>
#include <utility>

#include "core/sound/ISoundManager.h"
#include "core/sound/SoundChannel.h"
#include "platform/assets/TemplateRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiQueries.h"
#include "ui/framework/widgets/MapObjectLooker.h"
#include "views/mapobjects/MapObjectView.h"

namespace fd {

CitizenGiftAttentionView::~CitizenGiftAttentionView() = default;

void CitizenGiftAttentionView::Inject(ioc::Injector& in) {
    ioc::View::Inject(in);
    in(jTweener)(jSoundManager);
}

MapObjectLooker* CitizenGiftAttentionView::Looker() const {
    return GetGameObject().GetComponent<MapObjectLooker>();
}

engine::GameObject* CitizenGiftAttentionView::Body() const {
    return ui::FindDescendant(GetGameObject(), kBody);
}

ui::Button* CitizenGiftAttentionView::ClaimButton() const {
    engine::GameObject* body = Body();
    engine::GameObject* button = body != nullptr ? ui::FindDescendant(*body, kClaimButton) : nullptr;
    return button != nullptr ? button->GetComponent<ui::Button>() : nullptr;
}

MapObjectView* CitizenGiftAttentionView::Target() const {
    const MapObjectLooker* looker = Looker();
    return looker != nullptr ? looker->Target() : nullptr;
}

// Leaves the button's enabled state alone: the template and Dispose both leave it disabled, and
// the caller enables it when the bubble may be claimed.
void CitizenGiftAttentionView::Init(int giftId, MapObjectView* view, Vector3F offset) {
    m_giftId = giftId;
    if (MapObjectLooker* looker = Looker()) {
        looker->Pivot(MapObjectLooker::PivotModes::Random);
        looker->RandomedOffset(engine::Vector3{offset.X, offset.Y, offset.Z});
        looker->SetTarget(view);
    }
    // Unhooked even when no button is found, so a reused bubble cannot keep the listener of an
    // earlier Init.
    m_click.Disconnect();
    if (ui::Button* button = ClaimButton()) {
        m_click = button->OnClick().AddListener([this] { OnClaimPressed(); });
    }
}

void CitizenGiftAttentionView::OnClaimPressed() {
    // The method is public, so a direct call must pass the same check as a tap; without a button
    // Interactable is false and nothing is raised.
    if (!Interactable()) {
        return;
    }
    if (jSoundManager != nullptr) {
        jSoundManager->Play(SfxSoundTypes::CollectItems, SoundChannel::SoundFX);
    }
    m_claimClicked.Dispatch(m_giftId);
}

void CitizenGiftAttentionView::ScaleBody(float to, std::function<void()> done) {
    m_animation.Kill(false);
    engine::GameObject* body = Body();
    // With nothing to animate, the end scale is set at once and done runs inside this call, so
    // callers must have their own state ready before Show or Hide.
    if (body == nullptr || jTweener == nullptr) {
        if (body != nullptr) {
            body->GetTransform().SetLocalScale(engine::Vector3{to, to, to});
        }
        if (done) {
            done();
        }
        return;
    }
    // The start follows from the target alone: to = 1 starts at zero scale, to = 0 at full size,
    // whatever scale a killed animation left.
    body->GetTransform().SetLocalScale(to > 0.5f ? engine::Vector3{} : engine::Vector3::One());
    m_animation =
        tween::ScaleTo(*jTweener, body->GetTransform(), engine::Vector3{to, to, to}, kAnimationSeconds)
            .SetLink(GetGameObject())
            .OnComplete(std::move(done));
}

void CitizenGiftAttentionView::Show(std::function<void()> onShowFinished) {
    GetGameObject().SetActive(true);
    ScaleBody(1.0f, std::move(onShowFinished));
}

void CitizenGiftAttentionView::Hide(std::function<void()> onHideFinished) {
    ScaleBody(0.0f, std::move(onHideFinished));
}

bool CitizenGiftAttentionView::Interactable() const {
    const ui::Button* button = ClaimButton();
    return button != nullptr && button->Interactable();
}

void CitizenGiftAttentionView::Interactable(bool value) {
    if (ui::Button* button = ClaimButton()) {
        button->SetInteractable(value);
    }
}

void CitizenGiftAttentionView::Dispose() {
    // Runs before a bubble is handed back and again through Restore, so each step must bear
    // repeating.
    if (MapObjectLooker* looker = Looker()) {
        looker->SetTarget(nullptr);
    }
    engine::GameObject* body = Body();
    if (engine::GameObject* icon = body != nullptr ? ui::FindDescendant(*body, kIcon) : nullptr) {
        if (auto* image = icon->GetComponent<ui::Image>()) {
            image->SetSprite(std::nullopt);
        }
    }
    Interactable(false);
    m_animation.Kill(false);
    m_click.Disconnect();
    // The claim listeners go too, so the next user of the bubble has to add its own.
    m_claimClicked.RemoveAllListeners();
    m_giftId = 0;
}

void CitizenGiftAttentionView::Retain() {
    m_retained = true;
    GetGameObject().SetActive(true);
}

void CitizenGiftAttentionView::Release() {
    m_retained = false;
    GetGameObject().SetActive(false);
}

void CitizenGiftAttentionView::OnDestroy() {
    m_animation.Kill(false);
    m_click.Disconnect();
    ioc::View::OnDestroy();
}

void RegisterCitizenGiftAttentionTemplate(assets::TemplateRegistry& registry) {
    if (registry.Has(CitizenGiftAttentionView::kTemplateName)) {
        return;
    }
    registry.Register(CitizenGiftAttentionView::kTemplateName, [](engine::GameObject& root) {
        root.AddComponent<MapObjectLooker>();
        root.AddComponent<CitizenGiftAttentionView>();
        engine::GameObject& body = root.CreateChild(CitizenGiftAttentionView::kBody);
        body.AddComponent<ui::RectTransform>().SetSizeDelta({120.0f, 120.0f});
        engine::GameObject& button = body.CreateChild(CitizenGiftAttentionView::kClaimButton);
        button.AddComponent<ui::RectTransform>().SetSizeDelta({120.0f, 120.0f});
        button.AddComponent<ui::Image>();
        // Starts disabled, so taps during the growth do nothing until the owner enables it.
        button.AddComponent<ui::Button>().SetInteractable(false);
        engine::GameObject& icon = body.CreateChild(CitizenGiftAttentionView::kIcon);
        icon.AddComponent<ui::RectTransform>().SetSizeDelta({80.0f, 80.0f});
        // The icon is the button's sibling, not its child, so as a raycast target it could take
        // taps meant for the button.
        icon.AddComponent<ui::Image>().SetRaycastTarget(false);
    });
}

}  // namespace fd
