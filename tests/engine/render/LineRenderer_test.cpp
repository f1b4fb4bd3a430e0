// Line renderers: points by index, their checks, and points in world or object space.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/LineRenderer.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::LogLevel;
using engine::Vector3;

// Checks how a line renderer keeps its points and derives bounds from them. Points go in singly or
// as a whole set and are read back, and a bad index or count has to log an error and leave the
// stored points as they were. The last test moves the object under the line to tell world space
// from object space.
class LineRendererTest : public testsupport::EngineTest {
protected:
    engine::LineRenderer* MakeLine() {
        return engine::GameObject::Create("Turret")->AddComponent<engine::LineRenderer>();
    }
};

TEST_F(LineRendererTest, PointsAreSetAndReadByIndex) {
    auto* line = MakeLine();
    EXPECT_EQ(line->positionCount(), 2);  // a new line runs one unit forward
    line->SetPositionCount(3);
    line->SetPosition(0, {1, 1, 1});
    line->SetPosition(2, {0, 1, 5});
    EXPECT_EQ(line->GetPosition(0), Vector3(1, 1, 1));
    // Index 1 was never set: growing from two points to three keeps the default line's end.
    EXPECT_EQ(line->GetPosition(1), Vector3(0, 0, 1));
    EXPECT_EQ(line->GetPosition(2), Vector3(0, 1, 5));

    Vector3 buffer[2];
    // The line has three points but the buffer has room for two, so two are copied and the count
    // returned says so.
    EXPECT_EQ(line->GetPositions(buffer, 2), 2);
    EXPECT_EQ(buffer[1], Vector3(0, 0, 1));
    line->SetPositionCount(1);
    EXPECT_EQ(line->GetPositions(buffer, 2), 1);

    const Vector3 circle[] = {{0, 1, -6}, {6, 1, 0}, {0, 1, 6}, {-6, 1, 0}};
    // Replaces the whole set, count included: the line goes from one point to four.
    line->SetPositions(circle);
    EXPECT_EQ(line->positionCount(), 4);
    EXPECT_EQ(line->GetPosition(3), Vector3(-6, 1, 0));
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(LineRendererTest, OutOfRangeIndicesAndCountsAreRefused) {
    auto* line = MakeLine();
    const std::vector<Vector3> beam{{0, 1, 0}, {0, 1, 4}, {2, 1, 8}};
    line->SetPositions(beam);
    for (const int index : {-1, 3, 1000}) {
        // Cleared on each pass, so an error from an earlier index cannot satisfy the check.
        log.Clear();
        line->SetPosition(index, {9, 9, 9});
        EXPECT_TRUE(log.Contains(LogLevel::Error, "LineRenderer on 'Turret': SetPosition index " + std::to_string(index)))
            << index;
        // Reading out of range gives the zero vector.
        EXPECT_EQ(line->GetPosition(index), Vector3(0, 0, 0)) << index;
    }
    for (const int count : {-1, engine::LineRenderer::kMaxPositions + 1}) {
        log.Clear();
        line->SetPositionCount(count);
        EXPECT_EQ(line->positionCount(), 3) << count;
        EXPECT_TRUE(log.Contains(LogLevel::Error, "position count " + std::to_string(count))) << count;
    }
    EXPECT_TRUE(std::equal(beam.begin(), beam.end(), line->positions().begin()));
}

TEST_F(LineRendererTest, ObjectSpacePointsMoveWithTheObjectAndWorldPointsDoNot) {
    auto* line = MakeLine();
    // Zero width keeps the line's thickness out of the bounds, so the extents come from the points
    // alone: half of the span from -1 to 1.
    line->startWidth = line->endWidth = 0.0f;
    line->SetPositions(std::vector<Vector3>{{-1, 0, 0}, {1, 0, 0}});
    auto& placement = line->transform();
    placement.SetPosition({10, 0, 0});
    placement.SetEulerAngles({0, 90, 0});

    line->useWorldSpace = true;
    EXPECT_EQ(line->bounds().center, Vector3(0, 0, 0));
    EXPECT_NEAR(line->bounds().extents.x, 1.0f, 1e-5f);

    // In object space the points turn with the object: the span now runs along Z.
    line->useWorldSpace = false;
    EXPECT_LT(engine::Distance(line->bounds().center, {10, 0, 0}), 1e-5f);
    EXPECT_NEAR(line->bounds().extents.z, 1.0f, 1e-5f);
    EXPECT_NEAR(line->bounds().extents.x, 0.0f, 1e-5f);
}

}  // namespace
