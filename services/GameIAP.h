#pragma once
// The game's purchase bookkeeping over the framework's manager: the game's rewards, the record
// "gameiap" of purchase flags (kept but not registered with the save system), the packs the player
// already owns and the price before a promoted pack's discount.
#include "foundation/ISaveData.h"
#include "services/IAPManager.h"

#include <map>
#include <string>

namespace engine {
class Scene;
}

class GameIAP : public KivFramework::IAP::IAPManager, public KivFramework::ISaveData {
    ENGINE_COMPONENT(GameIAP)
public:
    static constexpr const char* kSaveName = "gameiap";

    // The game scene's purchase manager, configured from the framework configuration before it
    // first runs (GameScene::AddPurchases).
    static void AddToScene(engine::Scene& scene);

    struct SaveData {
        bool FirstPurchaseBonus = true;
        bool DoubleGold = false;
        bool DoubleGold2Hrs = false;
        bool DoubleDiamond = false;
        bool DoubleDiamond2Hrs = false;
        bool RemoveAdsOffer = false;
        int PurchaseTime = 0;
        static const engine::FieldTable<SaveData>& Fields();
    };

    // The scene's purchase manager as the game's, or null.
    static GameIAP* I();

    std::map<std::string, bool> IAPPackOwnedList;
    bool DoubleCurrency = false;

    void PurchaseItem(const std::string& packageName, CallbackDelegate callback, const std::string& location) override {
        IAPManager::PurchaseItem(packageName, std::move(callback), location);
    }
    void OnIAPPackRefreshed() override;
    void OnPurchaseSucceededEvent(const std::string& productId) override;
    void TrackPurchase(const std::string& productId, const std::string& location) override;
    void HandleReward(const std::string& name, int amount) override;
    bool CanRestoreReward(const std::string& name) const override;

    static int GetPackPercentOff(const std::string& packName);
    float GetFakePrice(const std::string& packName) const;
    bool IsRewardClaimed(const std::string& rewardName, int value) const;
    void UpdateOwnedPack();
    bool IsOwned(const std::string& groupName) const;
    bool IsDoubleGold() const { return mSaveData.DoubleGold; }
    bool IsDoubleDiamond() const { return mSaveData.DoubleDiamond; }
    bool IsDoubleGold2Hrs() const { return mSaveData.DoubleGold2Hrs; }
    bool IsDoubleDiamond2Hrs() const { return mSaveData.DoubleDiamond2Hrs; }
    bool FirstPurchaseBonus() const { return mSaveData.FirstPurchaseBonus; }
    void ExternalPurchaseDoubleGold();
    void ExternalPurchaseDoubleDiamond();
    const SaveData& Record() const { return mSaveData; }

    // ---- Save contract ("gameiap" is not registered by the game) ----
    engine::Json GetData() override { return engine::ToJson(mSaveData); }
    // Unreadable text starts a new record (logged).
    void SetData(const std::string& data) override;
    void OnAllDataLoaded() override {}
    void RegisterSaveData() override;
    bool DataChanged() const override { return mDataChanged; }
    void SetDataChanged(bool value) override { mDataChanged = value; }

protected:
    void Awake() override;

private:
    SaveData mSaveData;
    bool mDataChanged = false;
};
