#pragma once

namespace fd {

class IPullableObject;

// A stack of clones of one prototype (see MObjectsPull).
class IObjectsPull {
public:
    IObjectsPull() = default;
    IObjectsPull(const IObjectsPull&) = delete;
    IObjectsPull& operator=(const IObjectsPull&) = delete;
    virtual ~IObjectsPull() = default;

    virtual bool IsInitialized() const = 0;
    virtual void IsInitialized(bool initialized) = 0;
    virtual void InstanitePull(IPullableObject* prototype) = 0;
    virtual void InstanitePull(IPullableObject* prototype, int preinstancesCount) = 0;
    virtual IPullableObject* GetInstance() = 0;
    virtual void PushInstance(IPullableObject* instance) = 0;
    virtual void ClearPull() = 0;
};

// A pool that its owner tells apart from others of level-specific templates by a level number.
class IObjectPullWithLevel : public virtual IObjectsPull {
public:
    virtual int Level() const = 0;
    virtual void Level(int level) = 0;
};

// A pool whose prototype can be looked at.
class IObjectPullWithPeek : public virtual IObjectsPull {
public:
    virtual IPullableObject* Peek() const = 0;
};

}  // namespace fd
