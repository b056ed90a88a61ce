#pragma once

namespace Engine {
class Scene;
}

namespace Thawlark::Content {

// A small scene that exercises the frame loop: a few objects circling the origin.
void BuildDemoScene(Engine::Scene& scene);

}  // namespace Thawlark::Content
