#pragma once
// A named material handle with named float, vector and colour properties. Headless: nothing is
// drawn; the properties are kept so code and tests can read them back.
#include "engine/core/Object.h"
#include "engine/math/Math.h"

#include <map>
#include <string>
#include <string_view>

namespace engine {

class Material : public Object {
public:
    Material() = default;
    explicit Material(std::string n, std::string shader = "UI/Default") : name(std::move(n)), shaderName(std::move(shader)) {}
    ~Material() override = default;

    std::string name;
    std::string shaderName;

    void SetFloat(std::string_view prop, float v) { floats_[std::string(prop)] = v; }
    float GetFloat(std::string_view prop) const;
    void SetVector(std::string_view prop, Vector4 v) { vectors_[std::string(prop)] = v; }
    Vector4 GetVector(std::string_view prop) const;
    void SetColor(std::string_view prop, Color c) { SetVector(prop, Vector4(c.r, c.g, c.b, c.a)); }
    Color GetColor(std::string_view prop) const;
    bool HasProperty(std::string_view prop) const;

    static Material* Create(std::string name, std::string shader = "UI/Default");

private:
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, Vector4, std::less<>> vectors_;
};

}  // namespace engine
