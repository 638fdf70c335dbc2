/*
 * Parses JSON text into RapidJSON documents with a bounded nesting depth. The public variants all
 * end in one readJson, which picks the parser flags and turns a failure into a reason; the parse
 * functions add logging. Parser events pass through a depth counter on their way to the document,
 * so parsing stops at the first container beyond the limit. On failure the document is reset to
 * null, or to an empty object when an object was required.
 */
#include "platform/Json.h"

#include <rapidjson/encodedstream.h>
#include <rapidjson/error/en.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

#include "platform/Log.h"

namespace plat {
namespace {

using rapidjson::Document;
using rapidjson::SizeType;

// Forwards every event to the document and stops the reader once the
// nesting passes the limit.
class DepthLimit {
public:
  explicit DepthLimit(Document& doc) : m_doc(doc) {}

  bool tooDeep() const { return m_tooDeep; }

  bool Null() { return m_doc.Null(); }
  bool Bool(bool b) { return m_doc.Bool(b); }
  bool Int(int i) { return m_doc.Int(i); }
  bool Uint(unsigned i) { return m_doc.Uint(i); }
  bool Int64(int64_t i) { return m_doc.Int64(i); }
  bool Uint64(uint64_t i) { return m_doc.Uint64(i); }
  bool Double(double d) { return m_doc.Double(d); }
  bool RawNumber(const char* s, SizeType n, bool copy) { return m_doc.RawNumber(s, n, copy); }
  bool String(const char* s, SizeType n, bool copy) { return m_doc.String(s, n, copy); }
  bool Key(const char* s, SizeType n, bool copy) { return m_doc.Key(s, n, copy); }
  // The depth is tested first, so a container beyond the limit never reaches the document.
  // Returning false ends the parse.
  bool StartObject() { return enter() && m_doc.StartObject(); }
  bool EndObject(SizeType members) {
    // The count covers open containers only, so siblings do not add up: [[],[]] reaches depth 2.
    --m_depth;
    return m_doc.EndObject(members);
  }
  bool StartArray() { return enter() && m_doc.StartArray(); }
  bool EndArray(SizeType elements) {
    --m_depth;
    return m_doc.EndArray(elements);
  }

private:
  bool enter() {
    // Depth 256 is still accepted; opening a 257th nested container fails.
    if (++m_depth <= kJsonMaxDepth) return true;
    m_tooDeep = true;
    return false;
  }

  Document& m_doc;
  int m_depth = 0;
  bool m_tooDeep = false;
};

// The flags are a template parameter because RapidJSON takes them at compile time.
template <unsigned flags>
rapidjson::ParseResult parseWith(Document& doc, const char* text, std::size_t length, bool& tooDeep) {
  rapidjson::ParseResult result;
  auto generate = [&](Document& target) {
    DepthLimit limit(target);
    // Bounded by length, so the text needs no terminating zero. The encoded stream around it skips
    // a UTF-8 byte order mark.
    rapidjson::MemoryStream bytes(text, length);
    rapidjson::EncodedInputStream<rapidjson::UTF8<>, rapidjson::MemoryStream> input(bytes);
    rapidjson::Reader reader;
    result = reader.Parse<flags | rapidjson::kParseIterativeFlag>(input, limit);
    // Copied out because the handler ends with this lambda, while readJson needs it to name the
    // reason.
    tooDeep = limit.tooDeep();
    return !result.IsError();
  };
  // Populate lets the generator send events to the document and adopts the built value only if it
  // returns true.
  doc.Populate(generate);
  return result;
}

// Parses, and on failure logs the one line that starts with `lead`.
bool parseLogged(Document& doc, const char* text, std::size_t length, JsonSyntax syntax, const char* who,
                 const std::string& lead) {
  std::string reason;
  if (readJson(doc, text, length, reason, syntax)) return true;
  logTag("plat", "[%s] %s: %s", who, lead.c_str(), reason.c_str());
  return false;
}

}  // namespace

bool readJson(Document& doc, const char* text, std::size_t length, std::string& reason, JsonSyntax syntax) {
  doc.SetNull();
  bool tooDeep = false;
  // Null text is reported as an empty document at offset 0 without running the parser.
  const rapidjson::ParseResult result =
      !text ? rapidjson::ParseResult(rapidjson::kParseErrorDocumentEmpty, 0)
      : syntax == JsonSyntax::kRelaxed
          ? parseWith<rapidjson::kParseCommentsFlag | rapidjson::kParseTrailingCommasFlag>(doc, text, length, tooDeep)
          : parseWith<rapidjson::kParseDefaultFlags>(doc, text, length, tooDeep);
  if (!result.IsError()) return true;
  doc.SetNull();
  // A depth stop looks to RapidJSON like any handler termination, so the flag takes priority over
  // its general message.
  reason = std::string(tooDeep ? "nested too deep" : rapidjson::GetParseError_En(result.Code())) + " at offset " +
           std::to_string(result.Offset());
  return false;
}

bool readJson(Document& doc, const std::string& text, std::string& reason, JsonSyntax syntax) {
  return readJson(doc, text.data(), text.size(), reason, syntax);
}

bool parseJson(Document& doc, const char* text, std::size_t length, const char* who, const std::string& what,
               JsonSyntax syntax) {
  return parseLogged(doc, text, length, syntax, who, "malformed " + what);
}

bool parseJson(Document& doc, const std::string& text, const char* who, const std::string& what,
               JsonSyntax syntax) {
  return parseJson(doc, text.data(), text.size(), who, what, syntax);
}

bool parseJsonObject(Document& doc, const std::string& text, const char* who, const std::string& what,
                     JsonSyntax syntax) {
  const std::string lead = what + " is not a JSON object";
  const bool parsed = parseLogged(doc, text.data(), text.size(), syntax, who, lead);
  // The text [1,2] parses but is no object, so it is logged below without a reason; a syntax error
  // was already logged by parseLogged.
  if (parsed && doc.IsObject()) return true;
  if (parsed) logTag("plat", "[%s] %s", who, lead.c_str());
  // Callers that ignore the result can still look up members, which requires an object rather than
  // null.
  doc.SetObject();
  return false;
}

}  // namespace plat
