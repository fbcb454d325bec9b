#pragma once
// The clip table of a model: every state is one clip, addressed by name or by its hash.
#include "engine/anim/AnimationClip.h"
#include "engine/resources/Resources.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AnimatorController : public ScriptableObject {
public:
    std::vector<AnimationClip> clips;

    static const FieldTable<AnimatorController>& Fields();

    // After the clips changed: validates them (false with the reason on the first bad clip or a
    // duplicate name) and rebuilds the hash index.
    bool Build(std::string* why = nullptr);

    const AnimationClip* Find(std::string_view clipName) const;
    const AnimationClip* FindByHash(int hash) const;
    // The first clip whose name equals `clipName` ignoring ASCII case.
    const AnimationClip* FindIgnoreCase(std::string_view clipName) const;

    static void RegisterLoader();

private:
    std::vector<int> hashes_;
};

}  // namespace engine
