// The plot frame: a picture with two axes and data lines (one set of x
// values shared by any number of coloured y series), a speed bar with the
// output commands, and the mouse position in graph coordinates as its hint.
#pragma once

#include <bitset>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "graph/KorvanePlotExport.h"
#include "graph/frame/GraphAxis.h"
#include "graph/layout/GraphLine.h"
#include "rtl/Exceptions.h"
#include "rtl/Types.h"
#include "vcl/Controls.h"
#include "vcl/Forms.h"

class QPainter;

namespace korvane {

class TImage;
class TPanel;
class TPrintDialog;
class TSaveDialog;
class TSpeedButton;
class TImageFrame;

// A use of the frame that would break its rules: a series without x
// values, too few values for the points in use, a borrowed entry the frame
// cannot mark, a frame linked to itself, mapping before the axes exist.
class KORVANE_PLOT_EXPORT EGraphError : public Exception {
 public:
  using Exception::Exception;
};

// The kinds of file the graph can be written as (TImageFrame::Export).
enum TExportFormat : uint8_t {
  efEPS,  // Encapsulated PostScript, as WritePS writes it
  efPDF,  // a PDF page
  efSVG,  // a scalable vector graphic
  efPNG,  // the picture's pixels, losslessly
};

// One output command of the frame's speed bar, run for Frame with the
// control that asked for it.
using TFrameCommand = std::function<void(TImageFrame& Frame, TObject* Sender)>;

// The output commands that every frame runs: the standard ones below until
// a program installs others; a command set to nullptr does nothing.
struct TFrameCommands {
  TFrameCommand SaveAs;      // the picture as BMP or JPEG
  TFrameCommand SavePS;      // the graph as Encapsulated PostScript
  TFrameCommand ImagePrint;  // the picture on the printer
};

// The commands of the output units (ImageFrameOutput.cpp, ImageFrameEps.cpp):
// the ones installed until a program installs others.
KORVANE_PLOT_EXPORT TFrameCommands StandardFrameCommands();

class KORVANE_PLOT_EXPORT TImageFrame : public TFrame {
  KORVANE_CLASS(TImageFrame)
 public:
  explicit TImageFrame(TComponent* AOwner);
  ~TImageFrame() override;

  // The installed output commands (one set for the whole program).
  static TFrameCommands& Commands();

  // --- Visual parts, read from the frame's description and owned by the
  // frame (the speed buttons by SpeedBar) ---
  TPanel* SpeedBar = nullptr;
  TSpeedButton* SpeedButton2 = nullptr;  // SaveAs
  TSpeedButton* SpeedButton3 = nullptr;  // SavePS
  TSpeedButton* SpeedButton4 = nullptr;  // ImagePrint
  TImage* Image = nullptr;
  // Asks for the file of SaveAs (BMP or JPEG) and of SavePS (EPS, for the
  // duration of that command).
  TSaveDialog* SaveDialog = nullptr;
  TPrintDialog* PrintDialog = nullptr;

  // --- State ---
  // Readable by hosts and the output units; LinkedFrame, Lines,
  // SharedItems and LastPoint are written through the data operations
  // below, which keep them consistent.
  // Index into Axes of the axis that places line labels on the left (1: the
  // y axis stands on the left edge of the plot, else 0) and on the right.
  int32_t LeftLabelAxis = 0;
  int32_t RightLabelAxis = 0;
  // The mouse read-out is active.
  bool ShowCoords = false;
  // A second frame whose series are drawn over this frame's axes; not
  // owned, cleared when that frame goes. Set through SetLinkedFrame.
  TImageFrame* LinkedFrame = nullptr;
  // Entries of Lines that are not the frame's own: i marks the record
  // Lines[i], i + 128 the value array of Lines[i].
  std::bitset<256> SharedItems;
  // After InitGraph: [0] the x axis, [1] the y axis.
  std::vector<std::unique_ptr<TGraphAxis>> Axes;
  // [0] the x values, [1] and up the y series. Filled through the data
  // operations below, which keep SharedItems, the value counts and LastPoint
  // in step.
  std::vector<TGraphLine*> Lines;
  // Index of the last data point of every line; -1: no data.
  int32_t LastPoint = -1;

