/*
 * The click listener keeps a Ref to the component and resolves it on each press, so a press after
 * the component has gone does nothing; an unset button gets no listener.
 */
#include "menus/NotificationTournament.h"

#include "engine/ui/Button.h"

void NotificationTournament::Awake() {
    engine::Ref<NotificationTournament> self(this);
    if (engine::Button* button = buttonTournament.get())
        button->onClick.AddListener(this, [self] {
            if (NotificationTournament* n = self.get())
                if (engine::GameObject* badge = n->notifyObject.get()) badge->SetActive(false);
        });
}

void NotificationTournament::OnCloned(const engine::CloneMap& map) {
    buttonTournament.Remap(map);
    notifyObject.Remap(map);
}
