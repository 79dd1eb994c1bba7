#pragma once
// Coroutines started on a component: `co_await WaitForSeconds{s}` (game time), `co_await
// NextFrame{}`, `co_await EndOfFrame{}`, and `co_await op` on anything that implements Awaitable
// (scene loads, web requests). The engine resumes them in step 4 of the frame (end-of-frame waits
// in step 7).
#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace platform {

/// Something that finishes later; polled once per frame by the engine.
class Awaitable {
public:
    virtual ~Awaitable() = default;
    /// True once the operation has finished (successfully or not).
    virtual bool IsDone() const = 0;
};

/// Waits this many seconds of game time (stands still while the time scale is 0).
struct WaitForSeconds {
    float seconds;
};
/// Waits until the next frame's coroutine step.
struct NextFrame {};
/// Waits until the end of this frame (after LateUpdate and rendering).
struct EndOfFrame {};

enum class WaitKind : uint8_t { None, Seconds, NextFrame, EndOfFrame, Operation };

class Coroutine {
public:
    struct promise_type {
        WaitKind wait = WaitKind::None;
        double wakeTime = 0.0;
        int wakeFrame = 0;
        const Awaitable* operation = nullptr;

        Coroutine get_return_object() { return Coroutine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        std::suspend_always await_transform(WaitForSeconds w);
        std::suspend_always await_transform(NextFrame);
        std::suspend_always await_transform(EndOfFrame);
        std::suspend_always await_transform(const Awaitable& op);
    };
    using Handle = std::coroutine_handle<promise_type>;

    Coroutine() = default;
    explicit Coroutine(Handle h) : handle_(h) {}
    Coroutine(Coroutine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Coroutine& operator=(Coroutine&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Coroutine(const Coroutine&) = delete;
    Coroutine& operator=(const Coroutine&) = delete;
    ~Coroutine() {
        if (handle_) handle_.destroy();
    }

    /// Gives up ownership (the engine's scheduler takes it).
    Handle Release() { return std::exchange(handle_, {}); }

private:
    Handle handle_;
};

/// Identifies a running coroutine (for StopCoroutine); 0 is none.
struct CoroutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

}  // namespace platform
