/*
 * Simulates shots from the cannon at evenly spaced angles and groups neighbouring angles that come
 * to rest in the same cell. The constructor reads the game once: the transform into the field for
 * each frame of a flight, the totems on screen and the active gates. For each angle openings calls
 * trace, which moves the shot in the cannon's coordinates and asks pullAt and isInGate in the
 * field's. Nothing changes after construction, so one fan can serve several FieldModels.
 */
#include "tools/drive/bot/AimFan.h"

#include "shooter/balls/BallElectric.h"
#include "shooter/balls/BallGravity.h"
#include "shooter/field/ShooterGame.h"
#include "tools/drive/bot/FieldModel.h"

using namespace engine;

namespace {

constexpr int kLongestFlight = 150;  // frames
constexpr int kMostRicochets = 2;
constexpr float kFlattest = 12;
constexpr float kGateReach = 24;

// A shot near a totem: its own speed, what a frame's pull adds to its drift, and the limit of that drift.
constexpr float kSlowedStep = BallItem::BALL_FLY_SPEED / 4 * Director::kStep;
constexpr float kDriftPerForce = 1 / 10000.0f / 0.75f;
constexpr float kFastestDrift = 1000;

}  // namespace

AimFan::AimFan(const ShooterGame& game) : cannon(game.getCannonPos()), bounds(game.getFlightBounds()) {
    const Affine center = game.getBallHolder()->getParent()->getNodeToParentTransform();
    const Affine holder = game.getBallHolder()->getNodeToParentTransform();
    for (int frame = 0; frame < kLongestFlight; ++frame) {
        // Frame 0 is the present pose; later frames put the spin so far between the two
        // transforms.
        const Vec2 axis = Vec2::forAngle(toRadians(game.getSpin() * Director::kStep * static_cast<float>(frame)));
        toField.push_back((center * Affine{axis.x, axis.y, -axis.y, axis.x} * holder).inverse());
    }
    for (const BallItem* ball : game.getBalls()) {
        if (const auto* totem = dynamic_cast<const BallGravity*>(ball); totem && totem->isOnScreen()) {
            totems.push_back({totem->getPosition(), totem->isPositive() ? 1.0f : -1.0f});
        }
        if (const auto* gate = dynamic_cast<const BallElectric*>(ball); gate && gate->isActive() && gate->getSlave()) {
            gates.push_back({gate->getPosition(), gate->getSlave()->getPosition()});
        }
    }
}

std::optional<Vec2> AimFan::pullAt(Vec2 fieldPoint) const {
    const float reach = BallGravity::MAGIC_CONSTANT * BallItem::kPictureSize / ShooterGame::FIELD_SCALE;
    // Without a totem in reach this stays empty. Pulls that cancel out give a zero vector instead,
    // and trace still slows the shot for it.
    std::optional<Vec2> pull;
    for (const Totem& totem : totems) {
        const Vec2 towards = totem.position - fieldPoint;
        if (towards.length() <= reach) pull = pull.value_or(Vec2()) + towards.normalized() * totem.sign;
    }
    return pull;
}

bool AimFan::isInGate(Vec2 fieldPoint) const {
    return std::ranges::any_of(gates, [fieldPoint](const Gate& gate) {
        const Vec2 bolt = gate.to - gate.from;
        // The clamp measures to the bolt between its ends: for a bolt from (0,0) to (100,0), the
        // point (130,0) is 30 from the nearer end and so out of reach.
        const float along = std::clamp((fieldPoint - gate.from).dot(bolt) / bolt.lengthSquared(), 0.0f, 1.0f);
        return fieldPoint.distance(gate.from + bolt * along) < kGateReach;
    });
}

std::optional<AimFan::Opening> AimFan::trace(float degrees, const FieldModel& field) const {
    flight::Shot shot{cannon, Vec2::forAngle(toRadians(degrees))};
    Vec2 drift;
    int ricochets = 0;
    std::optional<Opening> landing;
    for (const Affine& transform : toField) {
        const auto pull = pullAt(transform.apply(shot.position));
        // The pull is a field direction, so it is turned back by this frame's transform before it
        // joins the drift.
        if (pull) drift += transform.inverse().applyToVector(*pull) * (kDriftPerForce * BallGravity::GRAVITY_FORCE);

        const flight::Contact contact = shot.advance(pull ? kSlowedStep : flight::kMaxStep, bounds);
        ricochets += contact != flight::Contact::None;
        if (contact == flight::Contact::Bottom || ricochets > kMostRicochets) return std::nullopt;

        const Vec2 point = transform.apply(shot.position);
        const Cell cell = hex::cellAt(point);
        // The shot rests in the last cell that could take it before the blocked one, or nowhere if
        // there was none.
        if (!field.isOpen(cell)) return landing;
        if (isInGate(point)) return std::nullopt;
        if (field.canLandIn(cell)) landing = Opening{cell, degrees, 0, ricochets};

        // Drift outlasts the totem's reach. Skipping a zero drift also keeps the division below
        // from dividing by zero.
        if (drift == Vec2()) continue;
        shot.position += drift * (Director::kStep / ShooterGame::FIELD_SCALE);
        drift *= std::min(1.0f, kFastestDrift / drift.length());
    }
    return std::nullopt;
}

std::vector<AimFan::Opening> AimFan::openings(const FieldModel& field, float degreesApart) const {
    std::vector<Opening> runs;
    bool continues = false;
    for (float degrees = kFlattest; degrees <= 180 - kFlattest; degrees += degreesApart) {
        const auto shot = trace(degrees, field);
        if (shot && continues && shot->cell == runs.back().cell) {
            // Half a step keeps this the middle: hits at 40, 40.5 and 41 move it from 40 to 40.25
            // to 40.5, with a width of 1.5.
            runs.back().degrees += degreesApart / 2;
        } else if (shot) {
            runs.push_back(*shot);
        }
        if (shot) runs.back().width += degreesApart;
        continues = shot.has_value();
    }
    // Within a cell the widest run comes first, so that unique keeps that one.
    std::ranges::stable_sort(runs, [](const Opening& a, const Opening& b) {
        return a.cell != b.cell ? a.cell < b.cell : a.width > b.width;
    });
    const auto duplicates = std::ranges::unique(runs, {}, &Opening::cell);
    runs.erase(duplicates.begin(), duplicates.end());
    return runs;
}
