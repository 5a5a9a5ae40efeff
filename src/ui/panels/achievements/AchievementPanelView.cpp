/*
 * Draws the achievements panel and its rows and builds their template in code. The mediator fills
 * each row through UpdateItem; a click on a row's claim button goes out through m_onClaimClick
 * with the row's index and the button's transform, and the mediator does the claiming. Initialize
 * keeps the list hidden until ShowEffectEnded turns it on. Parts are found by name, so the names
 * used in RegisterAchievementPanel and the constants used for lookup must agree.
 */
#include "ui/panels/achievements/AchievementPanelView.h"

#include <algorithm>
#include <string>

#include "contracts/quests/awards/IAwardAction.h"
#include "contracts/quests/conditions/ICondition.h"
#include "contracts/ui/framework/UiColors.h"
#include "platform/assets/TemplateRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ioc/MediationBinder.h"
#include "platform/ioc/TypeName.h"
#include "platform/localization/TranslationTable.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UiQueries.h"
#include "quests/IUserAchievementsData.h"
#include "quests/achievements/Achievement.h"
#include "ui/framework/UIMediatorContainer.h"
#include "ui/framework/widgets/ProgressBars.h"
#include "ui/panels/achievements/AchievementPanelMediator.h"

namespace fd {
namespace {

// A missing object or label is skipped silently, so a misspelled path shows up only as a text that
// does not change.
void SetLabel(engine::GameObject& root, std::string_view path, const std::string& text) {
    if (engine::GameObject* object = ui::FindDescendant(root, path)) {
        if (auto* label = object->GetComponent<ui::Label>()) {
            label->SetText(text);
        }
    }
}

std::string LabelText(engine::GameObject& root, std::string_view path) {
    if (engine::GameObject* object = ui::FindDescendant(root, path)) {
        if (auto* label = object->GetComponent<ui::Label>()) {
            return label->Text();
        }
    }
    return {};
}

void SetActive(engine::GameObject& root, std::string_view path, bool active) {
    if (engine::GameObject* object = ui::FindDescendant(root, path)) {
        object->SetActive(active);
    }
}

}  // namespace

// ---- the row ----

void AchievementItemView::UpdateItem(std::shared_ptr<IUserAchievement> entry,
                                     const localization::TranslationTable* table) {
    // Stored before UpdateState, which reads m_entry. With a null entry UpdateState returns at
    // once: the row keeps its former texts and state, and only the award changes, to "0".
    m_entry = std::move(entry);
    UpdateState(table);
    const std::shared_ptr<Achievement> achievement =
        m_entry != nullptr ? m_entry->GetBalanceAchievementObject() : nullptr;
    // Only the first award action is shown, even if the achievement has several; without one the
    // text is "0".
    const std::string award = achievement != nullptr && !achievement->AwardActions.empty() &&
                                      achievement->AwardActions.front() != nullptr
                                  ? std::to_string(achievement->AwardActions.front()->AwardCount())
                                  : std::string("0");
    SetLabel(GetGameObject(), kAward, award);
    // Read back from the award label, so without that label the claimed text becomes empty.
    SetLabel(GetGameObject(), kClaimedAward, LabelText(GetGameObject(), kAward));
}

void AchievementItemView::UpdateState(const localization::TranslationTable* table) {
    if (m_entry == nullptr) {
        return;
    }
    engine::GameObject& root = GetGameObject();
    // An entry earned but not completed shows kEarned, the group with the claim button; once it is
    // earned and completed, only kCompleted stays on.
    fd::SetActive(root, kNotEarned, !m_entry->IsEarned());
    fd::SetActive(root, kEarned, m_entry->IsEarned() && !m_entry->IsCompleted());
    fd::SetActive(root, kCompleted, m_entry->IsCompleted());
    const std::shared_ptr<Achievement> achievement = m_entry->GetBalanceAchievementObject();
    if (achievement == nullptr) {
        return;
    }
    SetLabel(root, kDescription, achievement->Description(table));
    SetLabel(root, kTitle, achievement->Title(table));
    const Requirement requirement = achievement->GetConditionRequirement(0);
    // Capped so that an overshoot reads as done: 12 of 10 gives "10/10" and a full bar, 4 of 10
    // gives "4/10" and 0.4.
    const int shown = std::min(requirement.CurrentCount, requirement.NeededCount);
    SetLabel(root, kProgress, std::to_string(shown) + "/" + std::to_string(requirement.NeededCount));
    if (engine::GameObject* bar = ui::FindDescendant(root, kProgressBar)) {
        if (auto* progress = bar->GetComponent<FillImageProgressBar>()) {
            // A needed count of 0 has no quotient: the bar is full for an earned entry, else empty.
            progress->SetValue(requirement.NeededCount > 0
                                   ? static_cast<float>(shown) / static_cast<float>(requirement.NeededCount)
                                   : (m_entry->IsEarned() ? 1.0f : 0.0f));
        }
    }
}

// The claim button is connected from OnEnable to OnDisable; disconnecting first keeps a repeated
// enable from sending one click twice.
void AchievementItemView::OnEnable() {
    InfiniteItem::OnEnable();
    m_claim.Disconnect();
    if (engine::GameObject* object = ui::FindDescendant(GetGameObject(), kClaimButton)) {
        if (auto* button = object->GetComponent<ui::Button>()) {
            engine::Transform* transform = &object->GetTransform();
            // Index is read at the click, not captured, so a row that has been given another entry
            // reports its current position. The transform is the button's own; the mediator passes
            // it on with the claimed reward.
            m_claim = button->OnClick().AddListener(
                [this, transform] { m_onClaimClick.Dispatch(Index, transform); });
        }
    }
}

void AchievementItemView::OnDisable() {
    m_claim.Disconnect();
    InfiniteItem::OnDisable();
}

// ---- the panel ----

void AchievementPanelView::Inject(ioc::Injector& in) {
    UIPanelView::Inject(in);
    in(jTranslationTable);
}

// Null when the object or its InfiniteScroll is missing; the mediator checks for that before each
// use.
InfiniteScroll* AchievementPanelView::Scroll() const {
    engine::GameObject* object = ui::FindDescendant(GetGameObject(), kScroll);
    return object != nullptr ? object->GetComponent<InfiniteScroll>() : nullptr;
}

void AchievementPanelView::Initialize(const std::any& param) {
    UIPanelView::Initialize(param);
    UpdateOnShow();
    // The list stays hidden while the show effect runs; ShowEffectEnded activates it.
    if (engine::GameObject* scroll = ui::FindDescendant(GetGameObject(), kScroll)) {
        scroll->SetActive(false);
    }
    // Initialize can run again on the same view; dropping the old connection keeps one click from
    // calling Hide twice.
    m_close.Disconnect();
    if (engine::GameObject* object = ui::FindDescendant(GetGameObject(), kCloseButton)) {
        if (auto* button = object->GetComponent<ui::Button>()) {
            m_close = button->OnClick().AddListener([this] { Hide(); });
        }
    }
}

void AchievementPanelView::UpdateOnShow() {
    // Falls back to the term itself when there is no table or the table has no translation for it.
    const std::string header =
        jTranslationTable != nullptr
            ? jTranslationTable->GetTranslation(kHeaderTerm).value_or(std::string(kHeaderTerm))
            : std::string(kHeaderTerm);
    SetLabel(GetGameObject(), kHeader, header);
    if (engine::GameObject* scroll = ui::FindDescendant(GetGameObject(), kScroll)) {
        if (auto* rect = scroll->GetComponent<ui::ScrollRect>()) {
            // 1 is the top of the vertical range, so the list opens at its first row.
            rect->SetVerticalNormalizedPosition(1.0f);
        }
    }
}

void AchievementPanelView::ShowEffectEnded(ISpecialEffect* effect) {
    UIPanelView::ShowEffectEnded(effect);
    if (engine::GameObject* scroll = ui::FindDescendant(GetGameObject(), kScroll)) {
        if (auto* rect = scroll->GetComponent<ui::ScrollRect>()) {
            // Set to the top once more before the list is activated, so it does not appear at an
            // older position.
            rect->SetVerticalNormalizedPosition(1.0f);
        }
        scroll->SetActive(true);
    }
}

void AchievementPanelContext::Inject(ioc::Injector& in) {
    in(UserAchievementData);
}

// Safe to call when the template is already registered: that step is skipped, while the mediator
// binding below is still made.
void RegisterAchievementPanel(assets::TemplateRegistry& registry, ioc::MediationBinder& mediationBinder) {
    const std::string name = ioc::ShortTypeName(typeid(AchievementPanelView));
    if (!registry.Has(name)) {
        // Captures nothing, so the registry can run it long after this function has returned;
        // everything it needs comes from root and constants.
        registry.Register(name, [](engine::GameObject& root) {
            const auto rect = [](engine::GameObject& parent, std::string_view childName,
                                 engine::Vector2 position, engine::Vector2 size) -> engine::GameObject& {
                // Each child made here gets a RectTransform, which later lines rely on when they
                // use the component without a null check.
                engine::GameObject& child = parent.CreateChild(std::string(childName));
                auto& transform = child.AddComponent<ui::RectTransform>();
                transform.SetSizeDelta(size);
                transform.SetAnchoredPosition(position);
                return child;
            };
            const auto label = [&rect](engine::GameObject& parent, std::string_view childName,
                                       engine::Vector2 position) {
                rect(parent, childName, position, {600.0f, 60.0f})
                    .AddComponent<ui::TextLabel>()
                    .SetRaycastTarget(false);
            };
            const auto button = [&rect](engine::GameObject& parent, std::string_view childName,
                                        engine::Vector2 position) {
                engine::GameObject& child = rect(parent, childName, position, {200.0f, 100.0f});
                // The image comes first because the button takes it as its target graphic.
                auto& image = child.AddComponent<ui::Image>();
                image.SetColor(ui_colors::kButton);
                child.AddComponent<ui::Button>().SetTargetGraphic(&image);
            };
            auto& panel = root.AddComponent<ui::RectTransform>();
            // Anchors at opposite corners with a zero size delta stretch the panel over its whole
            // parent.
            panel.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
            panel.SetSizeDelta({0.0f, 0.0f});
            root.AddComponent<ui::Image>().SetColor(ui_colors::kPanel);
            root.AddComponent<ui::CanvasGroup>();
            root.AddComponent<AchievementPanelView>();
            label(root, AchievementPanelView::kHeader, {0.0f, 800.0f});
            button(root, AchievementPanelView::kCloseButton, {440.0f, 800.0f});

            // The list: its rows, 266 high, from the top of its area down.
            engine::GameObject& scroll =
                rect(root, AchievementPanelView::kScroll, {0.0f, 600.0f}, {1000.0f, 1400.0f});
            engine::GameObject& viewport = rect(scroll, "Viewport", {0.0f, 0.0f}, {1000.0f, 1400.0f});
            engine::GameObject& content = rect(viewport, "Content", {0.0f, 0.0f}, {0.0f, 0.0f});
            auto& contentRect = *content.GetComponent<ui::RectTransform>();
            // Anchored along the viewport's top edge with the pivot at the top, so the content
            // spans the full width and grows downward as its height increases.
            contentRect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
            contentRect.SetPivot({0.5f, 1.0f});
            auto& scrollRect = scroll.AddComponent<ui::ScrollRect>();
            scrollRect.SetViewport(viewport.GetComponent<ui::RectTransform>());
            scrollRect.SetContent(&contentRect);
            scrollRect.SetHorizontal(false);
            auto& list = scroll.AddComponent<InfiniteScroll>();
            // The pattern row sits under the scroll object, not in the content, and carries the
            // name InfiniteScroll::kItemTemplate.
            engine::GameObject& row =
                rect(scroll, InfiniteScroll::kItemTemplate, {0.0f, 0.0f}, {1000.0f, 250.0f});
            list.InfiniteItem = engine::ObjectRef<InfiniteItem>(&row.AddComponent<AchievementItemView>());
            // The three groups UpdateState switches between. Title, description, progress and
            // award are added to the row itself, so they stay visible in each state.
            for (std::string_view group : {AchievementItemView::kNotEarned, AchievementItemView::kEarned,
                                           AchievementItemView::kCompleted}) {
                rect(row, group, {0.0f, 0.0f}, {1000.0f, 250.0f});
            }
            // Must follow the loop above, since the kEarned group is looked up and used without a
            // check. Inside that group the button shows only while a reward waits to be claimed.
            button(*ui::FindDescendant(row, AchievementItemView::kEarned), "ClaimButton", {380.0f, 0.0f});
            label(row, AchievementItemView::kTitle, {-150.0f, 80.0f});
            label(row, AchievementItemView::kDescription, {-150.0f, 20.0f});
            label(row, AchievementItemView::kProgress, {-150.0f, -40.0f});
            label(row, AchievementItemView::kAward, {380.0f, 80.0f});
            label(row, AchievementItemView::kClaimedAward, {380.0f, -80.0f});
            engine::GameObject& bar =
                rect(row, AchievementItemView::kProgressBar, {-150.0f, -90.0f}, {600.0f, 20.0f});
            auto& fill = bar.AddComponent<ui::Image>();
            // A Filled image can be drawn in part, which is how FillImageProgressBar, given this
            // image below, shows the row's progress.
            fill.SetType(ui::ImageType::Filled);
            fill.SetColor(ui_colors::kCheckmark);
            fill.SetRaycastTarget(false);
            bar.AddComponent<FillImageProgressBar>()._progressFillImage = engine::ObjectRef<ui::Image>(&fill);
            // Switched off last, so the pattern itself does not appear as a row.
            row.SetActive(false);
        });
    }
    mediationBinder.Bind<UIMediatorContainer>().To<AchievementPanelMediator>();
}

}  // namespace fd
