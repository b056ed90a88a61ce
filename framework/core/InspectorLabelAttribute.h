#pragma once
#include <string>

namespace OrvaneKit::Fw {

// The display label of a settings field in the settings editor. It holds one label text, set by its
// constructor and read-only afterwards; it has no effect at run time.
class InspectorLabelAttribute {
  public:
    explicit InspectorLabelAttribute(std::string label) : label_(std::move(label)) {}
    const std::string& label() const { return label_; }

  private:
    std::string label_;
};

}  // namespace OrvaneKit::Fw
