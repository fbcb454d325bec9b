#pragma once
// MINIMAL SEAM: the currency bar as the match screens reach it (its owner, the coins' destination).
// The top bar replaces this header.
#include "engine/ui/Image.h"
#include "foundation/BaseUIComp.h"
#include "foundation/BaseUIMenu.h"

class TopBar : public KivFramework::UI::BaseUIComp {
    ENGINE_COMPONENT(TopBar)
    engine::Ref<engine::Image> ImgSoftCurrency;
    engine::Ref<KivFramework::UI::BaseUIMenu> parentMenu;
    void SetParentMenu(KivFramework::UI::BaseUIMenu* menu) { parentMenu = menu; }
    void OnCloned(const engine::CloneMap& map) override {
        ImgSoftCurrency.Remap(map);
        parentMenu.Remap(map);
    }
};
