/*
 * Turns the map object handed to Show into cards and a wired question-mark button, and keeps that
 * object until the panel hides. OnShown has a fixed order: the catalogue is filtered into
 * m_allCurrentBuildings, CreatItems reads that vector to fill cards through the view, and
 * UpdateInfoButton picks a click handler from the object's interface. A click ends in ShowTip,
 * which closes this panel before opening the popup. OnHidden drops the listener, the object and
 * the vector, so the next showing starts from nothing.
 */
#include "ui/panels/buildings/InfoMergeableItemMediator.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>

#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/city/mapobjects/IMapObjectKinds.h"
#include "contracts/city/mapobjects/IMapObjectsData.h"
#include "contracts/city/mapobjects/IRockBuilding.h"
#include "contracts/citylife/IDiscoveryService.h"
#include "contracts/ui/hud/IIconProvider.h"
#include "contracts/ui/popups/TutorialTipsPopupSettings.h"
#include "core/logging/Logging.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ui/Button.h"
#include "ui/framework/widgets/ListItemWidgets.h"

namespace fd {

void InfoMergeableItemMediator::Inject(ioc::Injector& in) {
    UIMediator::Inject(in);
    in(jMapObjectsData)(jIconProvider)(jDiscoveryService)(jGameManager);
}

void InfoMergeableItemMediator::Show(const std::any& param) {
    // The pointer form of any_cast yields null on a type mismatch instead of throwing. An empty
    // param passes quietly as "no object", while a value of another type is logged; both leave
    // m_mapObject null, which the later steps have to tolerate.
    const auto* object = std::any_cast<std::shared_ptr<IMapObject>>(&param);
    if (object == nullptr && param.has_value()) {
        FD_LOG_ERROR(LoggingChannel::Ui,
                     "[InfoMergeableItemMediator] The panel is opened with a map object, not a " +
                         std::string(param.type().name()));
    }
    m_mapObject = object != nullptr ? *object : nullptr;
    UIMediator::Show(param);
}

void InfoMergeableItemMediator::OnShown() {
    UIMediator::OnShown();
    FindAllCurrentMapObjects();
    CreatItems();
    UpdateInfoButton();
}

void InfoMergeableItemMediator::OnHidden() {
    UIMediator::OnHidden();
    m_questionMark = signals::ScopedConnection();
    m_mapObject = nullptr;
    m_allCurrentBuildings.clear();
}

void InfoMergeableItemMediator::FindAllCurrentMapObjects() {
    m_allCurrentBuildings.clear();
    if (m_mapObject == nullptr) {
        return;
    }
    const int typeId = m_mapObject->ObjectTypeID().Value();
    for (const IMapObjectsData::Entry& entry : jMapObjectsData->MapObjects()) {
        // With levels 0, 1, 2 and 3 of the type in the catalogue, three entries remain, in the
        // order CreatItems relies on for its arrows.
        if (entry != nullptr && entry->Level() != 0 && entry->ObjectTypeID().Value() == typeId) {
            m_allCurrentBuildings.push_back(entry);
        }
    }
}

void InfoMergeableItemMediator::CreatItems() {
    InfoMergeableItemView* view = View();
    if (view == nullptr || m_mapObject == nullptr) {
        return;
    }
    const int current = m_mapObject->Level();
    const std::size_t count = m_allCurrentBuildings.size();
    for (std::size_t index = 0; index < count; ++index) {
        const std::shared_ptr<IMapObject>& entry = m_allCurrentBuildings[index];
        MergeableItem* card = view->AddBuildingItem();
        if (card == nullptr) {
            return;
        }
        const bool discovered = jDiscoveryService->IsDiscovered(entry->ObjectTypeID(), entry->Level());
        const bool isCurrent = entry->Level() == current;
        // Matching is by level alone, as the chain holds a single type. Should two entries share
        // the level, both cards are drawn as current and the view remembers the later one.
        if (isCurrent) {
            view->CurrentMergeableItem(card);
        }
        const int onMap = GetMapCountBuilding(entry->ObjectTypeID().Value(), entry->Level());
        // With three entries, indices 0 and 1 get an arrow and index 2 does not.
        const bool arrow = index + 1 != count;
        const ui::Sprite* sprite = jIconProvider->GetBuildingSprite(entry->Id());
        card->UpdateProductView(sprite != nullptr ? std::optional<ui::Sprite>(*sprite) : std::nullopt, onMap,
                                discovered, isCurrent, arrow);
    }
}

int InfoMergeableItemMediator::GetMapCountBuilding(int id, int level) const {
    if (m_mapObject == nullptr) {
        return 0;
    }
    // The sector to count in comes from the shown object: a nonzero SectorId is used as it is, a
    // zero one gives way to the first of SectorIds, and Global remains when that list is null or
    // empty.
    BusinessSectorsTypes sector = BusinessSectorsTypes::Global;
    if (m_mapObject->SectorId().Value() == 0) {
        const std::shared_ptr<std::vector<BusinessSectorsTypes>> sectors = m_mapObject->SectorIds();
        if (sectors != nullptr && !sectors->empty()) {
            sector = sectors->front();
        }
    } else {
        sector = static_cast<BusinessSectorsTypes>(m_mapObject->SectorId().Value());
    }
    const IGameManager::MapObjects* found = jGameManager->FindAllMapObjectsOnMapByType(sector, id);
    if (found == nullptr) {
        return 0;
    }
    return static_cast<int>(
        std::count_if(found->begin(), found->end(), [&](const std::shared_ptr<IMapObject>& object) {
            // For level 2, a found set of levels 2, 2 and 3 with one of the 2s blocked counts as
            // 1.
            return object != nullptr && !object->IsBlocked() && object->ObjectTypeID().Value() == id &&
                   object->Level() == level;
        }));
}

void InfoMergeableItemMediator::UpdateInfoButton() {
    InfoMergeableItemView* view = View();
    ui::Button* button = view != nullptr ? view->BtnQuestionMark() : nullptr;
    // Dropped before the early return, so the listener of an earlier object does not outlive a
    // call that finds no button.
    m_questionMark = signals::ScopedConnection();
    if (button == nullptr) {
        return;
    }
    // Staying null is the signal to hide the button. The casts below give null for a null object,
    // so that case ends there too, and debris without the Vehicle category does not go on to the
    // gem and rock tests.
    void (InfoMergeableItemMediator::*handler)() = nullptr;
    if (dynamic_cast<const IDebrisBuilding*>(m_mapObject.get()) != nullptr) {
        const auto categories = m_mapObject->Categories();
        if (categories != nullptr && std::find(categories->begin(), categories->end(),
                                               BuildingsCategories::Vehicle) != categories->end()) {
            handler = &InfoMergeableItemMediator::OnCarsButtonQuestionMarkClick;
        }
    } else if (dynamic_cast<const IGemBuilding*>(m_mapObject.get()) != nullptr) {
        handler = &InfoMergeableItemMediator::OnKeysButtonQuestionMarkClick;
    } else if (dynamic_cast<const IRockBuilding*>(m_mapObject.get()) != nullptr) {
        handler = &InfoMergeableItemMediator::OnDecoButtonQuestionMarkClick;
    }
    button->GetGameObject().SetActive(handler != nullptr);
    if (handler != nullptr) {
        m_questionMark = button->OnClick().AddListener([this, handler] { (this->*handler)(); });
    }
}

void InfoMergeableItemMediator::ShowTip(int tip) {
    // Hiding comes first, so the tip replaces the panel. The tip arrives by value, so nothing here
    // depends on m_mapObject, which OnHidden resets.
    Hide();
    jPopupManager->Show(std::make_shared<TutorialTipsPopupSettings>(static_cast<TutorialTipType>(tip)),
                        nullptr);
}

void InfoMergeableItemMediator::OnCarsButtonQuestionMarkClick() {
    ShowTip(static_cast<int>(TutorialTipType::HighwaysBricksCars));
}

void InfoMergeableItemMediator::OnKeysButtonQuestionMarkClick() {
    ShowTip(static_cast<int>(TutorialTipType::Keys));
}

void InfoMergeableItemMediator::OnDecoButtonQuestionMarkClick() {
    ShowTip(static_cast<int>(TutorialTipType::PlatformsDeco));
}

}  // namespace fd
