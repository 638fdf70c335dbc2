// Layout files ("csd/....csb") into node trees and timelines. The stand-in
// format is a JSON document at the same path (comments and trailing commas
// allowed):
//
//   {
//     "node": { ...the root node... },
//     "timeline": { ...optional... }
//   }
//
// A node:
//   "type"      Node (default) | Layer | Sprite | Button | Text | TextBMFont |
//               TextField | ImageView | Panel (or Layout) | LoadingBar |
//               Slider | CheckBox | ScrollView | ListView | PageView |
//               RichText | ProjectNode | Particle
//   "name", "tag", "zOrder"
//   "x", "y", "width", "height", "anchorX", "anchorY",
//   "scale" (both), "scaleX", "scaleY", "rotation" (clockwise degrees),
//   "visible", "opacity" (0..255), "color" [r, g, b]
//   widgets: "touchEnabled", "swallowTouches", "enabled", "bright"
//   "children": [ nodes ] (a scroll view's go into its inner container, a
//               page view's widgets become pages, a list view's items)
// Fields of the kinds (pictures are sprite-frame names when the frame cache
// has them, else image files; "imageType": "frame" | "file" forces one):
//   Sprite      "image", "flipX", "flipY"
//   Button      "normal", "pressed", "disabled" (each may be empty), "title",
//               "titleColor" [r,g,b], "titleFontSize", "titleFontName",
//               "pressedAction" (zoom while pressed), "zoomScale", "scale9"
//   Text        "text", "fontName", "fontSize", "textColor" [r,g,b(,a)],
//               "hAlign" left|center|right, "vAlign" top|center|bottom,
//               "areaWidth", "areaHeight" (a wrapping box),
//               "outline" {"color": [r,g,b,a], "width": n},
//               "shadow" {"color": [..], "offsetX", "offsetY", "blur"},
//               "glow" {"color": [..]}. Its size follows the text: "width"
//               and "height" are not used for a Text.
//   TextBMFont  "text", "fnt" (kept, not read), "lineHeight"
//   TextField   "text", "placeholder", "fontName", "fontSize", "maxLength",
//               "password"
//   ImageView   "image", "scale9"
//   Panel       "bgColor" [r,g,b], "bgOpacity", "bgImage", "clipping"
//   LoadingBar  "image", "percent", "direction" left|right
//   Slider      "bar", "progressBar", "ball", "percent", "maxPercent"
//   CheckBox    "background", "cross", "selected"
//   ScrollView  Panel's, "direction" none|vertical|horizontal|both,
//               "innerWidth", "innerHeight", "bounce"
//   ListView    ScrollView's, "itemsMargin"
//   PageView    Panel's, "customScrollThreshold"
//   ProjectNode "file": another layout file, loaded in its place (its root
//               takes this entry's name and node properties)
//   Particle    a placeholder node ("file" is not read)
//
// A timeline (frames run 0..duration at 60 per second):
//   "duration": N, "speed": 1.0,
//   "animations": [ {"name": "in", "start": 0, "end": 30} ],
//   "frames": [ {"node": "dotted.path" ("" = the root),
//                "keys": [ {"frame": 0, "x": .., "y": .., "scale": ..,
//                           "scaleX": .., "scaleY": .., "rotation": ..,
//                           "opacity": .., "visible": true, "color": [r,g,b],
//                           "tween": true} ] } ],
//   "events": [ {"frame": 10, "name": "hit"} ]
//
// A file that is missing or malformed (bad JSON, a field of the wrong kind,
// an unknown type, too deep or too big) gives null and one log line; a
// picture that cannot be found does not fail the load (the caches log it).
#pragma once

#include <string>

namespace plat {

class ActionTimeline;
class Node;

class CSLoader {
public:
  static constexpr int MAX_DEPTH = 64;
  static constexpr int MAX_NODES = 20000;
  static constexpr int MAX_FILE_NESTING = 8;
  static constexpr int MAX_KEYFRAMES = 100000;
  static constexpr int MAX_DURATION = 1000000;

  // Autoreleased; null on failure.
  static Node* createNode(const std::string& path);
  // A layout without a timeline gives an empty one (duration 0).
  static ActionTimeline* createTimeline(const std::string& path);

  // The same from a document in memory; `source` names it in log lines.
  static Node* createNodeFromString(const std::string& json, const std::string& source);
  static ActionTimeline* createTimelineFromString(const std::string& json, const std::string& source);
};

}  // namespace plat
