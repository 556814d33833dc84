// The gauge's feedback labels through the player roster and its pooled
// label template, on the manual clock.

#include "engine/content/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "game/base/Recycler.h"
#include "game/base/Toolbox.h"
#include "game/player/PlayerManager.h"
#include "game/ui/Feedback.h"
#include "tests/game/actors/GaugeFixture.h"

namespace morvex::test {
namespace {

// Drives a gauge's amount and checks the labels that come out of the label template's bin. SetUp
// builds a disabled roster with the two feedback colours and the template, then listens to the
// bin, so each spawned label lands in `labels` in spawn order. A test starts a game state, makes
// its gauge, changes the amount and reads `labels` through Texts() or directly. The gauges are
// made with recovery off, so the amount moves when a test sets it, and the clock is stepped by
// hand to get past the interval between labels.
class GaugeFeedbackTest : public GaugeTest {
protected:
    // A roster that only shows labels (never enabled: no profile is loaded),
    // with the game's label template, and a record of every label it spawns.
    void SetUp() override {
        engine::Object* o = w.world.CreateObject("Players");
        // The object stays inactive until the roster has been added and disabled. Activating it
        // first would leave a moment in which the roster is enabled without a loaded profile.
        o->SetActive(false);
        roster = o->AddComponent<PlayerManager>();
        roster->SetEnabled(false);
        o->SetActive(true);
        roster->positiveFeedbackColor = {0, 1, 0, 1};
        roster->negativeFeedbackColor = {1, 0, 0, 1};
        engine::Object* label = engine::Resources::LoadTemplate("fx/FeedbackLabel");
        ASSERT_NE(label, nullptr);
        roster->feedbackPrefab = label->GetComponent<Feedback>();
        ASSERT_TRUE(roster->feedbackPrefab);
        RecycleBin* bin = Recycler::CreateBinForRecyclableObject(roster->feedbackPrefab->recyclable.Get());
        ASSERT_NE(bin, nullptr);
        // The listener sits on the bin, so it must be added before a test changes an amount. The
        // pointers kept here are not owned and refer to the pooled copies themselves.
        bin->onSpawnedEvent.Add(nullptr, "labels", [this](engine::Object* copy) { labels.push_back(copy->GetComponent<Feedback>()); });
    }

    std::vector<std::string> Texts() const {
        std::vector<std::string> out;
        // Reads the text each label holds now, not the text it had when it was spawned.
        for (Feedback* f : labels) out.push_back(f->label->text);
        return out;
    }

