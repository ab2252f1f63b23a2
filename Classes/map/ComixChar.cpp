/*
 * Animates one character's picture and speech bubble together between steps. A step with a picture
 * grows the pair in or keeps it in place, one without shrinks and fades it out, and a character
 * without text is shown without its balloon.
 */
#include "map/ComixChar.h"

#include "data/LocalizationData.h"

using namespace engine;

namespace {

constexpr float kSmallScale = 0.1f;
constexpr float kScaleSeconds = 0.4f;
constexpr float kTintSeconds = 0.6f;
constexpr uint8_t kHalfOpaque = 128;
constexpr Color3B kSilentGrey{128, 128, 128};

}  // namespace

ComixChar::ComixChar(Sprite* picture, Node* bubble) : picture(picture), bubble(bubble) {}

void ComixChar::hide() {
    for (Node* node : nodes()) {
        node->setVisible(false);
        node->setColor(kWhite);
    }
    // Forgotten so that a new chapter's first picture is not taken for a repeat.
    pictureName.clear();
}

void ComixChar::leave() {
    if (!picture->isVisible()) return;
    for (Node* node : nodes()) {
        node->stopAllActions();
        node->runAction(act::ease(easing::expoIn, act::scaleTo(kScaleSeconds, kSmallScale)));
        node->runAction(act::fadeTo(kScaleSeconds, 0));
    }
}

std::string ComixChar::picturePath(const std::string& picture) {
    return format("res/storyline/%s.png", picture.c_str());
}

void ComixChar::rebuild(const ChapterStepData::Character& character) {
    if (character.picture.empty()) return leave();

    // The exchange stores the new name and compares the old one with it.
    const bool samePicture = std::exchange(pictureName, character.picture) == character.picture;
    picture->setImage(picturePath(pictureName));
    // A character caught while fading out counts as present from opacity 128 up: at 200 it snaps
    // to full size, at 100 it grows in again.
    const bool onStage = picture->isVisible() && picture->getOpacity() >= kHalfOpaque;
    const bool speaks = !character.textId.empty();

    for (Node* node : nodes()) {
        // A shrink or fade still running would undo the values set below.
        node->stopAllActions();
        // A quick tap may have caught it half grown.
        node->setScale(onStage ? 1 : kSmallScale);
        if (!onStage) node->runAction(act::ease(easing::expoOut, act::scaleTo(kScaleSeconds, 1)));
        node->setVisible(true);
        node->setOpacity(255);
        node->setLocalZOrder(speaks ? 1 : 0);
        if (speaks) {
            // Only a silent character whose picture is unchanged turns grey, at once if it is just
            // entering.
            node->setColor(kWhite);
        } else if (samePicture) {
            node->runAction(act::tintTo(onStage ? kTintSeconds : 0, kSilentGrey));
        }
    }
    bubble->require("balloon")->setVisible(speaks);
    bubble->require<ui::Text>("lbl_comix_text")
        ->setString(speaks ? LocalizationData::getLocStrMultiline(character.textId) : "");
}
