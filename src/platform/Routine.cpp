/*
 * Ends a coroutine's life: exceptions are logged here, and the frame is destroyed by whichever
 * Routine still holds its handle.
 */
#include "platform/Routine.h"

#include <exception>

#include "platform/Log.h"

namespace velorun {

void Routine::promise_type::unhandled_exception() {
    try {
        // Rethrows the current exception to learn its type; once caught, the coroutine goes on to
        // its final suspend and reports done().
        throw;
    } catch (const std::exception& e) {
        Log::error("routine stopped by an exception: {}", e.what());
    } catch (...) {
        Log::error("routine stopped by an unknown exception");
    }
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        // The frame already held must go first, or overwriting its handle would leak it.
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

}  // namespace velorun
