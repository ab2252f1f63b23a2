#pragma once

#include <string>
#include <vector>

#include "Window/Window.h"
#include "engine/Engine.h"

/// Opens popups by id and queues them: the first of the list shows, and so does any that asked to show at once. All
/// of them hang under one dimming layer, which follows the player from scene to scene.
class WindowController final {
public:
    static WindowController* getInstance();

    /// An id that is already listed gives that popup, unchanged; an unknown id gives null.
    static Window* create(const std::string& id, bool showAtOnce = false, engine::Payload userData = {});
    /// Takes a popup off the list and shows the next. Popups call it from their own `close`.
    static void close(Window* window);
    static void closeLastWindow();
    static void closeById(const std::string& id);
    /// Without hide animations, from the last to the first.
    static void closeAll();

    /// Shown or waiting.
    static Window* getWindow(const std::string& id);
    /// Starts decoding the pictures that every popup shows, for a scene that may soon open one.
    static void decodePicturesAhead();
    static const std::vector<engine::RefPtr<Window>>& getWindows() { return getInstance()->windows; }
    static bool isEmpty() { return getWindows().empty(); }
    static void updateWindows();

    /// While its touch handling is on, no touch reaches the scene below.
    static engine::LayerColor* getModalLayer() { return getInstance()->modalLayer.get(); }
    /// Moves the modal layer into `scene`.
    static void updateScene(engine::Node* scene);
    static void onShowWindows(bool darken);

    static engine::Size getVisibleSize();
    static bool isLongScreen();

private:
    friend WindowController* engine::singleton<WindowController>();

    WindowController();

    void update();
    void sortWindows();
    static void onCloseWindow();

    std::vector<engine::RefPtr<Window>> windows;
    engine::RefPtr<engine::LayerColor> modalLayer;
    /// Under the front popup when others show behind it.
    engine::RefPtr<engine::LayerColor> shade;
};
