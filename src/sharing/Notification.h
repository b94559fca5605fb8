#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace velorun {

// A list of handlers to call when something happens, each removable by the id
// subscribe() gave. Handlers belong to the instance they subscribed to: a copy
// (a component copied with its object) starts with none. A handler may
// subscribe or unsubscribe while the notification is raised; the change takes
// effect for the next raise.
template <class... Args>
class Notification {
  public:
    using Handler = std::function<void(Args...)>;
    using Id = std::size_t;

    Notification() = default;
    Notification(const Notification&) {}
    Notification& operator=(const Notification&) {
        handlers_.clear();
        return *this;
    }

    Id subscribe(Handler handler) {
        const Id id = ++lastId_;
        handlers_.push_back(std::make_shared<Entry>(Entry{id, std::move(handler)}));
        return id;
    }
    // False when no handler has this id.
    bool unsubscribe(Id id) {
        return std::erase_if(handlers_, [id](const auto& e) { return e->id == id; }) > 0;
    }
    std::size_t size() const { return handlers_.size(); }
    bool empty() const { return handlers_.empty(); }

    void raise(Args... args) const {
        const auto snapshot = handlers_;
        for (const auto& e : snapshot) {
            if (e->handler) e->handler(args...);
        }
    }

  private:
    struct Entry {
        Id id;
        Handler handler;
    };
    std::vector<std::shared_ptr<const Entry>> handlers_;
    Id lastId_ = 0;
};

}  // namespace velorun
