/*
 * Queues ad reports by due time and runs them on a worker thread while the game's thread waits.
 * Post puts a report in `pending`; Deliver, called each frame by OnInput, moves the due ones to
 * `handed`, wakes Work and blocks until it has emptied that queue. One mutex guards both queues,
 * the clock `now` and the flags, and Work releases it around each report so that a report can
 * itself call Post.
 */
#include "platform/services/AdThread.h"

#include "platform/engine/Engine.h"
#include "platform/engine/EngineService.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

#include <algorithm>
#include <exception>

namespace services {

REGISTER_ENGINE_SERVICE(AdThread, engine::service_order::kInput + 5);

AdThread::AdThread() {
  // The networks draw from a source of their own, seeded as the game's, so that loading
  // ads never shifts the game's own random choices.
  std::uint64_t seed = 0;
  if (engine::Engine* engine = engine::Engine::Find()) {
    seed = engine->Options().seed;
  }
  random.seed(seed ^ 0x9e3779b97f4a7c15ULL);
}

// The lock is released before the join because Work needs it to see `stopping` and return.
AdThread::~AdThread() {
  {
    std::lock_guard lock(mutex);
    stopping = true;
    pending.clear();
  }
  wake.notify_all();
  if (worker.joinable()) {
    worker.join();
  }
}

AdThread& AdThread::Current() {
  return engine::Engine::Current().Service<AdThread>();
}

// The due time counts from `now`, the time of the latest Deliver, not from a clock read here.
// After Deliver(10.0), a delay of 1.5 falls due at 11.5, and a negative delay counts as 0. A
// report posted while another runs goes to `pending`, so it waits for a later Deliver.
void AdThread::Post(double delay, std::weak_ptr<const void> owner, std::function<void()> report) {
  std::lock_guard lock(mutex);
  if (stopping) {
    return;
  }
  pending.push_back(Report{now + std::max(0.0, delay), posted++, std::move(owner), std::move(report)});
  if (!worker.joinable()) {
    worker = std::thread([this] { Work(); });
  }
}

double AdThread::DrawLoadDelay() {
  const double lo = std::max(0.0, presentation.minLoadDelay);
  // A maximum below the minimum is raised to it, since the distribution needs lo <= hi: 2 and 1
  // give 2 and 2.
  const double hi = std::max(lo, presentation.maxLoadDelay);
  return std::uniform_real_distribution<double>(lo, hi)(random);
}

bool AdThread::DrawFill() {
  // The draw lies in [0, 1), so a rate of 1.0 fills every request and 0.0 fills none.
  return std::uniform_real_distribution<double>(0.0, 1.0)(random) < presentation.fillRate;
}

// The flag and both handlers are captured by reference and used only when the report runs, so they
// must live as long as `owner` does. An empty `unitId` fails without a fill draw, but still after
// a drawn delay.
void AdThread::PostLoad(const std::string& unitId, std::weak_ptr<const void> owner, std::atomic<bool>& loadedFlag,
                        const std::function<void()>& loaded, const std::function<void(const std::string&)>& failed) {
  const double delay = DrawLoadDelay();
  const bool filled = !unitId.empty() && DrawFill();
  std::string why = unitId.empty() ? "no ad unit given" : "no ad to show";
  Post(delay, std::move(owner), [&loadedFlag, &loaded, &failed, filled, why = std::move(why)] {
    // Set before the handler is called, so a handler that asks whether the ad is loaded gets the
    // new answer.
    loadedFlag = filled;
    if (filled) {
      if (loaded) {
        loaded();
      }
    } else if (failed) {
      failed(why);
    }
  });
}

std::size_t AdThread::Pending() const {
  std::lock_guard lock(mutex);
  return pending.size() + handed.size();
}

void AdThread::Deliver(double time) {
  std::unique_lock lock(mutex);
  // Time never runs backwards here, even if a caller passes an earlier one. With reports due at 3,
  // 1 and 2 and `now` at 2, the one due at 3 stays pending and the others run as 1, 2.
  now = std::max(now, time);
  // Those due by now, in the order they fell due (posting order among equals).
  auto due = std::stable_partition(pending.begin(), pending.end(), [&](const Report& r) { return r.due > now; });
  if (due == pending.end()) {
    return;
  }
  std::vector<Report> ready(std::make_move_iterator(due), std::make_move_iterator(pending.end()));
  pending.erase(due, pending.end());
  std::sort(ready.begin(), ready.end(),
            [](const Report& a, const Report& b) { return a.due != b.due ? a.due < b.due : a.order < b.order; });
  for (Report& r : ready) {
    handed.push_back(std::move(r));
  }
  delivering = true;
  wake.notify_all();
  done.wait(lock, [this] { return !delivering || stopping; });
}

void AdThread::OnInput() {
  Deliver(engine::Time::RealTime());
}

void AdThread::Work() {
  std::unique_lock lock(mutex);
  for (;;) {
    wake.wait(lock, [this] { return stopping || !handed.empty(); });
    if (stopping) {
      delivering = false;
      done.notify_all();
      return;
    }
    while (!handed.empty()) {
      Report report = std::move(handed.front());
      handed.pop_front();
      lock.unlock();
      // The owner is held while its report runs: the game's thread waits meanwhile, so
      // nothing can destroy it under the report.
      if (std::shared_ptr<const void> alive = report.owner.lock()) {
        try {
          report.run();
        } catch (const std::exception& ex) {
          engine::Log::Error(std::string("ad networks: a report failed: ") + ex.what());
        }
      }
      // Frees the callable and what it captured while the lock is open and before the game's
      // thread is told that delivery is done.
      report = Report{};
      lock.lock();
    }
    delivering = false;
    done.notify_all();
  }
}

} // namespace services
