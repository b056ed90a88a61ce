/*
 * Checks how pointer input finds its target and which handlers then hear of it: presses, clicks,
 * drags, enter and exit, over UI images and over colliders seen by a camera. A test builds
 * overlapping or nested objects, sends pointer actions through the fixture's input helper or the
 * input system, and compares the logged events or a click count. Recorders write the object's name
 * with the event into one shared log, which makes the order between objects visible. Further tests
 * cover which event system is current, handlers that destroy their own object, and several fingers
 * at once.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/ui/BoxCollider2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Physics2DRaycaster.h"

namespace Engine::UI::Test {
namespace {

using Log = std::vector<std::string>;

struct PointerEvents : UiFixture {
    Log log;
    // All recorders made here write to the same log, so an entry such as "top:down" also shows its
    // place among the events of other objects.
    Recorder& Record(GameObject& go) {
        auto& r = go.AddComponent<Recorder>();
        r.log = &log;
        return r;
    }
};

TEST_F(PointerEvents, AClickThroughOverlappingImagesReachesTheTopOne) {
    GameObject& bottom = ImageAt("bottom", {0, 0}, {200, 200}).gameObject();
    GameObject& top = ImageAt("top", {50, 0}, {200, 200}).gameObject();  // later sibling: drawn on top
    Record(bottom);
    Record(top);
    // x = 60 lies in both images: bottom spans -100 to 100 and top -50 to 150. Only the upper one
    // may get events.
    input.Click(Screen({60, 0}));
    EXPECT_EQ(log, (Log{"top:enter", "top:down", "top:up", "top:click", "top:exit"}));

    log.clear();
    input.Click(Screen({-90, 0}));  // only the bottom one is there
    EXPECT_EQ(log, (Log{"bottom:enter", "bottom:down", "bottom:up", "bottom:click", "bottom:exit"}));

    log.clear();
    // The image is still drawn but no longer catches the pointer, so the same spot now reaches the
    // one below.
    top.GetComponent<Image>()->SetRaycastTarget(false);
    input.Click(Screen({60, 0}));
    // Entry 0 is the enter event, so entry 1 tells who was pressed.
    EXPECT_EQ(log.at(1), "bottom:down");

    // A canvas with a higher sorting order is above, whatever the creation order.
    log.clear();
    Canvas& over = CreateUiObject("over").AddComponent<Canvas>();
    over.SetSortingOrder(5);
    Record(ImageAt("overlay", {0, 0}, {100, 100}, &over.transform()).gameObject());
    // With 10 against 5 the fixture's canvas is above although the other was created later. Back
    // at 0 it is below again, and the overlay gets the press.
    canvas->SetSortingOrder(10);
    input.Click(Screen({0, 0}));
    EXPECT_EQ(log.at(1), "bottom:down");
    canvas->SetSortingOrder(0);
    log.clear();
    input.Click(Screen({0, 0}));
    EXPECT_EQ(log.at(1), "overlay:down");
}

TEST_F(PointerEvents, EventsGoToTheNearestAncestorThatHandlesThem) {
    GameObject& panel = ImageAt("panel", {0, 0}, {400, 400}).gameObject();
    Record(panel);
    ImageAt("icon", {0, 0}, {50, 50}, &panel.transform());  // no handlers of its own
    // The icon is what the pointer hits, but the events climb to the panel, which gets each of
    // them once.
    input.Click(Screen({0, 0}));
    EXPECT_EQ(log, (Log{"panel:enter", "panel:down", "panel:up", "panel:click", "panel:exit"}));
}

TEST_F(PointerEvents, AClickNeedsPressAndReleaseOnTheSameHandler) {
    Record(ImageAt("a", {-200, 0}, {100, 100}).gameObject());
    Record(ImageAt("b", {200, 0}, {100, 100}).gameObject());
    input.Down(Screen({-200, 0}));
    // The release is over b, yet the up event goes to a, where the press was. As the two differ,
    // no click is sent to either.
    input.Up(Screen({200, 0}));
    EXPECT_EQ(log, (Log{"a:enter", "a:down", "a:up", "a:exit"}));
}

TEST_F(PointerEvents, ADragCancelsTheClickAndReachesTheDragHandler) {
    GameObject& list = ImageAt("list", {0, 0}, {600, 600}).gameObject();
    auto& drag = list.AddComponent<DragRecorder>();
    drag.log = &log;
    GameObject& item = ImageAt("item", {0, 0}, {200, 100}, &list.transform()).gameObject();
    Button& button = item.AddComponent<Button>();
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });

    // The button on item would take the click, but item handles no drags, so the drag climbs to
    // the list. Once it has begun, the release ends the drag and the button is not clicked.
    input.Drag(Screen({0, 0}), Screen({0, 40}), 4);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(log, (Log{"list:begin", "list:drag", "list:drag", "list:drag", "list:drag", "list:end"}));

    // A wobble below the drag threshold is still a click.
    log.clear();
    // A move by (3, 4) is only 5 long. The drag handler hears nothing and the click goes through.
    input.Drag(Screen({0, 0}), Screen({3, 4}), 2);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(log.empty());
}

TEST_F(PointerEvents, EnterAndExitFollowTheHierarchyBetweenObjects) {
    GameObject& panel = ImageAt("panel", {0, 0}, {600, 600}).gameObject();
    Record(panel);
    Record(ImageAt("left", {-150, 0}, {100, 100}, &panel.transform()).gameObject());
    Record(ImageAt("right", {150, 0}, {100, 100}, &panel.transform()).gameObject());
    // The pointer enters the child first and then the panel around it.
    input.Move(Screen({-150, 0}), -1);
    // Going from one child to the other stays inside the panel, so the panel gets neither exit nor
    // enter. It is left only at x = 500, beyond its edge at 300.
    input.Move(Screen({150, 0}), -1);
    input.Move(Screen({0, 0}), -1);
    input.Move(Screen({500, 0}), -1);
    EXPECT_EQ(log,
              (Log{"left:enter", "panel:enter", "left:exit", "right:enter", "right:exit", "panel:exit"}));
}

TEST_F(PointerEvents, ButtonsIgnoreClicksUnlessActiveAndEveryGroupAboveIsInteractable) {
    GameObject& panel = Element("panel", {0, 0}, {600, 600});
    CanvasGroup& outer = panel.AddComponent<CanvasGroup>();
    GameObject& inner = Element("inner", {0, 0}, {600, 600}, &panel.transform());
    CanvasGroup& innerGroup = inner.AddComponent<CanvasGroup>();
    Image& image = ImageAt("button", {0, 0}, {200, 100}, &inner.transform());
    Button& button = image.gameObject().AddComponent<Button>();
    int clicks = 0;
    button.OnClickAsObservable().Subscribe([&](const Unit&) { ++clicks; }).AddTo(button);
    auto click = [&] { input.Click(Screen({0, 0})); };

    click();
    EXPECT_EQ(clicks, 1);
    // The group two levels up is enough to disable the button, although the nearer group still
    // allows input.
    outer.SetInteractable(false);
    click();
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button.IsInteractable());
    // The inner group now stops the search upwards, so the outer group's setting no longer counts
    // and the click works again.
    innerGroup.SetIgnoreParentGroups(true);
    click();
    EXPECT_EQ(clicks, 2);
    // The button's own switch is checked apart from the groups, and so is its enabled state
    // further down. Each is restored before the next is tried, so that one cause at a time blocks
    // the click.
    button.SetInteractable(false);
    click();
    EXPECT_EQ(clicks, 2);
    button.SetInteractable(true);
    button.SetEnabled(false);
    click();
    EXPECT_EQ(clicks, 2);
    button.SetEnabled(true);
    // A group that does not block raycasts lets the pointer through to what lies below.
    innerGroup.SetBlocksRaycasts(false);
    click();
    EXPECT_EQ(clicks, 2);
    innerGroup.SetBlocksRaycasts(true);
    image.gameObject().SetActive(false);
    click();
    EXPECT_EQ(clicks, 2);
}

TEST_F(PointerEvents, AThrowingHandlerIsLoggedAndTheOthersStillRun) {
    GameObject& go = ImageAt("b", {0, 0}, {100, 100}).gameObject();
    Button& button = go.AddComponent<Button>();
    int clicks = 0;
    // The throwing listener is added first, so the count below shows that the call went on past
    // it.
    button.onClick.AddListener([] { throw std::runtime_error("boom"); });
    button.onClick.AddListener([&] { ++clicks; });
    input.Click(Screen({0, 0}));
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(h.log().Contains("boom"));
}

TEST_F(PointerEvents, PointerEventsFromTheInputSystemArriveInTheInputPhase) {
    Button& button = ImageAt("b", {0, 0}, {100, 100}).gameObject().AddComponent<Button>();
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });
    InputSystem& in = InputSystem::Get();
    // Scripted input waits until the next step. The release is given before the first check, which
    // still sees no click; only the second step delivers it.
    in.scripted().PointerDown(0, Screen({0, 0}));
    h.Step();
    in.scripted().PointerUp(0, Screen({0, 0}));
    EXPECT_EQ(clicks, 0);
    h.Step();
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerEvents, BoxCollidersAreHitThroughACameraAfterTheCanvases) {
    GameObject& camGo = GameObject::Create("camera");
    Camera& cam = camGo.AddComponent<Camera>();
    cam.orthographic = true;
    // The orthographic size is half the visible height, so 20 world units fill the height of 1920
    // pixels.
    cam.orthographicSize = 10.0f;
    camGo.transform().SetPosition({0, 0, -10});
    camGo.AddComponent<Physics2DRaycaster>();
    GameObject& box = GameObject::Create("box");
    box.transform().SetPosition({2, 0, 0});
    // The box reaches from x = 1 to 3 in the world, which is 636 to 828 on screen. The click at
    // 732 hits its middle, and the one at 540 misses it.
    box.AddComponent<BoxCollider2D>().size = {2, 2};
    Record(box);

    // x = 2 world units right of the centre: 1920 / 20 = 96 pixels per unit.
    input.Click({540 + 2 * 96, 960});
    EXPECT_EQ(log, (Log{"box:enter", "box:down", "box:up", "box:click", "box:exit"}));
    log.clear();
    input.Click({540, 960});
    EXPECT_TRUE(log.empty());

    // A UI image over the same spot takes the pointer first.
    Record(ImageAt("cover", {192, 0}, {100, 100}).gameObject());
    input.Click({540 + 2 * 96, 960});
    EXPECT_EQ(log.at(1), "cover:down");
}

TEST_F(PointerEvents, ASecondEventSystemWaitsUntilTheCurrentOneGoes) {
    EventSystem* first = EventSystem::current();
    ASSERT_NE(first, nullptr);
    GameObject& second = GameObject::Create("EventSystem2");
    EventSystem& es2 = second.AddComponent<EventSystem>();
    // Adding a second system does not replace the one already in charge.
    EXPECT_EQ(EventSystem::current(), first);
    // The waiting system takes over at once, without a step. first points to a destroyed component
    // from here on.
    Object::DestroyImmediate(&first->gameObject());
    EXPECT_EQ(EventSystem::current(), &es2);
    // The second system gets an input module of its own before it is asked to handle a click.
    second.AddComponent<PointerInputModule>();
    Button& button = ImageAt("b", {0, 0}, {100, 100}).gameObject().AddComponent<Button>();
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });
    input.Click(Screen({0, 0}));
    EXPECT_EQ(clicks, 1);
    Object::DestroyImmediate(&second);
    EXPECT_EQ(EventSystem::current(), nullptr);
    // With no event system left, the input helper reports the mistake by throwing instead of
    // dropping the click.
    EXPECT_THROW(input.Click(Screen({0, 0})), std::logic_error);
}

}  // namespace
}  // namespace Engine::UI::Test

namespace Engine::UI::Test {
namespace {

TEST(EventSystems, EnsureCurrentMakesOneInTheFirstSceneOnlyWhenThereIsNone) {
    Testing::Harness h;
    Scene& other = h.world().CreateScene("ui");
    // Another scene is made active on purpose: the event system must go into the first scene and
    // not into the active one.
    h.world().SetActiveScene(other);
    EventSystem& es = EventSystem::EnsureCurrent(h.world());
    EXPECT_EQ(&es.gameObject().scene(), &h.world().firstScene());
    EXPECT_EQ(es.gameObject().name(), "EventSystem");
    EXPECT_NE(es.inputModule(), nullptr);
    // A second call returns the existing system and creates nothing.
    EXPECT_EQ(&EventSystem::EnsureCurrent(h.world()), &es);
    // Being in the first scene, the event system outlives the unloading of the active one.
    h.world().UnloadScene(other);
    EXPECT_EQ(EventSystem::current(), &es);
}

}  // namespace
}  // namespace Engine::UI::Test

namespace Engine::UI::Test {
namespace {

// Destroys its own object at once when pressed (tools and tests may do that inside a handler).
class SelfDestroyer : public Component, public IPointerDownHandler {
  public:
    // When this returns, the object and this component are gone, so the code that called it must
    // not touch either again.
    void OnPointerDown(PointerEventData&) override { Object::DestroyImmediate(&gameObject()); }
};

struct Destroying : UiFixture {};

TEST_F(Destroying, AHandlerThatDestroysItsObjectAtOnceEndsThatPointerQuietly) {
    GameObject& parent = ImageAt("parent", {0, 0}, {300, 300}).gameObject();
    std::vector<std::string> log;
    parent.AddComponent<Recorder>().log = &log;
    GameObject& child = ImageAt("child", {0, 0}, {100, 100}, &parent.transform()).gameObject();
    child.AddComponent<SelfDestroyer>();
    input.Click(Screen({0, 0}));
    // The child is hit, and its enter event reaches the parent as well. After the press destroyed
    // the child, the parent gets no down, up or click in its place, only the exit.
    EXPECT_EQ(log, (std::vector<std::string>{"parent:enter", "parent:exit"}));
    input.Click(Screen({0, 0}));  // the parent is hit now
    EXPECT_EQ(log.back(), "parent:exit");
    // The first click left two entries, so the second one's enter is entry 2 and its down entry 3.
    EXPECT_EQ(log.at(3), "parent:down");
}

}  // namespace
}  // namespace Engine::UI::Test

namespace Engine::UI::Test {
namespace {

// Records pointer ids of presses, drags and releases, as a drag-following component sees them.
class PointerIds : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IDragHandler {
  public:
    // Entries carry the pointer id, as in "down1", so that the events of two fingers on one object
    // can be told apart.
    std::vector<std::string> log;
    void OnPointerDown(PointerEventData& e) override { log.push_back("down" + std::to_string(e.pointerId)); }
    void OnPointerUp(PointerEventData& e) override { log.push_back("up" + std::to_string(e.pointerId)); }
    void OnDrag(PointerEventData& e) override { log.push_back("drag" + std::to_string(e.pointerId)); }
};

struct MultiTouch : UiFixture {};

TEST_F(MultiTouch, EachFingerIsItsOwnPointer) {
    auto& ids = ImageAt("pad", {0, 0}, {600, 600}).gameObject().AddComponent<PointerIds>();
    input.Down(Screen({0, 0}), 0);
    input.Down(Screen({100, 0}), 1);
    // Finger 1 moves 50 from its press and drags. Finger 0 moves only 3 and must not be drawn into
    // that drag.
    input.Move(Screen({100, 50}), 1);  // beyond the drag threshold
    input.Move(Screen({3, 0}), 0);     // within it: no drag yet
    input.Up(Screen({100, 50}), 1);
    // Finger 1 is already up, yet finger 0 is still pressed. Its distance counts from its own
    // press at (0, 0), so 40 is enough to start its drag.
    input.Move(Screen({0, 40}), 0);
    input.Up(Screen({0, 40}), 0);
    EXPECT_EQ(ids.log, (std::vector<std::string>{"down0", "down1", "drag1", "up1", "drag0", "up0"}));
}

}  // namespace
}  // namespace Engine::UI::Test
