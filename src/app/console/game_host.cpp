#include "app/console/game_host.h"

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <random>

#include "app/console/checked_data.h"
#include "platform/curl_http.h"
#include "scenes/scene_list.h"

namespace app {

namespace {

volatile std::sig_atomic_t g_stop = 0;
pthread_t g_main_thread;
// A byte lands in this pipe with every stop signal, so that a reader blocked on its input, or
// about to block, wakes up: the flag alone could be set just after the reader last looked.
int g_stop_pipe[2] = {-1, -1};

// The kernel hands a process signal to any thread that does not block it, often a worker of an
// SDK or the HTTP client; the main thread is passed it on, so that its blocking read ends too.
extern "C" void on_stop_signal(int sig) {
  int saved_errno = errno;
  g_stop = sig;
  if (!pthread_equal(pthread_self(), g_main_thread)) pthread_kill(g_main_thread, sig);
  if (g_stop_pipe[1] >= 0) [[maybe_unused]]
    auto n = write(g_stop_pipe[1], "x", 1);
  errno = saved_errno;
}

// Without SA_RESTART, so that a front end blocked reading its input wakes up and can save.
void install_stop_signals() {
  g_main_thread = pthread_self();
  if (g_stop_pipe[0] < 0 && pipe2(g_stop_pipe, O_CLOEXEC | O_NONBLOCK) != 0)
    g_stop_pipe[0] = g_stop_pipe[1] = -1;
  struct sigaction action {};
  action.sa_handler = on_stop_signal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
  // A reader that goes away (`capsort console | head`) must not kill the game before it saves:
  // the write fails instead, and the front end ends its session.
  signal(SIGPIPE, SIG_IGN);
}

std::filesystem::path resolve_data_dir(const HostOptions& o) {
  return o.data_dir.empty() ? scenes::default_data_dir() : o.data_dir;
}

// Each game plays differently unless a seed is asked for.
std::uint64_t resolve_seed(const HostOptions& o) {
  if (o.seed) return *o.seed;
  std::random_device device;
  return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

// The folders made and the files of older versions moved in before anything opens its file;
// what was moved is logged once the log is open.
platform::UserDirs prepared(const HostOptions& o, std::vector<std::string>& moves) {
  platform::UserDirs dirs = o.user_dirs ? *o.user_dirs : platform::UserDirs::of_this_user();
  std::error_code ignored;  // each file's writer says so when its folder cannot be made
  platform::make_user_dirs(dirs, ignored);
  moves = platform::move_old_files(dirs);
  return dirs;
}

}  // namespace

void GameHost::LateHttp::get(std::string url, int timeout_ms,
                             std::function<void(const engine::HttpResponse&)> done) {
  // Only during the host's own set-up and tear-down is there no real client; a request then
  // simply gets no answer, as it would on a dead network.
  if (real) real->get(std::move(url), timeout_ms, std::move(done));
}

GameHost::GameHost(const HostOptions& options)
    : data_dir_(resolve_data_dir(options)),
      colours_(checked(board::ColourTable::load(data_dir_))),  // first: bad data stops us early
      dirs_(prepared(options, moved_files_)),
      store_file_(options.store_file.empty() ? dirs_.store_file() : options.store_file),
      log_(dirs_.state / platform::kLogFileName),
      store_(store_file_, log_),
      urls_(log_),
      choices_(dirs_.settings_file(), log_) {
  for (const auto& line : moved_files_) log_.write("files: " + line);
  network_.set_override(options.network);
  memory_.set_override(options.memory_mb);
  // The game's own lines (play modes, ad network, analytics) fill the file, not the terminal,
  // unless asked for; the host's services (the store, the window) still speak up there.
  engine::Log& game_log = options.verbose ? static_cast<engine::Log&>(log_) : log_.file_only();
  engine::Services services{&store_, &game_log, &network_, &clock_, &memory_, &urls_, &http_};
  engine_ = std::make_unique<engine::Engine>(services, resolve_seed(options));
  // Music off silences every scene from the first frame, as the settings panel's toggle does.
  engine_->provide<menus::PlayerChoices>(&choices_);
  engine_->audio().master_volume = choices_.music() ? 1.0f : 0.0f;
  // Everything that reads data, and so may throw, comes before the first worker thread.
  checked(scenes::register_scenes(engine_->scenes(), data_dir_));
  provide_sdks(*this);
  http_.real = std::make_unique<platform::CurlHttp>(engine_->main_queue());
  install_stop_signals();
}

GameHost::~GameHost() {
  http_.real.reset();    // joins the worker before the queue it answers through goes away
  engine_->shut_down();  // the scenes' components go first, their last writes committed
  while (!sdks_.empty()) sdks_.pop_back();  // newest first; their threads may still post
  engine_.reset();
  store_.flush();
  signal(SIGINT, SIG_DFL);
  signal(SIGTERM, SIG_DFL);
}

void GameHost::start() {
  engine_->scenes().load(0);
}

bool GameHost::stop_requested() {
  return g_stop != 0;
}

int GameHost::stop_signal() {
  return g_stop > 1 ? static_cast<int>(g_stop) : 0;
}

void GameHost::request_stop() {
  if (!g_stop) g_stop = 1;
  if (g_stop_pipe[1] >= 0) [[maybe_unused]]
    auto n = write(g_stop_pipe[1], "x", 1);
}

int GameHost::stop_fd() {
  return g_stop_pipe[0];
}

}  // namespace app
