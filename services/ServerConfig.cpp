/*
 * Turns the scrambled links of a configuration asset into plain text. ServerLink fetches the key
 * from Settings, passes each androidLink entry through Unscramble and keeps the list in
 * serverLink; Fields names the link lists for the asset reader.
 */
#include "services/ServerConfig.h"

#include "engine/core/Debug.h"
#include "engine/core/Settings.h"
#include "foundation/SaveGameManager.h"

namespace KivFramework::Server {

std::optional<std::string> ServerConfig::Unscramble(std::string_view scrambled, std::string_view key) {
    std::string bytes;
    if (key.empty() || !SaveGameManager::FromBase64(scrambled, bytes)) return std::nullopt;
    // XOR undoes itself with the same key. With a 3-byte key, byte 4 uses key[1].
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(bytes[i] ^ key[i % key.size()]);
    return bytes;
}

const std::vector<std::string>& ServerConfig::ServerLink() {
    // A kept list is returned as it is, so a key set later has no effect.
    if (serverLink) return *serverLink;
    const std::string key = engine::Settings::Get(kKeySetting);
    std::vector<std::string> links;
    for (const std::string& entry : androidLink) {
        std::optional<std::string> link = Unscramble(entry, key);
        if (!link) engine::Debug::LogWarning("ServerConfig: a link cannot be unscrambled (no key, or not Base64)");
        // The "" keeps each link at its entry's index.
        links.push_back(link.value_or(""));
    }
    serverLink = std::move(links);
    return *serverLink;
}

const engine::FieldTable<ServerConfig>& ServerConfig::Fields() {
    using engine::F;
    static const engine::FieldTable<ServerConfig> t{
        F("developmentLink", &ServerConfig::developmentLink), F("androidLink", &ServerConfig::androidLink),
        F("iOSLink", &ServerConfig::iOSLink),                 F("winLink", &ServerConfig::winLink),
        F("webGLLink", &ServerConfig::webGLLink),
    };
    return t;
}

}  // namespace KivFramework::Server
