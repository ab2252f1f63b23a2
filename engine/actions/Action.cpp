/*
 * Turns elapsed time into progress; a duration of 0 finishes on the first step, undivided.
 */
#include "engine/actions/Action.h"

namespace engine {

void Action::start(Node* node) {
    target = node;
    elapsed = 0;
    finished = false;
}

void Action::step(float dt) {
    elapsed += dt;
    finished = elapsed >= duration - kTimeTolerance;
    update(finished ? 1 : elapsed / duration);
}

}  // namespace engine
