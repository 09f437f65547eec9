// What the widget library and the plotting library export, as nm -D lists
// it: the public classes and functions of their installed headers, and
// nothing of what lies behind them (private parts, helpers, layout code).
// Weak copies of inline code and type information of the standard library,
// of Qt and of public types, which the compiler emits where they are used
// (the more without optimisation), may stand beside them, but only over
// public types; so may the sanitizers' marks of global variables. The
// plotting library also exports the few functions of its layout and painting
// code that the widget library calls, whose names the ABI check's
// suppression file lists (.ci/abi/internal.suppr): nothing else of that code.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Library {
  const char* Name;
  const char* File;
  // The names under korvane:: that the library makes public, separated by
  // blanks: its classes (with their members) and its free functions and
  // variables.
  const char* Public;
  // Classes whose virtual table must be among the exports.
  const char* Classes;
};

// Types of the platform libraries (public through their own headers) that
// the public functions take, and so appear in instantiations over them.
const char* const kPlatformTypes = "TObject TComponent TEnumSet TShiftStateKind";

const Library kLibraries[] = {
    {"KorvaneWidgets", KORVANE_TEST_WIDGETS_LIBRARY,
     "NumberFormat NumberWidget RealEditWidget ComplexWidget PolarValue PlotWidget PlotSeries",
     "NumberFormat NumberWidget RealEditWidget ComplexWidget PlotWidget PlotSeries"},
    {"KorvanePlot", KORVANE_TEST_PLOT_LIBRARY,
     "TImageFrame TGraphAxis TAxisCore EGraphError TImagePrintForm TPrintScalingDialog "
     "ClampPixel RoundInt32 StandardFrameCommands RegisterImageFrameProperties ImagePrintForm "
     "PrintScalingDialog PSFile PSScale PSOriginX PSOriginY PSFontHeight PSFontSize PSUnits "
     "PSWriteRun PSPoint PSMoveTo PSLineTo PSSetColor PSSetFont PSShowText PSWrite PSWriteLn "
     "PSWriteInt PSWriteString PSEscapeText PSSetTransform PSWriteHeader PSWriteTrailer PSAbandon",
     "TImageFrame TGraphAxis TAxisCore EGraphError TImagePrintForm TPrintScalingDialog"},
};

// The pattern of the internal names: the name_regexp of the suppression
// file, matched against a symbol's qualified name.
std::regex InternalNames() {
  std::ifstream in(KORVANE_TEST_INTERNAL_NAMES);
  std::string line;
  static const std::regex entry(R"(^\s*name_regexp\s*=\s*(\S+)\s*$)");
  while (std::getline(in, line)) {
    std::smatch m;
    if (std::regex_match(line, m, entry)) return std::regex(m[1].str());
  }
  ADD_FAILURE() << "no name_regexp in " << KORVANE_TEST_INTERNAL_NAMES;
  return std::regex("^$");
}

std::set<std::string> Words(const char* Text) {
  std::istringstream in(Text);
  return {std::istream_iterator<std::string>(in), std::istream_iterator<std::string>()};
}

struct Export {
  char Type;  // nm's letter: T, D, B, R strong; W, V, u weak or unique
  std::string Name;
};

// The defined dynamic symbols of File, demangled.
std::vector<Export> Exports(const std::string& File) {
  const std::string command = std::string(KORVANE_TEST_NM) + " -DC --defined-only '" + File + "'";
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  std::vector<Export> all;
  if (!pipe) return all;
  char line[8192];
  // "<address> <type> <name>"
  static const std::regex entry(R"(^[0-9a-f]+ (\S) (.*)$)");
  while (std::fgets(line, sizeof line, pipe.get()) != nullptr) {
    std::string s(line);
    if (!s.empty() && s.back() == '\n') s.pop_back();
    std::smatch m;
    if (std::regex_match(s, m, entry)) all.push_back({m[1].str()[0], m[2]});
  }
  return all;
}

// The qualified name a symbol belongs to: "korvane::TImageFrame::DrawGraph"
// for a member function, "korvane::TImageFrame" for its virtual table,
// "void" for the type information of a function type.
std::string Owner(const std::string& Symbol) {
  static const std::regex prefix(
      R"(^(typeinfo name for |typeinfo for |vtable for |VTT for |construction vtable for |non-virtual thunk to |virtual thunk to |guard variable for )?([A-Za-z_][A-Za-z0-9_:]*))");
  std::smatch m;
  return std::regex_search(Symbol, m, prefix) ? m[2].str() : std::string();
}

// Every name right after a korvane:: in the symbol.
std::vector<std::string> KorvaneNames(const std::string& Symbol) {
  static const std::regex name(R"(korvane::([A-Za-z_][A-Za-z0-9_]*))");
  std::vector<std::string> all;
  for (auto it = std::sregex_iterator(Symbol.begin(), Symbol.end(), name);
       it != std::sregex_iterator(); ++it)
    all.push_back((*it)[1]);
  return all;
}

TEST(LibraryExports, OnlyThePublicApiOfTheWidgetAndPlottingLibraries) {
  const std::set<std::string> platform = Words(kPlatformTypes);
  const std::regex internal = InternalNames();
  // The public names of both libraries: a weak copy of one library's inline
  // code or type information may stand in the other.
  std::set<std::string> anyPublic;
  for (const Library& lib : kLibraries) anyPublic.merge(Words(lib.Public));
  for (const Library& lib : kLibraries) {
    const std::set<std::string> publicNames = Words(lib.Public);
    const std::vector<Export> exports = Exports(lib.File);
    ASSERT_GT(exports.size(), 20u) << lib.Name << ": nm gave nothing for " << lib.File;
    std::set<std::string> listed;
    for (const Export& e : exports) listed.insert(e.Name);
    for (const std::string& c : Words(lib.Classes))
      EXPECT_TRUE(listed.count("vtable for korvane::" + c)) << lib.Name << " does not export " << c;

    for (const auto& [type, s] : exports) {
      for (const char* inner : {"TRoundingCells", "widgetformat::", "detail::", "Private"})
        EXPECT_EQ(s.find(inner), std::string::npos) << lib.Name << " exports " << s;
      const std::string owner = Owner(s);
      if (owner == "_edata" || owner == "_end" || owner == "__bss_start" ||
          owner.rfind("__odr_asan", 0) == 0)
        continue;
      const bool weak = type == 'W' || type == 'V' || type == 'u';
      // The qualified name without its parameters and ABI tags.
      const std::string function =
          std::regex_replace(s.substr(0, s.find('(')), std::regex(R"(\[abi:[^\]]*\])"), "");
      // Internal names are the plotting library's own; a weak copy of their
      // inline parts may stand in the widget library too.
      if (std::regex_match(function, internal)) {
        if (!weak) {
          EXPECT_STREQ(lib.Name, "KorvanePlot") << lib.Name << " exports " << s;
        }
        continue;
      }
      if (!weak) {
        // The library's own code and data: its public names only.
        EXPECT_TRUE(owner.rfind("korvane::", 0) == 0 &&
                    publicNames.count(KorvaneNames(owner).front()))
            << lib.Name << " exports " << s;
        continue;
      }
      for (const std::string& n : KorvaneNames(s))
        EXPECT_TRUE(anyPublic.count(n) || platform.count(n)) << lib.Name << " exports " << s;
    }
  }
}

}  // namespace
