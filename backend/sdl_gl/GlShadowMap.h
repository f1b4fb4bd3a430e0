// The sun's shadow map: a depth picture of the opaque things as the sun sees them, fitted each
// frame to what the camera sees of the scene so its pixels are spent where the player looks.
#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace backend {

class GlShadowMap {
public:
    GlShadowMap() = default;
    ~GlShadowMap();
    GlShadowMap(const GlShadowMap&) = delete;
    GlShadowMap& operator=(const GlShadowMap&) = delete;

    // Makes the size x size depth target; false (logged) when the driver refuses it.
    bool Initialise(int size);
    int size() const { return size_; }
    unsigned int depthTexture() const { return depthTexture_; }

    // Fits the sun's box around the given world box (what the shadows fall on and what casts them),
    // cut to the camera's view volume (viewProjection: world to clip space).
    void Fit(const glm::vec3& towardsSun, const glm::vec3& worldMin, const glm::vec3& worldMax,
             const glm::mat4& cameraViewProjection);
    // World to the sun's clip space, for the depth pass and for looking the shadow up.
    const glm::mat4& lightViewProjection() const { return lightViewProjection_; }

    // Binds and clears the depth target; the caller draws the casters, then ends the pass, which
    // binds the given framebuffer again (the one the frame is drawn into).
    void BeginPass() const;
    void EndPass(unsigned int framebuffer) const;

private:
    unsigned int framebuffer_ = 0;
    unsigned int depthTexture_ = 0;
    int size_ = 0;
    glm::mat4 lightViewProjection_{1.0f};
};

}  // namespace backend
