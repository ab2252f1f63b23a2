#pragma once

#include "tools/drive/Chance.h"

class ShooterGame;

/// Careless touches, for the monkey and the soak. Unlike the driver's own they never fail: a touch on something that
/// is covered goes to whatever covers it.
class Hand {
public:
    /// How much more often than others the widgets with these names are tapped.
    using Likes = std::map<std::string, double>;

    Hand(Driver& driver, Chance& chance) : driver(driver), chance(chance) {}

    /// Whether a node of that name shows.
    static bool sees(const std::string& path);
    /// The popup that is drawn over all others; null when none shows.
    static engine::Node* frontPopup();
    /// The widgets below a node that show on the screen and take touches.
    static std::vector<engine::Node*> widgetsIn(engine::Node& root);

    void tap(const engine::Node& node);
    /// False when no such node shows.
    bool tap(const std::string& path);
    /// Any widget below the node, or any point when it has none.
    void tapAWidget(engine::Node& root, const Likes& likes = {});
    void tapAnywhere() { driver.tap(chance.pointOnScreen()); }
    void dragAnywhere();

    void swap(const ShooterGame& game);
    /// Sometimes after holding the aim for a moment.
    void shootAnywhere(const ShooterGame& game);
    /// Where the bot would.
    void shootWell(const ShooterGame& game);

private:
    Driver& driver;
    Chance& chance;
};