  // --- Layout and drawing ---
  // Creates and lays out both axes (replacing earlier ones), marks the data
  // as not drawn (LastPoint -1), draws and shows the frame. XPlace: the x
  // axis lies on the row where the y axis starts (0), ends (1) or has 0 (2);
  // YPlace likewise for the column of the y axis; other values count as 0.
  void InitGraph(int32_t Left, int32_t Top, int32_t Right, int32_t Bottom, int32_t TickLength,
                 uint8_t XPlace, Extended XStart, Extended XEnd, bool XForward,
                 double XDivisions, const std::string& XTitle, uint8_t YPlace, Extended YStart,
                 Extended YEnd, bool YUp, double YDivisions, const std::string& YTitle);
  // Repaints the whole picture: white, the axes, the series (a value that
  // is not finite breaks its line), the linked frame's series.
  void DrawGraph();
  // The label stroke and name of one series whose last point is LastIndex.
  void DrawLineLabel(const TGraphLine& Line, int32_t LastIndex);

  // Value to unrounded pixel column (x axis) or row (y axis).
  Extended XPixelF(Extended X) const;
  Extended YPixelF(Extended Y) const;
  // The value clamped to the axis range, to rounded pixel column or row.
  int32_t XPixel(Extended X) const;
  int32_t YPixel(Extended Y) const;
  // Pixel column or row to value.
  Extended XValue(Extended X) const;
  Extended YValue(Extended Y) const;

  // The mouse read-out: while ShowCoords, the hint becomes
  // "(X, Y) : (x value, y value)".
  void ImageMouseMove(TObject* Sender, TShiftState Shift, int32_t X, int32_t Y);

  // The speed bar's commands; each runs the installed command of Commands().
  void SaveAs(TObject* Sender);
  void SavePS(TObject* Sender);
  void ImagePrint(TObject* Sender);
  // Keeps the save dialog's default extension in step with the file type
  // chosen in it: "BMP" for the first, "JPG" for the second.
  void SaveDialogTypeChange(TObject* Sender);

  // --- EPS output (through the module-level writer, one file at a time) ---
  // Sets the writer's transform from the screen width and the picture's
  // size, starts the file and writes the header with the frame's font.
  void WritePSHeader(const std::string& FileName);
  // The axes (each its own group), then every series and the linked
  // frame's series through unrounded, unclamped pixel positions, each with
  // its label.
  void WritePSGraph();
  // The trailer; the complete file replaces any earlier one.
  void WritePSTrailer();
  // Header, graph and trailer. On any error the file is dropped (an earlier
  // file stays as it was) and the error (EInOutError for a failed write)
  // goes on.
  void WritePS(const std::string& FileName);

  // --- Other files ---
  // Writes the graph to FileName as Format; the file replaces an earlier
  // one only when complete, and a failed write raises EInOutError and keeps
  // the earlier file. PDF and SVG are one page of the picture's size at the
  // scale of the EPS file (a picture pixel is PSScale / 25 point, so a
  // picture as wide as the screen is about 8 inches wide): the axes as the
  // picture shows them, the series through their exact positions as in the
  // EPS file, texts as text (the PDF embeds its fonts, the SVG names them);
  // the PDF page is rounded up to whole points.
  // PNG holds the picture as it is. A picture without pixels raises
  // Exception.
  void Export(TExportFormat Format, const std::string& FileName);

  // --- Data lines ---
  // The rules kept: Lines[0] holds the x values before any series exists;
  // every value array has at least LastPoint + 1 values; borrowed entries
  // are marked in SharedItems; a frame holding a borrowed entry has at most
  // 128 lines (the marks of lines 128 to 255 would coincide with the value
  // marks of lines 0 to 127). A borrowed record or array must outlive its
  // use by the frame; the frame never releases it. An operation that would
  // break a rule raises EGraphError and changes nothing.

