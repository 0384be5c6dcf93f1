// The settings store's durability through the game binary: the game is driven by a
// script on standard input that saves value after value and prints each once saved
// (print-pref); it is killed with SIGKILL at a random moment, again and again on the
// same data directory. Every value the game printed as saved must be in the file, the
// file must pass SQLite's integrity check, and no start may have set the file aside.
//   kill_check COMMANDO DATA_DIR KILLS [SEED]
#include <sqlite3.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <iostream>
#include <random>
#include <set>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

struct Round {
  int writes = 0;
  std::set<long> acknowledged;
};

// Starts the game, sends `writes` saves from `first` on, kills it after `delayUs`, and
// returns what it printed as saved.
Round RunOnce(const std::string& commando, const std::string& dataDir, long first, int writes, int delayUs) {
  int toGame[2], fromGame[2];
  if (pipe(toGame) != 0 || pipe(fromGame) != 0) {
    std::perror("pipe");
    std::exit(2);
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, toGame[0], 0);
  posix_spawn_file_actions_adddup2(&actions, fromGame[1], 1);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addclose(&actions, toGame[1]);
  posix_spawn_file_actions_addclose(&actions, fromGame[0]);
  std::string dataArg = dataDir;
  const char* argv[] = {commando.c_str(), "--headless", "--data-dir", dataArg.c_str(), "--script", "-", nullptr};
  pid_t pid = 0;
  if (posix_spawn(&pid, commando.c_str(), &actions, nullptr, const_cast<char**>(argv), environ) != 0) {
    std::perror("posix_spawn");
    std::exit(2);
  }
  posix_spawn_file_actions_destroy(&actions);
  close(toGame[0]);
  close(fromGame[1]);

  std::string script;
  for (long n = first; n < first + writes; ++n) {
    script +=
        "set-pref Kill" + std::to_string(n) + " " + std::to_string(n) + "\nprint-pref Kill" + std::to_string(n) + "\n";
  }
  signal(SIGPIPE, SIG_IGN);
  if (write(toGame[1], script.data(), script.size()) < 0) {
    // The game may be gone already; what it printed still counts.
  }
  usleep(static_cast<useconds_t>(delayUs));
  kill(pid, SIGKILL);
  close(toGame[1]);

  Round round;
  round.writes = writes;
  std::string out;
  char buffer[4096];
  ssize_t got = 0;
  while ((got = read(fromGame[0], buffer, sizeof buffer)) > 0) {
    out.append(buffer, static_cast<std::size_t>(got));
  }
  close(fromGame[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  // Only whole lines count: a line cut by the kill was not printed.
  std::size_t at = 0;
  while (true) {
    const std::size_t end = out.find('\n', at);
    if (end == std::string::npos) {
      break;
    }
    const std::string line = out.substr(at, end - at);
    at = end + 1;
    if (line.rfind("Kill", 0) == 0 && line.find('=') != std::string::npos) {
      round.acknowledged.insert(std::stol(line.substr(line.find('=') + 1)));
    }
  }
  return round;
}

std::string One(sqlite3* db, const std::string& sql) {
  sqlite3_stmt* stmt = nullptr;
  std::string text = "(none)";
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW) {
    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    text = t != nullptr ? t : "";
  }
  sqlite3_finalize(stmt);
  return text;
}

} // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::cerr << "usage: kill_check COMMANDO DATA_DIR KILLS [SEED]\n";
    return 2;
  }
  const std::string commando = argv[1];
  const std::filesystem::path dataDir = argv[2];
  const int kills = std::atoi(argv[3]);
  std::mt19937 random(argc > 4 ? static_cast<unsigned>(std::atoi(argv[4])) : 1u);
  std::filesystem::remove_all(dataDir);
  std::filesystem::create_directories(dataDir);

  std::set<long> acknowledged;
  long next = 0, sent = 0;
  for (int k = 0; k < kills; ++k) {
    const int writes = std::uniform_int_distribution<int>(50, 2000)(random);
    // From before the game has started to well into its writes.
    const int delayUs = std::uniform_int_distribution<int>(0, 1500000)(random);
    Round round = RunOnce(commando, dataDir.string(), next, writes, delayUs);
    acknowledged.insert(round.acknowledged.begin(), round.acknowledged.end());
    next += writes;
    sent += writes;
  }

  for (const auto& entry : std::filesystem::directory_iterator(dataDir)) {
    if (entry.path().filename().string().find(".corrupt-") != std::string::npos) {
      std::cerr << "kill_check: a start set the store aside: " << entry.path() << '\n';
      return 1;
    }
  }
  sqlite3* db = nullptr;
  if (sqlite3_open_v2((dataDir / "prefs.sqlite3").c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    std::cerr << "kill_check: cannot open the store\n";
    sqlite3_close(db);
    return 1;
  }
  const std::string integrity = One(db, "PRAGMA integrity_check");
  long missing = 0;
  for (long n : acknowledged) {
    if (One(db, "SELECT value FROM prefs WHERE key = 'Kill" + std::to_string(n) + "'") != std::to_string(n)) {
      if (++missing <= 5) {
        std::cerr << "kill_check: Kill" << n << " was saved but is not in the file\n";
      }
    }
  }
  sqlite3_close(db);
  std::cout << "kill_check: " << kills << " kills, " << sent << " writes sent, " << acknowledged.size()
            << " reported saved, " << missing << " of them missing, integrity " << integrity << '\n';
  return integrity == "ok" && missing == 0 && !acknowledged.empty() ? 0 : 1;
}
