// Wire order of the mail family's records. A mail's attachments travel as
// {int32 template id, int16 count} only, not as the item family's full item.
#pragma once

#include <string>

#include "data/MailRecords.h"
#include "net/protocol/SharedRecords.h"
#include "net/protocol/Wire.h"

namespace zarn {

template <>
struct Wire<MailAttachments> {
  static constexpr const char* kWord = "list";
  static unsigned minSize() { return 4; }
  static constexpr unsigned kElementSize = 4 + 2;
  // Bounded like every list: the count is checked against the body first.
  static bool read(WireReader& reader, MailAttachments& items) {
    int count = 0;
    if (!reader.readCount(count, kElementSize)) return false;
    items.clear();
    items.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
      items.emplace_back();
      CommonItem& item = items.back();
      if (!reader.read(item.templateId) || !reader.read(item.count)) {
        reader.noteField("MailAttachments", "item");
        return false;
      }
    }
    return true;
  }
  static void write(ByteArray& out, const MailAttachments& items) {
    out.writeInt(static_cast<int>(items.size()));
    for (const CommonItem& item : items) {
      out.writeInt(item.templateId);
      out.writeShort(item.count);
    }
  }
  static void render(std::string& out, const MailAttachments& items) {
    out += '[';
    for (std::size_t i = 0; i < items.size(); ++i) {
      if (i) out += ", ";
      out += "{templateId=";
      wiredetail::renderInt(out, items[i].templateId);
      out += ", count=";
      wiredetail::renderInt(out, items[i].count);
      out += '}';
    }
    out += ']';
  }
};

ZARN_WIRE_RECORD(MailListInfoData, uuid, text2, text3, title, timeText, status, flag7, attachmentMark)
ZARN_WIRE_RECORD(MailInfoData, uuid, value2, receiverText, value4, text5, text6, senderText, content, text9,
                 value10, value11, value12, flag13, attachmentValid, attachments)

}  // namespace zarn
