#pragma once

#include <memory>

namespace engine {

// The common base of scene objects and components: anything a reference can point
// at. Destroying it empties every reference at once, while the memory itself lives on
// until the engine removes it at the end of the frame.
class Object {
public:
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  // True from the moment the object was destroyed.
  bool IsDestroyed() const { return *cell == nullptr; }

  // The cell that references share; it reads empty once the object is destroyed.
  const std::shared_ptr<Object*>& Cell() const { return cell; }

protected:
  Object() : cell(std::make_shared<Object*>(this)) {}
  void EmptyReferences() { *cell = nullptr; }

private:
  std::shared_ptr<Object*> cell;
};

} // namespace engine
