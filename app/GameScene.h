#pragma once
// The game scene recipe: the singletons and components that exist from the start.
inline constexpr const char* kGameSceneName = "Game";
void RegisterGameScene();
