#pragma once

namespace fd {

// The key of the info panel of a mergeable map object (InfoMergeableItemView), opened through
// ShowWindowSignal with the object (a std::shared_ptr<IMapObject>) as its argument. Its view
// implements the key when it lands.
class IInfoMergeableItemView {
public:
    IInfoMergeableItemView() = default;
    IInfoMergeableItemView& operator=(const IInfoMergeableItemView&) = delete;
    virtual ~IInfoMergeableItemView() = default;

protected:
    // A panel's view is cloned from its template.
    IInfoMergeableItemView(const IInfoMergeableItemView&) = default;
};

}  // namespace fd
