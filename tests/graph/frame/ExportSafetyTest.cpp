// The frame's SVG, PDF and EPS files whatever its titles, names, fonts,
// file names and data: every SVG well-formed and free of markup from them,
// every number finite, every font name one PostScript readers take.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <QXmlStreamReader>
#include <cfloat>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "FileContents.h"
#include "Ghostscript.h"
#include "PageChecks.h"
#include "TestFolder.h"
#include "graph/eps/EpsWriter.h"
#include "graph/frame/ImageFrameUnit.h"
#include "graph/frame/VectorPage.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/Graphics.h"

namespace korvane {
namespace {

using testing::ReadFile;

// A 600 x 400 graph, x 0 to 1, y linear 0 to 10, one named series.
class ExportSafety : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureQtApplication();
    F = std::make_unique<TImageFrame>(nullptr);
    F->Image->SetBounds(2, 36, 600, 400);
    F->InitGraph(80, 10, 580, 310, 7, 0, 0, 1, true, 5, " x", 0, 0, 10, true, 5, "y ");
    Series({1, 5, 9}, "f");
  }
  void TearDown() override {
    PSAbandon();
    F.reset();
  }
  void Series(TRealArray Y, const std::string& Name) {
    F->ClearLines();
    F->SetXValues({0.1L, 0.5L, 0.9L});
    F->AddSeries(clRed, Name, false, std::move(Y));
    F->SetLastPoint(2);
  }
  std::string Svg(const std::string& Name = "plot.svg") {
    F->DrawGraph();
    const std::string File = Folder.File(Name);
    F->Export(efSVG, File);
    return ReadFile(File);
  }

  testing::TTempFolder Folder;
  std::unique_ptr<TImageFrame> F;
};

struct THostileCase {
  const char* Name;
  std::function<void(TImageFrame&)> Set;
  std::string FileName = "plot.svg";
  friend void PrintTo(const THostileCase& C, std::ostream* Out) { *Out << C.Name; }
};

class HostileSvg : public ExportSafety, public ::testing::WithParamInterface<THostileCase> {};

// Each of these made an SVG that XML readers refuse, that carries markup
// of its own, or that holds "inf" for a number.
TEST_P(HostileSvg, IsWellFormedAndHoldsNothingButThePlot) {
  GetParam().Set(*F);
  const std::string Text = Svg(GetParam().FileName);
  EXPECT_EQ(testing::SvgFault(QByteArray::fromStdString(Text), QString::fromLatin1(SvgTitle)), "");
  EXPECT_EQ(Text.find("<script"), std::string::npos);
}

const std::string kMarkup = "DejaVu Sans\"><script>alert(1)</script><x a=\"";

INSTANTIATE_TEST_SUITE_P(
    Cases, HostileSvg,
    ::testing::Values(
        THostileCase{"AmpersandInTheFileName", [](TImageFrame&) {}, "R&D results.svg"},
        THostileCase{"MarkupInTheFileName", [](TImageFrame&) {}, "<b>plot<x a=\"1\">.svg"},
        THostileCase{"MarkupInTheAxisFont",
                     [](TImageFrame& F) { F.Axes[0]->Font->SetName(kMarkup); }},
        THostileCase{"MarkupInTheFrameFont", [](TImageFrame& F) { F.Font()->SetName(kMarkup); }},
        THostileCase{"ControlCharactersInTitles",
                     [](TImageFrame& F) {
                       F.Axes[0]->Title = std::string("a\x01\x1F", 3) + std::string(1, '\0');
                       F.Axes[1]->Title = "\x0B\x0C y";
                     }},
        THostileCase{"ControlCharactersInAName",
                     [](TImageFrame& F) {
                       F.Lines[1]->Name = "\x02 f \x7F";
                       F.Axes[1]->Font->SetName("\x03Sans");
                     }},
        THostileCase{"DataBeyondTheDoubleRange",
                     [](TImageFrame& F) {
                       (*F.Lines[1]->Data)[1] = 1e4000L;
                       (*F.Lines[1]->Data)[2] = -LDBL_MAX;
                     }},
        THostileCase{"ScaleBeyondTheDoubleRange",
                     [](TImageFrame& F) { F.Axes[0]->SetRange(0, 1e-4000L); }}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// The replacement character stands for the control characters, the other
// characters stay (Qt writes a text in runs of one font each).
TEST_F(ExportSafety, ControlCharactersBecomeTheReplacementCharacter) {
  F->Lines[1]->Name = "f\x01(x)";
  QXmlStreamReader Xml(QByteArray::fromStdString(Svg()));
  QString Texts;
  while (!Xml.atEnd())
    if (Xml.readNext() == QXmlStreamReader::StartElement && Xml.name() == u"text")
      Texts += Xml.readElementText();
  EXPECT_TRUE(Texts.contains(QString::fromUtf8("f\uFFFD(x)"))) << Texts.toStdString();
}

// The PostScript name limit is 127 characters; Ghostscript stops at longer
// ones (limitcheck in findfont). Such a font is written as the fallback.
TEST_F(ExportSafety, EpsFontNamesBeyondTheNameLimitBecomeTheFallback) {
  const std::string Long(3000, 'A');
  F->Axes[0]->Font->SetName(Long);
  F->Font()->SetName(std::string(PSFontNameLimit, 'B'));
  F->DrawGraph();
  const std::string File = Folder.File("long.eps");
  F->Export(efEPS, File);
  const std::string Text = ReadFile(File);
  EXPECT_EQ(Text.find(Long.substr(0, PSFontNameLimit + 1)), std::string::npos);
  EXPECT_NE(Text.find(" (" + std::string(PSFallbackFont) + ") ff "), std::string::npos);
  EXPECT_NE(Text.find(" (" + std::string(PSFontNameLimit, 'B') + ") ff "), std::string::npos);
  if (!testing::HaveGhostscript()) GTEST_SKIP() << "Ghostscript is needed";
  std::string Log;
  EXPECT_EQ(testing::Ghostscript("-sDEVICE=nullpage '" + File + "'", Log), 0) << Log;
  EXPECT_EQ(Log.find("Error"), std::string::npos) << Log;
}

}  // namespace
}  // namespace korvane
