/*
 * Keeps the start-up order as a constant table and turns it into a command chain on
 * StartInitApplicationSignal. Binding walks the table and lets each entry add its own command; an
 * entry without a function ends the walk, and a stop command takes its place. That command
 * receives the step's number, name and reason through a named injection binding, so the log line
 * is written when the chain gets there, not when it is bound.
 */
#include "app/startup/StartUpSequence.h"

#include <array>
#include <memory>
#include <string>

#include "app/loader/NetworkErrorHandlerCommand.h"
#include "app/startup/AddDataToCrashlyticsCommand.h"
#include "app/startup/ApplicationInitCommand.h"
#include "app/startup/AuthorizeCommand.h"
#include "app/startup/CheckRestorePurchacesCommand.h"
#include "app/startup/CommandLoadPlayerProfile.h"
#include "app/startup/CommandSetGlobalSettings.h"
#include "app/startup/DataCollectionCommand.h"
#include "app/startup/FinishInitAppSequenceCommand.h"
#include "app/startup/GameServicesCommand.h"
#include "app/startup/InitializeNetworkCommand.h"
#include "app/startup/LoadAddressablesCommand.h"
#include "app/startup/LoadGameBalanceCommand.h"
#include "app/startup/LoadTheEventDataCommand.h"
#include "app/startup/PlayGamesPlatformInitCommand.h"
#include "app/startup/ShowAgreementPopupCommand.h"
#include "app/startup/UnlockGlobalBuildingsCommand.h"
#include "platform/engine/Log.h"
#include "store/DownloadOffersImagesCommand.h"

namespace fd {
namespace {

// One instance per command type, all with the same signature, so the table can hold plain function
// pointers although the commands are different classes.
template <typename C>
void Add(StartUpStep::Binding& binding) {
    binding.To<C>();
}

// A null `add` marks a command that is not built yet.
constexpr std::array<StartUpStep, 19> kSteps{{
    {1, "CommandSetGlobalSettings", &Add<CommandSetGlobalSettings>},
    {2, "NetworkErrorHandlerCommand", &Add<NetworkErrorHandlerCommand>},
    {3, "ApplicationInitCommand", &Add<ApplicationInitCommand>},
    {4, "PlayGamesPlatformInitCommand", &Add<PlayGamesPlatformInitCommand>},
    {5, "InitializeNetworkCommand", &Add<InitializeNetworkCommand>},
    {6, "ShowAgreementPopupCommand", &Add<ShowAgreementPopupCommand>},
    {7, "DataCollectionCommand", &Add<DataCollectionCommand>},
    {8, "LoadAddressablesCommand", &Add<LoadAddressablesCommand>},
    {9, "AuthorizeCommand", &Add<AuthorizeCommand>},
    {10, "LoadTheEventDataCommand", &Add<LoadTheEventDataCommand>},
    {11, "CommandLoadPlayerProfile", &Add<CommandLoadPlayerProfile>},
    {12, "LoadGameBalanceCommand", &Add<LoadGameBalanceCommand>},
    {13, "InitGameServicesCommand", &Add<InitGameServicesCommand>},
    {14, "PostInitGameServicesCommand", &Add<PostInitGameServicesCommand>},
    {15, "UnlockGlobalBuildingsCommand", &Add<UnlockGlobalBuildingsCommand>},
    {16, "DownloadOffersImagesCommand", &Add<DownloadOffersImagesCommand>},
    {17, "AddDataToCrashlyticsCommand", &Add<AddDataToCrashlyticsCommand>},
    {18, "CheckRestorePurchacesCommand", &Add<CheckRestorePurchacesCommand>},
    {19, "FinishInitAppSequenceCommand", &Add<FinishInitAppSequenceCommand>},
}};

}  // namespace

std::span<const StartUpStep> StartUpSteps() {
    // The table has static storage, so the returned span stays valid for the whole run.
    return kSteps;
}

int BindStartUpSequence(ioc::CommandBinder& commandBinder, ioc::InjectionBinder& injectionBinder,
                        std::span<const StartUpStep> steps) {
    // The same binding object is passed by reference to every add function, so the commands run in
    // the order of `steps`. An empty span binds the signal without commands and returns 0.
    StartUpStep::Binding binding = commandBinder.Bind<StartInitApplicationSignal>();
    binding.InSequence().Once();
    for (const StartUpStep& step : steps) {
        // With a null add at step 7, steps 1 to 6 are bound, the stop command follows and 7 is
        // returned; steps 8 to 19 are not looked at, even if they could run.
        if (step.add == nullptr) {
            // The record copies string views, not their text, so the strings behind a caller's
            // `steps` must live until the chain has run. It is bound only on this path, the only
            // one that adds the command needing it.
            injectionBinder.Bind<StartUpStop>()
                .ToValue(std::make_shared<StartUpStop>(StartUpStop{step.number, step.command, step.missing}))
                .ToName(std::string(StartUpStopCommand::kBindingName));
            binding.To<StartUpStopCommand>();
            return step.number;
        }
        step.add(binding);
    }
    return 0;
}

void StartUpStopCommand::Inject(ioc::Injector& in) {
    // The name must equal the one given to ToName in BindStartUpSequence, or the record is not
    // found.
    in(jStop, std::string(kBindingName));
}

// For a stop at step 7 with the default reason the line reads "Start-up stops before step 7
// (DataCollectionCommand): not built yet."
void StartUpStopCommand::Execute() {
    // Straight to the engine log, whatever the channel mask: this is the one line that says how far
    // the game gets.
    engine::Log::Info("Start-up stops before step " + std::to_string(jStop->number) + " (" +
                      std::string(jStop->command) + "): " + std::string(jStop->missing) + ".");
}

}  // namespace fd
