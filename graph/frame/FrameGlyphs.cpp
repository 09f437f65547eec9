#include "graph/frame/FrameGlyphs.h"

#include <QColor>
#include <QPainter>
#include <initializer_list>

namespace korvane {

namespace {

constexpr int kSize = 16;
const QRgb kKey = qRgb(255, 0, 255);  // transparent
const QRgb kBlack = qRgb(0, 0, 0);
const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kGray = qRgb(128, 128, 128);
const QRgb kSilver = qRgb(192, 192, 192);
const QRgb kNavy = qRgb(0, 0, 128);
const QRgb kMaroon = qRgb(128, 0, 0);
const QRgb kGreen = qRgb(0, 160, 0);

QImage Blank() {
  QImage I(kSize, kSize, QImage::Format_RGB32);
  I.fill(kKey);
  return I;
}

void Fill(QImage& I, int X1, int Y1, int X2, int Y2, QRgb C) {  // inclusive corners
  for (int Y = Y1; Y <= Y2; ++Y)
    for (int X = X1; X <= X2; ++X) I.setPixel(X, Y, C);
}

void Box(QImage& I, int X1, int Y1, int X2, int Y2, QRgb Inside, QRgb Edge) {
  Fill(I, X1, Y1, X2, Y2, Edge);
  Fill(I, X1 + 1, Y1 + 1, X2 - 1, Y2 - 1, Inside);
}

// Draws rows of a small bitmap ('#' set) with its top-left corner at (X, Y).
void Pattern(QImage& I, int X, int Y, std::initializer_list<const char*> Rows, QRgb C) {
  for (const char* Row : Rows) {
    for (int i = 0; Row[i] != 0; ++i)
      if (Row[i] == '#') I.setPixel(X + i, Y, C);
    ++Y;
  }
}

// The disabled form of a picture: its dark pixels in grey, each with a white
// highlight below and to the right of it, the light ones left out.
QImage Disabled(const QImage& Normal) {
  QImage D = Blank();
  auto Dark = [&](int X, int Y) {
    const QRgb P = Normal.pixel(X, Y);
    return P != kKey && qGray(P) < 160;
  };
  for (int Y = 0; Y + 1 < kSize; ++Y)
    for (int X = 0; X + 1 < kSize; ++X)
      if (Dark(X, Y)) D.setPixel(X + 1, Y + 1, kWhite);
  for (int Y = 0; Y < kSize; ++Y)
    for (int X = 0; X < kSize; ++X)
      if (Dark(X, Y)) D.setPixel(X, Y, kGray);
  return D;
}

QImage TwoStates(const QImage& Normal) {
  QImage G(2 * kSize, kSize, QImage::Format_RGB32);
  G.fill(kKey);
  QPainter P(&G);
  P.drawImage(0, 0, Normal);
  P.drawImage(kSize, 0, Disabled(Normal));
  return G;
}

}  // namespace

QImage SaveImageGlyph() {
  QImage I = Blank();
  Box(I, 1, 1, 14, 14, kNavy, kBlack);
  I.setPixel(14, 1, kKey);  // the cut corner
  Box(I, 3, 1, 12, 7, kWhite, kBlack);  // the label
  Fill(I, 4, 3, 11, 3, kSilver);  // lines written on it
  Fill(I, 4, 5, 11, 5, kSilver);
  Box(I, 4, 10, 11, 14, kSilver, kBlack);  // the shutter
  Fill(I, 6, 11, 7, 13, kNavy);
  return TwoStates(I);
}

QImage SavePSGlyph() {
  QImage I = Blank();
  Box(I, 2, 1, 13, 14, kWhite, kBlack);  // the page
  Fill(I, 11, 1, 13, 1, kKey);  // its folded corner
  Fill(I, 12, 2, 13, 2, kKey);
  I.setPixel(13, 3, kKey);
  Pattern(I, 10, 1, {"#", "##", "# #", "####"}, kBlack);
  Fill(I, 11, 2, 11, 2, kSilver);
  Pattern(I, 4, 7, {"###", "# #", "###", "#", "#"}, kMaroon);
  Pattern(I, 8, 7, {"###", "#", "###", "  #", "###"}, kMaroon);
  return TwoStates(I);
}

QImage PrintGlyph() {
  QImage I = Blank();
  Box(I, 4, 1, 11, 7, kWhite, kBlack);  // the sheet going in
  Fill(I, 5, 3, 10, 3, kGray);
  Fill(I, 5, 5, 10, 5, kGray);
  Box(I, 1, 7, 14, 12, kSilver, kBlack);  // the printer
  Fill(I, 2, 8, 13, 8, kWhite);
  I.setPixel(12, 10, kGreen);  // its light
  Box(I, 3, 12, 12, 14, kWhite, kBlack);  // the sheet coming out
  return TwoStates(I);
}

}  // namespace korvane
