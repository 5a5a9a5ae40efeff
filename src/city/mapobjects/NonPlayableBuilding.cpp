#include "city/mapobjects/NonPlayableBuilding.h"

#include "core/types/NotImplementedError.h"
#include "vocabulary/Price.h"

namespace fd {

// NOLINTBEGIN(readability-convert-member-functions-to-static)
IPullableObject* NonPlayableBuilding::CloneObject() {
    throw NotImplementedError();
}
IObjectsPull* NonPlayableBuilding::pullSource() const {
    throw NotImplementedError();
}
void NonPlayableBuilding::pullSource(IObjectsPull*) {
    throw NotImplementedError();
}
void NonPlayableBuilding::OnPop() {
    throw NotImplementedError();
}
void NonPlayableBuilding::OnPush() {
    throw NotImplementedError();
}
void NonPlayableBuilding::FreeObject() {
    throw NotImplementedError();
}
void NonPlayableBuilding::DestroyObject() {
    throw NotImplementedError();
}
Id_IMapObject NonPlayableBuilding::LocalID() {
    throw NotImplementedError();
}
MapObjectId NonPlayableBuilding::Id() {
    throw NotImplementedError();
}
int NonPlayableBuilding::ArtId() const {
    throw NotImplementedError();
}
void NonPlayableBuilding::ArtId(int) {
    throw NotImplementedError();
}
std::shared_ptr<const ArtLevelData> NonPlayableBuilding::Art() const {
    throw NotImplementedError();
}
void NonPlayableBuilding::Art(std::shared_ptr<const ArtLevelData>) {
    throw NotImplementedError();
}
MapObjectintTypes NonPlayableBuilding::MapObjectType() const {
    throw NotImplementedError();
}
void NonPlayableBuilding::MapObjectType(MapObjectintTypes) {
    throw NotImplementedError();
}
std::string NonPlayableBuilding::BalanceName() const {
    throw NotImplementedError();
}
void NonPlayableBuilding::BalanceName(std::string) {
    throw NotImplementedError();
}
std::string NonPlayableBuilding::Name() const {
    throw NotImplementedError();
}
std::string NonPlayableBuilding::GetName() const {
    throw NotImplementedError();
}
std::string NonPlayableBuilding::Description() const {
    throw NotImplementedError();
}
bool NonPlayableBuilding::IsDiscovered() const {
    throw NotImplementedError();
}
void NonPlayableBuilding::IsDiscovered(bool) {
    throw NotImplementedError();
}
bool NonPlayableBuilding::ShowOnDiscover() const {
    throw NotImplementedError();
}
void NonPlayableBuilding::ShowOnDiscover(bool) {
    throw NotImplementedError();
}
bool NonPlayableBuilding::GiveDiscoverXp() const {
    throw NotImplementedError();
}
void NonPlayableBuilding::GiveDiscoverXp(bool) {
    throw NotImplementedError();
}
std::shared_ptr<std::vector<BusinessSectorsTypes>> NonPlayableBuilding::SectorIds() const {
    throw NotImplementedError();
}
void NonPlayableBuilding::SectorIds(std::shared_ptr<std::vector<BusinessSectorsTypes>>) {
    throw NotImplementedError();
}
std::shared_ptr<std::vector<BuildingsCategories>> NonPlayableBuilding::Categories() const {
    throw NotImplementedError();
}
void NonPlayableBuilding::Categories(std::shared_ptr<std::vector<BuildingsCategories>>) {
    throw NotImplementedError();
}
BuildingSubCategories NonPlayableBuilding::SubCategory() const {
    throw NotImplementedError();
}
void NonPlayableBuilding::SubCategory(BuildingSubCategories) {
    throw NotImplementedError();
}
std::vector<fd::ConditionGroup>& NonPlayableBuilding::ConditionGroup() {
    throw NotImplementedError();
}
int NonPlayableBuilding::ConstructionOffset() const {
    throw NotImplementedError();
}
void NonPlayableBuilding::ConstructionOffset(int) {
    throw NotImplementedError();
}
std::shared_ptr<std::vector<ExperienceData>> NonPlayableBuilding::ExperienceSource() const {
    throw NotImplementedError();
}
void NonPlayableBuilding::ExperienceSource(std::shared_ptr<std::vector<ExperienceData>>) {
    throw NotImplementedError();
}
std::shared_ptr<std::vector<MergeRewardData>> NonPlayableBuilding::MergeRewards() const {
    throw NotImplementedError();
}
void NonPlayableBuilding::MergeRewards(std::shared_ptr<std::vector<MergeRewardData>>) {
    throw NotImplementedError();
}
std::shared_ptr<std::vector<UsedReward>> NonPlayableBuilding::UsedRewards() const {
    throw NotImplementedError();
}
void NonPlayableBuilding::UsedRewards(std::shared_ptr<std::vector<UsedReward>>) {
    throw NotImplementedError();
}
std::string NonPlayableBuilding::OpenPopupSound() const {
    throw NotImplementedError();
}
void NonPlayableBuilding::OpenPopupSound(std::string) {
    throw NotImplementedError();
}
std::shared_ptr<const nlohmann::json> NonPlayableBuilding::Rules() const {
    throw NotImplementedError();
}
void NonPlayableBuilding::Rules(std::shared_ptr<const nlohmann::json>) {
    throw NotImplementedError();
}
int NonPlayableBuilding::InstanceIndex() const {
    throw NotImplementedError();
}
void NonPlayableBuilding::InstanceIndex(int) {
    throw NotImplementedError();
}
std::string NonPlayableBuilding::GetMapIDString() const {
    throw NotImplementedError();
}
fd::Id<IBusinessSector> NonPlayableBuilding::SectorId() const {
    throw NotImplementedError();
}
void NonPlayableBuilding::SectorId(fd::Id<IBusinessSector>) {
    throw NotImplementedError();
}
Vector2F NonPlayableBuilding::MapPosition() const {
    throw NotImplementedError();
}
void NonPlayableBuilding::MapPosition(Vector2F) {
    throw NotImplementedError();
}
int NonPlayableBuilding::AreaInCells() const {
    throw NotImplementedError();
}
void NonPlayableBuilding::InitAreaInCells() {
    throw NotImplementedError();
}
bool NonPlayableBuilding::HasPosition(engine::Vector2Int) const {
    throw NotImplementedError();
}
bool NonPlayableBuilding::IsMovable() const {
    throw NotImplementedError();
}
void NonPlayableBuilding::IsMovable(bool) {
    throw NotImplementedError();
}
bool NonPlayableBuilding::BlockPath() const {
    throw NotImplementedError();
}
bool NonPlayableBuilding::IsConnectedToGeneralRoad() const {
    throw NotImplementedError();
}
void NonPlayableBuilding::IsConnectedToGeneralRoad(bool) {
    throw NotImplementedError();
}
bool NonPlayableBuilding::IsNeedRoad() const {
    throw NotImplementedError();
}
std::string NonPlayableBuilding::LockedSectorId() const {
    throw NotImplementedError();
}
void NonPlayableBuilding::LockedSectorId(std::string) {
    throw NotImplementedError();
}
VeiledType NonPlayableBuilding::GetVeiledType() const {
    throw NotImplementedError();
}
bool NonPlayableBuilding::IsBlocked() const {
    throw NotImplementedError();
}
void NonPlayableBuilding::SetBlockedState(BlockReason, bool) {
    throw NotImplementedError();
}
bool NonPlayableBuilding::WasDiscovered() const {
    throw NotImplementedError();
}
void NonPlayableBuilding::WasDiscovered(bool) {
    throw NotImplementedError();
}
bool NonPlayableBuilding::Removed() const {
    throw NotImplementedError();
}
void NonPlayableBuilding::Removed(bool) {
    throw NotImplementedError();
}
BuildingSource NonPlayableBuilding::Source() const {
    throw NotImplementedError();
}
void NonPlayableBuilding::Source(BuildingSource) {
    throw NotImplementedError();
}
bool NonPlayableBuilding::RestoredBuilding() const {
    throw NotImplementedError();
}
void NonPlayableBuilding::RestoredBuilding(bool) {
    throw NotImplementedError();
}
bool NonPlayableBuilding::IsRemovedBuilding() const {
    throw NotImplementedError();
}
void NonPlayableBuilding::IsRemovedBuilding(bool) {
    throw NotImplementedError();
}
bool NonPlayableBuilding::IsLanding() const {
    throw NotImplementedError();
}
void NonPlayableBuilding::IsLanding(bool) {
    throw NotImplementedError();
}
bool NonPlayableBuilding::IsClaiming() const {
    throw NotImplementedError();
}
void NonPlayableBuilding::IsClaiming(bool) {
    throw NotImplementedError();
}
bool NonPlayableBuilding::EnableCameraFocusOnTap() const {
    throw NotImplementedError();
}
bool NonPlayableBuilding::HasUnclaimedRewards() const {
    throw NotImplementedError();
}
std::function<void(engine::Vector2Int)>& NonPlayableBuilding::OnChangeGridPosition() {
    throw NotImplementedError();
}
bool NonPlayableBuilding::IsVerificated() const {
    throw NotImplementedError();
}
void NonPlayableBuilding::IsVerificated(bool) {
    throw NotImplementedError();
}
bool NonPlayableBuilding::IsSkipped() const {
    throw NotImplementedError();
}
void NonPlayableBuilding::IsSkipped(bool) {
    throw NotImplementedError();
}
bool NonPlayableBuilding::IsConstructFinished() const {
    throw NotImplementedError();
}
void NonPlayableBuilding::IsConstructFinished(bool) {
    throw NotImplementedError();
}
bool NonPlayableBuilding::IsNeedWorker() const {
    throw NotImplementedError();
}
void NonPlayableBuilding::IsNeedWorker(bool) {
    throw NotImplementedError();
}
ExperienceType NonPlayableBuilding::GetExperienceType() const {
    throw NotImplementedError();
}
void NonPlayableBuilding::SetExperienceType(ExperienceType) {
    throw NotImplementedError();
}
bool NonPlayableBuilding::IsFunctionalConstructionComplete() const {
    throw NotImplementedError();
}
bool NonPlayableBuilding::IsUpgradingNow() const {
    throw NotImplementedError();
}
bool NonPlayableBuilding::IsTimerFinished() const {
    throw NotImplementedError();
}
int NonPlayableBuilding::CurrentConstructTime() const {
    throw NotImplementedError();
}
int NonPlayableBuilding::CurrentTimerTime() const {
    throw NotImplementedError();
}
std::shared_ptr<ITimer> NonPlayableBuilding::BuildTimer() const {
    throw NotImplementedError();
}
std::shared_ptr<ITimer> NonPlayableBuilding::MapObjectTimer() const {
    throw NotImplementedError();
}
void NonPlayableBuilding::OnInitOnMap(IMapObject&) {
    throw NotImplementedError();
}
void NonPlayableBuilding::Init() {
    throw NotImplementedError();
}
void NonPlayableBuilding::OnPostInitObject() {
    throw NotImplementedError();
}
void NonPlayableBuilding::InitFromPrototype(IMapObject*) {
    throw NotImplementedError();
}
void NonPlayableBuilding::CopyMembersTo(IMapObject&) const {
    throw NotImplementedError();
}
void NonPlayableBuilding::InitializeBuildingTimers() {
    throw NotImplementedError();
}
void NonPlayableBuilding::OnMapObjectViewAdded() {
    throw NotImplementedError();
}
void NonPlayableBuilding::StartConstruction(int) {
    throw NotImplementedError();
}
void NonPlayableBuilding::MoveMapObject(engine::Vector2Int, engine::Vector2Int) {
    throw NotImplementedError();
}
void NonPlayableBuilding::RestoreMapObjectPosition() {
    throw NotImplementedError();
}
void NonPlayableBuilding::MoveMapObjectVerificated(const MoveMapObjectResponce&) {
    throw NotImplementedError();
}
void NonPlayableBuilding::StartMerging(Id_IMapObject, std::function<void()>) {
    throw NotImplementedError();
}
void NonPlayableBuilding::CommitBuilding(Id_IMapObject) {
    throw NotImplementedError();
}
void NonPlayableBuilding::StartBuildTimer(int) {
    throw NotImplementedError();
}
void NonPlayableBuilding::FinishBuildingLocal() {
    throw NotImplementedError();
}
void NonPlayableBuilding::StartTimer(int) {
    throw NotImplementedError();
}
void NonPlayableBuilding::FinishTimer() {
    throw NotImplementedError();
}
void NonPlayableBuilding::FinishBuilding() {
    throw NotImplementedError();
}
void NonPlayableBuilding::BuildFinishVerified(const SyncBuildingResponse&) {
    throw NotImplementedError();
}
void NonPlayableBuilding::UpgradeMapObject() {
    throw NotImplementedError();
}
void NonPlayableBuilding::OnUnlock() {
    throw NotImplementedError();
}
void NonPlayableBuilding::RemoveMapObject() {
    throw NotImplementedError();
}
void NonPlayableBuilding::RewardDiscovery() {
    throw NotImplementedError();
}
std::shared_ptr<IMapObject> NonPlayableBuilding::Clone() {
    throw NotImplementedError();
}
NonPlayableBuilding::Event& NonPlayableBuilding::EventOnMapObjectTimerStarted() {
    throw NotImplementedError();
}
NonPlayableBuilding::Event& NonPlayableBuilding::EventOnMapObjectTimerFinished() {
    throw NotImplementedError();
}
NonPlayableBuilding::Event& NonPlayableBuilding::EventOnMapObjectBuildFinished() {
    throw NotImplementedError();
}
NonPlayableBuilding::Event& NonPlayableBuilding::EventOnMapObjectBuildMoved() {
    throw NotImplementedError();
}
NonPlayableBuilding::Event& NonPlayableBuilding::EventOnBuildingRoadConnectionChanged() {
    throw NotImplementedError();
}
NonPlayableBuilding::CommitEvent& NonPlayableBuilding::EventOnCommitBuilding() {
    throw NotImplementedError();
}
bool NonPlayableBuilding::IsLocked() const {
    throw NotImplementedError();
}
void NonPlayableBuilding::IsLocked(bool) {
    throw NotImplementedError();
}
bool NonPlayableBuilding::FreeRepair() const {
    throw NotImplementedError();
}
void NonPlayableBuilding::FreeRepair(bool) {
    throw NotImplementedError();
}
bool NonPlayableBuilding::CanBeUpgrade() const {
    throw NotImplementedError();
}
void NonPlayableBuilding::CanBeUpgrade(bool) {
    throw NotImplementedError();
}
std::vector<std::shared_ptr<IProductForUpgrade>> NonPlayableBuilding::ProductsForUpgrade() const {
    throw NotImplementedError();
}
void NonPlayableBuilding::ProductsForUpgrade(std::vector<std::shared_ptr<IProductForUpgrade>>) {
    throw NotImplementedError();
}
std::shared_ptr<IProductsToUnlock> NonPlayableBuilding::ProductsToUnlock() const {
    throw NotImplementedError();
}
void NonPlayableBuilding::ProductsToUnlock(std::shared_ptr<IProductsToUnlock>) {
    throw NotImplementedError();
}
int NonPlayableBuilding::UserExpForConstruct() const {
    throw NotImplementedError();
}
int NonPlayableBuilding::MaxConstructionTime() const {
    throw NotImplementedError();
}
void NonPlayableBuilding::MaxConstructionTime(int) {
    throw NotImplementedError();
}
int NonPlayableBuilding::ExperienceUp() const {
    throw NotImplementedError();
}
const Price& NonPlayableBuilding::CostPrice() const {
    throw NotImplementedError();
}
void NonPlayableBuilding::CostPrice(Price) {
    throw NotImplementedError();
}
int NonPlayableBuilding::CharacterId() const {
    throw NotImplementedError();
}
void NonPlayableBuilding::CharacterId(int) {
    throw NotImplementedError();
}
bool NonPlayableBuilding::Discoverable() const {
    throw NotImplementedError();
}
void NonPlayableBuilding::Discoverable(bool) {
    throw NotImplementedError();
}
const fd::SplitConfig& NonPlayableBuilding::GetSplitConfig() const {
    throw NotImplementedError();
}
std::shared_ptr<MapCharacterData> NonPlayableBuilding::CharacterOrderData() const {
    throw NotImplementedError();
}
std::shared_ptr<IQuest> NonPlayableBuilding::QuestData() const {
    throw NotImplementedError();
}
bool NonPlayableBuilding::IsBlockedOrder() const {
    throw NotImplementedError();
}
void NonPlayableBuilding::IsBlockedOrder(bool) {
    throw NotImplementedError();
}
std::vector<std::shared_ptr<CitizenGift>> NonPlayableBuilding::AvailableGifts() const {
    throw NotImplementedError();
}
void NonPlayableBuilding::AvailableGifts(std::vector<std::shared_ptr<CitizenGift>>) {
    throw NotImplementedError();
}
ISkipTimerHelper* NonPlayableBuilding::SkipTimerHelper() {
    throw NotImplementedError();
}
bool NonPlayableBuilding::HaveProductsForUpgrade() const {
    throw NotImplementedError();
}
bool NonPlayableBuilding::CanBeUpgraded() const {
    throw NotImplementedError();
}
int NonPlayableBuilding::BuildingUnlockLevel() const {
    throw NotImplementedError();
}
bool NonPlayableBuilding::CollectReady() const {
    throw NotImplementedError();
}
void NonPlayableBuilding::CollectReady(bool) {
    throw NotImplementedError();
}
bool NonPlayableBuilding::IsFunctional() const {
    throw NotImplementedError();
}
void NonPlayableBuilding::LocalUpdateBuilding(bool) {
    throw NotImplementedError();
}
void NonPlayableBuilding::OnBuildingVerified(const SyncBuildingResponse&) {
    throw NotImplementedError();
}
void NonPlayableBuilding::UpgradeWithProducts() {
    throw NotImplementedError();
}
void NonPlayableBuilding::SyncServerModel(IMapObject*) {
    throw NotImplementedError();
}
void NonPlayableBuilding::SyncServerModel(IMapBuilding*) {
    throw NotImplementedError();
}
void NonPlayableBuilding::AddRewardAfterCreatedBuilding(ExperienceType) {
    throw NotImplementedError();
}
void NonPlayableBuilding::SetData(std::shared_ptr<MapCharacterData>) {
    throw NotImplementedError();
}
void NonPlayableBuilding::SetData(IMapObject&, fd::Id<IBusinessSector>) {
    throw NotImplementedError();
}
void NonPlayableBuilding::VerifyBuilding() {
    throw NotImplementedError();
}
void NonPlayableBuilding::SkipConstructionTimer() {
    throw NotImplementedError();
}
void NonPlayableBuilding::OnUpgradeMapObjectSuccess() {
    throw NotImplementedError();
}  // NOLINTEND(readability-convert-member-functions-to-static)

}  // namespace fd
