/*
 * Checks the rules of objects, components and transforms through a real world: creation,
 * activation, deferred and immediate destruction, lookup, parenting and cloning. Probe components
 * write their callbacks into the fixture's journal, and each journal test compares the lines
 * gathered since the last Take, so the order of callbacks is checked as well as their number.
 * Destruction through Destroy needs a Step to take effect; DestroyImmediate, activation and
 * cloning are checked without one. The clone tests rely on CopyFrom and the CloneMap to turn
 * pointers into the source tree into pointers into the copy.
 */
#include <gtest/gtest.h>

#include "Probe.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/testing/Harness.h"

using namespace Engine;

class ObjectModel : public ::testing::Test {
  protected:
    // Has to come before a test adds a Probe, since Note drops its line when the static pointer is
    // null.
    void SetUp() override { Probe::journal = &journal; }
    // Runs before the members are destroyed, so probes that die with the harness find a null
    // journal and write nothing.
    void TearDown() override { Probe::journal = nullptr; }
    Journal journal;
    Testing::Harness h;
};

TEST_F(ObjectModel, DeferredDestroyKeepsObjectLiveUntilEndOfFrameWork) {
    GameObject& go = h.CreateObject("a");
    Probe& probe = go.AddComponent<Probe>();
    Ref<GameObject> goRef(go);
    Ref<Probe> probeRef(probe);
    h.Step();
    // Only queues the destruction: both references stay usable until the next Step has run.
    Object::Destroy(&go);
    EXPECT_TRUE(goRef);
    EXPECT_TRUE(probeRef);
    EXPECT_NO_THROW(probeRef->gameObject());
    bool tokenFired = false;
    // Registered after the destroy was queued, to show that a late registration on the token still
    // fires.
    auto reg = probe.destroyCancellationToken().Register([&] { tokenFired = true; });
    h.Step();
    EXPECT_FALSE(goRef);
    EXPECT_FALSE(probeRef);
    EXPECT_TRUE(tokenFired);
    // Going through a dead reference with -> throws, while Get() below reports the same state as a
    // null pointer.
    EXPECT_THROW(probeRef->gameObject(), MissingReferenceError);
    EXPECT_EQ(probeRef.Get(), nullptr);
}

TEST_F(ObjectModel, DestroyingParentDestroysChildrenAndCallsDisableThenDestroy) {
    GameObject& parent = h.CreateObject("p");
    parent.AddComponent<Probe>();
    GameObject& child = h.CreateObject("c", &parent.transform());
    child.AddComponent<Probe>();
    Ref<GameObject> childRef(child);
    // Discards the lines written while the tree was built, so the comparison below sees the
    // destruction alone.
    journal.Take();
    Object::DestroyImmediate(&parent);
    EXPECT_FALSE(childRef);
    // The whole subtree is disabled, parent first, before OnDestroy runs on any of it; finishing p
    // before starting c would fail here.
    EXPECT_EQ(journal.Take(),
              (std::vector<std::string>{"p.OnDisable", "c.OnDisable", "p.OnDestroy", "c.OnDestroy"}));
}

