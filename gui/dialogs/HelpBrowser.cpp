/*
 * Builds the guide window: a text browser that loads the bundled page, and a Close button
 * relabelled in Japanese. An event filter on the browser wins the select-all and copy keys back
 * from application-wide shortcuts before those shortcuts fire.
 */
#include "dialogs/HelpBrowser.h"

#include <QDialogButtonBox>
#include <QKeyEvent>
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
  // The filter lets eventFilter see the browser's ShortcutOverride events before Qt's shortcut
  // handling acts on them.
  Browser->installEventFilter(this);
  layout->addWidget(Browser);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  buttons->button(QDialogButtonBox::Close)->setText(QStringLiteral("閉じる"));
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
  layout->addWidget(buttons);
}

bool THelpBrowser::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Browser && event->type() == QEvent::ShortcutOverride) {
    // A read-only viewer claims none of its keys, so the main window's application-wide
    // shortcuts (Ctrl+A saves as, Ctrl+Insert transposes) would take them.
    auto* key = static_cast<QKeyEvent*>(event);
    // Accepting the override makes Qt deliver the key to the browser as an ordinary key press
    // instead of firing the shortcut.
    if (key->matches(QKeySequence::SelectAll) || key->matches(QKeySequence::Copy)) {
      key->accept();
      return true;
    }
  }
  // Every other key falls through here, so the main window's other shortcuts still work in this
  // window.
  return QDialog::eventFilter(watched, event);
}

}  // namespace vorivuv
