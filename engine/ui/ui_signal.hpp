#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace engine {

// A list of handlers called in the order they were connected.
template <class... Args>
class Signal {
public:
    using Handler = std::function<void(Args...)>;
    void connect(Handler handler) { handlers_.push_back(std::move(handler)); }
    void clear() { handlers_.clear(); }
    bool empty() const { return handlers_.empty(); }
    void operator()(Args... args) const {
        // A handler may connect another; call the list as it stood.
        const auto copy = handlers_;
        for (const Handler& h : copy) h(args...);
    }

private:
    std::vector<Handler> handlers_;
};

} // namespace engine
