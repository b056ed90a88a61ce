#pragma once

namespace OrvaneKit::Fw {

// Marks a settings field for the settings editor (ProjectSettings::currentSerializeVersion). It has no
// members and no effect at run time; it exists so editor tooling can name the marked field.
class InspectorMarkerAttribute {
  public:
    InspectorMarkerAttribute() = default;
};

}  // namespace OrvaneKit::Fw
