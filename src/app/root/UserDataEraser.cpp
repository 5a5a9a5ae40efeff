/*
 * Erases the player's local data by passing the persistent data path to UserDataUtilities.
 */
#include "app/root/UserDataEraser.h"

#include "core/utilities/UserDataUtilities.h"
#include "platform/prefs/DataFolders.h"

namespace fd {

void UserDataEraser::DeleteLocalData() {
    UserDataUtilities::DeleteLocalData(prefs::DataFolders::PersistentDataPath());
}

}  // namespace fd
