#pragma once
// One connector of the world-tournament bracket: an L made of a straight segment, a quarter-circle
// corner and a horizontal segment. A run draws it from its start to its end in `timeMove` - 0.05 s:
// the straight segment grows, the corner fills, the horizontal segment grows, then the finish
// action runs. A delayed run waits on the scaled frame clock.
#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "engine/tween/Tween.h"

#include <functional>
#include <string>

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

class LineTournamentItem : public engine::Behaviour {
    ENGINE_COMPONENT(LineTournamentItem)

    // Set on the template.
    engine::Ref<engine::Image> imageCorner;
    engine::Ref<engine::Image> imageStraightLine;
    engine::Ref<engine::Image> imageHorizontalLine;
    engine::Ref<engine::RectTransform> rectStrainghtLine;
    engine::Ref<engine::RectTransform> rectHorizontalLine;
    float targetStraightLine = 0.f;    // full width of the straight segment
    float targetHorizontalLine = 0.f;  // full width of the horizontal segment
    float timeMove = 1.f;
    // State.
    std::function<void()> actionWhenRunLineFinish;
    float timeStartRunLine = 0.f;
    float cuttentTime = 0.f;
    bool startRunLine = false;
    engine::Tween mySquence;
    engine::Color colorLine = engine::Color::white();

    // The corner's fill while drawn and once the run has passed it.
    static constexpr float kCornerStartFill = 0.25f;
    static constexpr float kCornerFullFill = 0.5f;
    static constexpr float kCornerSeconds = 0.15f;
    // The part of timeMove the two segments do not get.
    static constexpr float kRunReserve = 0.2f;

    // All parts hidden, no finish action, no delayed run waiting.
    void InitLine();
    void RunLine(engine::Color color);
    void RunLineDelay(float delay, engine::Color color);
    // At once, fully drawn.
    void ShowLine(engine::Color color);
    void HideLine();
    void ChangeColorLine(engine::Color color);
    // Each part fades out and back twice (0.2 s each way); it ends fully visible.
    void BlinkingLine();
    void RemovemySquence();
    void SetActionWhenFinishRunLine(std::function<void()> action) { actionWhenRunLineFinish = std::move(action); }
    void SetTimeStartRunLine(float seconds) { timeStartRunLine = seconds; }
    void SetColorLine(engine::Color color) { colorLine = color; }
    void StartRunLine() { startRunLine = true; }

    // The durations of the two segments of a run: each its share of timeMove - 0.2 by length,
    // never negative; zero lengths give zero-time segments.
    struct RunTimes {
        float straight = 0.f;
        float horizontal = 0.f;
    };
    static RunTimes SegmentTimes(float timeMove, float straight, float horizontal);

    void Update() override;
    void OnCloned(const engine::CloneMap& map) override;

    // A line object under `parent`, hidden, with segments of the given widths.
    static LineTournamentItem* Create(engine::GameObject* parent, std::string name, float straight, float horizontal);

private:
    void Paint(engine::Color color);
};
