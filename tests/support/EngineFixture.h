// A fresh engine per test, with the log read back through a memory sink.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace testsupport {

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override { engine = std::make_unique<engine::Engine>(engine::EngineOptions{7}); }
    void TearDown() override { engine.reset(); }

    // One headless frame (1/30 s).
    void Frame(int count = 1) { engine->RunFrames(count); }

    engine::MemoryLogSink log;
    std::unique_ptr<engine::Engine> engine;
};

}  // namespace testsupport
