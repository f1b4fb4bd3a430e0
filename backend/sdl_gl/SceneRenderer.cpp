// The 3D scene on OpenGL: the draw list built from the main camera, a depth pass for the sun's
// shadow, the opaque meshes instanced run by run, then the see-through things in the list's order.
#include "backend/sdl_gl/SceneRenderer.h"

#include <GL/glew.h>

#include <chrono>

#include "backend/sdl_gl/FontFile.h"
#include "backend/sdl_gl/GlLineStrips.h"
#include "backend/sdl_gl/GlMaterialLook.h"
#include "backend/sdl_gl/GlMeshBatches.h"
#include "backend/sdl_gl/GlMeshCache.h"
#include "backend/sdl_gl/GlParticleQuads.h"
#include "backend/sdl_gl/GlQuadBatch.h"
#include "backend/sdl_gl/GlSceneLight.h"
#include "backend/sdl_gl/GlSceneShaders.h"
#include "backend/sdl_gl/GlShader.h"
#include "backend/sdl_gl/GlShadowMap.h"
#include "backend/sdl_gl/GlText.h"
#include "backend/sdl_gl/GlTextureCache.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderScene.h"
#include "engine/render/RenderView.h"
#include "engine/render/TextMesh.h"

namespace backend {
namespace {

// The frame's colour when there is no camera to draw from.
constexpr engine::Vector4 kSky{0.55f, 0.70f, 0.85f, 1.0f};
// The shadow map is made at this size and the mesh shader is told the size of one texel from it,
// so both must keep using this one constant.
constexpr int kShadowMapSize = 1024;
// GPU copies of meshes and pictures not drawn for this many frames (10 s at 30 per second) are
// freed; the sweep runs once a second.
constexpr std::uint64_t kKeepUnusedFrames = 300;
// Draw sweeps when its frame count is a multiple of this. A picture last used in frame 0 survives
// the sweep at 300, since 300 is not more than kKeepUnusedFrames, and is freed at 330.
constexpr std::uint64_t kSweepEveryFrames = 30;
// The texture unit of the shadow map; unit 0 is left to the picture of the mesh being drawn.
constexpr int kShadowUnit = 1;

// The mesh program's uniforms, looked up once.
struct MeshUniforms {
    int viewProjection, lightViewProjection, textured, towardsSun, sunColor, skyAmbient, groundAmbient, shadowTexel,
        shadowsOn;
};

// The locations fill MeshUniforms by position, and all are ints, so a swapped pair would compile
// and send values to the wrong uniforms. Keep this order the same as the fields'.
MeshUniforms LookUp(const GlShader& shader) {
    return {shader.Location("uViewProjection"), shader.Location("uLightViewProjection"), shader.Location("uTextured"),
            shader.Location("uTowardsSun"),     shader.Location("uSunColor"),
            shader.Location("uSkyAmbient"),     shader.Location("uGroundAmbient"),
            shader.Location("uShadowTexel"),    shader.Location("uShadowsOn")};
}

void ClearTo(const engine::Vector4& color) {
    glClearColor(color.x, color.y, color.z, color.w);
    // glClear obeys the depth mask: with depth writes off, the old depths would stay and hide
    // parts of the new frame.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// Back to the state the rest of the frame (the interface) expects.
void RestoreState() {
    glDisable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ZERO);
    glDepthMask(GL_TRUE);
    glDisable(GL_DEPTH_TEST);
    glBindVertexArray(0);
    glUseProgram(0);
    // UseMeshProgram leaves the shadow unit active when no mesh run follows it; without this, a
    // later texture bind would land on that unit.
    glActiveTexture(GL_TEXTURE0);
}

}  // namespace

// What the passes of one frame share. Draw fills list, viewProjection and batches first; the
// shadow, opaque and see-through passes then only read them, taking GPU copies from the two caches
// and adding to the caller's stats.
struct SceneRenderer::State {
    bool ready = false;
    bool shadows = false;
    bool warnedNoCamera = false;
    // Set once and kept, so a missing mesh is logged a single time, while warnedNoCamera is
    // cleared whenever a camera is back.
    bool warnedNoMesh = false;
    // Counts the calls of Draw. The caches get it with each Get and compare against it in
    // DropUnused.
    std::uint64_t frame = 0;
    GlShader meshShader;
    GlShader depthShader;
    MeshUniforms mesh{};
    int depthLightViewProjection = -1;
    GlMeshCache meshes;
    GlTextureCache textures;
    GlShadowMap shadowMap;
    GlMeshBatches batches;
    GlQuadBatch quads;
    GlLineStrips lines;
    GlParticleQuads particles;
    GlText text;
    engine::DrawList list;
    glm::mat4 viewProjection{1.0f};

