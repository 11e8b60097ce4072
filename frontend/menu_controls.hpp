#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {
class Control;
class UiLayout;
} // namespace engine

namespace vantorel {

// How the menu screens reach their controls: handlers bound by control name (a button bound to a
// handler the layout does not name otherwise carries the handler's name), repeated rows named
// "<field>_<i>", and the phone's back key.
class MenuControls {
public:
    // Binds the click of the named control; a missing control is an error of the layout.
    static void onClick(engine::UiLayout& layout, std::string_view name, std::function<void()> handler);
    // A grid of like controls sharing one handler, which reads the pressed control's name.
    static void onClick(engine::UiLayout& layout, std::string_view name, std::function<void(engine::Control&)> handler);

    // "<name>_<index>": the control of one row of a repeated field.
    static std::string row(std::string_view name, int index);

    // The back key (Escape) was released in this frame.
    static bool backKeyReleased();
};

} // namespace vantorel
