// Writes the parser fuzzer's seeds into the directory it is given, one file
// per seed ("building_803": the id, then the body; "building_803_long" its
// long lists), so a run starts from bodies that follow the protocol as it
// stands.
#include <cctype>
#include <cstdio>
#include <fstream>
#include <string>

#include "fuzz/ParserSeeds.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s DIR\n", argv[0]);
    return 2;
  }
  const std::string dir = argv[1];
  std::size_t written = 0;
  std::size_t longest = 0;
  for (const zarn::fuzz::ParserSeed& seed : zarn::fuzz::parserSeeds()) {
    std::string name = seed.family;
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const std::string path = dir + "/" + name + "_" + std::to_string(seed.id) + (seed.longLists ? "_long" : "");
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    const std::string input = zarn::fuzz::seedInput(seed);
    out.write(input.data(), static_cast<std::streamsize>(input.size()));
    if (!out) {
      std::fprintf(stderr, "cannot write %s\n", path.c_str());
      return 1;
    }
    ++written;
    if (seed.body.size() > longest) longest = seed.body.size();
  }
  std::printf("%zu parser seeds in %s, the longest body %zu bytes\n", written, dir.c_str(), longest);
  return 0;
}
