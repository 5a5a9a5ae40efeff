/*
 * Captures label layouts, writes them back and maintains the tables that hold them. GetItem serves
 * lookups from SettingsList, which DummyCopy rebuilds from SettingsListFull, while UseKey filters
 * the full list into SearchResult.
 */
#include "core/localization/ExtraLayoutStorage.h"

#include "platform/ui/Label.h"

namespace fd {

ExtraLayoutSettings::ExtraLayoutSettings(const ui::RichTextLabel& label)
    : _fontSize(label.FontSize()), _autoSize(label.AutoSize()), _wrapping(label.WordWrapping()) {}

void ExtraLayoutSettings::ApplyTo(ui::RichTextLabel& label) const {
    label.SetFontSize(_fontSize);
    label.SetWordWrapping(_wrapping);
    label.SetAutoSize(_autoSize);
}

const ExtraLayoutItem* ExtraLayoutStorage::GetItem(const std::string& parentType,
                                                   const std::string& name) const {
    // The result points into the table's vector, so a later Set or Clear on SettingsList can leave
    // it dangling.
    return SettingsList.Find(LayoutKey{parentType, name});
}

std::vector<std::string> ExtraLayoutStorage::FindKey() const {
    std::vector<std::string> parentTypes;
    for (const auto& [key, item] : SettingsList) {
        // Nothing removes duplicates: two labels under one parent type list it twice.
        parentTypes.push_back(key.PersistentParentType);
    }
    parentTypes.emplace_back();
    return parentTypes;
}

void ExtraLayoutStorage::UseKey() {
    enableSearchResult = false;
    if (filterPicker.empty()) {
        return;
    }
    // An empty filter returns before this, so older results stay while the flag is false.
    SearchResult.Clear();
    for (const auto& [key, item] : SettingsListFull) {
        if (key.MainKey.PersistentParentType == filterPicker) {
            SearchResult.Set(key, item);
        }
    }
    enableSearchResult = !SearchResult.Empty();
}

void ExtraLayoutStorage::DummyCopy() {
    SettingsList.Clear();
    for (const auto& [key, item] : SettingsListFull) {
        SettingsList.Set(key.MainKey, item);
    }
}

void ExtraLayoutStorage::AddItem(const std::string& /*parentType*/, const std::string& /*name*/,
                                 const ExtraLayoutItem& /*item*/) const {}

}  // namespace fd
