#include "dialogs/HelpBrowser.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "services/Dialogs.h"

namespace vorivuv {

THelpBrowser::THelpBrowser(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("使い方 - ") + QString::fromUtf8(kMainCaption));
  setObjectName(QStringLiteral("HelpBrowser"));
  resize(640, 560);
  auto* layout = new QVBoxLayout(this);
  Browser = new QTextBrowser(this);
  Browser->setObjectName(QStringLiteral("Browser"));
  Browser->setOpenExternalLinks(true);
  Browser->setSource(QUrl(QString::fromLatin1(kHelpPage)));
  layout->addWidget(Browser);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  buttons->button(QDialogButtonBox::Close)->setText(QStringLiteral("閉じる"));
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
  layout->addWidget(buttons);
}

}  // namespace vorivuv
