#pragma once
// The authored steps of a data-driven skill. They are read-only once loaded, so a template and
// every skill made from it share one list: copying it costs a reference count, never a deep copy.
// What changes while a skill plays is kept by the skill itself.
#include "data/AnimInfo.h"

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <vector>

class AnimInfoList {
public:
    AnimInfoList() = default;
    AnimInfoList(std::vector<AnimInfo> steps);
    AnimInfoList(std::initializer_list<AnimInfo> steps) : AnimInfoList(std::vector<AnimInfo>(steps)) {}

    const std::vector<AnimInfo>& all() const { return steps_ ? *steps_ : None(); }
    size_t size() const { return all().size(); }
    bool empty() const { return all().empty(); }
    const AnimInfo& operator[](size_t i) const { return all()[i]; }
    const AnimInfo& back() const { return all().back(); }
    auto begin() const { return all().begin(); }
    auto end() const { return all().end(); }
    // A projectile value of these steps, kept alive with them: no copy, no heap.
    std::shared_ptr<const ProjectileValue> Share(const ProjectileValue& value) const { return {steps_, &value}; }

private:
    static const std::vector<AnimInfo>& None();

    std::shared_ptr<const std::vector<AnimInfo>> steps_;
};
