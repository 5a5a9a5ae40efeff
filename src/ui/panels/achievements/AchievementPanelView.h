#pragma once

#include <any>
#include <memory>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/signals/Signal.h"
#include "ui/framework/UIMediator.h"
#include "ui/framework/UIPanelView.h"
#include "ui/framework/widgets/InfiniteScroll.h"

namespace fd::localization {
class TranslationTable;
}
namespace fd::assets {
class TemplateRegistry;
}
namespace fd::ioc {
class MediationBinder;
}
namespace fd::engine {
class Transform;
}

namespace fd {

class IUserAchievement;
class IUserAchievementsData;

// One row of the achievements panel: the entry's title, description, progress (the count limited
// to the needed count, over the needed count) with its bar, the award of the first balance award
// and a claim button; one of its three state groups (not earned, earned, completed) is active.
class AchievementItemView final : public engine::CloneableComponent<AchievementItemView, InfiniteItem> {
public:
    static constexpr std::string_view kNotEarned = "NotEarned";
    static constexpr std::string_view kEarned = "Earned";
    static constexpr std::string_view kCompleted = "Completed";
    static constexpr std::string_view kTitle = "Title";
    static constexpr std::string_view kDescription = "Description";
    static constexpr std::string_view kAward = "Award";
    static constexpr std::string_view kClaimedAward = "ClaimedAward";
    static constexpr std::string_view kProgress = "Progress";
    static constexpr std::string_view kProgressBar = "ProgressBar";
    static constexpr std::string_view kClaimButton = "Earned/ClaimButton";

    AchievementItemView() = default;
    AchievementItemView(const AchievementItemView& other) : CloneableComponent(other) {}

    void UpdateItem(std::shared_ptr<IUserAchievement> entry, const localization::TranslationTable* table);
    void UpdateState(const localization::TranslationTable* table);
    const std::shared_ptr<IUserAchievement>& CurrentAchivement() const { return m_entry; }

    // (row index, the claim button's transform), raised by the claim button.
    signals::Signal<int, engine::Transform*>& OnClaimClick() { return m_onClaimClick; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<IUserAchievement> m_entry;
    signals::Signal<int, engine::Transform*> m_onClaimClick;
    signals::ScopedConnection m_claim;
};

// The achievements panel: a header, a close button and the scroll list of AchievementItemView
// rows, which shows only once the show effect has ended.
class AchievementPanelView final : public engine::CloneableComponent<AchievementPanelView, UIPanelView> {
public:
    static constexpr std::string_view kHeader = "Header";
    static constexpr std::string_view kCloseButton = "CloseButton";
    static constexpr std::string_view kScroll = "Scroll";
    static constexpr std::string_view kHeaderTerm = "ACHIEVEMENTS_LABEL_ACHIEVEMENTS";

    AchievementPanelView() = default;
    AchievementPanelView(const AchievementPanelView& other) : CloneableComponent(other) {}

    void Inject(ioc::Injector& in) override;
    localization::TranslationTable* jTranslationTable = nullptr;

    void Initialize(const std::any& param) override;
    void UpdateOnShow();
    void ShowEffectEnded(ISpecialEffect* effect) override;
    InfiniteScroll* Scroll() const;

private:
    signals::ScopedConnection m_close;
};

// The panel's context: the player's achievements.
class AchievementPanelContext {
public:
    void Inject(ioc::Injector& in);
    IUserAchievementsData* UserAchievementData = nullptr;
};

// Registers the panel's template (unless one is registered) and maps its mediator to the scene's
// mediator container.
void RegisterAchievementPanel(assets::TemplateRegistry& registry, ioc::MediationBinder& mediationBinder);

}  // namespace fd
