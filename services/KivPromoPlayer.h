#pragma once
// A screen's promotion slot: on an object with a raw image and a button, it plays a promotion of
// its location (the video, or the image), reports the impression and opens the promoted app's
// store page or the promotion's web link on a click.
#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "services/VideoHandler.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {
class Button;
class RawImage;
}  // namespace engine

namespace KivFramework::Promo {

class KivPromoPlayer : public engine::Behaviour {
    ENGINE_COMPONENT(KivPromoPlayer)
public:
    std::string location;
    bool sound = false;
    bool loop = false;
    bool autoPlay = false;
    bool freeWhenClose = true;
    engine::Vector2 cacheRenderTextureSize{0.f, 0.f};

    // The attribution SDK's calls, wired by the tracking manager's owner; unset: nothing is sent
    // and no store page opens.
    static inline std::function<void(const std::string& appId, const std::string& campaign)> RecordCrossPromoteImpression;
    static inline std::function<void(const std::string& appId, const std::string& campaign)> AttributeAndOpenStore;

    KivPromoPlayer() = default;
    KivPromoPlayer(const KivPromoPlayer& other);

    virtual void Play();
    virtual void Stop();
    virtual void OnPlayFinished();
    virtual void OnClicked();

    static void HandlePromoShown(const std::string& urlData, const std::string& location);
    static void HandlePromoClicked(const std::string& urlData, const std::string& location);
    static void CrossPromoteImpresstion(const std::string& promotedAppID, const std::string& campaign);
    static void TrackAndOpenStore(const std::string& promoteAppID, const std::string& campaign);

    VideoHandler* Handler() const { return mHandler.get(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::unique_ptr<VideoHandler> mHandler;
    engine::Ref<engine::RawImage> mRawImage;
    engine::Ref<engine::Button> mButton;
    std::shared_ptr<engine::RenderTexture> mCachedRenderTexture;
};

}  // namespace KivFramework::Promo
