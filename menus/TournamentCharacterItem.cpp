/*
 * Runs a bracket card from setup through search and reveal to its win or lose look. SetData
 * supplies the fighter and skin indices that InitItem turns into an avatar; after that,
 * StartFindOpponent lets Update count towards timeShow, while FindOpponent skips the wait. Both
 * ways end in Reveal, which swaps the placeholder for the fighter and starts the delayed arrival
 * signal. The result looks are applied by handlers that messages reach by name.
 */
#include "menus/TournamentCharacterItem.h"

#include "data/AssetLookup.h"
#include "data/ConfigDataManager.h"
#include "data/ConfigFighter.h"
#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayer.h"
#include "engine/ui/UiTweens.h"
#include "menus/MenuUi.h"
#include "menus/TournamentAnimations.h"
#include "state/GlobalInfo.h"

using menu_ui::PlayMenuSound;
using menu_ui::SetShown;


// SetData must run first, since the avatar is looked up from the stored indices, and
// StartFindOpponent must run afterwards, since its flag is cleared here. The delay in timeShow is
// kept as it was.
void TournamentCharacterItem::InitItem(const SpriteHandle& flag, const std::string& name, bool isPlayer) {
    timeRun = 0.f;
    startFindOpponent = false;
    // Drops an arrival signal still waiting from an earlier reveal, so a card set up again does
    // not raise it for its previous entrant.
    StopAllCoroutines();
    SetShown(searchCharacterObject, !isPlayer);
    SetShown(characterObject, isPlayer);
    // For the player's card this makes Update return at once, so it is never revealed or signalled
    // from there.
    hasCharacter = isPlayer;
    SetShown(iconLoseObject, false);
    SetShown(iconWinObject, false);
    SetShown(outlineObject, false);
    SetGrey(false);
    if (engine::Text* t = nameCharacter.get()) t->gameObject()->SetActive(true);
    if (engine::Text* t = nameCharacterGray.get()) t->gameObject()->SetActive(false);
    // Emptied first so that a missing table, record or skin leaves no avatar from the previous
    // setup.
    spriteCharacter = {};
    if (ConfigFighter* table = ConfigDataManager::configFighter)
        if (const ConfigFighterRecord* record = table->GetRecord(indexCharacter))
            if (const SkinItem* skin = record->GetDataSkin(indexSkinCharacter)) spriteCharacter = skin->AvatarSkin;
    if (engine::Image* icon = iconCharacter.get()) icon->sprite = AssetLookup::Sprite(spriteCharacter);
    spriteFlag = flag;
    if (engine::Image* image = iconFlag.get()) image->sprite = AssetLookup::Sprite(flag);
    if (engine::Text* t = nameCharacter.get()) t->text = name;
    if (engine::Text* t = nameCharacterGray.get()) t->text = name;
}

const std::string& TournamentCharacterItem::GetNameCharacter() const {
    // The function returns a reference, so the fallback for a card without a name text needs
    // static storage.
    static const std::string kNone;
    const engine::Text* shown = nameCharacter.get();
    // After a loss the plain name is inactive and the grey one is on screen, so the name is read
    // from the visible text.
    if (shown && !shown->gameObject()->activeSelf())
        if (const engine::Text* grey = nameCharacterGray.get()) return grey->text;
    return shown ? shown->text : kNone;
}

void TournamentCharacterItem::Update() {
    if (!startFindOpponent || hasCharacter) return;
    // Time is added first and compared on the next frame, so the reveal comes one frame after the
    // delay is reached. With timeShow 1.0 and frames of 0.25 s, four updates add time and the
    // fifth reveals; with timeShow 0 the first update reveals.
    if (timeShow > timeRun) {
        timeRun += engine::Time::deltaTime();
        return;
    }
    hasCharacter = true;
    Reveal();
}

void TournamentCharacterItem::FindOpponent() {
    // Marks the entrant as arrived before revealing, so a countdown already running in Update
    // cannot reveal the card a second time.
    hasCharacter = true;
    Reveal();
}

void TournamentCharacterItem::Reveal() {
    // What the reveal animation brings in: the fighter replaces the placeholder.
    SetShown(searchCharacterObject, false);
    SetShown(characterObject, true);
    PlayState(kShowCharacter);
    StartCoroutine(CRSignalArrival());
}

engine::Routine TournamentCharacterItem::CRSignalArrival() {
    // The listener check comes after the wait, so it sees whoever is subscribed when the signal is
    // due rather than at the reveal.
    co_await engine::WaitForSeconds(kArrivalSignalDelay);
    if (!GlobalInfo::actionUpdateOpponentTournament.Empty()) GlobalInfo::actionUpdateOpponentTournament.Invoke();
}

void TournamentCharacterItem::PlayState(std::string_view state) {
    engine::Animator* animator = animatorItem.get();
    if (!animator) return;
    // Create leaves the animator disabled, so it has to be enabled before a state can play; it
    // then stays enabled.
    animator->set_enabled(true);
    animator->Play(state, true);
}

