// The layers of the source tree, read from every source file's includes: each folder may use only
// the folders its row below names, so the includes run one way (a front end on the core, the
// program's sequence on the effects, the effects on the runtime routines, those on the state, the
// state on the tables and the machine), and the portable layers name no operating-system header.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kSourceRoot = INTRO_SOURCE_DIR;

// Folder -> the folders its files may include from (itself always): the table the build's
// layers make (intro_layer's USES, written out by cmake/layers.cmake), so the rule the compiler
// holds each target to and the rule this test holds each file to are one. Tests and benchmarks
// may use anything and are not listed.
const std::map<std::string, std::set<std::string>>& AllowedUses() {
  static const std::map<std::string, std::set<std::string>> table = [] {
    std::map<std::string, std::set<std::string>> rows;
    std::ifstream in(INTRO_LAYER_TABLE);
    std::string line;
    while (std::getline(in, line)) {
      const auto colon = line.find(':');
      if (colon == std::string::npos) continue;
      std::istringstream uses(line.substr(colon + 1));
      auto& row = rows[line.substr(0, colon)];
      for (std::string folder; uses >> folder;) row.insert(folder);
    }
    return rows;
  }();
  return table;
}

// The layers that are the emulated PC and the show: portable C++ that builds for any host.
const std::set<std::string> kPortable = {"pc", "data", "show_state", "runtime", "effects", "program"};

// Headers of an operating system or of a library outside the standard one.
const std::regex kSystemHeader(
    R"(^(unistd|fcntl|signal|dirent|termios|dlfcn|pthread|windows|winbase|io|direct|emscripten|SDL.*|X11/.*|sys/.*)\.h$)");

// Headers of the operating system, which only host/ names. (The page's emscripten.h is its
// browser's API, as SDL and Xlib are the window's: libraries the front ends are built on.)
const std::regex kOperatingSystemHeader(
    R"(^(unistd|fcntl|signal|dirent|termios|dlfcn|pthread|windows|winbase|io|direct|sys/.*)\.h$)");

// The folder a path belongs to: the longest listed folder that holds it.
std::string LayerOf(const std::string& relative) {
  std::string best;
  for (const auto& [folder, uses] : AllowedUses()) {
    if (relative.rfind(folder + "/", 0) == 0 && folder.size() > best.size()) best = folder;
  }
  return best;
}

struct Include {
  std::string file;
  std::string target;
  bool angled = false;
};

std::vector<Include> IncludesOf(const fs::path& file, const std::string& relative) {
  static const std::regex line(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
  std::vector<Include> found;
  std::ifstream in(file);
  std::string text;
  std::smatch m;
  while (std::getline(in, text)) {
    if (std::regex_search(text, m, line)) found.push_back({relative, m[2].str(), m[1].str() == "<"});
  }
  return found;
}

// Each source file of the layers, by its path and its path from the top of the tree.
template <typename Visit>
void ForEachLayerSource(Visit visit) {
  for (const auto& [folder, uses] : AllowedUses()) {
    const fs::path dir = kSourceRoot / folder;
    if (!fs::is_directory(dir)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
      const std::string ext = entry.path().extension().string();
      if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
      const std::string relative = fs::relative(entry.path(), kSourceRoot).generic_string();
      if (LayerOf(relative) != folder) continue;  // a subfolder with a row of its own
      visit(entry.path(), relative);
    }
  }
}

std::vector<Include> AllIncludes() {
  std::vector<Include> all;
  ForEachLayerSource([&all](const fs::path& file, const std::string& relative) {
    for (Include& include : IncludesOf(file, relative)) all.push_back(std::move(include));
  });
  return all;
}

TEST(LayersTest, TheBuildsTableIsRead) {
  const auto& table = AllowedUses();
  ASSERT_TRUE(table.count("pc") && table.count("program") && table.count("frontends/shared")) << INTRO_LAYER_TABLE;
  EXPECT_TRUE(table.at("pc").empty()) << "the machine is the bottom layer";
  EXPECT_TRUE(table.at("program").count("pc")) << "the show is built on the machine";
}

TEST(LayersTest, TheTableSeesTheWholeTree) {
  // Includes of every layer are read: a folder renamed away from the table would pass unread.
  std::set<std::string> seen;
  for (const Include& include : AllIncludes()) seen.insert(LayerOf(include.file));
  for (const auto& [folder, uses] : AllowedUses()) EXPECT_TRUE(seen.count(folder)) << folder << " has no includes read";
}

TEST(LayersTest, EveryIncludeIsAnAllowedUse) {
  for (const Include& include : AllIncludes()) {
    if (include.angled) continue;
    const std::string from = LayerOf(include.file);
    const std::string to = LayerOf(include.target);
    if (to.empty()) {
      // A header of the file's own folder, named without its path (the picture tool's).
      EXPECT_TRUE(fs::exists(kSourceRoot / fs::path(include.file).parent_path() / include.target))
          << include.file << " includes \"" << include.target << "\", which is in no layer";
      continue;
    }
    const auto& allowed = AllowedUses().at(from);
    EXPECT_TRUE(to == from || allowed.count(to))
        << include.file << " (" << from << ") may not include " << include.target << " (" << to << ")";
  }
}

TEST(LayersTest, NoIncludeClimbsOutOfItsFolder) {
  // A quoted include is looked for beside its file before the include path, so "../" would reach
  // any folder of the tree past the include roots the build gives each layer.
  for (const Include& include : AllIncludes()) {
    if (include.angled) continue;
    const fs::path target(include.target);
    EXPECT_TRUE(std::none_of(target.begin(), target.end(), [](const fs::path& part) { return part == ".."; }))
        << include.file << " includes \"" << include.target << "\", outside its folder";
  }
}

TEST(LayersTest, TheEmulatedPcAndTheShowNameNoSystemHeader) {
  for (const Include& include : AllIncludes()) {
    if (!include.angled || !kPortable.count(LayerOf(include.file))) continue;
    EXPECT_FALSE(std::regex_match(include.target, kSystemHeader))
        << include.file << " includes <" << include.target << ">, a header of the host";
  }
}

TEST(LayersTest, OnlyTheHostNamesOperatingSystemHeaders) {
  for (const Include& include : AllIncludes()) {
    if (!include.angled || LayerOf(include.file) == "host") continue;
    EXPECT_FALSE(std::regex_match(include.target, kOperatingSystemHeader))
        << include.file << " includes <" << include.target << ">, which belongs in host/";
  }
}

// Where the systems differ, each has a file of its own that the build picks (host/README.md):
// no source of the tree asks the preprocessor which system it is built for. (What the build
// itself chooses by system is a flag it sets, listed in docs/architecture.md.)
TEST(LayersTest, NoSourceBranchesOnTheOperatingSystem) {
  static const std::regex branch(
      R"(^\s*#\s*(if|ifdef|ifndef|elif)\b.*\b(_WIN32|_WIN64|__MINGW32__|__MINGW64__|_MSC_VER|__CYGWIN__|__linux__|__linux|__unix__|__unix|__APPLE__|__MACH__|__FreeBSD__|__ANDROID__|__EMSCRIPTEN__|__DJGPP__|__MSDOS__)\b)");
  ForEachLayerSource([](const fs::path& file, const std::string& relative) {
    std::ifstream in(file);
    int number = 0;
    for (std::string line; std::getline(in, line);) {
      ++number;
      EXPECT_FALSE(std::regex_search(line, branch)) << relative << ":" << number << " branches on the system: " << line;
    }
  });
}

}  // namespace
