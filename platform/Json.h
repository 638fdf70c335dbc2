// The one way a JSON text becomes a document: parsed without recursion and
// with its nesting bounded while it is read, so a deep document can neither
// exhaust the stack here nor in any walk over the result.
#pragma once

#include <rapidjson/document.h>

#include <cstddef>
#include <string>

namespace plat {

// Deepest nesting of arrays and objects a document may have; a layout of
// the loader's deepest node tree needs about twice its node depth.
constexpr int kJsonMaxDepth = 256;

enum class JsonSyntax {
  kStrict,
  // Comments and trailing commas, as hand-written layouts have them.
  kRelaxed,
};

// True when the text is one JSON value nested no deeper than kJsonMaxDepth;
// otherwise the document is left null and `reason` says why ("nested too
// deep at offset N", or the parser's message). Logs nothing: for callers
// that put the reason into a line of their own.
bool readJson(rapidjson::Document& doc, const char* text, std::size_t length, std::string& reason,
              JsonSyntax syntax = JsonSyntax::kStrict);
bool readJson(rapidjson::Document& doc, const std::string& text, std::string& reason,
              JsonSyntax syntax = JsonSyntax::kStrict);
// The same, logging: true when the text is one JSON value nested no deeper than kJsonMaxDepth.
// Otherwise one line "[who] malformed <what>: <reason> at offset N" is
// logged and the document is left null.
bool parseJson(rapidjson::Document& doc, const char* text, std::size_t length, const char* who,
               const std::string& what, JsonSyntax syntax = JsonSyntax::kStrict);
bool parseJson(rapidjson::Document& doc, const std::string& text, const char* who, const std::string& what,
               JsonSyntax syntax = JsonSyntax::kStrict);
// The same, and the value must be an object; any failure logs one line
// "[who] <what> is not a JSON object" (with the reason when it did not parse)
// and leaves the document an empty object.
bool parseJsonObject(rapidjson::Document& doc, const std::string& text, const char* who, const std::string& what,
                     JsonSyntax syntax = JsonSyntax::kStrict);

}  // namespace plat
