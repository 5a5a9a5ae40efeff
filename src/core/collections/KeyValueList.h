#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core/collections/internal/LogText.h"
#include "core/logging/Logging.h"
#include "platform/serialization/ISerializationCallbackReceiver.h"

namespace fd {

// Non-generic base through which the settings editor finds every key-value list.
class DrawableKeyValueList {
public:
    DrawableKeyValueList() = default;
    DrawableKeyValueList(const DrawableKeyValueList&) = default;
    DrawableKeyValueList& operator=(const DrawableKeyValueList&) = default;
    virtual ~DrawableKeyValueList() = 0;
};
inline DrawableKeyValueList::~DrawableKeyValueList() = default;

// Editor markers for a field holding a key-value list: repeated keys are accepted; the list is to
// hold every value of its enumeration key. Nothing reads them at run time.
struct NonUniqueKeysAttribute {};
struct ContainsAllEnumKeysAttribute {};

template <typename TKey, typename TValue>
struct KeyValuePair {
    TKey Key{};
    TValue Value{};

    // Keys and values by their types' own equality (never by a list's key equality).
    friend bool operator==(const KeyValuePair&, const KeyValuePair&) = default;
};

// An ordered list of key-value pairs that can also be used as a dictionary and stored in settings.
// Unlike a dictionary the pairs keep the order in which they were placed, several pairs may carry
// the same key, and keys are found by a linear scan from the first pair under an optional key
// equality (the default equality of TKey otherwise).
//
// Stored form: `_serializedKeys` and `_serializedValues`, parallel arrays that exist only from the
// before-write step (OnBeforeSerialize) to the next after-read step (OnAfterDeserialize); an empty
// list is written with both absent. On reading, arrays of different lengths are repaired to the
// shorter one with one logged error (Debug channel). JSON form in KeyValueListJson.h.
//
// Key look-ups that find nothing throw std::out_of_range("The key <key> is not found"); bad
// indices throw std::out_of_range; changing the list during an enumeration makes the enumeration
// throw std::logic_error at its next step. One thread at a time.
template <typename TKey, typename TValue>
class KeyValueList : public DrawableKeyValueList, public serialization::ISerializationCallbackReceiver {
public:
    using Pair = KeyValuePair<TKey, TValue>;
    using value_type = Pair;
    using KeyEquality = std::function<bool(const TKey&, const TKey&)>;

    // Stored fields; see the class comment.
    std::optional<std::vector<TKey>> _serializedKeys;
    std::optional<std::vector<TValue>> _serializedValues;

    KeyValueList() = default;
    explicit KeyValueList(KeyEquality equalityComparer) : m_equalityComparer(std::move(equalityComparer)) {}
    // A copy of the pairs, in order, under the default key equality whatever `otherList` uses.
    static KeyValueList CopyOf(const KeyValueList& otherList) {
        KeyValueList copy;
        for (const Pair& pair : otherList.m_pairs) {
            copy.Add(pair);
        }
        return copy;
    }
    KeyValueList(const KeyValueList& other) = default;
    KeyValueList& operator=(const KeyValueList& other) = default;
    ~KeyValueList() override = default;

    // --- key operations: linear scans from the first pair ---

    bool ContainsKey(const TKey& key) const { return IndexOfKey(key) >= 0; }

    const TValue& operator[](const TKey& key) const { return m_pairs[CheckedIndexOfKey(key)].Value; }
    const TValue& FindFirst(const TKey& key) const { return (*this)[key]; }
    // Replaces the first pair with `key` by (key, value); later pairs with that key keep theirs.
    void Set(const TKey& key, TValue value) {
        const std::size_t index = CheckedIndexOfKey(key);
        m_pairs[index] = Pair{key, std::move(value)};
        ++m_version;
    }

    TValue FindFirstOrDefault(const TKey& key) const {
        return ContainsKey(key) ? m_pairs[CheckedIndexOfKey(key)].Value : TValue{};
    }
    bool TryGetValue(const TKey& key, TValue& value) const {
        if (!ContainsKey(key)) {
            value = TValue{};
            return false;
        }
        value = m_pairs[CheckedIndexOfKey(key)].Value;
        return true;
    }
    // The values of every pair with `key`, in order.
    std::vector<TValue> Find(const TKey& key) const {
        std::vector<TValue> values;
        for (const Pair& pair : m_pairs) {
            if (KeyEquals(pair.Key, key)) {
                values.push_back(pair.Value);
            }
        }
        return values;
    }

