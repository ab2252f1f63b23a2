#pragma once

#include <filesystem>
#include <stdexcept>

#include "engine/Engine.h"

class JavaDouble;
class LocalBackend;

/// Something the driver was asked to do could not be done. The game is left as it stands.
struct DriveError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// The game has ended itself, by its own Exit: nothing more can be done with it until it is launched again.
struct GameEnded : DriveError {
    GameEnded() : DriveError("the game has ended itself") {}
};

/// Runs the real game, content and backend in this process on virtual time, and plays it through real input.
/// The game's singletons live as long as the process, so there is one driver a process. Everything that can fail
/// throws a DriveError.
class Driver {
public:
    struct Options {
        /// The writable folder, which also holds the backend's data.
        std::filesystem::path home;
        uint32_t seed = 1;
        engine::Size size{768, 1024};
        /// A Monday noon.
        double time = 1'800'273'600;
        bool offline = false;
        /// The backend refuses connections from the start.
        bool backendOff = false;
        std::filesystem::path overlay;
        /// The events' schedule that the backend serves; empty for none.
        std::filesystem::path events;
        /// What the backend serves.
        std::filesystem::path packs = dataFolder() / "packs";
        std::vector<std::pair<std::string, std::string>> store;
        /// Levels won before the start. The player knows the boosters introduced up to the last of them, unless
        /// `store` gives an inventory of its own.
        int passed = 0;
    };

    static constexpr float kPatience = 60;

    /// Launches the game; no step has run yet.
    explicit Driver(Options options);
    ~Driver();

    /// The folder of the baked content, with "assets" and "packs" in it.
    static std::filesystem::path dataFolder();

    const Options& getOptions() const { return options; }
    JavaDouble& getJava() { return *java; }
    LocalBackend& getBackend() { return *backend; }

    // Time
    /// Fails once the game has ended itself. The step in which it does so ends it as the desktop does.
    void step();
    /// Ends early, without failing, when the game ends itself meanwhile.
    void wait(float seconds);
    /// Steps until the condition holds; `what` names it in the error.
    void until(const std::string& what, const std::function<bool()>& condition, float patience = kPatience);
    /// Until the scene runs and its switch has ended.
    void untilScene(const std::string& name);
    /// Until the popup has finished appearing.
    void untilPopup(const std::string& id);
    void away(double seconds);

    // Input, in design units. Each takes a few steps.
    void tap(engine::Vec2 point);
    /// Fails for a node that is hidden, covered or off the screen.
    void tap(engine::Node& node);
    void tap(const std::string& path) { tap(requireNode(path)); }
    void drag(engine::Vec2 from, engine::Vec2 to, float seconds = 0.25f);
    void back();

    // Looking
    /// The frontmost node of the running scene with that name; "a/b" is such a "b" somewhere below an "a".
    /// Visible nodes come before hidden ones.
    static engine::Node* findNode(const std::string& path);
    static engine::Node& requireNode(const std::string& path);
    static std::string sceneName();
    /// The listed popups, shown or waiting.
    static std::vector<std::string> popupIds();
    static engine::Json state();
    /// The controls on screen that a tap at their centre reaches but a tap elsewhere in a square of `side` around it,
    /// or on what they draw, does not, because they are small or covered: `node`, `x`, `y` and the `misses` as
    /// offsets from the centre. In a list, which a touch would move, the size of the touch area counts instead.
    static engine::Json smallTouchTargets(float side);
    /// For long commands, which should stop at the first assertion or missing item.
    static void failOnProblems();
    void screenshot(const std::string& file);
    engine::Json stats();

    /// The game has ended itself, by its own Exit.
    static bool hasEnded();

private:
    engine::Image draw() const;
    void requireRunning() const;
    /// What the desktop does once the game's loop has ended.
    void sayGoodbye();
    void release(engine::Vec2 point);
    /// Once the game has read its configuration and the inventory.
    void introduceKnownBoosters();

    Options options;
    std::unique_ptr<LocalBackend> backend;
    std::shared_ptr<JavaDouble> java;
    std::unique_ptr<engine::Application> application;
    std::vector<float> stepMilliseconds;
    /// The level up to which the boosters are still to be made known; 0 once they are, or when none are to be.
    int boostersKnownUpTo = 0;
};
