#pragma once

#include <string>

/// One part of the player's progress, which travels as a JSON text to the device's store and to the backend.
class SavableInterface {
public:
    virtual ~SavableInterface() = default;

    /// Most parts also write the text under their stored key on the way.
    virtual std::string serialize() = 0;
    /// Absent members leave their fields alone, and a text that is not a JSON object changes nothing.
    virtual void deserialize(const std::string& text) = 0;
    /// Returns to the defaults and deletes the stored key.
    virtual void reset() = 0;
    /// Takes over the record that came with a backend save; the caller stores the part afterwards.
    virtual void updateServerSave(const std::string& text) = 0;
};
