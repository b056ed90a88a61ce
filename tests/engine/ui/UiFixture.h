/*
 * Gives UI tests a ready world with a canvas, an event system and simulated pointer input, plus
 * helpers that place elements and convert canvas positions to screen points. Two recorder
 * components turn the pointer and drag callbacks they get into text lines in a log that the test
 * supplies. A test builds its elements, sends input at points from Screen, and then reads the log
 * or the state of its widgets.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/PointerInputModule.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTestInput.h"

namespace Engine::UI::Test {

// A 1080 x 1920 screen with one overlay canvas (scale 1) and an event system.
struct UiFixture : ::testing::Test {
    // Must stay declared before `input`: members are initialized in declaration order, and `input`
    // is built from this harness's world.
    Testing::Harness h;
    Canvas* canvas = nullptr;
    UiTestInput input{h.world()};

    UiFixture() {
        // The size fixes the centre at (540, 960), the offset that Screen adds. Changing one
        // without the other would make simulated clicks miss their elements.
        h.world().screen().SetSize(1080, 1920);
        canvas = &CreateUiObject("Canvas").AddComponent<Canvas>();
        GameObject& es = GameObject::Create("EventSystem");
        es.AddComponent<EventSystem>();
        es.AddComponent<PointerInputModule>();
    }

    UiSystem& ui() { return UiSystem::Of(h.world()); }

    // An element under `parent` (the canvas by default) with point anchors at the centre.
    GameObject& Element(const std::string& name, glm::vec2 pos, glm::vec2 size, Transform* parent = nullptr) {
        GameObject& go = CreateUiObject(name, parent ? parent : &canvas->transform());
        RectTransform& rt = RectOf(go);
        rt.SetSizeDelta(size);
        rt.SetAnchoredPosition(pos);
        return go;
    }
    Image& ImageAt(const std::string& name, glm::vec2 pos, glm::vec2 size, Transform* parent = nullptr) {
        return Element(name, pos, size, parent).AddComponent<Image>();
    }
    // Screen point of an anchored position in the (scale 1) canvas.
    static glm::vec2 Screen(glm::vec2 anchored) { return anchored + glm::vec2(540.0f, 960.0f); }
};

// Records every pointer notification it receives as "name:event".
class Recorder : public Component,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler {
  public:
    // Not owned. While it is null, events are dropped; once set, the vector must outlive the last
    // event. Several recorders can share one vector, which then shows the order of events across
    // objects.
    std::vector<std::string>* log = nullptr;
    void OnPointerEnter(PointerEventData&) override { Add("enter"); }
    void OnPointerExit(PointerEventData&) override { Add("exit"); }
    void OnPointerDown(PointerEventData&) override { Add("down"); }
    void OnPointerUp(PointerEventData&) override { Add("up"); }
    void OnPointerClick(PointerEventData&) override { Add("click"); }

  protected:
    void Add(const std::string& what) {
        if (log) log->push_back(gameObject().name() + ":" + what);
    }
};

// Handles drags apart from Recorder, so a test can choose which objects take part in dragging. An
// object that carries both can write to one log.
class DragRecorder : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
  public:
    std::vector<std::string>* log = nullptr;
    void OnBeginDrag(PointerEventData&) override { Add("begin"); }
    void OnDrag(PointerEventData&) override { Add("drag"); }
    void OnEndDrag(PointerEventData&) override { Add("end"); }

  private:
    void Add(const std::string& what) {
        // The object's name is read when the event arrives, so a later rename shows up in later
        // lines.
        if (log) log->push_back(gameObject().name() + ":" + what);
    }
};

}  // namespace Engine::UI::Test
