/*
 * Fills the shared header with a building's title, level, next-level status and upgrade price. The
 * signal listener and UpdateUiPiece both end in Refresh, which asks the map objects data for the
 * next level's entry, picks the texts from it and goes on to UpdatePrice when there is such an
 * entry. SetTitle runs before the texts are set and hides the subtitle, so Refresh has to switch
 * it on again. The colour read in Start is the base of each title fade, and the kept routine
 * handle lets a new title replace an unfinished fade.
 */
#include "ui/panels/HeaderUIPiece.h"

#include <cstdlib>
#include <utility>

#include "contracts/city/mapobjects/ICastleBuilding.h"
#include "contracts/city/mapobjects/IMapBuilding.h"
#include "contracts/city/mapobjects/IMapObjectCatalogue.h"
#include "contracts/city/mapobjects/IMapObjectsData.h"
#include "contracts/data/conditions/ConditionData.h"
#include "contracts/ui/framework/UIPieceSignals.h"
#include "contracts/ui/hud/IIconProvider.h"
#include "contracts/ui/popups/IPopupManager.h"
#include "contracts/ui/popups/TutorialTipsPopupSettings.h"
#include "core/localization/CompositeFormat.h"
#include "core/logging/Logging.h"
#include "platform/engine/Engine.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/localization/TranslationTable.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiQueries.h"
#include "player/IPlayerResources.h"
#include "ui/framework/widgets/RewardsContainer.h"
#include "vocabulary/Price.h"