  // The x values: Lines[0] becomes a record of the frame's own holding
  // Values, replacing (and releasing what the frame owns of) the old one.
  void SetXValues(TRealArray Values);
  // As SetXValues, but the array stays the caller's.
  void ShareXValues(TRealArray* Values);
  // Appends a series holding Values; returns its index in Lines.
  int32_t AddSeries(TColor Color, const std::string& Name, bool LabelAtStart, TRealArray Values);
  // Appends a series of the frame's own whose value array stays the caller's.
  int32_t AddSharedSeries(TColor Color, const std::string& Name, bool LabelAtStart,
                          TRealArray* Values);
  // Appends a line record that stays the caller's, its value array too (a
  // series of another frame, for instance).
  int32_t AddSharedLine(TGraphLine* Line);
  // Replaces series Index (1 or more) by a series holding Values.
  void ReplaceSeries(int32_t Index, TColor Color, const std::string& Name, bool LabelAtStart,
                     TRealArray Values);
  // Removes series Index; the series after it move down by one.
  void DeleteSeries(int32_t Index);
  // Removes every line, the x values included; LastPoint becomes -1.
  void ClearLines();
  // Sets the index of the last point drawn: -1 (nothing), or at most the
  // last index of the shortest value array.
  void SetLastPoint(int32_t Value);
  // Draws Value's series over this frame's axes (nullptr: none).
  void SetLinkedFrame(TImageFrame* Value);

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;

 private:
  // Points the part members at the components the description made;
  // EReadError for a part that is missing or of another class.
  void FindParts();
  bool RecordShared(size_t Index) const;
  bool ValuesShared(size_t Index) const;
  // Releases what the frame owns of Lines[Index], clears its marks and
  // leaves nullptr there.
  void ReleaseLine(size_t Index);
  // Raises EGraphError unless a line may be put at Index (Lines.size():
  // appended), borrowed or not.
  void CheckPlace(size_t Index, bool Borrowing) const;
  // Raises EGraphError when Values (nullptr: none) cannot serve the points
  // in use.
  void CheckValues(const TRealArray* Values) const;
  // Raises EGraphError unless the x values are there.
  void CheckXValues() const;
  // Puts a line at Index (appending at Lines.size()), releasing the old
  // one: either Own (the frame's record) or Shared (a borrowed record, its
  // values borrowed too); OwnValues, when given, becomes the record's value
  // array, else the array is marked as borrowed. The checks come first.
  void PutLine(size_t Index, std::unique_ptr<TGraphLine> Own, TGraphLine* Shared,
               std::unique_ptr<TRealArray> OwnValues);
  // The axes as the series layouts use them (FrameSeriesAxes.h).
  class TSeriesAxes;
  // Paints the layout of Source's series (this frame or the linked one)
  // through this frame's axes on the picture.
  void DrawSeries(const TImageFrame& Source);
  // Writes the layout of Source's series through this frame's axes into the
  // EPS file.
  void WritePSSeries(const TImageFrame& Source);
  // Paints the graph for a PDF or SVG page in picture pixel coordinates.
  void PaintVector(QPainter& Painter);
  bool HasAxes() const;
  const TGraphAxis& XAxis() const;
  const TGraphAxis& YAxis() const;
  void ReleaseAxes();
};

// Registers TImageFrame for description readers and writers, so that a
// host form's description can place a frame and set its parts (Image,
// SpeedBar, ...) by name. The frame publishes the properties of TFrame and
// the methods its own description binds events to. Runs once; the frame's
// constructor calls it.
KORVANE_PLOT_EXPORT void RegisterImageFrameProperties();

// The frame's description: its own settings and its parts (the speed
// buttons stand in, and belong to, SpeedBar). The frame reads it itself; the
// plotting library does not export it.
extern const char ImageFrameText[];

}  // namespace korvane
