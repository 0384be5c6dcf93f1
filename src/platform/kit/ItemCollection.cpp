/*
 * Hands a list of item references to the item manager found around a collector, at most once per
 * collection, then raises the event and, if set, destroys the owner object.
 */
#include "platform/kit/ItemCollection.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/TypeDescription.h"
#include "platform/engine/World.h"
#include "platform/kit/ItemManager.h"

namespace kit {

void ItemCollection::Describe(engine::TypeDescription<ItemCollection>& d) {
  d.Field("items", &ItemCollection::items);
  d.Field("destroyAfterCollect", &ItemCollection::destroyAfterCollect);
  d.Field("onCollected", &ItemCollection::onCollected);
  d.Operation("Collect", &ItemCollection::Collect);
}
REGISTER_COMPONENT(ItemCollection);

void ItemCollection::Collect(engine::GameObject* collector) {
  if (collected) {
    return;
  }
  // A given collector is searched upwards first, then downwards; the tagged player only downwards.
  ItemManager* manager = nullptr;
  if (collector != nullptr) {
    manager = collector->GetComponentInParent<ItemManager>();
    if (manager == nullptr) {
      manager = collector->GetComponentInChildren<ItemManager>();
    }
  } else if (engine::GameObject* player = engine::FindWithTag("Player")) {
    collector = player;
    manager = player->GetComponentInChildren<ItemManager>();
  }
  if (manager == nullptr) {
    return;
  }
  // Set only once a manager is found, so a failed attempt can be repeated, and before the items go
  // out, so a nested call returns early.
  collected = true;
  for (const ItemReference& reference : items) {
    manager->AddItem(reference, true);
  }
  onCollected.Invoke(engine::ArgValue{engine::Ref<engine::GameObject>(collector)});
  if (destroyAfterCollect) {
    engine::Destroy(&Owner());
  }
}

} // namespace kit