    PlayerManager* roster = nullptr;
    std::vector<Feedback*> labels;
};

TEST_F(GaugeFeedbackTest, GainsAreGatheredAndShownAtMostEveryHalfSecond) {
    StartGame();
    GaugeManager* mana = MakeGauge(10, 0, [](GaugeManager& g) {
        g.recoveryIsOn = false;
        g.positiveFeedbacks = true;
    });
    w.Step(kFrame, 64);  // 1 s: past the interval since the start
    mana->SetAmount(mana->amount + 0.2f);
    ASSERT_EQ(Texts(), (Lines{"+1"})) << "0.2 raised to the next whole number";
    // Three gains of 0.2, six frames apart: 18 frames are 0.28 s, so each falls inside the half
    // second and joins the sum of 0.6.
    for (int i = 0; i < 3; ++i) {
        w.Step(kFrame, 6);  // within 0.3 s of the label
        mana->SetAmount(mana->amount + 0.2f);
    }
    // 28 frames, or 0.44 s, after the first label.
    w.Step(kFrame, 10);
    EXPECT_EQ(Texts(), (Lines{"+1"})) << "0.6 gathered and not shown without a later gain";
    w.Step(kFrame, 10);  // 0.6 s after the label
    // The interval ended without a label, so this gain is the trigger. It joins the 0.6 before the
    // text is made, and 0.8 is raised to 1.
    mana->SetAmount(mana->amount + 0.2f);
    ASSERT_EQ(Texts(), (Lines{"+1", "+1"})) << "0.8 shown with the gain after the interval";

    Feedback* label = labels.back();
    EXPECT_EQ(label->label->color, roster->positiveFeedbackColor) << "no subtitle: the label takes the colour";
    EXPECT_FLOAT_EQ(label->GetTransform().LocalScale().x, 1.5f);
    EXPECT_EQ(label->target.Get(), entity->CenterPoint());
    EXPECT_TRUE(label->world);
    EXPECT_FALSE(label->icon->GetObject()->ActiveSelf()) << "no icon on gains";
}

TEST_F(GaugeFeedbackTest, LossesShowTheirLabelWithTheSubtitleScaleAndLifeIcon) {
    StartGame();
    GaugeManager* health = MakeGauge(10, 10, [](GaugeManager& g) {
        g.recoveryIsOn = false;
        g.negativeFeedbacks = true;
        g.feedbackSubtitle = "ouch";
        g.feedbackScale = 2;
        g.feedbackOffsetY = 0.25f;
    });
    roster->lifeIcon = std::make_shared<engine::Sprite>();
    w.Step(kFrame, 64);
    // A loss of 2.5 is raised to 3, away from zero, hence "-3".
    health->SetAmount(7.5f);
    ASSERT_EQ(Texts(), (Lines{"-3"}));
    Feedback* label = labels.back();
    EXPECT_EQ(label->subtitle->text, "ouch");
    EXPECT_EQ(label->label->color, engine::Color::White()) << "with a subtitle the label is white";
    EXPECT_EQ(label->subtitle->color, roster->negativeFeedbackColor);
    EXPECT_FLOAT_EQ(label->GetTransform().LocalScale().x, 2);
    EXPECT_FLOAT_EQ(label->offsetY, 0.25f);
    // The entity stands at the origin, so the whole height comes from feedbackOffsetY.
    EXPECT_EQ(label->GetTransform().Position(), (engine::Vector3{0, 0.25f, 0})) << "over the centre point (no GUI camera here)";
    EXPECT_TRUE(label->icon->GetObject()->ActiveSelf());
    EXPECT_EQ(label->icon->sprite, roster->lifeIcon);
}

TEST_F(GaugeFeedbackTest, NothingIsGatheredOutsidePlay) {
    StartGame(GameState::Menu);
    GaugeManager* mana = MakeGauge(10, 0, [](GaugeManager& g) {
        g.recoveryIsOn = false;
        g.positiveFeedbacks = true;
    });
    w.Step(kFrame, 64);
    mana->SetAmount(1);
    w.Step(kFrame, 64);
    // The gains are a second apart, so the interval between labels cannot be what holds the second
    // one back.
    mana->SetAmount(2);
    EXPECT_TRUE(labels.empty());
    // The total is checked as well because an empty list alone would also fit points that were
    // gathered and are still waiting.
    EXPECT_EQ(mana->totalPositivePoints, 0);
}

TEST_F(GaugeFeedbackTest, TheNoMoreLabelNeedsBothTexts) {
    struct Case {
        const char* name;
        bool displayFeedback;
        LocalizedTextKey title, noMore;
        bool shown;
    };
    const Case cases[] = {
        {"both texts", true, LocalizedTextKey::Gauges_Mana, LocalizedTextKey::Gauges_NoMore, true},
        {"no title", true, LocalizedTextKey::_Empty, LocalizedTextKey::Gauges_NoMore, false},
        {"no second line", true, LocalizedTextKey::Gauges_Mana, LocalizedTextKey::_Empty, false},
        {"switched off", false, LocalizedTextKey::Gauges_Mana, LocalizedTextKey::Gauges_NoMore, false},
    };
    StartGame();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The roster and the bin's listener serve all the cases, while each case gets a new entity
        // and gauge. Without the clear, labels of an earlier case would be counted.
        labels.clear();
        GaugeManager* mana = MakeGauge(1, 0.5f, [&](GaugeManager& g) {
            g.gaugeName = "Mana";
            g.recoveryIsOn = false;
            g.displayFeedback = c.displayFeedback;
            g.title = TranslatedText(c.title);
            g.noMoreFeedback = TranslatedText(c.noMore);
        });
        // The drop from 0.5 to 0 is a loss too, but it must add no label of its own: the count is
        // exactly 1, or 0 when a text is missing or feedback is off.
        mana->SetAmount(0);
        ASSERT_EQ(labels.size(), c.shown ? 1u : 0u);
        if (!c.shown) continue;
        const engine::Color red = roster->negativeFeedbackColor;
        // The red goes into FormatText for both lines, while the label's own colour stays white.
        EXPECT_EQ(labels[0]->label->text, Toolbox::FormatText("Mana", red, red));
        EXPECT_EQ(labels[0]->subtitle->text, Toolbox::FormatText("No more", red, red));
        EXPECT_EQ(labels[0]->label->color, engine::Color::White());
        EXPECT_FLOAT_EQ(labels[0]->GetTransform().LocalScale().x, 1);
        // The amount is already 0 and does not change here, so the second label comes from the
        // call itself.
        mana->DisplayNoMoreFeedback();
        EXPECT_EQ(labels.size(), 2u) << "also on request (a beam that cannot fire)";
    }
}

}  // namespace
}  // namespace morvex::test
