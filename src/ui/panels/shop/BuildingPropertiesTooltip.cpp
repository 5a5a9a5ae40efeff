/*
 * Fills the shop tooltip from one item's data and keeps it lined up with that item. Show makes the
 * panel active but transparent, then SetMapObject stores the item and its data, refreshes the
 * texts and product icons, positions the panel and raises its alpha. UpdateData swaps only the
 * data and redraws. Population and placing experience go out as signals to the balance counters,
 * so RefreshProperties and Hide both send a reset to keep old values from lingering there.
 */
#include "ui/panels/shop/BuildingPropertiesTooltip.h"

#include <cmath>
#include <string>

#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/city/mapobjects/IMapObjectsData.h"
#include "contracts/city/mapobjects/MapObjectRecords.h"
#include "contracts/ui/hud/BalanceCounterSignals.h"
#include "contracts/ui/hud/IIconProvider.h"
#include "core/localization/LocalizationHolder.h"
#include "core/localization/LocalizationMLS.h"
#include "core/utilities/UiUtilities.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Label.h"
#include "ui/panels/shop/BuildingItem.h"
#include "ui/panels/shop/internal/FindPart.h"

namespace fd {

// Only the base part is copied. The target item, its data, the spawned icons and the click
// listener start empty, so a clone never destroys icons that belong to its source.
BuildingPropertiesTooltip::BuildingPropertiesTooltip(const BuildingPropertiesTooltip& other)
    : engine::CloneableComponent<BuildingPropertiesTooltip, UIPanelView>(other) {}

BuildingPropertiesTooltip::~BuildingPropertiesTooltip() = default;

void BuildingPropertiesTooltip::Inject(ioc::Injector& in) {
    UIPanelView::Inject(in);
    in(jSetBalanceCounterSignal)(jResetBalanceCountersSignal);
    // The icon provider is optional: without a binding the pointer stays null and ShowProductsList
    // leaves the slots without new icons.
    in(jMapObjectsData)(jLocalizationHolder).IfBound(jIconProvider);
}

engine::GameObject* BuildingPropertiesTooltip::Part(std::string_view name) const {
    return shop::FindPart(GetGameObject(), name);
}

// A missing part is skipped. A part without a label is still switched on or off, so `shown` works
// for parts that are pure containers.
void BuildingPropertiesTooltip::SetText(std::string_view part, const std::string& text, bool shown) const {
    if (engine::GameObject* object = Part(part)) {
        if (auto* label = object->GetComponent<ui::TextLabel>()) {
            label->SetText(text);
        }
        object->SetActive(shown);
    }
}

void BuildingPropertiesTooltip::Show() {
    UIPanelView::Show();
    GetGameObject().SetActive(true);
    if (engine::GameObject* close = Part(kCloseButton)) {
        if (auto* button = close->GetComponent<ui::Button>()) {
            // The scoped connection ties the listener to this tooltip, and Hide drops it.
            // Assigning it again on a repeated Show replaces the earlier one.
            m_closeClick = button->OnClick().AddListener([this] { OnTouch(); });
        }
    }
    if (auto* group = GetComponent<ui::CanvasGroup>()) {
        // The panel starts transparent so that it isn't seen at its old place; SetMapObject fades
        // it in once it is filled and positioned.
        group->SetAlpha(0.0f);
    }
}

void BuildingPropertiesTooltip::Hide() {
    UIPanelView::Hide();
    SetVisible(false);
    if (jResetBalanceCountersSignal != nullptr) {
        jResetBalanceCountersSignal->Dispatch(true, false);
    }
    m_closeClick = signals::ScopedConnection();
    GetGameObject().SetActive(false);
}

void BuildingPropertiesTooltip::SetMapObject(BuildingItem& item) {
    m_targetItem = engine::ObjectRef<BuildingItem>(&item);
    m_targetItemData = item.CurrentBuildingItemData();
    RefreshProperties();
    ShowProductsList();
    SetPositionImmediately();
    // The item may still move during this frame, for example through layout or scrolling, so its
    // position is read a second time when the frame ends.
    StartRoutine(PositionAtEndOfFrame());
    // Without a tweener the panel jumps straight to full alpha instead of staying at the 0 that
    // Show set.
    if (auto* group = GetComponent<ui::CanvasGroup>(); group != nullptr && jTweener != nullptr) {
        tween::FadeTo(*jTweener, *group, 1.0f, kFadeDuration);
    } else if (group != nullptr) {
        group->SetAlpha(1.0f);
    }
}

engine::Routine BuildingPropertiesTooltip::PositionAtEndOfFrame() {
    co_await engine::WaitForEndOfFrame{};
    SetPositionImmediately();
}

void BuildingPropertiesTooltip::UpdateData(std::shared_ptr<BuildingItemData> data) {
    m_targetItemData = std::move(data);
    RefreshProperties();
    ShowProductsList();
}

void BuildingPropertiesTooltip::RefreshProperties() {
    // The reset comes before the data check, so even empty data clears the values of the previous
    // building.
    if (jResetBalanceCountersSignal != nullptr) {
        jResetBalanceCountersSignal->Dispatch(true, false);
    }
    const BuildingItemData* data = m_targetItemData.get();
    if (data == nullptr || data->Instance == nullptr) {
        return;
    }
    const BuildingInstanceData& instance = *data->Instance;
    // Sizes are rounded to the nearest whole cell: 2.0 by 3.0 reads "2X3".
    SetText(kDimensions,
            std::to_string(static_cast<int>(std::lround(instance.Size.X))) + "X" +
                std::to_string(static_cast<int>(std::lround(instance.Size.Y))),
            true);

    const LocalizationMLS* localization = jLocalizationHolder->Get();
    const bool arabic =
        localization != nullptr && localization->Language() == LocalizationMLS::kArabicLanguageCode;
    const int seconds = instance.ConstructionTime;
    // A construction time of 0 hides the part, though its text is still set.
    SetText(kTimeRequierments,
            arabic ? UiUtilities::GetFormattedTimeFromSecondsLetterless(seconds)
                   : UiUtilities::GetFormattedTimeFromSecondsShorted(seconds),
            seconds > 0);

    if (jMapObjectsData != nullptr && jSetBalanceCounterSignal != nullptr) {
        // The prototype lookup counts levels from 1, so level 0 is looked up as level 1.
        const int level = instance.BuildingLevel == 0 ? 1 : instance.BuildingLevel;
        if (const auto prototype = jMapObjectsData->GetByBuildingIdAndLevel(data->Id, level)) {
            if (const auto sources = prototype->ExperienceSource()) {
                for (const ExperienceData& source : *sources) {
                    if (source.SourceId == ExperienceType::Placing) {
                        if (source.Value > 0) {
                            CounterInfo info;
                            info.ElementType = BalancePanelElement::Experience;
                            info.Value = source.Value;
                            jSetBalanceCounterSignal->Dispatch(info);
                        }
                        // Only the first Placing source counts, even if its value is 0 and nothing
                        // was sent.
                        break;
                    }
                }
            }
        }
    }
    if (instance.Population > 0 && jSetBalanceCounterSignal != nullptr) {
        CounterInfo info;
        info.ElementType = BalancePanelElement::Population;
        info.Value = instance.Population;
        jSetBalanceCounterSignal->Dispatch(info);
    }
    SetText(kHappiness, std::to_string(instance.Happiness), instance.Happiness > 0);
}

void BuildingPropertiesTooltip::ShowProductsList() {
    engine::GameObject* container = Part(kProductsContainer);
    const BuildingItemData* data = m_targetItemData.get();
    const std::vector<int>* products =
        data != nullptr && data->Instance != nullptr ? &data->Instance->Products : nullptr;
    if (products == nullptr || products->empty()) {
        if (container != nullptr) {
            container->SetActive(false);
        }
        return;
    }
    if (container != nullptr) {
        container->SetActive(true);
    }
    // The old icons go before new ones are made, or a refresh would stack a second icon in each
    // slot. A reference whose object is already gone is skipped.
    for (const auto& spawned : m_spawnedProducts) {
        if (engine::GameObject* object = spawned.Get()) {
            engine::Destroy(object);
        }
    }
    m_spawnedProducts.clear();
    engine::GameObject* root = Part(kProductsRoot);
    if (root == nullptr || jIconProvider == nullptr) {
        return;
    }
    // Product n goes into slot n, and the shorter list ends the loop: three slots and five
    // products show the first three. A product without an icon leaves its slot empty instead of
    // shifting the rest.
    for (std::size_t slot = 0; slot < root->ChildCount() && slot < products->size(); ++slot) {
        if (const engine::GameObject* icon = jIconProvider->GetProductView((*products)[slot])) {
            m_spawnedProducts.emplace_back(engine::Instantiate(*icon, &root->GetChild(slot)));
        }
    }
}

void BuildingPropertiesTooltip::SetPositionImmediately() {
    BuildingItem* item = m_targetItem.Get();
    if (item == nullptr) {
        return;
    }
    engine::Transform& transform = GetTransform();
    const engine::Vector3 own = transform.Position();
    // Only x follows the item. With the item at x 340, a tooltip at (100, 50, 0) moves to (340,
    // 50, 0).
    transform.SetPosition({item->GetTransform().Position().x, own.y, own.z});
}

void BuildingPropertiesTooltip::Deselect() {
    if (BuildingItem* item = m_targetItem.Get()) {
        item->IsSelected(false);
    }
}

void BuildingPropertiesTooltip::OnTouch() {
    // A press on the tooltip sets this flag in OnPointerDown. It swallows one click of the close
    // button and is cleared by it.
    if (m_ignoreTouch) {
        m_ignoreTouch = false;
        return;
    }
    if (Visible() && CanHide) {
        Deselect();
        // Deselecting the item may already have hidden the tooltip, so visibility is checked again
        // to avoid running Hide twice.
        if (Visible()) {
            Hide();
        }
    }
}

void BuildingPropertiesTooltip::OnPointerDown(const ui::PointerEventData& /*data*/) {
    m_ignoreTouch = true;
}

}  // namespace fd
