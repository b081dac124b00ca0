// SPDX-License-Identifier: MIT
// A scene written as a script reads back as an equal scene: for seeded
// random scenes of every command, for every command of the table, and for
// the conformance kit's scenes.
#include <gtest/gtest.h>

#include "pendril/scene.h"
#include "pendril_render/commands.h"
#include "sample_scenes.h"

namespace pendril {
namespace {

void ExpectRoundTrip(const TScene& Scene, const std::string& Name)
{
    const std::string Text = Scene.Script();
    const TSceneParse Back = TScene::FromScript(Text);
    ASSERT_FALSE(Back.Error) << Name << ": line " << Back.Error->Line << ": " << Back.Error->Message;
    EXPECT_EQ(Back.Scene, Scene) << Name;
    EXPECT_EQ(Back.Scene.Script(), Text) << Name << ": the written form is canonical";
}

TEST(SceneScript, RandomScenesReadBackEqual)
{
    for (uint32_t Seed = 1; Seed <= 200; ++Seed)
        ExpectRoundTrip(testing::RandomScene(Seed, 1 + int32_t(Seed % 97), 1 + int32_t(Seed % 61), 60),
                        "seed " + std::to_string(Seed));
}

// Every command of the table has a written form: a command added to the
// table whose arguments the writer does not know fails here.
TEST(SceneScript, EveryCommandIsWritten)
{
    TScene Sample = testing::RandomScene(7, 40, 30, 2000);
    Sample.Width(41).Height(29);  // random scenes keep their size
    for (const auto& Spec : render::CommandSpecs()) {
        const bool Present = std::any_of(Sample.Ops().begin(), Sample.Ops().end(),
                                         [&](const TSceneOp& Op) { return Op.Op == Spec.Op; });
        EXPECT_TRUE(Present) << Spec.Name << " is not among the random scene's commands";
    }
    ExpectRoundTrip(Sample, "every command");
}

TEST(SceneScript, KitScenesReadBackEqual)
{
    bool Found = false;
    testing::ForEachKitScene([&](const std::string& Name, const TSceneParse& Parsed) {
        ExpectRoundTrip(Parsed.Scene, Name);
        Found = true;
    });
    EXPECT_TRUE(Found) << "the kit's scenes were not found";
}

}  // namespace
}  // namespace pendril
