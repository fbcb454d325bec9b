#pragma once
// Checks that every fighter of the fighter table can be built: its animation and power assets, its
// model (every clip its animation asset names, with a length; the hips bone and "Head"; a mesh for
// every material part of its skins; its event parts), the three rigs with "BODY",
// "AnimatorHolder" and "ATK_COLLIDER", its sounds in the audio catalogue and the effect templates
// it pools or spawns, and its skill templates (paths, hit records and pooled objects they need).
// One line per problem, naming the fighter and what is missing.
#include <string>
#include <vector>

class FighterContentCheck {
public:
    // Needs DataAssets::RegisterLoaders and FighterAssets::Register.
    static std::vector<std::string> Run();
};