TEST_F(ObjectModel, ActivationDrivesAwakeEnableAndDisable) {
    GameObject& parent = h.CreateObject("p");
    parent.SetActive(false);
    GameObject& child = h.CreateObject("c", &parent.transform());
    child.AddComponent<Probe>();
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(journal.Take().empty()) << "no Awake while inactive";
    parent.SetActive(true);
    // Awake was held back until the first activation, and both callbacks run inside SetActive,
    // with no Step between.
    EXPECT_EQ(journal.Take(), (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
    child.GetComponent<Probe>()->SetEnabled(false);
    parent.SetActive(false);
    parent.SetActive(true);
    // The one line comes from SetEnabled(false). Toggling the parent adds nothing, because a
    // component disabled by itself gets neither OnEnable nor a second OnDisable.
    EXPECT_EQ(journal.Take(), (std::vector<std::string>{"c.OnDisable"}));
}

TEST_F(ObjectModel, BatchCreatesEverythingBeforeFirstAwake) {
    std::vector<bool> sawSibling;
    struct Looker : Component {
        // Has no initial value and Awake writes through it, so it must be set before the component
        // wakes; the open batch gives the test time to do that.
        std::vector<bool>* out;
        void Awake() override { out->push_back(World::Current().Find("second") != nullptr); }
    };
    h.world().BeginBatch();
    auto& a = h.CreateObject("first").AddComponent<Looker>();
    a.out = &sawSibling;
    auto& b = h.CreateObject("second").AddComponent<Looker>();
    b.out = &sawSibling;
    EXPECT_TRUE(sawSibling.empty());
    h.world().EndBatch();
    // The first true is the telling one: "first" woke when "second" already existed.
    EXPECT_EQ(sawSibling, (std::vector<bool>{true, true}));
}

TEST_F(ObjectModel, TransformHierarchyWorldPositionStays) {
    GameObject& parent = h.CreateObject("p");
    parent.transform().SetPosition({10, 0, 0});
    parent.transform().SetLocalScale({2, 2, 2});
    GameObject& child = h.CreateObject("c");
    child.transform().SetPosition({11, 1, 0});
    // With true the world placement is kept and the local one is recomputed: x becomes (11 - 10) /
    // 2 = 0.5, and the local scale halves so that the world scale stays 1.
    child.transform().SetParent(&parent.transform(), true);
    EXPECT_NEAR(child.transform().position().x, 11.0f, 1e-5f);
    EXPECT_NEAR(child.transform().localPosition().x, 0.5f, 1e-5f);
    EXPECT_NEAR(child.transform().lossyScale().x, 1.0f, 1e-5f);
    GameObject& other = h.CreateObject("o");
    other.transform().SetLocalPosition({1, 0, 0});
    // With false the local values are kept, so the object moves in the world: 10 + 2 * 1 = 12, and
    // 0 + 2 * 1 = 2 once the parent sits at the origin.
    other.transform().SetParent(&parent.transform(), false);
    EXPECT_NEAR(other.transform().position().x, 12.0f, 1e-5f);
    EXPECT_EQ(&child.transform().root(), &parent.transform());
    parent.transform().SetPosition({0, 0, 0});
    EXPECT_NEAR(other.transform().position().x, 2.0f, 1e-5f);
    // The child is already below this parent, so the call would close a loop in the hierarchy.
    EXPECT_THROW(parent.transform().SetParent(&child.transform()), std::invalid_argument);
}

TEST_F(ObjectModel, VersionGrowsWhenAnAncestorMoves) {
    GameObject& parent = h.CreateObject("p");
    GameObject& child = h.CreateObject("c", &parent.transform());
    auto v = child.transform().version();
    parent.transform().SetLocalPosition({0, 1, 0});
    // The child itself was never written to, so code that caches by version also notices a move
    // higher up.
    EXPECT_GT(child.transform().version(), v);
}

TEST_F(ObjectModel, LookupsFollowCreationOrderAndActivity) {
    GameObject& a = h.CreateObject("a");
    a.SetTag("Player");
    a.AddComponent<Inert>();
    GameObject& b = h.CreateObject("b", &a.transform());
    auto& bInert = b.AddComponent<Inert>();
    GameObject& c = h.CreateObject("c", &b.transform());
    auto& cInert = c.AddComponent<Inert>();
    // Also makes c inactive in the hierarchy, though its own flag is untouched; only a still
    // counts as active below.
    b.SetActive(false);

    EXPECT_EQ(h.world().FindObjectsOfType<Inert>().size(), 1u);
    EXPECT_EQ(h.world().FindObjectsOfType<Inert>(true).size(), 3u);
    EXPECT_EQ(h.world().FindWithTag("Player"), &a);
    EXPECT_EQ(a.GetComponentInChildren<Inert>(), a.GetComponent<Inert>()) << "self first";
    auto all = a.GetComponentsInChildren<Inert>(true);
    ASSERT_EQ(all.size(), 3u);
    // Results run from the object down through its descendants: a, b, c.
    EXPECT_EQ(all[1], &bInert);
    EXPECT_EQ(all[2], &cInert);
    EXPECT_EQ(a.GetComponentsInChildren<Inert>(false).size(), 1u);
    // The upward search begins at the object itself, so c's own component wins over those of b and
    // a. The true lets it match although c is inactive.
    EXPECT_EQ(c.GetComponentInParent<Inert>(true), &cInert);
    EXPECT_EQ(h.world().Find("b"), nullptr) << "inactive objects are not found by name";
}

TEST_F(ObjectModel, CloneCopiesSubtreeAndRemapsInternalReferences) {
    struct Pointer : Component {
        Transform* target = nullptr;
        // The source still points into the original tree. Copying that pointer as it is would tie
        // the clone to the original's child.
        void CopyFrom(const Component& src, const CloneMap& map) override {
            target = map.Remap(static_cast<const Pointer&>(src).target);
        }
    };
    GameObject& a = h.CreateObject("a");
    GameObject& child = h.CreateObject("kid", &a.transform());
    child.transform().SetLocalPosition({0, 3, 0});
    a.AddComponent<Pointer>().target = &child.transform();
    GameObject& copy = h.world().Instantiate(a);
    EXPECT_EQ(copy.name(), "a(Clone)");
    ASSERT_EQ(copy.transform().childCount(), 1);
    Transform* copiedKid = copy.transform().GetChild(0);
    EXPECT_EQ(copy.GetComponent<Pointer>()->target, copiedKid);
    EXPECT_FLOAT_EQ(copiedKid->localPosition().y, 3.0f);
}

TEST_F(ObjectModel, LayerRangeIsChecked) {
    GameObject& go = h.CreateObject();
    // 31 is the highest layer accepted; the values just outside the range, 32 and -1, throw.
    EXPECT_NO_THROW(go.SetLayer(31));
    EXPECT_THROW(go.SetLayer(32), std::out_of_range);
    EXPECT_THROW(go.SetLayer(-1), std::out_of_range);
}

namespace {
// A derived transform with state of its own, like a UI rect.
class WideTransform : public Transform {
  public:
    float width = 0;
    void CopyFrom(const Component& source, const CloneMap& map) override {
        // The base copy comes first, since this override replaces it: without the call the clone
        // would lose the state Transform copies.
        Transform::CopyFrom(source, map);
        width = static_cast<const WideTransform&>(source).width;
    }
};
// Holds a pointer to the derived type, so remapping has to work for a WideTransform as well as for
// a plain Transform.
struct RectUser : Component {
    WideTransform* rect = nullptr;
    void CopyFrom(const Component& src, const CloneMap& map) override {
        rect = map.Remap(static_cast<const RectUser&>(src).rect);
    }
};
}  // namespace

TEST_F(ObjectModel, CloneKeepsDerivedTransformsAndTheirState) {
    GameObject& a = h.CreateObject("a");
    GameObject& kid = h.CreateObject("kid", &a.transform());
    // The replacement comes before the pointer is stored in RectUser, which has to refer to the
    // transform the object ends up with.
    auto& wide = kid.ReplaceTransform<WideTransform>();
    wide.width = 42;
    a.AddComponent<RectUser>().rect = &wide;
    GameObject& copy = h.world().Instantiate(a);
    // Null if the clone was given a plain Transform in place of the derived one.
    auto* copiedKid = dynamic_cast<WideTransform*>(copy.transform().GetChild(0));
    ASSERT_NE(copiedKid, nullptr);
    EXPECT_EQ(copiedKid->width, 42);
    EXPECT_EQ(copy.GetComponent<RectUser>()->rect, copiedKid);
    // The object and the hierarchy must agree on one transform; a leftover default one would show
    // up here.
    EXPECT_EQ(&copiedKid->gameObject().transform(), copiedKid);
}
