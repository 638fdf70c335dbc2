// Runs the jump strings of quests, item tips, help pages, the function-open
// pop-up and the tutorial: "id;arg;arg..." names a destination (a window, a
// building popup on a tab, a scene or a request), and an optional arrow
// string "id;arg..." then points the guide arrow at a widget there or
// leaves a note for the destination to point it when it shows.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace plat {
class Node;
}

namespace zarn {

class JumpUtil {
public:
  using Fields = std::vector<std::string>;
  using JumpHandler = std::function<void(const Fields& args, const Fields& arrow)>;
  // The node is the window the jump opened, or null; no arrow reads it.
  using ArrowHandler = std::function<void(plat::Node* node, const Fields& args)>;

  // Empties and fills both tables; DataManager::init, after the tables.
  static void Init();
  // Runs the jump in the next frame, through the main-thread queue: nothing
  // for an empty jump, an id without a handler or a closed gate.
  static void DoJump(const std::string& jump, const std::string& arrow);
  // The first field is the arrow id; the rest are its arguments.
  static void DoArrow(plat::Node* node, Fields arrowFields);

  static const std::map<int, JumpHandler>& funcMap() { return s_funcMap; }
  static const std::map<int, ArrowHandler>& arrowMap() { return s_arrowMap; }

private:
  // The jump itself, at once.
  static void RunJump(const std::string& jump, const std::string& arrow);

  static inline std::map<int, JumpHandler> s_funcMap;
  static inline std::map<int, ArrowHandler> s_arrowMap;
};

}  // namespace zarn
