// The sound watch: which starts it notes, for whom, and what it keeps of a source that
// has gone by the time the watcher reads.
#include "platform/engine/EngineTestSupport.h"

#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/audio/SoundWatch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace enginetest {
namespace {

// Watches while it is switched on, as a listener component does.
class Ear : public Component, public SoundWatch {
protected:
  // Tied to being enabled, so switching the owner's object off and on ends one watch and begins
  // another, and sounds started in between are missed.
  void OnEnable() override { StartWatching(*this); }
  void OnDisable() override { StopWatching(); }
};

// Keeps the order in which the sounds were noted, so one comparison checks names, order and count.
std::vector<std::string> Clips(const std::vector<HeardSound>& heard) {
  std::vector<std::string> names;
  for (const HeardSound& sound : heard) {
    names.push_back(sound.clip);
  }
  return names;
}

AudioSource& Speaker(const std::string& name, const glm::vec3& at, float spatialBlend) {
  GameObject& object = CreateObject(name);
  object.transform.SetPosition(at);
  AudioSource& source = object.AddComponent<AudioSource>();
  source.spatialBlend = spatialBlend;
  // The clip's name differs from the object's, which shows that a note carries the name of the
  // clip and not of the source.
  source.clip = Asset<AudioClip>("generated/" + name, AudioClip::Make(name + "_clip", 1.0));
  return source;
}

TEST(SoundWatch, NotesTheClipAndOneShotsThatStartWithWhereTheyStarted) {
  EngineTest test;
  Ear& ear = CreateObject("Ear").AddComponent<Ear>();
  AudioSource& gun = Speaker("Gun", {3, 1, -4}, 1.0f);
  AudioSource& radio = Speaker("Radio", {0, 0, 0}, 0.0f);
  // Nothing steps the engine in this test: a sound is noted during the call that starts it. The
  // list follows the order of the calls across both sources.
  gun.Play();
  radio.PlayOneShot(AudioClip::Make("alert_1", 0.5));
  gun.PlayOneShot(AudioClip::Make("shot_rifle", 0.1));

  const std::vector<HeardSound> heard = ear.TakeHeard();
  EXPECT_EQ(Clips(heard), (std::vector<std::string>{"Gun_clip", "alert_1", "shot_rifle"}));
  ASSERT_EQ(heard.size(), 3u);
  EXPECT_EQ(heard[0].position, glm::vec3(3, 1, -4));
  EXPECT_TRUE(heard[0].placed);
  // The radio's spatial blend is 0, so its sound counts as not placed, whereas the gun's blend of
  // 1 makes it placed.
  EXPECT_FALSE(heard[1].placed);
  EXPECT_EQ(heard[1].from.Get(), &radio.Owner());
  EXPECT_TRUE(ear.TakeHeard().empty()) << "each sound is read once";
}

TEST(SoundWatch, NotesNothingThatDoesNotPlay) {
  EngineTest test;
  Ear& ear = CreateObject("Ear").AddComponent<Ear>();
  // Two separate reasons for silence: this source is switched off although it has a clip, and the
  // one below is on but has none.
  AudioSource& off = Speaker("Off", {0, 0, 0}, 1.0f);
  off.SetEnabled(false);
  off.Play();
  off.PlayOneShot(AudioClip::Make("shot_rifle", 0.1));
  AudioSource& empty = Speaker("Empty", {0, 0, 0}, 1.0f);
  empty.clip = {};
  empty.Play();
  EXPECT_TRUE(ear.TakeHeard().empty());
}

TEST(SoundWatch, KeepsWhereASourceWasOnceItIsDestroyed) {
  EngineTest test;
  Ear& ear = CreateObject("Ear").AddComponent<Ear>();
  AudioSource& gun = Speaker("Gun", {-10, 0, 1}, 1.0f);
  gun.PlayOneShot(AudioClip::Make("shot_rifle", 0.1));
  Destroy(&gun.Owner());
  // Reading waits until after this step, so the clip name and position must have been copied into
  // the note when the sound started.
  test.Step(); // the source's memory is gone now

  const std::vector<HeardSound> heard = ear.TakeHeard();
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].clip, "shot_rifle");
  EXPECT_EQ(heard[0].position, glm::vec3(-10, 0, 1));
  // The note refers to the object through a handle that turns false once the object is destroyed,
  // so test it before use.
  EXPECT_FALSE(heard[0].from) << "the object reads as gone";
}

TEST(SoundWatch, TellsEveryWatcherUntilItStopsOrIsDestroyed) {
  EngineTest test;
  Ear& first = CreateObject("First").AddComponent<Ear>();
  Ear& second = CreateObject("Second").AddComponent<Ear>();
  AudioSource& gun = Speaker("Gun", {0, 0, 0}, 1.0f);
  gun.PlayOneShot(AudioClip::Make("a", 0.1));
  EXPECT_EQ(Clips(first.TakeHeard()), std::vector<std::string>{"a"});
  EXPECT_EQ(Clips(second.TakeHeard()), std::vector<std::string>{"a"});

  // Sound "b" falls between the two switches and is lost for good; watching again does not bring
  // it back.
  first.Owner().SetActive(false);
  gun.PlayOneShot(AudioClip::Make("b", 0.1));
  first.Owner().SetActive(true);
  gun.PlayOneShot(AudioClip::Make("c", 0.1));
  EXPECT_EQ(Clips(first.TakeHeard()), std::vector<std::string>{"c"}) << "nothing from while it was off";

  Destroy(&second.Owner());
  // Played after Destroy but before the step, and "e" after it. Neither may disturb the remaining
  // watcher, which has to receive both in order.
  gun.PlayOneShot(AudioClip::Make("d", 0.1));
  test.Step(); // the destroyed watcher is freed; the next sound must not reach it
  gun.PlayOneShot(AudioClip::Make("e", 0.1));
  EXPECT_EQ(Clips(first.TakeHeard()), (std::vector<std::string>{"d", "e"}));
}

TEST(SoundWatch, KeepsOnlyTheLatestWhenNotRead) {
  EngineTest test;
  Ear& ear = CreateObject("Ear").AddComponent<Ear>();
  AudioSource& gun = Speaker("Gun", {0, 0, 0}, 1.0f);
  // Five sounds more than the list holds, numbered from 0. The oldest, 0 to 4, are dropped, so the
  // front is shot_5 and the back is MaxHeard + 4.
  for (std::size_t i = 0; i < SoundWatch::MaxHeard + 5; ++i) {
    gun.PlayOneShot(AudioClip::Make("shot_" + std::to_string(i), 0.01));
  }
  const std::vector<HeardSound> heard = ear.TakeHeard();
  ASSERT_EQ(heard.size(), SoundWatch::MaxHeard);
  EXPECT_EQ(heard.front().clip, "shot_5");
  EXPECT_EQ(heard.back().clip, "shot_" + std::to_string(SoundWatch::MaxHeard + 4));
}

} // namespace
} // namespace enginetest