    // Appends; an equal key already present stays.
    void Add(TKey key, TValue value) { Add(Pair{std::move(key), std::move(value)}); }
    // Removes the first pair with `key`.
    bool Remove(const TKey& key) {
        const int index = IndexOfKey(key);
        if (index < 0) {
            return false;
        }
        RemoveAt(static_cast<std::size_t>(index));
        return true;
    }
    // Removes every pair with `key`, keeping the order of the others.
    bool RemoveAll(const TKey& key) {
        bool removed = false;
        for (std::size_t i = 0; i < m_pairs.size();) {
            if (KeyEquals(m_pairs[i].Key, key)) {
                RemoveAt(i);
                removed = true;
            } else {
                ++i;
            }
        }
        return removed;
    }
    // Removes every pair whose key `range` holds, by the range's own membership test (`contains`,
    // `count` or a scan with ==), not by the list's key equality.
    template <typename C>
    void RemoveRange(const C& range) {
        const auto before = m_pairs.size();
        std::erase_if(m_pairs, [&range](const Pair& pair) { return Holds(range, pair.Key); });
        if (m_pairs.size() != before) {
            ++m_version;
        }
    }

    bool ContainsValue(const TValue& value) const {
        return std::any_of(m_pairs.begin(), m_pairs.end(),
                           [&value](const Pair& pair) { return pair.Value == value; });
    }
    // Snapshots in list order, repeats included.
    std::vector<TKey> Keys() const {
        std::vector<TKey> keys;
        keys.reserve(m_pairs.size());
        for (const Pair& pair : m_pairs) {
            keys.push_back(pair.Key);
        }
        return keys;
    }
    std::vector<TValue> Values() const {
        std::vector<TValue> values;
        values.reserve(m_pairs.size());
        for (const Pair& pair : m_pairs) {
            values.push_back(pair.Value);
        }
        return values;
    }

    // --- pair and index operations ---

    std::size_t Count() const { return m_pairs.size(); }
    bool IsReadOnly() const { return false; }
    const Pair& At(std::size_t index) const { return m_pairs.at(index); }
    void SetAt(std::size_t index, Pair item) {
        m_pairs.at(index) = std::move(item);
        ++m_version;
    }
    int IndexOf(const Pair& item) const {
        const auto it = std::find(m_pairs.begin(), m_pairs.end(), item);
        return it != m_pairs.end() ? static_cast<int>(it - m_pairs.begin()) : -1;
    }
    void Insert(std::size_t index, Pair item) {
        if (index > m_pairs.size()) {
            throw std::out_of_range("KeyValueList: insertion index " + std::to_string(index) +
                                    " beyond the end");
        }
        m_pairs.insert(m_pairs.begin() + static_cast<std::ptrdiff_t>(index), std::move(item));
        ++m_version;
    }
    void RemoveAt(std::size_t index) {
        if (index >= m_pairs.size()) {
            throw std::out_of_range("KeyValueList: index " + std::to_string(index) + " out of range");
        }
        m_pairs.erase(m_pairs.begin() + static_cast<std::ptrdiff_t>(index));
        ++m_version;
    }
    void Add(Pair item) {
        m_pairs.push_back(std::move(item));
        ++m_version;
    }
    template <typename R>
    void AddRange(const R& collection) {
        for (const Pair& pair : collection) {
            Add(pair);
        }
    }
    void Clear() {
        m_pairs.clear();
        ++m_version;
    }
    bool Contains(const Pair& item) const { return IndexOf(item) >= 0; }
    bool Remove(const Pair& item) {
        const int index = IndexOf(item);
        if (index < 0) {
            return false;
        }
        RemoveAt(static_cast<std::size_t>(index));
        return true;
    }
    // Copies every pair, in order, into `array` from `arrayIndex`; std::out_of_range when it does
    // not fit (nothing is copied then).
    template <typename A>
    void CopyTo(A& array, std::size_t arrayIndex) const {
        if (arrayIndex > std::size(array) || std::size(array) - arrayIndex < m_pairs.size()) {
            throw std::out_of_range("KeyValueList: destination array too small");
        }
        std::copy(m_pairs.begin(), m_pairs.end(),
                  std::begin(array) + static_cast<std::ptrdiff_t>(arrayIndex));
    }
    // The first pair for which `condition` holds, or the default pair.
    template <typename F>
    Pair FindPair(F&& condition) const {
        for (const Pair& pair : m_pairs) {
            if (condition(pair)) {
                return pair;
            }
        }
        return Pair{};
    }
    template <typename F>
    std::vector<Pair> FindAll(F&& condition) const {
        std::vector<Pair> found;
        for (const Pair& pair : m_pairs) {
            if (condition(pair)) {
                found.push_back(pair);
            }
        }
        return found;
    }
    // Sorts in place by `comparison` (a "less than" on pairs); equal pairs may change places.
    template <typename F>
    void Sort(F&& comparison) {
        std::sort(m_pairs.begin(), m_pairs.end(), std::forward<F>(comparison));
        ++m_version;
    }

