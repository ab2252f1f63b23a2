#pragma once

#include <functional>

#include "engine/Engine.h"
#include "game/events/EventContent.h"

// What the prize popups of the events share: the prize slots "resource_%i" of their open chest, the fireworks
// "salut_%i" and the flash "effect" of their panel, and the flight of the prizes to the top bar.

/// Shows each prize in its slot, and hides the icons of the slots left over.
void showPrizes(engine::Node& chest, const EventItems& prizes, int slots);
/// Hides the fireworks and the flash, before the chest opens.
void hideCelebration(engine::Node& panel);
/// Lights the fireworks around the open chest.
void lightFireworks(engine::Node& panel);
/// Puts the fireworks out, flashes, and flies the prizes from their slots to their counters on the top bar; `onLanded`
/// runs once all have arrived.
void flyPrizes(engine::Node& panel, engine::Node& chest, const EventItems& prizes, int slots,
               std::function<void()> onLanded);

/// A prize popup's chest: it opens with the popup's buttons off, and the first request to hide the popup flies the
/// prizes, the popup hiding once they have landed.
class PrizeChest {
public:
    /// At the show, before the chest opens: the celebration out, the chest hidden, the buttons off. `mayReward` says
    /// whether the first hide request flies the prizes.
    void close(engine::Node& panel, engine::Node& chest, bool mayReward);
    /// The chest has opened: the buttons come on and the fireworks light.
    void opened(engine::Node& panel);
    /// A request to hide the popup: refused while the chest opens; the first one flies the prizes and hides the popup
    /// with `hide` once they have landed; later ones hide it unless prizes are still flying.
    bool requestHide(engine::Node& panel, engine::Node& chest, const EventItems& prizes, int slots,
                     std::function<bool()> hide);
    /// The popup closes: nothing flies any more.
    void stop() { busy = false; }

private:
    static void enableButtons(engine::Node& panel, bool enabled);

    bool mayReward = false;
    bool busy = false;     ///< prizes are flying
    bool opening = false;  ///< the chest opens; the popup does not hide
};
