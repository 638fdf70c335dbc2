package com.zarn.test;

import java.util.ArrayList;
import java.util.List;

/**
 * What the native side called on the Java stand-ins, one line per call:
 * "name(arg|arg|...)". Anything outside printable ASCII, and the separators,
 * are written as \\u{hex} code points so the native test reads plain ASCII.
 */
public final class CallLog {
  private static final List<String> calls = new ArrayList<>();

  private CallLog() {}

  public static synchronized void record(String name, Object... args) {
    StringBuilder line = new StringBuilder(name).append('(');
    for (int i = 0; i < args.length; ++i) {
      if (i > 0) line.append('|');
      line.append(escape(args[i] == null ? "<null>" : String.valueOf(args[i])));
    }
    calls.add(line.append(')').toString());
  }

  /** Every line recorded since the last take, joined by newlines. */
  public static synchronized String take() {
    String all = String.join("\n", calls);
    calls.clear();
    return all;
  }

  private static String escape(String text) {
    StringBuilder out = new StringBuilder();
    text.codePoints().forEach(cp -> {
      if (cp >= 0x20 && cp < 0x7f && cp != '|' && cp != '\\' && cp != '(' && cp != ')') {
        out.append((char) cp);
      } else {
        out.append("\\u{").append(Integer.toHexString(cp)).append('}');
      }
    });
    return out.toString();
  }
}
