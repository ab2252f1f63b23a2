#pragma once

#include "engine/core/Ref.h"

namespace engine {

/// What an event or a node carries: a copy of any value, a share of a counted object, or a pointer to anything else.
///
///     events().dispatch("ball_placed", ball);   ...   BallItem* ball = event.get<BallItem>();
///     events().dispatch("update_combo", 3);     ...   const int* step = event.get<int>();
class Payload {
public:
    Payload() = default;
    Payload(std::nullptr_t) {}
    Payload(const char* text) : value(std::string(text)) {}
    template <class T>
    requires(!std::is_base_of_v<Payload, T>) Payload(T content) {
        if constexpr (std::is_convertible_v<T, Ref*>) {
            object = static_cast<Ref*>(content);
        } else {
            value = std::move(content);
        }
    }

    /// The content, or null when it is not a T. A counted object answers for each of its base classes.
    template <class T>
    T* get() const {
        if constexpr (std::is_base_of_v<Ref, T>) {
            return dynamic_cast<T*>(object.get());
        } else {
            using Plain = std::remove_const_t<T>;
            if (Plain** pointer = std::any_cast<Plain*>(&value)) return *pointer;
            if constexpr (std::is_const_v<T>) {
                if (T** pointer = std::any_cast<T*>(&value)) return *pointer;
            }
            return std::any_cast<Plain>(&value);
        }
    }

    /// A copy of the content, or the fallback when it is not a T.
    template <class T>
    T valueOr(T fallback) const {
        const T* content = get<const T>();
        return content ? *content : fallback;
    }

    bool empty() const { return !object && !value.has_value(); }

private:
    RefPtr<Ref> object;
    mutable std::any value;
};

}  // namespace engine