    void DrawShadowPass(unsigned int framebuffer, DrawStats& stats);
    void DrawOpaque(DrawStats& stats);
    void DrawTransparent(const engine::Camera& camera, DrawStats& stats);
    void UseMeshProgram(bool shadowsOn);
    void DrawMeshRun(const GlMeshRun& run, DrawStats& stats);
    void AppendToBatch(const engine::DrawItem& item, const engine::Camera& camera, DrawStats& stats);
};

SceneRenderer::SceneRenderer() : state_(std::make_unique<State>()) {}
// Defined here, where State is complete, because the header only declares it and unique_ptr needs
// the full type to delete it.
SceneRenderer::~SceneRenderer() = default;

// A failed shader or quad batch ends the set-up with ready still false, and Draw then shows only
// the sky. A failed shadow map is no such failure: shadows stays false and the scene is drawn
// without them.
bool SceneRenderer::Initialise() {
    State& s = *state_;
    if (!s.meshShader.Build("Scene mesh", scene_shaders::kMeshVertex, scene_shaders::kMeshFragment) ||
        !s.depthShader.Build("Scene depth", scene_shaders::kDepthVertex, scene_shaders::kDepthFragment) ||
        !s.quads.Initialise()) {
        engine::Log::Error("Scene: the scene's shaders cannot run on this OpenGL; the scene is not drawn");
        return false;
    }
    s.mesh = LookUp(s.meshShader);
    s.depthLightViewProjection = s.depthShader.Location("uLightViewProjection");
    // Uniforms go to the program in use, so it is bound before the two samplers are set. Their
    // units never change, so once is enough.
    s.meshShader.Use();
    s.meshShader.Set(s.meshShader.Location("uTexture"), 0);
    s.meshShader.Set(s.meshShader.Location("uShadowMap"), kShadowUnit);
    s.textures.Initialise();
    s.batches.Initialise();
    s.shadows = s.shadowMap.Initialise(kShadowMapSize);
    // The text takes the name of the white texture, so this has to follow textures.Initialise();
    // before it, white() is 0.
    s.text.Initialise(LoadTextFont(), s.textures.white());
    glUseProgram(0);
    s.ready = true;
    return true;
}

// Runs one frame: build the list, collect it into runs, shadow pass, clear, opaque, see-through,
// then restore the GL state. With no engine, no camera or a failed Initialise it only clears to
// the sky colour.
void SceneRenderer::Draw(int width, int height, DrawStats& stats) {
    const auto started = std::chrono::steady_clock::now();
    State& s = *state_;
    GLint framebuffer = 0;
    // The shadow pass draws into a target of its own; this is the one its EndPass is given to
    // return to.
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &framebuffer);
    glViewport(0, 0, width, height);
    engine::Engine* running = engine::Engine::TryCurrent();
    const engine::Camera* camera = running && s.ready ? engine::Camera::main() : nullptr;
    if (camera == nullptr) {
        if (running && s.ready && !s.warnedNoCamera)
            engine::Log::Warning("Scene: there is no main camera; only the sky is drawn");
        // Holds the warning back on the following frames. When no engine runs the flag drops to
        // false, so the next spell without a camera is logged again.
        s.warnedNoCamera = running && s.ready;
        ClearTo(kSky);
    } else {
        s.warnedNoCamera = false;
        running->Service<engine::RenderScene>().Build(engine::RenderView::FromCamera(*camera), s.list);
        // Exactly the camera's own projection, so what is seen is where taps land.
        s.viewProjection = camera->projectionMatrix() * camera->worldToCameraMatrix();
        // Must come before the shadow pass, which reads the casters and the box of the opaque
        // things from these batches.
        s.batches.Collect(s.list);
        s.DrawShadowPass(static_cast<unsigned int>(framebuffer), stats);
        // Set again because the shadow map has a size of its own, unlike the frame's width and
        // height.
        glViewport(0, 0, width, height);
        ClearTo(camera->backgroundColor);
        s.DrawOpaque(stats);
        s.DrawTransparent(*camera, stats);
        RestoreState();
    }
    // Counts frames without a camera too, so copies that go unused in that time still age and are
    // freed.
    ++s.frame;
    if (s.frame % kSweepEveryFrames == 0) {
        s.meshes.DropUnused(s.frame, kKeepUnusedFrames);
        s.textures.DropUnused(s.frame, kKeepUnusedFrames);
    }
    // This is the time spent on the CPU building and issuing the frame; the GPU may still be
    // working on it.
    stats.drawMilliseconds +=
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
}

