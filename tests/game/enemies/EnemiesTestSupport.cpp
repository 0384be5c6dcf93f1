#include "EnemiesTestSupport.h"

#include "platform/engine/SceneLoader.h"
#include "platform/engine/World.h"
#include "platform/kit/DamageReceiver.h"
#include "platform/kit/ShooterWeapon.h"
#include "platform/kit/ai/ShooterAI.h"

namespace enemiestest {
namespace {

constexpr const char* kHips = "/Skeleton/Rig:Hips";
constexpr const char* kSpine = "/Skeleton/Rig:Hips/Rig:Spine";
constexpr const char* kSpine1 = "/Skeleton/Rig:Hips/Rig:Spine/Rig:Spine1";
constexpr const char* kHead = "/Skeleton/Rig:Hips/Rig:Spine/Rig:Spine1/Rig:Spine2/Rig:Neck/Rig:Head";
constexpr const char* kHeadTop = "/Skeleton/Rig:Hips/Rig:Spine/Rig:Spine1/Rig:Spine2/Rig:Neck/Rig:Head/Rig:HeadTop_End";

// Lists by their place in the table.
enum List {
  kMaxDistanceToDetectPlayer,
  kTimeToLostTargetWithoutSight,
  kMinShootingTime,
  kMaxShootingTime,
  kMinShootingWait,
  kMaxShootingWait,
  kMinGunDamage,
  kMaxGunDamage,
  kAimSmoothDamp,
  kDamage_Spine,
  kDamage_Head,
  kDamage_Hips
};

std::string TableFields() {
  std::string fields;
  for (Profile profile : {Profile::Normal, Profile::Guard, Profile::Boss}) {
    for (int list = 0; list < 12; ++list) {
      const bool whole = list == kMinGunDamage || list == kMaxGunDamage;
      std::string entries;
      for (int base = 1; base <= kBases; ++base) {
        const float value = TableValue(profile, list, base);
        entries += (base > 1 ? ", " : "") + (whole ? std::to_string(static_cast<int>(value)) : std::to_string(value));
      }
      fields += std::string(fields.empty() ? "" : ", ") + "\"" + ListNames(profile)[list] + "\": [" + entries + "]";
    }
  }
  return fields;
}

} // namespace

float TableValue(Profile profile, int list, int base) {
  return static_cast<float>(1000 * (static_cast<int>(profile) + 1) + 10 * (list + 1) + base);
}

const std::array<const char*, 12>& ListNames(Profile profile) {
  static const std::array<const char*, 12> normal{"maxDistanceToDetectPlayer",
                                                  "timeToLostTargetWithoutSight",
                                                  "minShootingTime",
                                                  "maxShootingTime",
                                                  "minShootingWait",
                                                  "maxShootingWait",
                                                  "minGunDamage",
                                                  "maxGunDamage",
                                                  "aimSmoothDamp",
                                                  "damage_Spine",
                                                  "damage_Head",
                                                  "damage_Hips"};
  static const std::array<const char*, 12> guard{"maxDistanceToDetectPlayer_gurads",
                                                 "timeToLostTargetWithoutSight_guards",
                                                 "minShootingTime_guards",
                                                 "maxShootingTime_guards",
                                                 "minShootingWait_Guards",
                                                 "maxShootingWait_Guards",
                                                 "minGunDamage_Guards",
                                                 "maxGunDamage_Guards",
                                                 "aimSmoothDamp_guards",
                                                 "damage_Spine_Guards",
                                                 "damage_Head_Guards",
                                                 "damage_Hips_Guards"};
  static const std::array<const char*, 12> boss{"maxDistanceToDetectPlayer_Boss",
                                                "timeToLostTargetWithoutSight_Boss",
                                                "minShootingTime_Boss",
                                                "maxShootingTime_Boss",
                                                "minShootingWait_Boss",
                                                "maxShootingWait_Boss",
                                                "minGunDamage_Boss",
                                                "maxGunDamage_Boss",
                                                "aimSmoothDamp_Boss",
                                                "damage_Spine_Boss",
                                                "damage_Head_Boss",
                                                "damage_Hips_Boss"};
  return profile == Profile::Normal ? normal : profile == Profile::Guard ? guard : boss;
}

int ListOf(Setting setting) {
  switch (setting) {
  case MinShootingTime:
    return kMinShootingTime;
  case MaxShootingTime:
    return kMaxShootingTime;
  case AimSmoothDamp:
    return kAimSmoothDamp;
  case MaxDistanceToDetect:
    return kMaxDistanceToDetectPlayer;
  case TimeToLoseTarget:
    return kTimeToLostTargetWithoutSight;
  case MinShootingWait:
    return kMinShootingWait;
  case MaxShootingWait:
    return kMaxShootingWait;
  case MaxDamage:
    return kMaxGunDamage;
  case MinDamage:
    return kMinGunDamage;
  case HipsZone:
    return kDamage_Hips;
  case Spine1Zone:
    return kDamage_Spine;
  case HeadZone:
  case HeadTopZone:
    return kDamage_Head;
  default:
    return kNoList;
  }
}

void PrintTo(const Settings& settings, std::ostream* out) {
  static const char* const names[kSettings] = {
      "deathMode",       "minShootingTime",  "maxShootingTime",   "aimSmoothDamp",   "maxDistanceToDetect",
      "timeToLost",      "minShootingWait",  "maxShootingWait",   "maxDamage",       "minDamage",
      "Hips multiplier", "Spine multiplier", "Spine1 multiplier", "Head multiplier", "HeadTop_End multiplier"};
  *out << "{";
  for (int i = 0; i < kSettings; ++i) {
    *out << (i > 0 ? ", " : "") << names[i] << " " << settings.values[static_cast<std::size_t>(i)];
  }
  *out << "}";
}

Settings Tuned(Profile profile, int base) {
  Settings s;
  s.values[DeathMode] = static_cast<float>(kit::DeathMode::Ragdoll);
  s.values[SpineZone] = 1.0f; // as the skeleton template has it
  for (int i = 0; i < kSettings; ++i) {
    if (const int list = ListOf(static_cast<Setting>(i)); list != kNoList) {
      s.values[static_cast<std::size_t>(i)] = TableValue(profile, list, base);
    }
  }
  return s;
}

EnemiesFixture::EnemiesFixture() {
  engine::UsePrefs(prefs.get());
  engine::EngineOptions options;
  options.contentRoot = COMMANDO_CONTENT_DIR;
  options.frameDuration = 1.0 / 60.0;
  engine = std::make_unique<engine::Engine>(options);
}

EnemiesFixture::~EnemiesFixture() {
  game::GameManager::Instance.Reset();
  engine.reset();
  engine::UsePrefs(nullptr);
}

void EnemiesFixture::Build(const std::string& objects) {
  const std::string text = R"({ "objects": [
    { "name": "Tuning", "active": false, "components": [ { "type": "GameManager", )" +
                           TableFields() + R"( } ] }, )" + objects + " ] }";
  engine::SceneLoader loader(engine->assets);
  const std::string name = "enemies_test.json";
  engine->ReplaceActiveScene("EnemiesTest", 5, loader.BuildScene(engine::SceneLoader::Parse(text, name), name));
  table = &Get<game::GameManager>("/Tuning");
  game::GameManager::Instance = table;
}

std::string EnemiesFixture::TemplateEnemy(const std::string& name, const std::string& position, bool active,
                                          const std::string& overrides) {
  return R"({ "template": "templates/kit/enemy.json", "name": ")" + name + R"(", "active": )" +
         (active ? "true" : "false") + R"(, "transform": { "position": )" + position + R"( },
      "overrides": [ { "type": "ShooterAI", "runOnStart": false, "deathMode": 0 })" +
         (overrides.empty() ? "" : ", " + overrides) + " ] }";
}

engine::GameObject& EnemiesFixture::Object(const std::string& path) {
  engine::GameObject* o = engine::FindByPath(path, engine::Search::IncludeInactive);
  if (o == nullptr) {
    throw std::runtime_error("the test scene has no " + path);
  }
  return *o;
}

Settings EnemiesFixture::Read(const std::string& soldierPath) {
  const auto& ai = Get<kit::ShooterAI>(soldierPath);
  const auto& gun = Get<kit::ShooterWeapon>(soldierPath + "/Gun");
  auto zone = [&](const char* bone) { return Get<kit::DamageReceiver>(soldierPath + bone).damageMultiplier; };
  Settings s;
  s.values = {static_cast<float>(ai.deathMode),
              ai.minShootingTime,
              ai.maxShootingTime,
              ai.aimSmoothDamp,
              ai.maxDistanceToDetect,
              ai.timeToLostTargetWithoutSight,
              ai.minShootingWait,
              ai.maxShootingWait,
              static_cast<float>(gun.maxDamage),
              static_cast<float>(gun.minDamage),
              zone(kHips),
              zone(kSpine),
              zone(kSpine1),
              zone(kHead),
              zone(kHeadTop)};
  return s;
}

} // namespace enemiestest
