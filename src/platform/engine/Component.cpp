/*
 * Connects a component to its object, its registered type and its engine. The engine is looked up
 * on each call, through the owner's scene first and the thread's current engine second. Routines
 * and deferred calls go to that engine's scheduler with the component's address as owner, and the
 * calls that stop or cancel everything select by that address.
 */
#include "platform/engine/Component.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Lifecycle.h"
#include "platform/engine/TypeRegistry.h"

#include <stdexcept>
#include <typeindex>

namespace engine {

Component::~Component() = default;

Transform& Component::GetTransform() const {
  return owner->transform;
}

const std::string& Component::Name() const {
  return owner->name;
}

// typeid of *this gives the most derived type, so a call through a base pointer still finds the
// real class's entry.
const TypeInfo* Component::Type() const {
  return TypeRegistry::Instance().Find(std::type_index(typeid(*this)));
}

std::string_view Component::TypeName() const {
  if (const TypeInfo* t = Type()) {
    return t->name;
  }
  return typeid(*this).name();
}

void Component::SetEnabled(bool on) {
  if (enabled == on) {
    return;
  }
  // The flag changes before Reconcile so that it works from the new state. Outside a scene there
  // is nothing to reconcile, and the flag alone is kept.
  enabled = on;
  if (owner != nullptr && owner->OwnerScene() != nullptr) {
    Lifecycle::Reconcile(*this);
  }
}

Engine& Component::GetEngine() const {
  if (Engine* engine = FindEngine()) {
    return *engine;
  }
  return Engine::Current(); // throws: there is none
}

Engine* Component::FindEngine() const {
  if (owner != nullptr) {
    if (Scene* scene = owner->OwnerScene()) {
      return &scene->OwnerEngine();
    }
  }
  return Engine::Find();
}

RoutineHandle Component::StartRoutine(Routine routine) {
  if (IsDestroyed()) {
    return {}; // the routine is dropped unstarted
  }
  return GetEngine().scheduler.Start(this, std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& handle) {
  GetEngine().scheduler.Stop(handle);
}

void Component::StopAllRoutines() {
  GetEngine().scheduler.StopOwnedBy(this);
}

void Component::CallLater(std::string_view operation, double delay) {
  const TypeInfo* type = Type();
  const OperationInfo* op = type != nullptr ? type->FindOperation(operation) : nullptr;
  // An unregistered type leaves op null, so it throws here just like an unknown operation or one
  // that takes an argument.
  if (op == nullptr || op->arg != ArgKind::None) {
    throw std::invalid_argument(std::string(TypeName()) + " has no operation " + std::string(operation) +
                                " without argument to call later");
  }
  // The operation's own name becomes the call's name, which is what CancelCall and IsCallPending
  // look for.
  CallLater(std::string(operation), delay, [this, op] { op->call(*this, ArgValue{}); });
}

void Component::CallLater(std::string name, double delay, std::function<void()> call) {
  if (IsDestroyed()) {
    return;
  }
  GetEngine().scheduler.CallLater(this, std::move(name), delay, std::move(call));
}

void Component::CancelCall(std::string_view name) {
  GetEngine().scheduler.Cancel(this, name);
}

void Component::CancelAllCalls() {
  GetEngine().scheduler.CancelOwnedBy(this);
}

bool Component::IsCallPending(std::string_view name) const {
  return GetEngine().scheduler.IsPending(this, name);
}

} // namespace engine