// Draws the casters' depths as the sun sees them. Nothing is done without a shadow map, casters or
// an opaque box, since Fit needs that box and the camera's view to place the light's projection.
void SceneRenderer::State::DrawShadowPass(unsigned int framebuffer, DrawStats& stats) {
    if (!shadows || batches.casters().empty() || !batches.hasOpaqueBox()) return;
    shadowMap.Fit(GlSceneLight::TowardsSun(), batches.opaqueBoxLow(), batches.opaqueBoxHigh(), viewProjection);
    shadowMap.BeginPass();
    // OpenGL writes no depth while the depth test is off, so the map would stay empty without
    // this.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_CULL_FACE);
    depthShader.Use();
    depthShader.Set(depthLightViewProjection, shadowMap.lightViewProjection());
    for (const GlMeshRun& run : batches.casters()) batches.DrawRun(run, meshes.Get(*run.mesh, frame), stats);
    shadowMap.EndPass(framebuffer);
}

// Binds the mesh program with everything that is the same for all runs of a frame. It ends with
// the shadow unit active, which is why DrawMeshRun first switches back to unit 0.
void SceneRenderer::State::UseMeshProgram(bool shadowsOn) {
    meshShader.Use();
    meshShader.Set(mesh.viewProjection, viewProjection);
    meshShader.Set(mesh.lightViewProjection, shadowMap.lightViewProjection());
    meshShader.Set(mesh.towardsSun, GlSceneLight::TowardsSun());
    meshShader.Set(mesh.sunColor, GlSceneLight::kSunColor);
    meshShader.Set(mesh.skyAmbient, GlSceneLight::kSkyAmbient);
    meshShader.Set(mesh.groundAmbient, GlSceneLight::kGroundAmbient);
    meshShader.Set(mesh.shadowTexel, 1.0f / static_cast<float>(kShadowMapSize));
    meshShader.Set(mesh.shadowsOn, shadowsOn ? 1.0f : 0.0f);
    glActiveTexture(GL_TEXTURE0 + kShadowUnit);
    glBindTexture(GL_TEXTURE_2D, shadowMap.depthTexture());
}

void SceneRenderer::State::DrawMeshRun(const GlMeshRun& run, DrawStats& stats) {
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, textures.Get(run.texture, frame));
    // A run with no picture has the white texture bound and this flag at 0.
    meshShader.Set(mesh.textured, run.texture != nullptr ? 1.0f : 0.0f);
    // Counts only while blending is on, so opaque runs are unaffected. For a colour of 0.8 with
    // alpha 0.5 over 0.4, additive gives 0.4 + 0.4 = 0.8 and the usual blend 0.4 + 0.2 = 0.6.
    glBlendFunc(GL_SRC_ALPHA, run.additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
    batches.DrawRun(run, meshes.Get(*run.mesh, frame), stats);
}

