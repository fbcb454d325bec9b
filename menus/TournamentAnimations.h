#pragma once
// The clip table of the tournament screens' animators ("UIAnim/Tournament"): the bracket card's
// states, the invitation's and the result popup's states and the booster offer's attention
// animation, with their lengths and the events some of them send.
namespace engine {
class AnimatorController;
}

class TournamentAnimations {
public:
    static constexpr const char* kPath = "UIAnim/Tournament";
    // The packaged controller; nullptr when the package lacks it.
    static engine::AnimatorController* Controller();
};
