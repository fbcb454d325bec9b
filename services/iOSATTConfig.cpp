/*
 * Supplies the tracking prompt's text in eight languages and a readiness check that only notes the
 * question and answers false.
 */
#include "services/iOSATTConfig.h"

namespace KivFramework {

// Chinese is keyed by script, so a lookup of plain "zh" finds nothing; callers must handle a
// language that is not in the map.
const std::map<std::string, std::string>& iOSATTConfig::ATTUsageDescription() {
    static const std::map<std::string, std::string> texts{
        {"de", "Dies verwendet nur Geräteinformationen für interessantere und relevantere Werbung"},
        {"en", "This only uses device info for more interesting and relevant ads"},
        {"es", "Esto solo usa información del dispositivo para anuncios más interesantes y relevantes"},
        {"fr", "Ceci utilise uniquement les informations de l'appareil pour des publicités plus intéressantes et pertinentes"},
        {"ja", "これはより興味深く関連性の高い広告のためにデバイス情報のみを使用します"},
        {"ko", "더 흥미롭고 관련성 높은 광고를 위해 기기 정보만 사용합니다"},
        {"zh-Hans", "这仅使用设备信息来提供更有趣、更相关的广告"},
        {"zh-Hant", "這僅使用裝置資訊來提供更有趣、更相關的廣告"}};
    return texts;
}

bool iOSATTConfig::IsOSReady() {
    askedOSReady = true;
    return false;
}

}  // namespace KivFramework
