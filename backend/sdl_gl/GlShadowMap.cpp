// The sun's depth target and the fit of its box.
#include "backend/sdl_gl/GlShadowMap.h"

#include <GL/glew.h>

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Log.h"

namespace backend {
namespace {

struct Box {
    glm::vec3 low{1e30f};
    glm::vec3 high{-1e30f};
    void Add(const glm::vec3& p) {
        low = glm::min(low, p);
        high = glm::max(high, p);
    }
};

Box BoxInLightSpace(const glm::mat4& lightView, const glm::vec3& worldMin, const glm::vec3& worldMax) {
    Box box;
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 p{(corner & 1) ? worldMax.x : worldMin.x, (corner & 2) ? worldMax.y : worldMin.y,
                          (corner & 4) ? worldMax.z : worldMin.z};
        box.Add(glm::vec3(lightView * glm::vec4(p, 1.0f)));
    }
    return box;
}

Box ViewVolumeInLightSpace(const glm::mat4& lightView, const glm::mat4& cameraViewProjection) {
    const glm::mat4 clipToWorld = glm::inverse(cameraViewProjection);
    Box box;
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec4 clip{(corner & 1) ? 1.0f : -1.0f, (corner & 2) ? 1.0f : -1.0f, (corner & 4) ? 1.0f : -1.0f,
                             1.0f};
        const glm::vec4 world = clipToWorld * clip;
        box.Add(glm::vec3(lightView * (world / world.w)));
    }
    return box;
}

}  // namespace

GlShadowMap::~GlShadowMap() {
    if (framebuffer_ != 0) glDeleteFramebuffers(1, &framebuffer_);
    if (depthTexture_ != 0) glDeleteTextures(1, &depthTexture_);
}

bool GlShadowMap::Initialise(int size) {
    size_ = size;
    glGenTextures(1, &depthTexture_);
    glBindTexture(GL_TEXTURE_2D, depthTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    // Linear filtering with comparison blends four depth tests per look-up: soft edges for free.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depthTexture_, 0);
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) engine::Log::Error("Scene: the shadow map's depth target is refused; drawing without shadows");
    return complete;
}

void GlShadowMap::Fit(const glm::vec3& towardsSun, const glm::vec3& worldMin, const glm::vec3& worldMax,
                      const glm::mat4& cameraViewProjection) {
    const glm::vec3 up = std::abs(towardsSun.y) > 0.99f ? glm::vec3(0.0f, 0.0f, 1.0f) : glm::vec3(0.0f, 1.0f, 0.0f);
    const glm::mat4 lightView = glm::lookAt(glm::vec3(0.0f), -towardsSun, up);
    const Box scene = BoxInLightSpace(lightView, worldMin, worldMax);
    const Box seen = ViewVolumeInLightSpace(lightView, cameraViewProjection);
    // Across the sun's rays only what the camera can see of the opaque things; along them all of
    // their depth, so nothing in view falls off the map.
    glm::vec2 low = glm::max(glm::vec2(scene.low), glm::vec2(seen.low));
    glm::vec2 high = glm::min(glm::vec2(scene.high), glm::vec2(seen.high));
    if (low.x >= high.x || low.y >= high.y) {
        low = glm::vec2(scene.low);
        high = glm::vec2(scene.high);
    }
    // A square whose side moves in whole steps and whose centre moves in whole map pixels: while
    // the camera pans, shadow edges stay put instead of crawling.
    constexpr float kMargin = 0.5f;
    constexpr float kSideStep = 2.0f;
    const float side = std::ceil((std::max(high.x - low.x, high.y - low.y) + 2.0f * kMargin) / kSideStep) * kSideStep;
    const float texel = side / static_cast<float>(size_);
    const glm::vec2 centre = glm::floor((low + high) * 0.5f / texel) * texel;
    const glm::vec2 from = centre - side * 0.5f;
    const glm::vec2 to = centre + side * 0.5f;
    // The view looks down -Z: the nearest point has the highest z.
    const glm::mat4 projection = glm::ortho(from.x, to.x, from.y, to.y, -scene.high.z - kMargin, -scene.low.z + kMargin);
    lightViewProjection_ = projection * lightView;
}

void GlShadowMap::BeginPass() const {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, size_, size_);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    // Pushes the casters' depth back a little, so lit surfaces do not shadow themselves.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(2.0f, 4.0f);
}

void GlShadowMap::EndPass(unsigned int framebuffer) const {
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
}

}  // namespace backend
