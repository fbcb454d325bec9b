#pragma once
// Where a banner sits on the screen.
namespace KivFramework::Ads {

enum class BannerPosition { Top = 0, Bottom = 1, TopLeft = 2, TopRight = 3, BottomLeft = 4, BottomRight = 5, Center = 6, CenterLeft = 7, CenterRight = 8 };

}  // namespace KivFramework::Ads
