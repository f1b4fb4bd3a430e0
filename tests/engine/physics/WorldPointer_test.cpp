// Taps on world objects through the main camera: press, release, and release as a click over the
// same collider; each pointer on its own; triggers are tapped too; bad set-ups reach nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/WorldPointer.h"
#include "engine/render/Camera.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using engine::WorldPointer;

// Presses and releases pointers at screen positions and checks which objects hear about it. SetUp
// builds a camera, a ground and two nodes, each with a TapProbe that writes its calls into this
// shared list. On() turns a world point into the screen position the camera shows it at,
// WorldPointer takes that position, and Heard() returns the calls and empties the list.
// Expectations therefore cover the calls since the last read, in order.
std::vector<std::string> heard;

class TapProbe : public engine::Component, public engine::PointerReceiver {
public:
    void OnMouseDown() override { heard.push_back(name() + " down"); }
    void OnMouseUp() override { heard.push_back(name() + " up"); }
    void OnMouseUpAsButton() override { heard.push_back(name() + " click"); }
};

class WorldPointerTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        heard.clear();
        GameObject* eye = GameObject::Create("Main Camera");
        // WorldPointer is given no camera by these tests; it has to find the main one itself, and
        // the tag marks this object as such.
        eye->SetTag("MainCamera");
        eye->transform().SetPosition({0, 20, -10});
        eye->transform().SetRotation(engine::Euler(60, 0, 0));
        camera = eye->AddComponent<engine::Camera>();
        // The ground, and two build nodes on it whose pads are triggers.
        Place("Ground", {0, -0.5f, 0}, {100, 1, 100}, false);
        Place("Node A", {-4, 0.5f, 0}, {2, 1, 2}, true);
        Place("Node B", {4, 0.5f, 0}, {2, 1, 2}, true);
    }
    GameObject* Place(const std::string& name, const Vector3& at, const Vector3& size, bool trigger) {
        GameObject* object = GameObject::Create(name);
        object->transform().SetPosition(at);
        auto* box = object->AddComponent<engine::BoxCollider>();
        // Full edge lengths, not halves: the ground, centred at y = -0.5 with height 1, has its
        // top at y = 0, and a node centred at 0.5 has its top at 1.
        box->size = size;
        box->isTrigger = trigger;
        object->AddComponent<TapProbe>();
        return object;
    }
    Vector2 On(const Vector3& world) const {
        const Vector3 screen = camera->WorldToScreenPoint(world);
        // The depth in screen.z is dropped, since a pointer has only a place on the screen.
        return {screen.x, screen.y};
    }
    std::vector<std::string> Heard() {
        std::vector<std::string> all;
        all.swap(heard);
        return all;
    }

    engine::Camera* camera = nullptr;
    // These targets lie on the top faces of what SetUp places, so moving or resizing an object
    // there means changing them as well.
    const Vector3 nodeA{-4, 1, 0};
    const Vector3 nodeB{4, 1, 0};
    const Vector3 bareGround{0, 0, 10};
};

TEST_F(WorldPointerTest, APressAndItsReleaseGoToThePressedObject) {
    struct Case {
        std::string name;
        Vector3 press;
        Vector3 release;
        std::vector<std::string> heard;
    };
    // The up call goes to the pressed object wherever the release lands; the click needs the
    // release over that same object. In the drag from one node to the other, Node B therefore
    // hears nothing.
    const std::vector<Case> cases = {
        {"tap on a node", nodeA, nodeA, {"Node A down", "Node A up", "Node A click"}},
        {"dragged off the node", nodeA, bareGround, {"Node A down", "Node A up"}},
        {"dragged onto another node", nodeA, nodeB, {"Node A down", "Node A up"}},
        {"tap on the ground", bareGround, bareGround, {"Ground down", "Ground up", "Ground click"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WorldPointer::Press(0, On(c.press));
        WorldPointer::Release(0, On(c.release));
        EXPECT_EQ(Heard(), c.heard);
    }
}

TEST_F(WorldPointerTest, EachPointerIsFollowedOnItsOwn) {
    WorldPointer::Press(0, On(nodeA));
    WorldPointer::Press(1, On(nodeB));
    // Pointer 1 completes its click while pointer 0 is still held, so the two presses must be
    // stored apart.
    WorldPointer::Release(1, On(nodeB));
    WorldPointer::Release(0, On(bareGround));
    WorldPointer::Release(0, On(nodeA));  // already released: nothing
    WorldPointer::Release(7, On(nodeA));  // never pressed: nothing
    EXPECT_EQ(Heard(), (std::vector<std::string>{"Node A down", "Node B down", "Node B up", "Node B click", "Node A up"}));

    // A second press before the release ends the first without a click.
    WorldPointer::Press(0, On(nodeA));
    // Node A gets its up call here, before Node B's down, although no Release was called for it.
    WorldPointer::Press(0, On(nodeB));
    WorldPointer::Release(0, On(nodeB));
    EXPECT_EQ(Heard(), (std::vector<std::string>{"Node A down", "Node A up", "Node B down", "Node B up", "Node B click"}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "pointer 0 was pressed again before it was released"));
}

TEST_F(WorldPointerTest, TapsPassOverIgnoreRaycastAndSwitchedOffObjects) {
    // The line from the camera at (0, 20, -10) to nodeA comes down to y = 3.5 at about (-3.5, 3.5,
    // -1.3). That is within the glass, which spans -5.5 to -2.5 in x and -1.5 to 1.5 in z, so the
    // glass would take the tap if it were not passed over. The roof mirrors this over Node B.
    GameObject* glass = Place("Glass", {-4, 3, 0}, {3, 1, 3}, false);  // hangs above Node A
    glass->SetLayer(engine::LayerMask::NameToLayer("Ignore Raycast"));
    GameObject* roof = Place("Roof", {4, 3, 0}, {3, 1, 3}, false);  // hangs above Node B
    roof->GetComponent<engine::BoxCollider>()->SetEnabled(false);
    Frame();
    WorldPointer::Press(0, On(nodeA));
    WorldPointer::Release(0, On(nodeA));
    WorldPointer::Press(0, On(nodeB));
    WorldPointer::Release(0, On(nodeB));
    EXPECT_EQ(Heard(), (std::vector<std::string>{"Node A down", "Node A up", "Node A click", "Node B down",
                                                 "Node B up", "Node B click"}));
}

TEST_F(WorldPointerTest, AnObjectGoneBeforeTheReleaseHearsNothingAndNoCameraReachesNothing) {
    WorldPointer::Press(0, On(nodeA));
    engine::Object::DestroyImmediate(GameObject::Find("Node A"));
    // With the node gone, the ground lies under this position, but it was not the object pressed
    // and hears nothing either.
    WorldPointer::Release(0, On(nodeA));
    EXPECT_EQ(Heard(), (std::vector<std::string>{"Node A down"}));

    // Worked out while the camera is still on, so that the taps below differ from a working one in
    // the camera alone.
    const Vector2 onB = On(nodeB);
    camera->SetEnabled(false);
    WorldPointer::Press(0, onB);
    WorldPointer::Release(0, onB);
    EXPECT_EQ(Heard(), std::vector<std::string>{});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "WorldPointer: no main camera"));
}

}  // namespace
