#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/Engine.h"

/// The link between a layout and the code: a node named "Button_play" runs the handler with the key "play".
class ButtonHandlers {
public:
    /// The sender is null when a key or the tutorial presses the button.
    using Handler = std::function<void(engine::Node* sender)>;
    using Click = std::function<void(engine::Node* sender, const std::string& key)>;

    static bool isButtonNode(const engine::Node& node);
    /// Makes a button node call `click`. A node that is no widget gets one to take its touches, and hops now and then
    /// to show that it can be tapped.
    static void wire(engine::Node& node, bool pressedAction, const Click& click);
    /// Replaces the string key that is the title of a button node, or the text of a "lbl_" node, by its text.
    static void localize(engine::Node& node);

    void set(const std::string& key, Handler handler) { handlers[key] = std::move(handler); }
    void set(const std::string& key, std::function<void()> handler);
    /// False when the key has no handler.
    bool call(const std::string& key, engine::Node* sender) const;

private:
    std::map<std::string, Handler> handlers;
};
