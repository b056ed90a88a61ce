#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/loop/Screen.h"
#include "engine/render/Color.h"
#include "engine/render/DrawList.h"

namespace Engine {

class RenderSystem;

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};
    glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

// A view into the world. Looks along its transform's +z with +y up (+x on the right of the picture).
// Perspective with a vertical field of view in degrees, or orthographic with `orthographicSize` = half
// the visible height in world units. Screen positions are pixels from the bottom-left; the z of a
// screen point is the distance in front of the camera along its forward axis.
class Camera : public Component {
  public:
    Camera() = default;
    ~Camera() override;

    // The first enabled camera tagged "MainCamera" (lowest depth first), or nullptr.
    static Camera* main();
    static std::vector<Camera*> allCameras();

    float fieldOfView = 60.0f;
    bool orthographic = false;
    float orthographicSize = 5.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};
    std::uint32_t cullingMask = 0xFFFFFFFFu;  // bit n set: layer n is drawn
    float depth = 0.0f;                       // lower renders first
    PixelRect rect{0, 0, 1, 1};               // normalised viewport

    // Screen size used for aspect and conversions: the world's screen.
    int pixelWidth() const;
    int pixelHeight() const;
    PixelRect pixelRect() const;
    float aspect() const;

    glm::mat4 worldToCameraMatrix() const;  // view matrix (OpenGL convention, camera looks down -z)
    glm::mat4 projectionMatrix() const;
    void SetProjectionMatrix(const glm::mat4& m) { customProjection_ = m; }
    void ResetProjectionMatrix() { customProjection_.reset(); }
    bool hasCustomProjection() const { return customProjection_.has_value(); }

    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
    glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;
    Ray ScreenPointToRay(const glm::vec2& screen) const;

    void CopyFrom(const Component& source, const CloneMap& map) override;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class RenderSystem;
    std::optional<glm::mat4> customProjection_;
    RenderSystem* system_ = nullptr;
};

}  // namespace Engine
