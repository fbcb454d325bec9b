/*
 * Drives one promotion slot through its life: Play asks KivPromoManager for a handler, shows the
 * video or the image and reports the impression, a click acts on the promotion's address, and Stop
 * closes the handler. With autoPlay set, enabling and disabling the object do the starting and
 * stopping. Awake must run first, since Play does nothing without the raw image found there.
 */
#include "services/KivPromoPlayer.h"

#include "engine/os/Platform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "services/KivPromoManager.h"

#include <cmath>

namespace KivFramework::Promo {

namespace {
// Both prefixes are five characters long, which the substr(5) calls below rely on; a prefix of
// another length needs its own offset.
constexpr const char* kGamePrefix = "game:";
constexpr const char* kLinkPrefix = "link:";
}  // namespace

// A copy plays nothing yet: the handler and the render target are its own.
KivPromoPlayer::KivPromoPlayer(const KivPromoPlayer& other)
    : engine::Behaviour(other),
      location(other.location),
      sound(other.sound),
      loop(other.loop),
      autoPlay(other.autoPlay),
      freeWhenClose(other.freeWhenClose),
      cacheRenderTextureSize(other.cacheRenderTextureSize) {}

void KivPromoPlayer::Awake() {
    engine::GameObject* go = gameObject();
    // The button is optional: without one the promotion still plays but takes no clicks.
    if (engine::Button* button = go->GetComponent<engine::Button>()) {
        mButton = button;
        button->onClick.AddListener(this, [this] { OnClicked(); });
    }
    mRawImage = go->GetComponent<engine::RawImage>();
}

void KivPromoPlayer::OnEnable() {
    if (autoPlay) Play();
}

void KivPromoPlayer::OnDisable() {
    if (autoPlay) Stop();
}

void KivPromoPlayer::Play() {
    engine::RawImage* image = mRawImage.get();
    if (!image) return;
    // Hidden first, so the image stays off when no promotion is ready or the handler has nothing
    // to show.
    image->set_enabled(false);
    // The texture is created once and reused by later plays. At the default size of 0 by 0 none is
    // made and the handler receives null.
    if (!mCachedRenderTexture && cacheRenderTextureSize.x > 0.f && cacheRenderTextureSize.y > 0.f)
        mCachedRenderTexture = std::make_shared<engine::RenderTexture>(static_cast<int>(std::nearbyint(cacheRenderTextureSize.x)),
                                                                       static_cast<int>(std::nearbyint(cacheRenderTextureSize.y)), 16);
    // The end callback may run after this component is gone, so it goes through a Ref and checks
    // it instead of capturing this.
    engine::Ref<KivPromoPlayer> self(this);
    std::function<void()> end;
    // A looping video gets no end callback, so OnPlayFinished is not triggered through it.
    if (!loop)
        end = [self] {
            if (KivPromoPlayer* p = self.get()) p->OnPlayFinished();
        };
    mHandler = KivPromoManager::I()->PlayVideo(image, location, std::move(end), mCachedRenderTexture);
    if (!mHandler) return;
    mHandler->SetVolume(sound ? 1.f : 0.f);
    if (mHandler->HasVideo()) {
        image->set_enabled(true);
        mHandler->PlayVideo(loop);
    } else if (mHandler->HasImage()) {
        image->set_enabled(true);
        mHandler->ShowImage(false);
    } else {
        return;
    }
    // Reached only when a video or an image was put on screen, so an empty slot reports no
    // impression.
    HandlePromoShown(mHandler->VideoData.promoUrl, location);
}

void KivPromoPlayer::Stop() {
    if (engine::RawImage* image = mRawImage.get()) image->set_enabled(false);
    if (!mHandler) return;
    // Freeing drops this component's hold on the texture too, and the next Play makes a new one.
    // Otherwise the texture is kept for reuse; the handler goes in both cases.
    if (freeWhenClose) {
        mHandler->Close(true, true, true);
        mCachedRenderTexture.reset();
    } else {
        mHandler->Close(false, false, false);
    }
    mHandler.reset();
}

// Replaces a finished video with the promotion's still image, if it has one. The handler check
// covers a callback that arrives after Stop.
void KivPromoPlayer::OnPlayFinished() {
    if (!mHandler || !mHandler->HasImage()) return;
    if (engine::RawImage* image = mRawImage.get()) image->set_enabled(true);
    mHandler->ShowImage(false);
}

void KivPromoPlayer::OnClicked() {
    if (mHandler) HandlePromoClicked(mHandler->VideoData.promoUrl, location);
}

void KivPromoPlayer::HandlePromoShown(const std::string& urlData, const std::string& location) {
    // "game:12345" reports app id "12345" with the location as campaign. Links report no
    // impression.
    if (urlData.rfind(kGamePrefix, 0) == 0) CrossPromoteImpresstion(urlData.substr(5), location);
}

// An address with neither prefix is ignored.
void KivPromoPlayer::HandlePromoClicked(const std::string& urlData, const std::string& location) {
    if (urlData.rfind(kGamePrefix, 0) == 0) {
        TrackAndOpenStore(urlData.substr(5), location);
    } else if (urlData.rfind(kLinkPrefix, 0) == 0) {
        // The opener refuses every scheme but http, https and mailto.
        engine::Platform::OpenURL(urlData.substr(5));
    }
}

void KivPromoPlayer::CrossPromoteImpresstion(const std::string& promotedAppID, const std::string& campaign) {
    // Calling an empty std::function throws, so the hook is tested first.
    if (RecordCrossPromoteImpression) RecordCrossPromoteImpression(promotedAppID, campaign);
}

void KivPromoPlayer::TrackAndOpenStore(const std::string& promoteAppID, const std::string& campaign) {
    if (AttributeAndOpenStore) AttributeAndOpenStore(promoteAppID, campaign);
}

}  // namespace KivFramework::Promo
