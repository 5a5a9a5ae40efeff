/*
 * Shows a service building's name and population, greys the map while the panel is open and leads
 * to the upgrade window. The view fills its two labels in Initialize and empties them in Hide. The
 * mediator wires the upgrade button and the tap listener once the panel is shown, and takes back
 * the listener and, where edit mode allows, the grey on hiding. The binds function joins the
 * mediator to the UI container and adds a template when none is registered.
 */
#include "ui/panels/EntertainmentPanelMediator.h"

#include <algorithm>
#include <any>
#include <cctype>
#include <string>

#include "contracts/camera/InputLayerSignals.h"
#include "contracts/city/map/IEditModeService.h"
#include "contracts/ui/framework/UISignals.h"
#include "contracts/ui/framework/UiColors.h"
#include "contracts/ui/panels/IUpgradeWithProductsPanelView.h"
#include "core/sound/ISoundManager.h"
#include "core/sound/SoundChannel.h"
#include "platform/assets/TemplateRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/Context.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ioc/MediationBinder.h"
#include "platform/ioc/TypeName.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiQueries.h"
#include "ui/framework/PanelTemplateParts.h"
#include "ui/framework/UIMediatorContainer.h"
#include "ui/panels/items/BuildingHeaderViews.h"

namespace fd {

namespace {

// A missing part or one without a label is passed over silently, so a template may leave either
// text out.
void EntertainmentSetTextAt(engine::GameObject& root, std::string_view path, std::string_view text) {
    engine::GameObject* object = ui::FindDescendant(root, path);
    if (auto* label = object != nullptr ? object->GetComponent<ui::Label>() : nullptr) {
        label->SetText(text);
    }
}

}  // namespace

void EntertaimentPanelView::Initialize(const std::any& param) {
    BuildingPanelView<IServiceBuildingMapObject>::Initialize(param);
    const std::shared_ptr<IServiceBuildingMapObject> building = TargetBuilding();
    std::string name = building != nullptr ? building->Name() : std::string();
    // toupper is undefined for negative values, so each byte passes through unsigned char first.
    // The conversion goes byte by byte: "park" becomes "PARK", and under the C locale bytes
    // outside a to z stay as they are.
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    EntertainmentSetTextAt(GetGameObject(), kName, name);
    EntertainmentSetTextAt(GetGameObject(), kPopulation,
                           building != nullptr ? std::to_string(building->PopulationLimited()) : "");
}

void EntertaimentPanelView::Hide() {
    // The texts are emptied before the base hides the panel, so the next opening does not start
    // with the previous building's name.
    EntertainmentSetTextAt(GetGameObject(), kName, "");
    EntertainmentSetTextAt(GetGameObject(), kPopulation, "");
    BuildingPanelView<IServiceBuildingMapObject>::Hide();
}

void EntertaimentPanelView::OnEnable() {
    BuildingPanelView<IServiceBuildingMapObject>::OnEnable();
    engine::GameObject* exit = ui::FindDescendant(GetGameObject(), kExitButton);
    if (auto* button = exit != nullptr ? exit->GetComponent<ui::Button>() : nullptr) {
        m_exit = button->OnClick().AddListener([this] { Hide(); });
    }
}

void EntertaimentPanelView::OnDisable() {
    m_exit.Disconnect();
    BuildingPanelView<IServiceBuildingMapObject>::OnDisable();
}

void EntertainmentPanelMediator::Inject(ioc::Injector& in) {
    BuildingPanelMediator::Inject(in);
    in(jSignalOnNonPlayableBuildTap)(jEditModeService)(jSoundManager);
}

void EntertainmentPanelMediator::OnShown() {
    BuildingPanelMediator::OnShown();
    m_nonPlayableTap =
        jSignalOnNonPlayableBuildTap->AddListener([this](NonPlayableBuildingView*) { Hide(); });
    SetGrayscaleMode(true);
    jSoundManager->Play(SfxSoundTypes::HospitalOpen, SoundChannel::SoundFX);
    if (EntertaimentPanelView* view = View()) {
        engine::GameObject* part =
            ui::FindDescendant(view->GetGameObject(), EntertaimentPanelView::kUpgradeButton);
        if (auto* upgrade = part != nullptr ? part->GetComponent<BuildingUpgradeButtonView>() : nullptr) {
            // The button is wired here and not in the view because its callback belongs to the
            // mediator, which knows the window signal.
            upgrade->Set(view->GetTarget(), [this] { OnUpgradeButtonClick(); });
        }
    }
}

void EntertainmentPanelMediator::OnHidden() {
    jSoundManager->Play(SfxSoundTypes::CloseWindow, SoundChannel::SoundFX);
    m_nonPlayableTap.Disconnect();
    // The grey stays only when both conditions hold. With edit mode on but areas of effect off, or
    // with edit mode off, it is cleared.
    if (!(jEditModeService->IsEditModeEnable() && jEditModeService->IsAOEEnable())) {
        SetGrayscaleMode(false);
    }
    BuildingPanelMediator::OnHidden();
}

void EntertainmentPanelMediator::OnUpgradeButtonClick() {
    // The model is read before Hide is called. It is cast to IMapBuilding because std::any keeps
    // the exact type it is given, and a reader asking for shared_ptr<IMapBuilding>, as the
    // dwelling's mediator does, would not match a service building pointer.
    const std::shared_ptr<IMapBuilding> building =
        std::dynamic_pointer_cast<IMapBuilding>(std::shared_ptr<IServiceBuildingMapObject>(CurrentModel()));
    jShowWindowSignal->Dispatch(std::type_index(typeid(IUpgradeWithProductsPanelView)), std::any(building));
    Hide();
}

void EntertainmentPanelBinds(ioc::Context& context) {
    ioc::InjectionBinder& binder = context.GetInjectionBinder();
    context.GetMediationBinder().Bind<UIMediatorContainer>().To<EntertainmentPanelMediator>();
    // The mediator is bound either way; without a registry only the template is left out.
    if (!binder.HasBinding<assets::TemplateRegistry>()) {
        return;
    }
    assets::TemplateRegistry& registry = *binder.GetInstance<assets::TemplateRegistry>();
    const std::string name = ioc::ShortTypeName(typeid(IEntertaimentPanelView));
    if (registry.Has(name)) {
        return;
    }
    registry.Register(name, [](engine::GameObject& root) {
        using View = EntertaimentPanelView;
        auto& rect = root.AddComponent<ui::RectTransform>();
        rect.SetSizeDelta({600.0f, 300.0f});
        root.AddComponent<ui::Image>().SetColor(ui_colors::kPanel);
        root.AddComponent<ui::CanvasGroup>();
        root.AddComponent<View>();
        // Both labels share one size and differ only in height on the panel. At 100 and 30 they
        // are 70 apart, which leaves a gap of 10 between rows 60 high.
        for (const auto& [part, y] : {std::pair{View::kName, 100.0f}, std::pair{View::kPopulation, 30.0f}}) {
            PanelRect(root, part, {0.0f, y}, {500.0f, 60.0f})
                .AddComponent<ui::RichTextLabel>()
                .SetRaycastTarget(false);
        }
        PanelButton(root, View::kUpgradeButton, {0.0f, -80.0f}, {240.0f, 100.0f})
            .AddComponent<BuildingUpgradeButtonView>();
        PanelButton(root, View::kExitButton, {250.0f, 100.0f}, {80.0f, 80.0f});
    });
}

}  // namespace fd
