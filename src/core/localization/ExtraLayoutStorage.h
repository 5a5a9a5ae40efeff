#pragma once

#include <string>
#include <utility>
#include <vector>

namespace fd {

namespace ui {
class RichTextLabel;
}

// Identifies one label: the type of its persistent parent and its persistent name.
struct LayoutKey {
    std::string PersistentParentType;
    std::string PersistentName;

    friend bool operator==(const LayoutKey&, const LayoutKey&) = default;
};

struct LayoutKeyExt {
    LayoutKey MainKey;

    friend bool operator==(const LayoutKeyExt&, const LayoutKeyExt&) = default;
};

// Font size, auto-sizing and word wrapping of a rich-text label.
class ExtraLayoutSettings {
public:
    ExtraLayoutSettings() = default;
    ExtraLayoutSettings(float fontSize, bool autoSize, bool wrapping)
        : _fontSize(fontSize), _autoSize(autoSize), _wrapping(wrapping) {}
    explicit ExtraLayoutSettings(const ui::RichTextLabel& label);

    float FontSize() const { return _fontSize; }
    bool AutoSize() const { return _autoSize; }
    bool Wrapping() const { return _wrapping; }

    // Font size, then word wrapping, then auto-sizing.
    void ApplyTo(ui::RichTextLabel& label) const;

private:
    // Stored field names of the settings asset.
    float _fontSize = 0.0f;
    bool _autoSize = false;
    bool _wrapping = false;
};

struct ExtraLayoutItem {
    ExtraLayoutItem() = default;
    explicit ExtraLayoutItem(const ui::RichTextLabel& label) : ArabicSettings(label) {}

    ExtraLayoutSettings ArabicSettings;
};

// A small map that keeps its entries in insertion order, as the settings asset stores them.
template <typename K, typename V>
class OrderedTable {
public:
    const V* Find(const K& key) const {
        for (const auto& [k, v] : m_entries) {
            if (k == key) {
                return &v;
            }
        }
        return nullptr;
    }
    // Inserts or replaces.
    void Set(const K& key, V value) {
        for (auto& [k, v] : m_entries) {
            if (k == key) {
                v = std::move(value);
                return;
            }
        }
        m_entries.emplace_back(key, std::move(value));
    }
    void Clear() { m_entries.clear(); }
    bool Empty() const { return m_entries.empty(); }
    std::size_t Size() const { return m_entries.size(); }
    auto begin() const { return m_entries.begin(); }
    auto end() const { return m_entries.end(); }

private:
    std::vector<std::pair<K, V>> m_entries;
};

// The right-to-left layouts of labels (a settings asset). SettingsList is the table used at run
// time; SettingsListFull and the search serve the authoring tool.
class ExtraLayoutStorage {
public:
    OrderedTable<LayoutKey, ExtraLayoutItem> SettingsList;
    OrderedTable<LayoutKeyExt, ExtraLayoutItem> SettingsListFull;
    OrderedTable<LayoutKeyExt, ExtraLayoutItem> SearchResult;
    std::string filterPicker;
    bool enableSearchResult = false;
    bool DebugMode = false;

    // The SettingsList entry of that key, or nullptr.
    const ExtraLayoutItem* GetItem(const std::string& parentType, const std::string& name) const;
    // The parent types of all SettingsList keys in order, then one empty text.
    std::vector<std::string> FindKey() const;
    // Fills SearchResult with the SettingsListFull entries whose parent type is filterPicker.
    void UseKey();
    // SettingsList becomes a copy of SettingsListFull under the main keys.
    void DummyCopy();
    // Does nothing: items are added by the authoring tool.
    void AddItem(const std::string& parentType, const std::string& name, const ExtraLayoutItem& item) const;
};

}  // namespace fd