void SceneRenderer::State::DrawOpaque(DrawStats& stats) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    // Meshes are drawn from both sides: art made by code need not mind its winding.
    glDisable(GL_CULL_FACE);
    UseMeshProgram(shadows && !batches.casters().empty());
    for (const GlMeshRun& run : batches.opaque()) DrawMeshRun(run, stats);
}

// Walks the see-through items in list order, gathering lines, particles and texts into quads and
// drawing meshes as runs. The depth test stays on from DrawOpaque, so opaque things still hide
// these, but depth writes are off so they do not hide one another.
void SceneRenderer::State::DrawTransparent(const engine::Camera& camera, DrawStats& stats) {
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    quads.Begin(viewProjection);
    const auto items = list.items();
    const auto& runs = batches.transparent();
    std::size_t nextRun = 0;
    const bool shadowsOn = shadows && !batches.casters().empty();
    // The opaque items fill the front of the list, so their count is the index of the first
    // see-through one.
    for (std::size_t i = list.opaque().size(); i < items.size(); ++i) {
        const engine::DrawItem& item = items[i];
        if (item.kind != engine::DrawKind::Mesh) {
            AppendToBatch(item, camera, stats);
            continue;
        }
        // Runs are taken strictly in turn, so they must be sorted by firstItem, which counts from
        // the start of the whole list.
        if (nextRun < runs.size() && runs[nextRun].firstItem == i) {
            // Quads gathered so far come earlier in the list, so they are drawn before the mesh
            // that may lie over them.
            quads.Flush(stats);
            // Set up afresh for each run, since quads may have been drawn since the last one.
            UseMeshProgram(shadowsOn);
            DrawMeshRun(runs[nextRun], stats);
            // Skips the items the run has drawn: for a run of items 7 to 9, i becomes 9 and the
            // loop goes on at 10.
            i = runs[nextRun].lastItem;
            ++nextRun;
        } else if (item.mesh == nullptr && !warnedNoMesh) {
            engine::Log::Warning("Scene: a mesh item has no mesh; it is skipped");
            warnedNoMesh = true;
        }
    }
    // Draws the quads gathered after the last mesh run.
    quads.Flush(stats);
}

// Picks picture and blending with quads.Use before the quads are appended, because the batch is
// shared by all three kinds. The item's material must not be null; a renderer of another type than
// its kind adds nothing.
void SceneRenderer::State::AppendToBatch(const engine::DrawItem& item, const engine::Camera& camera,
                                         DrawStats& stats) {
    const GlMaterialLook look = GlMaterialLook::Of(*item.material);
    const engine::Transform& eye = camera.transform();
    switch (item.kind) {
        case engine::DrawKind::Line:
            if (const auto* line = dynamic_cast<const engine::LineRenderer*>(item.renderer)) {
                quads.Use(textures.Get(look.texture, frame), look.additive, stats);
                lines.Append(*line, item.localToWorld, eye.position(), look.color, quads);
            }
            break;
        case engine::DrawKind::Particles:
            if (const auto* system = dynamic_cast<const engine::ParticleSystem*>(item.renderer)) {
                const unsigned int picture = look.texture ? textures.Get(look.texture, frame) : textures.softSpot();
                quads.Use(picture, look.additive, stats);
                // The camera's right and up directions in world space, from which the quads can be
                // turned to face it.
                particles.Append(*system, item.localToWorld, eye.rotation() * glm::vec3(1.0f, 0.0f, 0.0f),
                                 eye.rotation() * glm::vec3(0.0f, 1.0f, 0.0f), look.color, quads);
            }
            break;
        case engine::DrawKind::Text:
            if (const auto* words = dynamic_cast<const engine::TextMesh*>(item.renderer)) {
                // Letters come from the text's own texture, so a picture in the material is
                // ignored; only its colour and blending count.
                quads.Use(text.texture(), look.additive, stats);
                text.Append(*words, item.localToWorld, look.color, quads);
            }
            break;
        case engine::DrawKind::Mesh:
            break;
    }
}

}  // namespace backend
