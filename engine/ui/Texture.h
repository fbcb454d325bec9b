#pragma once
// A named picture handle with a size. Headless: no pixels.
#include "engine/core/Object.h"

#include <string>

namespace engine {

class Texture : public Object {
public:
    Texture() = default;
    Texture(std::string n, int w, int h) : name(std::move(n)), width(w), height(h) {}
    ~Texture() override = default;

    std::string name;
    int width = 0;
    int height = 0;

    // A texture kept alive until the next engine reset.
    static Texture* Create(std::string name, int width, int height);
};

}  // namespace engine
