#include "ui/hud/worldspace/ConstructionProgressBar.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "city/mapobjects/Mergeable.h"
#include "city/mapobjects/generators/CharacterMapObject.h"
#include "contracts/camera/IGameCamera.h"
#include "contracts/camera/InputLayerSignals.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/map/IBuildingService.h"
#include "contracts/city/map/IConstructionController.h"
#include "contracts/city/mapobjects/IMapBuilding.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/citylife/IBuildingAttentionsController.h"
#include "contracts/citylife/IMapCharacterView.h"
#include "contracts/roads/IRoadConstructorContext.h"
#include "contracts/ui/framework/IUIManager.h"
#include "contracts/ui/framework/UiColors.h"
#include "core/clock/ITimer.h"
#include "core/clock/ServerTimeTickSignal.h"
#include "core/logging/Logging.h"
#include "core/utilities/UiUtilities.h"
#include "platform/assets/TemplateRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiQueries.h"
#include "ui/framework/widgets/LabelWidgets.h"
#include "ui/framework/widgets/MapObjectLooker.h"
#include "views/mapobjects/MapObjectView.h"

namespace fd {

namespace {

template <typename T>
T* PartOf(const engine::GameObject& root, const char* name) {
    engine::GameObject* part = ui::FindDescendant(const_cast<engine::GameObject&>(root), name);
    return part != nullptr ? part->GetComponent<T>() : nullptr;
}

std::string UpperCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

}  // namespace

ConstructionProgressBar::ConstructionProgressBar(const ConstructionProgressBar& other)
    : CloneableComponent(other), IConstructionProgressBar(other), IPoolable(other) {}

void ConstructionProgressBar::Inject(ioc::Injector& in) {
    ioc::View::Inject(in);
    in(jServerTimeTickSignal)(jSignalOnFastFinishButtonActivated)
        .IfBound(jConstructionController)
        .IfBound(jRoadConstructorContext)
        .IfBound(jUIManager)
        .IfBound(jAttentionsController)
        .IfBound(jSignalOnMapMovedUnderTouch)
        .IfBound(jGameCamera)
        .IfBound(jBuildingService);
}

void ConstructionProgressBar::Awake() {
    ioc::View::Awake();
    if (engine::GameObject* button = SpeedUpButton()) {
        if (auto* click = button->GetComponent<ui::Button>()) {
            m_speedUpClick = click->OnClick().AddListener([this] { OnSpeedUp(); });
        }
    }
}

MapObjectLooker* ConstructionProgressBar::Looker() const {
    return GetGameObject().GetComponent<MapObjectLooker>();
}

MapObjectView* ConstructionProgressBar::Target() const {
    const MapObjectLooker* looker = Looker();
    return looker != nullptr ? looker->Target() : nullptr;
}

engine::GameObject* ConstructionProgressBar::SpeedUpButton() const {
    return ui::FindDescendant(GetGameObject(), kSpeedUpButton);
}

PriceButton* ConstructionProgressBar::SpeedUpPriceButton() const {
    engine::GameObject* button = SpeedUpButton();
    return button != nullptr ? button->GetComponent<PriceButton>() : nullptr;
}

void ConstructionProgressBar::StartTiming(MapObjectView& view) {
    MapObjectLooker* looker = Looker();
    if (looker != nullptr) {
        looker->SetTarget(&view);
        if (dynamic_cast<const IMapCharacterView*>(&view) != nullptr) {
            looker->TargetCustomOffset({0.4f, 0.61f, 0.6f});
        }
    }
    const std::shared_ptr<IMapObject> model = view.MapObjectModel();
    if (auto* label = PartOf<ui::Label>(GetGameObject(), kNameLabel)) {
        label->SetText(model != nullptr ? UpperCase(model->GetName()) : std::string());
    }
    m_duration = 0;
    if (model != nullptr) {
        // Mergeables and characters carry their own full time; other buildings take it from their
        // type's instance table.
        const auto* building = dynamic_cast<const IMapBuilding*>(model.get());
        const bool ownTime = dynamic_cast<const Mergeable*>(model.get()) != nullptr ||
                             dynamic_cast<const CharacterMapObject*>(model.get()) != nullptr;
        if (ownTime && building != nullptr) {
            m_duration = building->MaxConstructionTime();
        } else if (jBuildingService != nullptr) {
            // The time of the level being built (the next one while upgrading).
            m_duration = jBuildingService->GetBuildingConstructionTime(model->MapID());
        }
        if (m_duration <= 0 && building != nullptr) {
            // No table entry: the building's own full time.
            m_duration = building->MaxConstructionTime();
        }
    }
    m_cachedTimeLeft = -1;
    UpdateView();
}

bool ConstructionProgressBar::IsPlacing() const {
    const bool building = jConstructionController != nullptr && jConstructionController->IsBuildModeEnabled();
    const bool roads =
        (jConstructionController != nullptr && jConstructionController->IsRoadBuildingMode()) ||
        (jRoadConstructorContext != nullptr && jRoadConstructorContext->AreWeDrawingTiles());
    return building || roads;
}

void ConstructionProgressBar::SetProgressBarVisibility(bool visible) {
    if (visible == m_partsVisible) {
        return;
    }
    m_partsVisible = visible;
    for (const char* name : {kBackgroundImage, kFillImage, kTimeLabel}) {
        if (engine::GameObject* part = ui::FindDescendant(GetGameObject(), name)) {
            part->SetActive(visible);
        }
    }
    if (!visible && IsSpeedUpButtonActive()) {
        TurnSpeedUpButton(false);
    }
}

void ConstructionProgressBar::SetFill(float amount) {
    if (auto* image = PartOf<ui::Image>(GetGameObject(), kFillImage)) {
        image->SetFillAmount(amount);
    }
}

float ConstructionProgressBar::FillAmount() const {
    const auto* image = PartOf<ui::Image>(GetGameObject(), kFillImage);
    return image != nullptr ? image->FillAmount() : 0.0f;
}

std::string ConstructionProgressBar::TimeText() const {
    const auto* label = PartOf<ui::Label>(GetGameObject(), kTimeLabel);
    return label != nullptr ? std::string(label->Text()) : std::string();
}

void ConstructionProgressBar::UpdateView() {
    const MapObjectView* target = Target();
    const std::shared_ptr<IMapObject> model = target != nullptr ? target->MapObjectModel() : nullptr;
    if (model == nullptr) {
        return;
    }
    SetProgressBarVisibility(!IsPlacing());
    const int constructTime = model->CurrentConstructTime();
    const int timerTime = model->CurrentTimerTime();
    if (m_cachedTimeLeft != constructTime || m_cachedTimeLeft != timerTime) {
        const int left = model->IsTimerFinished() ? constructTime : timerTime;
        if (left != m_cachedTimeLeft) {
            m_cachedTimeLeft = left;
            if (auto* label = PartOf<ui::Label>(GetGameObject(), kTimeLabel)) {
                label->SetText(UiUtilities::GetFormattedTimeFromSecondsShorted(std::max(0, left)));
            }
            // A duration that is not known shows the bar full rather than a ratio of nothing.
            const float done = m_duration > 0
                                   ? static_cast<float>(m_duration - left) / static_cast<float>(m_duration)
                                   : 1.0f;
            SetFill(std::clamp(done, 0.0f, 1.0f));
        }
    }
    if (IsSpeedUpButtonActive() && m_cachedPrice != 0) {
        if (const auto* building = dynamic_cast<const IMapBuilding*>(model.get())) {
            m_cachedPrice = GetSkipPrice(*building);
            if (PriceButton* price = SpeedUpPriceButton()) {
                price->Price(m_cachedPrice);
            }
        }
    }
}

int ConstructionProgressBar::GetSkipPrice(const IMapBuilding& /*building*/) {
    return 0;
}

void ConstructionProgressBar::OnSpeedUp() {
    const MapObjectView* target = Target();
    const std::shared_ptr<IMapObject> model = target != nullptr ? target->MapObjectModel() : nullptr;
    auto* building = dynamic_cast<IMapBuilding*>(model.get());
    if (building == nullptr) {
        return;
    }
    FD_LOG(LoggingChannel::Ui, "[ConstructionProgressBar] Speed-up of map object " + model->GetMapIDString());
    building->SkipConstructionTimer();
}

void ConstructionProgressBar::Show() {
    m_shown = true;
    m_cachedPrice = -1;
    // The fill starts empty; the next tick reads the time again.
    m_cachedTimeLeft = -1;
    GetGameObject().SetActive(true);
    m_tick = jServerTimeTickSignal->AddListener([this](std::int64_t /*now*/) { UpdateView(); });
    SetFill(0.0f);
}

void ConstructionProgressBar::Hide() {
    if (!m_shown) {
        return;
    }
    m_shown = false;
    if (IsSpeedUpButtonActive()) {
        TurnSpeedUpButton(false);
    }
    m_tick = signals::ScopedConnection();
    GetGameObject().SetActive(false);
}

void ConstructionProgressBar::TurnSpeedUpButton(bool enable) {
    engine::GameObject* button = SpeedUpButton();
    if (button == nullptr) {
        return;
    }
    MapObjectView* target = Target();
    const std::shared_ptr<IMapObject> model = target != nullptr ? target->MapObjectModel() : nullptr;
    if (enable && model != nullptr) {
        if (jGameCamera != nullptr) {
            jGameCamera->FocusOnMapObject(model, std::nullopt, true);
        }
        // The touch that asked for the button is no tap on the city.
        if (jSignalOnMapMovedUnderTouch != nullptr) {
            jSignalOnMapMovedUnderTouch->Dispatch();
        }
    }
    if (jAttentionsController != nullptr) {
        jAttentionsController->SetActiveAttentions(!enable);
    }
    button->SetActive(enable);
    if (engine::GameObject* name = ui::FindDescendant(GetGameObject(), kNameLabel)) {
        name->SetActive(enable);
    }
    if (!enable) {
        return;
    }
    FD_LOG(LoggingChannel::Ui,
           "[ConstructionProgressBar] Skip button shown over map object " +
               (model != nullptr ? std::to_string(model->MapID().Value()) : std::string("-")));
    // In front of the other bars.
    GetGameObject().SetSiblingIndex(
        GetGameObject().Parent() != nullptr ? GetGameObject().Parent()->ChildCount() : 0);
    jSignalOnFastFinishButtonActivated->Dispatch(target);
    if (const auto* building = dynamic_cast<const IMapBuilding*>(model.get())) {
        m_cachedPrice = GetSkipPrice(*building);
        if (PriceButton* price = SpeedUpPriceButton()) {
            price->Price(m_cachedPrice);
        }
        if (auto* label = PartOf<ui::Label>(GetGameObject(), kNameLabel)) {
            label->SetText(UpperCase(model->GetName()));
        }
    }
}

void ConstructionProgressBar::TrySetActiveSkipButton() {
    if (IsPlacing()) {
        return;
    }
    if (jUIManager != nullptr) {
        jUIManager->HideAll(false);
    }
    TurnSpeedUpButton(true);
}

bool ConstructionProgressBar::IsSpeedUpButtonActive() const {
    const engine::GameObject* button = SpeedUpButton();
    return button != nullptr && button->ActiveSelf();
}

void ConstructionProgressBar::FreeObject() {
    if (m_free) {
        // The action may drop itself (a pool's way back); keep it for the call.
        const std::function<void(ConstructionProgressBar&)> free = m_free;
        free(*this);
    } else {
        Restore();
    }
}

void ConstructionProgressBar::Retain() {
    m_retained = true;
    SetFill(0.0f);
    GetGameObject().SetActive(true);
}

void ConstructionProgressBar::Release() {
    m_retained = false;
}

void ConstructionProgressBar::Restore() {
    // A bar freed while its button shows gives the gift bubbles back first.
    if (IsSpeedUpButtonActive()) {
        TurnSpeedUpButton(false);
    }
    if (MapObjectLooker* looker = Looker()) {
        looker->SetTarget(nullptr);
        looker->TargetCustomOffset({0.0f, 0.0f, 0.0f});
    }
    m_shown = true;  // Hide always switches the bar off here
    Hide();
    m_shown = false;
    m_cachedTimeLeft = -1;
    m_duration = 0;
    SetProgressBarVisibility(true);
}

void RegisterConstructionProgressBarTemplate(assets::TemplateRegistry& registry) {
    if (registry.Has(ConstructionProgressBar::kTemplateName)) {
        return;
    }
    registry.Register(ConstructionProgressBar::kTemplateName, [](engine::GameObject& root) {
        root.AddComponent<ui::RectTransform>().SetSizeDelta({240.0f, 72.0f});
        root.AddComponent<ConstructionProgressBar>();
        root.AddComponent<MapObjectLooker>();
        engine::GameObject& background = root.CreateChild(ConstructionProgressBar::kBackgroundImage);
        auto& backRect = background.AddComponent<ui::RectTransform>();
        backRect.SetSizeDelta({240.0f, 34.0f});
        backRect.SetAnchoredPosition({0.0f, -16.0f});
        auto& back = background.AddComponent<ui::Image>();
        back.SetColor({0.12f, 0.14f, 0.18f, 0.9f});
        back.SetRaycastTarget(false);
        engine::GameObject& fill = root.CreateChild(ConstructionProgressBar::kFillImage);
        auto& fillRect = fill.AddComponent<ui::RectTransform>();
        fillRect.SetSizeDelta({232.0f, 26.0f});
        fillRect.SetAnchoredPosition({0.0f, -16.0f});
        auto& image = fill.AddComponent<ui::Image>();
        image.SetType(ui::ImageType::Filled);
        image.SetFillMethod(ui::FillMethod::Horizontal);
        image.SetFillAmount(0.0f);
        image.SetColor({0.3f, 0.72f, 0.3f, 1.0f});
        image.SetRaycastTarget(false);
        engine::GameObject& time = root.CreateChild(ConstructionProgressBar::kTimeLabel);
        auto& timeRect = time.AddComponent<ui::RectTransform>();
        timeRect.SetSizeDelta({232.0f, 30.0f});
        timeRect.SetAnchoredPosition({0.0f, -16.0f});
        auto& timeLabel = time.AddComponent<ui::TextLabel>();
        timeLabel.SetRaycastTarget(false);
        engine::GameObject& name = root.CreateChild(ConstructionProgressBar::kNameLabel);
        auto& nameRect = name.AddComponent<ui::RectTransform>();
        nameRect.SetSizeDelta({240.0f, 34.0f});
        nameRect.SetAnchoredPosition({0.0f, 20.0f});
        name.AddComponent<ui::TextLabel>().SetRaycastTarget(false);
        engine::GameObject& button = root.CreateChild(ConstructionProgressBar::kSpeedUpButton);
        button.AddComponent<ui::RectTransform>().SetSizeDelta({140.0f, 56.0f});
        button.AddComponent<ui::Image>().SetColor(ui_colors::kButton);
        button.AddComponent<ui::Button>();
        engine::GameObject& price = button.CreateChild(ConstructionProgressBar::kPriceLabel);
        price.AddComponent<ui::RectTransform>().SetSizeDelta({130.0f, 48.0f});
        auto& priceLabel = price.AddComponent<ui::TextLabel>();
        priceLabel.SetRaycastTarget(false);
        button.AddComponent<PriceButton>().PriceLabel(&priceLabel);
        button.SetActive(false);
    });
}

}  // namespace fd
