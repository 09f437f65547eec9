// Saving the plot frame's 600 x 400 picture through SaveAs (the save dialog
// answered at once), as JPEG and as BMP, against the plain ways of writing
// the same picture: libjpeg-turbo fed the picture's own rows (compressed in
// memory, then one fwrite), and QImage::save.
//
// The files go to the benchmarks' folder (BenchFolder.h: KORVANE_BENCH_DIR,
// else /dev/shm, so that the figures show the work of the program rather
// than of the disk).
#include <benchmark/benchmark.h>

// jpeglib.h needs size_t and FILE declared before it.
// clang-format off
#include <cstddef>
#include <cstdio>
#include <jpeglib.h>
// clang-format on

#include <unistd.h>
#include <QImage>
#include <QString>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <numbers>
#include <string>

#include "BenchFolder.h"
#include "graph/frame/ImageFrameUnit.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/Graphics.h"

namespace {

using namespace korvane;

// The demonstration layout with three labelled waves, drawn once.
TImageFrame& Frame() {
  static TImageFrame* made = [] {
    auto* F = new TImageFrame(nullptr);
    F->SetBounds(136, 8, 609, 441);
    F->Image->SetBounds(2, 36, 600, 400);
    F->InitGraph(80, 10, 580, 310, 7, 0, 0, 1, true, 5, " x", 0, 1, 10, true, 5, "Ln test ");
    constexpr int kPoints = 2000;
    TRealArray X(kPoints);
    for (int i = 0; i < kPoints; ++i) X[i] = static_cast<Extended>(i) / (kPoints - 1);
    F->SetXValues(X);
    const TColor Colors[] = {clRed, clBlue, clGreen};
    for (int s = 0; s < 3; ++s) {
      TRealArray Y(kPoints);
      for (int i = 0; i < kPoints; ++i)
        Y[i] = 5.5L + (4 - s) * std::sin(2 * std::numbers::pi_v<Extended> * (3 + 2 * s) * X[i]);
      F->AddSeries(Colors[s], "wave " + std::to_string(s + 1), s == 1, Y);
    }
    F->SetLastPoint(kPoints - 1);
    F->DrawGraph();
    F->Image->Canvas()->Flush();
    return F;
  }();
  return *made;
}

// SaveAs with the save dialog answered at once: the file type and the name,
// and yes to replacing the file of the previous round.
void SaveThroughDialog(benchmark::State& State, int32_t FilterIndex, const std::string& Name) {
  TImageFrame& F = Frame();
  const std::string Path = (bench::BenchFolder() / Name).string();
  const TFileDialogHandler PreviousDialog = SetFileDialogHandler([&](TFileDialogSession& S) {
    S.SelectFilter(FilterIndex);
    S.TypeFileName(Path);
    return true;
  });
  const TMessageBoxHandler PreviousBox =
      SetMessageBoxHandler([](const TMessageBoxRequest&) { return mrYes; });
  for (auto _ : State) F.SaveAs(nullptr);
  SetMessageBoxHandler(PreviousBox);
  SetFileDialogHandler(PreviousDialog);
  std::filesystem::remove(Path);
}

void BM_SaveAsJPEG(benchmark::State& State) { SaveThroughDialog(State, 2, "frame.JPG"); }
BENCHMARK(BM_SaveAsJPEG)->Unit(benchmark::kMicrosecond);

// libjpeg-turbo with the settings of SaveAs (quality 90, baseline, the
// library's defaults otherwise), reading the picture's 32-bit rows as they
// are, into memory, then written with one fwrite.
void BM_LibjpegTurbo(benchmark::State& State) {
  const QImage& Picture = Frame().Image->Picture();
  const std::string Path = (bench::BenchFolder() / "reference.jpg").string();
  for (auto _ : State) {
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* data = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &data, &size);
    info.image_width = static_cast<JDIMENSION>(Picture.width());
    info.image_height = static_cast<JDIMENSION>(Picture.height());
    info.input_components = 4;
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
    info.in_color_space = JCS_EXT_BGRX;
#else
    info.in_color_space = JCS_EXT_XRGB;
#endif
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 90, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
      JSAMPROW row =
          const_cast<JSAMPROW>(Picture.constScanLine(static_cast<int>(info.next_scanline)));
      jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::FILE* file = std::fopen(Path.c_str(), "wb");
    if (file == nullptr || std::fwrite(data, 1, size, file) != size || std::fclose(file) != 0)
      State.SkipWithError("cannot write the reference file");
    std::free(data);
  }
  std::filesystem::remove(Path);
}
BENCHMARK(BM_LibjpegTurbo)->Unit(benchmark::kMicrosecond);

void BM_SaveAsBMP(benchmark::State& State) { SaveThroughDialog(State, 1, "frame.BMP"); }
BENCHMARK(BM_SaveAsBMP)->Unit(benchmark::kMicrosecond);

void BM_QImageSaveBMP(benchmark::State& State) {
  const QImage& Picture = Frame().Image->Picture();
  const QString Path = QString::fromStdString((bench::BenchFolder() / "reference.bmp").string());
  for (auto _ : State)
    if (!Picture.save(Path, "BMP")) State.SkipWithError("cannot write the reference file");
  std::filesystem::remove(Path.toStdString());
}
BENCHMARK(BM_QImageSaveBMP)->Unit(benchmark::kMicrosecond);

}  // namespace
