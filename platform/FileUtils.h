// Files from any thread: search paths under one resource root, a writable
// folder, atomic writes, property lists. Paths from data never escape their
// roots: ".." components and absolute paths are refused.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "platform/Value.h"

namespace plat {

class FileUtils {
public:
  // Created on first use. destroyInstance() is for tests and shutdown, when
  // no other thread uses the instance.
  static FileUtils* getInstance();
  static void destroyInstance();

  // An absolute folder (default: the current directory).
  void setResourceRoot(const std::string& dir);
  std::string getResourceRoot() const;
  // Relative to the resource root; searched in order, then the root itself.
  // Unsafe entries are refused (logged and left out).
  void setSearchPaths(const std::vector<std::string>& paths);
  void addSearchPath(const std::string& path, bool front = false);
  std::vector<std::string> getSearchPaths() const;

  // An absolute folder (default: "$HOME/.zarn/", else "./.zarn/").
  void setWritablePath(const std::string& dir);
  // Ends with '/'. Created when missing.
  std::string getWritablePath() const;
  // When set, files in the writable folder shadow the resource files of the
  // same relative name (downloaded updates); off by default.
  void setLookInWritableFirst(bool on);

  // A relative path that stays inside its root; false for "..", absolute
  // paths, empty names and embedded NULs.
  static bool isSafeRelativePath(const std::string& path);

  // The full path of an existing file: the writable folder first when asked,
  // then the search paths; empty when not found or refused.
  std::string fullPathForFilename(const std::string& path) const;
  bool isFileExist(const std::string& path) const;

  // Empty (and false) when missing or refused.
  bool getContents(const std::string& path, std::string& out) const;
  std::string getStringFromFile(const std::string& path) const;
  std::vector<unsigned char> getDataFromFile(const std::string& path) const;

  // Writes under the writable folder (the name relative to it): a temporary
  // file first, then a rename, so readers never see half a file. Parent
  // folders are created.
  bool writeStringToWritable(const std::string& relativePath, const std::string& data);
  // Empty when the name is refused.
  std::string writableFullPath(const std::string& relativePath) const;
  // Reads a file of the writable folder only (never the resources).
  bool getWritableContents(const std::string& relativePath, std::string& out) const;
  bool removeWritableFile(const std::string& relativePath);

  // Property-list XML as nested values; an empty map when it cannot be read
  // or its top element is not a dictionary.
  ValueMap getValueMapFromFile(const std::string& path) const;
  // The top value of a property-list document; null when it cannot be parsed.
  static Value parsePropertyList(const std::string& xml);

  // Tests only: writes stop after the temporary file is complete, as if the
  // process died before the rename; the write reports failure.
  void setStopBeforeRenameForTests(bool stop);

private:
  FileUtils();
  std::string resolve(const std::string& path) const;

  mutable std::mutex m_mutex;
  std::string m_root;
  std::vector<std::string> m_searchPaths;
  std::string m_writable;
  bool m_writableFirst = false;
  bool m_stopBeforeRename = false;
  // Writers of the same name would share its temporary file.
  std::mutex m_writeMutex;
};

}  // namespace plat
