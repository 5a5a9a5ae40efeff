/*
 * Keeps the books for headless textures: a list that owns the temporary ones, the active texture,
 * and counts of live objects. A temporary texture appears both in that list and in the count of
 * all render textures until its release destroys it.
 */
#include "platform/input/RenderTexture.h"

#include <algorithm>
#include <memory>

namespace fd::input {

namespace {

// Holding pointers keeps each texture's address valid while the list grows or others are erased.
std::vector<std::unique_ptr<RenderTexture>>& Temporaries() {
    static std::vector<std::unique_ptr<RenderTexture>> temporaries;
    return temporaries;
}

RenderTexture* g_active = nullptr;
int g_textures = 0;

}  // namespace

int& RenderTexture::LiveCount() {
    static int live = 0;
    return live;
}

RenderTexture::~RenderTexture() {
    --LiveCount();
}

// Makes a new texture on each call, even for a size released before. The list owns it, so callers
// must not delete it.
RenderTexture* RenderTexture::GetTemporary(int width, int height) {
    Temporaries().push_back(std::make_unique<RenderTexture>(width, height));
    return Temporaries().back().get();
}

void RenderTexture::ReleaseTemporary(RenderTexture* texture) {
    auto& temporaries = Temporaries();
    const auto found = std::find_if(temporaries.begin(), temporaries.end(),
                                    [texture](const auto& owned) { return owned.get() == texture; });
    if (texture == nullptr || found == temporaries.end()) {
        return;
    }
    // The erase below destroys the texture, so the active pointer must let go of it first.
    if (g_active == texture) {
        g_active = nullptr;
    }
    temporaries.erase(found);
}

int RenderTexture::LiveTemporaries() {
    return static_cast<int>(Temporaries().size());
}

RenderTexture* RenderTexture::Active() {
    return g_active;
}

void RenderTexture::SetActive(RenderTexture* texture) {
    g_active = texture;
}

Texture2D::Texture2D(int width, int height) : m_width(width), m_height(height) {
    ++g_textures;
}

Texture2D::~Texture2D() {
    --g_textures;
}

void Texture2D::ReadPixels(int /*x*/, int /*y*/, int /*width*/, int /*height*/, int /*toX*/, int /*toY*/) {
    // Nothing is drawn headless: the picture stays without bytes.
}

int Texture2D::LiveTextures() {
    return g_textures;
}

}  // namespace fd::input
