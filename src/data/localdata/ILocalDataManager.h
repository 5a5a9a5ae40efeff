#pragma once

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "data/localdata/ILocalDataEntry.h"

namespace fd {

// The local data file: records that must survive a restart (cached balance answers, a store
// purchase waiting for confirmation), kept in memory under one root and written as one file.
// The file is a cache: missing, damaged or old files give an empty store, and callers treat every
// entry as possibly absent. Main thread only; file access is synchronous.
class ILocalDataManager {
public:
    ILocalDataManager() = default;
    ILocalDataManager(const ILocalDataManager&) = delete;
    ILocalDataManager& operator=(const ILocalDataManager&) = delete;
    virtual ~ILocalDataManager() = default;

    // Sets the folder and file name, forgets an earlier load, then loads.
    virtual void Init(std::string rootPath, std::string rootName) = 0;
    // Set when a fresh empty root replaced the current one.
    virtual bool IsDataNew() const = 0;
    virtual void SaveData() = 0;
    virtual void LoadData() = 0;
    // Appends an entry; throws std::invalid_argument ("The object is not serializable") for a
    // type that is not registered with LocalDataEntryTypes, or null.
    virtual void AddData(std::shared_ptr<ILocalDataEntry> data) = 0;
    virtual bool isContains(const ILocalDataEntry& data) const = 0;
    // Removes the first entry equal to `data`; nothing when absent.
    virtual void Remove(const ILocalDataEntry& data) = 0;
    // Deletes the file and starts a new empty root.
    virtual void ClearData() = 0;
    // The entries, in insertion order.
    virtual const std::vector<std::shared_ptr<ILocalDataEntry>>& Entries() const = 0;

    // The first entry whose exact type is T (a derived type does not match), or null.
    template <typename T>
    std::shared_ptr<T> GetData() const {
        for (const std::shared_ptr<ILocalDataEntry>& entry : Entries()) {
            const ILocalDataEntry& value = *entry;
            if (typeid(value) == typeid(T)) {
                return std::static_pointer_cast<T>(entry);
            }
        }
        return nullptr;
    }

    // Every entry that is a T, derived types included, in order.
    template <typename T>
    std::vector<std::shared_ptr<T>> GetDataArray() const {
        std::vector<std::shared_ptr<T>> result;
        for (const std::shared_ptr<ILocalDataEntry>& entry : Entries()) {
            if (auto typed = std::dynamic_pointer_cast<T>(entry)) {
                result.push_back(std::move(typed));
            }
        }
        return result;
    }
};

}  // namespace fd
