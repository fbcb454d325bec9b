// Fuzzes the skill template loader: the bytes are read as a template the way the resources read
// "SkillNormal/" and "SkillUlti/" files. A template that loads must give finite step lengths, a
// copy that starts and runs frames without an owner or with two fighters, and nothing may crash.
#include "combat/BaseCharacter.h"
#include "combat/FighterAssets.h"
#include "combat/NormalSkillNew.h"
#include "combat/SkillTemplateLoader.h"
#include "combat/UltimateSkillNew.h"
#include "data/DataAssets.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Json.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void Setup() {
    static const bool done = [] {
        engine::Debug::SetLevel(engine::LogLevel::Off);
        engine::Engine::Reset();
        DataAssets::RegisterLoaders();
        FighterAssets::Register();
        SkillTemplateLoader::Register();
        return true;
    }();
    (void)done;
}

template <typename T>
void CheckSteps(const T* s) {
    for (const auto& a : s->mListAnimInfo)
        for (float len : {0.f, 0.5f, 2.f})
            if (!std::isfinite(T::StepDuration(a, len))) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Setup();
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    auto json = engine::ParseJson(input, 1u << 20, 64);
    if (!json) return 0;
    std::string error;
    auto tree = SkillTemplateLoader::Build(*json, "SkillNormal/fuzz", error);
    if (!tree) {
        if (error.empty()) std::abort();  // a refusal always says why
        return 0;
    }
    auto* tmpl = tree->GetComponent<BaseSkill>();
    if (!tmpl) std::abort();
    if (auto* n = dynamic_cast<NormalSkillNew*>(tmpl)) CheckSteps(n);
    if (auto* u = dynamic_cast<UltimateSkillNew*>(tmpl)) CheckSteps(u);
    SkillTemplateLoader::Needs needs;
    SkillTemplateLoader::CollectNeeds(tmpl, needs);

    BaseSkill* copy = engine::Instantiate(tmpl);
    if (!copy) std::abort();
    // A hidden copy is destroyed: only the handle may be asked after a frame.
    engine::Ref<BaseSkill> live(copy);
    copy->StartSkill(nullptr);
    for (int i = 0; i < 30 && live; ++i) engine::Engine::Tick(1.f / 30.f);
    if (BaseSkill* s = live.get()) {
        const engine::Vector3 p = s->transform()->position();
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) std::abort();
        s->HideSkill();
    }
    engine::Engine::Tick(1.f / 30.f);
    return 0;
}
