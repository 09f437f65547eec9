/*
 * Checks the EPS output of a picture frame by writing real files into a temporary folder and
 * comparing their lines with strings built in the tests. The fixture works out scale and origin
 * for itself, and its point helpers turn picture or data points into the expected coordinates,
 * taking data positions from the frame's own mapping. Series tests first cut away the header and
 * the two axis groups, so they compare only what follows. The later tests make writes fail and
 * drive the save command through a scripted file dialog, checking what remains on disk and in the
 * dialog.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "DialogAnswers.h"
#include "FileSizeLimit.h"
#include "SeparatorGuard.h"
#include "TestFolder.h"
#include "graph/eps/EpsWriter.h"
#include "graph/frame/ImageFrameUnit.h"
#include "rtl/Exceptions.h"
#include "rtl/Separators.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/Graphics.h"

namespace korvane {
namespace {

using testing::Lines;
using testing::ReadFile;
using testing::TFileAnswer;
using testing::TFileSizeLimit;
using testing::TTempFolder;
using testing::WriteFile;

std::string Int(int64_t V) { return std::to_string(V); }

// The size test comes first because the subtraction is unsigned and would wrap for a line shorter
// than End.
bool EndsWith(const std::string& S, const std::string& End) {
  return S.size() >= End.size() && S.compare(S.size() - End.size(), End.size(), End) == 0;
}

// The frame of the demonstration program (picture 600 x 400, x 0..1 along
// row 310, y 1..10 along column 80), "." as the decimal separator.
class FrameEps : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureQtApplication();
    DecimalSeparator = '.';
    F = std::make_unique<TImageFrame>(nullptr);
    F->SetBounds(136, 8, 609, 441);
    F->Image->SetBounds(2, 36, 600, 400);
    F->InitGraph(80, 10, 580, 310, 7, 0, 0, 1, true, 5, " x", 0, 1, 10, true, 5, "Ln test ");
    // The division drops the remainder. A screen 1440 wide gives Scale 10, hence OriginX 7200 -
    // 3000 = 4200 and OriginY 2000 + 9000 = 11000. The maxima keep the left and bottom edges of
    // large pictures from going below zero.
    Scale = 14400 / Screen->Width();
    OriginX = std::max<int64_t>(7200 - 600 * Scale / 2, 0);
    OriginY = std::max<int64_t>(400 * Scale / 2 + 9000, 400 * Scale);
  }
  void TearDown() override {
    PSAbandon();
    F.reset();
  }

  // The y axis logarithmic from 1 to 10, as the demonstration program has it.
  void LogOn() {
    F->Axes[1]->LogScale = true;
    F->Axes[1]->SetRange(1, 10);
    // A failed assertion here leaves only this helper, without the redraw; the calling test is
    // marked as failed but runs on.
    ASSERT_TRUE(F->Axes[1]->LogActive);
    F->DrawGraph();
  }

  // " X Y" of a picture point as the writer puts it.
  std::string P(Extended X, Extended Y) const {
    // The scaled offset is rounded before the whole-numbered origin is applied. Y is subtracted
    // because picture rows count downwards and PostScript's upwards: with Scale 10 and origin
    // (4200, 11000), point (80, 310) becomes " 5000 7900". The leading space lets points be strung
    // together.
    return " " + Int(std::llrint(X * Scale) + OriginX) + " " +
           Int(OriginY - std::llrint(Y * Scale));
  }
  // The same for a data point, through the frame's unrounded mapping.
  std::string D(Extended X, Extended Y) const { return P(F->XPixelF(X), F->YPixelF(Y)); }

  std::vector<std::string> Write(const std::string& Name = "plot.eps") {
    F->WritePS(Folder.File(Name));
    return Lines(ReadFile(Folder.File(Name)));
  }

  // The lines after the two axis groups, up to the trailer.
  static std::vector<std::string> AfterAxes(const std::vector<std::string>& L) {
    std::vector<std::string> Out;
    int Groups = 0;
    // A line is stored before the group count is raised, so the line that closes the second axis
    // group stays out. Series end in " s gr" without "slw" and leave the count at 2. With fewer
    // than two axis groups the result is empty.
    for (const std::string& Line : L) {
      if (Line == "showpage") break;
      if (Groups == 2) Out.push_back(Line);
      if (EndsWith(Line, " slw s gr")) ++Groups;
    }
    return Out;
  }

  TTempFolder Folder;
  std::unique_ptr<TImageFrame> F;
  int64_t Scale = 0, OriginX = 0, OriginY = 0;

 private:
  // As a member it is built before SetUp changes the global DecimalSeparator and destroyed after
  // TearDown.
  testing::TSeparatorGuard FSeparators;
};

TEST_F(FrameEps, FrameWithoutDataWritesOnlyTheAxes) {
  LogOn();
  const std::vector<std::string> L = Write();
  // Keeps the fixed indices below within the file.
  ASSERT_GT(L.size(), 40u);
  EXPECT_EQ(L[0], "%!PS-Adobe-2.0 EPSF-2.0");
  EXPECT_EQ(L[1], "%%Title: plot.eps");
  EXPECT_EQ(L[2].rfind("%%CreationDate: ", 0), 0u);
  // The box is rounded outwards to whole points, 25 units each: plain division takes the lower
  // left corner down, this takes the upper right one up. 10201 units give 10225 / 25 = 409, where
  // plain division would give 408. It holds for values from zero up, which the origins are.
  auto CeilDiv25 = [](int64_t V) { return (V + 24) / 25; };
  EXPECT_EQ(L[3], "%%BoundingBox: " + Int(OriginX / 25) + " " + Int((OriginY - 400 * Scale) / 25) +
                      " " + Int(CeilDiv25(600 * Scale + OriginX)) + " " + Int(CeilDiv25(OriginY)));
  // 0.04 is 1/25, so the coordinates that follow count 25 units to a point. Line width and font
  // size are therefore given in picture pixels times Scale.
  EXPECT_EQ(L[22], "0.04 0.04 sc");
  EXPECT_EQ(L[23], Int(Scale) + " slw");
  EXPECT_EQ(L[24], " (Times New Roman) ff " + Int(13 * Scale) + " scf sf");
  EXPECT_EQ(L[25], " 0.0000 0.0000 0.0000 srgb");
  EXPECT_EQ(L[26], "");

  // The x axis group, then the y axis group, then the trailer.
  EXPECT_EQ(L[27], "");
  EXPECT_EQ(L[28], "gs");
  std::vector<size_t> Ends;
  for (size_t i = 27; i < L.size(); ++i)
    if (EndsWith(L[i], " slw s gr")) Ends.push_back(i);
  ASSERT_EQ(Ends.size(), 2u);
  EXPECT_EQ(L[Ends[0]], P(80, 310) + " m" + P(580, 310) + " l " + Int(Scale) + " slw s gr");
  EXPECT_EQ(L[Ends[0] + 1], "");
  EXPECT_EQ(L[Ends[0] + 2], "gs");
  EXPECT_EQ(L[Ends[1]], P(80, 310) + " m" + P(80, 10) + " l " + Int(Scale) + " slw s gr");
  // The trailer must follow the y axis group at once; an empty series group between them would
  // fail here.
  EXPECT_EQ(std::vector<std::string>(L.begin() + static_cast<std::ptrdiff_t>(Ends[1]) + 1, L.end()),
            (std::vector<std::string>{"showpage", "end", "grestore"}));
  EXPECT_EQ(std::count(L.begin(), L.end(), "gs"), 2);
  // Only the complete file is left in the folder.
  EXPECT_EQ(Folder.Entries(), std::vector<std::string>{"plot.eps"});
}

TEST_F(FrameEps, SeriesAreOnePathEachWithTheirLabels) {
  LogOn();
  F->SetXValues({0, 0.25L, 0.5L, 0.75L, 1});
  F->AddSeries(clRed, "f(x)", false, {1, 2, 4, 6, 10});
  F->AddSeries(clBlue, "(g)", true, {10, 5, 3, 2, 1.5L});
  F->AddSeries(clGreen, "", false, {2, 2, 2, 2, 20});  // no label; 20 lies above the plot
  F->SetLastPoint(4);
  F->DrawGraph();
  const std::vector<std::string> S = AfterAxes(Write());
  TCanvas* C = F->Image->Canvas();
  // The labels are measured in the frame's font.
  EXPECT_EQ(C->Font()->Name(), "Times New Roman");
  const int64_t D2 = 14;  // twice the x axis tick length
  const std::string Path1 = D(0, 1) + " m" + D(0.25L, 2) + " l" + D(0.5L, 4) + " l" + D(0.75L, 6) +
                            " l" + D(1, 10) + " l";
  // The right-hand label stands at the height of the series' last point, here 10. The left-hand
  // one below takes the first point, which is 10 as well.
  const Extended Y1 = F->YPixelF(10);
  const Extended X1 = F->Axes[F->RightLabelAxis]->LabelOuterX(false, Y1);
  const std::string Label1 = P(X1, Y1) + " m" + P(X1 + D2, Y1) + " l" +
                             P(X1 + D2, Y1 - C->TextHeight("f(x)") / 2 + 13) + " m (f\\(x\\)) sh";
  const Extended Y2 = F->YPixelF(10);
  const Extended X2 = F->Axes[F->LeftLabelAxis]->LabelOuterX(true, Y2);
  // Mirrored to the left: the start moves back by the text's width as well, so that the text ends
  // where the line does.
  const std::string Label2 = P(X2, Y2) + " m" + P(X2 - D2, Y2) + " l" +
                             P(X2 - D2 - C->TextWidth("(g)"), Y2 - C->TextHeight("(g)") / 2 + 13) +
                             " m (\\(g\\)) sh";
  const std::string Path2 = D(0, 10) + " m" + D(0.25L, 5) + " l" + D(0.5L, 3) + " l" + D(0.75L, 2) +
                            " l" + D(1, 1.5L) + " l";
  const std::string Path3 = D(0, 2) + " m" + D(0.25L, 2) + " l" + D(0.5L, 2) + " l" + D(0.75L, 2) +
                            " l" + D(1, 20) + " l";
  // The label belongs to the same path as its series, before the one stroke. A shown text ends its
  // line, so a labelled series takes four lines and an unlabelled one three.
  EXPECT_EQ(S,
            (std::vector<std::string>{"gs", " 1.0000 0.0000 0.0000 srgb", Path1 + Label1, " s gr",
                                      "gs", " 0.0000 0.0000 1.0000 srgb", Path2 + Label2, " s gr",
                                      "gs", " 0.0000 0.5020 0.0000 srgb", Path3 + " s gr"}));
  // Unclamped: the value above the range lies above the top of the plot.
  EXPECT_LT(F->YPixelF(20), 10);
}

TEST_F(FrameEps, PointsWithoutAPlaceBreakThePath) {
  LogOn();
  // 0 has no place on the logarithmic axis, nor has a value that is not a number.
  F->SetXValues({0, 0.25L, 0.5L, 0.75L, NAN});
  F->AddSeries(clRed, "", false, {1, 0, 3, 4, 5});
  F->SetLastPoint(4);
  const std::vector<std::string> S = AfterAxes(Write());
  ASSERT_EQ(S.size(), 3u);
  // The second and fifth points are dropped. The third starts anew with a move instead of joining
  // the first across the gap, which leaves the first point as a move without a line.
  EXPECT_EQ(S[2], D(0, 1) + " m" + D(0.5L, 3) + " m" + D(0.75L, 4) + " l s gr");
}

// Long random series (smooth, noisy, with values beyond the ranges, zeros
// and values that are not numbers) on both kinds of y axis: every point of
// the path is the frame's unrounded extended mapping, rounded as the writer
// rounds, byte for byte.
TEST_F(FrameEps, LongRandomSeriesAreWrittenAsTheirExtendedPositions) {
  // The fixed seed gives the same series on every run.
  std::mt19937 R(41);
  std::uniform_real_distribution<double> U(0, 1);
  // The linear pass has to come first, as nothing switches the logarithmic axis off again.
  for (const bool Log : {false, true}) {
    if (Log) LogOn();
    const size_t N = 20000;
    TRealArray X(N), Y1(N), Y2(N);
    for (size_t i = 0; i < N; ++i) {
      // Runs from -0.1 to 1.1, past both ends of the x axis. The wave stays between 1.5 and 9.5,
      // inside the y range, and the noise adds up to 1.5 either way.
      X[i] = static_cast<Extended>(i) / (N - 1) * 1.2L - 0.1L;
      const Extended Wave = 5.5L + 4 * std::sin(static_cast<Extended>(i) / 300);
      Y1[i] = Wave;
      Y2[i] = Wave + static_cast<Extended>(U(R) - 0.5) * 3;
      if (U(R) < 0.01) Y2[i] = U(R) < 0.5 ? 0 : NAN;
      // A second, independent draw, which may replace a zero or NaN set just before; values up to
      // 30 lie far above the axis.
      if (U(R) < 0.01) Y2[i] = 30 * static_cast<Extended>(U(R));
      // 80 + 0.301 * 500 = 230.5, so a position rounded to whole pixels before scaling would show
      // up as a difference.
      if (i % 1000 == 7) X[i] = 0.301L;  // a half pixel of the x axis
    }
    // The same frame serves both passes, and each must find exactly two series of three lines.
    F->ClearLines();
    F->SetXValues(X);
    F->AddSeries(clRed, "", false, Y1);
    F->AddSeries(clBlue, "", false, Y2);
    F->SetLastPoint(static_cast<int32_t>(N - 1));
    const std::vector<std::string> S = AfterAxes(Write());
    ASSERT_EQ(S.size(), 6u);
    for (int k = 0; k < 2; ++k) {
      const TRealArray& YV = k == 0 ? Y1 : Y2;
      std::string Want;
      bool InRun = false;
      for (size_t i = 0; i < N; ++i) {
        const Extended PX = F->XPixelF(X[i]), PY = F->YPixelF(YV[i]);
        // On the linear axis only NaN fails this test; on the logarithmic one zero does too.
        // Either ends the run, so the next good point is a move.
        if (std::isfinite(PX) && std::isfinite(PY)) {
          Want += P(PX, PY) + (InRun ? " l" : " m");
          InRun = true;
        } else {
          InRun = false;
        }
      }
      EXPECT_EQ(S[3 * k + 2], Want + " s gr") << "log " << Log << " series " << k;
    }
  }
}

TEST_F(FrameEps, LinkedFrameSeriesAreWrittenThroughThisFramesAxes) {
  TImageFrame Other(nullptr);
  // This frame gets no InitGraph of its own; the expected positions come from the fixture's frame.
  Other.SetXValues({0.2L, 0.4L, 0.9L});
  Other.AddSeries(clRed, "", false, {2, 5, 9});
  Other.SetLastPoint(1);  // its own last point counts
  F->SetLinkedFrame(&Other);
  const std::vector<std::string> S = AfterAxes(Write());
  EXPECT_EQ(S, (std::vector<std::string>{"gs", " 1.0000 0.0000 0.0000 srgb",
                                         D(0.2L, 2) + " m" + D(0.4L, 5) + " l s gr"}));
  // Other is local and dies before the fixture's frame, so the link is undone first.
  F->SetLinkedFrame(nullptr);
}

// ---------------------------------------------------------------------------
// Failures

TEST_F(FrameEps, FailedWriteRaisesInOutErrorAndKeepsTheEarlierFile) {
  const std::string Name = Folder.File("plot.eps");
  WriteFile(Name, "earlier");
  {
    // The limit lives only in this block, because next.eps below must be written in full.
    TFileSizeLimit Limit(300);  // the header alone is longer
    try {
      F->WritePS(Name);
      ADD_FAILURE() << "no error";
    } catch (const EInOutError& E) {
      EXPECT_NE(std::string(E.what()), "");
      EXPECT_NE(E.ErrorCode, 0);
    }
  }
  EXPECT_EQ(ReadFile(Name), "earlier");
  EXPECT_EQ(Folder.Entries(), std::vector<std::string>{"plot.eps"});
  EXPECT_FALSE(PSFile.IsOpen());
  // A folder that is not there: the file cannot be created.
  EXPECT_THROW(F->WritePS(Folder.File("missing/plot.eps")), EInOutError);
  // The writer is free for the next file.
  Write("next.eps");
  EXPECT_EQ(Lines(ReadFile(Folder.File("next.eps"))).back(), "grestore");
}

// ---------------------------------------------------------------------------
// The command

struct TSeen {
  // Copied while the dialog is open, since the old settings are back by the time the test compares
  // them. The order of the fields matters to the braced assignment in the test.
  std::string Filter, DefaultExt, Typed;
  int32_t FilterIndex = 0;
};

TEST_F(FrameEps, SavePSAsksForAnEpsNameAndRestoresTheDialog) {
  TSaveDialog* Dialog = F->SaveDialog;
  ASSERT_NE(Dialog, nullptr);
  const std::string Picture = "Picture Bitmap (BMP)|*.BMP|JPEG Image|*.JPG";
  ASSERT_EQ(Dialog->Filter(), Picture);
  enum TAnswer { Cancel, Confirm, Fail };
  for (TAnswer A : {Cancel, Confirm, Fail}) {
    SCOPED_TRACE(A);
    Dialog->SetFilterIndex(2);
    Dialog->SetDefaultExt("JPG");
    Dialog->SetFileName(Folder.File("plot.bmp"));
    TSeen Seen;
    TFileAnswer Answer([&](TFileDialogSession& S) {
      Seen = {S.Dialog().Filter(), S.Dialog().DefaultExt(), S.TypedFileName(),
              S.Dialog().FilterIndex()};
      // The name is confirmed but its folder does not exist, so the failure comes after the dialog
      // has closed and the restoring has to survive an exception.
      if (A == Fail) S.TypeFileName(Folder.File("missing/plot"));
      return A != Cancel;
    });
    if (A == Fail)
      EXPECT_THROW(F->SavePS(nullptr), EInOutError);
    else
      F->SavePS(nullptr);
    EXPECT_EQ(Seen.Filter, "Pictrue to PostScript file|*.eps;*.ps");
    EXPECT_EQ(Seen.FilterIndex, 1);
    EXPECT_EQ(Seen.DefaultExt, "eps");
    EXPECT_EQ(Seen.Typed, Folder.File("plot"));
    // Back to the picture files, whatever happened.
    EXPECT_EQ(Dialog->Filter(), Picture);
    EXPECT_EQ(Dialog->FilterIndex(), 2);
    EXPECT_EQ(Dialog->DefaultExt(), "JPG");
    if (A == Confirm) {
      EXPECT_EQ(Dialog->FileName(), Folder.File("plot.eps"));
      const std::vector<std::string> L = Lines(ReadFile(Folder.File("plot.eps")));
      ASSERT_FALSE(L.empty());
      EXPECT_EQ(L.front(), "%!PS-Adobe-2.0 EPSF-2.0");
      EXPECT_EQ(L.back(), "grestore");
      // Removed so that the check for an empty folder holds after each of the three answers.
      std::filesystem::remove(Folder.File("plot.eps"));
    }
    EXPECT_TRUE(Folder.Entries().empty());
  }
}

TEST_F(FrameEps, SavePSOffersTheNameWithoutItsExtension) {
  struct TCase {
    std::string Given, Offered;
  };
  // Only the last extension of the last path part goes: a dot in a folder name does not count, nor
  // does the one that begins a file name.
  const TCase Cases[] = {{"plot.bmp", "plot"},
                         {"a.b/plot", "a.b/plot"},
                         {"a.b/plot.x.JPG", "a.b/plot.x"},
                         {"dir/.profile", "dir/.profile"},
                         {"", ""}};
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Given);
    F->SaveDialog->SetFileName(C.Given);
    // No case offers this value, so it shows that the dialog was really asked; an empty start
    // would let the last case pass without it.
    std::string Typed = "?";
    TFileAnswer Answer([&](TFileDialogSession& S) {
      Typed = S.TypedFileName();
      return false;
    });
    F->SavePS(nullptr);
    EXPECT_EQ(Typed, C.Offered);
  }
}

}  // namespace
}  // namespace korvane
