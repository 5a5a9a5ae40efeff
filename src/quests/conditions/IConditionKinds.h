#pragma once

// The interfaces through which the condition kinds are made and read, one header per family.

#include "quests/conditions/IBuildingConditionKinds.h"
#include "quests/conditions/ICityLifeConditionKinds.h"
#include "quests/conditions/IMergeConditionKinds.h"
#include "quests/conditions/IProgressConditionKinds.h"
#include "quests/conditions/IQuestProgressConditionKinds.h"
#include "quests/conditions/IResourceConditionKinds.h"
#include "quests/conditions/ITradeConditionKinds.h"
