#pragma once

#include <concepts>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

namespace fd::serialization {

// A type known to a TypeRegistry: its qualified name, whether it is abstract, and the direct base
// types it was registered with.
class TypeInfo final {
public:
    TypeInfo(std::string qualifiedName, std::type_index type, bool isAbstract,
             std::vector<std::type_index> bases)
        : m_qualifiedName(std::move(qualifiedName)),
          m_type(type),
          m_isAbstract(isAbstract),
          m_bases(std::move(bases)) {}

    const std::string& QualifiedName() const { return m_qualifiedName; }
    std::type_index Type() const { return m_type; }
    bool IsAbstract() const { return m_isAbstract; }
    const std::vector<std::type_index>& Bases() const { return m_bases; }

private:
    std::string m_qualifiedName;
    std::type_index m_type;
    bool m_isAbstract;
    std::vector<std::type_index> m_bases;
};

// Resolves qualified type names, as stored in settings, to run-time types and back. A type is
// registered once under one name, with the base classes (and interfaces) through which stored
// references may use it; bases of registered bases count too.
//
// Names are whatever the registering code chooses; the game uses the C++ qualified name
// ("fd::BuildingView"). Entries live as long as the registry, so TypeInfo pointers stay valid.
// Thread-safe (one lock).
class TypeRegistry final {
public:
    TypeRegistry() = default;
    TypeRegistry(const TypeRegistry&) = delete;
    TypeRegistry& operator=(const TypeRegistry&) = delete;

    // The process-wide registry that stored type references resolve through.
    static TypeRegistry& Global();

    // Registers `T` under `qualifiedName` with its direct `Bases`. Registering the same type under
    // the same name again returns the existing entry; nullptr when the name is empty, the name is
    // taken by another type, or the type is registered under another name.
    template <typename T, typename... Bases>
    requires(std::derived_from<T, Bases>&&...) const TypeInfo* Register(std::string qualifiedName) {
        return Add(std::move(qualifiedName), typeid(T), std::is_abstract_v<T>,
                   {std::type_index(typeid(Bases))...});
    }

    // The entry named `qualifiedName`; nullptr for the empty text and for unknown names.
    const TypeInfo* Resolve(std::string_view qualifiedName) const;
    // The entry of a type; nullptr when it is not registered.
    const TypeInfo* Find(std::type_index type) const;
    template <typename T>
    const TypeInfo* Find() const {
        return Find(typeid(T));
    }

    // True when a value of `type` can be used as a `target`: `type` is `target` or reaches it
    // through its registered bases.
    bool IsAssignableTo(const TypeInfo& type, std::type_index target) const;

    // Forgets one entry (tests and unloading plug-ins); false when the name is unknown.
    bool Unregister(std::string_view qualifiedName);

private:
    const TypeInfo* Add(std::string qualifiedName, std::type_index type, bool isAbstract,
                        std::vector<std::type_index> bases);
    bool IsAssignableLocked(std::type_index type, std::type_index target, int depth) const;

    mutable std::mutex m_lock;
    std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> m_byName;
    std::unordered_map<std::type_index, const TypeInfo*> m_byType;
};

}  // namespace fd::serialization
