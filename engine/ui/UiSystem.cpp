/*
 * Flattens each root canvas into a list of nodes, then runs layout, painting and hit testing over
 * that list instead of walking the object tree for each job. The registration lists hold plain
 * pointers and own nothing, so an object has to be unregistered before it is destroyed. Pointer
 * events are handled against a fresh layout. The later paint pass lays out again and fills list_,
 * and the overlay callback replays list_ whenever the renderer calls it.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/UiPainter.h"
#include "engine/ui/BoxCollider2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Physics2DRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace Engine::UI {

namespace {

template <class T>
void Remove(std::vector<T*>& list, T* item) {
    // std::remove moves the kept pointers forward in their old order and erase cuts off the tail,
    // so an item that is not in the list changes nothing.
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

// Refills the cache from nothing, and the first live component of each kind wins. Disabled
// components are cached too, because FlattenInto tests enabled() on every walk.
void RefreshCache(RectTransform& rt, UiComponentCache& cache) {
    cache = UiComponentCache{};
    // FlattenInto compares this stamp for equality, so one change of the shared epoch makes every
    // element's cache stale at once.
    cache.epoch = UiBehaviour::structureEpoch();
    for (const auto& c : rt.gameObject().components()) {
        Component* raw = c.get();
        if (!raw->IsAlive()) continue;
        if (!cache.graphic) cache.graphic = dynamic_cast<Graphic*>(raw);
        if (!cache.group) cache.group = dynamic_cast<CanvasGroup*>(raw);
        if (!cache.selectable) cache.selectable = dynamic_cast<Selectable*>(raw);
        if (!cache.layoutGroup) cache.layoutGroup = dynamic_cast<LayoutGroup*>(raw);
        if (!cache.fitter) cache.fitter = dynamic_cast<ContentSizeFitter*>(raw);
    }
}

}  // namespace

UiSystem::UiSystem() = default;
UiSystem::~UiSystem() = default;

UiSystem& UiSystem::Of(World& world) {
    UiSystem& s = world.GetOrAddSystem<UiSystem>();
    s.world_ = &world;
    return s;
}

void UiSystem::Register(Canvas& canvas) {
    // A second registration is ignored; a canvas listed twice would be laid out and painted twice.
    if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end())
        canvases_.push_back(&canvas);
}
void UiSystem::Unregister(Canvas& canvas) {
    Remove(canvases_, &canvas);
}

void UiSystem::Register(EventSystem& es) {
    if (std::find(eventSystems_.begin(), eventSystems_.end(), &es) == eventSystems_.end())
        eventSystems_.push_back(&es);
    // The first event system to register becomes current, and later ones do not displace it.
    if (!current_) current_ = &es;
}
void UiSystem::Unregister(EventSystem& es) {
    Remove(eventSystems_, &es);
    // The earliest registered of the remaining event systems takes over, or none when the list is
    // empty.
    if (current_ == &es) current_ = eventSystems_.empty() ? nullptr : eventSystems_.front();
}

void UiSystem::Register(Physics2DRaycaster& r) {
    if (std::find(raycasters_.begin(), raycasters_.end(), &r) == raycasters_.end()) raycasters_.push_back(&r);
}
void UiSystem::Unregister(Physics2DRaycaster& r) {
    Remove(raycasters_, &r);
}
void UiSystem::Register(BoxCollider2D& c) {
    if (std::find(colliders_.begin(), colliders_.end(), &c) == colliders_.end()) colliders_.push_back(&c);
}
void UiSystem::Unregister(BoxCollider2D& c) {
    Remove(colliders_, &c);
}

std::vector<Canvas*> UiSystem::RootCanvases() const {
    std::vector<Canvas*> roots;
    for (Canvas* c : canvases_)
        if (c->isActiveAndEnabled() && c->rectTransform() && c->isRootCanvas()) roots.push_back(c);
    // Tuples compare from left to right, so canvases with a camera come before overlays whatever
    // their sorting order. A camera canvas with depth 5 and order 100 gives (0, 5, 100, stamp) and
    // still sorts before an overlay of order 0, which gives (1, 0, 0, stamp). Painting follows
    // this order, so the overlay ends up on top.
    auto key = [](const Canvas* c) {
        const bool overlay = c->eventCamera() == nullptr;
        const float depth = overlay ? 0.0f : c->eventCamera()->depth;
        return std::make_tuple(overlay ? 1 : 0, depth, c->sortingOrder(), c->enableStamp_);
    };
    std::stable_sort(roots.begin(), roots.end(),
                     [&](const Canvas* a, const Canvas* b) { return key(a) < key(b); });
    return roots;
}

void UiSystem::UpdateRoots() {
    for (Canvas* c : canvases_)
        if (c->isActiveAndEnabled()) c->UpdateRootRect();
}

// Walks the tree with an explicit stack instead of recursion. A parent is always stored before its
// children, so its combined group state and its index are ready when they are reached.
void UiSystem::FlattenInto(Canvas& root, std::vector<UiNode>& nodes) {
    nodes.clear();
    std::vector<FlattenItem>& stack = flattenStack_;
    stack.clear();
    stack.push_back({&root.rectTransformRef(), -1});
    std::vector<int>& lastChild = flattenLastChild_;
    lastChild.clear();
    while (!stack.empty()) {
        FlattenItem item = stack.back();
        stack.pop_back();
        RectTransform& rt = *item.rt;
        // The children are never pushed for an inactive object, so its whole subtree drops out.
        if (!rt.gameObject().activeSelf()) continue;
        UiComponentCache& cache = rt.uiCache_;
        if (cache.epoch != UiBehaviour::structureEpoch()) RefreshCache(rt, cache);

        UiNode node;
        node.rt = &rt;
        // The object is active in the hierarchy (the walk skips inactive ones), so enabled is enough.
        auto on = [](auto* c) { return c && c->IsAlive() && c->enabled() ? c : nullptr; };
        node.graphic = on(cache.graphic);
        node.selectable = on(cache.selectable);
        node.group = on(cache.layoutGroup);
        node.fitter = on(cache.fitter);
        node.parent = item.parent;
        CanvasGroup::State state;
        if (item.parent >= 0) {
            // The parent's values are copied into state here, because the push_back below may move
            // the nodes and leave this reference dangling.
            const UiNode& p = nodes[static_cast<std::size_t>(item.parent)];
            state = {p.alpha, p.interactable, p.blocksRaycasts};
        }
        // A disabled or absent group leaves the inherited state as it is; a root without a group
        // keeps the default state.
        if (CanvasGroup* g = on(cache.group)) state = g->Combine(state);
        node.alpha = state.alpha;
        node.interactable = state.interactable;
        node.blocksRaycasts = state.blocksRaycasts;
        const int index = static_cast<int>(nodes.size());
        nodes.push_back(node);
        lastChild.push_back(-1);
        if (item.parent >= 0) {
            // Looked up again after push_back, which may have reallocated the vector.
            UiNode& p = nodes[static_cast<std::size_t>(item.parent)];
            int& last = lastChild[static_cast<std::size_t>(item.parent)];
            // lastChild holds the newest child of each node, or -1 before the first. If root 0 has
            // children at 1 and 3, and node 2 lies under 1, then node 0 gets firstChild 1 and node
            // 1 gets nextSibling 3.
            if (last < 0)
                p.firstChild = index;
            else
                nodes[static_cast<std::size_t>(last)].nextSibling = index;
            last = index;
        }
        const auto& children = rt.children();
        // Pushed in reverse because the stack pops the newest entry first. For children A, B, C
        // the pushes are C, B, A, so A and its whole subtree come out before B.
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            if (auto* child = dynamic_cast<RectTransform*>(*it)) stack.push_back({child, index});
        }
    }
}

// The returned reference is to scratch_, which the next Flatten, RebuildLayout or RaycastAll
// overwrites. Copy the nodes to keep them longer.
const std::vector<UiNode>& UiSystem::Flatten(Canvas& root) {
    FlattenInto(root, scratch_);
    return scratch_;
}

void UiSystem::RebuildLayout(World&) {
    UpdateRoots();
    for (Canvas* root : RootCanvases()) {
        FlattenInto(*root, scratch_);
        RunLayout(scratch_);
    }
}

void UiSystem::Paint(World& world) {
    UpdateRoots();
    list_.Clear();
    keepAlive_.clear();
    graphicsPainted_ = 0;
    list_.width = world.screen().width();
    list_.height = world.screen().height();
    list_.frame = world.time().frameCount();
    const std::vector<Canvas*> roots = RootCanvases();
    // The outer vector only grows, so node lists keep their capacity between frames. Separate
    // lists also mean that a Flatten or RaycastAll called while painting does not overwrite the
    // nodes being looped over.
    if (perCanvas_.size() < roots.size()) perCanvas_.resize(roots.size());
    UiPainter painter(list_, list_.width, list_.height);
    bool transformed = false;
    for (std::size_t ci = 0; ci < roots.size(); ++ci) {
        std::vector<UiNode>& nodes = perCanvas_[ci];
        FlattenInto(*roots[ci], nodes);
        RunLayout(nodes);
        for (const UiNode& n : nodes) {
            // Runs before the alpha test, so selectables without a visible graphic are updated
            // too. An exception is logged and the loop goes on to the node's graphic.
            if (Selectable* s = n.selectable) try {
                    s->UpdateVisualState(n.interactable);
                } catch (...) {
                    Log::Exception("selectable state", s);
                }
            Graphic* g = n.graphic;
            if (!g || n.alpha <= 0.0f) continue;
            // Elements that are only moved (no rotation or scale) are painted with an offset, which spares
            // the painter a matrix product per vertex.
            const glm::mat4& m = n.rt->localToWorldMatrix();
            glm::vec2 offset(0.0f);
            // The first three columns must match the identity exactly; the fourth holds the
            // translation. An element moved to (120, 40) has m[3] = (120, 40, z, 1) and is painted
            // with offset (120, 40).
            if (m[0] == glm::vec4(1, 0, 0, 0) && m[1] == glm::vec4(0, 1, 0, 0) &&
                m[2] == glm::vec4(0, 0, 1, 0)) {
                // The painter keeps its matrix between graphics, so it must be reset before an
                // offset-only one, but only if a matrix was set.
                if (transformed) painter.ResetTransform(), transformed = false;
                offset = glm::vec2(m[3]);
            } else {
                painter.SetTransform(m);
                transformed = true;
            }
            // A dispatch point without a std::function per graphic: this runs for every graphic each frame.
            try {
                g->Paint(painter, *n.rt, n.alpha, offset);
            } catch (...) {
                Log::Exception("UI paint", g);
            }
            // Also done after a failed Paint, so that quads queued before the exception still have
            // their textures held.
            g->CollectResources(keepAlive_);
            ++graphicsPainted_;
        }
    }
    painter.Flush();
}

// Called on every PostLateUpdate, so a render system added later is still picked up; once
// attached, it returns at once.
void UiSystem::AttachRenderer(World& world) {
    if (overlayAttached_) return;
    auto* render = world.GetSystem<RenderSystem>();
    if (!render) return;
    overlayAttached_ = true;
    // The callback captures this and reads list_ when it runs, so it must be removed before this
    // system goes away. OnWorldDestroy does that.
    overlayId_ = render->AddOverlay(0, [this](UiPainter& painter) {
        painter.ResetTransform();
        for (const UiBatch& b : list_.uiBatches) {
            // Four vertices make one quad. With firstVertex 8 and vertexCount 8, v takes 8 and 12,
            // then stops at 16; an incomplete group at the end is not drawn.
            for (std::uint32_t v = b.firstVertex; v + 3 < b.firstVertex + b.vertexCount; v += 4) {
                const QuadVertex* q = &list_.uiVertices[v];
                const glm::vec2 p[4] = {glm::vec2(q[0].position), glm::vec2(q[1].position),
                                        glm::vec2(q[2].position), glm::vec2(q[3].position)};
                const glm::vec2 uv[4] = {q[0].uv, q[1].uv, q[2].uv, q[3].uv};
                painter.DrawQuad(p, uv, Color(q[0].color), b.texture);
            }
        }
    });
}

void UiSystem::UpdateInput(World& world) {
    world_ = &world;
    EventSystem* es = current_;
    if (!es || !es->isActiveAndEnabled()) return;
    std::vector<PointerInput> events;
    if (auto* input = world.GetSystem<InputSystem>()) {
        for (const RawInputEvent& e : input->eventsThisFrame()) {
            PointerInput p;
            p.pointerId = e.pointerId;
            p.position = e.position;
            switch (e.type) {
                case RawInputEvent::Type::PointerDown:
                    p.kind = PointerInput::Kind::Down;
                    break;
                case RawInputEvent::Type::PointerMove:
                    p.kind = PointerInput::Kind::Move;
                    break;
                case RawInputEvent::Type::PointerUp:
                    p.kind = PointerInput::Kind::Up;
                    break;
                case RawInputEvent::Type::PointerCancel:
                    p.kind = PointerInput::Kind::Cancel;
                    break;
                default:
                    // Continues the event loop, so other event types never reach the push_back
                    // below.
                    continue;
            }
            events.push_back(p);
        }
    }
    es->TakeInjected(events);
    // Without pointer events the layout pass of the input phase is skipped.
    if (events.empty()) return;
    // One layout serves all events of the frame, and it must come first so that they are tested
    // against current rectangles.
    RebuildLayout(world);
    es->ProcessPointerEvents(events);
}

void UiSystem::PostLateUpdate(World& world) {
    world_ = &world;
    AttachRenderer(world);
    Paint(world);
}

void UiSystem::OnWorldDestroy(World& world) {
    if (overlayAttached_) {
        if (auto* render = world.GetSystem<RenderSystem>()) render->RemoveOverlay(overlayId_);
        overlayAttached_ = false;
    }
    canvases_.clear();
    eventSystems_.clear();
    current_ = nullptr;
    raycasters_.clear();
    colliders_.clear();
    list_.Clear();
    keepAlive_.clear();
}

// Tests the rectangles as they stand and runs no layout, so callers bring it up to date first.
// Canvases and nodes are both walked backwards, since what is drawn last lies on top.
void UiSystem::RaycastAll(World& world, glm::vec2 screen, std::vector<RaycastResult>& out) {
    out.clear();
    const std::vector<Canvas*> roots = RootCanvases();
    for (auto ci = roots.rbegin(); ci != roots.rend(); ++ci) {
        Canvas& canvas = **ci;
        const Camera* cam = canvas.eventCamera();
        FlattenInto(canvas, scratch_);
        for (auto it = scratch_.rbegin(); it != scratch_.rend(); ++it) {
            Graphic* g = it->graphic;
            // Alpha is not tested here, so a graphic skipped by Paint for zero alpha can still be
            // a candidate.
            if (!g || !it->blocksRaycasts || !g->raycastTarget()) continue;
            if (!g->Raycast(screen, cam)) continue;
            RaycastResult r;
            r.gameObject = Ref<GameObject>(&g->gameObject());
            r.graphic = g;
            r.screenPosition = screen;
            r.worldPosition = glm::vec3(screen, it->rt->position().z);
            r.eventCamera = cam;
            r.sortingOrder = canvas.sortingOrder();
            out.push_back(r);
        }
    }
    // 2D colliders through each raycaster's camera, nearest first, after every canvas.
    std::vector<std::pair<float, RaycastResult>> hits;
    for (Physics2DRaycaster* rc : raycasters_) {
        if (!rc->isActiveAndEnabled()) continue;
        rc->Raycast(screen, colliders_, hits);
    }
    // Sorted as one list, so distances from different cameras compare directly; equal distances
    // keep their order.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& h : hits) out.push_back(h.second);
    (void)world;
}

}  // namespace Engine::UI
