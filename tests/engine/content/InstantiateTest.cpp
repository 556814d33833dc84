/*
 * Clones objects, either from a template path or from a live object, and checks what the copies
 * point at and when their hooks run. References to something inside the cloned tree must move to
 * the matching part of the copy, while references to anything else stay as they are. Hook order is
 * read from the shared HookLog, so the tests clear it after their setup and before the step they
 * measure.
 */
#include <gtest/gtest.h>

#include "engine/content/Instantiate.h"
#include "engine/content/Resources.h"
#include "tests/engine/content/ContentFixture.h"

namespace engine::test {
namespace {

// A bat whose wing points at its body, whose body points back at the root's
// probe, and whose root points at an object outside the template.
const char* kBat = R"({"id": 1, "name": "Bat", "components": [{"id": 2, "type": "Probe", "fields": {"count": 3, "target": {"ref": 4}}}],
  "children": [
    {"id": 3, "name": "Body", "children": [
      {"id": 4, "name": "Wing", "components": [{"id": 5, "type": "Probe", "fields": {"buddy": {"ref": 2}, "label": "wing",
         "damages": [{"source": {"ref": 3}}]}}]}]}]})";

TEST(Instantiate, ATemplateClonedAThousandTimesKeepsItsReferencesInsideEachCopy) {
    ContentFixture f;
    f.Write("templates/fx/Bat.json", kBat);
    Object* outside = f.w.world.CreateObject("Outside");
    Object* bat = Resources::LoadTemplate("fx/Bat");
    ASSERT_NE(bat, nullptr);
    // A template file has no way to name this object in the running world, so the reference is set
    // in code on the loaded template. Each copy must keep pointing at this same probe.
    bat->GetComponent<Probe>()->buddy = outside->AddComponent<Probe>();  // a reference outside the tree
    // Adding a probe to the active Outside object may already have logged hooks, so the log is
    // emptied before the copies are made.
    HookLog().clear();

    std::vector<Object*> copies;
    for (int i = 0; i < 1000; ++i) copies.push_back(Resources::Instantiate("fx/Bat"));
    for (size_t i = 0; i < copies.size(); ++i) {
        Object* copy = copies[i];
        ASSERT_NE(copy, nullptr);
        Object* body = copy->Find("Body");
        Object* wing = copy->Find("Body/Wing");
        auto* rootProbe = copy->GetComponent<Probe>();
        auto* wingProbe = wing->GetComponent<Probe>();
        // Three references must land inside the copy: a component to an object, a component to a
        // component, and one held in a record within a list. The fourth, buddy on the root, must
        // still reach the outside probe.
        if (rootProbe->target.Get() != wing || wingProbe->buddy.Get() != rootProbe ||
            wingProbe->damages[0].source.Get() != body || rootProbe->buddy.Get() != outside->GetComponent<Probe>()) {
            ADD_FAILURE() << "copy " << i << " points outside itself";
            // One report is enough; a broken remapping would otherwise repeat the failure up to
            // 1000 times.
            break;
        }
    }
    EXPECT_EQ(copies[0]->GetComponent<Probe>()->count, 3);
    EXPECT_EQ(copies[0]->Find("Body/Wing")->GetComponent<Probe>()->label, "wing");
    EXPECT_NE(copies[0]->Find("Body"), copies[1]->Find("Body"));
    EXPECT_EQ(bat->GetComponent<Probe>()->wakes, 0) << "the template itself never wakes";
    // Copies keep the name "Bat", so each adds one "wake:Bat" entry. Together with the zero above,
    // this shows that all 1000 wakes came from copies.
    EXPECT_EQ(std::count(HookLog().begin(), HookLog().end(), "wake:Bat"), 1000);
}

TEST(Instantiate, WakeAndEnableRunInsideTheCallWithTheFieldsInPlace) {
    TestWorld w;
    RegisterContentTestTypes();
    HookLog().clear();
    Object* original = w.world.CreateObject("Original");
    // The original is switched off before the probe is added, so neither it nor the first copy
    // wakes and the log can be checked as empty.
    original->SetActive(false);
    Object* other = w.world.CreateChild(*original, "Other");
    auto* p = original->AddComponent<Probe>();
    p->target = other;
    p->count = 9;

    Object* copy = Instantiate(*original);
    EXPECT_FALSE(copy->ActiveSelf()) << "the copy takes the original's own flag";
    EXPECT_TRUE(HookLog().empty());
    copy->SetActive(true);
    // targetAtWake holds what target was when wake ran. It must be the copy's own "Other", so the
    // reference had already been moved over by then.
    EXPECT_EQ(copy->GetComponent<Probe>()->targetAtWake.Get(), copy->Find("Other"));

    original->SetActive(true);  // the original wakes itself here
    // Activating the original logs its own wake and enable. Without this clear, the list below
    // would hold four entries instead of two, and since the copy has the same name they could not
    // be told apart.
    HookLog().clear();
    Object* woken = Instantiate(*original, {.position = Vector3(5, 0, 0)});
    EXPECT_EQ(HookLog(), (std::vector<std::string>{"wake:Original", "enable:Original"})) << "the copy, inside Instantiate";
    EXPECT_EQ(woken->GetTransform().Position(), Vector3(5, 0, 0));
    EXPECT_EQ(woken->GetComponent<Probe>()->count, 9);
}

// The copy's own active flag is true, yet the inactive parent holds its hooks back. Activating the
// parent later wakes the copy exactly once, taking wakes from 0 to 1.
TEST(Instantiate, CloningUnderAnInactiveParentWakesNothing) {
    TestWorld w;
    RegisterContentTestTypes();
    Object* original = w.world.CreateObject("Original");
    original->AddComponent<Probe>();
    Object* parent = w.world.CreateObject("Parent");
    parent->SetActive(false);
    HookLog().clear();
    Object* copy = Instantiate(*original, {.parent = parent});
    EXPECT_EQ(copy->Parent(), parent);
    EXPECT_TRUE(copy->ActiveSelf());
    EXPECT_TRUE(HookLog().empty());
    EXPECT_EQ(copy->GetComponent<Probe>()->wakes, 0);
    parent->SetActive(true);
    EXPECT_EQ(copy->GetComponent<Probe>()->wakes, 1);
}

TEST(Instantiate, ComponentsOfUnregisteredTypesAreLeftOutWithAWarning) {
    TestWorld w;
    RegisterContentTestTypes();
    Object* original = w.world.CreateObject("Original");
    original->AddComponent<Unregistered>();
    // The marker is disabled to show that the enabled flag is copied too, and that leaving out one
    // component does not stop the next from being cloned.
    original->AddComponent<Marker>()->SetEnabled(false);
    Object* copy = Instantiate(*original);
    EXPECT_EQ(copy->GetComponent<Unregistered>(), nullptr);
    ASSERT_NE(copy->GetComponent<Marker>(), nullptr);
    EXPECT_FALSE(copy->GetComponent<Marker>()->IsEnabled());
    EXPECT_TRUE(w.log.Contains(LogLevel::Warning, "Instantiate 'Original': a component of unregistered type"));
}

TEST(Instantiate, ADestroyedOriginalGivesNothing) {
    TestWorld w;
    Object* original = w.world.CreateObject("Original");
    Ref<Object> keep(original);
    w.world.Destroy(original);
    // The object is still dereferenced after Destroy: Instantiate receives *original, returns null
    // and logs an error that still gives the name.
    EXPECT_EQ(Instantiate(*original), nullptr);
    EXPECT_TRUE(w.log.Contains(LogLevel::Error, "Cannot instantiate 'Original': it is destroyed"));
}

}  // namespace
}  // namespace engine::test
