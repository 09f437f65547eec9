/*
 * Runs print jobs by letting a QPainter draw on a QPrinter and lending that painter to a canvas.
 * BeginDoc opens the job, NewPage separates its pages, and EndDoc or Abort closes it; both detach
 * the canvas before the painter is destroyed. Resolution, copies, orientation and output file can
 * be set only between jobs. Printer() creates the shared instance on demand, and SetPrinter
 * exchanges it.
 */
#include "vcl/Printers.h"

#include <QFile>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QString>
#include <algorithm>

#include "vcl/Environment.h"
#include "vcl/Latin1Text.h"

namespace korvane {

namespace {

TPrinter* GPrinter = nullptr;  // kept for the whole run once made

}  // namespace

TPrinter::TPrinter() {
  // QPrinter needs an application object to exist before it is constructed.
  EnsureQtApplication();
  FPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
  FCanvas = std::make_unique<TCanvas>();
}

TPrinter::~TPrinter() {
  if (Printing()) {
    // An exception leaving a destructor would end the program, so a failing Abort is swallowed.
    try {
      Abort();
    } catch (...) {
    }
  }
}

// What completes the message, as in "Cannot change the orientation while printing".
void TPrinter::CheckNotPrinting(const char* What) const {
  if (Printing()) throw EPrinter(std::string("Cannot ") + What + " while printing");
}

void TPrinter::BeginDoc() {
  if (Printing()) throw EPrinter("Printing in progress");
  FAborted = false;
  FPrinter->setDocName(Latin1(FTitle));
  // The painter stays local until begin succeeds, so a failed start leaves FPainter as it was.
  auto painter = std::make_unique<QPainter>();
  if (!painter->begin(FPrinter.get())) {
    const std::string file = OutputFileName();
    throw EPrinter(file.empty() ? std::string("The printer cannot be opened")
                                : "The print file " + file + " cannot be written");
  }
  FPainter = std::move(painter);
  FPageNumber = 1;
  // A new canvas for each job keeps drawing settings of the previous one from carrying over.
  FCanvas = std::make_unique<TCanvas>();
  FCanvas->Font()->SetPixelsPerInch(YDpi());
  FCanvas->Font()->SetSize(10);
  FCanvas->AttachPainter(FPainter.get());
}

void TPrinter::EndDoc() {
  if (!Printing()) throw EPrinter("Printer is not currently printing");
  FCanvas->DetachPainter();
  // The result is held back until the state is reset, so the job is closed even when EndDoc
  // raises.
  const bool ok = FPainter->end();
  FPainter.reset();
  FPageNumber = 0;
  if (!ok) throw EPrinter("Printing failed");
}

void TPrinter::Abort() {
  if (!Printing()) throw EPrinter("Printer is not currently printing");
  FCanvas->DetachPainter();
  FPrinter->abort();
  FPainter->end();
  FPainter.reset();
  FPageNumber = 0;
  FAborted = true;
  const std::string file = OutputFileName();
  // Removes the partly written output; a failure to delete it is ignored.
  if (!file.empty()) QFile::remove(Latin1(file));
}

void TPrinter::NewPage() {
  if (!Printing()) throw EPrinter("Printer is not currently printing");
  if (!FPrinter->newPage()) throw EPrinter("A new page cannot be started");
  // BeginDoc already opened page 1, so three pages take two calls. A failed call leaves the number
  // unchanged.
  ++FPageNumber;
}

TCanvas* TPrinter::Canvas() {
  if (!Printing()) throw EPrinter("Printer is not currently printing");
  return FCanvas.get();
}

int32_t TPrinter::PageWidth() const { return FPrinter->width(); }
int32_t TPrinter::PageHeight() const { return FPrinter->height(); }
int32_t TPrinter::XDpi() const { return FPrinter->logicalDpiX(); }
int32_t TPrinter::YDpi() const { return FPrinter->logicalDpiY(); }

void TPrinter::SetResolution(int32_t Dpi) {
  CheckNotPrinting("change the resolution");
  if (Dpi <= 0) throw EPrinter("Invalid printer resolution");
  FPrinter->setResolution(Dpi);
}

int32_t TPrinter::Copies() const { return FPrinter->copyCount(); }

void TPrinter::SetCopies(int32_t Value) {
  CheckNotPrinting("change the number of copies");
  // Zero and negative counts become 1.
  FPrinter->setCopyCount(std::max(1, Value));
}

TPrinterOrientation TPrinter::Orientation() const {
  return FPrinter->pageLayout().orientation() == QPageLayout::Landscape ? poLandscape : poPortrait;
}

void TPrinter::SetOrientation(TPrinterOrientation Value) {
  CheckNotPrinting("change the orientation");
  FPrinter->setPageOrientation(Value == poLandscape ? QPageLayout::Landscape : QPageLayout::Portrait);
}

std::string TPrinter::OutputFileName() const { return FromQt(FPrinter->outputFileName()); }

void TPrinter::SetOutputFileName(const std::string& Value) {
  CheckNotPrinting("change the output file");
  // Any file name selects PDF whatever its extension, so job.prn holds PDF too.
  if (!Value.empty()) FPrinter->setOutputFormat(QPrinter::PdfFormat);
  FPrinter->setOutputFileName(Latin1(Value));
}

TPrinter* Printer() {
  if (GPrinter == nullptr) GPrinter = new TPrinter();
  return GPrinter;
}

std::unique_ptr<TPrinter> SetPrinter(std::unique_ptr<TPrinter> NewPrinter) {
  // Ownership of the old printer passes to the caller; dropping the result destroys it and aborts
  // a job still running. After a null NewPrinter, the next Printer() call makes a fresh one.
  std::unique_ptr<TPrinter> previous(GPrinter);
  GPrinter = NewPrinter.release();
  return previous;
}

}  // namespace korvane
