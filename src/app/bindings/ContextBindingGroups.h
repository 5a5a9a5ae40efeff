#pragma once

namespace fd {

class FarrowdaleGameContext;

// The binding groups of the game context that have classes in the game so far. Each binds into
// the context's binders in one pass; the context runs them once, in its fixed group order.

// Build, network, city map and sound settings as values (not injected); the links holder, sound
// manager, game preferences and the player's stored server as single instances.
void SettingsBinds(FarrowdaleGameContext& context);
// The resources manager and the policy the build settings select; the resource signals; the
// graphics quality change followed by the reload. A policy outside 0 to 4 throws
// std::out_of_range: the context does not start.
void BindResourcesGroup(FarrowdaleGameContext& context);
// The memory event reporter as a single instance.
void DebugBinds(FarrowdaleGameContext& context);
// The game manager's signals.
void GameManagerBinds(FarrowdaleGameContext& context);
// Local data file, debug switch and game clock as single instances; the request queue's signals.
void UtilitiesBinds(FarrowdaleGameContext& context);
// The common services' signals that have classes so far (the live event data loaded).
void CommonBinds(FarrowdaleGameContext& context);
// The player's game settings as a single instance.
void GameSettingsBinds(FarrowdaleGameContext& context);
// The server facade, the request queue and the string serializer as single instances; the server
// time tick; the serializer's completions handed out once per frame tick.
void ServerBinds(FarrowdaleGameContext& context);
// The analytics signals, the analytics facade and manager, the authorisation and content-loading
// reports.
void AnalyticsBinds(FarrowdaleGameContext& context);
// The building system's sub-groups that have classes so far (the city map logic).
void BuildingSystemBinds(FarrowdaleGameContext& context);
// The city map signals.
void CityMapLogicBings(FarrowdaleGameContext& context);
// The UI filter, the scene's UI manager and popup manager as values, the popup helpers, the user
// report client and what reports tell of the game, the UI, popup and piece signals, and the panel
// mediators of the mediator container (the loader panel so far) with their templates.
void UIsBinds(FarrowdaleGameContext& context);
// The tutorial and trigger signals that have classes so far (a condition met).
void TutorialBinds(FarrowdaleGameContext& context);
// The start-up chain (in sequence, once), the reload, the disposal of the game services, and the
// signals that mark the stages of start-up and the request errors that reach the player.
void StartApplicationSequenceBinds(FarrowdaleGameContext& context);

}  // namespace fd
