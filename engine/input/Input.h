// What game code reads of the player's fingers, mouse and keys this frame: the camera pans and
// pinches with touches, or drags with the left button and zooms with the wheel on a desktop.
// Every value holds for the whole frame; the input system fills them as the frame starts.
// Without a running engine everything reads as nothing pressed.
#pragma once

#include <string_view>

#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector.h"

namespace engine {

class Input {
public:
    static int touchCount();
    // The index-th finger down, in the order they went down [Limits: 0 <= index < touchCount()];
    // another index logs an error once and reads as an empty touch.
    static Touch GetTouch(int index);
    // A setting: true unless switched off (the scripted player taps like a phone).
    static bool touchSupported();
    static void SetTouchSupported(bool supported);
    // Whether the first finger also drives mouse button 0 and the mouse position (default true).
    static bool simulateMouseWithTouches();
    static void SetSimulateMouseWithTouches(bool simulate);

    // button [Limits: 0 left, 1 right, 2 middle]; another number logs an error once and reads false.
    static bool GetMouseButtonDown(int button);  // went down this frame
    static bool GetMouseButton(int button);      // is held
    static bool GetMouseButtonUp(int button);    // was released this frame
    // Pixels, origin bottom left.
    static Vector2 mousePosition();

    // "Mouse ScrollWheel": this frame's wheel movement (+0.1 per notch away from the player).
    // An unknown axis name logs an error once and reads 0.
    static float GetAxis(std::string_view axisName);

    // KeyCode::None or a code outside KeyCode logs an error once and reads false.
    static bool GetKeyDown(KeyCode key);
    static bool GetKey(KeyCode key);
    static bool GetKeyUp(KeyCode key);

    // Text typed this frame, UTF-8.
    static std::string_view inputString();
};

}  // namespace engine
