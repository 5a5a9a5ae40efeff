#pragma once

namespace fd::vendor {

// The engine vendor's analytics service: collects nothing until it is told to start. Main thread
// only.
class IDataCollection {
public:
    IDataCollection() = default;
    IDataCollection(const IDataCollection&) = delete;
    IDataCollection& operator=(const IDataCollection&) = delete;
    virtual ~IDataCollection() = default;

    virtual void StartDataCollection() = 0;
};

}  // namespace fd::vendor
