/*
 * Turns JSON scene and template data into trees of GameObjects in two passes. The first walks the
 * data depth first, creating objects, adding components and filling fields, while references to
 * other objects wait in the LoadContext. The second, ResolveAll, looks up the waiting paths once
 * the whole tree exists, so a reference may point to an object that comes later in the data. A
 * template copy is built and resolved by a loader of its own before the copy's settings and
 * overrides go on top. Code after context.Fail relies on that call not returning, so the checks
 * double as guards for the lines below them.
 */
#include "platform/engine/SceneLoader.h"

#include "platform/engine/AssetStore.h"
#include "platform/engine/Component.h"
#include "platform/engine/JsonDepth.h"
#include "platform/engine/LoadContext.h"
#include "platform/engine/LoadError.h"
#include "platform/engine/ObjectPath.h"
#include "platform/engine/Template.h"
#include "platform/engine/TypeDescription.h"
#include "platform/engine/TypeNames.h"

#include <initializer_list>
#include <set>

namespace engine {
namespace {

// Refusing keys outside the list makes a misspelt key stop the load instead of being silently
// ignored. A new key has to go into the caller's list as well as into the code that reads it.
// Callers check first that data is an object.
void OnlyKeys(const Json& data, std::initializer_list<std::string_view> allowed, std::string_view what,
              LoadContext& context) {
  for (const auto& [key, ignored] : data.items()) {
    bool known = false;
    for (std::string_view a : allowed) {
      known = known || key == a;
    }
    if (!known) {
      context.Fail("unknown key '" + key + "' in " + std::string(what));
    }
  }
}

// The rules over several fields of a component's type, once its scene data is read.
void CheckComponent(const TypeInfo& type, const Component& component, LoadContext& context) {
  // An empty string from problem means the rule holds; other text becomes the message, reported
  // under a field label such as "Health.maxHealth".
  for (const FieldCheck& check : type.checks) {
    std::string problem = check.problem(component);
    if (!problem.empty()) {
      auto field = context.AtField(type.name + "." + check.field);
      context.Fail(problem);
    }
  }
}

// Also serves as the check that an object entry is a JSON object at all, so ReadObject calls it
// before touching other keys. A missing name gives the fallback, while a name that is present but
// empty or not a string is refused.
std::string NameIn(const Json& data, LoadContext& context, const std::string& fallback) {
  if (!data.is_object()) {
    context.Fail("an object should be a JSON object");
  }
  if (!data.contains("name")) {
    return fallback;
  }
  if (!data["name"].is_string() || data["name"].get<std::string>().empty()) {
    context.Fail("name should be a non-empty string");
  }
  const std::string name = data["name"].get<std::string>();
  // Object paths use '/' as separator, so an object named "A/B" could not be told from a child B
  // under A.
  if (name.find('/') != std::string::npos) {
    context.Fail("name '" + name + "' may not contain '/'");
  }
  return name;
}

} // namespace

Json SceneLoader::Parse(const std::string& text, const std::string& fileName) {
  // Runs on the raw text, so the depth limit applies before a JSON tree is built.
  CheckJsonDepth(text, fileName);
  try {
    return Json::parse(text);
  } catch (const Json::exception& e) {
    throw LoadError(fileName + ": not valid JSON: " + e.what());
  }
}

std::vector<std::unique_ptr<GameObject>> SceneLoader::BuildScene(const std::string& path) {
  std::string text;
  try {
    text = assets.ReadText(path);
  } catch (const std::exception& e) {
    // Read failures are rethrown as LoadError so that callers see the same error type as for bad
    // content, with the path in front.
    throw LoadError(path + ": " + e.what());
  }
  return BuildScene(Parse(text, path), path);
}

std::vector<std::unique_ptr<GameObject>> SceneLoader::BuildScene(const Json& data, const std::string& fileName) {
  LoadContext context(fileName, assets, *this);
  if (!data.is_object() || !data.contains("objects") || !data["objects"].is_array()) {
    context.Fail("a scene file should be an object with a list \"objects\"");
  }
  OnlyKeys(data, {"objects"}, "a scene file", context);
  std::vector<std::unique_ptr<GameObject>> roots;
  for (const Json& entry : data["objects"]) {
    // Roots get an empty parent path, so a root named "A" is known as "/A" and its child "B" as
    // "/A/B".
    roots.push_back(ReadObject(entry, "", context));
  }
  // ResolvePath searches tops, so it must hold this file's roots before ResolveAll runs. The
  // pointers only borrow: roots owns the objects and passes them to the caller on return.
  tops.clear();
  for (auto& r : roots) {
    tops.push_back(r.get());
  }
  ResolveAll(context);
  return roots;
}

std::unique_ptr<GameObject> SceneLoader::BuildObject(const Json& data, const std::string& fileName) {
  LoadContext context(fileName, assets, *this);
  std::unique_ptr<GameObject> root = ReadObject(data, "", context);
  // The single root is the only top here, so absolute paths in this data can only lead into its
  // own tree.
  tops = {root.get()};
  ResolveAll(context);
  return root;
}

std::unique_ptr<GameObject> SceneLoader::BuildTemplate(const Template& source) {
  return BuildObject(source.Data(), source.Path());
}

std::unique_ptr<GameObject> SceneLoader::ReadObject(const Json& data, const std::string& parentPath,
                                                    LoadContext& context) {
  // The is_object test keeps contains away from other JSON kinds; those fall through to NameIn,
  // which refuses them.
  if (data.is_object() && data.contains("template")) {
    return ReadTemplateCopy(data, parentPath, context);
  }
  const std::string name = NameIn(data, context, "GameObject");
  const std::string path = parentPath + "/" + name;
  // The mark needs a named local so that it lives until the function returns; an unnamed temporary
  // would end with this statement.
  auto mark = context.AtObject(path);
  OnlyKeys(data, {"name", "tag", "active", "layer", "transform", "components", "children"}, "an object", context);
  auto object = std::make_unique<GameObject>(name);
  ReadCommon(*object, data, path, context);
  return object;
}

std::unique_ptr<GameObject> SceneLoader::ReadTemplateCopy(const Json& data, const std::string& parentPath,
                                                          LoadContext& context) {
  // Until the template is read, the copy is known by the name it is given.
  const bool named = data.contains("name") && data["name"].is_string();
  auto provisional = context.AtObject(parentPath + "/" + (named ? data["name"].get<std::string>() : "(a copy)"));
  OnlyKeys(data, {"template", "name", "tag", "active", "layer", "transform", "components", "children", "overrides"},
           "a template copy", context);
  if (!data["template"].is_string()) {
    context.Fail("template should be the path of a template file");
  }
  std::shared_ptr<Template> source;
  {
    // The inner block ends this label before the rest of the copy is read, so later errors are not
    // reported under "template".
    auto field = context.AtField("template");
    try {
      source = assets.Load<Template>(data["template"].get<std::string>());
    } catch (const std::exception& e) {
      context.Fail(e.what());
    }
  }
  // The separate loader has its own tops, so the template's references are resolved among the
  // template's own objects. That happens before the rename below: "/Enemy/Body" inside a template
  // whose root is "Enemy" still resolves when the copy is called "Enemy (2)".
  SceneLoader inner(assets);
  std::unique_ptr<GameObject> object = inner.BuildTemplate(*source);
  if (data.contains("name")) {
    object->name = NameIn(data, context, object->name);
  }
  // Recomputed because the final name may come from the template, which the provisional label
  // could not know.
  const std::string path = parentPath + "/" + object->name;
  auto mark = context.AtObject(path);
  // Works on the finished template object: keys missing from the copy leave the template's values,
  // and listed components and children are added to those already there.
  ReadCommon(*object, data, path, context);
  // Overrides come last, so their paths and types can also reach children and components that the
  // copy itself has just added.
  if (data.contains("overrides")) {
    ReadOverrides(*object, data["overrides"], context);
  }
  return object;
}

// Shared by plain objects and template copies. A key that is absent changes nothing, so a new
// object keeps its defaults and a copy keeps what its template set.
void SceneLoader::ReadCommon(GameObject& object, const Json& data, const std::string& path, LoadContext& context) {
  if (data.contains("tag")) {
    auto field = context.AtField("tag");
    FieldCodec<std::string>::Read(data["tag"], object.tag, context);
  }
  if (data.contains("active")) {
    auto field = context.AtField("active");
    bool active = true;
    FieldCodec<bool>::Read(data["active"], active, context);
    object.SetActive(active);
  }
  if (data.contains("layer")) {
    auto field = context.AtField("layer");
    FieldCodec<int>::Read(data["layer"], object.layer, context);
  }
  if (data.contains("transform")) {
    ReadTransform(object, data["transform"], context);
  }
  if (data.contains("components")) {
    if (!data["components"].is_array()) {
      auto field = context.AtField("components");
      context.Fail("should be a list of components");
    }
    for (const Json& component : data["components"]) {
      ReadComponent(object, component, context);
    }
  }
  if (data.contains("children")) {
    if (!data["children"].is_array()) {
      auto field = context.AtField("children");
      context.Fail("should be a list of objects");
    }
    for (const Json& child : data["children"]) {
      // The child arrives with its whole subtree read, and ownership passes to object. Handing
      // down path lets errors deep in the tree name the full chain of parents.
      object.AdoptChild(ReadObject(child, path, context));
    }
  }
}

void SceneLoader::ReadTransform(GameObject& object, const Json& data, LoadContext& context) {
  auto field = context.AtField("transform");
  if (!data.is_object()) {
    context.Fail("should be an object with position, rotation and scale");
  }
  OnlyKeys(data, {"position", "rotation", "scale"}, "a transform", context);
  if (data.contains("position")) {
    auto member = context.AtMember("position");
    glm::vec3 p;
    FieldCodec<glm::vec3>::Read(data["position"], p, context);
    object.transform.SetLocalPosition(p);
  }
  if (data.contains("rotation")) {
    auto member = context.AtMember("rotation");
    glm::quat q;
    FieldCodec<glm::quat>::Read(data["rotation"], q, context);
    object.transform.SetLocalRotation(q);
  }
  if (data.contains("scale")) {
    auto member = context.AtMember("scale");
    const Json& s = data["scale"];
    glm::vec3 scale;
    // A single number scales all three axes alike: 2 becomes (2, 2, 2). Any other value has to be
    // read as a vector.
    if (s.is_number()) {
      float uniform = 1.0f;
      FieldCodec<float>::Read(s, uniform, context);
      scale = glm::vec3(uniform);
    } else {
      FieldCodec<glm::vec3>::Read(s, scale, context);
    }
    object.transform.SetLocalScale(scale);
  }
}

void SceneLoader::ReadComponent(GameObject& object, const Json& data, LoadContext& context) {
  if (!data.is_object() || !data.contains("type") || !data["type"].is_string()) {
    auto field = context.AtField("components");
    context.Fail("a component should be an object with a \"type\"");
  }
  const std::string typeName = data["type"].get<std::string>();
  const TypeInfo* type = TypeRegistry::Instance().Find(typeName);
  if (type == nullptr) {
    auto field = context.AtField("components");
    context.Fail("unknown component type '" + typeName + "'");
  }
  // The component is attached before its fields are read, so from here on the object owns it, even
  // if a field is then refused.
  Component& component = object.AddComponent(type->create());
  GameObject* savedOrigin = context.origin;
  // Relative reference paths start from the origin, so it must be the object that holds the
  // component while its fields are read.
  context.origin = &object;
  for (const auto& [key, value] : data.items()) {
    if (key == "type") {
      continue;
    }
    auto field = context.AtField(typeName + "." + key);
    // "type" and "enabled" are handled before the field lookup, so a registered field with either
    // name could not be set from scene data.
    if (key == "enabled") {
      bool enabled = true;
      FieldCodec<bool>::Read(value, enabled, context);
      component.SetEnabled(enabled);
      continue;
    }
    const FieldInfo* info = type->FindField(key);
    if (info == nullptr) {
      context.Fail("unknown field");
    }
    // The pointer is made from a Component*, so the reader has to cast it back to Component*
    // before going on to the concrete type.
    info->Read(static_cast<void*>(&component), value, context);
  }
  // Runs after the loop so that rules over several fields see their final values whatever the key
  // order. References still in context.pending are assigned later, so a rule cannot count on them
  // here.
  CheckComponent(*type, component, context);
  context.origin = savedOrigin;
}

void SceneLoader::ReadOverrides(GameObject& root, const Json& data, LoadContext& context) {
  auto field = context.AtField("overrides");
  if (!data.is_array()) {
    context.Fail("should be a list of overrides");
  }
  for (std::size_t i = 0; i < data.size(); ++i) {
    // Errors name the entry by its position counted from 0, so the second override is element 1.
    auto element = context.AtElement(i);
    const Json& entry = data[i];
    if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) {
      context.Fail("an override should be an object with a \"type\"");
    }
    // Without a "path" the override applies to the root of the copy.
    GameObject* target = &root;
    if (entry.contains("path")) {
      if (!entry["path"].is_string()) {
        context.Fail("path should be the path of an object inside the copy");
      }
      target = root.FindByPath(entry["path"].get<std::string>());
      if (target == nullptr) {
        context.Fail("path '" + entry["path"].get<std::string>() + "' names no object inside the copy");
      }
    }
    const std::string typeName = entry["type"].get<std::string>();
    const TypeInfo* type = TypeRegistry::Instance().Find(typeName);
    if (type == nullptr) {
      context.Fail("unknown component type '" + typeName + "'");
    }
    Component* component = type->findOn(*target);
    if (component == nullptr) {
      context.Fail("object " + target->Path() + " has no " + typeName);
    }
    GameObject* savedOrigin = context.origin;
    context.origin = target;
    for (const auto& [key, value] : entry.items()) {
      if (key == "type" || key == "path") {
        continue;
      }
      auto member = context.AtMember(typeName + "." + key);
      if (key == "enabled") {
        bool enabled = true;
        FieldCodec<bool>::Read(value, enabled, context);
        component->SetEnabled(enabled);
        continue;
      }
      const FieldInfo* info = type->FindField(key);
      if (info == nullptr) {
        context.Fail("unknown field");
      }
      info->Read(static_cast<void*>(component), value, context);
    }
    // The rules are checked again after each entry, not once at the end. If two entries change the
    // same component, the first must already leave it valid by itself.
    CheckComponent(*type, *component, context);
    context.origin = savedOrigin;
  }
}

