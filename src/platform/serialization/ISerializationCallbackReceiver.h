#pragma once

namespace fd::serialization {

// Implemented by stored objects whose in-memory form differs from their stored fields (a
// dictionary kept as parallel key and value lists). The settings-asset serializer calls
// OnBeforeSerialize before it writes the stored fields and OnAfterDeserialize after it has read
// them.
class ISerializationCallbackReceiver {
public:
    ISerializationCallbackReceiver() = default;
    ISerializationCallbackReceiver(const ISerializationCallbackReceiver&) = default;
    ISerializationCallbackReceiver& operator=(const ISerializationCallbackReceiver&) = default;
    virtual ~ISerializationCallbackReceiver() = default;

    virtual void OnBeforeSerialize() = 0;
    virtual void OnAfterDeserialize() = 0;
};

}  // namespace fd::serialization
