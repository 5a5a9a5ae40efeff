#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/Color.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/signals/Signal.h"
#include "ui/framework/UIPiece.h"
#include "ui/panels/UIPieceMarkers.h"

namespace fd::localization {
class TranslationTable;
}

namespace fd {

class IIconProvider;
class IMapObjectsData;
class IPlayerResources;
class IPopupManager;
class SignalShowUIPiece;

// The header lent to the panels that use it: the building's title (faded out and in to a new
// one), its level and the status of its next level with the price of it ("have/need" beside the
// price's icon). It follows the last building announced by SignalShowUIPiece or handed over by
// the piece manager, whether or not a panel uses it then; a castle never changes it. A condition
// parameter that is no number is logged once naming the building and counts as level 0. Parts
// found by name: the labels "Title", "Level", "Subtitle", "Description", the price block
// "RequiredProducts" with its label "Amount" and its icon's place "ProductsRoot", the optional
// button "InfoButton" (the platform tips). Main thread only.
class HeaderUIPiece final : public engine::CloneableComponent<HeaderUIPiece, UIPiece<IUsesHeaderUIPiece>> {
public:
    static constexpr std::string_view kTitle = "Title";
    static constexpr std::string_view kLevel = "Level";
    static constexpr std::string_view kSubtitle = "Subtitle";
    static constexpr std::string_view kDescription = "Description";
    static constexpr std::string_view kRequiredProducts = "RequiredProducts";
    static constexpr std::string_view kAmount = "RequiredProducts/Amount";
    static constexpr std::string_view kProductsRoot = "RequiredProducts/ProductsRoot";
    static constexpr std::string_view kInfoButton = "InfoButton";

    static constexpr std::string_view kLevelMax = "UICommon/UI_LEVEL_MAX";
    static constexpr std::string_view kLevelStatusComplete = "UICommon/UI_LEVEL_STATUS_COMPLETE";
    static constexpr std::string_view kLevel_ = "UICommon/UI_LEVEL";
    static constexpr std::string_view kLevelStatusMerge = "UICommon/UI_LEVEL_STATUS_MERGE";
    static constexpr std::string_view kByPlayerLevel = "UICommon/UI_CURRENT_LEVEL_MAX_BY_PLAYER_LEVEL";
    static constexpr std::string_view kByPlayerLevelDescription =
        "UICommon/UI_CURRENT_LEVEL_MAX_BY_PLAYER_LEVEL_DESCRIPTION";
    // The key as the translation table holds it: a blank before "_", Cyrillic "М" and "А".
    static constexpr std::string_view kCurrentLevelMax = "UICommon/UI_CURRENT_LEVEL _\u041C\u0410X";
    static constexpr std::string_view kCurrentLevelMaxDescription =
        "UICommon/UI_CURRENT_LEVEL_MAX_DESCRIPTION";

    HeaderUIPiece() = default;
    HeaderUIPiece(const HeaderUIPiece& other) : CloneableComponent(other) {}

    void Inject(ioc::Injector& in) override;
    SignalShowUIPiece* jSignalShowUIPiece = nullptr;
    IMapObjectsData* jMapObjectsData = nullptr;
    IPlayerResources* jPlayerResources = nullptr;
    localization::TranslationTable* jTranslationTable = nullptr;
    // When bound: without it no price icon shows.
    IIconProvider* jIconProvider = nullptr;
    IPopupManager* jPopupManager = nullptr;

    void UpdateUiPiece(UIPanelView* panel, IMapBuilding* building) override;
    void UpdateLocalization(const std::shared_ptr<IMapBuilding>& building);

    // Seconds of each half of the title's fade.
    float _textAnimHalfTime = 0.1f;

protected:
    void Start() override;
    void OnDestroy() override;
    void RegisterPanel(IUsesHeaderUIPiece* /*panel*/) override {}
    void UnregisterPanel(IUsesHeaderUIPiece* /*panel*/) override {}
    engine::Routine HideRoutine() override;

private:
    void Refresh(IMapBuilding& building);
    void SetTitle(const std::string& title);
    void UpdatePrice(IMapBuilding& building);
    engine::Routine ChangeTextAnimation(std::string text);
    std::string Term(std::string_view term) const;

    engine::Color m_baseColor{1.0f, 1.0f, 1.0f, 1.0f};
    engine::RoutineHandle m_titleAnimation;
    engine::ObjectRef<engine::GameObject> m_spawnedProduct;
    signals::ConnectionGroup m_listeners;
};

}  // namespace fd
