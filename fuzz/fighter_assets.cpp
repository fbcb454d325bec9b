// Fuzzes the readers of a fighter's assets: the same bytes are read as a model (clip table, bones,
// meshes), a clip table, one clip, an animation asset and a power table, the way the resources
// load them. Whatever reads must validate and build without crashing, and a built model's
// animator must play any of its clips and advance without trouble.
#include "data/CharacterInfo.h"
#include "data/CharacterPower.h"
#include "combat/FighterModel.h"
#include "data/DataAssets.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Debug.h"
#include "engine/core/Json.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        engine::Debug::SetLevel(engine::LogLevel::Off);
        return true;
    }();
    (void)quiet;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    auto json = engine::ParseJson(input, 1u << 20);
    if (!json || !json->is_object()) return 0;

    if (auto model = DataAssets::Read<FighterModel>(*json, "fuzz")) {
        std::string why;
        if (model->Validate(&why)) {
            auto tree = model->Build("Fuzz");
            auto* animator = tree->GetComponent<engine::Animator>();
            for (const auto& clip : model->controller().clips) {
                animator->Play(clip.name, true);
                animator->Advance(0.37f);
                (void)animator->normalizedTime();
            }
        }
    }
    {
        engine::AnimatorController controller;
        engine::ReadErrors errs;
        engine::FromJson(*json, controller, &errs);
        std::string why;
        if (errs.empty() && controller.Build(&why))
            for (const auto& clip : controller.clips) (void)controller.FindIgnoreCase(clip.name);
    }
    {
        engine::AnimationClip clip;
        engine::ReadErrors errs;
        engine::FromJson(*json, clip, &errs);
        std::string why;
        (void)clip.Validate(&why);
    }
    if (auto info = DataAssets::Read<CharacterInfo>(*json, "fuzz")) {
        for (int i : {0, 1, 2, 10, 49, 50, 100}) (void)info->GetHitInfoData(static_cast<HitDataIndexName>(i));
    }
    if (auto power = DataAssets::Read<CharacterPower>(*json, "fuzz")) (void)power->TotalDamage();
    return 0;
}
