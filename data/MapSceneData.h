#pragma once
// How a battle map's scene is laid out ("Maps/<nameMap>"): the strip's limits, the spawn points,
// the visual variants with their props, the stage materials' colours, the stage effects and the
// scene's fog.
#include "engine/core/JsonFwd.h"
#include "engine/math/Math.h"
#include "engine/resources/Resources.h"

#include <string>
#include <vector>

class MapSceneData : public engine::ScriptableObject {
public:
    // A piece of a variant. `stageMesh`: it takes the stage material; `followMaterial`: it takes
    // the stage material whenever it is shown.
    struct Prop {
        std::string name;
        engine::Vector3 position{0.f};
        bool stageMesh = false;
        bool followMaterial = false;
        static const engine::FieldTable<Prop>& Fields();
    };
    struct Variant {
        std::string name;
        bool hasRandomColor = false;
        std::vector<Prop> props;
        static const engine::FieldTable<Variant>& Fields();
    };
    struct StageMaterial {
        std::string name;
        engine::Color color = engine::Color::white();
        static const engine::FieldTable<StageMaterial>& Fields();
    };

    float left = -10.f;
    float right = 10.f;
    float sky = 10.f;
    float ground = 0.f;
    engine::Vector3 p1SpawnPoint{-2.f, 0.f, 0.f};
    engine::Vector3 p2SpawnPoint{2.f, 0.f, 0.f};
    engine::Vector3 p2WaitPoint{6.f, 0.f, 0.f};
    float plusPosX = 5.f;
    std::vector<Variant> variants;
    std::vector<StageMaterial> materials;
    // Stage effects hidden while an ultimate darkens the stage.
    std::vector<std::string> effects;
    bool fogStatus = true;
    engine::Color fogColor{0.5f, 0.5f, 0.5f, 1.f};
    int fogMode = 1;  // linear
    float fogStartDistance = 0.f;
    float fogEndDistance = 300.f;
    float fogDensity = 0.01f;

    static const engine::FieldTable<MapSceneData>& Fields();

    // The farthest a stage limit may lie from the centre.
    static constexpr float kMaxLimit = 1000.f;
    // False with the reason when the layout cannot make a stage.
    bool Validate(std::string* why) const;

    static constexpr const char* kRoot = "Maps/";
};
