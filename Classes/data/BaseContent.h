#pragma once

#include <optional>

#include "engine/Engine.h"

/// The version of a piece of content that can be replaced without a new build.
struct Version {
    /// Whether `block` has a "v" that supersedes `current`. Either number alone being greater is enough.
    static bool checkOldVersion(const engine::Json& block, const std::optional<Version>& current);
    /// The "v" of `block`, when it has one.
    static std::optional<Version> of(const engine::Json& block);

    engine::Json getJson() const;

    bool operator==(const Version&) const = default;

    int n = 0;
    int d = 0;
};

/// A versioned block of content.
class BaseContent {
public:
    virtual ~BaseContent() = default;

    virtual void update(const engine::Json& json) { version = Version::of(json); }
    virtual void clear() { version.reset(); }
    virtual engine::Json getJson() const = 0;

    std::optional<Version> version;

protected:
    /// An object that holds just the version, for getJson to go on from.
    engine::Json versionedJson() const;
};
