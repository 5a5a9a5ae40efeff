#pragma once

#include <string>
#include <typeinfo>

#include "platform/serialization/ISerializationCallbackReceiver.h"
#include "platform/serialization/TypeRegistry.h"

namespace fd {

// Non-generic base through which the settings editor draws every type reference.
class DrawableTypeReference {
public:
    DrawableTypeReference() = default;
    DrawableTypeReference(const DrawableTypeReference&) = default;
    DrawableTypeReference& operator=(const DrawableTypeReference&) = default;
    virtual ~DrawableTypeReference() = 0;
};
inline DrawableTypeReference::~DrawableTypeReference() = default;

// Editor marker: the field's type picker also offers abstract types. No effect at run time.
struct AllowAbstractTypesAttribute {};

// A stored reference to a type that is `T` or derives from it, kept as the type's qualified name
// in `_serializedType` and resolved through the global type registry (serialization::TypeRegistry)
// at the after-read step only: a reference made from a type has no resolved Type() until it has
// been stored and read again. An empty name, or one the registry does not know, resolves to none.
// JSON form in TypeReferenceJson.h.
template <typename T>
class TypeReference : public DrawableTypeReference, public serialization::ISerializationCallbackReceiver {
public:
    // Stored field: the qualified name, or the empty text.
    std::string _serializedType;

    TypeReference() = default;
    // `areAbstractTypesAllowed` only guides the editor.
    explicit TypeReference(const serialization::TypeInfo& type, bool /*areAbstractTypesAllowed*/ = false)
        : _serializedType(Serialize(type)) {}
    ~TypeReference() override = default;

    // The resolved type, or nullptr.
    const serialization::TypeInfo* Type() const { return m_type; }

    void OnBeforeSerialize() override {}
    void OnAfterDeserialize() override {
        m_type = serialization::TypeRegistry::Global().Resolve(_serializedType);
    }

    static std::string Serialize(const serialization::TypeInfo& type) { return type.QualifiedName(); }

    // False for an abstract type unless abstract types are allowed; otherwise true exactly when a
    // value of `type` can be used as a `T`. False for a missing type.
    static bool IsValidType(const serialization::TypeInfo* type, bool areAbstractTypesAllowed) {
        if (type == nullptr || (type->IsAbstract() && !areAbstractTypesAllowed)) {
            return false;
        }
        return serialization::TypeRegistry::Global().IsAssignableTo(*type, typeid(T));
    }

private:
    const serialization::TypeInfo* m_type = nullptr;
};

}  // namespace fd