GameObject* SceneLoader::ResolvePath(const std::string& path, GameObject* origin, LoadContext& /*context*/) {
  return engine::ResolvePath(path, tops, origin);
}

void SceneLoader::ResolveAll(LoadContext& context) {
  // The size is read again on each turn, so references that an assign call adds to the list are
  // resolved in this same loop.
  for (std::size_t i = 0; i < context.pending.size(); ++i) {
    // Copied rather than referenced, since an addition to pending during assign could move the
    // list's storage.
    LoadContext::Pending p = context.pending[i];
    auto object = context.AtObject(p.objectPath);
    auto field = context.AtField(p.field);
    GameObject* target = ResolvePath(p.path, p.origin, context);
    if (target == nullptr) {
      context.Fail("reference '" + p.path + "' names no object");
    }
    GameObject* savedOrigin = context.origin;
    // Gives assign the same origin the reference was read with, then puts the old one back.
    context.origin = p.origin;
    p.assign(*target, context);
    context.origin = savedOrigin;
  }
  context.pending.clear();
}

// Rotations are written as three Euler angles, as in [0, 90, 0], so the value goes through the
// vector reader and its checks before conversion.
void FieldCodec<glm::quat>::Read(const Json& value, glm::quat& out, LoadContext& context) {
  glm::vec3 euler;
  FieldCodec<glm::vec3>::Read(value, euler, context);
  out = Transform::FromEuler(euler);
}

std::string ComponentTypeName(const std::type_info& type) {
  return ReadableTypeName(type);
}

} // namespace engine
