// The Qt Designer plugin of the Korvane widgets: the number edit, the
// complex number and the plot on the page "Korvane", with the package's
// palette bitmaps as their icons.
#pragma once

#include <QIcon>
#include <QObject>
#include <QString>
#include <QtUiPlugin/QDesignerCustomWidgetCollectionInterface>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>
#include <functional>

namespace korvane {

// One widget as Designer offers it.
class TDesignerWidget : public QObject, public QDesignerCustomWidgetInterface {
  Q_OBJECT
  Q_INTERFACES(QDesignerCustomWidgetInterface)

 public:
  struct TDescription {
    QString Name;  // the class, "korvane::RealEditWidget"
    QString Header;  // what a program includes
    QString ToolTip;
    QString ObjectName;  // the name a new widget starts with
    QIcon Icon;
    std::function<QWidget*(QWidget*)> Create;
  };
  TDesignerWidget(TDescription Description, QObject* Parent);

  QString name() const override { return FDescription.Name; }
  QString group() const override;
  QString toolTip() const override { return FDescription.ToolTip; }
  QString whatsThis() const override { return FDescription.ToolTip; }
  QString includeFile() const override { return FDescription.Header; }
  QIcon icon() const override { return FDescription.Icon; }
  bool isContainer() const override { return false; }
  QWidget* createWidget(QWidget* parent) override { return FDescription.Create(parent); }
  bool isInitialized() const override { return FInitialized; }
  void initialize(QDesignerFormEditorInterface*) override { FInitialized = true; }
  QString domXml() const override;

 private:
  TDescription FDescription;
  bool FInitialized = false;
};

class TKorvaneDesignerPlugin : public QObject, public QDesignerCustomWidgetCollectionInterface {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QDesignerCustomWidgetCollectionInterface")
  Q_INTERFACES(QDesignerCustomWidgetCollectionInterface)

 public:
  explicit TKorvaneDesignerPlugin(QObject* parent = nullptr);
  QList<QDesignerCustomWidgetInterface*> customWidgets() const override { return FWidgets; }

 private:
  QList<QDesignerCustomWidgetInterface*> FWidgets;
};

}  // namespace korvane
