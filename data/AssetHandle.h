#pragma once
// Named references to shared engine assets: sprites, materials, audio and video clips, models and
// templates. Tables hold these by name; a copied table shares the same assets simply by keeping the
// names. An empty name is "no asset".
#include <string>
#include <utility>

template <typename Tag>
struct NamedHandle {
    std::string name;

    NamedHandle() = default;
    explicit NamedHandle(std::string n) : name(std::move(n)) {}
    bool IsSet() const { return !name.empty(); }
    explicit operator bool() const { return IsSet(); }
    bool operator==(const NamedHandle&) const = default;
};

struct SpriteTag {};
struct MaterialTag {};
struct AudioClipTag {};
struct VideoClipTag {};
struct PrefabTag {};

using SpriteHandle = NamedHandle<SpriteTag>;
using MaterialHandle = NamedHandle<MaterialTag>;
using AudioClipHandle = NamedHandle<AudioClipTag>;
using VideoClipHandle = NamedHandle<VideoClipTag>;
// A template object (effect, skill, pooled object, particle system) addressed by its resource path.
using PrefabHandle = NamedHandle<PrefabTag>;
