/*
 * Checks how TextColor keeps a TextMesh's colour in step with its own color field. Enabling the
 * component reads the mesh's colour into color and _color; after that, each frame writes to the
 * mesh only if the two fields differ. A write also commits the mesh, which is why the tests watch
 * IsDirty as well as the colour.
 */
#include <gtest/gtest.h>

#include "engine/render/TextMesh.h"
#include "game/core/TextColor.h"
#include "tests/support/TestWorld.h"

namespace morvex {
namespace {

using engine::Color;

struct Label {
    engine::test::TestWorld w;
    engine::Object* o = w.world.CreateObject("Label");
    engine::TextMesh* mesh = o->AddComponent<engine::TextMesh>();
    TextColor* tint = nullptr;
    Label() {
        mesh->text = "Hello";
        mesh->color = {0.2f, 0.4f, 0.6f, 1};
        tint = o->AddComponent<TextColor>();
    }
};

TEST(TextColor, TakesTheMeshColourWhenEnabled) {
    Label l;
    EXPECT_EQ(l.tint->Mesh(), l.mesh);
    EXPECT_EQ(l.tint->color, Color(0.2f, 0.4f, 0.6f, 1));
    // _color holds the colour last taken or written; a difference between it and color is what
    // counts as a change.
    EXPECT_EQ(l.tint->_color, l.tint->color);
    l.tint->SetEnabled(false);
    l.mesh->color = Color::Red();
    l.tint->SetEnabled(true);
    EXPECT_EQ(l.tint->color, Color::Red()) << "enabling again takes the mesh's colour again";
}

TEST(TextColor, WritesAChangedColourAndRebuildsTheMesh) {
    Label l;
    l.w.Step();
    l.tint->color = Color(1, 0, 0, 0.5f);  // as an animation would
    l.mesh->SetDirty();
    l.w.Step();
    EXPECT_EQ(l.mesh->color, Color(1, 0, 0, 0.5f));
    EXPECT_EQ(l.tint->_color, Color(1, 0, 0, 0.5f));
    EXPECT_FALSE(l.mesh->IsDirty()) << "committed";
}

TEST(TextColor, WithoutAChangeWritesNothing) {
    Label l;
    l.w.Step();
    // Only the mesh is changed here. color and _color still agree, so three frames must leave both
    // the green and the dirty flag alone.
    l.mesh->color = Color::Green();  // someone else's colour
    l.mesh->SetDirty();
    l.w.Step(1.0 / 64, 3);
    EXPECT_EQ(l.mesh->color, Color::Green());
    EXPECT_TRUE(l.mesh->IsDirty()) << "not committed either";
}

TEST(TextColor, WithoutAMeshItWaitsForOne) {
    engine::test::TestWorld w;
    engine::Object* o = w.world.CreateObject("Bare");
    auto* tint = o->AddComponent<TextColor>();
    // This blue is lost: once a mesh is found, its black replaces it.
    tint->color = Color::Blue();
    w.Step();
    EXPECT_EQ(tint->Mesh(), nullptr);
    auto* mesh = o->AddComponent<engine::TextMesh>();
    mesh->color = Color::Black();
    w.Step();
    // Found on first use: it takes the mesh's colour, so nothing changed yet.
    EXPECT_EQ(tint->Mesh(), mesh);
    EXPECT_EQ(tint->color, Color::Black());
}

}  // namespace
}  // namespace morvex
