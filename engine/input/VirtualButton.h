#pragma once
// A touch button of the rig. Pressing it (by code or a pointer down on its object) holds its named
// button from the next frame until released. A locked button ignores touches; locking, disabling
// or hiding it releases it.
#include "engine/core/GameObject.h"
#include "engine/ui/PointerEvents.h"

#include <string>

namespace engine {

class VirtualButton : public Behaviour, public IPointerDownHandler, public IPointerUpHandler {
    ENGINE_COMPONENT(VirtualButton)

    std::string buttonName;

    VirtualButton() = default;
    explicit VirtualButton(std::string name) : buttonName(std::move(name)) {}

    bool locked() const { return locked_; }
    void SetLocked(bool locked);

    // False (logged) when the button is inactive, disabled or locked.
    bool Press();
    void Release();
    // Press at the next frame, release at the one after.
    bool Tap();
    bool isHeld() const;

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    uint64_t Holder() const { return static_cast<uint64_t>(GetInstanceID()) + 1; }
    bool CanTouch(const char* what) const;
    bool locked_ = false;
};

}  // namespace engine
