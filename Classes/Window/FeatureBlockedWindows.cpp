#include "Window/FeatureBlockedWindows.h"

#include "data/GameData.h"

using namespace engine;

void WindowFeatureBlocked::build() {
    // The text has been localised, and holds the format.
    auto* text = panel->require<ui::Text>("lbl_text");
    text->setString(formatChecked(text->getString(), {GameData::getInstance()->getIntParam(openingLevel)}));
}
