#pragma once
// A configuration asset of backend links, each stored scrambled: Base64 of the link's UTF-8 bytes
// combined by XOR with the key (setting "server_config_key") taken cyclically. The backend client
// holds one but never reads it; nothing else does.
#include "engine/resources/Resources.h"

#include <optional>
#include <string>
#include <vector>

namespace KivFramework::Server {

class ServerConfig : public engine::ScriptableObject {
public:
    static constexpr const char* kKeySetting = "server_config_key";

    std::vector<std::string> developmentLink;
    std::vector<std::string> androidLink;
    std::vector<std::string> iOSLink;
    std::vector<std::string> winLink;
    std::vector<std::string> webGLLink;

    // The links of `androidLink`, unscrambled once and kept. An entry that is not Base64, or any
    // entry while the key is not set, gives "" (logged, without the key).
    const std::vector<std::string>& ServerLink();

    // `scrambled` decoded from Base64 and combined with `key`; none when it is not Base64 or the
    // key is empty.
    static std::optional<std::string> Unscramble(std::string_view scrambled, std::string_view key);

    static const engine::FieldTable<ServerConfig>& Fields();

private:
    std::optional<std::vector<std::string>> serverLink;
};

}  // namespace KivFramework::Server