namespace fd {

namespace {

// Compared with the numeric value of a condition's ConditionType in Refresh, so it must stay equal
// to that enumerator.
constexpr int kUserLevelAchived = 1;

// A template that fails to format comes back as it is, so its placeholders show instead of an
// empty label.
std::string HeaderFormat(const std::string& format, std::initializer_list<FormatArg> args) {
    const std::span<const FormatArg> list(args.begin(), args.size());
    Result<std::string> formatted = CompositeFormat(format, list);
    return formatted.Ok() ? formatted.Value() : format;
}

// A missing object and an object without a label both give null, which the callers take as nothing
// to do.
ui::Label* HeaderLabelAt(engine::GameObject& root, std::string_view path) {
    engine::GameObject* object = ui::FindDescendant(root, path);
    return object != nullptr ? object->GetComponent<ui::Label>() : nullptr;
}

void HeaderSetText(engine::GameObject& root, std::string_view path, std::string_view text) {
    if (ui::Label* label = HeaderLabelAt(root, path)) {
        label->SetText(text);
    }
}

void HeaderSetActive(engine::GameObject& root, std::string_view path, bool active) {
    if (engine::GameObject* object = ui::FindDescendant(root, path)) {
        object->SetActive(active);
    }
}

}  // namespace

void HeaderUIPiece::Inject(ioc::Injector& in) {
    UIPiece<IUsesHeaderUIPiece>::Inject(in);
    // The last two stay null when nothing is bound to them, so their uses check first; the other
    // four are used unchecked.
    in(jSignalShowUIPiece)(jMapObjectsData)(jPlayerResources)(jTranslationTable)
        .IfBound(jIconProvider)(jPopupManager);
}

std::string HeaderUIPiece::Term(std::string_view term) const {
    // A term without a translation shows as itself rather than as nothing.
    return jTranslationTable->GetTranslation(term).value_or(std::string(term));
}

void HeaderUIPiece::Start() {
    // Dropping the old connections first keeps a repeated Start from refreshing twice per signal.
    m_listeners.DisconnectAll();
    m_listeners += jSignalShowUIPiece->AddListener(
        [this](const std::shared_ptr<IMapBuilding>& building) { UpdateLocalization(building); });
    // Must be read while the title has its resting colour: SetTitle and the fade write this value
    // back. Without a title label it stays opaque white.
    if (ui::Label* title = HeaderLabelAt(GetGameObject(), kTitle)) {
        m_baseColor = title->GetColor();
    }
    if (engine::GameObject* info = ui::FindDescendant(GetGameObject(), kInfoButton)) {
        if (auto* button = info->GetComponent<ui::Button>()) {
            m_listeners += button->OnClick().AddListener([this] {
                if (jPopupManager != nullptr) {
                    jPopupManager->Show(
                        std::make_shared<TutorialTipsPopupSettings>(TutorialTipType::PlatformsDeco), nullptr);
                }
            });
        }
    }
    UIPiece<IUsesHeaderUIPiece>::Start();
}

void HeaderUIPiece::OnDestroy() {
    // The listeners capture this, so they must be gone before the piece is.
    m_listeners.DisconnectAll();
    UIPiece<IUsesHeaderUIPiece>::OnDestroy();
}

// A null building leaves the header showing the previous one.
void HeaderUIPiece::UpdateUiPiece(UIPanelView* /*panel*/, IMapBuilding* building) {
    if (building != nullptr) {
        Refresh(*building);
    }
}

void HeaderUIPiece::UpdateLocalization(const std::shared_ptr<IMapBuilding>& building) {
    if (building != nullptr) {
        Refresh(*building);
    }
}

void HeaderUIPiece::Refresh(IMapBuilding& building) {
    if (dynamic_cast<ICastleBuilding*>(&building) != nullptr) {
        return;
    }
    engine::GameObject& root = GetGameObject();
    // This also hides the subtitle; both branches below switch it on again.
    SetTitle(building.Name());
    HeaderSetText(root, kLevel, std::to_string(building.Level()));
    // Any catalogue entry of the next level counts: houses rise by upgrades, not merges, and are
    // no mergeable entries, yet their next level is no last level.
    const std::shared_ptr<IMapObject> next = jMapObjectsData->GetNextBuildingLevelData<IMapObject>(building);
    // The level texts below start at 1, so a building of level 0 reads as level 1 there, while the
    // level label above shows the raw 0.
    const int shownLevel = building.Level() < 1 ? 1 : building.Level();
    if (next == nullptr) {
        HeaderSetActive(root, kSubtitle, true);
        HeaderSetText(root, kSubtitle, HeaderFormat(Term(kLevelMax), {building.Level()}));
        HeaderSetText(root, kDescription, Term(kLevelStatusComplete));
        // A price icon spawned earlier stays under the hidden block until UpdatePrice next
        // replaces it.
        HeaderSetActive(root, kRequiredProducts, false);
        return;
    }
    std::string subtitle;
    std::string description;
    auto* nextBuilding = dynamic_cast<IMapBuilding*>(next.get());
    auto* catalogue = dynamic_cast<IMapObjectCatalogue*>(next.get());
    // Points into the entry held by next, which therefore has to stay in scope until the texts are
    // built.
    const ConditionData* playerLevel = nullptr;
    // Only a lone condition counts: one group holding one condition of the player-level type. With
    // two conditions, even if one is a player level, the general text of the last branch is used.
    if (catalogue != nullptr && catalogue->ConditionGroup().size() == 1 &&
        catalogue->ConditionGroup()[0].ConditionData.size() == 1 &&
        static_cast<int>(catalogue->ConditionGroup()[0].ConditionData[0].ConditionType) ==
            kUserLevelAchived) {
        playerLevel = &catalogue->ConditionGroup()[0].ConditionData[0];
    }
    // Discoverable is tested first, so such a next level gets the merge text even when it also has
    // a player-level condition.
    if (nextBuilding != nullptr && nextBuilding->Discoverable()) {
        subtitle = HeaderFormat(Term(kLevel_), {shownLevel});
        description = Term(kLevelStatusMerge);
    } else if (playerLevel != nullptr) {
        int level = 0;
        const std::string text =
            playerLevel->ServerParams.empty() ? std::string() : playerLevel->ServerParams[0].KeyValue;
        char* end = nullptr;
        const long parsed = std::strtol(text.c_str(), &end, 10);
        // strtol leaves end at the first character it can't use, so "12" passes and "12a" is
        // refused. Empty text needs its own test, because there end already points at the
        // terminator.
        if (text.empty() || end == nullptr || *end != '\0') {
            FD_LOG_ERROR(LoggingChannel::Ui,
                         "[HeaderUIPiece] The player-level condition of the next level of " +
                             building.GetMapIDString() + " holds no number: \"" + text + "\"");
        } else {
            level = static_cast<int>(parsed);
        }
        subtitle = HeaderFormat(Term(kByPlayerLevel), {shownLevel});
        // The parameter is one below the level shown: "4" reads as 5, and a parameter that could
        // not be parsed reads as 1.
        description = HeaderFormat(Term(kByPlayerLevelDescription), {level + 1});
    } else {
        subtitle = HeaderFormat(Term(kCurrentLevelMax), {shownLevel});
        description = Term(kCurrentLevelMaxDescription);
    }
    HeaderSetActive(root, kSubtitle, true);
    HeaderSetActive(root, kDescription, true);
    HeaderSetText(root, kSubtitle, subtitle);
    HeaderSetText(root, kDescription, description);
    UpdatePrice(building);
}

// Looks the next level up again, this time as a building. An entry that is none, or one without a
// price, hides the whole block; otherwise the amount shows even when no icon can be made.
void HeaderUIPiece::UpdatePrice(IMapBuilding& building) {
    engine::GameObject& root = GetGameObject();
    const std::shared_ptr<IMapBuilding> next =
        jMapObjectsData->GetNextBuildingLevelData<IMapBuilding>(building);
    if (next == nullptr || next->CostPrice().PriceType == PriceType::None) {
        HeaderSetActive(root, kRequiredProducts, false);
        return;
    }
    const Price& price = next->CostPrice();
    const int id = jPlayerResources->GetCurrencyIdByPrice(price);
    const int have = jPlayerResources->GetProductCount(Id<Product>(id));
    const int need = price.GetPriceValue();
    // The icon is made anew on each priced refresh, so the old one must go first or icons would
    // pile up under the root.
    if (engine::GameObject* icon = m_spawnedProduct.Get()) {
        engine::Destroy(icon);
    }
    m_spawnedProduct.Reset();
    const RewardsContainer* icons = jIconProvider != nullptr ? jIconProvider->Rewards() : nullptr;
    engine::GameObject* iconRoot = ui::FindDescendant(root, kProductsRoot);
    if (icons != nullptr && iconRoot != nullptr) {
        if (const engine::GameObject* icon = icons->GetView(price)) {
            m_spawnedProduct = engine::Instantiate(*icon, iconRoot);
        }
    }
    // With 3 owned and a price of 10 this reads "3/10"; the owned count is not capped at the
    // price.
    HeaderSetText(root, kAmount, std::to_string(have) + "/" + std::to_string(need));
    HeaderSetActive(root, kRequiredProducts, true);
}

void HeaderUIPiece::SetTitle(const std::string& title) {
    if (m_titleAnimation.IsRunning()) {
        StopRoutine(m_titleAnimation);
    }
    if (ui::Label* label = HeaderLabelAt(GetGameObject(), kTitle)) {
        // A fade stopped halfway leaves the label partly transparent, so the full colour is
        // restored before the next text.
        label->SetColor(m_baseColor);
    }
    HeaderSetActive(GetGameObject(), kSubtitle, false);
    // The fade is started only on an active object; otherwise the title is set at once.
    if (GetGameObject().ActiveInHierarchy()) {
        m_titleAnimation = StartRoutine(ChangeTextAnimation(title));
    } else {
        HeaderSetText(GetGameObject(), kTitle, title);
    }
}

// The text is taken by value because the routine outlives the call that starts it; a reference
// could dangle after the first wait.
engine::Routine HeaderUIPiece::ChangeTextAnimation(std::string text) {
    const float half = _textAnimHalfTime;
    const auto alpha = [this](float value) {
        if (ui::Label* label = HeaderLabelAt(GetGameObject(), kTitle)) {
            engine::Color color = m_baseColor;
            color.a = value;
            label->SetColor(color);
        }
    };
    const auto frameTime = [this] {
        const engine::Engine* engine = GetEngine();
        // Without an engine a frame counts as a full second, which ends the default fade in one
        // step; zero would keep the loops running forever.
        return engine != nullptr ? engine->Time().deltaTime : 1.0f;
    };
    // With a half time of 0.1 and frames of 0.04 the alpha goes 0.6, 0.2, -0.2, and back through
    // 0.4, 0.8, 1.2. A half time of zero skips both loops, so nothing is divided by it and the
    // text changes at once.
    for (float elapsed = 0.0f; elapsed < half;) {
        elapsed += frameTime();
        alpha(1.0f - elapsed / half);
        co_await engine::NextFrame{};
    }
    HeaderSetText(GetGameObject(), kTitle, text);
    for (float elapsed = 0.0f; elapsed < half;) {
        elapsed += frameTime();
        alpha(elapsed / half);
        co_await engine::NextFrame{};
    }
    // Settles the overshoot of the last step, and gives back a base alpha other than 1.
    alpha(m_baseColor.a);
}

engine::Routine HeaderUIPiece::HideRoutine() {
    // The base hiding runs as its own routine and is polled each frame, so the title is still
    // there while it runs.
    const engine::RoutineHandle hiding = StartRoutine(UIPiece<IUsesHeaderUIPiece>::HideRoutine());
    while (hiding.IsRunning()) {
        co_await engine::NextFrame{};
    }
    // A panel may have taken the header over during the hiding; the title is cleared only if
    // nobody uses it and the object is off.
    if (Usage().empty() && !GetGameObject().ActiveSelf()) {
        HeaderSetText(GetGameObject(), kTitle, "");
    }
}

}  // namespace fd
