/*
 * Draws a bent connecting line from three images: a straight part, a corner and a horizontal part.
 * ShowLine displays it complete at once, while RunLine grows the parts one after another in a
 * tween sequence and then calls the finish action. RunLineDelay only stores a delay and a colour;
 * Update counts the time and starts RunLine when it is due. The running sequence is kept in
 * mySquence and is killed before another is started or the full line is shown.
 */
#include "menus/LineTournamentItem.h"

#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLayer.h"
#include "engine/ui/UiTweens.h"

#include <algorithm>

namespace {

void Show(engine::Image* image, bool show) {
    if (image) image->gameObject()->SetActive(show);
}

void SetWidth(engine::RectTransform* rect, float width) {
    if (rect) rect->set_sizeDelta(engine::Vector2(width, rect->sizeDelta().y));
}

}  // namespace

// Splits the run time over the two segments by length, so both grow at the same speed. With 1 s
// left after the reserve, lengths 30 and 10 get 0.75 s and 0.25 s. Negative lengths count as 0,
// and two empty segments return early to avoid a division by zero.
LineTournamentItem::RunTimes LineTournamentItem::SegmentTimes(float time, float straight, float horizontal) {
    const float s = std::max(straight, 0.f);
    const float h = std::max(horizontal, 0.f);
    const float t = std::max(time - kRunReserve, 0.f);
    if (s + h <= 0.f) return {};
    return {t * s / (s + h), t * h / (s + h)};
}

// Also drops the finish action and any waiting delayed start, so both have to be set after this
// call.
void LineTournamentItem::InitLine() {
    HideLine();
    actionWhenRunLineFinish = nullptr;
    cuttentTime = 0.f;
    startRunLine = false;
}

// Replaces the whole colour including alpha, so a transparency left by a fade is overwritten.
void LineTournamentItem::Paint(engine::Color color) {
    for (engine::Image* image : {imageCorner.get(), imageStraightLine.get(), imageHorizontalLine.get()})
        if (image) image->color = color;
}

void LineTournamentItem::ChangeColorLine(engine::Color color) { Paint(color); }

void LineTournamentItem::RunLine(engine::Color color) {
    Paint(color);
    // RunLineDelay does not reset the counter, so it is zeroed here for the next delayed start.
    cuttentTime = 0.f;
    // The old sequence has to go before the width is reset, or its tweens would keep changing the
    // same parts.
    RemovemySquence();
    SetWidth(rectStrainghtLine.get(), 0.f);
    Show(imageStraightLine.get(), true);
    const RunTimes times = SegmentTimes(timeMove, targetStraightLine, targetHorizontalLine);
    // The callbacks run later, when the line may already be gone; they hold this reference and
    // test it instead of using a raw this.
    engine::Ref<LineTournamentItem> self(this);
    mySquence = engine::Tween::Sequence().SetTarget(this);
    // The target keeps the current height, so only the width grows.
    mySquence.Append(engine::DOSizeDelta(rectStrainghtLine.get(),
                                         engine::Vector2(std::max(targetStraightLine, 0.f),
                                                         rectStrainghtLine ? rectStrainghtLine->sizeDelta().y : 0.f),
                                         times.straight));
    mySquence.AppendCallback([self] {
        LineTournamentItem* line = self.get();
        if (!line) return;
        if (engine::Image* corner = line->imageCorner.get()) {
            // The fill is set before the corner is shown, so a full corner from an earlier run
            // does not flash up.
            corner->set_fillAmount(kCornerStartFill);
            Show(corner, true);
        }
    });
    // The corner takes a fixed time that is added to the two segment times and does not depend on
    // their lengths.
    mySquence.Append(engine::DOFillAmount(imageCorner.get(), kCornerFullFill, kCornerSeconds));
    mySquence.AppendCallback([self] {
        LineTournamentItem* line = self.get();
        if (!line) return;
        // Set to zero width while still hidden, because the part may have its full length from
        // Create or an earlier run.
        SetWidth(line->rectHorizontalLine.get(), 0.f);
        Show(line->imageHorizontalLine.get(), true);
    });
    mySquence.Append(engine::DOSizeDelta(rectHorizontalLine.get(),
                                         engine::Vector2(std::max(targetHorizontalLine, 0.f),
                                                         rectHorizontalLine ? rectHorizontalLine->sizeDelta().y : 0.f),
                                         times.horizontal));
    mySquence.AppendCallback([self] {
        LineTournamentItem* line = self.get();
        if (!line || !line->actionWhenRunLineFinish) return;
        // A copy: the action may set the next finish action of this line.
        auto action = line->actionWhenRunLineFinish;
        action();
    });
}

