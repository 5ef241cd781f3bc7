#include "dialogs/AboutBox.h"

#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>

#include "Version.h"
#include "widgets/FormKit.h"

// The resources live in a static library: naming their initializer here keeps the linker
// from dropping them.
static void InitProgramResources() {
  Q_INIT_RESOURCE(vorivuv);
  Q_INIT_RESOURCE(vorivuv_icons);
}

namespace vorivuv {

QIcon ProgramIcon() {
  InitProgramResources();
  // One PNG a size, rendered from the SVG when the program was built.
  QIcon icon;
  const QDir sizes(QStringLiteral(":/icons"));
  for (const QString& name : sizes.entryList(QDir::Files)) icon.addFile(sizes.filePath(name));
  return icon;
}

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QString::fromUtf8("バージョン情報"));
  setFixedSize(298, 213);
  setModal(true);

  // A lowered outer bevel with a raised one inside it.
  Panel1 = new QFrame(this);
  Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  Panel1->setGeometry(8, 8, 281, 161);
  auto* inner = new QFrame(Panel1);
  inner->setFrameStyle(QFrame::Panel | QFrame::Raised);
  inner->setGeometry(1, 1, 279, 159);

  ProgramIconLabel = new QLabel(inner);
  ProgramIconLabel->setGeometry(8, 8, 48, 48);
  ProgramIconLabel->setPixmap(ProgramIcon().pixmap(48, 48));

  ProductName = PlaceLabel(inner, QStringLiteral("着信音ファイル変換"), 72, 16);
  Comments = PlaceLabel(inner, QStringLiteral("（データリンクキットRivu用）"), 72, 40);
  Version = PlaceLabel(inner, QStringLiteral("Version ") + QString::fromUtf8(kVersionShort), 72, 80);

  OKButton = new QPushButton(QStringLiteral("OK"), this);
  OKButton->setGeometry(111, 178, 75, 25);
  OKButton->setDefault(true);
  connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
}

void TAboutBox::showEvent(QShowEvent* event) {
  // Centred on the screen, not on the main window.
  CentreOnDesktop(this);
  QDialog::showEvent(event);
}

}  // namespace vorivuv
