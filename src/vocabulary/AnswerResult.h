#pragma once

#include <cstddef>
#include <exception>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>

namespace fd {

// What a request's success handler made of its answer: taken, or refused with the reason. A
// refused answer fails its request as an answer that never came would (the error callback with
// the reason; the request stays in process).
class [[nodiscard]] AnswerResult {
public:
    static AnswerResult Ok() { return AnswerResult(true, {}); }
    static AnswerResult Failed(std::string reason) { return AnswerResult(false, std::move(reason)); }

    bool IsOk() const { return m_ok; }
    // Empty when the answer was taken.
    const std::string& Reason() const { return m_reason; }

private:
    AnswerResult(bool ok, std::string reason) : m_ok(ok), m_reason(std::move(reason)) {}

    bool m_ok;
    std::string m_reason;
};

// The reason to report for an exception raised while an answer was read, safe for the log: the
// JSON library's parse message quotes the answer (which may hold tokens), so of a parse error only
// the position is kept.
std::string AnswerFailureReason(const std::exception& exception);

namespace detail {
template <typename T>
struct IsStdFunction : std::false_type {};
template <typename Signature>
struct IsStdFunction<std::function<Signature>> : std::true_type {};
}  // namespace detail

// The success callback of a request: it gets the answer text (for a request to a custom server the
// elapsed whole milliseconds as text) and returns what it made of it. A handler with nothing to
// refuse may return nothing, which counts as taken. A handler that takes a `std::string&&` takes
// the answer over: the queue moves its text in instead of lending it (an answer called as an
// lvalue is copied for it).
class RequestCompleteDelegate {
public:
    using Handler = std::function<AnswerResult(const std::string& answer)>;
    using TakingHandler = std::function<AnswerResult(std::string&& answer)>;

    RequestCompleteDelegate() = default;
    RequestCompleteDelegate(std::nullptr_t) {}

    template <typename F,
              typename = std::enable_if_t<!std::is_same_v<std::decay_t<F>, RequestCompleteDelegate> &&
                                          (std::is_invocable_v<std::decay_t<F>&, const std::string&> ||
                                           std::is_invocable_v<std::decay_t<F>&, std::string&&>)>>
    RequestCompleteDelegate(F&& handler) {
        using Fn = std::decay_t<F>;
        constexpr bool kReads = std::is_invocable_v<Fn&, const std::string&>;
        using Argument = std::conditional_t<kReads, const std::string&, std::string&&>;
        using Returned = std::invoke_result_t<Fn&, Argument>;
        static_assert(std::is_void_v<Returned> || std::is_same_v<Returned, AnswerResult>,
                      "a success handler returns an AnswerResult or nothing");
        if constexpr (detail::IsStdFunction<Fn>::value || std::is_pointer_v<Fn>) {
            // An empty std::function stays an empty delegate.
            if (!static_cast<bool>(handler)) {
                return;
            }
        }
        auto wrapped = [fn = Fn(std::forward<F>(handler))](Argument answer) mutable {
            if constexpr (std::is_void_v<Returned>) {
                fn(std::forward<Argument>(answer));
                return AnswerResult::Ok();
            } else {
                return fn(std::forward<Argument>(answer));
            }
        };
        if constexpr (kReads) {
            m_reads = std::move(wrapped);
        } else {
            m_takes = std::move(wrapped);
        }
    }

    explicit operator bool() const { return m_reads || m_takes; }
    // Whether the handler takes the answer over.
    bool TakesAnswer() const { return static_cast<bool>(m_takes); }
    // Calls the handler; an empty delegate takes every answer.
    AnswerResult operator()(const std::string& answer) const {
        if (m_takes) {
            return m_takes(std::string(answer));
        }
        return m_reads ? m_reads(answer) : AnswerResult::Ok();
    }
    // Calls the handler with a text it may take over.
    AnswerResult operator()(std::string&& answer) const {
        if (m_takes) {
            return m_takes(std::move(answer));
        }
        return m_reads ? m_reads(answer) : AnswerResult::Ok();
    }

private:
    Handler m_reads;
    TakingHandler m_takes;
};

}  // namespace fd
