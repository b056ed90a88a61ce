#pragma once
#include <string>

namespace OrvaneKit::Fw {

// Attributes that the settings editor reads off settings fields. Neither has any effect at run time.

// The display label of a settings field. It holds one label text, set by its constructor and read-only
// afterwards.
class InspectorLabelAttribute {
  public:
    explicit InspectorLabelAttribute(std::string label) : label_(std::move(label)) {}
    const std::string& label() const { return label_; }

  private:
    std::string label_;
};

// Marks a settings field (ProjectSettings::currentSerializeVersion) so editor tooling can name it. It has
// no members.
class InspectorMarkerAttribute {
  public:
    InspectorMarkerAttribute() = default;
};

}  // namespace OrvaneKit::Fw
