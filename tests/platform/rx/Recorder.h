/*
 * Collects what a stream delivers so that a test can check it afterwards. The observer's three
 * handlers write into a record they own jointly with the Recorder, so a source may still deliver
 * after the Recorder is gone, and tests read the same record through * and ->. A notification
 * after the ending is stored and counted instead of being rejected, which lets a test see the
 * broken grammar.
 */
#pragma once

#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "platform/rx/Disposable.h"
#include "platform/rx/Observable.h"
#include "platform/rx/Observer.h"

namespace fd::rx::recording {

// Everything one subscriber received, with a count of notifications that broke the stream grammar
// (anything after an ending). Shared through a pointer so that lambdas can outlive a copy.
template <typename T>
struct Record {
    std::vector<T> values;
    int completions = 0;
    std::exception_ptr error;
    int afterEnd = 0;

    bool Ended() const { return completions > 0 || error != nullptr; }
    // Stricter than Ended: a second completion, or an error next to a completion, makes it false.
    bool Completed() const { return completions == 1 && error == nullptr; }
    // The what() of the error, or "" without one.
    std::string ErrorText() const {
        if (error == nullptr) {
            return "";
        }
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            return e.what();
        } catch (...) {
            return "<non-standard exception>";
        }
    }
    // Rethrows the stored error so that the catch clause does the type match; a base class of the
    // thrown type therefore matches too.
    template <typename E>
    bool ErrorIs() const {
        if (error == nullptr) {
            return false;
        }
        try {
            std::rethrow_exception(error);
        } catch (const E&) {
            return true;
        } catch (...) {
            return false;
        }
    }
};

template <typename T>
class Recorder {
public:
    Recorder() : m_record(std::make_shared<Record<T>>()) {}

    Observer<T> AsObserver() const {
        // A local copy lets the lambdas capture the pointer itself and not this.
        const std::shared_ptr<Record<T>> record = m_record;
        return Observer<T>(
            [record](const T& value) {
                if (record->Ended()) {
                    ++record->afterEnd;
                }
                record->values.push_back(value);
            },
            [record](std::exception_ptr error) {
                if (record->Ended()) {
                    ++record->afterEnd;
                }
                record->error = error;
            },
            [record] {
                // Tested before the increment below, or the first completion would count itself as
                // late.
                if (record->Ended()) {
                    ++record->afterEnd;
                }
                ++record->completions;
            });
    }

    // Subscribing one Recorder to two sources mixes both in a single record.
    Disposable Subscribe(const Observable<T>& source) const { return source.Subscribe(AsObserver()); }

    const Record<T>& operator*() const { return *m_record; }
    const Record<T>* operator->() const { return m_record.get(); }

private:
    std::shared_ptr<Record<T>> m_record;
};

}  // namespace fd::rx::recording
