#pragma once

namespace fd::assets {
class TemplateRegistry;
}

namespace fd {

// Registers the templates of the popups built in code under their kinds: "PopupView",
// "NetworkErrorPopup", "MaintenancePopup", "UserReportPopupView", "WarehouseSelectionPopupView",
// "PlatformRequirementsPopup", "SkipTimerPopupView" and "ChestRewardsPopup". Each is a full-screen rectangle
// that takes pointer rays (so nothing behind it is pressed), with a canvas group, a fade-in and fade-out, its
// labels and its buttons (an image, a button and a label "Text" each) laid out one beside the other along the
// bottom. Names already registered are left as they are.
void RegisterPopupTemplates(assets::TemplateRegistry& registry);

// The groups of popup templates that RegisterPopupTemplates registers, one file each.
// "InfoPopup", "InfoPopupRuins", "InfoPopupWorkers" and "GameOverPopup".
void RegisterInfoPopupTemplates(assets::TemplateRegistry& registry);
// "AgreementPopupView" and "MigratePlayerPopupView".
void RegisterAgreementPopupTemplates(assets::TemplateRegistry& registry);
// "ConfirmPopupView", "ConfirmMergePopupView", "SplitConfirmPopupView", the popups kept for their
// records ("GameExitPopupView", "FinishProductionPopup", "LicensePopupView", "AskForHelpFailView")
// and the unlock-area panel "UnlockAreaPopupView" (a panel, not a popup, built from the same parts).
void RegisterConfirmPopupTemplates(assets::TemplateRegistry& registry);
// The not-enough-money family, "NotEnoughResourcesPopupView" and "PopulationLimitPopupView".
void RegisterShortagePopupTemplates(assets::TemplateRegistry& registry);

}  // namespace fd