void LineTournamentItem::RunLineDelay(float delay, engine::Color color) {
    timeStartRunLine = delay;
    colorLine = color;
    startRunLine = true;
}

void LineTournamentItem::Update() {
    if (!startRunLine) return;
    // With a delay of 0.25 s and frames of 0.1 s, three updates count up to 0.3 s and the fourth
    // starts the line. A delay of zero or less starts it on the next update.
    if (timeStartRunLine > cuttentTime) {
        cuttentTime += engine::Time::deltaTime();
        return;
    }
    // Without clearing the flag, Update would count the delay again from zero and restart the line
    // over and over.
    startRunLine = false;
    RunLine(colorLine);
}

// Kills a running sequence first, since its tweens and callbacks would otherwise shrink and regrow
// the parts. The finish action is not called from here.
void LineTournamentItem::ShowLine(engine::Color color) {
    RemovemySquence();
    Paint(color);
    if (engine::Image* corner = imageCorner.get()) corner->set_fillAmount(kCornerFullFill);
    SetWidth(rectStrainghtLine.get(), std::max(targetStraightLine, 0.f));
    SetWidth(rectHorizontalLine.get(), std::max(targetHorizontalLine, 0.f));
    for (engine::Image* image : {imageCorner.get(), imageStraightLine.get(), imageHorizontalLine.get()}) Show(image, true);
}

void LineTournamentItem::HideLine() {
    for (engine::Image* image : {imageCorner.get(), imageStraightLine.get(), imageHorizontalLine.get()}) Show(image, false);
}

void LineTournamentItem::BlinkingLine() {
    for (engine::Image* image : {imageCorner.get(), imageStraightLine.get(), imageHorizontalLine.get()}) {
        if (!image) continue;
        // Ends a blink still in progress, so that two fades do not work on the same image.
        engine::Tween::KillTarget(image);
        // Four yoyo loops of 0.2 s fade out, in, out and in again: two blinks in 0.8 s that end at
        // the alpha they started from.
        engine::DOFade(image, 0.f, 0.2f).SetEase(engine::Ease::Linear).SetLoops(4, engine::LoopType::Yoyo);
    }
}

void LineTournamentItem::RemovemySquence() {
    mySquence.Kill();
    mySquence = {};
}

void LineTournamentItem::OnCloned(const engine::CloneMap& map) {
    imageCorner.Remap(map);
    imageStraightLine.Remap(map);
    imageHorizontalLine.Remap(map);
    rectStrainghtLine.Remap(map);
    rectHorizontalLine.Remap(map);
    // The action and the sequence belong to the line that was copied, so the copy starts without
    // either.
    actionWhenRunLineFinish = nullptr;
    mySquence = {};
}

// The two lengths serve both as the initial widths and as the targets that RunLine and ShowLine
// use later. All three parts start hidden, so the line stays unseen until one of those is called.
LineTournamentItem* LineTournamentItem::Create(engine::GameObject* parent, std::string name, float straight,
                                               float horizontal) {
    engine::GameObject* root = engine::ui::CreateObject(std::move(name), parent);
    auto* line = root->AddComponent<LineTournamentItem>();
    auto part = [root](const char* partName, float width) {
        engine::GameObject* go = engine::ui::CreateObject(partName, root);
        engine::RectTransform::Of(go)->set_sizeDelta(engine::Vector2(width, 6.f));
        auto* image = go->AddComponent<engine::Image>();
        image->raycastTarget = false;
        go->SetActive(false);
        return image;
    };
    line->imageStraightLine = part("StraightLine", straight);
    line->imageCorner = part("Corner", 24.f);
    // The fill amount only affects an image of the Filled type, and the corner's growth depends on
    // it.
    line->imageCorner->type = engine::Image::Type::Filled;
    line->imageHorizontalLine = part("HorizontalLine", horizontal);
    line->rectStrainghtLine = engine::RectTransform::Of(line->imageStraightLine.get());
    line->rectHorizontalLine = engine::RectTransform::Of(line->imageHorizontalLine.get());
    line->targetStraightLine = straight;
    line->targetHorizontalLine = horizontal;
    return line;
}
