#pragma once
// The game on the real platform services, as both front ends start it:
//
//   auto args = std::vector<std::string>(argv + 1, argv + argc);
//   app::GameHost host(options);   // engine::DataError on bad data
//   host.start();                                       // build position 0 on the next frame
//   while (!host.stop_requested()) host.engine().step(dt);
//
// The host owns the services, the engine and the registered scenes. SIGINT and SIGTERM only
// raise stop_requested(), so the front end finishes its frame and the destructor saves.
#include <memory>
#include <vector>

#include "app/console/choices_file.h"
#include "app/console/host_options.h"
#include "engine/engine.h"
#include "platform/file_log.h"
#include "platform/reachability.h"
#include "platform/sqlite_store.h"
#include "platform/system_clock.h"
#include "platform/system_memory.h"
#include "platform/url_opener.h"
#include "platform/user_dirs.h"
#include "play/colour_table.h"

namespace app {

class GameHost {
 public:
  // Reads and checks the data (throws engine::DataError naming the bad file), opens the
  // progress file and registers the scenes. Nothing is loaded until start().
  explicit GameHost(const HostOptions& options);
  // Stops the HTTP worker, unloads the scenes and writes what is left of the progress.
  ~GameHost();
  GameHost(const GameHost&) = delete;
  GameHost& operator=(const GameHost&) = delete;

  // Requests the start-up scene (build position 0); it switches in at the end of the next frame.
  void start();

  engine::Engine& engine() { return *engine_; }
  platform::SqliteStore& store() { return store_; }
  platform::SystemNetwork& network() { return network_; }
  platform::SystemMemory& memory() { return memory_; }
  platform::FileLog& log() { return log_; }
  const board::ColourTable& colours() const { return colours_; }
  const std::filesystem::path& data_dir() const { return data_dir_; }
  const std::filesystem::path& store_file() const { return store_file_; }
  // Where the game writes its settings, log, records and caches (see platform/user_dirs.h).
  const platform::UserDirs& dirs() const { return dirs_; }

  // Writes the progress now (the engine also does so at the end of every frame).
  void flush() { store_.flush(); }

  // Keeps an SDK stand-in alive for the host's lifetime and provides it to the engine. The SDKs
  // are made in host_sdks.cpp; they go after the scenes and before the engine's main queue.
  template <class T>
  T& own_sdk(std::shared_ptr<T> sdk) {
    T& ref = *sdk;
    engine_->provide(&ref);
    sdks_.push_back(std::move(sdk));
    return ref;
  }
  // Keeps something that must end with the SDKs (say, an attachment undone in its destructor).
  void keep(std::shared_ptr<void> thing) { sdks_.push_back(std::move(thing)); }

  // True once SIGINT or SIGTERM has arrived (or request_stop() was called).
  static bool stop_requested();
  // The signal that asked for the stop (SIGINT, SIGTERM), or 0.
  static int stop_signal();
  static void request_stop();
  // Readable once a stop has been requested: poll it beside the input. -1 when unavailable.
  static int stop_fd();

 private:
  // The engine needs its HTTP service before the real one, which answers through the engine's
  // main queue, can exist; this forwards to it once it does.
  class LateHttp : public engine::Http {
   public:
    void get(std::string url, int timeout_ms,
             std::function<void(const engine::HttpResponse&)> done) override;
    std::unique_ptr<engine::Http> real;
  };

  std::filesystem::path data_dir_;
  board::ColourTable colours_;
  std::vector<std::string> moved_files_;
  platform::UserDirs dirs_;
  std::filesystem::path store_file_;
  platform::FileLog log_;
  platform::SqliteStore store_;
  platform::SystemNetwork network_;
  platform::SystemMemory memory_;
  platform::SystemClock clock_;
  platform::SystemUrlOpener urls_;
  LateHttp http_;
  ChoicesFile choices_;  // the player's settings
  std::unique_ptr<engine::Engine> engine_;
  std::vector<std::shared_ptr<void>> sdks_;
};

// Makes the SDK stand-ins the game calls and hands them to host.own_sdk(), one line per SDK.
void provide_sdks(GameHost& host);

}  // namespace app