    // Enumeration in list order; see the class comment for changes during it.
    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Pair;
        using difference_type = std::ptrdiff_t;
        using pointer = const Pair*;
        using reference = const Pair&;

        const_iterator() = default;
        const_iterator(const KeyValueList* list, std::size_t index)
            : m_list(list), m_index(index), m_version(list->m_version) {}

        reference operator*() const {
            Check();
            return m_list->m_pairs.at(m_index);
        }
        pointer operator->() const { return &**this; }
        const_iterator& operator++() {
            Check();
            ++m_index;
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator previous = *this;
            ++*this;
            return previous;
        }
        friend bool operator==(const const_iterator& a, const const_iterator& b) {
            a.Check();
            if (a.m_list == nullptr || a.m_list != b.m_list) {
                return a.m_list == b.m_list && a.m_index == b.m_index;
            }
            // Positions past the end all equal the end, so a loop whose list shrank still stops.
            return std::min(a.m_index, a.m_list->Count()) == std::min(b.m_index, b.m_list->Count());
        }

    private:
        void Check() const {
            if (m_list != nullptr && m_list->m_version != m_version) {
                throw std::logic_error("KeyValueList: the list was changed during enumeration");
            }
        }

        const KeyValueList* m_list = nullptr;
        std::size_t m_index = 0;
        unsigned long long m_version = 0;
    };

    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, m_pairs.size()); }

    // --- stored form ---

    void OnBeforeSerialize() override {
        if (m_pairs.empty()) {
            _serializedKeys.reset();
            _serializedValues.reset();
            return;
        }
        _serializedKeys.emplace();
        _serializedValues.emplace();
        _serializedKeys->reserve(m_pairs.size());
        _serializedValues->reserve(m_pairs.size());
        for (const Pair& pair : m_pairs) {
            _serializedKeys->push_back(pair.Key);
            _serializedValues->push_back(pair.Value);
        }
    }

    void OnAfterDeserialize() override {
        if (_serializedKeys && _serializedValues) {
            std::size_t n = _serializedKeys->size();
            const std::size_t m = _serializedValues->size();
            if (n < m) {
                FD_LOG_ERROR(LoggingChannel::Debug, "KeyValueList: Key for value '" +
                                                        collections_detail::LogText((*_serializedValues)[n]) +
                                                        "' is lost.");
            } else if (m < n) {
                FD_LOG_ERROR(LoggingChannel::Debug, "KeyValueList: Value for key '" +
                                                        collections_detail::LogText((*_serializedKeys)[m]) +
                                                        "' is lost.");
                n = m;
            }
            m_pairs.clear();
            m_pairs.reserve(n);
            for (std::size_t i = 0; i < n; ++i) {
                m_pairs.push_back(Pair{(*_serializedKeys)[i], (*_serializedValues)[i]});
            }
            ++m_version;
        }
        _serializedKeys.reset();
        _serializedValues.reset();
    }

private:
    bool KeyEquals(const TKey& stored, const TKey& wanted) const {
        return m_equalityComparer ? m_equalityComparer(stored, wanted) : stored == wanted;
    }

    int IndexOfKey(const TKey& key) const {
        for (std::size_t i = 0; i < m_pairs.size(); ++i) {
            if (KeyEquals(m_pairs[i].Key, key)) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }

    std::size_t CheckedIndexOfKey(const TKey& key) const {
        const int index = IndexOfKey(key);
        if (index < 0) {
            throw std::out_of_range("The key " + collections_detail::LogText(key) + " is not found");
        }
        return static_cast<std::size_t>(index);
    }

    template <typename C>
    static bool Holds(const C& range, const TKey& key) {
        if constexpr (requires { range.contains(key); }) {
            return range.contains(key);
        } else if constexpr (requires { range.count(key); }) {
            return range.count(key) > 0;
        } else {
            return std::find(std::begin(range), std::end(range), key) != std::end(range);
        }
    }

    KeyEquality m_equalityComparer;
    std::vector<Pair> m_pairs;
    unsigned long long m_version = 0;  // bumped by every change, checked by enumerations
};

}  // namespace fd