void TournamentCharacterItem::SetGrey(bool grey) {
    // A null material takes the grey off again, which is how InitItem restores a card that had
    // lost. It is also what the images get when GlobalInfo is absent.
    engine::Material* material = nullptr;
    if (grey)
        if (GlobalInfo* info = GlobalInfo::I()) material = AssetLookup::Material(info->GreyMaterial);
    for (engine::Image* image :
         {imageBackground.get(), iconCharacter.get(), iconFlag.get(), imageBackgroundNameCharacter.get()})
        if (image) image->material = material;
}

std::span<const engine::MessageTarget::Entry> TournamentCharacterItem::MessageHandlers() const {
    // The returned span only points at the table, so the table must outlive the call. The strings
    // must match the event names sent by the animations.
    static const Entry table[] = {
        {"UpdateCharacterLose", &engine::MessageNoArg<TournamentCharacterItem, &TournamentCharacterItem::UpdateCharacterLose>},
        {"UpdateCharacterWin", &engine::MessageNoArg<TournamentCharacterItem, &TournamentCharacterItem::UpdateCharacterWin>}};
    return table;
}

void TournamentCharacterItem::UpdateCharacterLose() {
    if (engine::Text* t = nameCharacter.get()) t->gameObject()->SetActive(false);
    if (engine::Text* t = nameCharacterGray.get()) t->gameObject()->SetActive(true);
    SetShown(outlineObject, false);
    SetGrey(true);
    SetShown(iconLoseObject, true);
}

void TournamentCharacterItem::UpdateCharacterWin() {
    SetShown(iconWinObject, true);
    SetShown(outlineObject, false);
}

void TournamentCharacterItem::ShowOutline() {
    SetShown(outlineObject, true);
    if (engine::Image* image = imageOutLine.get()) {
        // A blink still running would go on changing the alpha, so it is stopped before the frame
        // is made opaque.
        engine::Tween::KillTarget(image);
        image->color.a = 1.f;
    }
}

void TournamentCharacterItem::HideOutLine() { SetShown(outlineObject, false); }

void TournamentCharacterItem::BlinkingOutLine() {
    engine::Image* image = imageOutLine.get();
    if (!image) return;
    engine::Tween::KillTarget(image);
    // Four yoyo loops of 0.2 s take the alpha 1, 0, 1, 0, 1 in 0.8 s. An odd loop count would end
    // with the frame invisible.
    engine::DOFade(image, 0.f, 0.2f).SetEase(engine::Ease::Linear).SetLoops(4, engine::LoopType::Yoyo);
}

void TournamentCharacterItem::OnCloned(const engine::CloneMap& map) {
    animatorItem.Remap(map);
    characterObject.Remap(map);
    rectCharacterObject.Remap(map);
    iconCharacter.Remap(map);
    iconFlag.Remap(map);
    imageBackground.Remap(map);
    imageBackgroundNameCharacter.Remap(map);
    nameCharacter.Remap(map);
    nameCharacterGray.Remap(map);
    iconLoseObject.Remap(map);
    iconWinObject.Remap(map);
    outlineObject.Remap(map);
    imageOutLine.Remap(map);
    searchCharacterObject.Remap(map);
}

// The parts start in the searching look: fighter, marks and outline are inactive and the
// placeholder is active. InitItem then chooses between fighter and placeholder. The images and
// texts ignore raycasts, so they do not take pointer input.
TournamentCharacterItem* TournamentCharacterItem::Create(engine::GameObject* parent, std::string name) {
    engine::GameObject* root = engine::ui::CreateObject(std::move(name), parent);
    engine::RectTransform::Of(root)->set_sizeDelta(engine::Vector2(220.f, 110.f));
    auto* card = root->AddComponent<TournamentCharacterItem>();
    auto* animator = root->AddComponent<engine::Animator>();
    animator->controller = TournamentAnimations::Controller();
    animator->set_enabled(false);
    card->animatorItem = animator;
    auto image = [](const char* n, engine::GameObject* p) {
        engine::GameObject* go = engine::ui::CreateObject(n, p);
        auto* img = go->AddComponent<engine::Image>();
        img->raycastTarget = false;
        return img;
    };
    auto object = [](const char* n, engine::GameObject* p, bool active) {
        engine::GameObject* go = engine::ui::CreateObject(n, p);
        go->SetActive(active);
        return go;
    };
    card->imageBackground = image("Background", root);
    engine::GameObject* character = object("Character", root, false);
    card->characterObject = character;
    card->rectCharacterObject = engine::RectTransform::Of(character);
    card->iconCharacter = image("Avatar", character);
    card->iconFlag = image("Flag", character);
    card->imageBackgroundNameCharacter = image("NameBackground", character);
    auto text = [](const char* n, engine::GameObject* p) {
        engine::GameObject* go = engine::ui::CreateObject(n, p);
        auto* t = go->AddComponent<engine::Text>();
        t->raycastTarget = false;
        return t;
    };
    card->nameCharacter = text("Name", character);
    card->nameCharacterGray = text("NameGray", character);
    card->nameCharacterGray->gameObject()->SetActive(false);
    card->iconLoseObject = object("IconLose", root, false);
    card->iconWinObject = object("IconWin", root, false);
    engine::GameObject* outline = object("Outline", root, false);
    card->outlineObject = outline;
    card->imageOutLine = outline->AddComponent<engine::Image>();
    card->imageOutLine->raycastTarget = false;
    card->searchCharacterObject = object("Searching", root, true);
    return card;
}
