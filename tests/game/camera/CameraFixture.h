// A camera with its controller, ready for the player's input: the markers collected, no intro.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/InputFeed.h"
#include "engine/render/Camera.h"
#include "game/camera/CameraController.h"
#include "game/map/LevelDataStorage.h"
#include "game/map/RoadManager.h"
#include "game/session/GameManager.h"
#include "tests/game/GameFixture.h"

namespace cameratest {

class CameraTest : public gametest::GameTest {
protected:
    static constexpr float kStartFieldOfView = 55.0f;

    void SetUp() override {
        GameTest::SetUp();
        ::Core::GameManager::GameIsOver = false;
        LevelDataStorage::Instance.Reset();
        RoadManager::instance.Reset();
    }
    void TearDown() override {
        ::Core::GameManager::GameIsOver = false;
        GameTest::TearDown();
    }

    // The controller after the markers' second, interactive unless an intro is pending.
    CameraController& PlaceCamera(const engine::Vector3& position, bool intro = false) {
        engine::GameObject* object = engine::GameObject::Create("Main Camera");
        object->SetTag("MainCamera");
        object->transform().SetPosition(position);
        object->AddComponent<engine::Camera>()->fieldOfView = kStartFieldOfView;
        auto* controller = object->AddComponent<CameraController>();
        controller->isfirstRun = intro;
        Frame(32);
        return *controller;
    }

    engine::InputFeed& feed() { return engine::InputFeed::Current(); }

    // A one-finger (or left-button) drag between two screen points, one frame per step.
    void Drag(bool touch, const engine::Vector2& from, const engine::Vector2& to) {
        if (touch) {
            feed().FingerDown(0, from);
            Frame();
            feed().FingerMove(0, to);
            Frame();
            feed().FingerUp(0, to);
        } else {
            feed().MouseDown(0, from);
            Frame();
            feed().MouseMove(to);
            Frame();
            feed().MouseUp(0, to);
        }
        Frame();
    }

    void Scroll(float amount) {
        feed().Scroll(amount);
        Frame();
    }
};

}  // namespace cameratest
