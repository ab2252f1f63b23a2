#pragma once

/// A level's streaks of matching shots, counted while a combo event runs. From the third shot of a streak on, every
/// shot is a combo.
class ComboData final {
public:
    void inc() {
        if (++streak < kShotsToCombo) return;
        ++combos;
        newCombo = true;
    }
    /// A miss: the streak ends, the combos stay.
    void reset() {
        streak = 0;
        newCombo = false;
    }
    void clear() { *this = {}; }
    int getCount() const { return combos; }

    bool newCombo = false;  ///< whoever shows the combo clears it

private:
    static constexpr int kShotsToCombo = 3;

    int streak = 0;
    int combos = 0;
};
