#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/loop/System.h"
#include "engine/render/DrawList.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/UiNode.h"

namespace Engine::UI {

class Canvas;
class EventSystem;
class BoxCollider2D;
class Physics2DRaycaster;
class RectTransform;

// The UI of one world. Each frame:
//  - input phase (after the input system): when the frame has pointer events (from the input system or
//    injected into the current EventSystem), root canvases follow the screen, layout is brought up to
//    date, and the current EventSystem's pointer module handles the events in order;
//  - after LateUpdate (PostLateUpdate): root canvases follow the screen, layout is rebuilt, selectables
//    update their colour tint, and every visible graphic is painted into the UI draw list, which the
//    render system's overlay copies into its frame (drawn over every camera).
// Canvases, event systems and 2D raycasters register themselves.
class UiSystem final : public System {
  public:
    UiSystem();
    ~UiSystem() override;
    static UiSystem& Of(World& world);

    int order() const override { return 50; }
    void UpdateInput(World& world) override;
    void PostLateUpdate(World& world) override;
    void OnWorldDestroy(World& world) override;

    // Lays out every canvas now (canvas roots follow the screen first).
    void RebuildLayout(World& world);
    // Re-paints the UI draw list now (layout included).
    void Paint(World& world);

    // Every raycast-target graphic under the screen point, top-most first, then 2D colliders seen
    // through the registered raycaster cameras, nearest first.
    void RaycastAll(World& world, glm::vec2 screen, std::vector<RaycastResult>& out);

    // The UI of the last paint: screen-pixel quads and their batches.
    const DrawList& drawList() const { return list_; }
    int graphicsPainted() const { return graphicsPainted_; }

    // ---- registration ----
    void Register(Canvas& canvas);
    void Unregister(Canvas& canvas);
    void Register(EventSystem& es);
    void Unregister(EventSystem& es);
    EventSystem* currentEventSystem() const { return current_; }
    void SetCurrentEventSystem(EventSystem* es) { current_ = es; }
    void Register(Physics2DRaycaster& r);
    void Unregister(Physics2DRaycaster& r);
    void Register(BoxCollider2D& c);
    void Unregister(BoxCollider2D& c);
    const std::vector<Canvas*>& canvases() const { return canvases_; }

    // Root canvases in draw order.
    std::vector<Canvas*> RootCanvases() const;
    // The flattened tree of a root canvas (rebuilt by this call).
    const std::vector<UiNode>& Flatten(Canvas& root);

  private:
    void UpdateRoots();
    void FlattenInto(Canvas& root, std::vector<UiNode>& nodes);
    void AttachRenderer(World& world);

    std::vector<Canvas*> canvases_;
    std::vector<EventSystem*> eventSystems_;
    EventSystem* current_ = nullptr;
    std::vector<Physics2DRaycaster*> raycasters_;
    std::vector<BoxCollider2D*> colliders_;
    std::vector<UiNode> scratch_;
    struct FlattenItem {
        RectTransform* rt;
        int parent;
    };
    std::vector<FlattenItem> flattenStack_;
    std::vector<int> flattenLastChild_;
    std::vector<std::vector<UiNode>> perCanvas_;
    DrawList list_;
    std::vector<std::shared_ptr<const void>>
        keepAlive_;  // textures of the painted list, until the next paint
    int graphicsPainted_ = 0;
    std::uint64_t overlayId_ = 0;
    bool overlayAttached_ = false;
    World* world_ = nullptr;
};

}  // namespace Engine::UI
