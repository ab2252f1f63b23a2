#pragma once

#include <new>

namespace engine {

/// The process's one T, made on first use and never destroyed, so that nothing depends on the order of exit.
template <class T>
T& immortal() {
    static T* const instance = new T;
    return *instance;
}

/// The same for objects that reach each other while they start: the instance is published before its `init()` runs.
///
///     GameData* GameData::getInstance() { return engine::singleton<GameData>(); }
template <class T>
T* singleton() {
    static T* instance = nullptr;
    if (!instance) {
        instance = new T;
        if constexpr (requires { instance->init(); }) instance->init();
    }
    return instance;
}

}  // namespace engine
