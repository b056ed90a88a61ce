/*
 * Tests a typed reference to an asset whose template must carry a given component, through
 * validation, instantiation, loading and release. The reference starts an operation and returns a
 * handle, which finishes either during a step or by waiting on it. The tests then check the
 * component, the status and what remains after release. Release goes through the handle, so they
 * also cover a second release and one that comes before the operation is done.
 */
#include "FrameworkFixture.h"
#include "engine/core/Log.h"
#include "framework/core/ComponentReference.h"

using OrvaneKit::Fw::ComponentReference;
using OrvaneKit::Fw::ManagerBase;

TEST_F(FrameworkTest, ValidateAssetAcceptsOnlyALiveTemplateCarryingTheComponent) {
    auto withManager = h.assets().LoadAssetAsync<Engine::GameObject>("Alpha");
    auto without = h.assets().LoadAssetAsync<Engine::GameObject>("NoManager");
    h.assets().RegisterData("text", "{}");
    auto text = h.assets().LoadAssetAsync<Engine::TextAsset>("text");
    ComponentReference<ManagerBase> ref("Alpha");
    // The asset itself is judged: a live object template with a manager passes, while the template
    // without one and the text asset fail.
    EXPECT_TRUE(ref.ValidateAsset(withManager.WaitForCompletion()));
    EXPECT_FALSE(ref.ValidateAsset(without.WaitForCompletion()));
    EXPECT_FALSE(ref.ValidateAsset(text.WaitForCompletion())) << "not an object template";
    EXPECT_FALSE(ref.ValidateAsset(withManager.Result()->GetComponent<ManagerBase>()))
        << "a component, not a template";
    EXPECT_FALSE(ref.ValidateAsset(static_cast<const Engine::Object*>(nullptr)));
    auto& doomed = h.CreateObject("doomed");
    doomed.AddComponent<AlphaManager>();
    // The Ref is taken while the object is alive. Afterwards it stands for a destroyed object, and
    // that must be refused like the null above.
    Engine::Ref<Engine::GameObject> doomedRef(&doomed);
    Engine::Object::DestroyImmediate(&doomed);
    EXPECT_FALSE(ref.ValidateAsset(doomedRef.Get()));
    // A path is refused whatever it says, even "Alpha", which is this reference's own key.
    for (const char* path : {"", "Alpha", "Assets/Alpha.prefab"})
        EXPECT_FALSE(ref.ValidateAsset(std::string(path)));
}

TEST_F(FrameworkTest, InstantiationYieldsTheComponentAfterBothStages) {
    auto& parent = h.CreateObject("parent");
    ComponentReference<ManagerBase> ref("Alpha");
    auto handle = ref.InstantiateComponentAsync(&parent.transform(), false);
    EXPECT_FALSE(handle.IsDone()) << "the store's operation finishes at the update point";
    bool completed = false;
    // Added before the step, so the callback runs when the operation completes. It also checks
    // that the component is already there at that moment.
    handle.OnCompleted([&](const auto& done) { completed = done.Result() != nullptr; });
    h.Step();
    ASSERT_TRUE(handle.IsDone());
    EXPECT_TRUE(completed);
    ManagerBase* manager = handle.Result();
    ASSERT_NE(manager, nullptr);
    // The parent passed to the call applies to the whole instance, so it can be read from the
    // component's own transform.
    EXPECT_EQ(manager->transform().parent(), &parent.transform());
    EXPECT_EQ(handle.Status(), Engine::AsyncOperationStatus::Succeeded);
}

TEST_F(FrameworkTest, ATemplateWithoutTheComponentCompletesEmptyWithoutError) {
    ComponentReference<ManagerBase> ref("NoManager");
    auto handle = ref.InstantiateComponentAsync(nullptr, false);
    EXPECT_EQ(handle.WaitForCompletion(), nullptr);
    // A missing component is an empty success. An unknown key, in the next test, is a failure with
    // a message, so a caller has to check the result as well as the status.
    EXPECT_EQ(handle.Status(), Engine::AsyncOperationStatus::Succeeded);
    EXPECT_EQ(handle.OperationException(), "");
    EXPECT_EQ(h.log().Count(Engine::LogLevel::Error), 0);
}

TEST_F(FrameworkTest, AnUnknownTemplateFailsNamingTheKey) {
    ComponentReference<ManagerBase> ref("Missing");
    auto handle = ref.InstantiateComponentAsync(nullptr, false);
    EXPECT_EQ(handle.WaitForCompletion(), nullptr);
    EXPECT_EQ(handle.Status(), Engine::AsyncOperationStatus::Failed);
    // The key has to be in the message, since it is what tells a caller which reference is wrong.
    EXPECT_NE(handle.OperationException().find("Missing"), std::string::npos);
}

TEST_F(FrameworkTest, ReleaseComponentInstanceReleasesEachReferenceOnce) {
    ComponentReference<ManagerBase> ref("Alpha");
    auto handle = ref.InstantiateComponentAsync(nullptr, false);
    // A Ref reads as false once its object is destroyed. A plain pointer would dangle after the
    // release.
    Engine::Ref<ManagerBase> manager(handle.WaitForCompletion());
    ref.ReleaseComponentInstance(handle);
    EXPECT_FALSE(handle.IsValid());
    ref.ReleaseComponentInstance(handle);  // a second release is refused with a warning, not repeated
    h.Step();
    EXPECT_FALSE(manager) << "the instance was released";
    EXPECT_EQ(h.log().Count(Engine::LogLevel::Warning, "released twice"), 1);

    // An empty result: only the handle is released, the object stays.
    ComponentReference<ManagerBase> plain("NoManager");
    auto empty = plain.InstantiateComponentAsync(nullptr, false);
    empty.WaitForCompletion();
    // The handle's result is null and gives no way to the instance, so it is looked up by name.
    auto* object = h.world().Find("Plain Object");
    ASSERT_NE(object, nullptr);
    Engine::Ref<Engine::GameObject> objectRef(object);
    plain.ReleaseComponentInstance(empty);
    h.Step();
    EXPECT_TRUE(objectRef);
    EXPECT_FALSE(empty.IsValid());
}

TEST_F(FrameworkTest, ALoadedComponentHoldsOneReferenceOfTheTemplate) {
    ComponentReference<ManagerBase> ref("Alpha");
    auto other = h.assets().LoadAssetAsync<Engine::GameObject>("Alpha");  // someone else's load
    other.WaitForCompletion();
    auto handle = ref.LoadComponentAsync();
    ManagerBase* onTemplate = handle.WaitForCompletion();
    ASSERT_NE(onTemplate, nullptr);
    // The other load and this one hold one reference each, which makes 2. Releasing this one
    // leaves 1, and releasing its handle again must not take the other's.
    EXPECT_EQ(h.assets().LoadedCount("Alpha"), 2);
    ref.ReleaseComponentInstance(handle);
    EXPECT_EQ(h.assets().LoadedCount("Alpha"), 1);
    handle.Release();
    EXPECT_EQ(h.assets().LoadedCount("Alpha"), 1) << "the other load keeps its reference";
}

TEST_F(FrameworkTest, AHandleReleasedBeforeItFinishesLeavesNoInstance) {
    ComponentReference<ManagerBase> ref("Alpha");
    auto handle = ref.InstantiateComponentAsync(nullptr, false);
    // Released before any step, while the store's operation is still running. The two steps that
    // follow give a late instance time to appear.
    handle.Release();
    h.Step(2);
    EXPECT_EQ(h.world().Find("Alpha Object"), nullptr);
}
