// Starting another layout's timeline on a node that the map's layouts are free to leave out.
#pragma once

#include <string_view>

#include "engine/Engine.h"

/// Plays the clip once. Null without a node.
inline engine::Timeline* playTimeline(engine::Node* node, std::string_view layout, std::string_view clip,
                                      engine::Timeline::Callback onEnd = {}) {
    if (!node) return nullptr;
    engine::Timeline* timeline = engine::Timeline::runOn(node, layout);
    timeline->setLastFrameCallback(std::move(onEnd));
    timeline->play(clip, false);
    return timeline;
}

/// Repeats the clip, or without one the whole timeline. Null without a node.
inline engine::Timeline* loopTimeline(engine::Node* node, std::string_view layout, std::string_view clip = {}) {
    if (!node) return nullptr;
    engine::Timeline* timeline = engine::Timeline::runOn(node, layout);
    if (clip.empty()) {
        timeline->gotoFrameAndPlay(0, true);
    } else {
        timeline->play(clip, true);
    }
    return timeline;
}
