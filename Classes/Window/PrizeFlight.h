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
