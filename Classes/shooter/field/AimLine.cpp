/*
 * Shows a fixed pool of dots along the aim and tints them and the glow to match the next shot. The
 * dots are created once and hidden or moved afterwards.
 */
#include "shooter/field/AimLine.h"

#include "data/GameData.h"

using namespace engine;

namespace {
constexpr int kDotCount = 32;
constexpr float kDotScale = 0.75f;
constexpr float kDotSpacing = 40;
constexpr float kMarchPerFrame = 1.5f;
}  // namespace

AimLine::AimLine(Node* glow) : glow(glow) {
    setVisible(false);
    for (int i = 0; i < kDotCount; ++i) {
        Sprite* dot = dots.emplace_back(Sprite::create("way_neutral.png"));
        dot->setScale(kDotScale);
        addChild(dot, 0, i);
    }
}

void AimLine::showColorOf(BulletData shot) {
    const Color3B color = GameData::getDrawColor(shot.type, shot.color);
    // The stored colour starts out unset, so the first call gets past this check.
    if (color == aimColor) return;
    aimColor = color;
    glow->setColor(color);
    const std::string picture = GameData::getTextureAim(shot.type, shot.color);
    for (Sprite* dot : dots) dot->setImage(picture);
}

float AimLine::march() {
    // The phase climbs by 1.5 from 0 to 40.5, then starts again. The wrap shifts the line back by
    // about one dot spacing, so the march looks endless.
    dotPhase = dotPhase < kDotSpacing ? dotPhase + kMarchPerFrame : 0;
    return kDotSpacing + dotPhase;
}

void AimLine::show(const std::vector<Vec2>& points) {
    setVisible(true);
    for (size_t i = 0; i < dots.size(); ++i) {
        dots[i]->setVisible(i < points.size());
        if (i < points.size()) dots[i]->setPosition(points[i]);
    }
}
