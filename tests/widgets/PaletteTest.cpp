// The number widgets under a dark palette, beside a plain QLineEdit: the
// same ground and light text, also when the palette changes after they are
// shown.
#include <QFormLayout>
#include <QLineEdit>
#include <QPalette>
#include <QStyle>

#include "WidgetTestSupport.h"
#include "complex/panels/ComplexKinds.h"
#include "widgets/ComplexWidget.h"
#include "widgets/RealEditWidget.h"

namespace korvane {
namespace {

QPalette DarkPalette() {
  QPalette p;
  p.setColor(QPalette::Window, QColor(53, 53, 53));
  p.setColor(QPalette::WindowText, Qt::white);
  p.setColor(QPalette::Base, QColor(35, 35, 35));
  p.setColor(QPalette::AlternateBase, QColor(53, 53, 53));
  p.setColor(QPalette::Text, Qt::white);
  p.setColor(QPalette::Button, QColor(53, 53, 53));
  p.setColor(QPalette::ButtonText, Qt::white);
  p.setColor(QPalette::Disabled, QPalette::Text, QColor(127, 127, 127));
  return p;
}

// The colour at P of what W shows ("#232323"), and how many pixels of W are
// nearly white.
QString ShownAt(QWidget* W, QPoint P) { return QColor(W->grab().toImage().pixel(P)).name(); }
int LightPixels(QWidget* W) {
  const QImage shot = W->grab().toImage();
  int n = 0;
  for (int y = 0; y < shot.height(); ++y)
    for (int x = 0; x < shot.width(); ++x) n += qGray(shot.pixel(x, y)) > 200;
  return n;
}

class PaletteTest : public testing::WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    // Qt's offscreen platform draws with the Fusion style.
    ASSERT_EQ(QApplication::style()->name(), QString("fusion"));
    auto* form = new QFormLayout(Window.get());
    Plain = new QLineEdit("8");
    Edit = new RealEditWidget;
    Z = new ComplexWidget;
    form->addRow("plain", Plain);
    form->addRow("x", Edit);
    form->addRow("z", Z);
    Edit->setValue(8);
    Z->setValue(8, 8);
    Show();
  }

  // The ground of a line edit: near its right edge, inside the frame.
  static QPoint Ground(const QWidget* Line) { return {Line->width() - 5, Line->height() / 2}; }

  void ExpectLikeThePlainEdit(const char* When) {
    const QString plainGround = ShownAt(Plain, Ground(Plain));
    QWidget* line = Edit->findChild<QLineEdit*>();
    EXPECT_EQ(ShownAt(Edit, Ground(line)), plainGround) << When;
    TComplex* panel = testing::ComponentOf<TComplex>(*Z);
    for (TRealEdit* e : {panel->Edit1(), panel->Edit2()}) {
      QWidget* h = e->Handle();
      EXPECT_EQ(ShownAt(h, Ground(h)), plainGround) << When;
    }
    // The ground between the edits is the window's, as beside the widget.
    const int gap =
        (panel->Edit1()->Handle()->geometry().right() + panel->Edit2()->Handle()->x()) / 2;
    EXPECT_EQ(ShownAt(Z, {gap, 2}), Window->palette().color(QPalette::Window).name()) << When;
  }

  QLineEdit* Plain = nullptr;
  RealEditWidget* Edit = nullptr;
  ComplexWidget* Z = nullptr;
};

TEST_F(PaletteTest, TheNumberWidgetsFollowADarkPaletteAsALineEditDoes) {
  ExpectLikeThePlainEdit("light");
  const QString lightGround = ShownAt(Plain, Ground(Plain));
  Window->setPalette(DarkPalette());
  QApplication::processEvents();
  ASSERT_NE(ShownAt(Plain, Ground(Plain)), lightGround);
  ExpectLikeThePlainEdit("dark");
  // Light digits on the dark ground, and a light caption.
  EXPECT_GT(LightPixels(Edit), 5);
  EXPECT_GT(LightPixels(testing::ComponentOf<TComplex>(*Z)->Edit1()->Handle()), 5);
  const int captionLeft =
      testing::ComponentOf<TComplex>(*Z)->Edit1()->Handle()->geometry().right() + 1;
  const QImage shot = Z->grab().toImage();
  int caption = 0;
  for (int y = 0; y < shot.height(); ++y)
    for (int x = captionLeft; x < captionLeft + 10; ++x) caption += qGray(shot.pixel(x, y)) > 200;
  EXPECT_GT(caption, 3);
  // The widgets' own font change keeps the palette.
  QFont big = Edit->font();
  big.setPixelSize(20);
  Edit->setFont(big);
  Z->setFont(big);
  QApplication::processEvents();
  ExpectLikeThePlainEdit("dark, after a new font");
  // And back to the light palette.
  Window->setPalette(QPalette());
  QApplication::processEvents();
  ExpectLikeThePlainEdit("light again");
}

}  // namespace
}  // namespace korvane
