#pragma once
// Engine assets for the named handles tables and presets hold: a sprite sized from the sprite
// catalogue, a material by name, an audio clip timed by the audio catalogue. Each name gets one shared asset, kept until the engine resets.
// An empty handle, or a sprite the catalogue lacks, gives nullptr.
#include "data/AssetHandle.h"

namespace engine {
class AudioClip;
class Material;
class Sprite;
}  // namespace engine

class AssetLookup {
public:
    static engine::Sprite* Sprite(const SpriteHandle& handle);
    static engine::Material* Material(const MaterialHandle& handle);
    // A clip of the audio catalogue, with its length; nullptr (logged) when the catalogue lacks it.
    static engine::AudioClip* AudioClip(const AudioClipHandle& handle);
};
