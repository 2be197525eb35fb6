#pragma once
// The headless console: one command per line in, one JSON line out.
//
//   load SCENE            a scene name or build position; answers after its first frame
//   run SECONDS           frames of the fixed step for that long (at most 600 s)
//   frames N              N frames (at most 36000)
//   tap NAME              a completed tap on the object's tap target, then one frame
//   press NAME            presses the button (refused while hidden or not interactable), one frame
//   call TYPE OP [INT]    runs an operation of the active component of that class
//   get KEY / set KEY INT the progress store
//   state                 scene, time, keys, board, visible objects, labels, bars, events, log
//   tree [NAME]           the object tree of the scene or below NAME
//   network none|carrier|lan
//   quit
//
// `#` starts a comment; blank lines answer nothing; a line longer than 64 KiB is answered with
// an error and not run.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "app/console/game_host.h"

namespace app::console {

class Session {
 public:
  explicit Session(GameHost& host);

  // The answer to one line, or nothing for a blank or comment line. Never throws.
  std::optional<nlohmann::json> execute(std::string_view line);
  bool finished() const { return quit_; }

  // The console's own commands; each gets the words after its name.
  nlohmann::json load(const std::vector<std::string>& args);
  nlohmann::json run(const std::vector<std::string>& args);
  nlohmann::json frames(const std::vector<std::string>& args);
  nlohmann::json tap(const std::vector<std::string>& args);
  nlohmann::json press(const std::vector<std::string>& args);
  nlohmann::json call(const std::vector<std::string>& args);
  nlohmann::json get(const std::vector<std::string>& args);
  nlohmann::json set(const std::vector<std::string>& args);
  nlohmann::json state(const std::vector<std::string>& args);
  nlohmann::json tree(const std::vector<std::string>& args);
  nlohmann::json network(const std::vector<std::string>& args);
  nlohmann::json quit(const std::vector<std::string>& args);

 private:
  // Runs frames of the fixed step; false when a stop signal cut them short.
  bool step_frames(long long count);
  engine::Object& object(const std::string& name) const;
  nlohmann::json time_fields() const;

  GameHost& host_;
  engine::Engine& engine_;
  bool quit_ = false;
};

// Splits a line into words, dropping a `#` comment.
std::vector<std::string> split_command(std::string_view line);

}  // namespace app::console
