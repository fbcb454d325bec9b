// Fuzzes the skill action scripts as templates carry them: the bytes are read as an action list;
// every action is started and updated without a fighter or a skill (nothing may crash, whatever
// the parameters say), and every parameter's text goes through each value reader.
#include "combat/SkillActionList.h"
#include "combat/SkillActionValues.h"
#include "engine/core/Debug.h"
#include "engine/core/Json.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        engine::Debug::SetLevel(engine::LogLevel::Off);
        return true;
    }();
    (void)quiet;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    SkillActionList list;
    if (!engine::FromJsonText(input, list)) return 0;
    list.Start(nullptr, nullptr);
    list.Update();
    list.Reset();
    for (const BaseSkillAction& action : list.Actions)
        for (const SSData& p : action.actionData) {
            float f = 0.f;
            int n = 0;
            engine::Vector3 v(0.f);
            HitDataIndexName index = HitDataIndexName::NONE;
            (void)SkillActionValues::ReadFloat(p.value, f);
            (void)SkillActionValues::ReadInt(p.value, n);
            (void)SkillActionValues::ReadVector(p.value, v);
            (void)SkillActionValues::ReadHitIndex(p.value, index);
        }
    return 0;
}
