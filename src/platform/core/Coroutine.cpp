/*
 * Each co_await in a coroutine body goes through one of these overloads, which notes in the
 * promise what ends the wait and then suspends; only the field for that kind is fresh, the rest
 * keep older values.
 */
#include "platform/core/Coroutine.h"

#include "platform/core/Debug.h"
#include "platform/core/Time.h"

namespace platform {

void Coroutine::promise_type::unhandled_exception() {
    // A coroutine that throws ends; the game goes on.
    try {
        // Rethrowing gives the handlers below a typed exception, so its message can be logged.
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        Debug::LogError(std::string("coroutine stopped by an exception: ") + e.what());
    } catch (...) {
        Debug::LogError("coroutine stopped by an exception");
    }
}

std::suspend_always Coroutine::promise_type::await_transform(WaitForSeconds w) {
    wait = WaitKind::Seconds;
    wakeTime = Time::timeAsDouble + static_cast<double>(w.seconds);
    return {};
}

std::suspend_always Coroutine::promise_type::await_transform(NextFrame) {
    wait = WaitKind::NextFrame;
    wakeFrame = Time::frameCount + 1;
    return {};
}

std::suspend_always Coroutine::promise_type::await_transform(EndOfFrame) {
    wait = WaitKind::EndOfFrame;
    wakeFrame = Time::frameCount;
    return {};
}

std::suspend_always Coroutine::promise_type::await_transform(const Awaitable& op) {
    wait = WaitKind::Operation;
    // Only the address is kept, so the operation must outlive the wait.
    operation = &op;
    return {};
}

}  // namespace platform
