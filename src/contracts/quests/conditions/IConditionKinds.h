#pragma once

// The interfaces through which the condition kinds are made and read, one header per family.

#include "contracts/quests/conditions/IAreaConditionKinds.h"
#include "contracts/quests/conditions/IBuildingConditionKinds.h"
#include "contracts/quests/conditions/ICityLifeConditionKinds.h"
#include "contracts/quests/conditions/IDiscoveryConditionKinds.h"
#include "contracts/quests/conditions/IMergeConditionKinds.h"
#include "contracts/quests/conditions/IProgressConditionKinds.h"
#include "contracts/quests/conditions/IQuestProgressConditionKinds.h"
#include "contracts/quests/conditions/IResourceConditionKinds.h"
#include "contracts/quests/conditions/ISocialConditionKinds.h"
#include "contracts/quests/conditions/ITradeConditionKinds.h"
#include "contracts/quests/conditions/IWorldObjectConditionKinds.h"
