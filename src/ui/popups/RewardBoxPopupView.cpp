#include "ui/popups/RewardBoxPopupView.h"

#include <string>

#include "contracts/camera/IGameCamera.h"
#include "contracts/quests/awards/IAwardAction.h"
#include "contracts/ui/framework/PlayerOpenedPanelSignal.h"
#include "contracts/ui/hud/AddRewardItemSignal.h"
#include "contracts/ui/hud/IIconProvider.h"
#include "contracts/ui/popups/RewardBoxPopupSettings.h"
#include "core/sound/ISoundManager.h"
#include "core/utilities/FlyTargetExtensions.h"
#include "platform/assets/TemplateRegistry.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiQueries.h"
#include "ui/framework/PanelOpenedSignals.h"
#include "ui/popups/PopupTemplateParts.h"
#include "vocabulary/AddItemSettings.h"

namespace fd {

RewardBoxPopupView::RewardBoxPopupView(const RewardBoxPopupView& other)
    : CloneableComponent(other), _autohideDelay(other._autohideDelay) {}

RewardBoxPopupView::~RewardBoxPopupView() = default;

void RewardBoxPopupView::Inject(ioc::Injector& in) {
    BasePopupView::Inject(in);
    in(jAddRewardItemSignal)(jCamera)(jPlayerOpenedPanelSignal)(jRewardPanelOpenedSignal)(jSoundManager)(jIconProvider);
}

void RewardBoxPopupView::Initialize(const std::shared_ptr<PopupSettings>& settings) {
    BasePopupView::Initialize(settings);
    m_current = std::dynamic_pointer_cast<RewardBoxPopupSettings>(settings);
    m_pending = m_current;
    m_giftBoxType = m_current != nullptr ? m_current->GiftBoxType : 0;
    engine::GameObject* rewards = ui::FindDescendant(GetGameObject(), kRewards);
    engine::GameObject* itemTemplate = rewards != nullptr ? rewards->FindChild(kRewardItem) : nullptr;
    if (rewards == nullptr || itemTemplate == nullptr) {
        return;
    }
    rewards->SetActive(true);
    for (std::size_t i = rewards->ChildCount(); i-- > 0;) {
        engine::GameObject& child = rewards->GetChild(i);
        if (&child != itemTemplate) {
            child.SetActive(false);
            engine::Destroy(&child);
        }
    }
    if (m_current == nullptr) {
        return;
    }
    for (const std::shared_ptr<IAwardAction>& award : m_current->Awards) {
        if (award == nullptr) {
            continue;
        }
        engine::GameObject* item = engine::Instantiate(*itemTemplate, rewards);
        if (item == nullptr) {
            continue;
        }
        item->SetName("Reward");
        item->SetActive(true);
        if (const engine::GameObject* icon = jIconProvider->GetRewardView(*award)) {
            engine::Instantiate(*icon, item);
        }
        if (engine::GameObject* amount = item->FindChild(kAmount)) {
            if (auto* label = amount->GetComponent<ui::Label>()) {
                label->SetText(std::to_string(award->AwardCount()));
            }
        }
    }
}

void RewardBoxPopupView::Show(IPopupManager::PopupResultCallback callback) {
    BasePopupView::Show(std::move(callback));
    jRewardPanelOpenedSignal->Dispatch();
    jPlayerOpenedPanelSignal->Dispatch();
    jSoundManager->Play(SfxSoundTypes::GiftboxOpened, SoundChannel::SoundFX);
    engine::GameObject* box = ui::FindDescendant(GetGameObject(), kBox);
    if (auto* animator = box != nullptr ? box->GetComponent<engine::Animator>() : nullptr) {
        animator->SetTrigger("Start_" + std::to_string(m_giftBoxType));
    }
    StopRoutine(m_autoHide);
    m_autoHide = StartRoutine(AutoHide());
}

engine::Routine RewardBoxPopupView::AutoHide() {
    co_await engine::WaitForSeconds(_autohideDelay);
    // This routine ends here; the hide below must not stop it.
    m_autoHide = {};
    CheckPendingRewards();
    OnOkButtonClick();
}

void RewardBoxPopupView::ShowRewardAnimations() {
    engine::GameObject* rewards = ui::FindDescendant(GetGameObject(), kRewards);
    if (rewards == nullptr || m_current == nullptr) {
        return;
    }
    std::size_t next = 0;
    for (std::size_t i = 0; i < rewards->ChildCount(); ++i) {
        engine::GameObject& item = rewards->GetChild(i);
        if (item.Name() != "Reward" || !item.ActiveSelf() || next >= m_current->Awards.size()) {
            continue;
        }
        // Items are made in award order, skipping empty awards.
        while (next < m_current->Awards.size() && m_current->Awards[next] == nullptr) {
            ++next;
        }
        if (next >= m_current->Awards.size()) {
            break;
        }
        const std::shared_ptr<IAwardAction>& award = m_current->Awards[next++];
        engine::Vector3 start{};
        if (auto* rect = item.GetComponent<ui::RectTransform>()) {
            const auto corners = rect->GetWorldCorners();
            const engine::Vector3 centre = (corners[0] + corners[2]) * 0.5f;
            start = jCamera != nullptr ? jCamera->ScreenToWorldPoint(centre) : centre;
        }
        jAddRewardItemSignal->Dispatch(
            AddItemSettings(FlyTargetExtensions::ToFlyDestinationType(award->AwardType()),
                            Vector3F(start.x, start.y, start.z), std::to_string(award->AwardCount()),
                            jIconProvider->GetRewardView(*award), nullptr));
    }
    rewards->SetActive(false);
}

void RewardBoxPopupView::CheckPendingRewards() {
    if (m_pending == nullptr) {
        return;
    }
    const std::shared_ptr<RewardBoxPopupSettings> owed = std::move(m_pending);
    m_pending = nullptr;
    ShowRewardAnimations();
    owed->OnActionHide();
}

void RewardBoxPopupView::Hide() {
    if (!BeginHide()) {
        return;
    }
    StopRoutine(m_autoHide);
    m_autoHide = {};
    CheckPendingRewards();
    FinishHide();
}

void RegisterRewardBoxPopupTemplate(assets::TemplateRegistry& registry) {
    const std::string name(RewardBoxPopupSettings::kPopupKind);
    if (registry.Has(name)) {
        return;
    }
    registry.Register(name, [](engine::GameObject& root) {
        using namespace popup_templates;
        PopupRoot<RewardBoxPopupView>(root);
        AddGroup(root, std::string(RewardBoxPopupView::kBox), {0.0f, 200.0f}, {400.0f, 400.0f})
            .AddComponent<engine::Animator>();
        engine::GameObject& rewards =
            AddGroup(root, std::string(RewardBoxPopupView::kRewards), {0.0f, -200.0f}, {900.0f, 160.0f});
        engine::GameObject& item =
            AddGroup(rewards, std::string(RewardBoxPopupView::kRewardItem), {0.0f, 0.0f}, {140.0f, 140.0f});
        AddLabel(item, std::string(RewardBoxPopupView::kAmount), {0.0f, -60.0f});
        item.SetActive(false);
    });
}

}  // namespace fd
