#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

// Handles that end subscriptions and release what they hold. Main thread only.

namespace fd::rx {

// Something that can be released once. Dispose must be harmless when called again.
class IDisposable {
public:
    IDisposable() = default;
    IDisposable(const IDisposable&) = delete;
    IDisposable& operator=(const IDisposable&) = delete;
    virtual ~IDisposable() = default;

    virtual void Dispose() = 0;
    virtual bool IsDisposed() const = 0;
};

// A handle of a disposable resource, usually a subscription. Copies share the resource; moving
// leaves the source empty. The handle does NOT dispose when it goes out of scope: a subscription
// whose handle is dropped lives until its stream ends. Keep handles in a CompositeDisposable or a
// SerialDisposable member to tie subscriptions to the lifetime of their owner. Dropping a handle
// is refused by the build; a subscription meant to live until its stream ends says so with
// Forget().
class [[nodiscard]] Disposable {
public:
    Disposable() = default;
    explicit Disposable(std::shared_ptr<IDisposable> target) : m_target(std::move(target)) {}

    // A handle that runs `action` on its first Dispose (through any copy) and never again.
    static Disposable Create(std::function<void()> action);

    // Disposes the resource and empties this handle. Harmless on an empty or disposed handle.
    void Dispose();

    // True for an empty handle and once the resource is disposed (through any copy, or because the
    // subscription ended on its own).
    bool IsDisposed() const { return m_target == nullptr || m_target->IsDisposed(); }

    // Empties this handle without disposing: the subscription lives until its stream ends (or
    // until another copy disposes it).
    void Forget() { m_target.reset(); }

private:
    std::shared_ptr<IDisposable> m_target;
};

namespace detail {

// The bag behind CompositeDisposable, without disposing on destruction. Operators keep the parts of
// one subscription in it: those are released by disposing or ending the subscription, never by
// dropping it, because dropping happens during cleanups (a frame hook being destroyed, a subject
// releasing its observers) that must not be re-entered.
class DisposableGroup : public IDisposable {
public:
    void Add(Disposable disposable);
    DisposableGroup& operator+=(Disposable disposable) {
        Add(std::move(disposable));
        return *this;
    }

    // Disposes what the bag holds now; the bag stays usable.
    void Clear();
    void Dispose() override;
    bool IsDisposed() const override { return m_disposed; }

    // Number of held entries that are not disposed yet.
    std::size_t Count() const;

private:
    std::vector<Disposable> m_items;
    std::size_t m_pruneAt = 16;
    bool m_disposed = false;
};

// The holder behind SerialDisposable, without disposing on destruction (see DisposableGroup).
class DisposableSlot : public IDisposable {
public:
    void Set(Disposable disposable);
    void Dispose() override;
    bool IsDisposed() const override { return m_disposed; }

private:
    Disposable m_current;
    bool m_disposed = false;
};

}  // namespace detail

// A bag of disposables released together. Disposing the bag disposes everything in it, and anything
// added afterwards at once. Destroying the bag disposes it, so keep one as a member of the object
// that owns the subscriptions. Subscriptions that ended on their own are dropped from the bag now
// and then, so a long-lived bag fed with short subscriptions does not grow without bound.
class CompositeDisposable final : public detail::DisposableGroup {
public:
    CompositeDisposable() = default;
    ~CompositeDisposable() override { Dispose(); }
};

// Holds at most one disposable: setting a new one disposes the previous. Once disposed, anything set
// is disposed at once. Destroying it disposes it.
class SerialDisposable final : public detail::DisposableSlot {
public:
    SerialDisposable() = default;
    ~SerialDisposable() override { Dispose(); }
};

}  // namespace fd::rx
