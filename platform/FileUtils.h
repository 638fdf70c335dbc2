// Files from any thread: search paths under one resource root, a writable
// folder, atomic writes, property lists. Paths from data never escape their
// roots: ".." components and absolute paths are refused.
#pragma once

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/Value.h"

namespace plat {

class FileUtils {
public:
  static FileUtils* getInstance();

  void setResourceRoot(const std::string& dir);
  const std::string& getResourceRoot() const;
  // Relative to the resource root; searched in order, then the root itself.
  void setSearchPaths(const std::vector<std::string>& paths);
  void addSearchPath(const std::string& path, bool front = false);
  std::vector<std::string> getSearchPaths() const;

  void setWritablePath(const std::string& dir);
  // Ends with '/'. Created when missing.
  std::string getWritablePath() const;

  // A relative path that stays inside its root; false for "..", absolute
  // paths and empty names.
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
  // file first, then a rename, so readers never see half a file.
  bool writeStringToWritable(const std::string& relativePath, const std::string& data);
  std::string writableFullPath(const std::string& relativePath) const;

  // Property-list XML as nested values; a null value when it cannot be read.
  ValueMap getValueMapFromFile(const std::string& path) const;

private:
  mutable std::mutex m_mutex;
  std::string m_root;
  std::vector<std::string> m_searchPaths;
  std::string m_writable;
};

}  // namespace plat
