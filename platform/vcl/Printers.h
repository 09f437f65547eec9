// The printer: one print job at a time, drawn on a canvas in printer dots.
// It is reached through Printer() only, so that tests can print into a PDF
// file (SetOutputFileName) without a person and without a real printer.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "rtl/Exceptions.h"
#include "rtl/Persistent.h"
#include "vcl/Graphics.h"

class QImage;
class QPainter;
class QPrinter;

namespace korvane {

// A print job that cannot be started or finished, or a printer operation
// out of turn.
class EPrinter : public Exception {
 public:
  using Exception::Exception;
};

enum TPrinterOrientation { poPortrait, poLandscape };

class TPrinter : public TObject {
 public:
  // A printer of high resolution (the device's own, 1200 dots per inch for
  // PDF output).
  TPrinter();
  ~TPrinter() override;

  // Starts a job with one empty page. EPrinter when a job runs already or
  // the printer (or the output file) cannot be opened.
  void BeginDoc();
  // Finishes the job (the output file is complete then). EPrinter when no
  // job runs.
  void EndDoc();
  // Drops the job; a partly written output file is removed.
  void Abort();
  // Ends the page and starts the next one.
  void NewPage();
  bool Printing() const { return FPainter != nullptr; }
  bool Aborted() const { return FAborted; }
  // The page being printed, from 1.
  int32_t PageNumber() const { return FPageNumber; }

  // Paints on the current page in printer dots, (0, 0) being the top-left
  // corner of the printable area; the font's pixels per inch are the
  // printer's. EPrinter when no job runs.
  TCanvas* Canvas();

  // The printable area in dots, and the dots per inch across and down.
  int32_t PageWidth() const;
  int32_t PageHeight() const;
  int32_t XDpi() const;
  int32_t YDpi() const;
  // Dots per inch in both directions (for a device that offers a choice,
  // and for PDF output). Not while printing.
  void SetResolution(int32_t Dpi);

  // The job's name as the printing system shows it.
  const std::string& Title() const { return FTitle; }
  void SetTitle(const std::string& Value) { FTitle = Value; }
  int32_t Copies() const;
  void SetCopies(int32_t Value);
  TPrinterOrientation Orientation() const;
  void SetOrientation(TPrinterOrientation Value);

  // A file to print into instead of a printer (a PDF file); empty: the
  // printer. The print dialog sets it when the person chooses a file.
  std::string OutputFileName() const;
  void SetOutputFileName(const std::string& Value);

  // The Qt printer behind it (for the print dialog).
  QPrinter* QtPrinter() const { return FPrinter.get(); }

 private:
  void CheckNotPrinting(const char* What) const;

  std::unique_ptr<QPrinter> FPrinter;
  std::unique_ptr<QPainter> FPainter;
  std::unique_ptr<TCanvas> FCanvas;
  std::string FTitle;
  bool FAborted = false;
  int32_t FPageNumber = 0;
};

// The program's printer, made on first use.
TPrinter* Printer();
// Puts NewPrinter in place of the program's printer (nullptr: a new default
// printer on next use) and hands back the previous one.
std::unique_ptr<TPrinter> SetPrinter(std::unique_ptr<TPrinter> NewPrinter);

}  // namespace korvane
