/*
 * Builds the loader panel's object tree and registers it as a template together with the panel's
 * mediator. RegisterLoaderPanel first hands BuildLoaderPanel to the template registry, then binds
 * the mediator; no panel is built during registration. The builder names its objects from the path
 * constants of LoaderPanelView, and the view later finds its parts by those same paths, so names
 * and nesting here must agree with the constants. The order of creation is also the initial
 * sibling order, which the view rearranges when the clouds start.
 */
#include "app/loader/LoaderPanelRegistration.h"

#include <string>
#include <string_view>

#include "app/loader/CloudCoverEffect.h"
#include "app/loader/LoaderPanelMediator.h"
#include "app/loader/LoaderPanelView.h"
#include "contracts/ui/framework/UiColors.h"
#include "platform/assets/TemplateRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/MediationBinder.h"
#include "platform/ioc/TypeName.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "ui/framework/UIMediatorContainer.h"

namespace fd {

namespace {

constexpr float kCloudSeconds = 1.0f;

// The last name of a part's path.
std::string LeafName(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// Anchors at the parent's opposite corners with a zero size delta make the child follow the
// parent's size. Just the leaf of `path` is used, so the caller must pass the object that the rest
// of the path names; under another parent the view's search by path would miss the part.
engine::GameObject& Stretched(engine::GameObject& parent, std::string_view path) {
    engine::GameObject& child = parent.CreateChild(LeafName(path));
    auto& rect = child.AddComponent<ui::RectTransform>();
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.SetSizeDelta({0.0f, 0.0f});
    return child;
}

// Leaves the anchors at their defaults, so the size is fixed and does not follow the parent. The
// same rule on `parent` and `path` holds as for Stretched.
engine::GameObject& Placed(engine::GameObject& parent, std::string_view path, engine::Vector2 size,
                           engine::Vector2 position) {
    engine::GameObject& child = parent.CreateChild(LeafName(path));
    auto& rect = child.AddComponent<ui::RectTransform>();
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return child;
}

void AddLabel(engine::GameObject& object) {
    object.AddComponent<ui::RichTextLabel>().SetRaycastTarget(false);
}

void BuildLoaderPanel(engine::GameObject& root) {
    auto& rootRect = root.AddComponent<ui::RectTransform>();
    rootRect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rootRect.SetSizeDelta({0.0f, 0.0f});
    root.AddComponent<ui::CanvasGroup>();
    // Drawn over what is open at a reload, without closing it.
    root.AddComponent<LoaderPanelView>().SetOpenMode(PanelOpenMode::Simple);

    // Takes the pointer rays over the whole screen, so that nothing behind the loader is pressed.
    Stretched(root, LoaderPanelView::kBackground).AddComponent<ui::Image>().SetColor(ui_colors::kPanel);
    Placed(root, LoaderPanelView::kLogo, {600.0f, 300.0f}, {0.0f, 400.0f})
        .AddComponent<ui::Image>()
        .SetRaycastTarget(false);

    engine::GameObject& holder = Stretched(root, LoaderPanelView::kPreloaderHolder);
    // The view has no constant for this object, but "ProgressBar" is the middle name in kFill and
    // kPercent. Renaming it here alone would leave the fill and the percent label unfound.
    engine::GameObject& bar = Placed(holder, "ProgressBar", {800.0f, 60.0f}, {0.0f, -300.0f});
    auto& barImage = bar.AddComponent<ui::Image>();
    barImage.SetRaycastTarget(false);
    barImage.SetColor(ui_colors::kToggle);
    engine::GameObject& fill = Stretched(bar, LoaderPanelView::kFill);
    auto& fillImage = fill.AddComponent<ui::Image>();
    fillImage.SetRaycastTarget(false);
    fillImage.SetColor(ui_colors::kButton);
    fillImage.SetType(ui::ImageType::Filled);
    fillImage.SetFillMethod(ui::FillMethod::Horizontal);
    // Starts empty; UpdateProgressbar moves this amount later.
    fillImage.SetFillAmount(0.0f);
    AddLabel(Stretched(bar, LoaderPanelView::kPercent));
    AddLabel(Placed(holder, LoaderPanelView::kHint, {900.0f, 120.0f}, {0.0f, -420.0f}));
    engine::GameObject& loading =
        Placed(holder, LoaderPanelView::kLoadingAssets, {800.0f, 100.0f}, {0.0f, -200.0f});
    AddLabel(Placed(loading, LoaderPanelView::kLoadingAssetsLabel, {800.0f, 50.0f}, {0.0f, 25.0f}));
    AddLabel(Placed(loading, LoaderPanelView::kLoadedAssetsCounter, {800.0f, 50.0f}, {0.0f, -25.0f}));
    // Stays hidden until SetActiveLoadingAssets(true) switches it on. Its two labels are children,
    // so they appear and vanish with it.
    loading.SetActive(false);

    // Created last, so the clouds begin as the last sibling, above the other parts.
    // StartCurrentCloudAnimation sets the order anew for the kind of start.
    engine::GameObject& clouds = Stretched(root, LoaderPanelView::kCloudAnimation);
    clouds.AddComponent<ui::Image>().SetRaycastTarget(false);
    auto& cover = clouds.AddComponent<CloudCoverEffect>();
    cover.Duration = kCloudSeconds;
    auto& preloader = clouds.AddComponent<PreloaderCloudAnimation>();
    preloader.AddSubEffect(cover);
    // Looks the view up by its base type, so the LoaderPanelView must already have been added to
    // the root, as it was above.
    preloader._preloaderPanel = engine::ObjectRef<UIPanelView>(root.GetComponent<UIPanelView>());
}

}  // namespace

// The key is the short type name of the view, and the check for an existing entry makes a second
// call harmless: the first registration under that name stays.
void RegisterLoaderPanelTemplate(assets::TemplateRegistry& registry) {
    const std::string name = ioc::ShortTypeName(typeid(LoaderPanelView));
    if (!registry.Has(name)) {
        registry.Register(name, BuildLoaderPanel);
    }
}

void RegisterLoaderPanel(assets::TemplateRegistry& registry, ioc::MediationBinder& mediationBinder) {
    RegisterLoaderPanelTemplate(registry);
    mediationBinder.Bind<UIMediatorContainer>().To<LoaderPanelMediator>();
}

}  // namespace fd
